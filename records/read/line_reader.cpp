/*
 * Reads lines from a file descriptor through one buffer of maxLineLength + 2 bytes. Next searches
 * for a newline only past the bytes already scanned. Fill moves the unread bytes to the front and
 * reads more behind them. Take hands out a view of the line and advances begin_. A line that fills
 * the whole buffer without a newline is handed out cut and marked, and skipping_ makes the
 * following Next drop the rest of that line first.
 */
#include "records/read/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gridwise::records {

LineReader::LineReader(int fd, std::size_t maxLineLength,
                       std::function<void()> beforeBlockingRead)
    // Room for the longest line kept, its "\r" and its "\n".
    : fd_(fd),
      maxLineLength_(maxLineLength),
      buffer_(maxLineLength + 2),
      beforeBlockingRead_(std::move(beforeBlockingRead)) {}

bool LineReader::Fill() {
  if (atEnd_ || failed_) return false;
  if (begin_ > 0) {  // move the unread bytes to the front to make room
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (beforeBlockingRead_) beforeBlockingRead_();
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      atEnd_ = true;
      return false;
    }
    // A read interrupted by a signal is retried; any other failure is kept in savedErrno_, and
    // every later Fill then returns false at once.
    if (errno == EINTR) continue;
    failed_ = true;
    savedErrno_ = errno;
    return false;
  }
}

bool LineReader::SkipRestOfLine() {
  for (;;) {
    const char* from = buffer_.data() + begin_;
    const void* newline = std::memchr(from, '\n', end_ - begin_);
    if (newline) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
      return true;
    }
    // No newline in what is held, so all of it belongs to the over-long line: the whole buffer is
    // emptied before reading more.
    begin_ = end_ = 0;
    if (!Fill()) return !failed_;
  }
}

Line LineReader::Take(std::size_t length, std::size_t consumed) noexcept {
  const char* from = buffer_.data() + begin_;
  std::size_t textLength = length;
  // Example: with maxLineLength 4, "abcd\r\n" gives length 5 and textLength 4 once the CR is
  // dropped, so it is not too long.
  if (textLength > 0 && from[textLength - 1] == '\r') --textLength;  // CRLF
  const bool tooLong = textLength > maxLineLength_;
  if (tooLong) textLength = maxLineLength_;
  begin_ += consumed;
  scanned_ = 0;
  return Line{std::string_view(from, textLength), tooLong};
}

ReadResult LineReader::Next(Line& line) {
  if (skipping_) {
    skipping_ = false;
    if (!SkipRestOfLine()) return ReadResult::Error;
  }
  for (;;) {
    const char* from = buffer_.data() + begin_;
    const std::size_t unread = end_ - begin_;
    const void* newline = std::memchr(from + scanned_, '\n', unread - scanned_);
    if (newline) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
      line = Take(length, length + 1);
      return ReadResult::Line;
    }
    if (unread == buffer_.size()) {  // full, and no line end: too long even with a "\r"
      line = Take(unread, unread);
      skipping_ = true;
      return ReadResult::Line;
    }
    if ((atEnd_ || failed_) && unread > 0) {  // a last line without a line end
      line = Take(unread, unread);
      return ReadResult::Line;
    }
    if (failed_) return ReadResult::Error;
    if (atEnd_) return ReadResult::End;
    // Only the bytes the next Fill brings still need searching for a newline.
    scanned_ = unread;
    Fill();
  }
}

}  // namespace gridwise::records

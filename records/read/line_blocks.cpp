#include "records/read/line_blocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "records/read/csv_records.h"

namespace gridwise::records {

LineBlockReader::LineBlockReader(ReadFunction read, std::function<bool()> wouldWait,
                                 std::size_t maxLineLength, std::size_t blockBytes)
    : read_(std::move(read)),
      wouldWait_(std::move(wouldWait)),
      maxLineLength_(std::max<std::size_t>(maxLineLength, 1)),
      // A block is cut where a line ends within its first blockBytes_ bytes,
      // so no line in it is longer than the bound.
      blockBytes_(std::clamp<std::size_t>(blockBytes, 1, maxLineLength_)),
      // Room for a block and the longest line kept with its "\r\n".
      buffer_(blockBytes_ + maxLineLength_ + 2) {}

bool LineBlockReader::Fill() {
  if (input_.atEnd || input_.failed) return false;
  if (begin_ > 0) {  // keep the bytes not handed out at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  paused_ = false;
  return input_.ReadMore(read_, buffer_.data(), end_, buffer_.size());
}

bool LineBlockReader::SkipLine() {
  for (;;) {
    const char* from = buffer_.data() + begin_;
    if (const void* newline = std::memchr(from, '\n', end_ - begin_)) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
      return true;
    }
    begin_ = end_ = 0;
    if (!Fill()) return false;
  }
}

LineBlockResult LineBlockReader::Next(LineBlock& block) {
  block = LineBlock{};
  if (skipping_) {
    if (!SkipLine()) return input_.failed ? LineBlockResult::Error : LineBlockResult::End;
    skipping_ = false;
  }
  for (;;) {
    // Four bytes tell a byte-order mark, and UTF-16 without one; a line
    // shorter than that ("SH\n" typed at a terminal) is answered at once.
    if (first_ && (end_ - begin_ >= 4 || input_.atEnd || input_.failed ||
                   std::memchr(buffer_.data() + begin_, '\n', end_ - begin_) != nullptr)) {
      first_ = false;
      const std::string_view start(buffer_.data() + begin_, end_ - begin_);
      utf16_ = Utf16Of(start);
      if (utf16_ != Utf16Order::None) return LineBlockResult::Utf16;
      begin_ += ByteOrderMarkLength(start);
    }
    // Until the byte-order mark is told, nothing is handed out.
    if (!first_) {
      const char* from = buffer_.data() + begin_;
      const std::size_t pending = end_ - begin_;
      const void* newline = std::memchr(from + scanned_, '\n', pending - scanned_);
      if (newline) {
        const auto firstEnd = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
        // Hand the lines out once a block's worth is here, or at the end, or
        // when waiting for more would keep them from their reader.
        if (pending >= blockBytes_ || input_.atEnd || input_.failed || (wouldWait_ && wouldWait_()))
          return Cut(firstEnd, block);
      } else {
        scanned_ = pending;
        const bool last = input_.atEnd || input_.failed;
        // No line end: too long once even a "\r" of a CRLF could not save it.
        if (pending > maxLineLength_ + 1 ||
            (last && pending > 0 && pending - (from[pending - 1] == '\r' ? 1 : 0) > maxLineLength_)) {
          block.firstLine = line_++;
          begin_ = end_ = scanned_ = 0;
          skipping_ = !last;
          return LineBlockResult::TooLong;
        }
        if (last && pending > 0) {  // a last line without a line end
          block.bytes = std::string_view(from, pending);
          block.firstLine = line_++;
          block.lineCount = 1;
          begin_ = end_;
          scanned_ = 0;
          return LineBlockResult::Block;
        }
        if (input_.failed) return LineBlockResult::Error;
        if (input_.atEnd) return LineBlockResult::End;
      }
    }
    if (!paused_ && wouldWait_ && wouldWait_()) {
      paused_ = true;
      return LineBlockResult::Pause;
    }
    Fill();
  }
}

LineBlockResult LineBlockReader::Cut(std::size_t firstEnd, LineBlock& block) {
  const char* from = buffer_.data() + begin_;
  const std::size_t firstLength = firstEnd - (firstEnd > 0 && from[firstEnd - 1] == '\r' ? 1 : 0);
  if (firstLength > maxLineLength_) {
    block.firstLine = line_++;
    begin_ += firstEnd + 1;
    scanned_ = 0;
    return LineBlockResult::TooLong;
  }
  // The block ends where the last line within the first blockBytes_ ends
  // (or the MaxLinesPerBlock-th); a first line longer than that goes alone.
  const LineEnds ends =
      FindLineEnds(std::string_view(from, std::min(end_ - begin_, blockBytes_)), MaxLinesPerBlock);
  const std::size_t cut = ends.count > 0 ? ends.end : firstEnd + 1;
  const std::size_t lines = ends.count > 0 ? ends.count : 1;
  block.bytes = std::string_view(from, cut);
  block.firstLine = line_;
  block.lineCount = lines;
  line_ += lines;
  begin_ += cut;
  scanned_ = 0;
  return LineBlockResult::Block;
}

bool LineSplitter::Next(std::string_view& line) noexcept {
  if (rest_.empty()) return false;
  const void* newline = std::memchr(rest_.data(), '\n', rest_.size());
  const std::size_t length = newline ? static_cast<std::size_t>(
                                           static_cast<const char*>(newline) - rest_.data())
                                     : rest_.size();
  line = rest_.substr(0, length);
  rest_.remove_prefix(newline ? length + 1 : length);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace gridwise::records

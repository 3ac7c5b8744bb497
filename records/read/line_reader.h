// Streams the lines of a file descriptor through one fixed block buffer, so
// memory stays the same however long the input is.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace gridwise::records {

// Longest line kept whole, in bytes; longer lines are cut to this and marked.
inline constexpr std::size_t DefaultMaxLineLength = 1 << 20;

struct Line {
  std::string_view text;  // without its "\n" or "\r\n"; valid until the next read
  bool tooLong = false;   // the line was longer than the reader keeps; text is its start
};

enum class ReadResult {
  Line,   // a line was read
  End,    // the input is exhausted
  Error,  // read(2) failed; errno says why
};

class LineReader {
 public:
  // fd stays owned by the caller. beforeBlockingRead, if set, runs before each
  // read(2) call: the caller flushes its output there when the input is
  // interactive, so answers appear before the reader waits for more.
  explicit LineReader(int fd, std::size_t maxLineLength = DefaultMaxLineLength,
                      std::function<void()> beforeBlockingRead = {});

  // Reads the next line into line. The last line needs no line end. A lone
  // "\r" before the "\n" is dropped (CRLF files) and does not count toward
  // the length; any other byte is kept.
  ReadResult Next(Line& line);

  int SavedErrno() const noexcept { return savedErrno_; }

 private:
  // Reads more bytes behind the unread ones; false at end of input or on error.
  bool Fill();
  // Drops the rest of an over-long line, up to and including its "\n";
  // false on a read error.
  bool SkipRestOfLine();
  // The line of `length` bytes at the front, without a "\r" at its end and
  // cut to the longest kept; `consumed` bytes are then dropped.
  Line Take(std::size_t length, std::size_t consumed) noexcept;

  int fd_;
  std::size_t maxLineLength_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no "\n"
  bool skipping_ = false;  // the start of an over-long line was handed out
  bool atEnd_ = false;
  bool failed_ = false;
  int savedErrno_ = 0;
  std::function<void()> beforeBlockingRead_;
};

}  // namespace gridwise::records

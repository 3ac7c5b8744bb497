// Streams lines as blocks of whole lines through one fixed buffer: memory
// holds one block plus one line however long the input is. A block goes to
// any thread, where LineSplitter hands out its lines, each found once.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "records/read/csv_records.h"
#include "records/read/read_function.h"

namespace gridwise::records {

// Longest line kept, in bytes (its "\r\n" or "\n" not counted); a longer one
// is skipped and reported, the rest still read.
inline constexpr std::size_t DefaultMaxLineLength = std::size_t{1} << 20;

// A block's size: large enough that handing it to a worker costs little per
// line, small enough that the blocks in flight take little memory.
inline constexpr std::size_t LineBlockBytes = std::size_t{1} << 16;

// Most lines in a block: a line of a dozen bytes may give a row of some
// hundred ("1e308 1e308" as easting and northing, each written in full), so
// blocks of short lines are cut by count to keep their output near 1.3 MiB.
inline constexpr std::size_t MaxLinesPerBlock = 2048;

enum class LineBlockResult {
  Block,    // block holds whole lines from line block.firstLine
  TooLong,  // the line block.firstLine is longer than the bound: skipped
  Pause,    // nothing complete is waiting and the next read would wait for
            // input: answer what was handed out before calling Next again
  End,      // the input is exhausted
  Error,    // the read function failed
  Utf16,    // the input is UTF-16 text (Utf16() says its byte order): nothing
            // of it is handed out
};

struct LineBlock {
  std::string_view bytes;            // valid until the next call of Next
  unsigned long long firstLine = 0;  // 1-based
  std::size_t lineCount = 0;
};

class LineBlockReader {
 public:
  // wouldWait, if set, says whether a read now would wait for input (a
  // terminal or a pipe with nothing in it): complete lines are then handed
  // out at once, so whoever types or waits for each answer gets it.
  explicit LineBlockReader(ReadFunction read, std::function<bool()> wouldWait = {},
                           std::size_t maxLineLength = DefaultMaxLineLength,
                           std::size_t blockBytes = LineBlockBytes);

  // A byte-order mark at the start of the input is not part of the first line.
  LineBlockResult Next(LineBlock& block);

  // After LineBlockResult::Error: errno as the read function left it.
  int SavedErrno() const noexcept { return input_.savedErrno; }
  // After LineBlockResult::Utf16: its byte order.
  Utf16Order Utf16() const noexcept { return utf16_; }

 private:
  bool Fill();        // reads more; false at the end of input or on an error
  bool SkipLine();    // drops bytes up to the next line end; false if none came
  LineBlockResult Cut(std::size_t firstEnd, LineBlock& block);

  ReadFunction read_;
  std::function<bool()> wouldWait_;
  std::size_t maxLineLength_;
  std::size_t blockBytes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;          // first byte not handed out
  std::size_t end_ = 0;            // one past the last byte read
  std::size_t scanned_ = 0;        // bytes from begin_ known to hold no "\n"
  unsigned long long line_ = 1;    // line at begin_
  bool skipping_ = false;          // the rest of an over-long line is to be dropped
  bool paused_ = false;            // Pause was returned: the next read may wait
  bool first_ = true;              // the byte-order mark is still to be checked
  Utf16Order utf16_ = Utf16Order::None;
  InputState input_;
};

// The lines of a block, each without its "\n" and a "\r" just before it.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view bytes) noexcept : rest_(bytes) {}
  bool Next(std::string_view& line) noexcept;

 private:
  std::string_view rest_;
};

}  // namespace gridwise::records

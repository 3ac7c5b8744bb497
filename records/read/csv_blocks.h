// Streams a CSV or TSV input as blocks of whole records through one fixed
// buffer: memory holds one block plus one record however long the input is.
// Each block can go to any thread and be split there with RecordSplitter.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "records/read/csv_records.h"
#include "records/read/read_function.h"

namespace gridwise::records {

// Bytes read before a block is handed out (it ends at the last record end
// among them, so it is a little shorter or, at a long record, empty).
inline constexpr std::size_t CsvBlockBytes = std::size_t{1} << 20;

enum class CsvBlockResult {
  Block,     // block.bytes holds whole records from line block.firstLine
  TooLong,   // a record longer than the bound starts at block.firstLine; it was skipped
             // (one whose end came within a read may come whole in a Block:
             // its Record::length tells)
  End,       // the input is exhausted
  Error,     // the read function failed
};

struct CsvBlock {
  std::string_view bytes;            // valid until the next call of Next
  unsigned long long firstLine = 0;  // 1-based
};

class CsvBlockReader {
 public:
  // firstLine: the line number of the first byte read.
  CsvBlockReader(ReadFunction read, TableDialect dialect,
                 std::size_t blockBytes = CsvBlockBytes,
                 std::size_t maxRecordBytes = MaxRecordBytes,
                 unsigned long long firstLine = 1);

  CsvBlockResult Next(CsvBlock& block);

  // After CsvBlockResult::Error: errno as the read function left it.
  int SavedErrno() const noexcept { return input_.savedErrno; }

 private:
  bool Fill();  // false at the end of input or on error
  // Whether the unfinished record's tail bytes (at end_) pass the bound.
  bool TailTooLong(std::size_t tail) const noexcept;
  CsvBlockResult Skip(CsvBlock& block);

  ReadFunction read_;
  TableDialect dialect_;
  std::size_t blockBytes_;
  std::size_t maxRecordBytes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;        // first byte not handed out
  std::size_t end_ = 0;          // one past the last byte read
  std::size_t scanned_ = 0;      // bytes before it are scanned
  std::size_t recordEnd_ = 0;    // one past the last record end found (0: none past begin_)
  ScanState state_;              // the scan's state at scanned_
  unsigned long long line_;      // line at begin_
  bool first_ = true;            // the byte-order mark is still to be checked
  InputState input_;
};

}  // namespace gridwise::records

#include "records/read/csv_blocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gridwise::records {

CsvBlockReader::CsvBlockReader(ReadFunction read, TableDialect dialect,
                               std::size_t blockBytes, std::size_t maxRecordBytes,
                               unsigned long long firstLine)
    : read_(std::move(read)),
      dialect_(dialect),
      blockBytes_(std::max<std::size_t>(blockBytes, 1)),
      maxRecordBytes_(std::max<std::size_t>(maxRecordBytes, 1)),
      buffer_(blockBytes_ + maxRecordBytes_ + 1),
      line_(firstLine) {}

bool CsvBlockReader::Fill() {
  if (input_.atEnd || input_.failed) return false;
  if (begin_ > 0) {  // keep the unread bytes at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    recordEnd_ = recordEnd_ > begin_ ? recordEnd_ - begin_ : 0;
    begin_ = 0;
  }
  if (!input_.ReadMore(read_, buffer_.data(), end_, buffer_.size())) return false;
  if (first_) {
    // Scan only once the byte-order mark can be told: a quote after it
    // opens the first field.
    if (end_ < 3) return true;
    first_ = false;
    begin_ = scanned_ = ByteOrderMarkLength(std::string_view(buffer_.data(), end_));
  }
  const std::string_view fresh(buffer_.data() + scanned_, end_ - scanned_);
  const std::size_t last = FindLastRecordEnd(fresh, state_, dialect_);
  if (last > 0) recordEnd_ = scanned_ + last;
  scanned_ = end_;
  return true;
}

bool CsvBlockReader::TailTooLong(std::size_t tail) const noexcept {
  // A CR outside quotes at the end may be the first byte of a CRLF, not
  // counted as the record's.
  const bool lineEndStarted = tail > 0 && buffer_[end_ - 1] == '\r' &&
                              state_.quote != QuoteState::Quoted;
  return tail - (lineEndStarted ? 1 : 0) > maxRecordBytes_;
}

CsvBlockResult CsvBlockReader::Next(CsvBlock& block) {
  for (;;) {
    const bool haveRecords = recordEnd_ > begin_;
    const std::size_t pending = end_ - begin_;
    const std::size_t tail = end_ - (haveRecords ? recordEnd_ : begin_);
    const bool tailTooLong = TailTooLong(tail);
    if (haveRecords && (pending >= blockBytes_ || tailTooLong || input_.atEnd || input_.failed)) {
      block.bytes = std::string_view(buffer_.data() + begin_, recordEnd_ - begin_);
      block.firstLine = line_;
      line_ += CountLineEnds(block.bytes);
      begin_ = recordEnd_;
      return CsvBlockResult::Block;
    }
    if (tailTooLong) return Skip(block);
    if (input_.failed) return CsvBlockResult::Error;
    if (input_.atEnd) {
      if (first_ && end_ > begin_) {  // fewer than three bytes in all
        first_ = false;
        begin_ += ByteOrderMarkLength(std::string_view(buffer_.data() + begin_, end_ - begin_));
      }
      if (end_ == begin_) return CsvBlockResult::End;
      // The last record without its line end (or within an unclosed quote).
      block.bytes = std::string_view(buffer_.data() + begin_, end_ - begin_);
      block.firstLine = line_;
      begin_ = end_;
      return CsvBlockResult::Block;
    }
    Fill();
  }
}

// The record at begin_ is longer than the bound: drop bytes up to its end.
CsvBlockResult CsvBlockReader::Skip(CsvBlock& block) {
  block.bytes = {};
  block.firstLine = line_;
  // Rescan from the record's start, counting its lines, until it ends.
  ScanState state;
  std::size_t from = begin_;
  for (;;) {
    const std::string_view rest(buffer_.data() + from, end_ - from);
    const std::size_t found = FindFirstRecordEnd(rest, state, dialect_);
    const std::size_t upto = found > 0 ? from + found : end_;
    line_ += CountLineEnds(std::string_view(buffer_.data() + from, upto - from));
    if (found > 0) {
      begin_ = upto;
      break;
    }
    // Read on over the buffer; the scan's state lives here until the end.
    from = 0;
    begin_ = end_ = scanned_ = recordEnd_ = 0;
    if (!input_.ReadMore(read_, buffer_.data(), end_, buffer_.size())) break;
  }
  // Scan what is left after the record afresh.
  state_ = ScanState{};
  scanned_ = begin_;
  recordEnd_ = 0;
  if (end_ > scanned_) {
    const std::size_t last = FindLastRecordEnd(
        std::string_view(buffer_.data() + scanned_, end_ - scanned_), state_, dialect_);
    if (last > 0) recordEnd_ = scanned_ + last;
    scanned_ = end_;
  }
  return CsvBlockResult::TooLong;
}

}  // namespace gridwise::records

/*
 * Finds where delimited records end and splits them into fields. The scanners share one quote
 * state machine, Step, and carry its ScanState between calls, so a line end inside quotes never
 * ends a record. FindLastRecordEnd finds the last record end in a block and FindFirstRecordEnd the
 * first. ChunkLength combines them to cut text near a target size on a record boundary.
 * RecordSplitter::Next then takes such text one record at a time, undoubling quotes and counting
 * lines as it goes.
 */
#include "cli/read/csv_records.h"

#include <algorithm>
#include <cstring>

namespace gridwise::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One step of the scan; true when c ends a record.
inline bool Step(QuoteState& quote, char c, char separator) noexcept {
  // A quote opens quotes only at a field's start. After a closing quote, another quote is a
  // doubled one and keeps the field quoted, and any other byte makes the rest plain text.
  switch (quote) {
    case QuoteState::FieldStart:
    case QuoteState::Unquoted:
      if (c == '\n') {
        quote = QuoteState::FieldStart;
        return true;
      }
      if (c == separator) {
        quote = QuoteState::FieldStart;
      } else if (c == '"' && quote == QuoteState::FieldStart) {
        quote = QuoteState::Quoted;
      } else {
        quote = QuoteState::Unquoted;
      }
      return false;
    case QuoteState::Quoted:
      if (c == '"') quote = QuoteState::QuoteSeen;
      return false;
    case QuoteState::QuoteSeen:
      if (c == '"') {
        quote = QuoteState::Quoted;  // a doubled quote
      } else if (c == '\n') {
        quote = QuoteState::FieldStart;
        return true;
      } else if (c == separator) {
        quote = QuoteState::FieldStart;
      } else {
        quote = QuoteState::Unquoted;  // text after the closing quote
      }
      return false;
  }
  return false;
}

unsigned long long CountLineEnds(std::string_view text) noexcept {
  return static_cast<unsigned long long>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::size_t ByteOrderMarkLength(std::string_view bytes) noexcept {
  return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Returns the offset just past the last line end that ends a record, or 0 if none does, and leaves
// in state the quote state after the block. Example: a,b\n"x\ny",c\nd from FieldStart gives 12,
// just past the line end after c; it skips the line end inside the quotes and ends Unquoted.
std::size_t FindLastRecordEnd(std::string_view bytes, ScanState& state,
                              TableDialect dialect) noexcept {
  const char separator = Separator(dialect);
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  QuoteState quote = state.quote;
  std::size_t last = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (quote == QuoteState::Quoted) {
      // Within quotes only a quote matters: jump to the next one.
      const void* q = std::memchr(data + i, '"', size - i);
      // No quote is left, so the rest of the block lies inside quotes: it ends no record and state
      // stays Quoted.
      if (q == nullptr) break;
      i = static_cast<std::size_t>(static_cast<const char*>(q) - data);
    } else if (quote != QuoteState::QuoteSeen) {
      // Outside quotes every line end ends a record, up to the next quote;
      // the state there follows from the byte before it.
      const void* q = std::memchr(data + i, '"', size - i);
      const std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - data) : size;
      if (end > i) {
        if (const void* n = ::memrchr(data + i, '\n', end - i))
          last = static_cast<std::size_t>(static_cast<const char*>(n) - data) + 1;
        const char before = data[end - 1];
        quote = before == '\n' || before == separator ? QuoteState::FieldStart
                                                      : QuoteState::Unquoted;
      }
      if (q == nullptr) break;
      i = end;
    }
    if (Step(quote, data[i], separator)) last = i + 1;
  }
  state.quote = quote;
  return last;
}

std::size_t FindFirstRecordEnd(std::string_view bytes, ScanState& state,
                               TableDialect dialect) noexcept {
  const char separator = Separator(dialect);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (Step(state.quote, bytes[i], separator)) return i + 1;
  }
  return 0;
}

// Cuts at the last record end within targetBytes. When one record outruns the target, it scans on
// from the same state to that record's end, and with no record end at all it takes the whole text.
// Example: a target of 100 and a first record ending at 150 give 150.
std::size_t ChunkLength(std::string_view records, std::size_t targetBytes,
                        TableDialect dialect) noexcept {
  ScanState state;
  const std::size_t head = std::min(targetBytes, records.size());
  const std::size_t last = FindLastRecordEnd(records.substr(0, head), state, dialect);
  if (last > 0) return last;
  const std::size_t next = FindFirstRecordEnd(records.substr(head), state, dialect);
  return next > 0 ? head + next : records.size();
}

bool RecordSplitter::Next(Record& record) {
  const std::size_t n = bytes_.size();
  if (position_ >= n) return false;
  record.text_.clear();
  record.spans_.clear();
  record.problem = RecordProblem::None;
  record.firstLine = line_;
  const unsigned long long startLine = line_;
  const char* data = bytes_.data();
  std::size_t pos = position_;
  bool endedByLineEnd = false;

  // A blank line ("\n", "\r\n", or a lone "\r" at the end) has no fields.
  if (data[pos] == '\n' || (data[pos] == '\r' && (pos + 1 == n || data[pos + 1] == '\n'))) {
    pos += data[pos] == '\r' ? 1 : 0;
    // Only a lone CR at the very end leaves pos at n here; the record then has no line end.
    if (pos < n) {
      ++pos;
      ++line_;
      endedByLineEnd = true;
    }
    position_ = pos;
    // lineCount is the number of line ends consumed, inside quotes too, plus one for a last line
    // with no line end: a quoted "x\ny" followed by a line end spans 2.
    record.lineCount = line_ - startLine + (endedByLineEnd ? 0 : 1);
    return true;
  }

  auto append = [&record](const char* from, std::size_t length) {
    record.text_.append(from, length);
  };
  for (;;) {
    const std::size_t fieldOffset = record.text_.size();
    // As in Step, a quote opens quotes only as a field's first byte; later quotes stay in the
    // field as text.
    const bool quoted = pos < n && data[pos] == '"';
    if (quoted) {
      ++pos;
      for (;;) {
        const void* q = std::memchr(data + pos, '"', n - pos);
        if (q == nullptr) {
          line_ += CountLineEnds(std::string_view(data + pos, n - pos));
          append(data + pos, n - pos);
          pos = n;
          record.problem = RecordProblem::UnterminatedQuote;
          break;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - data);
        line_ += CountLineEnds(std::string_view(data + pos, at - pos));
        append(data + pos, at - pos);
        pos = at + 1;
        if (pos < n && data[pos] == '"') {
          append("\"", 1);
          ++pos;
          continue;
        }
        break;
      }
    }
    // Unquoted text: the whole field, or what follows a closing quote.
    std::size_t stop = pos;
    while (stop < n && data[stop] != separator_ && data[stop] != '\n') ++stop;
    std::size_t length = stop - pos;
    // A CR before the line end (or at the very end) belongs to the line end.
    if (length > 0 && data[stop - 1] == '\r' && (stop == n || data[stop] == '\n')) --length;
    if (length > 0) {
      // Text after a closing quote is kept in the field; the record keeps the first problem found.
      if (quoted && record.problem == RecordProblem::None) {
        record.problem = RecordProblem::TextAfterQuote;
      }
      append(data + pos, length);
    }
    record.spans_.emplace_back(fieldOffset, record.text_.size() - fieldOffset);
    pos = stop;
    if (pos >= n) break;
    if (data[pos] == '\n') {
      ++pos;
      ++line_;
      endedByLineEnd = true;
      break;
    }
    ++pos;  // the separator; a field follows, empty if the record ends here
  }
  position_ = pos;
  record.lineCount = line_ - startLine + (endedByLineEnd ? 0 : 1);
  return true;
}

}  // namespace gridwise::cli

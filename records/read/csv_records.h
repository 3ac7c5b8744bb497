// Records of a comma- or tab-separated table, split over a byte buffer.
//
// CSV follows RFC 4180: a field that starts with a double quote runs to the
// matching closing quote and may hold separators, line breaks and doubled
// quotes ("" for one "). TSV uses the same quoting with a tab as separator,
// as spreadsheets write it when a field holds a tab, a quote or a line break;
// a TSV without any quotes reads as plain tab-separated text. A quote inside
// an unquoted field is an ordinary byte.
//
// Records end in LF or CRLF; the last record needs no line end. A byte-order
// mark at the start of the input is not part of the first field.
//
// Streaming: the reader keeps a ScanState across blocks and hands the bytes
// up to FindLastRecordEnd's offset to a worker, which splits them with
// RecordSplitter; a chunk so never splits a record, and memory holds at most
// one block plus one record (MaxRecordBytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/dialect.h"

namespace gridwise::records {

// Longest record kept, in bytes of input (its quotes and line breaks
// included); a longer one is skipped with a message, the rest still read.
inline constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;

// Number of '\n' bytes in text; eight bytes at a time, as every block's
// and every quoted field's lines are counted.
unsigned long long CountLineEnds(std::string_view text) noexcept;

// The first `most` line ends of text (all of them when it has fewer): how
// many, and the offset just past the last of them (0 when none). Eight bytes
// at a time, as a block of lines is cut.
struct LineEnds {
  std::size_t count = 0;
  std::size_t end = 0;
};
LineEnds FindLineEnds(std::string_view text, std::size_t most) noexcept;

// Length of the UTF-8 byte-order mark at the start of bytes: 3 or 0.
std::size_t ByteOrderMarkLength(std::string_view bytes) noexcept;

// UTF-16 text, refused by every reader of text (its ASCII would read as
// letters with NULs between them).
enum class Utf16Order { None, LittleEndian, BigEndian };

// Whether text starting with bytes is UTF-16: by its byte-order mark
// ("\xFF\xFE" little-endian, "\xFE\xFF" big-endian), or by a NUL after
// (little-endian) or before (big-endian) each of its first two characters,
// as UTF-16 writes ASCII. Needs the first four bytes to tell without a mark.
[[nodiscard]] Utf16Order Utf16Of(std::string_view bytes) noexcept;

// Where the scan stands between two bytes of the input.
enum class QuoteState : std::uint8_t {
  FieldStart,  // at the start of a field (and so of a record)
  Unquoted,    // within a field that did not start with a quote
  Quoted,      // within a quoted field
  QuoteSeen,   // just after a quote within a quoted field: its end, or the
               // first of a doubled quote
};

struct ScanState {
  QuoteState quote = QuoteState::FieldStart;
  bool AtRecordStart() const noexcept { return quote == QuoteState::FieldStart; }
};

// Scans bytes, the input that follows state, and returns the offset just past
// the last record end (the '\n' outside quotes) among them, or 0 when none
// ends there. state becomes the state at the end of bytes. At a returned
// offset the state is FieldStart, so scanning can restart there.
std::size_t FindLastRecordEnd(std::string_view bytes, ScanState& state,
                              TableDialect dialect) noexcept;

// Like FindLastRecordEnd but stops at the first record end: the offset just
// past it, or 0 when none (state then being the state at the end of bytes).
// The reader uses it to skip an over-long record.
std::size_t FindFirstRecordEnd(std::string_view bytes, ScanState& state,
                               TableDialect dialect) noexcept;

// The length of the first chunk to cut from records (whole records from a
// record start, as a block reader hands them out): the records that end
// within its first targetBytes, or the first record alone when it is longer,
// or all of records when none ends. Cutting a block of 1 MiB into chunks of
// 64 KiB for the workers so never splits a record.
std::size_t ChunkLength(std::string_view records, std::size_t targetBytes,
                        TableDialect dialect) noexcept;

enum class RecordProblem {
  None,
  UnterminatedQuote,  // the input ended within a quoted field
  TextAfterQuote,     // bytes between a closing quote and the separator
                      // ("ab"c,): kept, appended to the field's text
};

// One record's fields, unescaped: quotes taken off, a doubled quote made one.
// A field that needs no unescaping is a view into the split bytes, the others
// live in the record; either way a field stays valid until the next split
// into the record, and no longer than the bytes.
struct Record {
  unsigned long long firstLine = 0;  // line where the record starts (1-based)
  unsigned long long lineCount = 0;  // lines it spans (1 unless a quoted field breaks lines)
  // Bytes of input it took, its line end not counted: what MaxRecordBytes
  // bounds.
  std::size_t length = 0;
  RecordProblem problem = RecordProblem::None;

  std::size_t FieldCount() const noexcept { return spans_.size(); }
  std::string_view Field(std::size_t i) const noexcept {
    const Span& s = spans_[i];
    return std::string_view((s.inText ? text_.data() : source_) + s.offset, s.length);
  }
  // A blank line is a record with no fields: the caller decides whether it
  // is a row. (A record holding "" has one empty field.)
  bool Blank() const noexcept { return spans_.empty(); }

 private:
  friend class RecordSplitter;
  struct Span {
    // A constructor (not aggregate initialisation) so that emplace_back
    // builds it in place with every compiler.
    Span(std::size_t offsetIn, std::size_t lengthIn, bool inTextIn) noexcept
        : offset(offsetIn), length(lengthIn), inText(inTextIn) {}
    std::size_t offset = 0;  // in text_, or in the split bytes (source_)
    std::size_t length = 0;
    bool inText = false;
  };
  const char* source_ = nullptr;  // the split bytes
  std::string text_;  // the unescaped fields' bytes, one after the other
  std::vector<Span> spans_;
};

// Splits bytes that hold whole records (as cut at FindLastRecordEnd, or the
// tail of the input, which may end without a line end or within quotes).
// A Record is reused from call to call, so steady work allocates nothing.
class RecordSplitter {
 public:
  // firstLine: line number of the first byte of bytes. bytes must outlive
  // the splitter; a byte-order mark must already be taken off.
  RecordSplitter(std::string_view bytes, TableDialect dialect,
                 unsigned long long firstLine) noexcept
      : bytes_(bytes), separator_(Separator(dialect)), line_(firstLine) {}

  // The next record into record; false when the bytes are used up.
  bool Next(Record& record);

  // Bytes not yet split.
  std::size_t Offset() const noexcept { return position_; }
  unsigned long long NextLine() const noexcept { return line_; }

 private:
  std::string_view bytes_;
  char separator_;
  std::size_t position_ = 0;
  unsigned long long line_;
};

}  // namespace gridwise::records

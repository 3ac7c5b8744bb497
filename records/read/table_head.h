// The start of a table, read and judged before its records are: the text's
// encoding, its byte-order mark, the delimiter its header (the first record)
// is written with, and its line ends.
//
// The delimiter: a header that splits at exactly one of the candidates has
// that one; a header that splits at none is one column, and takes the first
// candidate. A header that splits at several is settled by the position
// columns: the one reading that finds them wins; where none does, or more
// than one, the header leaves the delimiter open (a usage error).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/dialect.h"
#include "records/read/csv_records.h"
#include "records/read/read_function.h"
#include "records/read/table_columns.h"

namespace gridwise::records {

// What the header's delimiter may be, and what its position columns are
// found by (to settle a header that splits at several delimiters).
struct TableHeadRule {
  std::vector<TableDialect> candidates;  // the first: a one-column header's
  std::string_view columnsOption;        // --columns, empty when not given
  PairWanted wanted = PairWanted::Any;
};

enum class TableHeadProblem {
  None,
  NoHeader,        // the input is empty, or blank lines only: no table at all
  ReadError,       // the read function failed (errno in readErrno)
  Utf16,           // the text is UTF-16
  BareCarriageReturns,  // the header's line ends in CR alone
  HeaderTooLong,   // no header record ends within MaxRecordBytes
  DelimiterOpen,   // the header splits at several delimiters, not settled
};

struct TableHead {
  TableHeadProblem problem = TableHeadProblem::None;
  std::string message;  // the problem's words (none for NoHeader, ReadError)
  int readErrno = 0;

  TableDialect dialect = TableDialect::Csv;
  bool byteOrderMark = false;  // the input starts with one
  bool crlf = false;           // the header record ends in CRLF
  // The bytes read from the header's first byte on (the byte-order mark and
  // blank lines before it left out), to be read again as records; the
  // header starts on line firstLine.
  std::string bytes;
  unsigned long long firstLine = 1;
  bool ended = false;  // the input ended within the head: read no more of it
};

// Reads from read until the head can be judged (the header record for every
// candidate, or a problem), and judges it. Reads at most about one record's
// bound (MaxRecordBytes) past blank lines.
[[nodiscard]] TableHead ReadTableHead(const ReadFunction& read, const TableHeadRule& rule,
                                      std::size_t readBytes);

// A read function that gives bytes first, then what read gives, or nothing
// more when the input has ended (a terminal would wait for a second end).
[[nodiscard]] ReadFunction ReadAfter(std::string bytes, ReadFunction read, bool ended);

}  // namespace gridwise::records

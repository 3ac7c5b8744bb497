// Converts the position one table row holds, through the same readings and
// conversion step as a line: a grid reference column is read as a line of
// its own; a pair of columns, each for the one number or angle it holds. A
// pair that does not read so gets the message of the line "FIRST SECOND",
// and a reading of that line counts only when its two numbers or angles come
// one from each column (a latitude column holding "53.1 -3.9" next to an
// empty longitude is a failure, never a guess).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/convert/line_converter.h"
#include "records/read/csv_records.h"
#include "records/read/table_columns.h"

namespace gridwise::records {

// What a table's rows are read as: the columns, the settings (a GPX file's
// own datum), and the header's field count.
struct TableRowRule {
  PositionColumns columns;
  ConvertSettings settings;
  std::size_t headerFields = 0;
  TableDialect dialect = TableDialect::Csv;
};

// Storage reused from row to row, which the views in a ConvertedLine may
// point into.
struct TableRowScratch {
  std::string line;           // the two columns of a pair as one line
  std::string lineWritten;    // the same with the fields as written
  std::string first, second;  // a pair's fields with decimal commas made points
};

// Converts the row into out. Returns the message of a row that failed (its
// quoting, its field count, or its position, as a line's message says it;
// out.problem is then not None), empty when out holds a converted row. A
// blank record (no fields) is a row with no position. In a dialect with
// decimal commas, a comma between two digits of a pair's column is a decimal
// point ("53,0685"); a grid reference has none.
[[nodiscard]] std::string ConvertTableRow(std::span<const std::string_view> fields,
                                          RecordProblem problem, const TableRowRule& rule,
                                          TableRowScratch& scratch, ConvertedLine& out);

}  // namespace gridwise::records

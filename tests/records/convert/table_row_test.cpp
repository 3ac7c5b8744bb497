// A table row's position goes through the line classifier: the columns must
// hold what their names say, and a pair counts only when its two numbers or
// angles come one from each column.
#include "records/convert/table_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"

namespace gridwise::records {
namespace {

struct RowCase {
  const char* name;
  TablePositionKind kind;
  std::vector<std::string_view> fields;  // a header of two fields
  const char* message;                   // "" when converted
  const char* gridRef;                   // when converted
};

const RowCase kRows[] = {
    {"pair", TablePositionKind::LatLong, {"53.13024", "-3.98165"}, "", "SH 67431 61097"},
    {"pair_of_angles", TablePositionKind::LatLong, {"53 07 48.86N", "3 58 53.94W"}, "",
     "SH 67431 61097"},
    {"both_numbers_in_one_column", TablePositionKind::LatLong, {"53.13024 -3.98165", " "},
     "no latitude and longitude in the row", ""},
    {"numbers_split_wrongly", TablePositionKind::LatLong, {"53.13024 -3.98165", "1"},
     "Characters left over after the two angles: 1", ""},
    {"grid_reference_in_pair", TablePositionKind::LatLong, {"SH 674", "610"},
     "not a latitude and longitude: SH 674 610", ""},
    {"grid_reference", TablePositionKind::GridRef, {"SH 67431 61098", "x"}, "", "SH 67431 61098"},
    {"numbers_in_grid_column", TablePositionKind::GridRef, {"53.1 -3.9", "x"},
     "not a grid reference: 53.1 -3.9", ""},
    {"empty_grid_column", TablePositionKind::GridRef, {"", "x"}, "no grid reference in the row",
     ""},
    {"east_north", TablePositionKind::EastNorth, {"267431", "361098"}, "", "SH 67431 61098"},
    {"ragged", TablePositionKind::LatLong, {"53.1"}, "the row has 1 field, the header 2", ""},
};

class TableRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(TableRows, ReadThroughTheLineClassifier) {
  const RowCase& c = GetParam();
  TableRowRule rule;
  rule.columns = {c.kind, 0, 1};
  rule.headerFields = 2;
  rule.settings.input =
      c.kind == TablePositionKind::EastNorth ? InputKind::EastNorth : InputKind::LatLong;
  std::string scratch;
  ConvertedLine out;
  const std::string message = ConvertTableRow(c.fields, RecordProblem::None, rule, scratch, out);
  EXPECT_EQ(message, c.message);
  if (*c.message == '\0') {
    ASSERT_EQ(out.kind, ConvertedLine::Kind::Converted);
    EXPECT_EQ(std::string(out.gridRef, out.gridRefLength), c.gridRef);
  } else {
    EXPECT_NE(out.problem, PositionStatus::Ok);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TableRows, ::testing::ValuesIn(kRows), test::CaseName());

}  // namespace
}  // namespace gridwise::records

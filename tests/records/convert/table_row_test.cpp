// A table row's position goes through the line classifier: the columns must
// hold what their names say, and a pair counts only when its two numbers or
// angles come one from each column.
#include "records/convert/table_row.h"

#include "records/convert/line_classifier.h"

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
  TableDialect dialect = TableDialect::Csv;
};

constexpr auto Semicolon = TableDialect::Semicolon;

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
    // A grid column's problems are about grid references: numbers or angles
    // in it are the wrong kind, not a latitude and longitude gone wrong.
    {"one_number_in_grid_column", TablePositionKind::GridRef, {"53", "x"},
     "not a grid reference: 53", ""},
    {"angles_left_over_in_grid_column", TablePositionKind::GridRef, {"53.5 -3.5 extra", "x"},
     "not a grid reference: 53.5 -3.5 extra", ""},
    {"one_angle_in_grid_column", TablePositionKind::GridRef, {"53 N", "x"},
     "not a grid reference: 53 N", ""},
    {"huge_number_in_grid_column", TablePositionKind::GridRef, {"1e999 3", "x"},
     "not a grid reference: 1e999 3", ""},
    {"bad_grid_reference_keeps_its_message", TablePositionKind::GridRef, {"SH 123", "x"},
     "Wrong numbers", ""},
    {"letters_in_grid_column", TablePositionKind::GridRef, {"hello", "x"}, "Wrong letters", ""},
    {"east_north", TablePositionKind::EastNorth, {"267431", "361098"}, "", "SH 67431 61098"},
    {"ragged", TablePositionKind::LatLong, {"53.1"}, "the row has 1 field, the header 2", ""},
    // A blank line is a record with no fields: a row with no position.
    {"blank_record", TablePositionKind::GridRef, {}, "no grid reference in the row", ""},
    {"blank_record_pair", TablePositionKind::LatLong, {}, "no latitude and longitude in the row",
     ""},
    // A semicolon table's decimal commas, in numbers and in angles.
    {"decimal_commas", TablePositionKind::LatLong, {"53,13024", "-3,98165"}, "", "SH 67431 61097",
     Semicolon},
    {"decimal_comma_angles", TablePositionKind::LatLong, {"53 07 48,86N", "3°58'53,94\"W"}, "",
     "SH 67431 61097", Semicolon},
    {"decimal_comma_metres", TablePositionKind::EastNorth, {"267431,4", "361098,0"}, "",
     "SH 67431 61098", Semicolon},
    {"figure_quoted_as_written", TablePositionKind::LatLong, {"95,5", "-3,98165"},
     "Latitude 95,5 is outside [-90, 90] degrees", "", Semicolon},
    {"fields_quoted_as_written", TablePositionKind::LatLong, {"53,1", "bad"},
     "not a latitude and longitude: 53,1 bad", "", Semicolon},
    {"decimal_points_still_read", TablePositionKind::LatLong, {"53.13024", "-3.98165"}, "",
     "SH 67431 61097", Semicolon},
    {"two_decimal_commas", TablePositionKind::LatLong, {"53,1,3", "-3,98165"},
     "Not a position: expected latitude and longitude, or a grid reference", "", Semicolon},
    // A comma table's "53,13024" is no decimal: "267,431" may be a thousands
    // separator there, so nothing is guessed.
    {"decimal_comma_only_with_semicolons", TablePositionKind::LatLong, {"53,13024", "-3,98165"},
     "Characters left over after the two angles: -3,98165", ""},
};

class TableRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(TableRows, ReadThroughTheLineClassifier) {
  const RowCase& c = GetParam();
  TableRowRule rule;
  rule.columns = {c.kind, 0, 1};
  rule.headerFields = 2;
  rule.dialect = c.dialect;
  rule.settings.input =
      c.kind == TablePositionKind::EastNorth ? InputKind::EastNorth : InputKind::LatLong;
  TableRowScratch scratch;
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

// Each column is read for its own coordinate; wherever that gives a position,
// the line the two columns make gives the same one (or a message).
TEST(TableRows, ColumnsReadAsTheLineTheyMake) {
  const std::string_view latitudes[] = {"53.13024", " +53.13024 ", "53.13024N", "53.13024 n",
                                        "N53.13024", "53°07'48.86\"N", "53 07 48.86N",
                                        "53:07:48.86", "-53.1", "1e1", "95"};
  const std::string_view longitudes[] = {"-3.98165", "3.98165W", "3.98165 w", "W 3 58 53.94",
                                         "3°58'53.94\"W", "3 58 53.94W", "-3:58:53.94",
                                         "3.98165E", "-3.98165S", "200"};
  TableRowRule rule;
  rule.columns = {TablePositionKind::LatLong, 0, 1};
  rule.headerFields = 2;
  TableRowScratch scratch;
  int compared = 0;
  for (const std::string_view latitude : latitudes) {
    for (const std::string_view longitude : longitudes) {
      const std::string_view fields[] = {latitude, longitude};
      ConvertedLine row, line;
      const std::string message =
          ConvertTableRow(fields, RecordProblem::None, rule, scratch, row);
      const std::string joined = std::string(latitude) + " " + std::string(longitude);
      ConvertReading(ClassifyLine(joined, rule.settings), rule.settings, line);
      SCOPED_TRACE(joined);
      if (line.kind != ConvertedLine::Kind::Converted) continue;
      ++compared;
      ASSERT_EQ(row.kind, ConvertedLine::Kind::Converted) << message;
      EXPECT_EQ(row.latitude, line.latitude);
      EXPECT_EQ(row.longitude, line.longitude);
      EXPECT_EQ(row.easting, line.easting);
      EXPECT_EQ(row.northing, line.northing);
    }
  }
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace gridwise::records

// The position columns found in a header or named by --columns, and the
// output header with its clash suffixes.
#include "records/read/table_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "records/write/row_writer.h"

#include "tests/case_name.h"

namespace gridwise::records {
namespace {

using Problem = ColumnChoiceProblem;
using Kind = TablePositionKind;

// One row: the header, the --columns text, which pair the input is to be read as and the expected
// problem; on success the expected kind and 0-based column indices, while inMessage lists texts
// the message must hold.
struct ColumnsCase {
  const char* name;
  std::vector<std::string_view> header;
  std::string_view option;  // --columns
  PairWanted wanted;
  Problem problem;
  Kind kind;
  std::size_t first, second;
  std::vector<std::string_view> inMessage;  // texts the message names
};

// Header names match whatever their case, surrounding spaces or "_" for a space, as "
// GRID_REFERENCE " and "Grid Ref" show. Messages number columns from 1, so "gridref" at index 0 is
// "column 1". A wanted EastNorth or LatLong ignores a grid reference column. first holds the
// latitude, so {"lng", "lat"} gives first 1 and second 0. An --columns number counts from 1, so
// "3" gives index 2, and naming a column settles an ambiguous header.
const ColumnsCase kColumns[] = {
    {"grid_ref_by_name", {"id", "name", "Grid Ref"}, "", PairWanted::Any, Problem::None, Kind::GridRef, 2, 2, {}},
    {"grid_ref_underscore_case", {"ID", " GRID_REFERENCE "}, "", PairWanted::Any, Problem::None, Kind::GridRef, 1, 1, {}},
    {"ngr", {"ngr", "site"}, "", PairWanted::Any, Problem::None, Kind::GridRef, 0, 0, {}},
    {"lat_lon", {"name", "Latitude", "Longitude"}, "", PairWanted::Any, Problem::None, Kind::LatLong, 1, 2, {}},
    {"lon_before_lat", {"lng", "lat"}, "", PairWanted::Any, Problem::None, Kind::LatLong, 1, 0, {}},
    {"easting_northing", {"Easting", "Northing", "x"}, "", PairWanted::Any, Problem::None, Kind::EastNorth, 0, 1, {}},
    {"input_en_ignores_grid_ref", {"ngr", "east", "north"}, "", PairWanted::EastNorth, Problem::None, Kind::EastNorth, 1, 2, {}},
    {"input_latlong_ignores_grid_ref", {"ngr", "lat", "lon"}, "", PairWanted::LatLong, Problem::None, Kind::LatLong, 1, 2, {}},
    {"grid_ref_and_lat_lon", {"gridref", "lat", "lon"}, "", PairWanted::Any, Problem::Ambiguous, Kind::GridRef, 0, 0,
     {"grid reference column 1 (gridref)", "latitude and longitude columns 2 (lat), 3 (lon)", "--columns"}},
    {"two_latitudes", {"lat", "Latitude", "lon"}, "", PairWanted::Any, Problem::Ambiguous, Kind::GridRef, 0, 0,
     {"latitude columns: 1 (lat), 2 (Latitude)"}},
    {"two_grid_refs", {"ngr", "osgb"}, "", PairWanted::Any, Problem::Ambiguous, Kind::GridRef, 0, 0,
     {"1 (ngr), 2 (osgb)"}},
    {"latitude_alone", {"name", "lat"}, "", PairWanted::Any, Problem::Incomplete, Kind::GridRef, 0, 0,
     {"latitude column 2 (lat)", "no longitude column", "lng"}},
    {"no_column", {"x", "y", "z"}, "", PairWanted::Any, Problem::NoColumn, Kind::GridRef, 0, 0,
     {"no position column", "gridref", "latitude: lat, latitude", "--columns"}},
    {"empty_header", {}, "", PairWanted::Any, Problem::NoColumn, Kind::GridRef, 0, 0, {}},
    {"option_number", {"a", "b", "c"}, "3", PairWanted::Any, Problem::None, Kind::GridRef, 2, 0, {}},
    {"option_names", {"a", "Y coord", "X coord"}, "y coord, X_COORD", PairWanted::Any, Problem::None, Kind::LatLong, 1, 2, {}},
    {"option_en", {"e", "n"}, "1,2", PairWanted::EastNorth, Problem::None, Kind::EastNorth, 0, 1, {}},
    {"option_overrides_ambiguity", {"gridref", "lat", "lon"}, "gridref", PairWanted::Any, Problem::None, Kind::GridRef, 0, 0, {}},
    {"option_number_zero", {"a"}, "0", PairWanted::Any, Problem::UnknownColumn, Kind::GridRef, 0, 0, {"column 0", "1 columns"}},
    {"option_number_too_big", {"a", "b"}, "3", PairWanted::Any, Problem::UnknownColumn, Kind::GridRef, 0, 0, {"column 3"}},
    {"option_unknown_name", {"a", "b"}, "lat", PairWanted::Any, Problem::UnknownColumn, Kind::GridRef, 0, 0, {"\"lat\""}},
    {"option_name_twice_in_header", {"pos", "pos"}, "pos", PairWanted::Any, Problem::UnknownColumn, Kind::GridRef, 0, 0,
     {"1 (pos), 2 (pos)", "number"}},
    {"option_three", {"a", "b", "c"}, "1,2,3", PairWanted::Any, Problem::BadColumnsText, Kind::GridRef, 0, 0, {"1,2,3"}},
    {"option_same_twice", {"a", "b"}, "1,a", PairWanted::Any, Problem::BadColumnsText, Kind::GridRef, 0, 0, {"twice"}},
    {"option_empty_part", {"a", "b"}, "1,", PairWanted::Any, Problem::UnknownColumn, Kind::GridRef, 0, 0, {"empty"}},
};

class PositionColumnsChoice : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(PositionColumnsChoice, MatchesTable) {
  const ColumnsCase& c = GetParam();
  const ColumnChoice choice = ChoosePositionColumns(c.header, c.option, c.wanted);
  EXPECT_EQ(choice.problem, c.problem) << choice.message;
  // second is compared only for a pair, as a grid reference uses one column. A choice with no
  // problem carries an empty message, and any problem must come with a message.
  if (c.problem == Problem::None) {
    EXPECT_EQ(choice.columns.kind, c.kind);
    EXPECT_EQ(choice.columns.first, c.first);
    if (c.kind != Kind::GridRef) {
      EXPECT_EQ(choice.columns.second, c.second);
    }
    EXPECT_TRUE(choice.message.empty());
  } else {
    EXPECT_FALSE(choice.message.empty());
  }
  // Each listed text need only appear somewhere in the message.
  for (const std::string_view text : c.inMessage) {
    EXPECT_NE(choice.message.find(text), std::string::npos) << choice.message << " lacks " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PositionColumnsChoice, ::testing::ValuesIn(kColumns),
                         test::CaseName());

TEST(PositionColumnNames, HelpListsEveryNameByRole) {
  const std::string help = PositionColumnNamesHelp();
  // Every name in PositionColumnNames must appear in the help and already be normalised, so
  // normalising it leaves it unchanged.
  for (const ColumnName& name : PositionColumnNames) {
    EXPECT_NE(help.find(name.name), std::string::npos) << name.name;
    EXPECT_EQ(NormaliseColumnName(name.name), name.name) << "the list holds normalised names";
  }
  // Help lines start with two spaces and the role, then its names separated by ", ".
  EXPECT_NE(help.find("  grid reference: gridref, grid ref"), std::string::npos) << help;
}

TEST(OutputHeader, KeepsInputNamesAndSuffixesClashes) {
  // Added names clash with input names whatever the case: "easting" meets "Easting" and becomes
  // "easting_gridwise". The second added "northing" meets the first, and "northing_gridwise" is
  // already an input name, so it gets "northing_gridwise2". A "message" column comes last,
  // suffixed here because of "Message", and it is there even when input and added are empty.
  const std::vector<std::string_view> input = {"id", "Easting", "northing_gridwise", "Message"};
  const std::vector<std::string_view> added = {"easting", "northing", "northing", "gridref"};
  EXPECT_EQ(OutputHeader(input, added),
            (std::vector<std::string>{"id", "Easting", "northing_gridwise", "Message",
                                      "easting_gridwise", "northing", "northing_gridwise2",
                                      "gridref", "message_gridwise"}));
  EXPECT_EQ(OutputHeader({}, {}), (std::vector<std::string>{"message"}));
}

// Names that clash with names the renaming itself made: each name still
// gets the first free one, as a search from 2 upward would give it.
TEST(UniqueNames, SuffixedNamesGoOnWhereTheLastStopped) {
  // The reserved name counts as taken. The first "c" is free and kept, the next gets "c_input",
  // "c_input2" is free and kept; the third "c" finds "c_input2" taken and "c_input3" reserved, so
  // it gets "c_input4", the fourth "c_input5", and the second "c_input2" becomes "c_input2_input".
  const std::vector<std::string_view> reserved = {"c_input3"};
  const std::vector<std::string_view> names = {"c", "c", "c_input2", "c", "c", "c_input2"};
  UniqueNames unique(UniqueNames::Exact, reserved, names);
  std::vector<std::string> got;
  for (const std::string_view name : names) got.push_back(unique.Add(name, "_input"));
  EXPECT_EQ(got, (std::vector<std::string>{"c", "c_input", "c_input2", "c_input4", "c_input5",
                                           "c_input2_input"}));
  const std::vector<std::string_view> header = {"Grid Ref"};
  const std::vector<std::string_view> added = {"grid_ref", "GRID-REF"};
  // In Normalised mode "grid_ref" and "GRID-REF" both clash with "Grid Ref"; the second's "_x"
  // form clashes with the first's result too, so it takes the number 2.
  UniqueNames normalised(UniqueNames::Normalised, header, added);
  EXPECT_EQ(normalised.Add(added[0], "_x"), "grid_ref_x");
  EXPECT_EQ(normalised.Add(added[1], "_x"), "GRID-REF_x2");
}

// Headers drawn from names that look like the names made (and the reserved
// ones): every name comes out distinct from the others and the reserved
// ones, the first use of a free name keeps it, and every other name is the
// name and the suffix, with a number or without.
TEST(UniqueNames, DistinctWhateverTheNames) {
  constexpr std::string_view kPieces[] = {"", "c", "_input", "2", "3", "line", "_input2"};
  const std::vector<std::string_view> reserved = {"line", "c_input", "_input3"};
  // A fixed seed makes every run draw the same 2000 headers; (next() >> 8) drops the low bits,
  // which in this kind of generator repeat with short periods.
  std::uint32_t seed = 7;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    // One to twelve names of zero to three pieces each, so empty and repeated names occur.
    std::vector<std::string> texts(1 + next() % 12);
    for (std::string& text : texts)
      for (int parts = next() % 4; parts > 0; --parts) text += kPieces[(next() >> 8) % 7];
    const std::vector<std::string_view> names(texts.begin(), texts.end());
    UniqueNames unique(UniqueNames::Exact, reserved, names);
    // out starts with the reserved names, so a given name equal to one of them, or to an earlier
    // given name, fails the insert.
    std::set<std::string> out(reserved.begin(), reserved.end()), seen;
    for (const std::string_view name : names) {
      const std::string given = unique.Add(name, "_input");
      ASSERT_TRUE(out.insert(given).second) << given;
      // A name is free on its first use in the header when it is not reserved; only then must it
      // come back unchanged, otherwise it must be the name and "_input" with nothing but digits
      // after.
      const bool free = seen.insert(std::string(name)).second &&
                        std::find(reserved.begin(), reserved.end(), name) == reserved.end();
      if (free) {
        EXPECT_EQ(given, name);
      } else {
        const std::string base = std::string(name) + "_input";
        ASSERT_TRUE(given.starts_with(base)) << given;
        EXPECT_EQ(given.find_first_not_of("0123456789", base.size()), std::string::npos) << given;
      }
    }
  }
}

// A header of 100,000 names alike (",,,,..." or "c,c,c,...") is renamed in
// one pass: every GeoJSON property name distinct, the added columns named
// once. (The time it takes is measured in bench/scaling.)
TEST(UniqueNames, ManyNamesAlikeAllDistinct) {
  struct Case {
    std::string_view name;
    // Expected GeoJSON property names of the first, second and last column.
    const char *first, *second, *last;  // property names
    const char* added;                  // the easting column's name
  };
  // With name "" or "c" the first keeps the name, the second takes the bare suffix and the last
  // the number 99999, as numbering starts at 2 after the unnumbered one. With "easting" the name
  // counts as taken, so even the first is suffixed and the last reaches 100000, and the added
  // easting column in CSV becomes "easting_gridwise".
  for (const Case& c : {Case{"", "", "_input", "_input99999", "easting"},
                        Case{"c", "c", "c_input", "c_input99999", "easting"},
                        Case{"easting", "easting_input", "easting_input2", "easting_input100000",
                             "easting_gridwise"}}) {
    const std::vector<std::string_view> header(100000, c.name);
    OutputSettings geojson;
    geojson.format = OutputFormat::GeoJson;
    // propertyNames holds one name per input column, and the set's size shows them all distinct.
    const TableLayout layout = MakeTableLayout(header, geojson, TableDialect::Csv);
    const std::set<std::string> distinct(layout.propertyNames.begin(), layout.propertyNames.end());
    EXPECT_EQ(distinct.size(), header.size());
    EXPECT_EQ(layout.propertyNames[0], c.first);
    EXPECT_EQ(layout.propertyNames[1], c.second);
    EXPECT_EQ(layout.propertyNames.back(), c.last);
    const TableLayout csvLayout = MakeTableLayout(header, OutputSettings{}, TableDialect::Csv);
    // CSV output keeps every input column and adds six after them; index header.size() + 1, the
    // second added, is the easting column.
    ASSERT_EQ(csvLayout.header.size(), header.size() + 6);
    EXPECT_EQ(csvLayout.header[header.size() + 1], c.added);
  }
}

}  // namespace
}  // namespace gridwise::records

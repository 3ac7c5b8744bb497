// The window's lenient reading of a typed grid reference: the letter
// tables, the ways one reference may be typed, the texts refused, and the
// round trip through the written form.
#include "ui/lenient_grid_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "geodesy/grid_reference.h"
#include "tests/case_name.h"

namespace gridwise {
namespace {

class GridReference : public ::testing::Test {
};

// The letter tables are fixed at compile time: no set-up comes first.
static_assert(ColumnTable()['A' - 'A'] == 0 && RowTable()['A' - 'A'] == 400);
static_assert(ColumnTable()['S' - 'A'] == 200 && RowTable()['S' - 'A'] == 100);
static_assert(ColumnTable()['I' - 'A'] == 0 && RowTable()['I' - 'A'] == 0);

TEST_F(GridReference, LetterTablesMatchTheSquareLetters) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const int i = letter - 'A';
    if (letter == 'I') {
      EXPECT_EQ(ColumnTable()[i], 0);
      EXPECT_EQ(RowTable()[i], 0);
      continue;
    }
    EXPECT_EQ(ColumnTable()[i] % 100, 0);
    EXPECT_EQ(SquareLetters[ColumnTable()[i] / 100 + 5 * RowTable()[i] / 100], letter);
  }
  // Corners of the arrangement: A north-west, E north-east, V south-west, Z south-east.
  EXPECT_EQ(RowTable()['A' - 'A'], 400);
  EXPECT_EQ(ColumnTable()['E' - 'A'], 400);
  EXPECT_EQ(RowTable()['V' - 'A'], 0);
  EXPECT_EQ(ColumnTable()['Z' - 'A'], 400);
}

// References read, and the easting and northing in metres they give.
struct ParseCase {
  const char* name;
  const char* text;
  double easting, northing;
};

// The ways one reference may be written, those that read alike together.
struct Writings {
  double easting, northing;
  std::vector<std::pair<const char*, const char*>> texts;  // name, text
};
const Writings kWritings[] = {
    {267431, 361098,
     {{"ten_figures", "SH 67431 61098"},
      {"letters_in_the_middle", "67431 SH 61098"},
      // Longer even runs keep the first five digits of each half.
      {"twelve_figures", "SH 674311 610982"}}},
    {267400, 361100,
     {{"six_figures_filled_with_zeros", "SH 674 611"},
      {"latin1_bytes_skipped", "SH\xE9 674\xBA 611"}}},
    {267430, 361100, {{"points_skipped", "SH 674.3 611.0"}}},
    {260000, 360000, {{"two_figures", "SH 6 6"}}},
    {212300, 345600, {{"letters_between_digits", "S123H456"}}},
    {479862, 134478, {{"lower_case_run_together", "su7986234478"}}},
};

std::vector<ParseCase> EachWriting() {
  std::vector<ParseCase> cases;
  for (const Writings& w : kWritings) {
    for (const auto& [name, text] : w.texts) cases.push_back({name, text, w.easting, w.northing});
  }
  return cases;
}

// Squares across the grid.
constexpr ParseCase kSquares[] = {
    {"highlands", "NN 16650 71250", 216650, 771250},
    {"london", "TQ 30000 80000", 530000, 180000},
    {"shetland", "HP 40000 12000", 440000, 1212000},
    {"i_reads_as_v", "SI 12345 67890", 12345, 67890},
    {"v", "SV 12345 67890", 12345, 67890},
    {"south_west_corner", "VV 00000 00000", -1000000, -500000},
    {"north_east_corner", "EE 99999 99999", 1499999, 1999999},
};

// Texts refused, and why; the caller's variables keep what they held.
struct FaultCase {
  const char* name;
  const char* text;
  PositionStatus result;
};
constexpr FaultCase kFaults[] = {
    {"empty", "", PositionStatus::WrongLetters},
    {"digits_only", "1234", PositionStatus::WrongLetters},
    {"one_letter", "S 674 611", PositionStatus::WrongLetters},
    {"three_letters", "SHX 674 611", PositionStatus::WrongLetters},
    {"word_before", "Grid SH 674 611", PositionStatus::WrongLetters},
    {"both_wrong_letters_first", "S 6743 611", PositionStatus::WrongLetters},
    {"message_reparsed", "Wrong numbers", PositionStatus::WrongLetters},
    {"no_digits", "SH", PositionStatus::WrongNumbers},
    {"seven_digits", "SH 6743 611", PositionStatus::WrongNumbers},
};

constexpr double kUntouched = -12345.5;  // what the caller's variables held before

class Parse : public ::testing::TestWithParam<ParseCase> {
};

TEST_P(Parse, MatchesTable) {
  const ParseCase& c = GetParam();
  double e = kUntouched, n = kUntouched;
  EXPECT_EQ(GridRefToEastNorth(std::string_view(c.text), e, n), PositionStatus::Ok);
  EXPECT_EQ(e, c.easting);
  EXPECT_EQ(n, c.northing);
}

INSTANTIATE_TEST_SUITE_P(Writings, Parse, ::testing::ValuesIn(EachWriting()),
                         test::CaseName());
INSTANTIATE_TEST_SUITE_P(Squares, Parse, ::testing::ValuesIn(kSquares), test::CaseName());

class ParseFault : public ::testing::TestWithParam<FaultCase> {
};

TEST_P(ParseFault, MatchesTable) {
  const FaultCase& c = GetParam();
  double e = kUntouched, n = kUntouched;
  EXPECT_EQ(GridRefToEastNorth(std::string_view(c.text), e, n), c.result);
  EXPECT_EQ(e, kUntouched);
  EXPECT_EQ(n, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseFault, ::testing::ValuesIn(kFaults), test::CaseName());

// The reader leaves the caller's text as it was.
TEST_F(GridReference, ReadingLeavesTheTextUnchanged) {
  char text[] = "su 79862\xE9 34478 !";
  double e = 0, n = 0;
  ASSERT_EQ(GridRefToEastNorth(text, e, n), PositionStatus::Ok);
  EXPECT_STREQ(text, "su 79862\xE9 34478 !");
  EXPECT_EQ(e, 479862);
  EXPECT_EQ(n, 134478);
}

// Texts far longer than any reference: nothing is read beyond the text, many
// letters give WrongLetters, and a long even run of digits keeps the first
// five of each half.
TEST_F(GridReference, LongTextsAreReadSafely) {
  double e = kUntouched, n = kUntouched;
  const std::string manyLetters(100000, 'S');
  EXPECT_EQ(GridRefToEastNorth(manyLetters, e, n), PositionStatus::WrongLetters);
  const std::string manyDigits = "SH" + std::string(50000, '1') + std::string(50000, '2');
  ASSERT_EQ(GridRefToEastNorth(manyDigits, e, n), PositionStatus::Ok);
  EXPECT_EQ(e, 211111);
  EXPECT_EQ(n, 322222);
  const std::string oddDigits = "SH" + std::string(99999, '7');
  EXPECT_EQ(GridRefToEastNorth(oddDigits, e, n), PositionStatus::WrongNumbers);
  const std::string twelveLetters = "ABCDEFGHJKLM 1234";
  EXPECT_EQ(GridRefToEastNorth(twelveLetters, e, n), PositionStatus::WrongLetters);
}

// Formatting then parsing gives back the whole metres at or below the input,
// across the grid and at its corners; lower case and I give canonical text.
TEST_F(GridReference, FormatAndParseRoundTrip) {
  const double eastings[] = {-1000000, -999999.5, -0.5, 0, 267431.42, 499999.9, 1499999};
  const double northings[] = {-500000, -0.5, 0, 361098.5, 1000000, 1999999.99};
  for (double e : eastings) {
    for (double n : northings) {
      char text[GridRefTextSize];
      ASSERT_EQ(EastNorthToGridRef(e, n, text), GridRefFormat::Ok);
      ASSERT_EQ(std::strlen(text), 14u);
      double eBack = 0, nBack = 0;
      ASSERT_EQ(GridRefToEastNorth(std::string_view(text), eBack, nBack), PositionStatus::Ok);
      EXPECT_EQ(eBack, std::floor(e)) << text;
      EXPECT_EQ(nBack, std::floor(n)) << text;
    }
  }
  for (auto [typed, canonical] : {std::pair{"su7986234478", "SU 79862 34478"},
                                  std::pair{"SI 12345 67890", "SV 12345 67890"}}) {
    double e = 0, n = 0;
    ASSERT_EQ(GridRefToEastNorth(std::string_view(typed), e, n), PositionStatus::Ok);
    char text[GridRefTextSize];
    ASSERT_EQ(EastNorthToGridRef(e, n, text), GridRefFormat::Ok);
    EXPECT_STREQ(text, canonical);
  }
}

TEST_F(GridReference, TheDigitsTellTheSideOfTheSquare) {
  struct Row { const char* text; double side; };
  const Row rows[] = {{"SH 67431 61098", 1}, {"SH 6743 6109", 10}, {"SH 674 610", 100},
                      {"SH 67 61", 1000},    {"SH 6 6", 10000},    {"SH 674311 610982", 1}};
  for (const Row& r : rows) {
    double e = 0, n = 0, side = 0;
    ASSERT_EQ(GridRefToEastNorth(std::string_view(r.text), e, n, side), PositionStatus::Ok);
    EXPECT_EQ(side, r.side) << r.text;
  }
}

}  // namespace
}  // namespace gridwise

#include "geodesy/grid_reference.h"

#include <gtest/gtest.h>

#include <limits>

namespace gridwise {
namespace {

class GridReference : public ::testing::Test {
};

struct FormatCase {
  double easting, northing;
  const char* text;
};
constexpr FormatCase kFormat[] = {
    {267431.42, 361098.50, "SH 67431 61098"}, {479862, 134478, "SU 79862 34478"},
    {216650, 771250, "NN 16650 71250"},       {440000, 1212000, "HP 40000 12000"},
    {0, 0, "SV 00000 00000"},                 {499999.9, 499999.9, "SE 99999 99999"},
    {500000, 500000, "OV 00000 00000"},       {500000, 1000000, "JV 00000 00000"},
    {-1, -1, "WE 99999 99999"},               {-0.5, -0.5, "WE 99999 99999"},
    {-1000000, -500000, "VV 00000 00000"},    {1499999, 1999999, "EE 99999 99999"},
    {1499999.99, 1999999.99, "EE 99999 99999"},
};

class Format : public ::testing::TestWithParam<FormatCase> {
};

TEST_P(Format, MatchesTable) {
  const FormatCase& c = GetParam();
  char text[GridRefTextSize];
  ASSERT_EQ(EastNorthToGridRef(c.easting, c.northing, text), GridRefFormat::Ok);
  EXPECT_STREQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, Format, ::testing::ValuesIn(kFormat));

// Anything outside the letter grid, or not a number, is reported rather than
// written as some other square (a value just west of the grid must not be
// cut up into it).
TEST_F(GridReference, OutsideTheGridIsReported) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row { double e, n; };
  const Row rows[] = {{-1000000.5, 0},  {0, -500000.5},     {1500000, 0},  {0, 2000000},
                      {-1000001, 0},    {1e30, 0},          {0, -1e30},    {inf, 0},
                      {0, -inf},        {nan, 0},           {0, nan},      {-533860.98, 1e7},
                      {2147483648.0, 0}, {-2147483649.0, 0}, {1e308, 1e308}};
  for (const Row& r : rows) {
    char text[GridRefTextSize] = "untouched";
    EXPECT_EQ(EastNorthToGridRef(r.e, r.n, text), GridRefFormat::OutsideGrid) << r.e << " " << r.n;
    EXPECT_STREQ(text, "");
  }
}

TEST_F(GridReference, FewerDigitsNameTheSquareAtOrSouthWestOfThePoint) {
  struct Row { double e, n; int digits; const char* text; };
  const Row rows[] = {
      {267431.42, 361098.50, 5, "SH 67431 61098"}, {267431.42, 361098.50, 4, "SH 6743 6109"},
      {267431.42, 361098.50, 3, "SH 674 610"},     {267431.42, 361098.50, 2, "SH 67 61"},
      {267431.42, 361098.50, 1, "SH 6 6"},         {299999.9, 399999.9, 1, "SH 9 9"},
      {-0.5, -0.5, 3, "WE 999 999"},               {267431, 361098, 0, "SH 6 6"},
      {267431, 361098, 9, "SH 67431 61098"},
  };
  for (const Row& r : rows) {
    char text[GridRefTextSize];
    ASSERT_EQ(EastNorthToGridRef(r.e, r.n, r.digits, text), GridRefFormat::Ok);
    EXPECT_STREQ(text, r.text) << r.digits;
  }
  char text[GridRefTextSize];
  EXPECT_EQ(EastNorthToGridRef(2e6, 0, 3, text), GridRefFormat::OutsideGrid);
  EXPECT_STREQ(text, "");
}

}  // namespace
}  // namespace gridwise

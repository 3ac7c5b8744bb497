#include "geodesy/grid_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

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


// The figure as written to the millimetre, read back, is what printf's
// "%.3f" writes: ties to the even millimetre (1/16 m is an exact tie), the
// sign kept, every value near a tie decided on its exact binary value.
TEST_F(GridReference, RoundedToMillimetreIsWhatPrintfWrites) {
  const auto written = [](double metres) {
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", metres);
    return std::strtod(text, nullptr);
  };
  std::vector<double> values = {0.0,       -0.0,         0.0625,      0.1875,     -0.0625,
                                260985.9996, 260985.9995, 260985.0625, 260985.1875, -0.0004,
                                -0.0006,   354381.0005,  1e-300,      4503599627.3704995,
                                0.0005,    0.0015,       2.0005,      1e15};
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> grid(-1.1e6, 2.1e6);
  for (int i = 0; i < 200000; ++i) {
    const double x = grid(random);
    values.push_back(x);
    // Within a few last bits of a half millimetre: the exact path decides.
    const double half = (std::floor(x * 1000.0) + 0.5) / 1000.0;
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(half);
    values.push_back(std::nextafter(half, 1e9));
  }
  for (const double v : values) {
    const double want = written(v);
    const double got = RoundedToMillimetre(v);
    ASSERT_EQ(got, want) << std::hexfloat << v;
    ASSERT_EQ(std::signbit(got), std::signbit(want)) << v;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(RoundedToMillimetre(nan)));
  EXPECT_EQ(RoundedToMillimetre(-std::numeric_limits<double>::infinity()),
            -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace gridwise

#include "geodesy/window_grid.h"

#include <gtest/gtest.h>

namespace gridwise {
namespace {

class GridProjection : public ::testing::Test {
};

// The derived constants as double arithmetic gives them, in the order they
// are derived: any reordering shows in the last digits. (The axes and the
// northing offset are copied as they are written, and not checked again.)
TEST_F(GridProjection, DerivedConstantsToTheLastDigit) {
  const WindowGridConstants& c = WindowGrid;
  EXPECT_EQ(c.EccSquared, 0.006670539761597337);
  EXPECT_EQ(c.SecondEccSquared, 0.006715334668516107);
  EXPECT_EQ(c.ArcCoeff0, 1.0050343940415283);
  EXPECT_EQ(c.ArcCoeff2, 0.005044924264891449);
  EXPECT_EQ(c.ArcCoeff4, 1.0550513314887187e-05);
  EXPECT_EQ(c.EccFourth, 4.449610071105106e-05);
  EXPECT_EQ(c.EccSixth, 2.968130090291056e-07);
}

// Fixed at compile time, and the same as the window's Airy gives.
static_assert(WindowGrid.EccSquared == WindowAiry1830.EccSquared());

struct ForwardCase {
  double latitude, longitude, easting, northing;
};
// Figures to 0.1 mm. The first row is the window's worked example
// ("SH 67431 61098"); its digits 61098 depend on the northing offset cut to
// whole metres. 62 N 20 W exercises the A^5, A^6 and A^7 terms together.
constexpr ForwardCase kForward[] = {
    {53.13024, -3.98165, 267431.4219, 361098.4999},
    {49, -2, 400000.0000, -99999.2042},
    {50, -5, 185036.3339, 15479.1251},
    {51.5, -0.12, 530478.1782, 179625.8594},
    {52, 1.5, 640217.7261, 239339.3660},
    {58, -6, 163670.3761, 908167.6190},
    {60.5, -1.2, 443942.0729, 1179795.8638},
    {55, -8, 16466.4716, 583753.4741},
    {62, -20, -533860.9822, 1477669.2354},
    {0, -2, 400000.0000, -5527063.0000},
    {54, -1, 465542.1924, 456481.2494},
    {54, -3, 334457.8076, 456481.2494},
};

class Forward : public ::testing::TestWithParam<ForwardCase> {
};

TEST_P(Forward, ReproducesTableToTheTenthOfAMillimetre) {
  const ForwardCase& c = GetParam();
  double e = 0, n = 0;
  LatLongToEastNorth(c.latitude, c.longitude, e, n);
  EXPECT_NEAR(e, c.easting, 5e-5);  // metres: table printed to 0.1 mm
  EXPECT_NEAR(n, c.northing, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, Forward, ::testing::ValuesIn(kForward));

TEST_F(GridProjection, CentralMeridianGivesTheFalseEastingExactly) {
  for (double latitude : {0.0, 49.0, 53.13024, 60.5, -30.0}) {
    double e = 0, n = 0;
    LatLongToEastNorth(latitude, OsTrueOriginLongitude, e, n);
    EXPECT_EQ(e, 400000.0) << latitude;
  }
  double e = 0, n = 0;
  LatLongToEastNorth(0, -2, e, n);
  EXPECT_EQ(n, -5527063.0);  // arc and t both vanish at the equator
}

TEST_F(GridProjection, EastAndWestOfTheCentralMeridianMirror) {
  for (double offset : {0.5, 1.0, 3.0, 6.0}) {
    double eWest = 0, nWest = 0, eEast = 0, nEast = 0;
    LatLongToEastNorth(54, -2 - offset, eWest, nWest);
    LatLongToEastNorth(54, -2 + offset, eEast, nEast);
    EXPECT_NEAR(eWest + eEast, 800000.0, 1e-6) << offset;
    EXPECT_NEAR(nWest, nEast, 1e-6) << offset;
  }
}

}  // namespace
}  // namespace gridwise

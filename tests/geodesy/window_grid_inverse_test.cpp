#include "geodesy/window_grid_inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/window_grid.h"

namespace gridwise {
namespace {

class Inverse : public ::testing::Test {
};

struct InverseCase {
  double easting, northing;
  int iterations;
  double latitude, longitude;
};
// Corners of the letter grid included: the north-west corner needs the most
// iterations. The first row is "SH 67431 61098" taken back.
constexpr InverseCase kInverse[] = {
    {267431, 361098, 5, 53.1302354, -3.9816561},
    {400000, -100000, 4, 48.9999928, -2.0000000},
    {0, 0, 6, 49.7661785, -7.5564481},
    {530478, 179625, 4, 51.4999922, -0.1200029},
    {443942, 1179795, 5, 60.4999922, -1.2000015},
    {-1000000, -500000, 10, 44.0428611, -19.4705239},
    {-1000000, 1999999, 20, 64.7545100, -32.3609303},
    {1499999, -500000, 9, 44.5522678, 11.8494044},
    {1499999, 1999999, 16, 65.8854338, 22.6482415},
};

class InverseTable : public ::testing::TestWithParam<InverseCase> {
};

TEST_P(InverseTable, IterationsAndPosition) {
  const InverseCase& c = GetParam();
  double latitude = 0, longitude = 0;
  int iterations = 0;
  ASSERT_EQ(EastNorthToLatLong(c.easting, c.northing, latitude, longitude, &iterations),
            InverseStatus::Converged);
  EXPECT_EQ(iterations, c.iterations);
  EXPECT_NEAR(latitude, c.latitude, 5e-8);  // degrees: table printed to 1e-7
  EXPECT_NEAR(longitude, c.longitude, 5e-8);
}

INSTANTIATE_TEST_SUITE_P(Table, InverseTable, ::testing::ValuesIn(kInverse));

TEST_F(Inverse, MetresToDegreesIsOneDegreeOfArcOnTheMajorAxis) {
  EXPECT_DOUBLE_EQ(MetresToDegrees(), 8.983960794340072e-06);
}

TEST_F(Inverse, ResidualsOfTheWorkedExampleStepByStep) {
  struct Miss { double dE, dN, tolerance; };
  const Miss expected[] = {{4712.17, 125655.05, 0.005}, {-3488.36, 246.14, 0.005},
                           {-1.12, -95.23, 0.005},      {2.64, -0.11, 0.005},
                           {-0.0011, 0.0730, 0.00005}};
  double latitude = StartLatitude, longitude = StartLongitude;
  for (const Miss& m : expected) {
    double dE = 0, dN = 0;
    InverseStep(267431, 361098, MetresToDegrees(), latitude, longitude, dE, dN);
    EXPECT_NEAR(dE, m.dE, m.tolerance);
    EXPECT_NEAR(dN, m.dN, m.tolerance);
  }
  // The last correction is kept: the result is the position after it.
  double lat2 = 0, lon2 = 0;
  ASSERT_EQ(EastNorthToLatLong(267431, 361098, lat2, lon2), InverseStatus::Converged);
  EXPECT_EQ(lat2, latitude);
  EXPECT_EQ(lon2, longitude);
}

TEST_F(Inverse, AMissOfOneMetreStillCounts) {
  struct Row { double dE, dN; bool misses; };
  const Row rows[] = {{1.0, 0.0, true},     {-1.0, 0.0, true},    {0.0, 1.0, true},
                      {0.0, -1.0, true},    {0.999, 0.0, false},  {-0.999, 0.999, false},
                      {0.0, 0.0, false},    {1e300, 0.0, true},   {0.5, -0.5, false}};
  for (const Row& r : rows) EXPECT_EQ(MissesByAMetre(r.dE, r.dN), r.misses) << r.dE << " " << r.dN;
}

// Over the whole letter grid the iterations end within 20 and the position
// projects back within 0.5 m; over the mainland area within 7 and 0.1 m.
TEST_F(Inverse, ConvergesOverTheWholeLetterGrid) {
  for (double e = -1000000; e <= 1499999; e += 49999.98) {
    for (double n = -500000; n <= 1999999; n += 49999.98) {
      double latitude = 0, longitude = 0;
      int iterations = 0;
      ASSERT_EQ(EastNorthToLatLong(e, n, latitude, longitude, &iterations),
                InverseStatus::Converged) << e << " " << n;
      double eBack = 0, nBack = 0;
      LatLongToEastNorth(latitude, longitude, eBack, nBack);
      const bool mainland = e >= 0 && e <= 700000 && n >= 0 && n <= 1300000;
      EXPECT_LE(iterations, mainland ? 7 : 20) << e << " " << n;
      EXPECT_LE(std::fabs(eBack - e), mainland ? 0.1 : 0.5) << e << " " << n;
      EXPECT_LE(std::fabs(nBack - n), mainland ? 0.1 : 0.5) << e << " " << n;
    }
  }
}

TEST_F(Inverse, SameTargetSameResultWhateverCameBefore) {
  double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0, ignoredLat = 0, ignoredLon = 0;
  (void)EastNorthToLatLong(530478, 179625, lat1, lon1);
  (void)EastNorthToLatLong(-1000000, 1999999, ignoredLat, ignoredLon);
  (void)EastNorthToLatLong(530478, 179625, lat2, lon2);
  EXPECT_EQ(lat1, lat2);
  EXPECT_EQ(lon1, lon2);
}

// Targets far outside the grid, or not numbers, stop and say so instead of
// iterating for ever.
TEST_F(Inverse, StopsAndReportsOutsideTheGrid) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row { double e, n; };
  const Row rows[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf},
                      {1e9, 1e9}, {-1e12, 5e11}, {1e300, -1e300}, {4e7, 0}};
  for (const Row& r : rows) {
    double latitude = 0, longitude = 0;
    int iterations = -1;
    const InverseStatus status = EastNorthToLatLong(r.e, r.n, latitude, longitude, &iterations);
    EXPECT_NE(status, InverseStatus::Converged) << r.e << " " << r.n;
    EXPECT_GE(iterations, 0);
    EXPECT_LE(iterations, MaxInverseIterations);
  }
}

// Far-off eastings and northings on which the iteration settles, but on no
// real position: a latitude beyond the poles, or one that does not project
// back. They are reported as such, never as a position.
TEST_F(Inverse, SettledOffTheEarthIsNoPosition) {
  struct Row { double e, n; };
  const Row rows[] = {{400000, 5000000}, {0, 10000000}, {0, 1e15}};
  for (const Row& r : rows) {
    double latitude = 0, longitude = 0;
    EXPECT_EQ(EastNorthToLatLong(r.e, r.n, latitude, longitude), InverseStatus::OffTheEarth)
        << r.e << " " << r.n << " gave " << latitude << " " << longitude;
  }
}

// Wherever the target, a success is a real latitude and longitude that
// projects back within the metre.
TEST_F(Inverse, EverySuccessIsARealPosition) {
  int successes = 0;
  for (double e = -3e7; e <= 3e7; e += 310001.5) {
    for (double n = -3e7; n <= 3e7; n += 290003.5) {
      double latitude = 0, longitude = 0;
      if (EastNorthToLatLong(e, n, latitude, longitude) != InverseStatus::Converged) continue;
      ++successes;
      ASSERT_TRUE(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)
          << e << " " << n << " gave " << latitude << " " << longitude;
      double eBack = 0, nBack = 0;
      LatLongToEastNorth(latitude, longitude, eBack, nBack);
      ASSERT_LT(std::fabs(eBack - e), 1.0) << e << " " << n;
      ASSERT_LT(std::fabs(nBack - n), 1.0) << e << " " << n;
    }
  }
  EXPECT_GT(successes, 100);  // the sweep does reach the grid and around it
}

}  // namespace
}  // namespace gridwise

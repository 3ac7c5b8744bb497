#include "geodesy/os_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <limits>
#include <random>

#include "refused_input.h"

namespace gridwise {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// How far (metres) a position projects from the target e, n (infinite when
// it does not project).
double Miss(const OsGridProjection& p, double e, double n, double lat, double lon) {
  double eBack, nBack;
  if (OsGridForward(p, lat, lon, eBack, nBack) != PositionStatus::Ok) return kInf;
  return std::hypot(eBack - e, nBack - n);
}

// The Ordnance Survey's worked example of the grid's projection on Airy 1830
// ("A guide to coordinate systems in Great Britain", annex C), both ways.
TEST(OsGrid, WorkedExampleBothWays) {
  const double latitude = Dms(52, 39, 27.2531), longitude = Dms(1, 43, 4.5177);
  double e = 0, n = 0;
  ASSERT_EQ(OsGridForward(OsGridAiry1830, latitude, longitude, e, n), PositionStatus::Ok);
  EXPECT_NEAR(e, 651409.903, 5e-4);  // published to the millimetre
  EXPECT_NEAR(n, 313177.270, 5e-4);

  double lat = 0, lon = 0;
  ASSERT_EQ(OsGridInverse(OsGridAiry1830, 651409.903, 313177.270, lat, lon), PositionStatus::Ok);
  EXPECT_NEAR(lat, latitude, 1e-8);  // about 1 mm
  EXPECT_NEAR(lon, longitude, 1e-8);
}

using BadCase = test::RefusedCase<PositionStatus>;

constexpr BadCase kBadForward[] = {
    {"nan_latitude", kNaN, 0, PositionStatus::LatitudeNotFinite},
    {"inf_longitude", 52, -kInf, PositionStatus::LongitudeNotFinite},
    {"latitude_above_90", 90.000001, -2, PositionStatus::LatitudeOutOfRange},
    {"latitude_huge", 1e300, -2, PositionStatus::LatitudeOutOfRange},
    {"longitude_beyond_180", 52, 180.5, PositionStatus::LongitudeOutOfRange},
    {"too_far_east_for_the_series", 52, 18.5, PositionStatus::FarFromGrid},
    {"too_far_west_for_the_series", 0, -22.5, PositionStatus::FarFromGrid},
};

constexpr BadCase kBadInverse[] = {
    {"nan_easting", kNaN, 300000, PositionStatus::EastingNotFinite},
    {"inf_northing", 300000, kInf, PositionStatus::NorthingNotFinite},
    {"beyond_the_north_pole", 400000, 5000000, PositionStatus::NoPosition},
    {"far_beyond_the_pole", 0, 10000000, PositionStatus::NoPosition},
    {"huge_northing", 0, 1e15, PositionStatus::NoPosition},
    {"huge_easting", 1e15, 0, PositionStatus::NoPosition},
    {"largest_double", 1e308, -1e308, PositionStatus::NoPosition},
    {"beyond_the_south_pole", 400000, -16000000, PositionStatus::NoPosition},
    {"too_far_east_for_the_series", 9000000, 500000, PositionStatus::NoPosition},
};

class OsGridBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(OsGridBadInput, ForwardGivesStatusAndNaN) {
  test::ExpectRefused(GetParam(), GRIDWISE_ONE_POINT(OsGridForward), OsGridAiry1830);
}
INSTANTIATE_TEST_SUITE_P(Forward, OsGridBadInput, ::testing::ValuesIn(kBadForward),
                         [](const auto& i) { return std::string(i.param.name); });

class OsGridBadInverse : public ::testing::TestWithParam<BadCase> {};

TEST_P(OsGridBadInverse, InverseGivesStatusAndNaN) {
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    test::ExpectRefused(GetParam(), GRIDWISE_ONE_POINT(OsGridInverse), *p);
  }
}
INSTANTIATE_TEST_SUITE_P(Inverse, OsGridBadInverse, ::testing::ValuesIn(kBadInverse),
                         [](const auto& i) { return std::string(i.param.name); });

// Round trips: over Great Britain the position comes back to 2e-9 degree
// (the settling stops within 0.1 mm, about 1e-9 degree);
// anywhere the forward answers, the inverse settles within 0.1 mm of the
// easting/northing, poles and band edges included.
TEST(OsGrid, RoundTrips) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> gbLat(49.8, 61.0), gbLon(-9.0, 2.0);
  std::uniform_real_distribution<double> anyLat(-90.0, 90.0);
  std::uniform_real_distribution<double> bandLon(-2.0 - OsGridMaxLongitudeOffset,
                                                 -2.0 + OsGridMaxLongitudeOffset);
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    for (int i = 0; i < 2000; ++i) {
      const double lat = gbLat(random), lon = gbLon(random);
      double e, n, latBack, lonBack;
      ASSERT_EQ(OsGridForward(*p, lat, lon, e, n), PositionStatus::Ok);
      ASSERT_EQ(OsGridInverse(*p, e, n, latBack, lonBack), PositionStatus::Ok);
      EXPECT_NEAR(latBack, lat, 2e-9);
      EXPECT_NEAR(lonBack, lon, 2e-9 / std::cos(lat * DegToRad));
    }
    // The poles, micrometres from one (where the inverse series overflow),
    // and the band's edges.
    constexpr double edges[][2] = {{90, -2},        {-90, 17},
                                   {0, -22},        {89.999999, 18},
                                   {-45, 18},       {89.99999999999272, 1.9e-313},
                                   {89.99999999999994, 0}};
    constexpr int edgeCount = sizeof edges / sizeof edges[0];
    for (int i = 0; i < 2000 + edgeCount; ++i) {
      const double lat = i < edgeCount ? edges[i][0] : anyLat(random);
      const double lon = i < edgeCount ? edges[i][1] : bandLon(random);
      double e, n, latBack, lonBack;
      ASSERT_EQ(OsGridForward(*p, lat, lon, e, n), PositionStatus::Ok) << lat << " " << lon;
      ASSERT_EQ(OsGridInverse(*p, e, n, latBack, lonBack), PositionStatus::Ok) << lat << " " << lon;
      EXPECT_LT(Miss(*p, e, n, latBack, lonBack), OsGridInverseTolerance) << lat << " " << lon;
    }
  }
}

// Targets from a tenth of a millimetre to 100 m around each pole, where the
// meridians crowd together and a step may overshoot: each has a position
// that projects within 0.1 mm, or none.
TEST(OsGrid, InverseNearThePolesSettlesOrRefuses) {
  std::mt19937_64 random(90);
  std::uniform_real_distribution<double> decade(-4.0, 2.0), turn(0.0, 2.0 * std::numbers::pi);
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    for (const double poleLatitude : {90.0, -90.0}) {
      double poleE, poleN;
      ASSERT_EQ(OsGridForward(*p, poleLatitude, OsTrueOriginLongitude, poleE, poleN),
                PositionStatus::Ok);
      for (int i = 0; i < 20000; ++i) {
        const double distance = std::pow(10.0, decade(random)), angle = turn(random);
        const double e = poleE + distance * std::cos(angle), n = poleN + distance * std::sin(angle);
        double lat, lon;
        if (OsGridInverse(*p, e, n, lat, lon) != PositionStatus::Ok) continue;
        ASSERT_LT(Miss(*p, e, n, lat, lon), OsGridInverseTolerance)
            << std::setprecision(17) << e << " " << n;
      }
    }
  }
}

// The series' trusted zone, swept every kilometre across and every 5 km up:
// the series alone land within half the settling's tolerance, so that the
// inverse may take their answer unchecked (the miss grows toward the zone's
// east and west edges and its north).
TEST(OsGrid, InverseSeriesAloneWithinHalfTheToleranceInTheTrustedZone) {
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    double worst = 0;
    for (double n = OsGridSeriesTrustedSouth; n <= OsGridSeriesTrustedNorth; n += 5000.0) {
      for (double d = -OsGridSeriesTrustedOffset; d <= OsGridSeriesTrustedOffset; d += 1000.0) {
        double lat, lon;
        const double e = OsFalseEasting + d;
        ASSERT_EQ(OsGridInverseSeries(*p, e, n, lat, lon), PositionStatus::Ok) << e << " " << n;
        worst = std::max(worst, Miss(*p, e, n, lat, lon));
      }
    }
    EXPECT_LT(worst, OsGridInverseTolerance / 2);
  }
}

// Every quarter degree of latitude and longitude the forward answers, and
// points a little off each that have a position (off a pole or the band's
// edge they may not): the inverse settles within 0.1 mm, the steps taken
// without a check after them (from a miss of centimetres) included.
TEST(OsGrid, InverseSettlesOnAQuarterDegreeSweep) {
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    for (double lat = -90.0; lat <= 90.0; lat += 0.25) {
      for (double lon = -2.0 - OsGridMaxLongitudeOffset; lon <= -2.0 + OsGridMaxLongitudeOffset;
           lon += 0.25) {
        double e, n;
        ASSERT_EQ(OsGridForward(*p, lat, lon, e, n), PositionStatus::Ok) << lat << " " << lon;
        for (const double off : {0.0, 0.37, 9.1}) {
          double latBack, lonBack;
          const PositionStatus status = OsGridInverse(*p, e + off, n - off, latBack, lonBack);
          if (off != 0.0 && status == PositionStatus::NoPosition) continue;
          ASSERT_EQ(status, PositionStatus::Ok) << lat << " " << lon << " " << off;
          ASSERT_LT(Miss(*p, e + off, n - off, latBack, lonBack), OsGridInverseTolerance)
              << lat << " " << lon << " " << off;
        }
      }
    }
  }
}

// On the central meridian the inverse series give the footpoint latitude
// itself, so its meridian arc must come back as the northing. The closed-form
// footpoint keeps it within a micrometre or two from pole to pole; the
// Ordnance Survey's iteration on the arc stops anywhere within 0.01 mm.
TEST(OsGrid, FootpointLatitudeMatchesTheMeridianArc) {
  for (const OsGridProjection* p : {&OsGridAiry1830, &OsGridGrs80}) {
    int answered = 0;
    for (double northing = -1.6e7; northing <= 1.6e7; northing += 9973.0) {
      double lat, lon, e, n;
      if (OsGridInverseSeries(*p, OsFalseEasting, northing, lat, lon) != PositionStatus::Ok) continue;
      ++answered;
      ASSERT_EQ(OsGridForward(*p, lat, lon, e, n), PositionStatus::Ok) << northing;
      EXPECT_NEAR(n, northing, 2e-6) << northing;  // metres
      EXPECT_EQ(lon, OsTrueOriginLongitude) << northing;
    }
    EXPECT_GT(answered, 2000);  // the quarter meridians either side of phi0, about 20,000 km
  }
}

}  // namespace
}  // namespace gridwise

// The array forms of the forward conversions give, element by element, the
// very figures and statuses of the one-point forms: over every settings
// path, with failures of every kind mixed in, and for lengths that end
// inside a fetch group or a block.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"
#include "geodesy/position_conversion.h"

namespace gridwise {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The same double, NaN included, bit for bit.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Points {
  std::vector<double> latitude, longitude;
};

// Random positions over Great Britain and its seas, with every kind of
// failure spread through them: missing, infinite, off the globe, too far
// from the central meridian, and off the OSTN15 nodes.
Points MixedPoints(std::size_t count) {
  constexpr double kBad[][2] = {{kNaN, -2.0}, {53.0, kNaN},   {kInf, 0.0},  {-kInf, 0.0},
                                {91.0, 0.0},  {0.0, 181.0},   {53.0, 25.0}, {40.0, -10.0},
                                {90.0, -2.0}, {-90.0, 180.0}, {49.0, -2.0}, {62.0, 3.5}};
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> lat(48.0, 62.0), lon(-10.0, 4.0);
  Points p;
  for (std::size_t i = 0; i < count; ++i) {
    const bool bad = i % 7 == 3;
    p.latitude.push_back(bad ? kBad[(i / 7) % std::size(kBad)][0] : lat(random));
    p.longitude.push_back(bad ? kBad[(i / 7) % std::size(kBad)][1] : lon(random));
  }
  return p;
}

constexpr std::size_t kLengths[] = {0, 1, 15, 17, 255, 257, 2000};

TEST(ArrayForms, OsGridForwardEqualsOnePointForm) {
  for (const OsGridProjection* projection : {&OsGridAiry1830, &OsGridGrs80}) {
    for (std::size_t count : kLengths) {
      const Points p = MixedPoints(count);
      std::vector<double> e(count), n(count);
      std::vector<PositionStatus> status(count);
      OsGridForward(*projection, p.latitude.data(), p.longitude.data(), count, e.data(),
                    n.data(), status.data());
      for (std::size_t i = 0; i < count; ++i) {
        double e1, n1;
        ASSERT_EQ(status[i], OsGridForward(*projection, p.latitude[i], p.longitude[i], e1, n1))
            << i;
        ASSERT_TRUE(SameBits(e[i], e1) && SameBits(n[i], n1)) << i;
      }
    }
  }
}

TEST(ArrayForms, Etrs89ToGridEqualsOnePointForm) {
  for (std::size_t count : kLengths) {
    const Points p = MixedPoints(count);
    std::vector<double> e(count), n(count);
    std::vector<PositionStatus> status(count);
    Etrs89ToGrid(p.latitude.data(), p.longitude.data(), count, e.data(), n.data(),
                 status.data());
    std::size_t outside = 0;
    for (std::size_t i = 0; i < count; ++i) {
      double e1, n1;
      ASSERT_EQ(status[i], Etrs89ToGrid(p.latitude[i], p.longitude[i], e1, n1)) << i;
      ASSERT_TRUE(SameBits(e[i], e1) && SameBits(n[i], n1)) << i;
      outside += status[i] == PositionStatus::OutsideOstn15;
    }
    if (count >= 2000) {
      EXPECT_GT(outside, 0u);  // the mix reaches every path
    }
  }
}

TEST(ArrayForms, LatLongToGridEqualsOnePointFormForEverySetting) {
  for (Datum datum : {Datum::Osgb36, Datum::Etrs89}) {
    for (DatumTransform transform : {DatumTransform::Ostn15, DatumTransform::Helmert}) {
      for (GridModel grid : {GridModel::OrdnanceSurvey, GridModel::Window}) {
        for (LatLongRange range : {LatLongRange::Checked, LatLongRange::AnyFinite}) {
        const ConversionSettings settings{datum, transform, grid, range};
        for (std::size_t count : kLengths) {
          const Points p = MixedPoints(count);
          std::vector<double> e(count), n(count);
          std::vector<PositionStatus> status(count);
          LatLongToGrid(settings, p.latitude.data(), p.longitude.data(), count, e.data(),
                        n.data(), status.data());
          for (std::size_t i = 0; i < count; ++i) {
            double e1, n1;
            ASSERT_EQ(status[i], LatLongToGrid(settings, p.latitude[i], p.longitude[i], e1, n1))
                << i;
            ASSERT_TRUE(SameBits(e[i], e1) && SameBits(n[i], n1)) << i;
          }
        }
        }
      }
    }
  }
}

}  // namespace
}  // namespace gridwise

#include "geodesy/position_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"
#include "geodesy/window_grid.h"
#include "geodesy/window_grid_inverse.h"

namespace gridwise {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr ConversionSettings kOsgb36{Datum::Osgb36, DatumTransform::Ostn15,
                                     GridModel::OrdnanceSurvey};
constexpr ConversionSettings kOsgb36Window{Datum::Osgb36, DatumTransform::Ostn15,
                                           GridModel::Window};
constexpr ConversionSettings kOstn15{Datum::Etrs89, DatumTransform::Ostn15,
                                     GridModel::OrdnanceSurvey};
constexpr ConversionSettings kOstn15Window{Datum::Etrs89, DatumTransform::Ostn15,
                                           GridModel::Window};
constexpr ConversionSettings kHelmert{Datum::Etrs89, DatumTransform::Helmert,
                                      GridModel::OrdnanceSurvey};
// The window's: its grid takes any finite latitude/longitude as it is.
constexpr ConversionSettings kWindowAsTyped{Datum::Osgb36, DatumTransform::Ostn15,
                                            GridModel::Window, LatLongRange::AnyFinite};

class PositionConversion : public ::testing::Test {
 protected:
  // The window's grid reads its constants from a start-up call.
};

// WGS84 latitude/longitude through the Helmert to the Ordnance Survey's grid,
// against PROJ 9.1.1:
//   cs2cs +proj=longlat +datum=WGS84 +to +proj=tmerc +lat_0=49 +lon_0=-2
//     +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy
//     +towgs84=446.448,-125.157,542.060,0.1502,0.2470,0.8421,-20.4894
// (+datum=WGS84 on the first side: without a datum there PROJ makes no shift.)
// The points are the Ordnance Survey's OSTN15 test points of these names (the
// same figures, here taken as WGS84 or grid) and the window's example.
struct HelmertCase {
  const char* point;
  double latitude, longitude, easting, northing;
};
constexpr HelmertCase kHelmertForward[] = {
    {"TP01", 49.92226393730, -6.29977752014, 91487.4282, 11318.4024},
    {"window_example", 53.13024, -3.98165, 267512.0252, 361065.8394},
    {"TP07", 51.37447025550, 1.44454730409, 639823.5493, 169566.7313},
    {"TP40", 60.13308091660, -2.07382822798, 395998.7048, 1138729.6771},
    {"TP09", 51.48936564950, -0.11992557180, 530626.7078, 178388.6255},
    {"TP31", 57.81351838410, -8.57854456076, 9588.1820, 899444.0665},
};
// The same pipeline the other way (grid to WGS84).
constexpr HelmertCase kHelmertInverse[] = {
    {"TP01", 49.9222699679, -6.2997122970, 91492.146, 11318.804},
    {"window_example", 53.1305087569, -3.9828735238, 267431, 361098},
    {"TP09", 51.4893645937, -0.1199505778, 530624.974, 178388.464},
    {"TP40", 60.1330744097, -2.0738108607, 395999.668, 1138728.951},
};

TEST_F(PositionConversion, HelmertAgreesWithProjWithin2mm) {
  for (const HelmertCase& c : kHelmertForward) {
    SCOPED_TRACE(c.point);
    double e, n;
    ASSERT_EQ(LatLongToGrid(kHelmert, c.latitude, c.longitude, e, n), PositionStatus::Ok);
    EXPECT_NEAR(e, c.easting, 2e-3);
    EXPECT_NEAR(n, c.northing, 2e-3);
  }
  for (const HelmertCase& c : kHelmertInverse) {
    SCOPED_TRACE(c.point);
    double lat, lon;
    ASSERT_EQ(GridToLatLong(kHelmert, c.easting, c.northing, lat, lon), PositionStatus::Ok);
    EXPECT_NEAR(lat, c.latitude, 2e-8);  // 2 mm of latitude
    EXPECT_NEAR(lon, c.longitude, 2e-8 / std::cos(lat * DegToRad));
  }
}

// Each choice reaches the function that does its work: OSGB36 through the
// Ordnance Survey's grid or the window's; ETRS89 through OSTN15, which gives
// the Ordnance Survey's figures whichever grid is chosen.
TEST_F(PositionConversion, EachChoiceTakesItsPath) {
  const double lat = 53.13024, lon = -3.98165;
  double e, n, eWant, nWant;

  ASSERT_EQ(LatLongToGrid(kOsgb36, lat, lon, e, n), PositionStatus::Ok);
  ASSERT_EQ(OsGridForward(OsGridAiry1830, lat, lon, eWant, nWant), PositionStatus::Ok);
  EXPECT_EQ(e, eWant);
  EXPECT_EQ(n, nWant);

  ASSERT_EQ(LatLongToGrid(kOsgb36Window, lat, lon, e, n), PositionStatus::Ok);
  LatLongToEastNorth(lat, lon, eWant, nWant);
  EXPECT_EQ(e, eWant);
  EXPECT_EQ(n, nWant);
  // The window's northing lies 0.7958 m north of the Ordnance Survey's.
  double eOs, nOs;
  ASSERT_EQ(LatLongToGrid(kOsgb36, lat, lon, eOs, nOs), PositionStatus::Ok);
  EXPECT_NEAR(n - nOs, 0.7958, 0.02);

  for (const ConversionSettings& s : {kOstn15, kOstn15Window}) {
    ASSERT_EQ(LatLongToGrid(s, lat, lon, e, n), PositionStatus::Ok);
    ASSERT_EQ(Etrs89ToGrid(lat, lon, eWant, nWant), PositionStatus::Ok);
    EXPECT_EQ(e, eWant);
    EXPECT_EQ(n, nWant);
    double latBack, lonBack, latWant, lonWant;
    ASSERT_EQ(GridToLatLong(s, e, n, latBack, lonBack), PositionStatus::Ok);
    ASSERT_EQ(GridToEtrs89(e, n, latWant, lonWant), PositionStatus::Ok);
    EXPECT_EQ(latBack, latWant);
    EXPECT_EQ(lonBack, lonWant);
  }

  double latBack, lonBack, latWant, lonWant;
  ASSERT_EQ(GridToLatLong(kOsgb36Window, 267431, 361098, latBack, lonBack), PositionStatus::Ok);
  ASSERT_EQ(EastNorthToLatLong(267431, 361098, latWant, lonWant), InverseStatus::Converged);
  EXPECT_EQ(latBack, latWant);
  EXPECT_EQ(lonBack, lonWant);
  ASSERT_EQ(GridToLatLong(kOsgb36, 651409.903, 313177.270, latBack, lonBack),
            PositionStatus::Ok);
  EXPECT_NEAR(latBack, 52 + 39 / 60.0 + 27.2531 / 3600, 1e-8);
  EXPECT_NEAR(lonBack, 1 + 43 / 60.0 + 4.5177 / 3600, 1e-8);
}

struct BadCase {
  const char* name;
  ConversionSettings settings;
  bool forward;  // latitude/longitude in; else easting/northing in
  double a, b;
  PositionStatus status;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
// Each status names the coordinate at fault, the latitude looked at first.
const BadCase kBad[] = {
    {"nan_osgb36", kOsgb36, true, kNaN, 0, PositionStatus::LatitudeNotFinite},
    {"inf_window", kOsgb36Window, true, 52, kInf, PositionStatus::LongitudeNotFinite},
    {"inf_window_as_typed", kWindowAsTyped, true, 52, kInf, PositionStatus::LongitudeNotFinite},
    {"latitude_91_window", kOsgb36Window, true, 91, 0, PositionStatus::LatitudeOutOfRange},
    {"latitude_91_longitude_nan", kOsgb36, true, 91, kNaN, PositionStatus::LatitudeOutOfRange},
    {"longitude_181_helmert", kHelmert, true, 52, 181, PositionStatus::LongitudeOutOfRange},
    {"huge_latitude_ostn15", kOstn15, true, 1e300, 0, PositionStatus::LatitudeOutOfRange},
    {"far_east_osgb36", kOsgb36, true, 52, 60, PositionStatus::FarFromGrid},
    {"outside_ostn15", kOstn15, true, 45, -2, PositionStatus::OutsideOstn15},
    {"outside_ostn15_window", kOstn15Window, true, 45, -2, PositionStatus::OutsideOstn15},
    {"grid_nan_ostn15", kOstn15, false, kNaN, 0, PositionStatus::EastingNotFinite},
    {"grid_inf_window", kOsgb36Window, false, kInf, 0, PositionStatus::EastingNotFinite},
    {"grid_northing_inf_osgb36", kOsgb36, false, 0, kInf, PositionStatus::NorthingNotFinite},
    {"grid_outside_ostn15", kOstn15, false, -100, 500000, PositionStatus::OutsideOstn15},
    {"grid_beyond_the_pole", kOsgb36, false, 400000, 5000000, PositionStatus::NoPosition},
    {"grid_huge_helmert", kHelmert, false, 0, 1e15, PositionStatus::NoPosition},
    {"grid_huge_window", kOsgb36Window, false, 1e300, 1e300, PositionStatus::NoPosition},
    // LatLongRange::AnyFinite is the window's grid's alone.
    {"latitude_91_osgb36_any", {Datum::Osgb36, DatumTransform::Ostn15,
                                GridModel::OrdnanceSurvey, LatLongRange::AnyFinite},
     true, 91, 0, PositionStatus::LatitudeOutOfRange},
    {"longitude_181_helmert_window_any", {Datum::Etrs89, DatumTransform::Helmert,
                                          GridModel::Window, LatLongRange::AnyFinite},
     true, 52, 181, PositionStatus::LongitudeOutOfRange},
    {"beyond_any_real_window_as_typed", kWindowAsTyped, true, 1e300, 1e300,
     PositionStatus::FarFromGrid},
};

class PositionConversionBad : public PositionConversion,
                              public ::testing::WithParamInterface<BadCase> {};

TEST_P(PositionConversionBad, GivesStatusAndNaN) {
  const BadCase& c = GetParam();
  double x = 0, y = 0;
  const PositionStatus status = c.forward ? LatLongToGrid(c.settings, c.a, c.b, x, y)
                                            : GridToLatLong(c.settings, c.a, c.b, x, y);
  EXPECT_EQ(status, c.status);
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}
INSTANTIATE_TEST_SUITE_P(Table, PositionConversionBad, ::testing::ValuesIn(kBad),
                         [](const auto& i) { return std::string(i.param.name); });

// The window's grid as the window uses it projects any finite position, off
// the globe too, with the figures of its own projection.
TEST_F(PositionConversion, WindowGridAsTypedProjectsAnyFinitePosition) {
  for (const auto& [lat, lon] : {std::pair{95.0, -2.0}, std::pair{-330.9, -142.7},
                                 std::pair{53.13024, 181.0}, std::pair{53.13024, -3.98165}}) {
    double e, n, eWant, nWant;
    ASSERT_EQ(LatLongToGrid(kWindowAsTyped, lat, lon, e, n), PositionStatus::Ok) << lat;
    LatLongToEastNorth(lat, lon, eWant, nWant);
    EXPECT_EQ(e, eWant);
    EXPECT_EQ(n, nWant);
  }
}

}  // namespace
}  // namespace gridwise

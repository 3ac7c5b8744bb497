#include "geodesy/datum_shift.h"

#include <gtest/gtest.h>

namespace gridwise {
namespace {

struct LatLong {
  double latitude, longitude;  // degrees
};
struct ShiftCase {
  LatLong osgb, wgs;
  LatLong back;  // the WGS84 position taken back to OSGB36
};
// Reference: PROJ's cs2cs, +proj=longlat +ellps=airy
// +towgs84=446.448,-125.157,542.06,0.1502,0.247,0.8421,-20.4894 to WGS84 and
// back. Taking heights as 0 on both sides keeps the way back from landing
// exactly on the start: the point lies tens of metres off the WGS84 ellipsoid.
constexpr ShiftCase kShift[] = {
    {{53.13024, -3.98165}, {53.13050615703, -3.98286709781}, {53.13023999684, -3.98164998902}},
    {{49.9, -6.3}, {49.90061728473, -6.30085578505}, {49.89999999404, -6.29999999202}},
    {{60.8, -0.9}, {60.79939393187, -0.90200788254}, {60.80000000368, -0.89999998444}},
    {{51.5, -0.12}, {51.50051130114, -0.12160692721}, {51.49999999539, -0.11999998750}},
    {{55.95, -3.19}, {55.94994243798, -3.19142430732}, {55.94999999951, -3.18999998738}},
    {{50.07, -5.7}, {50.07060360886, -5.70092749427}, {50.06999999419, -5.69999999152}},
    {{58.6, -3.5}, {58.59962023999, -3.50150690040}, {58.60000000216, -3.49999998692}},
    {{52.2, 1.7}, {52.20046106855, 1.69815442762}, {52.19999999593, 1.70000001362}},
};

// 1e-8 degree is about 1 mm of latitude (less of longitude).
constexpr double kMillimetre = 1e-8;

class DatumShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(DatumShift, AgreesWithPeerLibraryToTheMillimetre) {
  const ShiftCase& c = GetParam();
  double lat = 0, lon = 0;
  Osgb36ToWgs84(c.osgb.latitude, c.osgb.longitude, lat, lon);
  EXPECT_NEAR(lat, c.wgs.latitude, kMillimetre);
  EXPECT_NEAR(lon, c.wgs.longitude, kMillimetre);
  double backLat = 0, backLon = 0;
  Wgs84ToOsgb36(c.wgs.latitude, c.wgs.longitude, backLat, backLon);
  EXPECT_NEAR(backLat, c.back.latitude, kMillimetre);
  EXPECT_NEAR(backLon, c.back.longitude, kMillimetre);
}

INSTANTIATE_TEST_SUITE_P(Table, DatumShift, ::testing::ValuesIn(kShift));

// There and back lands within 2 mm (the heights dropped on each side).
TEST(DatumShiftRoundTrip, ReturnsWithinTwoMillimetresAcrossBritain) {
  for (double lat = 49.5; lat <= 61; lat += 0.5) {
    for (double lon = -8.5; lon <= 2; lon += 0.5) {
      double wLat = 0, wLon = 0, oLat = 0, oLon = 0;
      Osgb36ToWgs84(lat, lon, wLat, wLon);
      Wgs84ToOsgb36(wLat, wLon, oLat, oLon);
      EXPECT_NEAR(oLat, lat, 2 * kMillimetre) << lat << " " << lon;
      EXPECT_NEAR(oLon, lon, 2 * kMillimetre) << lat << " " << lon;
    }
  }
}

}  // namespace
}  // namespace gridwise

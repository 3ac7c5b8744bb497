// Lines converted with --datum wgs84 against PROJ's cs2cs with the same
// 7-parameter Helmert transformation, within a millimetre, both ways: a
// WGS84 position to the grid, and a grid position back to WGS84.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/convert/line_converter.h"
#include "geodesy/grid_projection.h"

namespace {

using namespace gridwise;
using namespace gridwise::cli;

struct ShiftRow {
  double latitude, longitude;          // a WGS84 position
  double osgbLatitude, osgbLongitude;  // it shifted to OSGB36
  double easting, northing;            // a grid position, near the first
  double wgsLatitude, wgsLongitude;    // its latitude/longitude shifted to WGS84
};

// Reference: cs2cs (PROJ 9.1.1), -f %.12f, between
//   +proj=longlat +ellps=airy
//     +towgs84=446.448,-125.157,542.06,0.1502,0.247,0.8421,-20.4894 +no_defs
// and +proj=longlat +datum=WGS84 +no_defs, heights 0: from WGS84 for the
// first position; for the grid position, from the OSGB36 latitude/longitude
// that the grid's inverse projection gives (the shift is what is compared,
// not the inverse). Random positions over Great Britain, a few per band of
// latitude, and the Scilly Isles, Shetland, Lowestoft and St Kilda.
constexpr ShiftRow kRows[] = {
    {50.3471118, -8.0220146, 50.346561413816, -8.021344541801,
     -28276.956, 67115.203, 50.347661949741, -8.022685377921},
    {50.1517945, -4.9269874, 50.151192033236, -4.925970506588,
     190928.801, 32143.791, 50.152396932397, -4.928004379924},
    {50.2987541, -2.2373481, 50.298135366439, -2.236024551283,
     383097.224, 44408.014, 50.299372740297, -2.238671519333},
    {49.7811297, 2.3875362, 49.780378388424, 2.389349339959,
     715785.677, -3925.464, 49.781880927111, 2.385723305966},
    {51.8349810, -6.8151455, 51.834593628383, -6.814302931240,
     68347.759, 226170.931, 51.835368304740, -6.815988141712},
    {51.7810286, -3.6810194, 51.780600615524, -3.679811719949,
     284049.908, 210539.003, 51.781456582600, -3.682227051804},
    {51.3060017, -1.5184338, 51.305489201720, -1.516993586587,
     433565.245, 156487.436, 51.306514105437, -1.519873859208},
    {51.8587837, 0.5029481, 51.858303694894, 0.504641409296,
     572339.382, 220811.024, 51.859263629413, 0.501254975828},
    {53.1764280, -6.9480153, 53.176199601904, -6.947154778448,
     69439.753, 375839.814, 53.176656406732, -6.948875937393},
    {53.0589439, -3.6769665, 53.058665480794, -3.675715198550,
     287626.751, 352648.160, 53.059222263544, -3.678217639035},
    {52.8726017, -1.4238917, 52.872270241646, -1.422379527384,
     438772.641, 330761.942, 52.872933110031, -1.425403670178},
    {53.2674798, 2.1044178, 53.267135332780, 2.106363233227,
     673650.689, 382391.246, 53.267824161914, 2.102472641902},
    {54.8903002, -6.5786482, 54.890271469993, -6.577694012955,
     106446.283, 564676.030, 54.890329011417, -6.579602394930},
    {54.6805092, -5.4073453, 54.680443126320, -5.406250409494,
     180372.760, 537061.066, 54.680575410619, -5.408439353129},
    {54.6090972, -0.7313663, 54.608959142261, -0.729694262949,
     481929.572, 524523.893, 54.609235207144, -0.733038115903},
    {54.4653695, 1.7271007, 54.465172188020, 1.729064730837,
     641498.187, 514188.884, 54.465566716996, 1.725136934131},
    {56.2970751, -7.4575806, 56.297222991403, -7.456697552932,
     62467.526, 725008.154, 56.296927593009, -7.458464042178},
    {56.1781634, -3.9127309, 56.178257804460, -3.911389836306,
     281276.417, 700030.886, 56.178068992315, -3.914071653787},
    {55.6162862, -2.3131831, 55.616291638614, -2.311661585854,
     380276.317, 635900.006, 55.616280735266, -2.314704402921},
    {55.7289036, 2.0538543, 55.728849044454, 2.055930443185,
     654494.612, 655832.870, 55.728958026492, 2.051778494123},
    {57.7241933, -8.1213361, 57.724518928209, -8.120499261143,
     35729.001, 886941.179, 57.723867644646, -8.122172972262},
    {57.1402429, -3.5021320, 57.140447073636, -3.500695186096,
     309105.304, 806463.942, 57.140038733689, -3.503568543376},
    {57.4427720, -1.0096409, 57.442975403764, -1.007858606671,
     459438.890, 839570.651, 57.442568592080, -1.011422917876},
    {57.3269794, 2.3938046, 57.327107805779, 2.396025440979,
     664435.074, 834790.067, 57.326850774565, 2.391584197889},
    {58.9535388, -7.5784412, 58.954008361229, -7.577489032714,
     79342.976, 1020716.026, 58.953069260200, -7.579393340632},
    {59.3231204, -3.5893453, 59.323588787435, -3.587813444832,
     309559.782, 1049555.186, 59.322652057403, -3.590876793196},
    {58.8954358, -0.6073767, 58.895806945594, -0.605454054174,
     480240.367, 1001691.870, 58.895064653870, -0.609298969008},
    {59.2318417, 0.7309519, 59.232229744803, 0.733081286548,
     555800.159, 1041504.129, 59.231453640209, 0.728822850018},
    {60.7077069, -7.5686349, 60.708389719054, -7.567616195534,
     96331.689, 1215545.738, 60.707024133395, -7.569653608549},
    {60.2217770, -4.4613554, 60.222365924555, -4.459901448062,
     263665.785, 1151087.218, 60.221188145294, -4.462809102532},
    {60.7601512, -1.4547656, 60.760761666925, -1.452841114677,
     429708.408, 1208624.750, 60.759540781642, -1.456689752916},
    {60.6858981, 1.1685147, 60.686453218615, 1.170814089678,
     572998.494, 1204404.401, 60.685342933818, 1.166215697849},
    {49.9137582, -6.3157861, 49.913142571616, -6.314931685487,
     90226.872, 10512.093, 49.914373707454, -6.316640486345},
    {60.8608251, -0.8772305, 60.861438197717, -0.875214632868,
     460983.417, 1220235.489, 60.860212033691, -0.879245960401},
    {52.4811934, 1.7630277, 52.480763719185, 1.764894186447,
     655482.889, 293730.271, 52.481623309602, 1.761161693388},
    {57.8130112, -8.5771533, 57.813351374112, -8.576376268825,
     9615.400, 899347.259, 57.812670952338, -8.577930477621},
};

// The distance in metres between two nearby positions (degrees); a
// spherical figure is good to well under 1% here.
double Metres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double MetresPerDegree = 111320.0;
  const double north = (lat2 - lat1) * MetresPerDegree;
  const double east = (lon2 - lon1) * MetresPerDegree * std::cos(lat1 * 3.14159265358979 / 180);
  return std::hypot(north, east);
}

constexpr double kMillimetre = 0.001;

class Wgs84Lines : public ::testing::TestWithParam<ShiftRow> {
 protected:
  ConvertSettings settings_ = [] {
    ConvertSettings s;
    // --window --datum wgs84 --transform helmert: the window's grid, the Helmert.
    s.conversion = {Datum::Etrs89, DatumTransform::Helmert, GridModel::Window};
    return s;
  }();
};

std::string Line(const char* format, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// A WGS84 position in: the grid figures are those of the OSGB36 position
// cs2cs gives for it, and the position comes out as it went in.
TEST_P(Wgs84Lines, ToTheGridAsPeerLibraryShifts) {
  const ShiftRow& r = GetParam();
  const std::string text = Line("%.7f %.7f", r.latitude, r.longitude);
  ConvertedLine out;
  ConvertLine(text, settings_, out);
  ASSERT_EQ(out.kind, ConvertedLine::Kind::Converted) << text;
  double easting = 0, northing = 0;
  LatLongToEastNorth(r.osgbLatitude, r.osgbLongitude, easting, northing);
  EXPECT_LT(std::hypot(out.easting - easting, out.northing - northing), kMillimetre) << text;
  EXPECT_EQ(out.latitude, r.latitude);
  EXPECT_EQ(out.longitude, r.longitude);
}

// An easting and northing in: the latitude and longitude out are the WGS84
// position cs2cs gives for their inverse projection.
TEST_P(Wgs84Lines, FromTheGridAsPeerLibraryShifts) {
  const ShiftRow& r = GetParam();
  const std::string text = Line("%.3f %.3f", r.easting, r.northing);
  ConvertSettings en = settings_;
  en.input = InputKind::EastNorth;
  ConvertedLine out;
  ConvertLine(text, en, out);
  ASSERT_EQ(out.kind, ConvertedLine::Kind::Converted) << text;
  ASSERT_TRUE(out.hasLatLong);
  EXPECT_LT(Metres(out.latitude, out.longitude, r.wgsLatitude, r.wgsLongitude), kMillimetre)
      << text;
}

void PrintTo(const ShiftRow& r, std::ostream* os) { *os << r.latitude << ", " << r.longitude; }

INSTANTIATE_TEST_SUITE_P(Cs2cs, Wgs84Lines, ::testing::ValuesIn(kRows));

}  // namespace

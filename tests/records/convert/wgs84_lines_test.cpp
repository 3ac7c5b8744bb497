// Lines converted with --datum wgs84 against PROJ's cs2cs with the same
// 7-parameter Helmert transformation, within a millimetre, both ways: a
// WGS84 position to the grid, and a grid position back to WGS84.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "geodesy/window_grid.h"
#include "records/convert/line_converter.h"

namespace {

using namespace gridwise;
using namespace gridwise::records;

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
//
// The figures are in the data file below, a header line naming the columns
// in ShiftRow's order and then one row of eight numbers per position.
const char* const kReferenceFile = GRIDWISE_RECORDS_TEST_DATA_DIR "/wgs84_reference_points.csv";
constexpr std::string_view kReferenceHeader =
    "latitude,longitude,osgb_latitude,osgb_longitude,easting,northing,wgs_latitude,wgs_longitude";
constexpr std::size_t kReferenceRows = 36;

struct Reference {
  std::vector<ShiftRow> rows;
  std::string problem;  // empty when the whole file was read
};

// Exactly eight comma-separated numbers, as from_chars reads them (the very
// doubles the compiler would make of them as literals).
bool ReadFigures(std::string_view line, double (&figures)[8]) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    if (i > 0 && (p == end || *p++ != ',')) return false;
    const auto [next, error] = std::from_chars(p, end, figures[i]);
    if (error != std::errc() || !std::isfinite(figures[i])) return false;
    p = next;
  }
  return p == end;
}

// Reads the file whole: a missing file, a wrong header or one malformed row
// leaves no rows, and the problem says which line.
Reference ReadReference(const char* path) {
  std::ifstream in(path);
  if (!in) return {{}, std::string("cannot open ") + path};
  std::string line;
  if (!std::getline(in, line) || line != kReferenceHeader)
    return {{}, std::string(path) + ":1: not the header " + std::string(kReferenceHeader)};
  Reference reference;
  for (int number = 2; std::getline(in, line); ++number) {
    double f[8];
    if (!ReadFigures(line, f))
      return {{}, std::string(path) + ":" + std::to_string(number) + ": not eight numbers: " + line};
    reference.rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
  }
  return reference;
}

const Reference& LoadedReference() {
  static const Reference reference = ReadReference(kReferenceFile);
  return reference;
}

// A missing or broken file fails here (and leaves the table below with no
// rows, which GoogleTest reports too) rather than passing with nothing checked.
TEST(Wgs84Reference, FileReadsWhole) {
  const Reference& reference = LoadedReference();
  ASSERT_EQ(reference.problem, "");
  EXPECT_EQ(reference.rows.size(), kReferenceRows);
}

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
  ConvertReading(ClassifyLine(text, settings_), settings_, out);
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
  ConvertReading(ClassifyLine(text, en), en, out);
  ASSERT_EQ(out.kind, ConvertedLine::Kind::Converted) << text;
  ASSERT_TRUE(out.hasLatLong);
  EXPECT_LT(Metres(out.latitude, out.longitude, r.wgsLatitude, r.wgsLongitude), kMillimetre)
      << text;
}

void PrintTo(const ShiftRow& r, std::ostream* os) { *os << r.latitude << ", " << r.longitude; }

INSTANTIATE_TEST_SUITE_P(Cs2cs, Wgs84Lines, ::testing::ValuesIn(LoadedReference().rows));

}  // namespace

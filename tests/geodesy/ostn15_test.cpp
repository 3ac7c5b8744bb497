#include "geodesy/ostn15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "refused_input.h"

namespace gridwise {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The Ordnance Survey's published figures are to the millimetre; their
// latitudes/longitudes, to 1e-11 degree, start from eastings/northings to
// the millimetre, so 1e-8 degree (about 1 mm) is as far as they can agree.
constexpr double kMetres = 1e-3;
constexpr double kDegrees = 1e-8;
// The way back settles until its answer projects within 0.1 mm.
constexpr double kSettled = 1e-4;

// The rows of one of the Ordnance Survey's CSV files, split at commas, the
// header dropped and any CR of a CRLF line end removed.
std::vector<std::vector<std::string>> ReadCsv(const std::string& name) {
  std::ifstream in(std::string(GRIDWISE_OSTN15_TEST_DIR) + "/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

// One test point with everything the four files say of it. A point without
// a result in an output file is one the Ordnance Survey leaves outside OSTN15.
struct TestPoint {
  std::string id;
  double latitude = kNaN, longitude = kNaN;   // ETRS89 in
  double easting = kNaN, northing = kNaN;     // grid out
  double gridEasting = kNaN, gridNorthing = kNaN;        // grid in
  double resultLatitude = kNaN, resultLongitude = kNaN;  // ETRS89 out
};

// Puts the two figures each row of one file gives, at columns `column` and
// the one after, into the members `x` and `y` of its point; with a `marker`,
// only the rows whose previous column holds it. An output file's point that
// is in no input file then has NaN in, and fails its check.
void ReadInto(std::map<std::string, TestPoint>& points, const std::string& name,
              std::size_t column, double TestPoint::*x, double TestPoint::*y,
              const char* marker = nullptr) {
  for (const auto& r : ReadCsv(name)) {
    if (marker && r.at(column - 1) != marker) continue;
    TestPoint& p = points[r.at(0)];
    p.id = r.at(0);
    p.*x = std::stod(r.at(column));
    p.*y = std::stod(r.at(column + 1));
  }
}

std::vector<TestPoint> LoadTestPoints() {
  std::map<std::string, TestPoint> points;
  ReadInto(points, "test_etrs89_to_grid_input.csv", 1, &TestPoint::latitude,
           &TestPoint::longitude);
  ReadInto(points, "test_etrs89_to_grid_output.csv", 1, &TestPoint::easting,
           &TestPoint::northing);
  ReadInto(points, "test_grid_to_etrs89_input.csv", 1, &TestPoint::gridEasting,
           &TestPoint::gridNorthing);
  // The rows before a point's RESULT row are the iteration's steps.
  ReadInto(points, "test_grid_to_etrs89_output.csv", 2, &TestPoint::resultLatitude,
           &TestPoint::resultLongitude, "RESULT");
  std::vector<TestPoint> table;
  for (auto& [id, p] : points) table.push_back(p);
  return table;
}

// One way of a test point: outside OSTN15 where the Ordnance Survey gives
// no result (NaN), else Ok and within `tolerance` of its result.
void ExpectResult(PositionStatus status, double x, double y, double wantX, double wantY,
                  double tolerance) {
  if (std::isnan(wantX)) {
    EXPECT_EQ(status, PositionStatus::OutsideOstn15);
    return;
  }
  ASSERT_EQ(status, PositionStatus::Ok);
  EXPECT_NEAR(x, wantX, tolerance);
  EXPECT_NEAR(y, wantY, tolerance);
}

TEST(Ostn15, OrdnanceSurveyTestPointsBothWays) {
  const std::vector<TestPoint> table = LoadTestPoints();
  ASSERT_EQ(table.size(), 40u);
  for (const TestPoint& p : table) {
    SCOPED_TRACE(p.id);
    double e, n;
    const PositionStatus forward = Etrs89ToGrid(p.latitude, p.longitude, e, n);
    ASSERT_NO_FATAL_FAILURE(ExpectResult(forward, e, n, p.easting, p.northing, kMetres));
    double lat, lon;
    const PositionStatus inverse = GridToEtrs89(p.gridEasting, p.gridNorthing, lat, lon);
    ASSERT_EQ(inverse, PositionStatus::Ok);
    // The answer projects back onto the grid figures it came from.
    double eBack, nBack;
    ASSERT_EQ(Etrs89ToGrid(lat, lon, eBack, nBack), PositionStatus::Ok);
    EXPECT_NEAR(eBack, p.gridEasting, kSettled);
    EXPECT_NEAR(nBack, p.gridNorthing, kSettled);
    // The Ordnance Survey's result for the way back is its inverse series
    // alone. Where that series misses, the OS's own forward file puts the
    // result away from the grid figures the way back started from (TP31, at
    // easting 9.6 km: 3 mm east and 4 mm south); the settled answer differs
    // from the published result by just that, to the published millimetre.
    const double osMissE = p.easting - p.gridEasting, osMissN = p.northing - p.gridNorthing;
    double eResult, nResult;
    ASSERT_EQ(Etrs89ToGrid(p.resultLatitude, p.resultLongitude, eResult, nResult),
              PositionStatus::Ok);
    EXPECT_NEAR(eResult - eBack, osMissE, kMetres);
    EXPECT_NEAR(nResult - nBack, osMissN, kMetres);
    // Where the OS's two files agree to the millimetre, so do the degrees.
    if (std::hypot(osMissE, osMissN) <= kMetres) {
      EXPECT_NEAR(lat, p.resultLatitude, kDegrees);
      EXPECT_NEAR(lon, p.resultLongitude, kDegrees);
    }
  }
}

using BadCase = test::RefusedCase<PositionStatus>;

constexpr BadCase kBadForward[] = {
    {"nan", kNaN, -2, PositionStatus::LatitudeNotFinite},
    {"infinite", 52, kInf, PositionStatus::LongitudeNotFinite},
    {"huge", 1e300, -2, PositionStatus::LatitudeOutOfRange},
    {"latitude_beyond_90", -90.5, -2, PositionStatus::LatitudeOutOfRange},
    {"longitude_beyond_180", 52, -181, PositionStatus::LongitudeOutOfRange},
    {"south_of_the_nodes", 49.0, -2, PositionStatus::OutsideOstn15},  // y < 0
    {"north_of_the_nodes", 62.0, -2, PositionStatus::OutsideOstn15},  // y beyond 1,250 km
    {"west_of_the_nodes", 55.0, -14, PositionStatus::OutsideOstn15},  // x < 0
    {"east_of_the_nodes", 52.0, 9, PositionStatus::OutsideOstn15},    // x beyond 700 km
    {"far_off_the_meridian", 52.0, 120, PositionStatus::OutsideOstn15},
    {"south_pole", -90, 0, PositionStatus::OutsideOstn15},
};

constexpr BadCase kBadInverse[] = {
    {"nan", kNaN, 500000, PositionStatus::EastingNotFinite},
    {"infinite", 300000, -kInf, PositionStatus::NorthingNotFinite},
    {"huge", 1e300, 500000, PositionStatus::OutsideOstn15},
    {"negative_easting", -0.001, 500000, PositionStatus::OutsideOstn15},
    {"easting_700_km", 700000, 500000, PositionStatus::OutsideOstn15},
    {"northing_1250_km", 300000, 1250000, PositionStatus::OutsideOstn15},
    {"negative_northing", 300000, -1e-9, PositionStatus::OutsideOstn15},
    // Inside the nodes, but the first step (x = E - about 90 m) leaves them.
    {"second_step_west_of_the_nodes", 50, 500000, PositionStatus::OutsideOstn15},
    // y = N + about 60 m reaches 1,250 km.
    {"second_step_north_of_the_nodes", 300000, 1249990, PositionStatus::OutsideOstn15},
};

class Ostn15BadForward : public ::testing::TestWithParam<BadCase> {};
TEST_P(Ostn15BadForward, GivesStatusAndNaN) { test::ExpectRefused(GetParam(), GRIDWISE_ONE_POINT(Etrs89ToGrid)); }
INSTANTIATE_TEST_SUITE_P(Table, Ostn15BadForward, ::testing::ValuesIn(kBadForward),
                         [](const auto& i) { return std::string(i.param.name); });

class Ostn15BadInverse : public ::testing::TestWithParam<BadCase> {};
TEST_P(Ostn15BadInverse, GivesStatusAndNaN) { test::ExpectRefused(GetParam(), GRIDWISE_ONE_POINT(GridToEtrs89)); }
INSTANTIATE_TEST_SUITE_P(Table, Ostn15BadInverse, ::testing::ValuesIn(kBadInverse),
                         [](const auto& i) { return std::string(i.param.name); });

// The shifts at a node are the node's own values; between nodes, the
// bilinear blend of the cell's four.
TEST(Ostn15, ShiftsAtNodeAndCellCentre) {
  // TP01's south-west node is record 7803: i = 91, j = 11.
  double se, sn;
  ASSERT_TRUE(Ostn15Shifts(91000.0, 11000.0, se, sn));
  EXPECT_NEAR(se, 92.139, 1e-9);
  EXPECT_NEAR(sn, -81.209, 1e-9);
  ASSERT_TRUE(Ostn15Shifts(91500.0, 11500.0, se, sn));
  EXPECT_NEAR(se, (92.139 + 92.159 + 92.153 + 92.137) / 4, 1e-9);
  EXPECT_NEAR(sn, (-81.209 - 81.196 - 81.176 - 81.187) / 4, 1e-9);
}

// Round trips over the nodes' land and sea, edges included: the way back
// settles its answer until it projects within 0.1 mm (the Ordnance Survey's
// inverse series alone would miss by up to 1.1 cm at the grid's east and
// west edges), and the iteration on the shifts stops within 0.1 mm too.
TEST(Ostn15, RoundTrips) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> x(1000, 699000), y(1000, 1249000);
  for (int i = 0; i < 5000; ++i) {
    const double e = x(random), n = y(random);
    const double tolerance = kSettled;
    double lat, lon, eBack, nBack, latBack, lonBack;
    ASSERT_EQ(GridToEtrs89(e, n, lat, lon), PositionStatus::Ok) << e << " " << n;
    ASSERT_EQ(Etrs89ToGrid(lat, lon, eBack, nBack), PositionStatus::Ok);
    EXPECT_NEAR(eBack, e, tolerance);
    EXPECT_NEAR(nBack, n, tolerance);
    // And from that latitude/longitude once more: 1e-9 degree is 0.11 mm of
    // latitude.
    ASSERT_EQ(GridToEtrs89(eBack, nBack, latBack, lonBack), PositionStatus::Ok);
    EXPECT_NEAR(latBack, lat, tolerance * 1e-5);
    EXPECT_NEAR(lonBack, lon, tolerance * 1e-5 / std::cos(lat * 0.017453292519943295));
  }
}

// Asking for a point's nodes takes any input, in the nodes or far from them
// (the sanitizers' build catches an out-of-range cast to a node number).
TEST(Ostn15, FetchNodesTakesAnyInput) {
  const double values[] = {kNaN, kInf, -kInf, -1e300, 1e300, -180.0, -90.0, -9.5,
                           0.0,  2.5,  49.0,  55.0,   61.5,  90.0,   180.0};
  for (double lat : values)
    for (double lon : values) Ostn15FetchNodes(lat, lon);
}

}  // namespace
}  // namespace gridwise

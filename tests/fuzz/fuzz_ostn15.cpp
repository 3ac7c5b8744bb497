// Any two doubles through OSTN15 and the Ordnance Survey's grid, both ways:
// never a crash or undefined behaviour; an Ok answer is finite, in range, and
// comes back to where it started: within 0.1 mm through the settled inverse,
// and through OSTN15 (whose way back settles it too; the Ordnance Survey's
// inverse series alone miss by 1.1 cm at the grid's east and west edges).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"

using namespace gridwise;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool InRange(double latitude, double longitude) {
  return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

// What OSTN15's round trip may miss by at an easting (metres): the settled
// inverse's 0.1 mm, and room for the shifts' iteration (it stops within
// 0.1 mm of a step, its error a hundred thousand times smaller).
double Ostn15Miss(double /*easting*/) { return 1.1e-4; }

// A position the inverse gave for (e, n) is on the earth and goes forward
// again to within `miss` metres of it.
void ComesBack(const OsGridProjection& p, double lat, double lon, double e, double n,
               double miss) {
  double eBack, nBack;
  Require(InRange(lat, lon));
  Require(OsGridForward(p, lat, lon, eBack, nBack) == PositionStatus::Ok);
  Require(std::hypot(eBack - e, nBack - n) < miss);
}

void OsGrid(const OsGridProjection& p, double a, double b) {
  double e, n, lat, lon;
  if (OsGridForward(p, a, b, e, n) == PositionStatus::Ok) {
    Require(std::isfinite(e) && std::isfinite(n));
    Require(OsGridInverse(p, e, n, lat, lon) == PositionStatus::Ok);
    ComesBack(p, lat, lon, e, n, OsGridInverseTolerance);
  } else {
    Require(std::isnan(e) && std::isnan(n));
  }
  if (OsGridInverse(p, a, b, lat, lon) == PositionStatus::Ok) {
    ComesBack(p, lat, lon, a, b, OsGridInverseTolerance);
  } else {
    Require(std::isnan(lat) && std::isnan(lon));
  }
  if (OsGridInverseSeries(p, a, b, lat, lon) == PositionStatus::Ok) {
    ComesBack(p, lat, lon, a, b, OsGridSeriesMaxMiss);
  }
}

void Ostn15(double a, double b) {
  double e, n, lat, lon, eBack, nBack;
  if (Etrs89ToGrid(a, b, e, n) == PositionStatus::Ok) {
    Require(std::isfinite(e) && std::isfinite(n));
    // Near the nodes' east and north edges the shifted grid position may lie
    // beyond them: that is said, never guessed.
    const PositionStatus back = GridToEtrs89(e, n, lat, lon);
    Require(back == PositionStatus::Ok || back == PositionStatus::OutsideOstn15);
    if (back == PositionStatus::Ok) {
      Require(InRange(lat, lon));
      Require(Etrs89ToGrid(lat, lon, eBack, nBack) == PositionStatus::Ok);
      Require(std::hypot(eBack - e, nBack - n) < Ostn15Miss(e));
    }
  } else {
    Require(std::isnan(e) && std::isnan(n));
  }
  if (GridToEtrs89(a, b, lat, lon) == PositionStatus::Ok) {
    Require(InRange(lat, lon));
    const PositionStatus back = Etrs89ToGrid(lat, lon, eBack, nBack);
    Require(back == PositionStatus::Ok || back == PositionStatus::OutsideOstn15);
    if (back == PositionStatus::Ok) Require(std::hypot(eBack - a, nBack - b) < Ostn15Miss(a));
  } else {
    Require(std::isnan(lat) && std::isnan(lon));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double a, b;
  if (size == 2 * sizeof(std::uint32_t) + 1) {
    // A compact form that lands in and around Great Britain: the first byte
    // picks latitude/longitude or easting/northing.
    std::uint32_t u, v;
    std::memcpy(&u, data + 1, sizeof u);
    std::memcpy(&v, data + 1 + sizeof u, sizeof v);
    if (data[0] & 1) {
      a = 48.0 + u / 4294967295.0 * 14.0;   // latitude 48..62
      b = -10.0 + v / 4294967295.0 * 14.0;  // longitude -10..4
    } else {
      a = -50000.0 + u / 4294967295.0 * 800000.0;   // easting -50..750 km
      b = -50000.0 + v / 4294967295.0 * 1350000.0;  // northing -50..1,300 km
    }
  } else {
    if (size < 2 * sizeof(double)) return 0;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + sizeof a, sizeof b);
  }
  OsGrid(OsGridAiry1830, a, b);
  OsGrid(OsGridGrs80, a, b);
  Ostn15(a, b);
  return 0;
}

#include "geodesy/ostn15.h"

#include <bit>
#include <cmath>
#include <limits>

#include "geodesy/os_grid.h"

static_assert(std::endian::native == std::endian::little,
              "the OSTN15 node data are little-endian and compiled in as they are");
static_assert(sizeof gridwise_ostn15_east_shifts ==
              sizeof(std::uint16_t) * gridwise::Ostn15Columns * gridwise::Ostn15Rows);

namespace gridwise {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Inside the nodes: 0 <= x < 700 km and 0 <= y < 1,250 km (NaN is not).
bool InsideNodes(double x, double y) noexcept {
  return x >= 0.0 && x < Ostn15MaxX && y >= 0.0 && y < Ostn15MaxY;
}

}  // namespace

bool Ostn15Shifts(double x, double y, double& eastShift, double& northShift) noexcept {
  if (!InsideNodes(x, y)) return false;
  const double xk = x / Ostn15NodeSpacing, yk = y / Ostn15NodeSpacing;
  const int i = static_cast<int>(xk);  // floor: both are non-negative
  const int j = static_cast<int>(yk);
  const double dx = xk - i, dy = yk - j;
  // s0 south-west, s1 south-east, s2 north-east, s3 north-west.
  const int s0 = i + Ostn15Columns * j;
  const int s1 = s0 + 1;
  const int s2 = s0 + Ostn15Columns + 1;
  const int s3 = s0 + Ostn15Columns;
  const double w0 = (1.0 - dx) * (1.0 - dy), w1 = dx * (1.0 - dy), w2 = dx * dy,
               w3 = (1.0 - dx) * dy;
  const std::uint16_t* e = gridwise_ostn15_east_shifts;
  const std::uint16_t* n = gridwise_ostn15_north_shifts;
  // Each node's shift is (offset + value) / 1000 m; the weights sum to one.
  eastShift = (w0 * (Ostn15EastOffset + e[s0]) + w1 * (Ostn15EastOffset + e[s1]) +
               w2 * (Ostn15EastOffset + e[s2]) + w3 * (Ostn15EastOffset + e[s3])) /
              1000.0;
  northShift = (w0 * (Ostn15NorthOffset + n[s0]) + w1 * (Ostn15NorthOffset + n[s1]) +
                w2 * (Ostn15NorthOffset + n[s2]) + w3 * (Ostn15NorthOffset + n[s3])) /
               1000.0;
  return true;
}

Ostn15Status Etrs89ToGrid(double latitude, double longitude, double& easting,
                          double& northing) noexcept {
  easting = northing = NaN;
  double x, y;
  switch (OsGridForward(OsGridGrs80, latitude, longitude, x, y)) {
    case OsGridStatus::Ok: break;
    case OsGridStatus::NotFinite: return Ostn15Status::NotFinite;
    case OsGridStatus::OutOfRange:
      // Within [-90, 90] x [-180, 180] but too far east or west for the
      // projection: far outside the nodes too.
      return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0
                 ? Ostn15Status::OutsideOstn15
                 : Ostn15Status::OutOfRange;
    case OsGridStatus::NoPosition: return Ostn15Status::NoPosition;
  }
  double se, sn;
  if (!Ostn15Shifts(x, y, se, sn)) return Ostn15Status::OutsideOstn15;
  easting = x + se;
  northing = y + sn;
  return Ostn15Status::Ok;
}

Ostn15Status GridToEtrs89(double easting, double northing, double& latitude,
                          double& longitude) noexcept {
  latitude = longitude = NaN;
  if (!std::isfinite(easting) || !std::isfinite(northing)) return Ostn15Status::NotFinite;
  double se, sn;
  if (!Ostn15Shifts(easting, northing, se, sn)) return Ostn15Status::OutsideOstn15;
  double x = easting - se, y = northing - sn;
  for (int step = 0;; ++step) {
    if (!Ostn15Shifts(x, y, se, sn)) return Ostn15Status::OutsideOstn15;
    const double xNext = easting - se, yNext = northing - sn;
    const bool settled = std::fabs(xNext - x) <= Ostn15InverseTolerance &&
                         std::fabs(yNext - y) <= Ostn15InverseTolerance;
    x = xNext;
    y = yNext;
    if (settled) break;
    if (step == Ostn15MaxInverseSteps) return Ostn15Status::NoPosition;
  }
  // OSTN15 is defined with the inverse series alone, not the settled inverse.
  switch (OsGridInverseSeries(OsGridGrs80, x, y, latitude, longitude)) {
    case OsGridStatus::Ok: return Ostn15Status::Ok;
    case OsGridStatus::NotFinite:
    case OsGridStatus::OutOfRange:
    case OsGridStatus::NoPosition: break;
  }
  latitude = longitude = NaN;
  return Ostn15Status::NoPosition;
}

}  // namespace gridwise

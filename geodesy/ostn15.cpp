#include "geodesy/ostn15.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "geodesy/os_grid.h"

static_assert(std::endian::native == std::endian::little,
              "the OSTN15 node data are little-endian and compiled in as they are");
static_assert(sizeof gridwise_ostn15_nodes ==
              2 * sizeof(std::uint16_t) * gridwise::Ostn15Columns * gridwise::Ostn15Rows);

namespace gridwise {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Inside the nodes: 0 <= x < 700 km and 0 <= y < 1,250 km (NaN is not).
bool InsideNodes(double x, double y) noexcept {
  return x >= 0.0 && x < Ostn15MaxX && y >= 0.0 && y < Ostn15MaxY;
}

// The south-west node of the cell that holds x, y (inside the nodes), and
// where x, y lie in it (0 to 1 east and north).
struct Cell {
  int node;
  double dx, dy;
};

[[gnu::always_inline]] inline Cell CellAt(double x, double y) noexcept {
  const double xk = x / Ostn15NodeSpacing, yk = y / Ostn15NodeSpacing;
  const int i = static_cast<int>(xk);  // floor: both are non-negative
  const int j = static_cast<int>(yk);
  return {i + Ostn15Columns * j, xk - i, yk - j};
}

[[gnu::always_inline]] inline bool Shifts(double x, double y, double& eastShift,
                                          double& northShift) noexcept {
  if (!InsideNodes(x, y)) return false;
  const Cell cell = CellAt(x, y);
  const double dx = cell.dx, dy = cell.dy;
  // s0 south-west, s1 south-east, s2 north-east, s3 north-west.
  const int s0 = cell.node;
  const int s1 = s0 + 1;
  const int s2 = s0 + Ostn15Columns + 1;
  const int s3 = s0 + Ostn15Columns;
  const double w0 = (1.0 - dx) * (1.0 - dy), w1 = dx * (1.0 - dy), w2 = dx * dy,
               w3 = (1.0 - dx) * dy;
  const Ostn15Node* nodes = gridwise_ostn15_nodes;
  // Each node's shift is (offset + value) / 1000 m; the weights sum to one.
  eastShift = (w0 * (Ostn15EastOffset + nodes[s0].east) + w1 * (Ostn15EastOffset + nodes[s1].east) +
               w2 * (Ostn15EastOffset + nodes[s2].east) + w3 * (Ostn15EastOffset + nodes[s3].east)) /
              1000.0;
  northShift =
      (w0 * (Ostn15NorthOffset + nodes[s0].north) + w1 * (Ostn15NorthOffset + nodes[s1].north) +
       w2 * (Ostn15NorthOffset + nodes[s2].north) + w3 * (Ostn15NorthOffset + nodes[s3].north)) /
      1000.0;
  return true;
}

// Asks for the memory of the four nodes around x, y (inside the nodes): two
// runs of two nodes, a cache line or two apiece.
inline void FetchCell(double x, double y) noexcept {
  const Ostn15Node* south = gridwise_ostn15_nodes + CellAt(x, y).node;
  const Ostn15Node* north = south + Ostn15Columns;
  __builtin_prefetch(south);
  __builtin_prefetch(south + 1);
  __builtin_prefetch(north);
  __builtin_prefetch(north + 1);
}

// The status of Etrs89ToGrid's first step, the GRS80 projection: a position
// too far east or west for the projection lies far outside the nodes too.
[[gnu::always_inline]] inline PositionStatus Projected(PositionStatus status) noexcept {
  return status == PositionStatus::FarFromGrid ? PositionStatus::OutsideOstn15 : status;
}

// The second step: x, y moved by the interpolated shifts onto the grid.
[[gnu::always_inline]] inline PositionStatus Shift(double x, double y, double& easting,
                                                   double& northing) noexcept {
  double se, sn;
  if (!Shifts(x, y, se, sn)) return PositionStatus::OutsideOstn15;
  easting = x + se;
  northing = y + sn;
  return PositionStatus::Ok;
}

// Points projected ahead of their shifts in the array form, so that the
// nodes' memory arrives while the next points are projected: enough to
// cover a fetch from main memory with the projections' work.
constexpr std::size_t FetchAhead = 16;

}  // namespace

bool Ostn15Shifts(double x, double y, double& eastShift, double& northShift) noexcept {
  return Shifts(x, y, eastShift, northShift);
}

PositionStatus Etrs89ToGrid(double latitude, double longitude, double& easting,
                            double& northing) noexcept {
  easting = northing = NaN;
  double x, y;
  const PositionStatus status = Projected(OsGridForward(OsGridGrs80, latitude, longitude, x, y));
  if (status != PositionStatus::Ok) return status;
  return Shift(x, y, easting, northing);
}

void Etrs89ToGrid(const double* latitude, const double* longitude, std::size_t count,
                  double* easting, double* northing, PositionStatus* status) noexcept {
  // Groups of FetchAhead points: a group is projected, and its nodes asked
  // for, before the group ahead of it is shifted.
  double x[2][FetchAhead], y[2][FetchAhead];
  const auto project = [&](std::size_t begin, double* xs, double* ys) {
    const std::size_t end = std::min(count, begin + FetchAhead);
    OsGridForward(OsGridGrs80, latitude + begin, longitude + begin, end - begin, xs, ys,
                  status + begin);
    for (std::size_t i = begin; i < end; ++i) {
      const std::size_t k = i - begin;
      status[i] = Projected(status[i]);
      if (status[i] == PositionStatus::Ok && InsideNodes(xs[k], ys[k])) FetchCell(xs[k], ys[k]);
    }
  };
  if (count > 0) project(0, x[0], y[0]);
  for (std::size_t begin = 0, group = 0; begin < count; begin += FetchAhead, ++group) {
    const std::size_t next = begin + FetchAhead;
    if (next < count) project(next, x[(group + 1) % 2], y[(group + 1) % 2]);
    const double* xs = x[group % 2];
    const double* ys = y[group % 2];
    for (std::size_t i = begin; i < std::min(count, next); ++i) {
      easting[i] = northing[i] = NaN;
      if (status[i] == PositionStatus::Ok)
        status[i] = Shift(xs[i - begin], ys[i - begin], easting[i], northing[i]);
    }
  }
}

void Ostn15FetchNodes(double latitude, double longitude) noexcept {
  // Where the GRS80 projection puts the point, near enough to find its
  // cell without the projection's series: a least-squares fit to it over
  // all the nodes (latitude 49.8 to 61.2, longitude -9.4 to 3.6 degrees),
  // within 49 m east and 165 m north of it there. Only memory is asked for
  // with it, so a point the fit misses is slower, never wrong.
  constexpr double ApproximateError = 250.0;  // metres, with a margin
  const double p = latitude - 55.0, l = longitude + 2.0;  // degrees
  const double x = 399999.45 + l * (63970.22 + p * (-1591.01 - 9.7 * p) - 1.25 * l * l);
  const double y = 567363.24 + p * (111285.05 + p * (6.4 - 0.11 * p)) + l * l * (454.99 - 6.3 * p);
  // Every cell the point may lie in: its nodes' rows and columns.
  const double west = std::max(x - ApproximateError, 0.0), south = std::max(y - ApproximateError, 0.0);
  const double east = std::min(x + ApproximateError, Ostn15MaxX - 1.0);
  const double north = std::min(y + ApproximateError, Ostn15MaxY - 1.0);
  if (!(west <= east && south <= north)) return;  // outside the nodes, or NaN
  // Multiplied, not divided: a node off by one rounding only costs a miss,
  // and the divider is busy with the conversion's own divisions.
  constexpr double PerMetre = 1.0 / Ostn15NodeSpacing;
  const int i0 = static_cast<int>(west * PerMetre);
  const int i1 = static_cast<int>(east * PerMetre) + 1;
  const int j0 = static_cast<int>(south * PerMetre);
  const int j1 = static_cast<int>(north * PerMetre) + 1;
  for (int j = j0; j <= j1; ++j) {
    __builtin_prefetch(gridwise_ostn15_nodes + i0 + Ostn15Columns * j);
    __builtin_prefetch(gridwise_ostn15_nodes + i1 + Ostn15Columns * j);
  }
}

PositionStatus GridToEtrs89(double easting, double northing, double& latitude,
                            double& longitude) noexcept {
  latitude = longitude = NaN;
  if (const PositionStatus status = CheckEastNorth(easting, northing);
      status != PositionStatus::Ok)
    return status;
  double se, sn;
  if (!Ostn15Shifts(easting, northing, se, sn)) return PositionStatus::OutsideOstn15;
  double x = easting - se, y = northing - sn;
  for (int step = 0;; ++step) {
    if (!Ostn15Shifts(x, y, se, sn)) return PositionStatus::OutsideOstn15;
    const double xNext = easting - se, yNext = northing - sn;
    const bool settled = std::fabs(xNext - x) <= Ostn15InverseTolerance &&
                         std::fabs(yNext - y) <= Ostn15InverseTolerance;
    x = xNext;
    y = yNext;
    if (settled) break;
    if (step == Ostn15MaxInverseSteps) return PositionStatus::NoPosition;
  }
  // The settled inverse, not the Ordnance Survey's series alone: the series
  // miss by up to 1.1 cm at the grid's east and west edges, so a position
  // they give would not project back onto its easting/northing there; the
  // settled answer projects back within OsGridInverseTolerance (0.1 mm)
  // everywhere. x and y are finite here, inside the nodes: only NoPosition
  // can fail it.
  if (OsGridInverse(OsGridGrs80, x, y, latitude, longitude) == PositionStatus::Ok)
    return PositionStatus::Ok;
  latitude = longitude = NaN;
  return PositionStatus::NoPosition;
}

}  // namespace gridwise

// OSTN15: the Ordnance Survey's transformation between ETRS89 (GPS positions
// in Great Britain) and the National Grid. Since 2016 it is the grid's
// definition: an ETRS89 position is projected on GRS80 with the grid's
// transverse Mercator (os_grid.h), then moved by east and north shifts
// interpolated between nodes every kilometre. The node data are compiled into
// the library (geodesy/data/ostn15/, Crown copyright, Ordnance Survey and the
// Ministry of Defence 2016, BSD-style licence).
//
// latitude, longitude: degrees, north and east positive, on ETRS89.
// easting, northing: metres from the National Grid's false origin (OSGB36).
#pragma once

#include <cstddef>
#include <cstdint>

#include "geodesy/position_status.h"

namespace gridwise {

// The nodes: every kilometre from easting 0 to 700 km and northing 0 to
// 1,250 km. The node at easting i km and northing j km is number i + 701 j.
inline constexpr int Ostn15Columns = 701;
inline constexpr int Ostn15Rows = 1251;
inline constexpr double Ostn15NodeSpacing = 1000.0;  // metres
inline constexpr double Ostn15MaxX = (Ostn15Columns - 1) * Ostn15NodeSpacing;  // metres, excluded
inline constexpr double Ostn15MaxY = (Ostn15Rows - 1) * Ostn15NodeSpacing;     // metres, excluded

// A node's shift in metres is (offset + value) / 1000, value from the data.
inline constexpr double Ostn15EastOffset = 82140.0;   // millimetres
inline constexpr double Ostn15NorthOffset = -84180.0; // millimetres

// The grid-to-ETRS89 iteration stops once neither coordinate moves by more
// than this (metres); no point of the nodes needs more than a few steps, the
// cap only guards against a pathological cell.
inline constexpr double Ostn15InverseTolerance = 1e-4;
inline constexpr int Ostn15MaxInverseSteps = 20;

// ETRS89 latitude/longitude to National Grid easting/northing: Ok,
// CheckLatLong's status (position_status.h), or OutsideOstn15 for a position
// beyond the nodes (no guess is made). On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus Etrs89ToGrid(double latitude, double longitude, double& easting,
                                        double& northing) noexcept;

// The same over arrays of count points: status[i], easting[i] and
// northing[i] as the one-point form gives them for latitude[i],
// longitude[i]. The nodes a point needs are fetched from memory while the
// next points are projected.
void Etrs89ToGrid(const double* latitude, const double* longitude, std::size_t count,
                  double* easting, double* northing, PositionStatus* status) noexcept;

// Asks for the memory of the nodes Etrs89ToGrid(latitude, longitude, ...)
// will read, so that a caller converting one point at a time can have them
// arrive while it works on the point before. Computes nothing else; any
// input is fine (nothing is asked for outside the nodes).
void Ostn15FetchNodes(double latitude, double longitude) noexcept;

// National Grid easting/northing to ETRS89 latitude/longitude, the exact
// inverse of Etrs89ToGrid: the shifts iterated, then the grid's settled
// inverse on GRS80 (os_grid.h), so that the answer projects back within
// 0.1 mm everywhere in the nodes (the Ordnance Survey's inverse series alone
// miss by up to 1.1 cm at the grid's east and west edges). Ok,
// CheckEastNorth's status, OutsideOstn15, or NoPosition where the iteration or
// the GRS80 inverse finds no position (which cannot happen inside the nodes;
// a guard). On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus GridToEtrs89(double easting, double northing, double& latitude,
                                        double& longitude) noexcept;

// The shifts (metres) at a position x, y on the GRS80 projection (metres),
// interpolated bilinearly between its cell's four nodes. False, with the
// shifts untouched, when x or y lies outside the nodes (or is NaN).
[[nodiscard]] bool Ostn15Shifts(double x, double y, double& eastShift,
                                double& northShift) noexcept;

// One node's shifts as the build weaves them from the data files' two
// arrays (interleave_shifts.py): unsigned 16-bit, east then north side by
// side, so that a cell's four nodes come in two runs of eight bytes. Node
// number i + 701 j.
struct Ostn15Node {
  std::uint16_t east;
  std::uint16_t north;
};

}  // namespace gridwise

// The nodes: defined in ostn15_data.S from geodesy/data/ostn15/ (the two
// files woven together at build time).
#ifndef GRIDWISE_OSTN15_NODES_AT_RUN_TIME
extern "C" const gridwise::Ostn15Node gridwise_ostn15_nodes[876951];
#else
// A build without the assembler's .incbin (WebAssembly) defines them itself
// and fills them once at start-up, before any conversion.
extern "C" gridwise::Ostn15Node gridwise_ostn15_nodes[876951];
#endif

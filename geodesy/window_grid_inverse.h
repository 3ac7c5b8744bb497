// The window grid's inverse projection: easting/northing back to
// latitude/longitude by iterating the window's forward projection from a
// fixed first estimate, until the miss is under one metre.
#pragma once

#include "geodesy/window_grid.h"

namespace gridwise {

inline constexpr double StartLatitude = 52.0;   // degrees: first estimate
inline constexpr double StartLongitude = -4.0;  // degrees: first estimate

// No target in the letter grid needs more than 20 iterations; the cap only
// stops targets far outside it, for which convergence is not assured.
inline constexpr int MaxInverseIterations = 100;

enum class InverseStatus {
  Converged,      // the last estimate is a real position that projects within
                  // 1 m of the target
  IterationCap,   // MaxInverseIterations ran without converging
  NotFinite,      // the target or an estimate is not a finite number
  OffTheEarth,    // the iteration settled, but on a latitude outside [-90, 90]
                  // or a longitude outside [-180, 180] degrees, or on an
                  // estimate that does not project back within 1 m: the
                  // easting/northing names no position
};

// True when a miss of dE, dN metres needs another correction: either is one
// metre or more in size once truncated toward zero (1.0 and -1.0 included).
bool MissesByAMetre(double dE, double dN) noexcept;

// Degrees per metre of arc on a sphere of the ellipsoid's semi-major axis
// (111,309.4795 m a degree): turns a miss in metres into a change of the
// estimate in degrees.
constexpr double MetresToDegrees() noexcept {
  return 1.0 / (WindowGrid.DegToRad * WindowGrid.SemiMajorAxis);
}

// One correction: projects (latitude, longitude), stores the misses in
// metres (target minus projected) in dE and dN, and moves the estimate by
// them, turned into degrees by k = MetresToDegrees().
void InverseStep(double easting, double northing, double k, double& latitude,
                 double& longitude, double& dE, double& dN) noexcept;

// easting, northing: metres from the false origin (the target).
// latitude, longitude: degrees, north and east positive; written on every call
// (the last estimate, also when the status is not Converged).
// iterations, if given, receives the number of corrections made.
[[nodiscard]] InverseStatus EastNorthToLatLong(double easting, double northing,
                                               double& latitude, double& longitude,
                                               int* iterations = nullptr) noexcept;

}  // namespace gridwise

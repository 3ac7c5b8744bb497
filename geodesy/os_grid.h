// The National Grid's transverse Mercator as the Ordnance Survey publishes
// it: its own series (meridian arc in the third flattening n, terms I to VI
// forward and VII to XIIA inverse) with the exact false origin. On Airy 1830
// it turns OSGB36 latitude/longitude into the grid; on GRS80 it is the first
// step of OSTN15.
//
// This is not the window's grid (grid_projection.h), whose northing offset is
// cut to whole metres and whose inverse stops within a metre; the two stay
// apart on purpose.
//
// latitude, longitude: degrees, north and east positive, on the ellipsoid's datum.
// easting, northing: metres from the grid's false origin.
#pragma once

#include <cstddef>

#include "geodesy/ellipsoid.h"

namespace gridwise {

// The grid's true and false origins and its scale, as the Ordnance Survey
// defines them (no whole-metre cut anywhere).
inline constexpr double OsTrueOriginLatitude = 49.0;    // phi0, degrees north
inline constexpr double OsTrueOriginLongitude = -2.0;   // lambda0, degrees (2 deg W)
inline constexpr double OsScaleFactor = 0.9996012717;   // F0 on the central meridian
inline constexpr double OsFalseEasting = 400000.0;      // E0, metres
inline constexpr double OsFalseNorthing = -100000.0;    // N0, metres

// What the per-point functions need of one ellipsoid, worked out once.
struct OsGridProjection {
  double aF0;          // a F0, metres
  double bF0;          // b F0, metres
  double e2;           // first eccentricity squared
  double oneOverOneMinusE2;  // 1 / (1 - e2): nu / rho = (1 - e2 sin^2 phi) / (1 - e2)
  double arc0;         // meridian-arc coefficient of (phi - phi0): 1 + n + 5/4 n^2 + 5/4 n^3
  double arc1;         // ... of sin(phi - phi0) cos(phi + phi0): 3n + 3n^2 + 21/8 n^3
  double arc2;         // ... of sin 2(phi - phi0) cos 2(phi + phi0): 15/8 n^2 + 15/8 n^3
  double arc3;         // ... of sin 3(phi - phi0) cos 3(phi + phi0): 35/24 n^3
};

// The projection's constants for an ellipsoid.
constexpr OsGridProjection MakeOsGridProjection(const Ellipsoid& ellipsoid) noexcept {
  const double n = ellipsoid.ThirdFlattening();
  const double n2 = n * n, n3 = n2 * n;
  return {ellipsoid.a * OsScaleFactor,
          ellipsoid.b * OsScaleFactor,
          ellipsoid.EccSquared(),
          1.0 / (1.0 - ellipsoid.EccSquared()),
          1.0 + n + 5.0 / 4.0 * n2 + 5.0 / 4.0 * n3,
          3.0 * n + 3.0 * n2 + 21.0 / 8.0 * n3,
          15.0 / 8.0 * n2 + 15.0 / 8.0 * n3,
          35.0 / 24.0 * n3};
}

// OSGB36: the National Grid proper.
inline constexpr OsGridProjection OsGridAiry1830 = MakeOsGridProjection(Airy1830);
// ETRS89 positions projected as the first step of OSTN15.
inline constexpr OsGridProjection OsGridGrs80 = MakeOsGridProjection(Grs80);

// How far the inverse is settled: the easting/northing of its answer lies
// within this distance of the target (metres).
inline constexpr double OsGridInverseTolerance = 1e-4;

// How far from the target (metres) the answer of the inverse series alone
// may project and still be an answer: the series miss by 1.1 cm at the
// grid's edges, by metres hundreds of kilometres beyond them.
inline constexpr double OsGridSeriesMaxMiss = 0.1;

// How far from the central meridian (degrees of longitude either side) the
// forward projection answers. The series are the grid's only within a few
// degrees of it (Great Britain lies within 7); they stay invertible, every
// answer settling back within a tenth of a millimetre, to about 30 degrees,
// and fold over beyond. Further off the forward answers OutOfRange.
inline constexpr double OsGridMaxLongitudeOffset = 20.0;

enum class OsGridStatus {
  Ok,
  NotFinite,    // an input is NaN or infinite
  OutOfRange,   // latitude outside [-90, 90] or longitude outside [-180, 180],
                // or more than OsGridMaxLongitudeOffset from the central meridian
  NoPosition,   // inverse: no latitude/longitude the forward answers for
                // projects close to the easting/northing (OsGridInverseTolerance
                // settled, OsGridSeriesMaxMiss by the series alone)
};

// Latitude/longitude to easting/northing. On anything but Ok the outputs are NaN.
[[nodiscard]] OsGridStatus OsGridForward(const OsGridProjection& projection, double latitude,
                                         double longitude, double& easting,
                                         double& northing) noexcept;

// The same over arrays of count points: status[i], easting[i] and
// northing[i] as the one-point form gives them for latitude[i],
// longitude[i], with no call per point.
void OsGridForward(const OsGridProjection& projection, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   OsGridStatus* status) noexcept;

// Easting/northing to latitude/longitude, settled until the answer projects
// within OsGridInverseTolerance of the target. On anything but Ok the outputs
// are NaN.
[[nodiscard]] OsGridStatus OsGridInverse(const OsGridProjection& projection, double easting,
                                         double northing, double& latitude,
                                         double& longitude) noexcept;

// The Ordnance Survey's inverse series alone (footpoint latitude, then VII
// to XIIA), unsettled: the inverse OSTN15 is defined with, which its
// published test figures follow to 1e-10 degree. Its answer projects back
// within 0.1 mm over the middle 400 km of the grid, within 1.1 cm at its
// east and west edges (easting 0 and 700 km). On anything but Ok the outputs
// are NaN.
[[nodiscard]] OsGridStatus OsGridInverseSeries(const OsGridProjection& projection,
                                               double easting, double northing,
                                               double& latitude, double& longitude) noexcept;

}  // namespace gridwise

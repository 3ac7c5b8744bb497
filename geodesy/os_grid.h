// The National Grid's transverse Mercator as the Ordnance Survey publishes
// it: its own series (meridian arc in the third flattening n, terms I to VI
// forward and VII to XIIA inverse) with the exact false origin. On Airy 1830
// it turns OSGB36 latitude/longitude into the grid; on GRS80 it is the first
// step of OSTN15.
//
// This is not the window's grid (window_grid.h), whose northing offset is
// cut to whole metres and whose inverse stops within a metre; the two stay
// apart on purpose, and share only the constants below.
//
// latitude, longitude: degrees, north and east positive, on the ellipsoid's datum.
// easting, northing: metres from the grid's false origin.
#pragma once

#include <cstddef>

#include "geodesy/ellipsoid.h"
#include "geodesy/position_status.h"

namespace gridwise {

// The grid's true and false origins and its scale, as the Ordnance Survey
// defines them (no whole-metre cut anywhere).
inline constexpr double OsTrueOriginLatitude = 49.0;    // phi0, degrees north
inline constexpr double OsTrueOriginLongitude = -2.0;   // lambda0, degrees (2 deg W)
inline constexpr double OsScaleFactor = 0.9996012717;   // F0 on the central meridian
inline constexpr double OsFalseEasting = 400000.0;      // E0, metres
inline constexpr double OsFalseNorthing = -100000.0;    // N0, metres

// sin and cos by their Taylor series, for the constants below (std::sin is
// not constexpr); for |x| <= 1 radian, 14 terms settle every bit.
namespace os_grid_detail {
constexpr double TaylorSin(double x) noexcept {
  double term = x, sum = x;
  for (int k = 1; k < 14; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
constexpr double TaylorCos(double x) noexcept {
  double term = 1.0, sum = 1.0;
  for (int k = 1; k < 14; ++k) {
    term *= -x * x / ((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}
}  // namespace os_grid_detail

// What the per-point functions need of one ellipsoid, worked out once.
//
// The meridian arc from phi0 is, with sin(x - y) cos(x + y) = (sin 2x - sin 2y) / 2,
//   M = b F0 arc0 (mu(phi) - mu(phi0)),
//   mu(phi) = phi - h1 sin 2phi + h2 sin 4phi - h3 sin 6phi,  hk = arck / (2 arc0),
// a rectifying latitude. Its inverse, phi = mu + foot1 sin 2mu + foot2 sin 4mu
// + foot3 sin 6mu + foot4 sin 8mu, gives the inverse's footpoint latitude
// without iterating. The coefficients are the exact meridian's inverse series
//   (3/2 n - 27/32 n^3) sin 2mu + (21/16 n^2 - 55/32 n^4) sin 4mu
//   + 151/96 n^3 sin 6mu + 1097/512 n^4 sin 8mu
// less the n^4 terms by which the arc above, cut after n^3, differs from the
// exact one ((21/16, -45/64, 35/48, -315/512) n^4 in sin 2, 4, 6, 8 phi), so
// that they invert this arc to about a micrometre (the n^5 terms), where
// the exact series alone would miss it by 0.13 mm.
struct OsGridProjection {
  double aF0;          // a F0, metres
  double bF0;          // b F0, metres
  double e2;           // first eccentricity squared
  double oneOverOneMinusE2;  // 1 / (1 - e2): nu / rho = (1 - e2 sin^2 phi) / (1 - e2)
  double oneOverAF0;   // 1 / (a F0), per metre: 1 / nu = sqrt(1 - e2 sin^2 phi) / (a F0)
  double arc0;         // meridian-arc coefficient of (phi - phi0): 1 + n + 5/4 n^2 + 5/4 n^3
  double arc1;         // ... of sin(phi - phi0) cos(phi + phi0): 3n + 3n^2 + 21/8 n^3
  double arc2;         // ... of sin 2(phi - phi0) cos 2(phi + phi0): 15/8 n^2 + 15/8 n^3
  double arc3;         // ... of sin 3(phi - phi0) cos 3(phi + phi0): 35/24 n^3
  double footScale;    // 1 / (b F0 arc0): radians of mu per metre of arc
  double footMu0;      // mu(phi0), radians
  double foot1;        // 3/2 n - 27/32 n^3 - 21/16 n^4
  double foot2;        // 21/16 n^2 - 65/64 n^4
  double foot3;        // 151/96 n^3 - 35/48 n^4
  double foot4;        // 353/128 n^4
};

// The projection's constants for an ellipsoid.
constexpr OsGridProjection MakeOsGridProjection(const Ellipsoid& ellipsoid) noexcept {
  const double n = ellipsoid.ThirdFlattening();
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  const double arc0 = 1.0 + n + 5.0 / 4.0 * n2 + 5.0 / 4.0 * n3;
  const double arc1 = 3.0 * n + 3.0 * n2 + 21.0 / 8.0 * n3;
  const double arc2 = 15.0 / 8.0 * n2 + 15.0 / 8.0 * n3;
  const double arc3 = 35.0 / 24.0 * n3;
  // sin 2phi0, sin 4phi0 and sin 6phi0 from the multiple-angle identities.
  const double phi0 = OsTrueOriginLatitude * DegToRad;
  const double s0 = os_grid_detail::TaylorSin(phi0), c0 = os_grid_detail::TaylorCos(phi0);
  const double sin2 = 2.0 * s0 * c0, cos2 = c0 * c0 - s0 * s0;
  const double sin4 = 2.0 * sin2 * cos2, sin6 = sin2 * (3.0 - 4.0 * sin2 * sin2);
  return {ellipsoid.a * OsScaleFactor,
          ellipsoid.b * OsScaleFactor,
          ellipsoid.EccSquared(),
          1.0 / (1.0 - ellipsoid.EccSquared()),
          1.0 / (ellipsoid.a * OsScaleFactor),
          arc0,
          arc1,
          arc2,
          arc3,
          1.0 / (ellipsoid.b * OsScaleFactor * arc0),
          phi0 - (arc1 * sin2 - arc2 * sin4 + arc3 * sin6) / (2.0 * arc0),
          3.0 / 2.0 * n - 27.0 / 32.0 * n3 - 21.0 / 16.0 * n4,
          21.0 / 16.0 * n2 - 65.0 / 64.0 * n4,
          151.0 / 96.0 * n3 - 35.0 / 48.0 * n4,
          353.0 / 128.0 * n4};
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

// A zone where the inverse series alone land within half of
// OsGridInverseTolerance of their target (a dense sweep in the tests shows
// it, on both ellipsoids), so that the settled inverse takes their answer
// without projecting it back to check: eastings within
// OsGridSeriesTrustedOffset of the false easting, northings from
// OsGridSeriesTrustedSouth to OsGridSeriesTrustedNorth (metres). The middle
// of Great Britain, from the Channel to Shetland; the series miss grows with
// the distance from the central meridian and with the latitude.
inline constexpr double OsGridSeriesTrustedOffset = 150000.0;
inline constexpr double OsGridSeriesTrustedSouth = -200000.0;
inline constexpr double OsGridSeriesTrustedNorth = 1400000.0;

// How far from the central meridian (degrees of longitude either side) the
// forward projection answers. The series are the grid's only within a few
// degrees of it (Great Britain lies within 7); they stay invertible, every
// answer settling back within a tenth of a millimetre, to about 30 degrees,
// and fold over beyond. Further off the forward answers FarFromGrid.
inline constexpr double OsGridMaxLongitudeOffset = 20.0;

// Latitude/longitude to easting/northing: Ok, or CheckLatLong's status
// (position_status.h), or FarFromGrid more than OsGridMaxLongitudeOffset from
// the central meridian. On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus OsGridForward(const OsGridProjection& projection, double latitude,
                                         double longitude, double& easting,
                                         double& northing) noexcept;

// The same over arrays of count points: status[i], easting[i] and
// northing[i] as the one-point form gives them for latitude[i],
// longitude[i], with no call per point.
void OsGridForward(const OsGridProjection& projection, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   PositionStatus* status) noexcept;

// Easting/northing to latitude/longitude, settled until the answer projects
// within OsGridInverseTolerance of the target: Ok, CheckEastNorth's status,
// or NoPosition when no latitude/longitude the forward answers for projects
// close to the easting/northing. On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus OsGridInverse(const OsGridProjection& projection, double easting,
                                         double northing, double& latitude,
                                         double& longitude) noexcept;

// The Ordnance Survey's inverse series alone (footpoint latitude, then VII
// to XIIA), unsettled: the published OSTN15 test figures for the way back
// follow it to 1e-10 degree, though GridToEtrs89 (ostn15.h) settles its
// answer instead, so that it projects back onto the grid. Its answer projects back
// within 0.1 mm over the middle 400 km of the grid, within 1.1 cm at its
// east and west edges (easting 0 and 700 km); NoPosition where it projects
// back further than OsGridSeriesMaxMiss. On anything but Ok the outputs are
// NaN.
[[nodiscard]] PositionStatus OsGridInverseSeries(const OsGridProjection& projection,
                                               double easting, double northing,
                                               double& latitude, double& longitude) noexcept;

}  // namespace gridwise

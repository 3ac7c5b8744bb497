// The window's grid: the National Grid as the window has always computed it,
// on Airy 1830 with the minor axis held to the centimetre and the northing
// offset cut to whole metres. Its constants, and the forward Transverse
// Mercator projection from latitude/longitude to easting/northing.
//
// The Ordnance Survey's grid (the published series with the exact false
// origin) is a separate model; this one keeps the window's figures to the
// last digit.
//
// Latitudes and longitudes are taken on the Airy 1830 ellipsoid as they are
// (OSGB36); no datum shift is made. The scale factor, the central meridian
// and the false easting are the Ordnance Survey's (os_grid.h); only the
// northing offset is the window's own.
#pragma once

#include "geodesy/ellipsoid.h"
#include "geodesy/os_grid.h"

namespace gridwise {

// The derived constants of the window's grid, fixed at compile time.
struct WindowGridConstants {
  double SemiMajorAxis;     // a, metres (Airy 1830)
  double SemiMinorAxis;     // b, metres (Airy 1830, to the centimetre)
  double DegToRad;          // radians per degree
  double EccSquared;        // e^2 = (a^2 - b^2) / a^2
  double SecondEccSquared;  // e'^2 = (a^2 - b^2) / b^2
  double EccFourth;         // e^4, only for the arc coefficients
  double EccSixth;          // e^6, only for the arc coefficients
  double ArcCoeff0;         // meridian-arc coefficient of phi
  double ArcCoeff2;         // meridian-arc coefficient of sin 2 phi
  double ArcCoeff4;         // meridian-arc coefficient of sin 4 phi
  double NorthingOffset;    // metres subtracted from every northing
};

namespace window_grid_detail {

// F0 times the meridian arc from the equator to the true origin's latitude,
// 49 deg N (5,427,063.7958 m), plus the false northing's 100,000 m, cut to
// whole metres. The cut is kept: every northing of the window's references
// depends on it, and the true origin projects to northing -99,999.2042.
inline constexpr double CutNorthingOffset = 5527063.0;  // metres

constexpr WindowGridConstants Derive(const Ellipsoid& figure) noexcept {
  WindowGridConstants c{};
  c.SemiMajorAxis = figure.a;
  c.SemiMinorAxis = figure.b;
  c.NorthingOffset = CutNorthingOffset;
  c.DegToRad = DegToRad;
  const double a2 = c.SemiMajorAxis * c.SemiMajorAxis;
  const double b2 = c.SemiMinorAxis * c.SemiMinorAxis;
  c.EccSquared = (a2 - b2) / a2;
  c.SecondEccSquared = (a2 - b2) / b2;
  c.EccFourth = c.EccSquared * c.EccSquared;
  c.EccSixth = c.EccSquared * c.EccFourth;
  const double e2 = c.EccSquared, e4 = c.EccFourth, e6 = c.EccSixth;
  // The factors are the series' fractions 3/4, 45/64, 175/256, 15/16,
  // 525/512, 15/64 and 105/256, written so that the sums round as they
  // always have (the order of the terms shows in the last digit).
  c.ArcCoeff0 = 0.75 * e2 + 1.0 + 0.703125 * e4 + 0.68359375 * e6;
  c.ArcCoeff2 = 0.75 * e2 + 0.9375 * e4 + 1.025390625 * e6;
  c.ArcCoeff4 = 0.234375 * e4 + 0.41015625 * e6;
  return c;
}

}  // namespace window_grid_detail

// The window's grid constants.
inline constexpr WindowGridConstants WindowGrid =
    window_grid_detail::Derive(WindowAiry1830);

// The window's forward projection.
// latitude, longitude: degrees, north and east positive.
// easting, northing: metres from the grid's false origin, fractions kept.
// Checks nothing: every finite input yields the values of the series.
void LatLongToEastNorth(double latitude, double longitude, double& easting,
                        double& northing) noexcept;

}  // namespace gridwise

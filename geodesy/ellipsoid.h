// The ellipsoids of Great Britain's coordinates, each from its two axes, with
// the quantities the projections and datum shifts derive from them.
#pragma once

#include <numbers>

namespace gridwise {

// Radians per degree. (atan(1) / 45, as the grid has always formed it, is
// the same double.)
inline constexpr double DegToRad = std::numbers::pi / 180.0;

// An ellipsoid of revolution. a and b are metres; the rest follow from them.
struct Ellipsoid {
  double a;  // semi-major axis, metres
  double b;  // semi-minor axis, metres

  // First eccentricity squared, (a^2 - b^2) / a^2.
  constexpr double EccSquared() const noexcept { return (a * a - b * b) / (a * a); }
  // Second eccentricity squared, (a^2 - b^2) / b^2.
  constexpr double SecondEccSquared() const noexcept { return (a * a - b * b) / (b * b); }
  // Third flattening n = (a - b) / (a + b), the parameter of the Ordnance
  // Survey's meridian-arc series.
  constexpr double ThirdFlattening() const noexcept { return (a - b) / (a + b); }
};

// Airy 1830: the figure of the OSGB36 datum, on which the National Grid is
// drawn. Axes as the Ordnance Survey publishes them.
inline constexpr Ellipsoid Airy1830{6377563.396, 6356256.909};

// Airy 1830 as the window's grid has always held it: the minor axis rounded
// to the centimetre. Its figures (and the tables that check them) depend on
// this value, so it stays a figure of its own.
inline constexpr Ellipsoid WindowAiry1830{6377563.396, 6356256.91};

// GRS80: the figure of ETRS89, the datum of GPS positions in Great Britain.
// Axes as the Ordnance Survey's OSTN15 method gives them.
inline constexpr Ellipsoid Grs80{6378137.0, 6356752.314140};

// WGS84 from its defining axis and flattening 1 / 298.257223563.
inline constexpr Ellipsoid Wgs84{6378137.0, 6378137.0 * (1.0 - 1.0 / 298.257223563)};

}  // namespace gridwise

// The National Grid's ellipsoid and projection constants, and the forward
// Transverse Mercator projection from latitude/longitude to easting/northing.
//
// Latitudes and longitudes are taken on the Airy 1830 ellipsoid as they are
// (OSGB36); no datum shift is made.
#pragma once

namespace gridwise {

// Process-wide grid constants. InitGridConstants() writes them once at
// start-up; afterwards they are only read.
struct GridConstants {
  double SemiMajorAxis = 0;     // a, metres (Airy 1830)
  double SemiMinorAxis = 0;     // b, metres (Airy 1830)
  double DegToRad = 0;          // radians per degree
  double EccSquared = 0;        // e^2 = (a^2 - b^2) / a^2
  double SecondEccSquared = 0;  // e'^2 = (a^2 - b^2) / b^2
  double EccFourth = 0;         // e^4, only for the arc coefficients
  double EccSixth = 0;          // e^6, only for the arc coefficients
  double ArcCoeff0 = 0;         // meridian-arc coefficient of phi
  double ArcCoeff2 = 0;         // meridian-arc coefficient of sin 2 phi
  double ArcCoeff4 = 0;         // meridian-arc coefficient of sin 4 phi
  double NorthingOffset = 0;    // metres subtracted from every northing
};

// The constants as InitGridConstants() last set them.
const GridConstants& Grid() noexcept;

// Fills the letter tables of the grid references, then sets the constants.
// Call once before any conversion; a second call sets the same values.
void InitGridConstants() noexcept;

// Fixed values of the grid's Transverse Mercator projection.
inline constexpr double ScaleFactor = 0.9996012717;  // F0 on the central meridian
inline constexpr double CentralMeridian = -2.0;      // degrees: 2 deg W
inline constexpr double FalseEasting = 400000.0;     // metres added to every easting

// latitude, longitude: degrees, north and east positive.
// easting, northing: metres from the grid's false origin, fractions kept.
// Checks nothing: every finite input yields the values of the series.
void LatLongToEastNorth(double latitude, double longitude, double& easting,
                        double& northing) noexcept;

}  // namespace gridwise

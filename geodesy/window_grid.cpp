#include "geodesy/window_grid.h"

#include <cmath>

namespace gridwise {

void LatLongToEastNorth(double latitude, double longitude, double& easting,
                        double& northing) noexcept {
  constexpr const WindowGridConstants& c = WindowGrid;
  // The series below is evaluated in Horner form and in this grouping so
  // that every figure reproduces to the last digit. Written out:
  //   E = E0 + F0 nu [A + (1 - T + eta2) A^3/6
  //                   + (5 - 18T + T^2 + 14 eta2 - 58 T eta2) A^5/120
  //                   + (61 - 479T + 179T^2 - T^3) A^7/5040]
  //   N = F0 M - offset + F0 nu t [A^2/2 + (5 - T + 9 eta2 + 4 eta2^2) A^4/24
  //                                + (61 - 58T + T^2 + 270 eta2 - 330 T eta2) A^6/720]
  const double dLambda = (longitude - OsTrueOriginLongitude) * c.DegToRad;
  const double phi = c.DegToRad * latitude;
  const double t = std::tan(phi);
  const double T = t * t;
  const double cosPhi = std::cos(phi);
  const double A = cosPhi * dLambda;
  const double X = A * A;
  const double eta2 = cosPhi * cosPhi * c.SecondEccSquared;
  const double sinPhi = std::sin(phi);
  // Radius of curvature in the prime vertical.
  const double nu = c.SemiMajorAxis / std::sqrt(1.0 - c.EccSquared * sinPhi * sinPhi);

  const double p7 = (61.0 - T * (479.0 - 179.0 * T + T * T)) / 5040.0;
  const double p5 = (5.0 - T * (18.0 - T) + (14.0 - 58.0 * T) * eta2) / 120.0;
  const double p3 = (1.0 - T + eta2) / 6.0;
  const double nuF = OsScaleFactor * nu;
  double e = (((p7 * X + p5) * X + p3) * X + 1.0) * (nuF * A);

  // Meridian arc from the equator, to the sin 4 phi term.
  const double M = (c.ArcCoeff0 * phi - std::sin(2.0 * phi) * (c.ArcCoeff2 / 2.0) +
                    std::sin(4.0 * phi) * (c.ArcCoeff4 / 4.0)) *
                   ((1.0 - c.EccSquared) * c.SemiMajorAxis);
  // H carries the half of A^2/2; so Q4 and Q6 divide by 12 and 360.
  const double H = nuF * t / 2.0;
  const double q4 = (eta2 * (4.0 * eta2 + 9.0) + (5.0 - T)) / 12.0;
  const double q6 = (61.0 - T * (58.0 - T) + (270.0 - 330.0 * T) * eta2) / 360.0;
  double n = ((q6 * X + q4) * X + 1.0) * (H * X) + OsScaleFactor * M;

  easting = e + OsFalseEasting;
  northing = n - c.NorthingOffset;
}

}  // namespace gridwise

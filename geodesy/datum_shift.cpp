#include "geodesy/datum_shift.h"

#include <cmath>

#include "geodesy/ellipsoid.h"

namespace gridwise {
namespace {

// The window's Airy 1830 (minor axis to the centimetre), as this
// transformation has always used it; WGS84 from its axis and flattening.
constexpr const Ellipsoid& Airy = WindowAiry1830;

constexpr double ArcSecondToRad = DegToRad / 3600.0;

// OSGB36 to WGS84, position-vector convention: translations in metres,
// rotations in arc-seconds, scale in parts per million. (The published
// WGS84 to OSGB36 set is the same with every sign changed.)
constexpr double Tx = 446.448, Ty = -125.157, Tz = 542.060;
constexpr double Rx = 0.1502 * ArcSecondToRad, Ry = 0.2470 * ArcSecondToRad,
                 Rz = 0.8421 * ArcSecondToRad;
constexpr double Scale = -20.4894e-6;

struct Cartesian {
  double x, y, z;
};

Cartesian ToCartesian(const Ellipsoid& el, double latitude, double longitude) noexcept {
  const double phi = latitude * DegToRad, lambda = longitude * DegToRad;
  const double s = std::sin(phi), c = std::cos(phi);
  const double nu = el.a / std::sqrt(1.0 - el.EccSquared() * s * s);
  return {nu * c * std::cos(lambda), nu * c * std::sin(lambda), (1.0 - el.EccSquared()) * nu * s};
}

void FromCartesian(const Ellipsoid& el, const Cartesian& p, double& latitude,
                   double& longitude) noexcept {
  // Points here lie within kilometres of the surface, so no overflow-safe
  // hypot is needed.
  const double r = std::sqrt(p.x * p.x + p.y * p.y);
  // Bowring's closed form is good to well under a micrometre for points near
  // the surface; one exact fixed-point step then settles the last bits. The
  // form is taken through tangents, without arc functions:
  //   tan theta = z a / (r b),
  //   tan phi0 = (z + e'^2 b sin^3 theta) / (r - e^2 a cos^3 theta).
  const double tanTheta = (p.z * el.a) / (r * el.b);
  const double ct = 1.0 / std::sqrt(1.0 + tanTheta * tanTheta);
  const double st = tanTheta * ct;
  const double tanStart =
      (p.z + el.SecondEccSquared() * el.b * st * st * st) / (r - el.EccSquared() * el.a * ct * ct * ct);
  const double s = tanStart / std::sqrt(1.0 + tanStart * tanStart);  // sin phi0
  const double nu = el.a / std::sqrt(1.0 - el.EccSquared() * s * s);
  latitude = std::atan2(p.z + el.EccSquared() * nu * s, r) / DegToRad;
  longitude = std::atan2(p.y, p.x) / DegToRad;
}

// x' = t + (1 + s) x + r ^ x, with the small-angle rotation.
Cartesian Helmert(const Cartesian& p) noexcept {
  return {Tx + (1.0 + Scale) * p.x - Rz * p.y + Ry * p.z,
          Ty + Rz * p.x + (1.0 + Scale) * p.y - Rx * p.z,
          Tz - Ry * p.x + Rx * p.y + (1.0 + Scale) * p.z};
}

// The exact inverse of Helmert(): solves x' = t + M x for x by fixed-point
// steps (M differs from the identity by about 2e-5, so each step gains five
// digits).
Cartesian InverseHelmert(const Cartesian& q) noexcept {
  Cartesian p{q.x - Tx, q.y - Ty, q.z - Tz};
  const Cartesian d = p;
  for (int i = 0; i < 4; ++i) {
    p = {d.x - (Scale * p.x - Rz * p.y + Ry * p.z),
         d.y - (Rz * p.x + Scale * p.y - Rx * p.z),
         d.z - (-Ry * p.x + Rx * p.y + Scale * p.z)};
  }
  return p;
}

}  // namespace

void Osgb36ToWgs84(double latitude, double longitude, double& wgsLatitude,
                   double& wgsLongitude) noexcept {
  FromCartesian(Wgs84, Helmert(ToCartesian(Airy, latitude, longitude)), wgsLatitude,
                wgsLongitude);
}

void Wgs84ToOsgb36(double latitude, double longitude, double& osgbLatitude,
                   double& osgbLongitude) noexcept {
  FromCartesian(Airy, InverseHelmert(ToCartesian(Wgs84, latitude, longitude)),
                osgbLatitude, osgbLongitude);
}

}  // namespace gridwise

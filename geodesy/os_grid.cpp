#include "geodesy/os_grid.h"

#include <cmath>
#include <algorithm>
#include <limits>

namespace gridwise {
namespace {

constexpr double Phi0 = OsTrueOriginLatitude * DegToRad;     // radians
constexpr double Lambda0 = OsTrueOriginLongitude * DegToRad; // radians
constexpr double HalfPi = std::numbers::pi / 2.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// No real position lies further along the central meridian from the true
// origin's parallel than the pole opposite (about 15,400 km on the grid's
// scale), nor, for the series, further east or west than this; beyond these
// the inverse answers NoPosition at once.
constexpr double MaxArc = 1.6e7;     // metres
constexpr double MaxOffset = 1.0e7;  // metres

// The settling of the inverse: Newton steps at most, and the largest miss
// (metres) it starts from; anything further off is not this target's
// position.
constexpr int MaxSettleSteps = 8;
constexpr double MaxSettleMiss = 1.0e4;

// sin and cos of the true origin's latitude, by their Taylor series (std::sin
// is not constexpr); 49 degrees is 0.855 radians, so 14 terms settle every bit.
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
constexpr double SinPhi0 = TaylorSin(Phi0);
constexpr double CosPhi0 = TaylorCos(Phi0);

// The meridian arc from the true origin's latitude to phi (radians), metres
// on the grid's scale, from sin phi and cos phi (which the callers hold):
//   M = b F0 [ arc0 (phi - phi0) - arc1 sin(phi - phi0) cos(phi + phi0)
//            + arc2 sin 2(phi - phi0) cos 2(phi + phi0)
//            - arc3 sin 3(phi - phi0) cos 3(phi + phi0) ]
// The sines and cosines of the differences and sums come from the angle-sum
// and multiple-angle identities rather than six calls of sin and cos; they
// agree with the calls to a few units in the last place (under a nanometre).
[[gnu::always_inline]] inline double MeridianArc(const OsGridProjection& p, double phi,
                                                 double sinPhi, double cosPhi) noexcept {
  const double sd = sinPhi * CosPhi0 - cosPhi * SinPhi0;  // sin(phi - phi0)
  const double cd = cosPhi * CosPhi0 + sinPhi * SinPhi0;  // cos(phi - phi0)
  const double cs = cosPhi * CosPhi0 - sinPhi * SinPhi0;  // cos(phi + phi0)
  const double sd2 = 2.0 * sd * cd;                       // sin 2(phi - phi0)
  const double cs2 = 2.0 * cs * cs - 1.0;                 // cos 2(phi + phi0)
  const double sd3 = sd * (3.0 - 4.0 * sd * sd);          // sin 3(phi - phi0)
  const double cs3 = cs * (4.0 * cs * cs - 3.0);          // cos 3(phi + phi0)
  return p.bF0 * (p.arc0 * (phi - Phi0) - p.arc1 * sd * cs + p.arc2 * sd2 * cs2 -
                  p.arc3 * sd3 * cs3);
}

double MeridianArc(const OsGridProjection& p, double phi) noexcept {
  return MeridianArc(p, phi, std::sin(phi), std::cos(phi));
}

// Partial derivatives of the projection (metres per radian), for settling
// the inverse.
struct Slopes {
  double ePhi, eLambda, nPhi, nLambda;
};

// Terms I to VI at phi, dlambda (radians): the series with no checks; with
// slopes, also their derivatives. The terms in tan phi are written out in
// sin phi and cos phi (cos^3 phi tan^2 phi = cos phi sin^2 phi, and so on)
// and nu / rho is w / (1 - e^2), so that a point costs one square root and
// one division besides its sine and cosine; the terms agree with the
// textbook forms to a few units in their last place, far below the last
// bit of the easting and northing they add up to.
[[gnu::always_inline]] inline void Project(const OsGridProjection& p, double phi, double dlambda,
                                          double& easting, double& northing,
                                          Slopes* slopes = nullptr) noexcept {
  constexpr double Sixth = 1.0 / 6.0, TwentyFourth = 1.0 / 24.0, OneHundredTwentieth = 1.0 / 120.0,
                   SevenHundredTwentieth = 1.0 / 720.0;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double s2 = sinPhi * sinPhi, c2 = cosPhi * cosPhi;
  const double s4 = s2 * s2, c4 = c2 * c2, s2c2 = s2 * c2;
  const double w = 1.0 - p.e2 * s2;
  const double nu = p.aF0 / std::sqrt(w);
  const double nuOverRho = w * p.oneOverOneMinusE2;
  const double eta2 = nuOverRho - 1.0;
  const double nuSin = nu * sinPhi;
  const double nuCos = nu * cosPhi;

  const double I = MeridianArc(p, phi, sinPhi, cosPhi) + OsFalseNorthing;
  const double II = 0.5 * nuSin * cosPhi;
  // nu/24 sin cos^3 (5 - tan^2 + 9 eta^2)
  const double III = TwentyFourth * nuSin * cosPhi * (5.0 * c2 - s2 + 9.0 * eta2 * c2);
  // nu/720 sin cos^5 (61 - 58 tan^2 + tan^4)
  const double IIIA = SevenHundredTwentieth * nuSin * cosPhi * (61.0 * c4 - 58.0 * s2c2 + s4);
  const double IV = nuCos;
  // nu/6 cos^3 (nu/rho - tan^2)
  const double V = Sixth * nuCos * (nuOverRho * c2 - s2);
  // nu/120 cos^5 (5 - 18 tan^2 + tan^4 + 14 eta^2 - 58 tan^2 eta^2)
  const double VI = OneHundredTwentieth * nuCos *
                    (5.0 * c4 - 18.0 * s2c2 + s4 + eta2 * (14.0 * c4 - 58.0 * s2c2));

  const double l2 = dlambda * dlambda;
  northing = I + l2 * (II + l2 * (III + l2 * IIIA));       // I + II l^2 + III l^4 + IIIA l^6
  easting = OsFalseEasting + dlambda * (IV + l2 * (V + l2 * VI));  // E0 + IV l + V l^3 + VI l^5

  if (slopes != nullptr) {
    // Along the parallel straight from the series; along the meridian from
    // conformality (the Cauchy-Riemann equations in longitude and isometric
    // latitude, d q = rho / (nu cos phi) d phi), which the series keep to
    // far better than a Newton step needs.
    const double eLambda = IV + l2 * (3.0 * V + l2 * 5.0 * VI);
    const double nLambda = dlambda * (2.0 * II + l2 * (4.0 * III + l2 * 6.0 * IIIA));
    const double q = 1.0 / (nuOverRho * cosPhi);
    *slopes = {-nLambda * q, eLambda, eLambda * q, nLambda};
  }
}

// Terms VII to XIIA: the closed inverse series from the footpoint latitude
// phiF (radians) and d = E - E0 (metres).
void InverseSeries(const OsGridProjection& p, double phiF, double d, double& phi,
                   double& dlambda) noexcept {
  const double sinPhi = std::sin(phiF);
  const double cosPhi = std::cos(phiF);
  const double w = 1.0 - p.e2 * sinPhi * sinPhi;
  const double nu = p.aF0 / std::sqrt(w);
  const double rho = p.aF0 * (1.0 - p.e2) / (w * std::sqrt(w));
  const double eta2 = nu / rho - 1.0;
  const double t = sinPhi / cosPhi;
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double sec = 1.0 / cosPhi;
  const double nu3 = nu * nu * nu, nu5 = nu3 * nu * nu, nu7 = nu5 * nu * nu;

  const double VII = t / (2.0 * rho * nu);
  const double VIII = t / (24.0 * rho * nu3) * (5.0 + 3.0 * t2 + eta2 - 9.0 * t2 * eta2);
  const double IX = t / (720.0 * rho * nu5) * (61.0 + 90.0 * t2 + 45.0 * t4);
  const double X = sec / nu;
  const double XI = sec / (6.0 * nu3) * (nu / rho + 2.0 * t2);
  const double XII = sec / (120.0 * nu5) * (5.0 + 28.0 * t2 + 24.0 * t4);
  const double XIIA = sec / (5040.0 * nu7) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);

  const double d2 = d * d;
  phi = phiF - d2 * (VII - d2 * (VIII - d2 * IX));             // phi' - VII d^2 + VIII d^4 - IX d^6
  dlambda = d * (X - d2 * (XI - d2 * (XII - d2 * XIIA)));     // X d - XI d^3 + XII d^5 - XIIA d^7
}

// A pole's latitude (radians) as the arithmetic may leave it, a rounding
// beyond pi/2, put back on the pole; any other latitude as it is.
double OntoTheSphere(double phi) noexcept {
  constexpr double Rounding = 1e-12;  // radians, about 6 micrometres
  if (std::fabs(phi) > HalfPi && std::fabs(phi) <= HalfPi + Rounding)
    return std::copysign(HalfPi, phi);
  return phi;
}

// Moves (phi, dlambda), at most maxSteps times, until it projects within
// tolerance (metres) of the target, by Newton steps on the forward series
// (the inverse series alone miss by up to a centimetre at the grid's edges,
// more further out). True when settled; false when the position lands
// nowhere near the target (the series do not reach it).
bool Settle(const OsGridProjection& p, double easting, double northing, double tolerance,
            int maxSteps, double& phi, double& dlambda) noexcept {
  for (int i = 0;; ++i) {
    // A step past a pole (the slopes along the parallel vanish there) lands
    // on the pole.
    phi = std::clamp(phi, -HalfPi, HalfPi);
    if (!(std::fabs(dlambda) <= 2.0 * std::numbers::pi)) return false;
    double e, n;
    Slopes s;
    Project(p, phi, dlambda, e, n, &s);
    const double dE = easting - e, dN = northing - n;
    const double miss = std::hypot(dE, dN);
    if (miss < tolerance) return true;
    if (!(miss < MaxSettleMiss) || i == maxSteps) return false;
    const double det = s.ePhi * s.nLambda - s.eLambda * s.nPhi;
    if (!std::isfinite(det) || det == 0.0) return false;
    phi += (s.nLambda * dE - s.eLambda * dN) / det;
    dlambda += (s.ePhi * dN - s.nPhi * dE) / det;
  }
}

}  // namespace

namespace {

// One point of the forward projection, for the one-point and the array
// forms alike.
[[gnu::always_inline]] inline OsGridStatus Forward(const OsGridProjection& projection,
                                                   double latitude, double longitude,
                                                   double& easting, double& northing) noexcept {
  easting = northing = NaN;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return OsGridStatus::NotFinite;
  if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0) ||
      !(std::fabs(longitude - OsTrueOriginLongitude) <= OsGridMaxLongitudeOffset))
    return OsGridStatus::OutOfRange;
  double e, n;
  Project(projection, latitude * DegToRad, longitude * DegToRad - Lambda0, e, n);
  easting = e;
  northing = n;
  return OsGridStatus::Ok;
}

}  // namespace

OsGridStatus OsGridForward(const OsGridProjection& projection, double latitude,
                           double longitude, double& easting, double& northing) noexcept {
  return Forward(projection, latitude, longitude, easting, northing);
}

void OsGridForward(const OsGridProjection& projection, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   OsGridStatus* status) noexcept {
  for (std::size_t i = 0; i < count; ++i)
    status[i] = Forward(projection, latitude[i], longitude[i], easting[i], northing[i]);
}

namespace {

// The inverse series from the footpoint latitude, then, when settle, Newton
// steps until the answer projects within OsGridInverseTolerance; otherwise
// the series' answer must project within OsGridSeriesMaxMiss.
OsGridStatus Inverse(const OsGridProjection& projection, double easting, double northing,
                     bool settle, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  if (!std::isfinite(easting) || !std::isfinite(northing)) return OsGridStatus::NotFinite;
  const double d = easting - OsFalseEasting;
  const double target = northing - OsFalseNorthing;
  // Every real position lies within a quarter meridian (about 10,000 km) of
  // the true origin's parallel, and the series reach far less far east or west.
  if (std::fabs(target) > MaxArc || std::fabs(d) > MaxOffset) return OsGridStatus::NoPosition;

  // The footpoint latitude: the meridian arc from phi0 equals N - N0.
  double phiF = target / projection.aF0 + Phi0;
  double m = MeridianArc(projection, phiF);
  for (int i = 0; i < 20 && std::fabs(target - m) >= 1e-5; ++i) {
    phiF += (target - m) / projection.aF0;
    m = MeridianArc(projection, phiF);
  }
  if (!(std::fabs(target - m) < 1e-5)) return OsGridStatus::NoPosition;
  phiF = OntoTheSphere(phiF);
  if (!(std::fabs(phiF) <= HalfPi)) return OsGridStatus::NoPosition;

  double phi, dlambda;
  InverseSeries(projection, phiF, d, phi, dlambda);
  // Within micrometres of a pole the terms in sec and tan phi' overflow the
  // series; the footpoint on the central meridian is then the start.
  if (!std::isfinite(phi) || !std::isfinite(dlambda) || !(std::fabs(dlambda) <= HalfPi)) {
    phi = phiF;
    dlambda = 0.0;
  }
  if (!Settle(projection, easting, northing, settle ? OsGridInverseTolerance : OsGridSeriesMaxMiss,
              settle ? MaxSettleSteps : 0, phi, dlambda))
    return OsGridStatus::NoPosition;
  // Settle leaves |phi| <= pi/2; in degrees that may round a hair past 90.
  const double lat = std::clamp(phi / DegToRad, -90.0, 90.0);
  // Only what the forward projection answers for is an answer here. An
  // answer beyond its band of longitude is moved onto the band's edge, and
  // kept only if it still projects as close: a rounding at the edge, or a
  // point by a pole, where any longitude serves.
  const double band = OsGridMaxLongitudeOffset * DegToRad;  // radians
  const double onBand = std::clamp(dlambda, -band, band);
  if (onBand != dlambda) {
    double e, n;
    Project(projection, phi, onBand, e, n);
    const double tolerance = settle ? OsGridInverseTolerance : OsGridSeriesMaxMiss;
    if (!(std::hypot(easting - e, northing - n) < tolerance)) return OsGridStatus::NoPosition;
  }
  const double lon = std::clamp((onBand + Lambda0) / DegToRad,
                                OsTrueOriginLongitude - OsGridMaxLongitudeOffset,
                                OsTrueOriginLongitude + OsGridMaxLongitudeOffset);
  latitude = lat;
  longitude = lon;
  return OsGridStatus::Ok;
}

}  // namespace

OsGridStatus OsGridInverse(const OsGridProjection& projection, double easting, double northing,
                           double& latitude, double& longitude) noexcept {
  return Inverse(projection, easting, northing, true, latitude, longitude);
}

OsGridStatus OsGridInverseSeries(const OsGridProjection& projection, double easting,
                                 double northing, double& latitude, double& longitude) noexcept {
  return Inverse(projection, easting, northing, false, latitude, longitude);
}

}  // namespace gridwise

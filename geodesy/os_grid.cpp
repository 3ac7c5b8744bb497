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

// A miss within this (metres), away from the poles, is gone after one step,
// to well under a nanometre: the series' miss anywhere in Great Britain
// (1.1 cm at the grid's edges) is, and the projection is as good as straight
// over a few centimetres. Such a step is the last and takes no check after
// it. Within centimetres of a pole a step may overshoot (the meridians
// crowd together), so there, north of about 84 degrees, every step is
// checked.
constexpr double OneStepMiss = 0.05;
constexpr double OneStepMinCos = 0.1;  // cos 84.3 degrees

// sin and cos of the true origin's latitude.
constexpr double SinPhi0 = os_grid_detail::TaylorSin(Phi0);
constexpr double CosPhi0 = os_grid_detail::TaylorCos(Phi0);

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

// A sine and cosine of one angle.
struct SinCos {
  double sin, cos;
};

// How far (radians) Turn turns an angle: within this the Taylor series below,
// cut after delta^7 and delta^8, are exact to 1e-19.
constexpr double MaxTurn = 0.03;

// sin and cos of a + delta from those of a, for |delta| <= MaxTurn, by the
// angle-sum identities, sin delta and cos delta by their Taylor series:
// about a dozen multiplications in place of a call of sin and cos, agreeing
// with the calls to a few units in the last place.
[[gnu::always_inline]] inline SinCos Turn(SinCos a, double delta) noexcept {
  const double d2 = delta * delta;
  // delta - delta^3/6 + delta^5/120 - delta^7/5040
  const double sinDelta =
      delta * (1.0 - d2 * (1.0 / 6.0) * (1.0 - d2 * (1.0 / 20.0) * (1.0 - d2 * (1.0 / 42.0))));
  // 1 - delta^2/2 + delta^4/24 - delta^6/720 + delta^8/40320
  const double cosDelta =
      1.0 - d2 * 0.5 *
                (1.0 - d2 * (1.0 / 12.0) *
                           (1.0 - d2 * (1.0 / 30.0) * (1.0 - d2 * (1.0 / 56.0))));
  return {a.sin * cosDelta + a.cos * sinDelta, a.cos * cosDelta - a.sin * sinDelta};
}

// Moves the latitude phi (radians), whose sine and cosine sc holds, to `to`,
// put on the nearer pole when beyond it, and brings sc along: turned when the
// step is short (as it is once the inverse is near its answer), from the
// library otherwise. The step is taken between the two doubles as they are
// held (to - phi is exact when to lies within a factor two of phi, as it
// does by a pole), so that sc stays the sine and cosine of phi itself even
// where cos phi is 1e-16.
[[gnu::always_inline]] inline void MoveTo(double to, double& phi, SinCos& sc) noexcept {
  to = std::clamp(to, -HalfPi, HalfPi);
  const double step = to - phi;
  sc = std::fabs(step) <= MaxTurn ? Turn(sc, step) : SinCos{std::sin(to), std::cos(to)};
  phi = to;
}

// Partial derivatives of the projection (metres per radian), for settling
// the inverse.
struct Slopes {
  double ePhi, eLambda, nPhi, nLambda;
};

// Terms I to VI at one latitude, and nu / rho there.
struct Terms {
  double I, II, III, IIIA, IV, V, VI, nuOverRho;
};

// Terms I to VI at phi (radians), from its sine and cosine. The terms in
// tan phi are written out in sin phi and cos phi (cos^3 phi tan^2 phi =
// cos phi sin^2 phi, and so on) and nu / rho is w / (1 - e^2), so that a
// latitude costs one square root and one division besides its sine and
// cosine; the terms agree with the textbook forms to a few units in their
// last place, far below the last bit of the easting and northing they add
// up to.
[[gnu::always_inline]] inline Terms TermsAt(const OsGridProjection& p, double phi, double sinPhi,
                                            double cosPhi) noexcept {
  constexpr double Sixth = 1.0 / 6.0, TwentyFourth = 1.0 / 24.0, OneHundredTwentieth = 1.0 / 120.0,
                   SevenHundredTwentieth = 1.0 / 720.0;
  const double s2 = sinPhi * sinPhi, c2 = cosPhi * cosPhi;
  const double s4 = s2 * s2, c4 = c2 * c2, s2c2 = s2 * c2;
  const double w = 1.0 - p.e2 * s2;
  const double nu = p.aF0 / std::sqrt(w);
  const double nuOverRho = w * p.oneOverOneMinusE2;
  const double eta2 = nuOverRho - 1.0;
  const double nuSin = nu * sinPhi;
  const double nuCos = nu * cosPhi;

  Terms t;
  t.I = MeridianArc(p, phi, sinPhi, cosPhi) + OsFalseNorthing;
  t.II = 0.5 * nuSin * cosPhi;
  // nu/24 sin cos^3 (5 - tan^2 + 9 eta^2)
  t.III = TwentyFourth * nuSin * cosPhi * (5.0 * c2 - s2 + 9.0 * eta2 * c2);
  // nu/720 sin cos^5 (61 - 58 tan^2 + tan^4)
  t.IIIA = SevenHundredTwentieth * nuSin * cosPhi * (61.0 * c4 - 58.0 * s2c2 + s4);
  t.IV = nuCos;
  // nu/6 cos^3 (nu/rho - tan^2)
  t.V = Sixth * nuCos * (nuOverRho * c2 - s2);
  // nu/120 cos^5 (5 - 18 tan^2 + tan^4 + 14 eta^2 - 58 tan^2 eta^2)
  t.VI = OneHundredTwentieth * nuCos *
         (5.0 * c4 - 18.0 * s2c2 + s4 + eta2 * (14.0 * c4 - 58.0 * s2c2));
  t.nuOverRho = nuOverRho;
  return t;
}

// The easting and northing of the terms at dlambda (radians).
[[gnu::always_inline]] inline void Sum(const Terms& t, double dlambda, double& easting,
                                       double& northing) noexcept {
  const double l2 = dlambda * dlambda;
  northing = t.I + l2 * (t.II + l2 * (t.III + l2 * t.IIIA));          // I + II l^2 + III l^4 + IIIA l^6
  easting = OsFalseEasting + dlambda * (t.IV + l2 * (t.V + l2 * t.VI));  // E0 + IV l + V l^3 + VI l^5
}

// The projection's slopes at the terms' latitude and dlambda: along the
// parallel straight from the series; along the meridian from conformality
// (the Cauchy-Riemann equations in longitude and isometric latitude,
// d q = rho / (nu cos phi) d phi), which the series keep to far better than
// a Newton step needs.
[[gnu::always_inline]] inline Slopes SlopesAt(const Terms& t, double cosPhi,
                                              double dlambda) noexcept {
  const double l2 = dlambda * dlambda;
  const double eLambda = t.IV + l2 * (3.0 * t.V + l2 * 5.0 * t.VI);
  const double nLambda = dlambda * (2.0 * t.II + l2 * (4.0 * t.III + l2 * 6.0 * t.IIIA));
  const double q = 1.0 / (t.nuOverRho * cosPhi);
  return {-nLambda * q, eLambda, eLambda * q, nLambda};
}

// The footpoint latitude phi' (radians), where the meridian arc from phi0 is
// `arc` metres, with its sine and cosine: the inverse series of the
// rectifying latitude mu (see OsGridProjection), one sine and cosine in all.
// The meridian arc to it comes within about a micrometre of `arc`, closer
// than the Ordnance Survey's iteration on M (a sine and cosine a step, until
// |N - N0 - M| < 0.01 mm) settles.
[[gnu::always_inline]] inline double Footpoint(const OsGridProjection& p, double arc,
                                               SinCos& sc) noexcept {
  const double mu = p.footMu0 + arc * p.footScale;
  const SinCos m{std::sin(mu), std::cos(mu)};
  // foot1 sin 2mu + foot2 sin 4mu + foot3 sin 6mu + foot4 sin 8mu by
  // Clenshaw's sum: b_k = foot_k + 2 cos 2mu b_{k+1} - b_{k+2}, the sum b_1 sin 2mu.
  const double x = 2.0 * (m.cos - m.sin) * (m.cos + m.sin);  // 2 cos 2mu
  const double b4 = p.foot4;
  const double b3 = p.foot3 + x * b4;
  const double b2 = p.foot2 + x * b3 - b4;
  const double b1 = p.foot1 + x * b2 - b3;
  const double phi = mu + b1 * (2.0 * m.sin * m.cos);
  // phi - mu is under 0.003 radians (foot1 is 3/2 n), well within a Turn.
  sc = Turn(m, phi - mu);
  return phi;
}

// Terms VII to XIIA: the closed inverse series from the footpoint latitude
// phiF (radians, its sine and cosine in foot) and d = E - E0 (metres). With
// u = d / nu they read
//   phi = phi' - VII d^2 + VIII d^4 - IX d^6
//       = phi' - nu/rho tan phi' [u^2/2 - u^4/24 (5 + 3 tan^2 + eta^2 - 9 tan^2 eta^2)
//                                 + u^6/720 (61 + 90 tan^2 + 45 tan^4)]
//   dlambda = X d - XI d^3 + XII d^5 - XIIA d^7
//           = sec phi' [u - u^3/6 (nu/rho + 2 tan^2) + u^5/120 (5 + 28 tan^2 + 24 tan^4)
//                       - u^7/5040 (61 + 662 tan^2 + 1320 tan^4 + 720 tan^6)]
// (VII = tan/(2 rho nu), VIII = tan/(24 rho nu^3)(...), ..., X = sec/nu,
// XI = sec/(6 nu^3)(...), ...), so that the footpoint costs one square root
// and one division; the sums agree with the textbook terms to a few units
// in their last place.
void InverseSeries(const OsGridProjection& p, double phiF, SinCos foot, double d, double& phi,
                   double& dlambda) noexcept {
  const double w = 1.0 - p.e2 * foot.sin * foot.sin;
  const double u = d * std::sqrt(w) * p.oneOverAF0;  // d / nu
  const double nuOverRho = w * p.oneOverOneMinusE2;
  const double eta2 = nuOverRho - 1.0;
  const double sec = 1.0 / foot.cos;
  const double t = foot.sin * sec;
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double u2 = u * u;

  const double seven = 0.5;
  const double eight = (1.0 / 24.0) * (5.0 + 3.0 * t2 + eta2 - 9.0 * t2 * eta2);
  const double nine = (1.0 / 720.0) * (61.0 + 90.0 * t2 + 45.0 * t4);
  const double ten = 1.0;
  const double eleven = (1.0 / 6.0) * (nuOverRho + 2.0 * t2);
  const double twelve = (1.0 / 120.0) * (5.0 + 28.0 * t2 + 24.0 * t4);
  const double twelveA = (1.0 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);

  phi = phiF - nuOverRho * t * u2 * (seven - u2 * (eight - u2 * nine));
  dlambda = sec * u * (ten - u2 * (eleven - u2 * (twelve - u2 * twelveA)));
}

// A pole's latitude (radians) as the arithmetic may leave it, a rounding
// beyond pi/2, put back on the pole; any other latitude as it is.
double OntoTheSphere(double phi) noexcept {
  constexpr double Rounding = 1e-12;  // radians, about 6 micrometres
  if (std::fabs(phi) > HalfPi && std::fabs(phi) <= HalfPi + Rounding)
    return std::copysign(HalfPi, phi);
  return phi;
}

// Room (metres) the settling keeps below its tolerance: turning the answer
// into degrees and the library's sines of them may move where it projects by
// nanometres, and the tolerance holds for the degrees the caller receives.
constexpr double RoundingRoom = 1e-8;

// Whether a miss of (dE, dN) metres lies within tolerance (metres), room kept.
[[gnu::always_inline]] inline bool Within(double dE, double dN, double tolerance) noexcept {
  const double within = tolerance - RoundingRoom;
  return dE * dE + dN * dN < within * within;  // hypot(dE, dN) < within, without a call
}

// Moves (phi, dlambda), phi's sine and cosine in sc, at most maxSteps times,
// until it projects within tolerance (metres) of the target, by Newton steps
// on the forward series (the inverse series alone miss by up to a
// centimetre at the grid's edges, more further out). Each check is one
// forward projection; near the answer its sine and cosine come from turning
// the last ones, so a step costs no call of sin or cos. True when settled;
// false when the position lands nowhere near the target (the series do not
// reach it).
bool Settle(const OsGridProjection& p, double easting, double northing, double tolerance,
            int maxSteps, double& phi, SinCos& sc, double& dlambda) noexcept {
  for (int i = 0;; ++i) {
    if (!(std::fabs(dlambda) <= 2.0 * std::numbers::pi)) return false;
    const Terms terms = TermsAt(p, phi, sc.sin, sc.cos);
    double e, n;
    Sum(terms, dlambda, e, n);
    const double dE = easting - e, dN = northing - n;
    if (Within(dE, dN, tolerance)) return true;
    if (!Within(dE, dN, MaxSettleMiss) || i == maxSteps) return false;
    const bool lastStep = Within(dE, dN, OneStepMiss) && std::fabs(sc.cos) > OneStepMinCos;
    const Slopes s = SlopesAt(terms, sc.cos, dlambda);
    const double det = s.ePhi * s.nLambda - s.eLambda * s.nPhi;
    if (!std::isfinite(det) || det == 0.0) return false;
    const double overDet = 1.0 / det;
    dlambda += (s.ePhi * dN - s.nPhi * dE) * overDet;
    // A step past a pole (the slopes along the parallel vanish there) lands
    // on the pole.
    MoveTo(phi + (s.nLambda * dE - s.eLambda * dN) * overDet, phi, sc);
    if (lastStep) return true;
  }
}

}  // namespace

namespace {

// One point of the forward projection, for the one-point and the array
// forms alike.
[[gnu::always_inline]] inline PositionStatus Forward(const OsGridProjection& projection,
                                                     double latitude, double longitude,
                                                     double& easting, double& northing) noexcept {
  easting = northing = NaN;
  if (const PositionStatus status = CheckLatLong(latitude, longitude);
      status != PositionStatus::Ok)
    return status;
  if (!(std::fabs(longitude - OsTrueOriginLongitude) <= OsGridMaxLongitudeOffset))
    return PositionStatus::FarFromGrid;
  const double phi = latitude * DegToRad;
  double e, n;
  Sum(TermsAt(projection, phi, std::sin(phi), std::cos(phi)), longitude * DegToRad - Lambda0, e,
      n);
  easting = e;
  northing = n;
  return PositionStatus::Ok;
}

}  // namespace

PositionStatus OsGridForward(const OsGridProjection& projection, double latitude,
                             double longitude, double& easting, double& northing) noexcept {
  return Forward(projection, latitude, longitude, easting, northing);
}

void OsGridForward(const OsGridProjection& projection, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   PositionStatus* status) noexcept {
  for (std::size_t i = 0; i < count; ++i)
    status[i] = Forward(projection, latitude[i], longitude[i], easting[i], northing[i]);
}

namespace {

// The inverse series from the footpoint latitude, then, when settle, Newton
// steps until the answer projects within OsGridInverseTolerance; otherwise
// the series' answer must project within OsGridSeriesMaxMiss. Over Great
// Britain a point costs one sine and cosine (the footpoint's) and, outside
// the series' trusted zone, one forward projection without any (the check,
// or a step where the series miss by more than the tolerance).
PositionStatus Inverse(const OsGridProjection& projection, double easting, double northing,
                       bool settle, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  if (const PositionStatus status = CheckEastNorth(easting, northing);
      status != PositionStatus::Ok)
    return status;
  const double d = easting - OsFalseEasting;
  const double target = northing - OsFalseNorthing;
  // Every real position lies within a quarter meridian (about 10,000 km) of
  // the true origin's parallel, and the series reach far less far east or west.
  if (std::fabs(target) > MaxArc || std::fabs(d) > MaxOffset) return PositionStatus::NoPosition;

  // The footpoint latitude: the meridian arc from phi0 equals N - N0.
  SinCos footSc;
  double phiF = Footpoint(projection, target, footSc);
  if (const double onSphere = OntoTheSphere(phiF); onSphere != phiF) MoveTo(onSphere, phiF, footSc);
  if (!(std::fabs(phiF) <= HalfPi)) return PositionStatus::NoPosition;

  double seriesPhi, seriesDlambda;
  InverseSeries(projection, phiF, footSc, d, seriesPhi, seriesDlambda);
  // Within micrometres of a pole the terms in sec and tan phi' overflow the
  // series; the footpoint on the central meridian is then the start.
  double phi = phiF, dlambda = 0.0;
  SinCos sc = footSc;
  const bool fromSeries = std::isfinite(seriesPhi) && std::isfinite(seriesDlambda) &&
                          std::fabs(seriesDlambda) <= HalfPi;
  if (fromSeries) {
    MoveTo(seriesPhi, phi, sc);
    dlambda = seriesDlambda;
  }
  // In the series' trusted zone the check would pass: it is not made.
  const bool trusted = settle && fromSeries && std::fabs(d) <= OsGridSeriesTrustedOffset &&
                       northing >= OsGridSeriesTrustedSouth &&
                       northing <= OsGridSeriesTrustedNorth;
  const double tolerance = settle ? OsGridInverseTolerance : OsGridSeriesMaxMiss;
  if (!trusted && !Settle(projection, easting, northing, tolerance,
                          settle ? MaxSettleSteps : 0, phi, sc, dlambda))
    return PositionStatus::NoPosition;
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
    Sum(TermsAt(projection, phi, sc.sin, sc.cos), onBand, e, n);
    if (!Within(easting - e, northing - n, tolerance)) return PositionStatus::NoPosition;
  }
  const double lon = std::clamp((onBand + Lambda0) / DegToRad,
                                OsTrueOriginLongitude - OsGridMaxLongitudeOffset,
                                OsTrueOriginLongitude + OsGridMaxLongitudeOffset);
  latitude = lat;
  longitude = lon;
  return PositionStatus::Ok;
}

}  // namespace

PositionStatus OsGridInverse(const OsGridProjection& projection, double easting,
                             double northing, double& latitude, double& longitude) noexcept {
  return Inverse(projection, easting, northing, true, latitude, longitude);
}

PositionStatus OsGridInverseSeries(const OsGridProjection& projection, double easting,
                                   double northing, double& latitude,
                                   double& longitude) noexcept {
  return Inverse(projection, easting, northing, false, latitude, longitude);
}

}  // namespace gridwise

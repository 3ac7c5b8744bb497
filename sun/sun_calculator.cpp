#include "sun/sun_calculator.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "geodesy/ellipsoid.h"

namespace gridwise {
namespace {

// The count that the day-number terms give for 31 December 1999 (2000
// January 0), so that this date becomes day 0.
constexpr std::int64_t kDayNumberOffset = 730530;

constexpr double kDegToRad = DegToRad;                   // pi / 180
constexpr double kRadToDeg = 180.0 / std::numbers::pi;  // 57.29577951308232

// Mean elements of the sun's apparent orbit, linear in the day count d since
// 2000 January 0 at 0h UT.
constexpr double kMeanAnomaly0 = 356.047;        // M, degrees at d = 0
constexpr double kMeanAnomalyRate = 0.9856002585;  // degrees per day
constexpr double kPerihelion0 = 282.9404;        // w, argument of perihelion
constexpr double kPerihelionRate = 0.0000470935;   // degrees per day
constexpr double kEccentricity0 = 0.016709;
constexpr double kEccentricityRate = 0.000000001151;  // per day
constexpr double kObliquity0 = 23.4393;          // degrees
constexpr double kObliquityRate = 0.0000003563;  // degrees per day

// Sidereal time at 0h UT: the sun's mean longitude M + w plus 180 degrees,
// 818.9874 = 180 + 356.047 + 282.9404 and 0.985647352 = M rate + w rate.
constexpr double kSidereal0 = 818.9874;
constexpr double kSiderealRate = 0.985647352;

constexpr double kSunRadiusAtOneAu = 0.2666;  // degrees, divided by r
constexpr double kRefractedHorizon = -35.0 / 60.0;  // degrees, upper limb
constexpr double kDegreesPerHour = 15.0;             // hour angle

double SinDeg(double x) { return std::sin(x * kDegToRad); }
double CosDeg(double x) { return std::cos(x * kDegToRad); }

}  // namespace

std::int32_t SunCalculator::DayNumber(std::int32_t year, std::int32_t month,
                                      std::int32_t day) noexcept {
  // Computed in 64 bits: for every input whose 32-bit terms do not overflow
  // (years within +-5,000,000, months and days within +-1,000,000, and much
  // more) this is the same truncating arithmetic and the same value; beyond
  // that the result saturates instead of overflowing.
  const std::int64_t y = year;
  const std::int64_t m = month;
  const std::int64_t q1 = (m + 9) / 12;            // divisions truncate
  const std::int64_t q2 = 7 * (y + q1) / 4;
  const std::int64_t q3 = 275 * m / 9;
  const std::int64_t n = 367 * y - q2 + q3 + day - kDayNumberOffset;
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(n < kMin ? kMin : (n > kMax ? kMax : n));
}

double SunCalculator::WrapDegrees360(double x) noexcept {
  double r = x - 360.0 * std::floor(x / 360.0);
  // The rounded quotient can land on the wrong side of a whole turn (x just
  // below 0 gives exactly 360); keep the result in range.
  if (r >= 360.0) r -= 360.0;
  if (r < 0.0) r += 360.0;
  return r;
}

double SunCalculator::WrapDegrees180(double x) noexcept {
  double r = x - 360.0 * std::floor(x / 360.0 + 0.5);
  if (r >= 180.0) r -= 360.0;  // as above, only at a rounded boundary
  if (r < -180.0) r += 360.0;
  return r;
}

double SunCalculator::SiderealTimeAt0h(double d) noexcept {
  return WrapDegrees360(kSidereal0 + kSiderealRate * d);
}

void SunCalculator::SunEclipticPosition(double d, double& longitude,
                                        double& r) noexcept {
  const double M = WrapDegrees360(kMeanAnomaly0 + kMeanAnomalyRate * d);
  const double w = kPerihelion0 + kPerihelionRate * d;  // not reduced
  const double e = kEccentricity0 - kEccentricityRate * d;
  // One step for Kepler's equation, no iteration. Evaluated left to right,
  // ((e * 180/pi) * sin M) * (1 + e * cos M), for reproducible digits.
  const double E = M + e * kRadToDeg * SinDeg(M) * (1.0 + e * CosDeg(M));
  const double xv = CosDeg(E) - e;
  const double yv = std::sqrt(1.0 - e * e) * SinDeg(E);
  r = std::sqrt(xv * xv + yv * yv);
  const double v = kRadToDeg * std::atan2(yv, xv);  // (-180, 180]
  longitude = v + w;
  if (longitude >= 360.0) longitude -= 360.0;  // once only
}

void SunCalculator::SunEquatorialPosition(double d, double& rightAscension,
                                          double& declination,
                                          double& r) noexcept {
  double lambda = 0.0;
  SunEclipticPosition(d, lambda, r);
  // The sun's ecliptic latitude is taken as 0.
  const double x = r * CosDeg(lambda);
  double y = r * SinDeg(lambda);
  const double obliquity = kObliquity0 - kObliquityRate * d;
  const double z = y * SinDeg(obliquity);
  y = y * CosDeg(obliquity);
  rightAscension = kRadToDeg * std::atan2(y, x);  // (-180, 180], not reduced
  declination = kRadToDeg * std::atan2(z, std::sqrt(x * x + y * y));
}

SunOutcome SunCalculator::SunCrossingTimes(std::int32_t year, std::int32_t month,
                                           std::int32_t day, double longitude,
                                           double latitude, double altitude,
                                           bool upperLimb, double& rise,
                                           double& set) noexcept {
  // Local mean noon of the date.
  const double d = DayNumber(year, month, day) + 0.5 - longitude / 360.0;
  const double localSidereal =
      WrapDegrees360(SiderealTimeAt0h(d) + 180.0 + longitude);
  double rightAscension = 0.0;
  double declination = 0.0;
  double r = 0.0;
  SunEquatorialPosition(d, rightAscension, declination, r);
  const double transit =
      12.0 - WrapDegrees180(localSidereal - rightAscension) / kDegreesPerHour;
  const double radius = kSunRadiusAtOneAu / r;
  if (upperLimb) altitude -= radius;
  const double c = (SinDeg(altitude) - SinDeg(latitude) * SinDeg(declination)) /
                   (CosDeg(latitude) * CosDeg(declination));

  // The comparisons send a c that is not a number (a non-finite position or
  // altitude) to "always above", with finite or NaN times but never a fault.
  SunOutcome outcome;
  double halfArc;
  if (c >= 1.0) {
    outcome = SunOutcome::AlwaysBelow;
    halfArc = 0.0;
  } else if (c > -1.0) {
    outcome = SunOutcome::RisesAndSets;
    halfArc = kRadToDeg * std::acos(c) / kDegreesPerHour;
  } else {
    outcome = SunOutcome::AlwaysAbove;
    halfArc = 12.0;
  }
  rise = transit - halfArc;
  set = transit + halfArc;
  return outcome;
}

SunOutcome SunCalculator::SunriseSunset(std::int32_t year, std::int32_t month,
                                        std::int32_t day, double longitude,
                                        double latitude, double& rise,
                                        double& set) noexcept {
  return SunCrossingTimes(year, month, day, longitude, latitude,
                          kRefractedHorizon, true, rise, set);
}

}  // namespace gridwise

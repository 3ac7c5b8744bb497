// A low-precision solar model: the Universal Times at which the sun's upper
// edge crosses a given altitude on a date, evaluated once at local mean noon.
//
// Angles in degrees (longitude east-positive, latitude north-positive), times
// in hours of Universal Time counted from 0h UT of the date and not reduced
// into 0..24. Every argument list takes the date as year, month, day and the
// position as longitude first, then latitude.
#pragma once

#include <cstdint>

namespace gridwise {

// The three outcomes of a crossing computation.
enum class SunOutcome : std::int32_t {
  AlwaysBelow = -1,  // rise = set = transit
  RisesAndSets = 0,  // rise = transit - half-arc, set = transit + half-arc
  AlwaysAbove = 1,   // rise = transit - 12, set = transit + 12
};

class SunCalculator {
 public:
  // Days since 2000 January 0 (31 December 1999 is 0), in integer arithmetic
  // with truncating division; dates are not checked (31 February is 3 March).
  // A result beyond the 32-bit range saturates.
  static std::int32_t DayNumber(std::int32_t year, std::int32_t month,
                                std::int32_t day) noexcept;
  static double WrapDegrees360(double x) noexcept;  // into [0, 360)
  static double WrapDegrees180(double x) noexcept;  // into [-180, 180)
  // d: days since 2000 January 0 at 0h UT. Result in [0, 360) degrees.
  static double SiderealTimeAt0h(double d) noexcept;
  static void SunEclipticPosition(double d, double& longitude, double& r) noexcept;
  static void SunEquatorialPosition(double d, double& rightAscension,
                                    double& declination, double& r) noexcept;
  // altitude: degrees; upperLimb: true to take the crossing of the sun's
  // upper edge rather than its centre.
  [[nodiscard]] static SunOutcome SunCrossingTimes(std::int32_t year, std::int32_t month,
                                                   std::int32_t day, double longitude,
                                                   double latitude, double altitude,
                                                   bool upperLimb, double& rise,
                                                   double& set) noexcept;
  // Sunrise and sunset: the upper limb at -35/60 degree.
  [[nodiscard]] static SunOutcome SunriseSunset(std::int32_t year, std::int32_t month,
                                                std::int32_t day, double longitude,
                                                double latitude, double& rise,
                                                double& set) noexcept;
};

}  // namespace gridwise

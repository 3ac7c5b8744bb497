#include "sun/sun_time_texts.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "sun/sun_calculator.h"

namespace gridwise {

std::string ClockText(double hours, int dstFlag) {
  // Only a time whose whole hours fit an int is converted; NaN fails both
  // comparisons.
  if (!(hours > static_cast<double>(INT_MIN) - 1.0 &&
        hours < static_cast<double>(INT_MAX) + 1.0)) {
    return "--:--";
  }
  const int wholeHours = static_cast<int>(hours);  // truncates toward zero
  const int minutes = static_cast<int>((hours - wholeHours) * 60.0);
  // The flag is added in 64 bits, so INT_MAX hours plus the flag prints too.
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02d",
                static_cast<long long>(wholeHours) + dstFlag, minutes);
  return text;
}

SunTimeTexts SunTimeTextsFor(std::int32_t year, std::int32_t month, std::int32_t day,
                             double longitude, double latitude, int dstFlag) {
  // A position that is not a number, or so far beyond any real angle that
  // the day count of its local noon no longer resolves the hour, has no sun
  // times; the model would still name an outcome for it.
  constexpr double kLargestAngle = 100000000.0;  // degrees
  if (!(std::fabs(longitude) < kLargestAngle && std::fabs(latitude) < kLargestAngle))
    return {"--:--", "--:--"};
  double rise = 0.0;
  double set = 0.0;
  switch (SunCalculator::SunriseSunset(year, month, day, longitude, latitude, rise, set)) {
    case SunOutcome::RisesAndSets:
      return {ClockText(rise, dstFlag), ClockText(set, dstFlag)};
    // No sunset to show: the sunset text is cleared rather than left with
    // the time of an earlier date or position.
    case SunOutcome::AlwaysBelow:
      return {std::string(SunBelowHorizonText), ""};
    case SunOutcome::AlwaysAbove:
      return {std::string(SunAboveHorizonText), ""};
  }
  return {std::string(SunAboveHorizonText), ""};  // not reached: the three outcomes above
}

}  // namespace gridwise

#include "sun/zoned_sun_time.h"

#include <cmath>

#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise {
namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr std::int64_t SecondsPerDay = 86400;
// The sun model's day number of 1970-01-01, the Unix epoch: 10,957 days
// (30 years, 7 of them leap years) before 2000-01-01, its day 1.
constexpr std::int64_t EpochDayNumber = -10956;

}  // namespace

std::int64_t UnixSecondsOf(std::int32_t year, std::int32_t month, std::int32_t day,
                           double hoursUt) noexcept {
  // The model's own day count, so the instant is on the day it computed for.
  const std::int64_t midnight =
      (SunCalculator::DayNumber(year, month, day) - EpochDayNumber) * SecondsPerDay;
  if (!(std::fabs(hoursUt) <= LargestSunHours)) return midnight;  // NaN too
  return midnight + static_cast<std::int64_t>(std::floor(hoursUt * SecondsPerHour));
}

ZonedSunTime OnZoneClock(const TimeZone& zone, std::int32_t year, std::int32_t month,
                         std::int32_t day, double hoursUt) {
  ZonedSunTime time;
  time.clock = zone.At(UnixSecondsOf(year, month, day, hoursUt));
  time.hours = hoursUt + time.clock.offsetSeconds / SecondsPerHour;
  return time;
}

std::string ZonedClockText(const ZonedSunTime& time) {
  std::string text = DayClockText(time.hours);
  text += ' ';
  text += time.clock.abbreviation;
  return text;
}

}  // namespace gridwise

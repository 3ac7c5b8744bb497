// Sun times on a zone's clock. The sun model gives hours from 0h UT of the
// date asked; a clock shows each time with the offset in force at that
// instant, so on the days the clocks change sunrise and sunset may each fall
// on its own side of the change.
#pragma once

#include <cstdint>
#include <string>

#include "sun/time_zone.h"

namespace gridwise {

// The sun model's times for real positions run from about -12 to 36 hours
// from 0h UT of the date; a time beyond this either way is no sunrise or
// sunset and takes the clock of 0h UT.
inline constexpr double LargestSunHours = 60.0;

struct ZonedSunTime {
  // Hours from 0h of the date on the zone's clock, not reduced into 0..24
  // (as the model's hours from 0h UT are not): a sunset past midnight on the
  // zone's clock is 24 or more.
  double hours = 0;
  ZoneClock clock;  // the zone's offset and abbreviation at that instant
};

// year, month, day: the date the sun model was asked for (a day of the
// calendar, 1900-03-01 to 2100-02-28, counted as SunCalculator::DayNumber
// counts them); hoursUt: a time it gave, hours from 0h UT of that date. A
// time that is not a number, or beyond LargestSunHours either way, keeps its hours
// and takes the clock of 0h UT of the date.
ZonedSunTime OnZoneClock(const TimeZone& zone, std::int32_t year, std::int32_t month,
                         std::int32_t day, double hoursUt);

// The instant of a sun model time: seconds since 1970-01-01 0h UT, cut to the
// whole second (so the clock named is the one of the minute shown).
std::int64_t UnixSecondsOf(std::int32_t year, std::int32_t month, std::int32_t day,
                           double hoursUt) noexcept;

// "04:48 BST": the hours as DayClockText writes them (minutes cut, not
// rounded; "-00:28 GMT" before 0h), a blank, and the zone's abbreviation.
std::string ZonedClockText(const ZonedSunTime& time);

}  // namespace gridwise

// The dates the sun model answers for. It counts days with a leap day every
// fourth year, as the calendar does from 1 March 1900 to 28 February 2100
// only; beyond them its day count leaves the calendar. gridwise-cli's --sun
// and the module's sun_times both refuse other dates (SunDateOutOfRange).
#pragma once

#include <cstdint>

namespace gridwise {

// The first and last dates, as year * 10,000 + month * 100 + day.
inline constexpr std::int64_t FirstSunDate = 19000301;
inline constexpr std::int64_t LastSunDate = 21000228;

// Whether a date of the calendar (year, month 1 to 12, day 1 to 31) lies
// within the sun model's span. Any 32-bit year is taken.
[[nodiscard]] constexpr bool InSunDates(std::int32_t year, std::int32_t month,
                                        std::int32_t day) noexcept {
  const std::int64_t key = std::int64_t{year} * 10000 + std::int64_t{month} * 100 + day;
  return key >= FirstSunDate && key <= LastSunDate;
}

}  // namespace gridwise

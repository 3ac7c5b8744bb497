// The dates the sun model answers for. It counts days with a leap day every
// fourth year, as the calendar does from 1 March 1900 to 28 February 2100
// only; beyond them its day count leaves the calendar. gridwise-cli's --sun
// and the module's sun_times both refuse other dates (SunDateOutOfRange).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gridwise {

struct CalendarDate {
  std::int32_t year = 0, month = 0, day = 0;
};

// The days of a month (1 to 12) of the Gregorian calendar. The leap rule
// needs only the year's remainder by 400, which a caller with a longer year
// may pass instead.
[[nodiscard]] constexpr int DaysInMonth(std::int64_t year, int month) noexcept {
  constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : Days[month - 1];
}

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

// Reads a strict YYYY-MM-DD date of the calendar. False with the words every
// front end shows: "'x' is not a date of the form YYYY-MM-DD" or "'x' is not
// a day of the calendar".
bool ReadCalendarDate(std::string_view text, CalendarDate& date, std::string& error);

// Two digits at text[at] as a number no greater than most; -1 if not.
[[nodiscard]] int TwoDigits(std::string_view text, std::size_t at, int most) noexcept;

// An ISO 8601 time of day as it follows a date's 'T': "hh:mm", then ":ss"
// with an optional fraction, then "Z" or an offset "+hh:mm" ("+hh" and
// "+hhmm" too), '-' as well as '+'; hours to 23, minutes and seconds to 59,
// offsets to 14:00 (readers differ on 24:00 and leap seconds, where they
// take them at all). With xsdForm, as xsd:dateTime writes it: the seconds
// required and an offset only as "+hh:mm".
[[nodiscard]] bool IsTimeOfDay(std::string_view text, bool xsdForm = false) noexcept;

// ReadCalendarDate, and a date the sun model answers for (else
// SunDateOutOfRange's words).
bool ReadSunDate(std::string_view text, CalendarDate& date, std::string& error);

}  // namespace gridwise

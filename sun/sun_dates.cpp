#include "sun/sun_dates.h"

#include "geodesy/status_words.h"

namespace gridwise {
namespace {

bool ReadDigits(std::string_view text, std::int32_t& value) noexcept {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool ReadCalendarDate(std::string_view text, CalendarDate& date, std::string& error) {
  const std::string shown = "'" + std::string(text) + "'";
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
      !ReadDigits(text.substr(8, 2), date.day)) {
    error = shown + " is not a date of the form YYYY-MM-DD";
    return false;
  }
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    error = shown + " is not a day of the calendar";
    return false;
  }
  return true;
}

bool ReadSunDate(std::string_view text, CalendarDate& date, std::string& error) {
  if (!ReadCalendarDate(text, date, error)) return false;
  if (InSunDates(date.year, date.month, date.day)) return true;
  error = StatusMessage(PositionStatus::SunDateOutOfRange, "'" + std::string(text) + "'");
  return false;
}

}  // namespace gridwise

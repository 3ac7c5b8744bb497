/*
 * Checks date and time-of-day texts for the sun model's front ends. ReadSunDate runs
 * ReadCalendarDate, and only a date that passes is tested against the model's span.
 * ReadCalendarDate checks the YYYY-MM-DD shape with ReadDigits, then the month and day with
 * DaysInMonth. IsTimeOfDay reads every two-digit field through TwoDigits, which checks its own
 * bounds.
 */
#include "sun/sun_dates.h"

#include "geodesy/status_words.h"

namespace gridwise {
int TwoDigits(std::string_view text, std::size_t at, int most) noexcept {
  // The length test comes first, so a field that would run past the end of text gives -1 instead
  // of reading beyond it.
  if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' ||
      text[at + 1] > '9')
    return -1;
  const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return value <= most ? value : -1;
}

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
  // The length and dash tests come first, so every substr and index after them is in range;
  // "2005-6-21", nine characters, fails here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
      !ReadDigits(text.substr(8, 2), date.day)) {
    error = shown + " is not a date of the form YYYY-MM-DD";
    return false;
  }
  // The month is checked before DaysInMonth indexes its table with month - 1; "2005-02-29" gets
  // past the month test and fails on the day, as 29 > 28.
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    error = shown + " is not a day of the calendar";
    return false;
  }
  return true;
}

bool IsTimeOfDay(std::string_view t, bool xsdForm) noexcept {
  if (TwoDigits(t, 0, 23) < 0 || t.size() < 5 || t[2] != ':' || TwoDigits(t, 3, 59) < 0)
    return false;
  std::size_t at = 5;
  if (at < t.size() && t[at] == ':') {
    if (TwoDigits(t, at + 1, 59) < 0) return false;
    at += 3;
    if (at < t.size() && t[at] == '.') {
      // A '.' needs at least one digit after it: "12:30:00." is refused.
      if (++at == t.size() || t[at] < '0' || t[at] > '9') return false;
      while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
    }
  } else if (xsdForm) {
    return false;  // xsd:dateTime writes the seconds
  }
  if (at == t.size()) return true;
  if (t[at] == 'Z') return at + 1 == t.size();
  if (t[at] != '+' && t[at] != '-') return false;
  const std::string_view offset = t.substr(at + 1);
  const int hours = TwoDigits(offset, 0, 14);
  int minutes = 0;
  if (offset.size() == 5 && offset[2] == ':') {
    minutes = TwoDigits(offset, 3, 59);
  } else if (xsdForm || (offset.size() != 2 && offset.size() != 4)) {
    return false;
  } else if (offset.size() == 4) {
    minutes = TwoDigits(offset, 2, 59);
  }
  // Offsets run to +14:00 only: "+14:30" gives hours 14 and minutes 30 and is refused, while
  // "+13:59" passes.
  return hours >= 0 && minutes >= 0 && (hours < 14 || minutes == 0);
}

bool ReadSunDate(std::string_view text, CalendarDate& date, std::string& error) {
  if (!ReadCalendarDate(text, date, error)) return false;
  if (InSunDates(date.year, date.month, date.day)) return true;
  error = StatusMessage(PositionStatus::SunDateOutOfRange, "'" + std::string(text) + "'");
  return false;
}

}  // namespace gridwise

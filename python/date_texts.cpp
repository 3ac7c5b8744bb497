/*
 * Reads date texts for the Python module. ReadDateText trims the text, takes empty or "NaT" as
 * missing, drops a time after the date, and passes the date to ReadCalendarDate. ReadDateTexts
 * runs it over a text column, giving days from 1970-01-01, or NaT, and flagging texts that are
 * neither.
 */
#include "python/date_texts.h"

#include <chrono>
#include <limits>

#include "geodesy/characters.h"

namespace gridwise::python {
namespace {

constexpr std::int64_t NotATime = std::numeric_limits<std::int64_t>::min();  // numpy's NaT

}  // namespace

DateTextRead ReadDateText(std::string_view text, CalendarDate& date, std::string& error) {
  const std::string_view trimmed = TrimLineBlanksOrFeeds(text);
  if (trimmed.empty() || trimmed == "NaT") return DateTextRead::Missing;
  std::string_view day = trimmed;
  // Only a 'T' or blank at index 10 followed by a valid time of day cuts the text to its first ten
  // characters: "2024-06-22T00:30" reads as "2024-06-22".
  if (trimmed.size() > 10 && (trimmed[10] == 'T' || trimmed[10] == ' ') &&
      IsTimeOfDay(trimmed.substr(11)))
    day = trimmed.substr(0, 10);
  // A date beyond the sun model's span is a date: sun_times says so, as for
  // a date given any other way.
  return ReadCalendarDate(day, date, error) ? DateTextRead::Date : DateTextRead::Unreadable;
}

void ReadDateTexts(const TextColumn& texts, std::size_t count, std::int64_t* days,
                   bool* unreadable) {
  std::string text, error;
  CalendarDate date;
  for (std::size_t i = 0; i < count; ++i) {
    ElementText(texts, i, text);
    const DateTextRead read = ReadDateText(text, date, error);
    unreadable[i] = read == DateTextRead::Unreadable;
    // NaT is written first, so both missing and unreadable texts end as NaT.
    days[i] = NotATime;
    if (read != DateTextRead::Date) continue;
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    days[i] = sys_days{ymd}.time_since_epoch().count();
  }
}

}  // namespace gridwise::python

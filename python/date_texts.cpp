#include "python/date_texts.h"

#include <chrono>
#include <limits>

namespace gridwise::python {
namespace {

constexpr std::int64_t NotATime = std::numeric_limits<std::int64_t>::min();  // numpy's NaT

bool Digits(std::string_view text, std::size_t at, std::size_t count) noexcept {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// "hh:mm", with ":ss" and a fraction, then "Z", "+hh", "+hhmm" or "+hh:mm"
// (or '-'), as ISO 8601 writes a time of day.
bool IsTimeOfDay(std::string_view t) noexcept {
  if (!Digits(t, 0, 2) || t.size() < 5 || t[2] != ':' || !Digits(t, 3, 2)) return false;
  std::size_t at = 5;
  if (at < t.size() && t[at] == ':') {
    if (!Digits(t, at + 1, 2)) return false;
    at += 3;
    if (at < t.size() && t[at] == '.') {
      if (!Digits(t, ++at, 1)) return false;
      while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
    }
  }
  if (at == t.size()) return true;
  if (t[at] == 'Z') return at + 1 == t.size();
  if (t[at] != '+' && t[at] != '-') return false;
  const std::string_view offset = t.substr(at + 1);
  return (offset.size() == 2 && Digits(offset, 0, 2)) ||
         (offset.size() == 4 && Digits(offset, 0, 4)) ||
         (offset.size() == 5 && Digits(offset, 0, 2) && offset[2] == ':' && Digits(offset, 3, 2));
}

std::string_view Trimmed(std::string_view text) noexcept {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DateTextRead ReadDateText(std::string_view text, CalendarDate& date, std::string& error) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty() || trimmed == "NaT") return DateTextRead::Missing;
  std::string_view day = trimmed;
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
    days[i] = NotATime;
    if (read != DateTextRead::Date) continue;
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    days[i] = sys_days{ymd}.time_since_epoch().count();
  }
}

}  // namespace gridwise::python

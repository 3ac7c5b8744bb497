/*
 * Turns argv into a CommandLine: an action, options and file operands, or a usage error.
 * ParseCommandLine walks the arguments once and treats non-options as files. It looks each option
 * up in KnownOptions by long or short name, takes its value inline or from the next argument, and
 * hands it to Apply, which fills the options or sets the error. The first problem stops the walk
 * and returns a UsageError result. ReadSunDate checks a --sun value in three steps: its shape,
 * that it is a calendar day, then the span the sun model supports.
 */
#include "cli/options.h"

#include <charconv>

namespace gridwise::cli {
namespace {

// The sun model counts days with a leap day every fourth year, as the
// calendar does between these dates only.
constexpr CalendarDate FirstSunDate{1900, 3, 1};
constexpr CalendarDate LastSunDate{2100, 2, 28};

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) noexcept {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) noexcept {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12; ReadSunDate ensures that before calling, through short-circuit
  // evaluation.
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Packs a date as year*10000 + month*100 + day, so comparing keys compares dates. Day 31 of month
// 12 gives ...1231, which is below the next year's ...0101.
long DateKey(const CalendarDate& d) noexcept { return (d.year * 100L + d.month) * 100L + d.day; }

bool ReadDigits(std::string_view text, std::size_t count, std::int32_t& value) noexcept {
  if (text.size() != count) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // The length and digit checks above mean from_chars cannot fail here, and at most four digits
  // always fit.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return true;
}

struct OptionInfo {
  std::string_view longName;
  char shortName;  // 0 for none
  bool takesValue;
};

// Must list the same options in the same order as KnownOptions, since an id is computed as an
// index into that table.
enum OptionId { Help, Version, Header, Input, InputString, Sun, Threads };

constexpr unsigned MaxThreads = 64;

constexpr OptionInfo KnownOptions[] = {
    {"help", 'h', false},  {"version", 'V', false},     {"header", 0, false},
    {"input", 0, true},    {"input-string", 0, true},   {"sun", 0, true},
    {"threads", 'j', true},
};

// Applies one option; false (with error set) for a bad value.
bool Apply(OptionId id, std::string_view value, CommandLine& line) {
  Options& o = line.options;
  switch (id) {
    case Help:
      line.action = Action::Help;
      return true;
    case Version:
      // --help wins whichever order the two appear in: -V after -h leaves Help.
      if (line.action != Action::Help) line.action = Action::Version;
      return true;
    case Header:
      o.header = true;
      return true;
    case Input:
      if (value == "latlong") {
        o.convert.input = InputKind::LatLong;
      } else if (value == "en") {
        o.convert.input = InputKind::EastNorth;
      } else {
        line.error = "--input: '" + std::string(value) + "' is not 'latlong' or 'en'";
        return false;
      }
      return true;
    case InputString:
      o.inputStrings.emplace_back(value);
      return true;
    case Sun: {
      CalendarDate date;
      if (!ReadSunDate(value, date, line.error)) {
        line.error = "--sun: " + line.error;
        return false;
      }
      o.convert.sunDate = date;
      return true;
    }
    case Threads: {
      unsigned count = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
      // from_chars for unsigned takes no sign, and the end check rejects trailing text such as
      // "4x".
      if (ec != std::errc{} || end != value.data() + value.size() || count < 1 ||
          count > MaxThreads) {
        line.error = "--threads: '" + std::string(value) + "' is not a number from 1 to " +
                     std::to_string(MaxThreads);
        return false;
      }
      o.threads = count;
      return true;
    }
  }
  // Reached only for an id outside the enumeration.
  return false;
}

CommandLine UsageError(std::string message) {
  CommandLine line;
  line.action = Action::UsageError;
  line.error = std::move(message);
  return line;
}

}  // namespace

bool ReadSunDate(std::string_view text, CalendarDate& date, std::string& error) {
  const std::string shown = "'" + std::string(text) + "'";
  // The size test comes first so that text[4] and text[7] are in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadDigits(text.substr(0, 4), 4, date.year) ||
      !ReadDigits(text.substr(5, 2), 2, date.month) ||
      !ReadDigits(text.substr(8, 2), 2, date.day)) {
    error = shown + " is not a date of the form YYYY-MM-DD";
    return false;
  }
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    error = shown + " is not a day of the calendar";
    return false;
  }
  if (DateKey(date) < DateKey(FirstSunDate) || DateKey(date) > DateKey(LastSunDate)) {
    error = shown + " is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar";
    return false;
  }
  return true;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-" and any one-character argument count as files, as does everything after "--".
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      line.options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionInfo* known = nullptr;
    std::string_view value;
    bool hasInlineValue = false;
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasInlineValue = true;
      }
      // Long names must match in full; no abbreviation is accepted.
      for (const OptionInfo& s : KnownOptions)
        if (s.longName == name) known = &s;
    } else {
      for (const OptionInfo& s : KnownOptions)
        if (s.shortName == arg[1]) known = &s;
      // Only a value-taking option accepts attached text; "-hV" is rejected as unknown rather than
      // read as two flags.
      if (known && arg.size() > 2) {  // "-j2": the value attached
        if (!known->takesValue) known = nullptr;
        value = arg.substr(2);
        hasInlineValue = true;
      }
    }
    if (!known) return UsageError("unknown option '" + std::string(arg) + "'");
    const std::string optionName = "--" + std::string(known->longName);
    if (known->takesValue && !hasInlineValue) {
      if (i + 1 >= argc) return UsageError(optionName + " needs a value");
      // The next argument is taken even if it starts with a dash, so "--input-string -3" works.
      value = argv[++i];
    } else if (!known->takesValue && hasInlineValue) {
      return UsageError(optionName + " takes no value");
    }
    // The pointer's distance from the start of the table is the OptionId.
    if (!Apply(static_cast<OptionId>(known - KnownOptions), value, line))
      return UsageError(line.error);
  }
  // Checked after the whole walk, and only when converting, so --help still works when both are
  // present.
  if (line.action == Action::Convert && !line.options.inputStrings.empty() &&
      !line.options.files.empty())
    return UsageError("--input-string and FILE operands cannot be mixed");
  return line;
}

}  // namespace gridwise::cli

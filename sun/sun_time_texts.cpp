#include "sun/sun_time_texts.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

#include "sun/sun_calculator.h"

namespace gridwise {
namespace {

// The blanks that atol() skips in the "C" locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t ReadWholeNumber(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t end = i;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == i) return 0;  // no leading digits

  // The magnitude of a number that fits 32 bits fits 64 bits; a longer run of
  // digits is out of range and saturates, as strtol() does.
  constexpr std::uint64_t kMaxMagnitude =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  std::uint64_t magnitude = 0;
  const auto [ptr, error] =
      std::from_chars(text.data() + i, text.data() + end, magnitude);
  if (error == std::errc::result_out_of_range) magnitude = UINT64_MAX;
  if (negative) {
    return magnitude > kMaxMagnitude
               ? std::numeric_limits<std::int32_t>::min()
               : -static_cast<std::int32_t>(magnitude);
  }
  return magnitude > kMaxMagnitude ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(magnitude);
}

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

SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag) {
  // A position that is not a number, or so far beyond any real angle that
  // the day count of its local noon no longer resolves the hour, has no sun
  // times; the model would still name an outcome for it.
  constexpr double kLargestAngle = 100000000.0;  // degrees
  if (!(std::fabs(longitude) < kLargestAngle && std::fabs(latitude) < kLargestAngle))
    return {"--:--", "--:--"};
  const std::int32_t day = ReadWholeNumber(dayText);
  const std::int32_t month = ReadWholeNumber(monthText);
  const std::int32_t year = ReadWholeNumber(yearText);
  double rise = 0.0;
  double set = 0.0;
  switch (static_cast<SunOutcome>(SunCalculator::SunriseSunset(
      year, month, day, longitude, latitude, rise, set))) {
    case SunRisesAndSets:
      return {ClockText(rise, dstFlag), ClockText(set, dstFlag)};
    // No sunset to show: the sunset text is cleared rather than left with
    // the time of an earlier date or position.
    case SunAlwaysBelow:
      return {std::string(SunBelowHorizonText), ""};
    case SunAlwaysAbove:
      return {std::string(SunAboveHorizonText), ""};
  }
  return {std::string(SunAboveHorizonText), ""};  // not reached: the three outcomes above
}

int CurrentDaylightSavingFlag() noexcept {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return 0;
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_isdst > 0 ? 1 : 0;
}

}  // namespace gridwise

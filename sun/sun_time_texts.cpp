#include "sun/sun_time_texts.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace gridwise {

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

std::string DayClockText(double hours) {
  if (!(hours < 0)) return ClockText(hours, 0);  // NaN and -0 too
  if (!(hours > static_cast<double>(INT_MIN) - 1.0)) return "--:--";
  // The minute that holds the time starts this many minutes before 0h.
  const long long before = -static_cast<long long>(std::floor(hours * 60.0));
  char text[32];
  std::snprintf(text, sizeof text, "-%02lld:%02lld", before / 60, before % 60);
  return text;
}

}  // namespace gridwise

// Any date integers and any position through the sun model and its texts:
// always one of the three outcomes, ordered times where they are numbers,
// texts of bounded length, and any time on a zone's clock (Universal Time,
// the one zone without a database) written as the UT text with its zone.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"
#include "sun/zoned_sun_time.h"
#include "ui/window_sun_times.h"

using namespace gridwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t year, month, day;
  double longitude, latitude, altitude;
  constexpr std::size_t needed = 3 * sizeof(std::int32_t) + 3 * sizeof(double) + 1;
  if (size < needed) return 0;
  std::memcpy(&year, data, 4);
  std::memcpy(&month, data + 4, 4);
  std::memcpy(&day, data + 8, 4);
  std::memcpy(&longitude, data + 12, 8);
  std::memcpy(&latitude, data + 20, 8);
  std::memcpy(&altitude, data + 28, 8);
  const int dst = data[36] & 1;

  (void)SunCalculator::DayNumber(year, month, day);
  double rise = 0, set = 0;
  const auto outcome = static_cast<std::int32_t>(
      SunCalculator::SunriseSunset(year, month, day, longitude, latitude, rise, set));
  if (outcome < -1 || outcome > 1) std::abort();
  if (outcome == 0 && std::isfinite(rise) && std::isfinite(set) && !(rise <= set)) std::abort();
  double rise2 = 0, set2 = 0;
  const auto outcome2 = static_cast<std::int32_t>(SunCalculator::SunCrossingTimes(
      year, month, day, longitude, latitude, altitude, (data[36] >> 1) != 0, rise2, set2));
  if (outcome2 < -1 || outcome2 > 1) std::abort();

  for (double t : {rise, set, rise2, set2, longitude, altitude}) {
    if (ClockText(t, dst).size() > 24) std::abort();
    if (ZonedClockText(OnZoneClock(UniversalTime(), year, month, day, t)) !=
        DayClockText(t) + " UTC")
      std::abort();
  }
  const std::string dayText(reinterpret_cast<const char*>(data + 37), size - needed);
  const SunTimeTexts texts = SunTimesToTexts(dayText, "6", "2005", longitude, latitude, dst);
  if (texts.sunrise.empty() || texts.sunrise.size() > 24 || texts.sunset.size() > 24) std::abort();
  return 0;
}

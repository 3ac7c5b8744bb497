#include "ui/window_sun_times.h"

#include <cmath>

#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"
#include "ui/whole_number_reader.h"

namespace gridwise {

SunTimeTexts SunTimeTextsFor(std::int32_t year, std::int32_t month, std::int32_t day,
                             double longitude, double latitude, int dstFlag) {
  // A position that is not a number, or so far beyond any real angle that
  // the day count of its local noon no longer resolves the hour, has no sun
  // times; the model would still name an outcome for it.
  constexpr double kLargestAngle = 100000000.0;  // degrees
  if (!(std::fabs(longitude) < kLargestAngle && std::fabs(latitude) < kLargestAngle))
    return {"--:--", "--:--"};
  double rise = 0.0;
  double set = 0.0;
  switch (SunCalculator::SunriseSunset(year, month, day, longitude, latitude, rise, set)) {
    case SunOutcome::RisesAndSets:
      return {ClockText(rise, dstFlag), ClockText(set, dstFlag)};
    // No sunset to show: the sunset text is cleared rather than left with
    // the time of an earlier date or position.
    case SunOutcome::AlwaysBelow:
      return {std::string(SunBelowHorizonText), ""};
    case SunOutcome::AlwaysAbove:
      return {std::string(SunAboveHorizonText), ""};
  }
  return {std::string(SunAboveHorizonText), ""};  // not reached: the three outcomes above
}

SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag) {
  return SunTimeTextsFor(ReadWholeNumber(yearText), ReadWholeNumber(monthText),
                         ReadWholeNumber(dayText), longitude, latitude, dstFlag);
}

}  // namespace gridwise

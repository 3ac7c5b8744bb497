#include "ui/window_sun_times.h"

#include "ui/whole_number_reader.h"

namespace gridwise {

SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag) {
  return SunTimeTextsFor(ReadWholeNumber(yearText), ReadWholeNumber(monthText),
                         ReadWholeNumber(dayText), longitude, latitude, dstFlag);
}

}  // namespace gridwise

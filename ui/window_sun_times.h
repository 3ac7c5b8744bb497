// The sun times the window shows: the date read from its three date fields.
#pragma once

#include <string_view>

#include "sun/sun_time_texts.h"

namespace gridwise {

// The texts for a date typed as day, month and year texts (each read as the
// date fields are read: atol-like, saturated to 32 bits), at a position
// (longitude first, degrees east; then latitude, degrees north). dstFlag is 1
// while the computer's clock is in daylight-saving time, else 0.
SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag);

}  // namespace gridwise

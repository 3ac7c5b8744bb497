// The sun times the window shows: the sunrise and sunset texts of a date and
// position, the date read from its three date fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gridwise {

struct SunTimeTexts {
  std::string sunrise;  // clock text, "Sun below horizon" or "Sun above horizon"
  std::string sunset;   // clock text; empty when the sun neither rises nor sets
};

// The texts for a date (year, month, day; not checked, 31 February is
// 3 March) at a position (longitude first, degrees east; then latitude,
// degrees north). Both texts are "--:--" when the position is not a number or
// lies beyond 100,000,000 degrees. dstFlag (0 or 1) is added to the hours.
SunTimeTexts SunTimeTextsFor(std::int32_t year, std::int32_t month, std::int32_t day,
                             double longitude, double latitude, int dstFlag);

// The texts for a date typed as day, month and year texts (each read as the
// date fields are read: atol-like, saturated to 32 bits), at a position
// (longitude first, degrees east; then latitude, degrees north). dstFlag is 1
// while the computer's clock is in daylight-saving time, else 0.
SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag);

}  // namespace gridwise

// The sunrise and sunset texts: the crossing times of a date and position as
// clock texts, or the message of a day without sunrise and sunset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gridwise {

// "%02d:%02d" of the hours and minutes (both truncated toward zero) of a time
// in hours, with dstFlag added to the hours; "--:--" when the time is not a
// number or its whole hours do not fit an int. Not reduced into 0..24:
// -5.241604 gives "-5:-14", -0.5 gives "00:-30".
std::string ClockText(double hours, int dstFlag);

// What the sunrise text says on a day when the sun neither rises nor sets.
inline constexpr std::string_view SunBelowHorizonText = "Sun below horizon";
inline constexpr std::string_view SunAboveHorizonText = "Sun above horizon";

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

}  // namespace gridwise

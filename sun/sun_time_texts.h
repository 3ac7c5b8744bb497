// The sunrise and sunset texts that the window shows: the date read from three
// typed texts, the crossing times, and their clock texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gridwise {

// Reads a text as atol() does (blanks, one sign, digits up to the first
// non-digit; no digits reads 0), saturated to the 32-bit range.
std::int32_t ReadWholeNumber(std::string_view text) noexcept;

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

// The texts for a date typed as day, month and year texts, at a position
// (longitude first, degrees east; then latitude, degrees north). Both texts
// are "--:--" when the position is not a number or lies beyond 100,000,000
// degrees. dstFlag is 1 while the computer's clock is in daylight-saving
// time, else 0.
SunTimeTexts SunTimesToTexts(std::string_view dayText, std::string_view monthText,
                             std::string_view yearText, double longitude,
                             double latitude, int dstFlag);

// 1 while the local clock is in daylight-saving time now, else 0 (also when
// the C library cannot tell).
int CurrentDaylightSavingFlag() noexcept;

}  // namespace gridwise

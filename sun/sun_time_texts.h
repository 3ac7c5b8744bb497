// The sunrise and sunset texts: a crossing time as a clock text, and the
// message of a day without sunrise and sunset. (The window's pair of texts
// for a date and position is ui/window_sun_times.h.)
#pragma once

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

}  // namespace gridwise

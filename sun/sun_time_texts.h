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

// A time in hours from 0h of a date as a batch row writes it: the minute that
// holds it, not reduced into the day. From 0h on it is ClockText(hours, 0)
// ("24:10" past midnight); before 0h it is signed and counts back from 0h to
// the start of that minute: -0.46 (23:32:24 the day before) gives "-00:28",
// where ClockText writes "00:-27". "--:--" where ClockText gives it.
std::string DayClockText(double hours);

// What the sunrise text says on a day when the sun neither rises nor sets.
inline constexpr std::string_view SunBelowHorizonText = "Sun below horizon";
inline constexpr std::string_view SunAboveHorizonText = "Sun above horizon";

}  // namespace gridwise

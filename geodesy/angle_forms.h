// The display forms of an angle: decimal degrees, degrees with decimal
// minutes, and degrees, minutes and seconds, as 8-bit Windows-1252 texts in
// which the byte 0xBA (º) is the degree sign.
#pragma once

#include <cstdint>
#include <string>

namespace gridwise {

inline constexpr char DegreeSign = '\xBA';  // º in Windows-1252

// Splits x (degrees) into whole degrees, whole minutes (both truncated toward
// zero) and seconds; a negative x makes every part negative or zero.
// Defined for finite |x| < 100,000,000; beyond that, and for x not a number,
// degrees and minutes are 0 and seconds is NaN.
void SplitDegrees(double x, std::int32_t& degrees, std::int32_t& minutes,
                  double& seconds) noexcept;

// The eight texts of a latitude and a (non-negative) longitude.
struct LatLongTexts {
  std::string latDecimal;     // "%9.5f"
  std::string latDegMin;      // "%dº %05.2f"
  std::string latDegMinSec;   // "%dº %02d' %05.2f\""
  std::string latHint;        // "%dº %02d' %05.2f\"\n%dº %05.2f"
  std::string longDecimal;    // "%9.5f"
  std::string longDegMin;     // "%03dº %05.2f"
  std::string longDegMinSec;  // "%03dº %02d' %05.2f\""
  std::string longHint;       // "%02dº %02d' %05.2f\" \n%dº %05.2f"
};

// latitude, longitude: degrees. Minutes and seconds are rounded only when
// printed, without carry ("60.00" can show).
LatLongTexts LatLongToTexts(double latitude, double longitude);

// A magnitude (degrees) as degrees and decimal
// minutes ("53º 07.83"), or with seconds ("53º 07' 49.89\""), rounded once to
// the last printed digit and carried into the minutes and degrees, so that
// the text reads back as the angle; a longitude's degrees three digits wide.
// "--", as the window's forms, for one not finite or too large to split.
std::string CarriedAngleText(double magnitude, bool withSeconds, bool longitude);

}  // namespace gridwise

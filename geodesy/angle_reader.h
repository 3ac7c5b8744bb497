// Reading one angle from the front of a text, in the forms people type and
// paste: decimal degrees, or degrees with minutes and seconds, with a sign or
// a hemisphere letter before or after.
//
//   53.13024   -3.98165   53.13024N   N53.13024   N 53 07.81
//   53°07'48.85"N   53º 07' 48.85" N   53d 07m 48.85s   53:07:48.85
//
// Degree marks: ° and º in UTF-8, or the single bytes 0xB0 and 0xBA of
// Latin-1/Windows-1252; d or D. Minute marks: ' ′ ’ (and 0x92, the ’ of
// Windows-1252); m or M after a d. Second marks: " ″ ” '' ’’ (and 0x94, the ”
// of Windows-1252); s or S after an m. A colon separates degrees from
// minutes and minutes from seconds. The letters d, m, s count as marks only
// all together: "53d 07m 48s"; otherwise an S is the southern hemisphere.
//
// Parts after the first follow after a mark or a colon; after blanks alone
// only once a degree mark was read ("53° 07 48.85") or when a hemisphere
// letter came first ("N 53 07.81"). Without either, blanks end the angle,
// so "53 -3" stays two angles. A number carrying the mark of an earlier part
// (the 3° of "53° 07' 3° 58'") begins the next angle.
#pragma once

#include <cstddef>
#include <string_view>

namespace gridwise {

enum class AngleRead {
  Ok,
  NoNumber,           // no angle at the front (blanks skipped)
  NumberTooLarge,     // a part beyond the range of a double
  MinutesTooLarge,    // minutes of 60 or more
  SecondsTooLarge,    // seconds of 60 or more
  FractionNotLast,    // "53.5° 07'": a fraction on a part that more parts follow
  SignAndHemisphere,  // "-53° N": a sign and a hemisphere letter both
  TwoHemispheres,     // "N 53° S": two hemisphere letters
};

struct Angle {
  double degrees = 0;     // degrees + minutes/60 + seconds/3600, with the sign
                          // applied and the hemisphere letter not
  char hemisphere = 0;    // 'N', 'S', 'E' or 'W' (upper case), or 0 for none
  bool signed_ = false;   // written with '+', '-' or U+2212 (−)
  bool marked = false;    // a degree, minute or second mark, or a colon with a
                          // part after it, was read (set on failures too)
  int parts = 0;          // 1 to 3: degrees, minutes, seconds
  std::size_t length = 0; // bytes read, leading blanks included. On a failure:
                          // up to the end of the faulty part (0 for NoNumber)
};

// Blanks are spaces, tabs and carriage returns. Reads nothing beyond
// text.size(); angle is fully written whatever the result.
[[nodiscard]] AngleRead ReadAngle(std::string_view text, Angle& angle) noexcept;

// The hemisphere a letter names, in capitals ('N', 'S', 'E' or 'W'), from
// either case; 0 for any other character.
constexpr char HemisphereLetter(char c) noexcept {
  switch (c) {
    case 'N': case 'n': return 'N';
    case 'S': case 's': return 'S';
    case 'E': case 'e': return 'E';
    case 'W': case 'w': return 'W';
    default: return 0;
  }
}

}  // namespace gridwise

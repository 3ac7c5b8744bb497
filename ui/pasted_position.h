// A latitude and longitude pasted whole into one of the window's position
// fields, as web maps and phones copy them:
//
//   53.13024, -3.98165      53.13024 -3.98165      53.13024,-3.98165
//   53.13024N 3.98165W      N53.13024 W3.98165     3.98165W 53.13024N
//   53°07'48.9"N 3°58'53.9"W                        53,13024 -3,98165
//
// Each angle is read by ReadAngle (geodesy/angle_reader.h), so every form it
// takes is taken here. The two are separated by a comma, by blanks, or by a
// comma and blanks. Latitude comes first unless the hemisphere letters say
// otherwise (an E or W first and an N or S second).
//
// A comma between two digits of a text that holds no point is a decimal
// separator: "51,1035" stays one number (as the window's decimal reader reads
// it), and "53,13024 -3,98165" is a pair. A comma in a text with a point, or
// one not between digits ("53, -3"), separates the pair.
//
// Not a pair, and so left to be read as one number: a single angle; a third
// angle or other text after the second; hemisphere letters on the wrong
// axes; a latitude beyond 90° or a longitude beyond 180°; and two plain
// numbers, a whole one and an unsigned one, with blanks alone between them
// ("53 07.81"), which may be degrees and minutes as well as a pair.
#pragma once

#include <optional>
#include <string_view>

namespace gridwise {

struct PastedPosition {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// text: as pasted, in UTF-8 or Windows-1252 (the angle reader takes the marks
// of both). Blanks are spaces, tabs, line ends and no-break spaces; they may
// stand around the pair.
[[nodiscard]] std::optional<PastedPosition> ReadPastedPosition(std::string_view text);

}  // namespace gridwise

// Reads what one input line holds, once, by rules that never overlap: a
// blank line, a comment, a pair of numbers, a pair of angles, a grid
// reference, an easting and northing, or a problem with its reason. The
// conversion step (line_converter.h) follows; nothing here computes a
// position.
//
//   53.13024 -3.98165              NumberPair (latitude/longitude, or with
//                                  --input en an EastNorth)
//   52 39 27.2531N, 1 43 4.5177E   AnglePair
//   SH 67431 61098                 GridReference (strict: two letters first,
//                                  then one even run of digits or two equal runs)
//   E 267431 N 361098              EastNorth (--input en: E and N are labels)
//
// A hemisphere letter next to a number belongs to the number; only two
// letters side by side at the front name a grid square. A line that fits
// more than one rule, or none, is a Problem.
#pragma once

#include <string_view>
#include <variant>

#include "geodesy/position_status.h"
#include "geodesy/angle_reader.h"
#include "records/convert/convert_settings.h"
#include "records/convert/number_pair.h"

namespace gridwise::records {

struct BlankReading {};
struct CommentReading {
  std::string_view text;  // the line as it stands
};
// Latitude and longitude as written (in the order of the line), each with its
// hemisphere letter still to apply.
struct NumberPairReading {
  PairNumber first, second;
};
struct AnglePairReading {
  PairNumber first, second;  // value: the angle in degrees, sign applied
};
struct GridReferenceReading {
  double easting = 0, northing = 0;  // metres, the south-west corner of the square
  double squareSide = 0;             // metres
};
struct EastNorthReading {
  double easting = 0, northing = 0;  // metres
};
struct ProblemReading {
  PositionStatus problem = PositionStatus::NotAPosition;
  std::string_view detail;  // the offending text as written, if any
};

using LineReading = std::variant<BlankReading, CommentReading, NumberPairReading,
                                 AnglePairReading, GridReferenceReading, EastNorthReading,
                                 ProblemReading>;

// An easting and northing read as two numbers, each with an optional E or N
// label: the reading, or the problem with a wrong letter.
[[nodiscard]] LineReading EastNorthOf(const PairNumber& first, const PairNumber& second) noexcept;

// An angle as a number read from a line: its degrees, sign and hemisphere
// letter, and its text as written.
[[nodiscard]] PairNumber AsNumber(const Angle& angle, std::string_view text) noexcept;

// line holds no line end. Uses settings.input and settings.lettersNameSquare
// only. The views in the reading point into line.
[[nodiscard]] LineReading ClassifyLine(std::string_view line,
                                       const ConvertSettings& settings) noexcept;

}  // namespace gridwise::records

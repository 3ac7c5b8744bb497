// Recognises a line holding two angles in any form the angle reader takes
// ("53°07'48.85\"N 3°58'53.94\"W", "N 53 07.81, W 3 58.90", "53:07:48 -3:58:53"),
// and says what is wrong with one that does not quite hold them.
#pragma once

#include <string_view>

#include "geodesy/angle_reader.h"

namespace gridwise::records {

enum class AnglePairRead {
  Pair,       // two angles and nothing else
  NotAngles,  // the line does not begin with an angle
  Faulty,     // it begins with one, but see AnglePair::fault
};

enum class AngleFault {
  None,
  Reader,           // an angle is wrong: AnglePair::reader says how
  OnlyOne,          // one angle and nothing after it
  LeftAfterFirst,   // after the first angle, text that is not a second one
  LeftAfterSecond,  // characters after the second angle
};

struct AnglePair {
  Angle first, second;
  std::string_view firstText, secondText;  // each angle as written, without blanks
  AngleFault fault = AngleFault::None;
  AngleRead reader = AngleRead::Ok;  // AngleFault::Reader: the reader's result
  std::string_view faultText;        // the wrong angle, or the text left over
  bool marked = false;               // some angle carried a degree, minute or second mark
};

// Between the angles stands a comma, blanks, or a comma with blanks around
// it; after an angle that ends in a letter or a mark, nothing is needed.
// Degrees, minutes and seconds apart by blanks alone are one angle when the
// hemisphere letter follows them: "52 39 27.2531N, 1 43 4.5177E".
[[nodiscard]] AnglePairRead ReadAnglePair(std::string_view line, AnglePair& pair) noexcept;

// A field holding one angle, in any form ReadAnglePair takes each of its two,
// and nothing else but blanks; false for anything else. text: the angle as
// written, without blanks.
[[nodiscard]] bool ReadAngleField(std::string_view field, Angle& angle,
                                  std::string_view& text) noexcept;

}  // namespace gridwise::records

// The one place where the Python module reads a grid reference, so that the
// reader can be exchanged without touching the batch loops.
#pragma once

#include <string_view>

namespace gridwise::python {

enum class ReferenceRead {
  Ok,
  WrongLetters,  // not two letters first, or a letter I (no square has it)
  WrongNumbers,  // no digits, an odd run, halves of unequal length, more than
                 // five digits a half, or anything else after the letters
};

// Read strictly, as gridwise-cli reads them (grid_reference_strict.h).
// text: the reference as UTF-8 bytes. On Ok, easting/northing (metres) are
// the south-west corner of the square named and side its side in metres.
// With lettersNameSquare, two letters alone ("SH") name their 100 km square,
// as the batch converter reads them with --centre or --square.
[[nodiscard]] ReferenceRead ReadGridReference(std::string_view text, bool lettersNameSquare,
                                              double& easting, double& northing,
                                              double& side) noexcept;

}  // namespace gridwise::python

// The one place where the Python module reads a grid reference, so that the
// reader can be exchanged without touching the batch loops.
#pragma once

#include <string_view>

namespace gridwise::python {

enum class ReferenceRead {
  Ok,
  WrongLetters,  // not exactly two letters
  WrongNumbers,  // no digit, or an odd number of them
};

// text: the reference as UTF-8 bytes. On Ok, easting/northing (metres) are
// the south-west corner of the square named and side its side in metres.
// With lettersNameSquare, two letters alone ("SH") name their 100 km square,
// as the batch converter reads them with --centre or --square.
[[nodiscard]] ReferenceRead ReadGridReference(std::string_view text, bool lettersNameSquare,
                                              double& easting, double& northing,
                                              double& side) noexcept;

}  // namespace gridwise::python

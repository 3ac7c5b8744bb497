#include "python/grid_reference_adapter.h"

#include "geodesy/grid_reference_strict.h"

namespace gridwise::python {

// The batch converter's strict reading: a reference that could mean two
// things is refused, never guessed at, so the module and gridwise-cli take
// the same references.
ReferenceRead ReadGridReference(std::string_view text, bool lettersNameSquare, double& easting,
                                double& northing, double& side) noexcept {
  const StrictGridRef read = ReadGridReferenceStrict(text);
  switch (read.status) {
    case StrictGridRefStatus::Ok:
      break;
    case StrictGridRefStatus::LettersOnly:
      if (!lettersNameSquare) return ReferenceRead::WrongNumbers;
      break;
    case StrictGridRefStatus::NoLetters:
    case StrictGridRefStatus::WrongLetters:
    case StrictGridRefStatus::LetterI:  // no square has the letter I
      return ReferenceRead::WrongLetters;
    case StrictGridRefStatus::OddDigits:
    case StrictGridRefStatus::UnequalHalves:
    case StrictGridRefStatus::TooManyDigits:
    case StrictGridRefStatus::LeftOver:
      return ReferenceRead::WrongNumbers;
  }
  easting = read.easting;
  northing = read.northing;
  side = read.squareSide;
  return ReferenceRead::Ok;
}

}  // namespace gridwise::python

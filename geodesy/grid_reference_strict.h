// Reading a National Grid reference strictly, for batch work where a line
// that could mean two things must be refused rather than guessed: two
// letters first, then the digits in one run or in two runs of equal length.
//
//   SH 67431 61098   sh6743161098   SH 674 611   SH6 6   SH
//
// Refused (the window's lenient reading takes them): "SI 12 34" (no square
// has the letter I), "TG 5 140" (halves of unequal length), "67431 SH 61098"
// (letters not first), "SH 674.3 611.0" (anything but blanks between the
// runs), "SH 1 2 3" (more than two runs).
#pragma once

#include <cstdint>
#include <string_view>

#include "geodesy/position_status.h"

namespace gridwise {

enum class StrictGridRefStatus : std::int8_t {
  Ok,             // two letters and digits: easting, northing, squareSide set
  LettersOnly,    // two letters and nothing else: easting, northing are the
                  // south-west corner of their 100 km square, squareSide 100 km
  NoLetters,      // the text does not begin with a letter (blanks skipped)
  WrongLetters,   // not exactly two letters first
  LetterI,        // two letters, one of them I, which names no square
  OddDigits,      // one run of digits whose count is odd
  UnequalHalves,  // two runs of digits of different lengths
  TooManyDigits,  // more than five digits a half
  LeftOver,       // anything else after the letters: a third run, a point, ...
};

struct StrictGridRef {
  StrictGridRefStatus status = StrictGridRefStatus::NoLetters;
  double easting = 0, northing = 0;  // metres, the south-west corner of the square named
  double squareSide = 0;             // metres: 1 for five digits a half, 10 for four,
                                     // ..., 10,000 for one, 100,000 for letters alone
};

// Blanks (space, tab, carriage return) may stand before and after the
// reference, between the letters and the digits and between the two runs.
// Letters are read in either case. Each half is filled out with zeros on the
// right to five digits ("674" is 67400 m into its square). Reads nothing
// beyond text.size(); needs no set-up.
[[nodiscard]] StrictGridRef ReadGridReferenceStrict(std::string_view text) noexcept;

// True when the status says the text begins with two letters, so that it was
// meant as a grid reference whether or not it reads as one.
[[nodiscard]] constexpr bool BeginsWithSquareLetters(StrictGridRefStatus status) noexcept {
  return status != StrictGridRefStatus::NoLetters && status != StrictGridRefStatus::WrongLetters;
}

// What a text meant as a grid reference and nothing else reads as: Ok, or
// why it is refused. Two letters alone are Ok only where lettersNameSquare
// (they name their 100 km square); elsewhere they lack their digits.
[[nodiscard]] constexpr PositionStatus StatusOf(const StrictGridRef& read,
                                                bool lettersNameSquare) noexcept {
  switch (read.status) {
    case StrictGridRefStatus::Ok: return PositionStatus::Ok;
    case StrictGridRefStatus::LettersOnly:
      return lettersNameSquare ? PositionStatus::Ok : PositionStatus::WrongNumbers;
    case StrictGridRefStatus::NoLetters:
    case StrictGridRefStatus::WrongLetters: return PositionStatus::WrongLetters;
    case StrictGridRefStatus::LetterI: return PositionStatus::LetterI;
    case StrictGridRefStatus::OddDigits: return PositionStatus::WrongNumbers;
    case StrictGridRefStatus::UnequalHalves: return PositionStatus::UnequalHalves;
    case StrictGridRefStatus::TooManyDigits: return PositionStatus::TooManyDigits;
    case StrictGridRefStatus::LeftOver: return PositionStatus::NotAGridReference;
  }
  return PositionStatus::WrongLetters;
}

}  // namespace gridwise

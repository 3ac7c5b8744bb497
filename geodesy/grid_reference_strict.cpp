#include "geodesy/grid_reference_strict.h"

#include <cstddef>
#include <cstdint>

#include "geodesy/characters.h"
#include "geodesy/letter_grid.h"

namespace gridwise {
namespace {

// Column (west to east) and row (south to north) of a letter (A..Z in either
// case) in the 5 x 5 arrangement; false for I.
bool LetterSquare(char letter, int& column, int& row) noexcept {
  const int at = SquareIndexOfLetter[static_cast<std::size_t>((letter | 0x20) - 'a')];
  if (at < 0) return false;
  column = at % 5;
  row = at / 5;
  return true;
}

// 10^digits for the digits of one half, 0 to DigitsPerHalf: what splits one
// run of digits into its halves.
constexpr std::uint32_t HalfScale[DigitsPerHalf + 1] = {1, 10, 100, 1000, 10000, 100000};

StrictGridRef Refused(StrictGridRefStatus status) noexcept {
  StrictGridRef read;
  read.status = status;
  return read;
}

}  // namespace

StrictGridRef ReadGridReferenceStrict(std::string_view text) noexcept {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsLineBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i == n || !IsAsciiLetter(text[i])) return Refused(StrictGridRefStatus::NoLetters);
  if (i + 1 == n || !IsAsciiLetter(text[i + 1]) || (i + 2 < n && IsAsciiLetter(text[i + 2])))
    return Refused(StrictGridRefStatus::WrongLetters);
  int majorColumn = 0, majorRow = 0, minorColumn = 0, minorRow = 0;
  if (!LetterSquare(text[i], majorColumn, majorRow) ||
      !LetterSquare(text[i + 1], minorColumn, minorRow))
    return Refused(StrictGridRefStatus::LetterI);
  i += 2;

  // Up to two runs of digits, with blanks before, between and after them,
  // each taken as its value and its length as it is scanned. A run of more
  // than 19 digits wraps its value (unsigned, so defined); it is refused
  // below for its length before the value is used.
  std::uint64_t values[2] = {0, 0};
  std::size_t lengths[2] = {0, 0};
  int runCount = 0;
  for (;;) {
    skipBlanks();
    if (i == n) break;
    if (!IsDigit(text[i]) || runCount == 2) return Refused(StrictGridRefStatus::LeftOver);
    const std::size_t start = i;
    std::uint64_t value = 0;
    while (i < n && IsDigit(text[i])) value = value * 10 + static_cast<std::uint64_t>(text[i++] - '0');
    if (i < n && !IsLineBlank(text[i])) return Refused(StrictGridRefStatus::LeftOver);
    values[runCount] = value;
    lengths[runCount++] = i - start;
  }

  StrictGridRef read;
  read.easting = (majorColumn * MajorSquareSide - OriginEastOfGridCorner) +
                 minorColumn * MinorSquareSide;
  read.northing = (majorRow * MajorSquareSide - OriginNorthOfGridCorner) +
                  minorRow * MinorSquareSide;
  if (runCount == 0) {
    read.status = StrictGridRefStatus::LettersOnly;
    read.squareSide = MinorSquareSide;
    return read;
  }
  std::size_t digits = 0;  // a half's
  std::uint64_t eastingValue = 0, northingValue = 0;
  if (runCount == 1) {
    if (lengths[0] % 2 != 0) return Refused(StrictGridRefStatus::OddDigits);
    digits = lengths[0] / 2;
    if (digits > DigitsPerHalf) return Refused(StrictGridRefStatus::TooManyDigits);
    eastingValue = values[0] / HalfScale[digits];
    northingValue = values[0] % HalfScale[digits];
  } else {
    if (lengths[0] != lengths[1]) return Refused(StrictGridRefStatus::UnequalHalves);
    digits = lengths[0];
    if (digits > DigitsPerHalf) return Refused(StrictGridRefStatus::TooManyDigits);
    eastingValue = values[0];
    northingValue = values[1];
  }
  // Each half filled out with zeros to five digits: "674" is 67,400 m.
  const std::int32_t side = SquareSide(static_cast<int>(digits));
  read.status = StrictGridRefStatus::Ok;
  read.easting += static_cast<std::int32_t>(eastingValue) * side;
  read.northing += static_cast<std::int32_t>(northingValue) * side;
  read.squareSide = side;
  return read;
}

}  // namespace gridwise

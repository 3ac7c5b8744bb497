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
  if (runCount == 1 && lengths[0] % 2 != 0) return Refused(StrictGridRefStatus::OddDigits);
  if (runCount == 2 && lengths[0] != lengths[1])
    return Refused(StrictGridRefStatus::UnequalHalves);
  const std::size_t digits = runCount == 1 ? lengths[0] / 2 : lengths[0];  // a half's
  if (digits > DigitsPerHalf) return Refused(StrictGridRefStatus::TooManyDigits);
  // One run splits at 10^digits: the square's side over a half's unit.
  const auto split = static_cast<std::uint64_t>(MinorSquareSide / SquareSide(static_cast<int>(digits)));
  const std::uint64_t eastingValue = runCount == 1 ? values[0] / split : values[0];
  const std::uint64_t northingValue = runCount == 1 ? values[0] % split : values[1];
  // Each half filled out with zeros to five digits: "674" is 67,400 m.
  const std::int32_t side = SquareSide(static_cast<int>(digits));
  read.status = StrictGridRefStatus::Ok;
  read.easting += static_cast<std::int32_t>(eastingValue) * side;
  read.northing += static_cast<std::int32_t>(northingValue) * side;
  read.squareSide = side;
  return read;
}

}  // namespace gridwise

#include "geodesy/grid_reference_strict.h"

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

// The digits of one half as metres into the 100 km square: "674" is 67,400.
double HalfMetres(std::string_view digits) noexcept {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value * SquareSide(static_cast<int>(digits.size()));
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

  // Up to two runs of digits, with blanks before, between and after them.
  std::string_view runs[2];
  int runCount = 0;
  for (;;) {
    skipBlanks();
    if (i == n) break;
    if (!IsDigit(text[i]) || runCount == 2) return Refused(StrictGridRefStatus::LeftOver);
    const std::size_t start = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i < n && !IsLineBlank(text[i])) return Refused(StrictGridRefStatus::LeftOver);
    runs[runCount++] = text.substr(start, i - start);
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
  std::string_view eastingDigits, northingDigits;
  if (runCount == 1) {
    if (runs[0].size() % 2 != 0) return Refused(StrictGridRefStatus::OddDigits);
    eastingDigits = runs[0].substr(0, runs[0].size() / 2);
    northingDigits = runs[0].substr(runs[0].size() / 2);
  } else {
    if (runs[0].size() != runs[1].size()) return Refused(StrictGridRefStatus::UnequalHalves);
    eastingDigits = runs[0];
    northingDigits = runs[1];
  }
  if (eastingDigits.size() > DigitsPerHalf) return Refused(StrictGridRefStatus::TooManyDigits);
  read.status = StrictGridRefStatus::Ok;
  read.easting += HalfMetres(eastingDigits);
  read.northing += HalfMetres(northingDigits);
  read.squareSide = SquareSide(static_cast<int>(eastingDigits.size()));
  return read;
}

}  // namespace gridwise

#include "ui/lenient_grid_reference.h"

#include <algorithm>

#include "geodesy/characters.h"

namespace gridwise {
namespace {

// A first letter counts its table value (100 x column or row) 5,000 times,
// a second letter 1,000 times: 500 km and 100 km squares.
constexpr std::int32_t MajorScale = MajorSquareSide / 100;
constexpr std::int32_t MinorScale = MinorSquareSide / 100;

// The first five digits of one half, filled out with zeros on the right:
// "674" reads 67400. first is the index of the half's first digit among all
// digits of the text, count the half's length.
std::int32_t ReadHalf(std::string_view text, std::size_t first, std::size_t count) noexcept {
  constexpr std::size_t Digits = DigitsPerHalf;
  const std::size_t wanted = count < Digits ? count : Digits;
  std::int32_t value = 0;
  std::size_t index = 0, taken = 0;
  for (char c : text) {
    if (taken == wanted) break;
    if (!IsDigit(c)) continue;
    if (index++ < first) continue;
    value = value * 10 + (c - '0');
    ++taken;
  }
  return value * SquareSide(static_cast<int>(taken));
}

}  // namespace

PositionStatus GridRefToEastNorth(std::string_view text, double& easting,
                                  double& northing) noexcept {
  double squareSide = 0;
  return GridRefToEastNorth(text, easting, northing, squareSide);
}

PositionStatus GridRefToEastNorth(std::string_view text, double& easting, double& northing,
                                  double& squareSide) noexcept {
  char letters[2] = {};
  std::size_t letterCount = 0, digitCount = 0;
  for (char raw : text) {
    const char c = (raw >= 'a' && raw <= 'z') ? static_cast<char>(raw - 'a' + 'A') : raw;
    if (IsUpperLetter(c)) {
      if (letterCount < 2) letters[letterCount] = c;
      ++letterCount;
    } else if (IsDigit(c)) {
      ++digitCount;
    }
  }
  if (letterCount != 2) return PositionStatus::WrongLetters;
  if (digitCount == 0 || digitCount % 2 != 0) return PositionStatus::WrongNumbers;

  const std::size_t half = digitCount / 2;
  const std::int32_t eastDigits = ReadHalf(text, 0, half);
  const std::int32_t northDigits = ReadHalf(text, half, half);
  const int first = letters[0] - 'A', second = letters[1] - 'A';
  easting = MajorScale * ColumnTable()[first] + MinorScale * ColumnTable()[second] +
            (eastDigits - static_cast<std::int32_t>(OriginEastOfGridCorner));
  northing = MajorScale * RowTable()[first] + MinorScale * RowTable()[second] +
             (northDigits - static_cast<std::int32_t>(OriginNorthOfGridCorner));
  squareSide = SquareSide(static_cast<int>(std::min<std::size_t>(half, DigitsPerHalf)));  // 1 beyond
  return PositionStatus::Ok;
}

}  // namespace gridwise

// The National Grid's letter squares: a reference's first letter names a
// 500 km square, its second a 100 km square within it, and its digits a
// square within that, whose side they tell. Every reader and writer of
// references takes these figures from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gridwise {

// The 25 letters A..Z without I in a 5 x 5 arrangement, read at index
// column + 5 * row (columns west to east, rows south to north).
inline constexpr std::string_view SquareLetters = "VWXYZQRSTULMNOPFGHJKABCDE";

// Where each letter A..Z stands in SquareLetters (-1 for I, which names no
// square), so that a reader finds a square without a search.
inline constexpr std::array<std::int8_t, 26> SquareIndexOfLetter = [] {
  std::array<std::int8_t, 26> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < SquareLetters.size(); ++i)
    index[static_cast<std::size_t>(SquareLetters[i] - 'A')] = static_cast<std::int8_t>(i);
  return index;
}();

// The false origin lies at the south-west corner of square S: 1,000 km east
// and 500 km north of the south-west corner of the whole letter grid (V).
inline constexpr double OriginEastOfGridCorner = 1000000.0;  // metres
inline constexpr double OriginNorthOfGridCorner = 500000.0;  // metres

inline constexpr std::int32_t MajorSquareSide = 500000;  // metres, the first letter's square
inline constexpr std::int32_t MinorSquareSide = 100000;  // metres, the second letter's square
inline constexpr std::int32_t LetterGridSide = 5 * MajorSquareSide;  // metres, five squares a side

// Digits a half that count whole metres within the 100 km square.
inline constexpr int DigitsPerHalf = 5;

// The side (metres) of the square named by a reference with `digits` digits
// a half, 0 to DigitsPerHalf: 1 for five, 10 for four, ..., 10,000 for one,
// and the 100 km square of the letters alone for none.
constexpr std::int32_t SquareSide(int digits) noexcept {
  std::int32_t side = 1;
  for (int d = digits; d < DigitsPerHalf; ++d) side *= 10;
  return side;
}
static_assert(SquareSide(0) == MinorSquareSide);

}  // namespace gridwise

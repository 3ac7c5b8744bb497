// National Grid references: the letter squares, the window's lenient reading
// of a typed reference into an easting/northing (I read as V, all other bytes
// skipped, the digits joined), and writing one as "SH 67431 61098".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "geodesy/letter_grid.h"

namespace gridwise {

namespace grid_letters_detail {

// Column (which = 0) or row (which = 1) value of each letter A..Z: 100 x its
// column or row number in SquareLetters. I has no square and keeps 0, 0.
constexpr std::array<std::int32_t, 26> Values(int which) noexcept {
  std::array<std::int32_t, 26> values{};
  for (std::size_t i = 0; i < SquareLetters.size(); ++i) {
    const auto column = static_cast<std::int32_t>(i % 5) * 100;
    const auto row = static_cast<std::int32_t>(i / 5) * 100;
    values[static_cast<std::size_t>(SquareLetters[i] - 'A')] = which == 0 ? column : row;
  }
  return values;
}

inline constexpr std::array<std::int32_t, 26> Columns = Values(0);
inline constexpr std::array<std::int32_t, 26> Rows = Values(1);

}  // namespace grid_letters_detail

// Column and row values (100 x column or row number) of each letter A..Z,
// indexed by the distance from A. I holds 0 in both, so it reads as V.
constexpr const std::array<std::int32_t, 26>& ColumnTable() noexcept {
  return grid_letters_detail::Columns;
}
constexpr const std::array<std::int32_t, 26>& RowTable() noexcept {
  return grid_letters_detail::Rows;
}

enum class GridRefParse : std::int16_t {
  Ok = 0,
  WrongLetters = -1,  // not exactly two letters A..Z
  WrongNumbers = -2,  // no digit, or an odd number of digits
};

// Reads a typed reference: exactly two letters and an even, non-zero number
// of digits, anywhere in the text; all other bytes are skipped. Each half of
// the digits is filled out with zeros on the right to five digits, and only
// its first five count. easting/northing (metres, whole) are written only on Ok.
[[nodiscard]] GridRefParse GridRefToEastNorth(std::string_view text, double& easting,
                                              double& northing) noexcept;

// As above, and also gives the side of the square that the reference names,
// in metres: 1 for five or more digits a half, 10 for four, 100 for three,
// 1,000 for two and 10,000 for one. easting/northing stay its south-west corner.
[[nodiscard]] GridRefParse GridRefToEastNorth(std::string_view text, double& easting,
                                              double& northing, double& squareSide) noexcept;

enum class GridRefFormat {
  Ok,
  OutsideGrid,  // easting not in [-1,000,000, 1,500,000) or northing not in
                // [-500,000, 2,000,000) metres, or not a number
};

// A reference as the system writes it: 14 characters and a terminating zero.
inline constexpr std::size_t GridRefTextSize = 15;

// A reference's parts before it is written: its two letters, and the
// easting and northing within their 100 km square, cut down to whole metres
// (0 to 99,999).
struct GridRefParts {
  char letters[2];
  std::int32_t east;   // metres
  std::int32_t north;  // metres
};

// The parts of the reference that holds easting/northing (metres): what
// EastNorthToGridRef writes. Inline, for loops over many points. Outside the
// grid (see GridRefFormat) parts is untouched.
[[nodiscard]] inline GridRefFormat SplitGridRef(double easting, double northing,
                                                GridRefParts& parts) noexcept {
  const double fromCornerE = easting + OriginEastOfGridCorner;
  const double fromCornerN = northing + OriginNorthOfGridCorner;
  // Checked before any cut to an integer: NaN fails both comparisons, and a
  // value just west or south of the grid must not be cut up into it.
  if (!(fromCornerE >= 0.0 && fromCornerE < LetterGridSide && fromCornerN >= 0.0 &&
        fromCornerN < LetterGridSide))
    return GridRefFormat::OutsideGrid;
  // Cut down to the south-west corner of the metre (unsigned: both are
  // known not to be negative, which spares the divisions their sign work).
  const auto e = static_cast<std::uint32_t>(fromCornerE);
  const auto n = static_cast<std::uint32_t>(fromCornerN);
  constexpr auto Major = static_cast<std::uint32_t>(MajorSquareSide);
  constexpr auto Minor = static_cast<std::uint32_t>(MinorSquareSide);
  const std::uint32_t eInMajor = e % Major, nInMajor = n % Major;
  parts.letters[0] = SquareLetters[e / Major + 5 * (n / Major)];
  parts.letters[1] = SquareLetters[eInMajor / Minor + 5 * (nInMajor / Minor)];
  parts.east = static_cast<std::int32_t>(eInMajor % Minor);
  parts.north = static_cast<std::int32_t>(nInMajor % Minor);
  return GridRefFormat::Ok;
}

// Writes "LL EEEEE NNNNN": the easting and northing are cut down to the
// south-west corner of their metre. Outside the grid, text becomes "".
[[nodiscard]] GridRefFormat EastNorthToGridRef(double easting, double northing,
                                               char (&text)[GridRefTextSize]) noexcept;

// The same with digitsPerHalf digits a half (1 to 5; others are taken as the
// nearest of these): 3 gives "SH 674 610", the 100 m square that holds the
// point, cut toward its south-west corner and never rounded into the next.
[[nodiscard]] GridRefFormat EastNorthToGridRef(double easting, double northing,
                                               int digitsPerHalf,
                                               char (&text)[GridRefTextSize]) noexcept;

}  // namespace gridwise

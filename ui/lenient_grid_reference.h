// The window's lenient reading of a typed grid reference into an
// easting/northing: the two letters and the digits wherever they stand (I read
// as V, all other bytes skipped, the digits joined), as the window has always
// read its grid reference field. The batch converter and the module read
// references strictly instead (geodesy/grid_reference_strict.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "geodesy/letter_grid.h"
#include "geodesy/position_status.h"

namespace gridwise {

namespace lenient_letters_detail {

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

}  // namespace lenient_letters_detail

// Column and row values (100 x column or row number) of each letter A..Z,
// indexed by the distance from A. I holds 0 in both, so it reads as V.
constexpr const std::array<std::int32_t, 26>& ColumnTable() noexcept {
  return lenient_letters_detail::Columns;
}
constexpr const std::array<std::int32_t, 26>& RowTable() noexcept {
  return lenient_letters_detail::Rows;
}

// Reads a typed reference: exactly two letters and an even, non-zero number
// of digits, anywhere in the text; all other bytes are skipped. Each half of
// the digits is filled out with zeros on the right to five digits, and only
// its first five count. Ok, WrongLetters (not exactly two letters A..Z) or
// WrongNumbers (no digit, or an odd number of digits); easting/northing
// (metres, whole) are written only on Ok.
[[nodiscard]] PositionStatus GridRefToEastNorth(std::string_view text, double& easting,
                                                double& northing) noexcept;

// As above, and also gives the side of the square that the reference names,
// in metres: 1 for five or more digits a half, 10 for four, 100 for three,
// 1,000 for two and 10,000 for one. easting/northing stay its south-west corner.
[[nodiscard]] PositionStatus GridRefToEastNorth(std::string_view text, double& easting,
                                                double& northing, double& squareSide) noexcept;

}  // namespace gridwise

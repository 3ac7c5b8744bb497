// Writing a National Grid reference as "SH 67431 61098" from an
// easting/northing. (The strict reading of one is grid_reference_strict.h,
// the window's lenient reading ui/lenient_grid_reference.h.)
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "geodesy/letter_grid.h"

namespace gridwise {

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

namespace grid_reference_detail {
// RoundedToMillimetre's answer, in millimetres, for a magnitude whose
// millimetres lie within a rounding of a half: decided on the exact product.
[[nodiscard]] double ExactMillimetres(double magnitude) noexcept;
}  // namespace grid_reference_detail

// An easting or northing (metres) as it is written to the millimetre,
// read back: its exact value correctly rounded to whole millimetres, a tie
// to the even one, as printf's "%.3f" and the batch converter's writer
// round it. A reference cut from these figures agrees with the figures
// written beside it: 260985.9996 is written 260986.000, and its metre is
// 260986, not 260985. NaN, infinities and values beyond 2^52 mm (far off
// any grid) come back as they are. Inline, for loops over many points.
[[nodiscard]] inline double RoundedToMillimetre(double metres) noexcept {
  // Below 2^52 a value in millimetres keeps at least one bit after the
  // binary point, so its fraction is exact and the rounding can be judged.
  constexpr double Limit = 4503599627370496.0;  // 2^52 millimetres
  const double magnitude = std::fabs(metres);
  const double scaled = magnitude * 1000.0;  // one rounding
  if (!(scaled < Limit)) return metres;      // NaN too
  // scaled lies within scaled * 2^-53 of the exact product: unless its
  // fraction is that close to one half, both round to the same whole.
  const auto whole = static_cast<double>(static_cast<std::uint64_t>(scaled));
  const double fraction = scaled - whole;  // exact
  const double nearHalf = fraction - 0.5;
  const double millimetres =
      std::fabs(nearHalf) <= scaled * 0x1p-52
          ? grid_reference_detail::ExactMillimetres(magnitude)
          : whole + (fraction > 0.5 ? 1.0 : 0.0);
  const double rounded = millimetres / 1000.0;  // the nearest double to the text
  return std::copysign(rounded, metres);  // "-0.000" stays negative, as written
}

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

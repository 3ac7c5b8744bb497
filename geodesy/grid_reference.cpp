#include "geodesy/grid_reference.h"

#include <cmath>
#include <cstring>

#include "geodesy/decimal_digits.h"

namespace gridwise {

namespace grid_reference_detail {

double ExactMillimetres(double magnitude) noexcept {
  // magnitude * 1000 is exactly hi + lo (the product's rounding error is a
  // double, which fma gives). hi's fraction and its distance from one half
  // are exact multiples of hi's last bit, so when that distance is not zero
  // it outweighs lo (at most half a last bit), and decides alone.
  const double hi = magnitude * 1000.0;
  const double lo = std::fma(magnitude, 1000.0, -hi);
  const double whole = std::floor(hi);
  const double fromHalf = (hi - whole) - 0.5;
  if (fromHalf > 0.0 || (fromHalf == 0.0 && lo > 0.0)) return whole + 1.0;
  if (fromHalf < 0.0 || (fromHalf == 0.0 && lo < 0.0)) return whole;
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;  // a tie: to the even one
}

}  // namespace grid_reference_detail

GridRefFormat EastNorthToGridRef(double easting, double northing,
                                 char (&text)[GridRefTextSize]) noexcept {
  GridRefParts parts;
  if (SplitGridRef(easting, northing, parts) != GridRefFormat::Ok) {
    text[0] = '\0';
    return GridRefFormat::OutsideGrid;
  }
  text[0] = parts.letters[0];
  text[1] = parts.letters[1];
  text[2] = ' ';
  WriteDecimalDigits<5>(static_cast<std::uint32_t>(parts.east), text + 3);
  text[8] = ' ';
  WriteDecimalDigits<5>(static_cast<std::uint32_t>(parts.north), text + 9);
  text[14] = '\0';
  return GridRefFormat::Ok;
}

GridRefFormat EastNorthToGridRef(double easting, double northing, int digitsPerHalf,
                                 char (&text)[GridRefTextSize]) noexcept {
  const GridRefFormat result = EastNorthToGridRef(easting, northing, text);
  if (result != GridRefFormat::Ok) return result;
  const int d = digitsPerHalf < 1 ? 1 : digitsPerHalf > 5 ? 5 : digitsPerHalf;
  // "LL EEEEE NNNNN" keeps the leading digits of each half: the square of
  // side 10^(5-d) metres at or south-west of the point.
  text[3 + d] = ' ';
  std::memmove(text + 4 + d, text + 9, static_cast<std::size_t>(d));
  text[4 + 2 * d] = '\0';
  return result;
}

}  // namespace gridwise

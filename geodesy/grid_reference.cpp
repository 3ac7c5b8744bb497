/*
 * Writes a National Grid reference from an easting and northing: SplitGridRef gives the two square
 * letters and the metres within the 100 km square, which are written as two five-digit halves; the
 * shorter form is cut from that full text.
 */
#include "geodesy/grid_reference.h"

#include <cmath>
#include <cstring>

#include "geodesy/decimal_digits.h"

namespace gridwise {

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
  // The source and destination overlap, hence memmove. For d = 3, "SH 67431 61098" gets a blank at
  // 6, then "610" moves from 9 to 7, and the zero at 10 leaves "SH 674 610".
  std::memmove(text + 4 + d, text + 9, static_cast<std::size_t>(d));
  text[4 + 2 * d] = '\0';
  return result;
}

}  // namespace gridwise

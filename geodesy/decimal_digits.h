// Decimal digits written without a division per digit: the halves of a grid
// reference, in a reference's text (grid_reference.h) and in the Python
// module's fixed-width strings alike, and the batch's fixed-decimal figures.
#pragma once

#include <bit>
#include <cstdint>

namespace gridwise {

namespace decimal_digits_detail {
constexpr std::uint32_t PowerOfTen(int exponent) noexcept {
  return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1);
}
}  // namespace decimal_digits_detail

// Digits decimal digits of value (0 <= value < 10^Digits), leading zeros
// kept, into out[0] to out[Digits - 1] as characters of type Char. value
// becomes a 32.32 fixed-point number of units of 10^(Digits-1), its scale
// rounded up; each digit is then the whole part, the fraction times ten
// giving the next. The rounding up stays below the last digit's weight, so
// every value of up to five digits comes out exact.
template <int Digits, typename Char>
constexpr void WriteDecimalDigits(std::uint32_t value, Char* out) noexcept {
  static_assert(Digits >= 1 && Digits <= 5);
  constexpr std::uint64_t One = std::uint64_t{1} << 32;
  constexpr std::uint64_t Unit = decimal_digits_detail::PowerOfTen(Digits - 1);
  constexpr std::uint64_t Scale = (One + Unit - 1) / Unit;
  std::uint64_t y = value * Scale;
  out[0] = static_cast<Char>('0' + (y >> 32));
  for (int k = 1; k < Digits; ++k) {
    y = (y & (One - 1)) * 10;
    out[k] = static_cast<Char>('0' + (y >> 32));
  }
}

// Eight decimal digits of value (below 10^8), leading zeros kept, as eight
// ASCII bytes in memory order: stored, the word reads as the digits (on a
// little-endian machine the first digit is its lowest byte). The value is split into two halves of four
// digits, each of those into two of two, each of those into two digits: each
// split one multiplication by a reciprocal over every lane of the word at
// once (x / 100 = x * 10486 >> 20 for x < 10^4, x / 10 = x * 103 >> 10 for
// x < 100; no lane's product reaches the next lane).
[[nodiscard]] constexpr std::uint64_t EightDigitBytes(std::uint32_t value) noexcept {
  std::uint64_t v = (value / 10000) | (std::uint64_t{value % 10000} << 32);
  std::uint64_t high = ((v * 10486) >> 20) & 0x0000007F0000007F;
  v = high | ((v - high * 100) << 16);
  high = ((v * 103) >> 10) & 0x000F000F000F000F;
  v = high | ((v - high * 10) << 8);
  v |= 0x3030303030303030;  // '0' in every byte
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

}  // namespace gridwise

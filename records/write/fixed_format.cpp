#include "records/write/fixed_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geodesy/decimal_digits.h"

namespace gridwise::records {
namespace {

constexpr double PowersOfTen[MaxFixedDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                       1e5, 1e6, 1e7, 1e8, 1e9};
// Below 2^52 a scaled value keeps at least one bit after the binary point, so
// its fraction is exact and the rounding below can be judged.
constexpr double FastPathLimit = 4503599627370496.0;  // 2^52

constexpr std::uint64_t AllZeroDigits = 0x3030303030303030;

// Leading '0' characters of eight digits from EightDigits (8 when all are).
inline int LeadingZeros(std::uint64_t digits) noexcept {
  if (digits == AllZeroDigits) return 8;
  const std::uint64_t differs = digits ^ AllZeroDigits;
  return (std::endian::native == std::endian::little ? std::countr_zero(differs)
                                                     : std::countl_zero(differs)) /
         8;
}

// The digits of units (below 10^16) with the point before the last D of them
// and at least one digit before it. Whole blocks of 16 bytes are copied (a
// copy of a constant length is a few moves, of a varying one a call): out
// has room for them (FixedTextCapacity), and what lies past the number is
// written over or left unused.
template <int D>
inline char* WriteUnits(char* out, std::uint64_t units) noexcept {
  static_assert(D < 10);
  char digits[32];
  int count, zeros;  // digits written, and leading zeros among them
  if (units < 10000000000) {
    // Ten digits hold every easting and northing in millimetres and every
    // angle in units of 1e-7 degree: the first two need no division.
    const auto first = static_cast<std::uint32_t>(units / 100000000);  // below 100
    const std::uint64_t rest = EightDigitBytes(static_cast<std::uint32_t>(units % 100000000));
    digits[0] = static_cast<char>('0' + first / 10);
    digits[1] = static_cast<char>('0' + first % 10);
    std::memcpy(digits + 2, &rest, 8);
    count = 10;
    zeros = first >= 10 ? 0 : first > 0 ? 1 : 2 + LeadingZeros(rest);
  } else {
    const std::uint64_t high = EightDigitBytes(static_cast<std::uint32_t>(units / 100000000));
    const std::uint64_t low = EightDigitBytes(static_cast<std::uint32_t>(units % 100000000));
    std::memcpy(digits, &high, 8);
    std::memcpy(digits + 8, &low, 8);
    count = 16;
    zeros = LeadingZeros(high);
    if (zeros == 8) zeros += LeadingZeros(low);
  }
  std::memset(digits + count, '0', 16);  // any bytes: copied past the number only
  zeros = std::min(zeros, count - 1 - D);
  std::memcpy(out, digits + zeros, 16);
  out += count - D - zeros;
  if constexpr (D > 0) {
    *out++ = '.';
    std::memcpy(out, digits + count - D, 16);
    out += D;
  }
  return out;
}

char* WriteSlow(char* out, double value, int decimals) noexcept {
  return std::to_chars(out, out + FixedTextCapacity, value, std::chars_format::fixed,
                       decimals)
      .ptr;
}

// The fast path for a fixed number of decimals: with D a constant, every
// division below is a multiplication.
template <int D>
char* WriteFixedAs(char* out, double value) noexcept {
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * PowersOfTen[D];  // one rounding
  if (!(scaled < FastPathLimit)) return WriteSlow(out, value, D);  // NaN too

  // scaled lies within scaled * 2^-53 of the exact magnitude * 10^D. Unless
  // its fraction is that close to one half, both round to the same whole
  // number; near a half (and on an exact tie) the exact path decides.
  // Cut toward zero, which for a magnitude is the floor (a cvttsd2si where
  // std::floor would be a call).
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return WriteSlow(out, value, D);
  const std::uint64_t units = whole + (fraction > 0.5 ? 1 : 0);

  if (std::signbit(value)) *out++ = '-';
  return WriteUnits<D>(out, units);  // below 2^52 < 10^16
}

}  // namespace

char* WriteFixed(char* out, double value, FixedDecimals decimals) noexcept {
  switch (decimals.Count()) {
    case 0: return WriteFixedAs<0>(out, value);
    case 1: return WriteFixedAs<1>(out, value);
    case 2: return WriteFixedAs<2>(out, value);
    case 3: return WriteFixedAs<3>(out, value);
    case 4: return WriteFixedAs<4>(out, value);
    case 5: return WriteFixedAs<5>(out, value);
    case 6: return WriteFixedAs<6>(out, value);
    case 7: return WriteFixedAs<7>(out, value);
    case 8: return WriteFixedAs<8>(out, value);
    case 9: return WriteFixedAs<9>(out, value);
  }
  return WriteSlow(out, value, decimals.Count());  // not reached: Count() is 0..9
}

char* WriteFixed(char* out, double value, const ExactDecimal& asRead,
                 FixedDecimals decimals) noexcept {
  // The double read from the text lies within half a unit in its last place
  // of it. With at most 15 digits up to the last decimal written that is
  // under a quarter of that decimal, so correct rounding gives the text back.
  const int count = decimals.Count();
  if (asRead.text.empty() || asRead.decimals > count || asRead.wholeDigits + count > 15)
    return WriteFixed(out, value, decimals);
  std::memcpy(out, asRead.text.data(), asRead.text.size());
  out += asRead.text.size();
  if (count == 0) return out;
  if (asRead.decimals == 0) *out++ = '.';
  std::memset(out, '0', MaxFixedDecimals);  // out has room for them all
  return out + (count - asRead.decimals);
}

}  // namespace gridwise::records

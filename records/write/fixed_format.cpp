#include "records/write/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gridwise::records {
namespace {

constexpr double PowersOfTen[MaxFixedDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                       1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t IntPowersOfTen[MaxFixedDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr std::uint64_t IntPowersOfTen19[20] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull,
                                                100000000000000000ull,
                                                1000000000000000000ull,
                                                10000000000000000000ull};

// Below 2^52 a scaled value keeps at least one bit after the binary point, so
// its fraction is exact and the rounding below can be judged.
constexpr double FastPathLimit = 4503599627370496.0;  // 2^52

// "00" to "99": two digits at a time halve the divisions.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` last decimal digits of value so that they end at end,
// two at a time. Unsigned is std::uint32_t where the value fits: its
// divisions by 100 are cheaper.
template <typename Unsigned>
inline void DigitsEndingAt(char* end, Unsigned value, int count) noexcept {
  for (; count >= 2; count -= 2) {
    const Unsigned pair = value % 100;
    value /= 100;
    end -= 2;
    end[0] = DigitPairs[2 * pair];
    end[1] = DigitPairs[2 * pair + 1];
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// Decimal digits of value (1 for zero).
inline int DigitCount(std::uint64_t value) noexcept {
  int count = 1;
  while (count < 20 && value >= IntPowersOfTen19[count]) ++count;
  return count;
}

// The digits of units with the point before the last D of them.
template <int D, typename Unsigned>
inline char* WriteUnits(char* out, Unsigned units) noexcept {
  constexpr auto scale = static_cast<Unsigned>(IntPowersOfTen[D]);
  const Unsigned whole = units / scale;
  const int wholeDigits = DigitCount(whole);
  DigitsEndingAt(out + wholeDigits, whole, wholeDigits);
  out += wholeDigits;
  if constexpr (D > 0) {
    *out++ = '.';
    DigitsEndingAt(out + D, static_cast<Unsigned>(units % scale), D);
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
  const double floored = std::floor(scaled);
  const double fraction = scaled - floored;  // exact
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return WriteSlow(out, value, D);
  const auto units = static_cast<std::uint64_t>(floored) + (fraction > 0.5 ? 1 : 0);

  if (std::signbit(value)) *out++ = '-';
  // Metres with 3 decimals and degrees with 7 fit in 32 bits.
  if (units <= 0xFFFFFFFFu) return WriteUnits<D>(out, static_cast<std::uint32_t>(units));
  return WriteUnits<D>(out, units);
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

}  // namespace gridwise::records

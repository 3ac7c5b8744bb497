#include "cli/write/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace gridwise::cli {
namespace {

constexpr double PowersOfTen[MaxFixedDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                       1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t IntPowersOfTen[MaxFixedDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Below 2^52 a scaled value keeps at least one bit after the binary point, so
// its fraction is exact and the rounding below can be judged.
constexpr double FastPathLimit = 4503599627370496.0;  // 2^52

char* WriteSlow(char* out, double value, int decimals) noexcept {
  return std::to_chars(out, out + FixedTextCapacity, value, std::chars_format::fixed,
                       decimals)
      .ptr;
}

// The fast path for a fixed number of decimals: with D a constant, every
// division below is a multiplication.
template <int D>
char* WriteFixedAs(char* out, double value) noexcept {
  constexpr std::uint64_t scale = IntPowersOfTen[D];
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * PowersOfTen[D];  // one rounding
  if (!(scaled < FastPathLimit)) return WriteSlow(out, value, D);  // NaN too

  // scaled lies within scaled * 2^-53 of the exact magnitude * 10^D. Unless
  // its fraction is that close to one half, both round to the same whole
  // number; near a half (and on an exact tie) the exact path decides.
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;  // exact
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return WriteSlow(out, value, D);
  const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, out + 24, units / scale).ptr;
  if constexpr (D > 0) {
    *out++ = '.';
    std::uint64_t rest = units % scale;
    for (int i = D - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    out += D;
  }
  return out;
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

}  // namespace gridwise::cli

#include "cli/fixed_format.h"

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

}  // namespace

char* WriteFixed(char* out, double value, int decimals) noexcept {
  if (decimals < 0 || decimals > MaxFixedDecimals) return WriteSlow(out, value, 6);
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * PowersOfTen[decimals];  // one rounding
  if (!(scaled < FastPathLimit)) return WriteSlow(out, value, decimals);  // NaN too

  // scaled lies within scaled * 2^-53 of the exact magnitude * 10^decimals.
  // Unless its fraction is that close to one half, both round to the same
  // whole number; near a half (and on an exact tie) the exact path decides.
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;  // exact
  const double doubt = scaled * 0x1p-52;
  if (std::fabs(fraction - 0.5) <= doubt) return WriteSlow(out, value, decimals);
  const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

  if (std::signbit(value)) *out++ = '-';
  const std::uint64_t scale = IntPowersOfTen[decimals];
  out = std::to_chars(out, out + 24, units / scale).ptr;
  if (decimals == 0) return out;
  *out++ = '.';
  std::uint64_t rest = units % scale;
  for (int i = decimals - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return out + decimals;
}

}  // namespace gridwise::cli

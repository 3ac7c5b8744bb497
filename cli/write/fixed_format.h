// Fixed-decimal text of a number, the same text as printf("%.*f") gives,
// several times faster than std::to_chars with a precision on the common path.
#pragma once

#include <cstddef>

namespace gridwise::cli {

// Enough room for any finite double with up to MaxFixedDecimals decimals.
inline constexpr int MaxFixedDecimals = 9;
inline constexpr std::size_t FixedTextCapacity = 328;

// Writes value with exactly `decimals` (0..MaxFixedDecimals) digits after the
// point at out and returns the end. The text equals printf's "%.*f" and
// std::to_chars(fixed, decimals): correctly rounded, a tie between two
// decimals goes to the even one, a negative value keeps its sign even when it
// rounds to zero ("-0.000"). out needs FixedTextCapacity bytes.
char* WriteFixed(char* out, double value, int decimals) noexcept;

}  // namespace gridwise::cli

// Fixed-decimal text of a number, the same text as printf("%.*f") gives,
// several times faster than std::to_chars with a precision on the common path.
#pragma once

#include <cstddef>
#include <optional>

#include "records/exact_decimal.h"

namespace gridwise::records {

// Enough room for any finite double with up to MaxFixedDecimals decimals.
inline constexpr int MaxFixedDecimals = 9;
inline constexpr std::size_t FixedTextCapacity = 328;

// A count of decimals WriteFixed can write, 0 to MaxFixedDecimals, checked
// where it is made: a constant out of range does not compile, a count known
// only at run time goes through Checked.
class FixedDecimals {
 public:
  consteval FixedDecimals(int count) : count_(count) {  // NOLINT: implicit on purpose
    if (count < 0 || count > MaxFixedDecimals) throw "decimals out of range";
  }
  [[nodiscard]] static constexpr std::optional<FixedDecimals> Checked(int count) noexcept {
    if (count < 0 || count > MaxFixedDecimals) return std::nullopt;
    FixedDecimals decimals(0);
    decimals.count_ = count;
    return decimals;
  }
  [[nodiscard]] constexpr int Count() const noexcept { return count_; }

 private:
  int count_;
};

// Writes value with exactly decimals.Count() digits after the point at out
// and returns the end. The text equals printf's "%.*f" and
// std::to_chars(fixed, decimals): correctly rounded, a tie between two
// decimals goes to the even one, a negative value keeps its sign even when it
// rounds to zero ("-0.000"). out needs FixedTextCapacity bytes.
char* WriteFixed(char* out, double value, FixedDecimals decimals) noexcept;

// The same text, for a value read from asRead.text: where that decimal needs
// no rounding to decimals.Count() places (as most figures people write do
// not), its digits are copied and padded with zeros rather than made again.
char* WriteFixed(char* out, double value, const ExactDecimal& asRead,
                 FixedDecimals decimals) noexcept;

}  // namespace gridwise::records

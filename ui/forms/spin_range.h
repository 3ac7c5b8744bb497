// The integer position of a spinner within its range: no wrap-around at the
// ends, and the reading of a position typed into the bound field.
#pragma once

#include <optional>
#include <string_view>

namespace gridwise::forms {

struct SpinRange {
  int minimum = 0;
  int maximum = 100;

  // The nearest position within the range.
  [[nodiscard]] int Clamp(int position) const noexcept;
  // The position one step up (+1) or down (-1); at an end of the range the
  // same position, since the spinner does not wrap around.
  [[nodiscard]] int Step(int position, int step) const noexcept;
  // A field text that is a whole number within the range (blanks around it
  // allowed, no thousands separators). Anything else gives no position, and
  // the spinner keeps its own.
  [[nodiscard]] std::optional<int> Read(std::string_view text) const noexcept;
};

}  // namespace gridwise::forms

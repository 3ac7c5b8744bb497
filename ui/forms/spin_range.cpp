/*
 * Keeps a spinner's position within its bounds: values from code are clamped, steps past an end
 * are refused, and typed text counts only as a whole number in range.
 */
#include "forms/spin_range.h"

#include <charconv>

namespace gridwise::forms {

int SpinRange::Clamp(int position) const noexcept {
  if (position < minimum) return minimum;
  if (position > maximum) return maximum;
  return position;
}

int SpinRange::Step(int position, int step) const noexcept {
  // In 64 bits, so a step beyond INT_MAX cannot overflow.
  const long long next = static_cast<long long>(position) + step;
  // Refused, not clamped: with maximum 100, Step(100, 1) gives back 100, which the caller reads as
  // no move.
  if (next < minimum || next > maximum) return position;
  return static_cast<int>(next);
}

std::optional<int> SpinRange::Read(std::string_view text) const noexcept {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  if (text.front() == '+') {  // from_chars takes only '-'
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
  }

  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left after the digits, as in "12a" or "1.5", rejects the whole reading, and so does a
  // value too large for int.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < minimum || value > maximum) return std::nullopt;
  return value;
}

}  // namespace gridwise::forms

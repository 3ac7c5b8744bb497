// Reading a number typed into a field the way the C decimal reader does:
// leading blanks skipped, the leading number taken, the rest ignored.
#pragma once

#include <string_view>

namespace gridwise {

// A text with no leading number (the empty text too) reads as 0. Independent
// of the process locale: the decimal point is always '.'.
double ReadDecimal(std::string_view text) noexcept;

}  // namespace gridwise

// The window's reading of a number typed into its latitude and longitude
// fields: leading blanks skipped, the leading number taken as the C decimal
// reader takes it, the rest ignored.
#pragma once

#include <string_view>

namespace gridwise {

// A text with no leading number (the empty text too) reads as 0. Independent
// of the process locale: the decimal point is '.'. A text that, leading and
// trailing blanks aside, holds one comma, no point and no blank ("51,1035")
// was typed with a comma as its decimal separator and reads as if the comma
// were a point.
double ReadDecimal(std::string_view text) noexcept;

}  // namespace gridwise

// The window's reading of a whole number typed into its date fields.
#pragma once

#include <cstdint>
#include <string_view>

namespace gridwise {

// Reads a text as atol() does (blanks, one sign, digits up to the first
// non-digit; no digits reads 0), saturated to the 32-bit range.
std::int32_t ReadWholeNumber(std::string_view text) noexcept;

}  // namespace gridwise

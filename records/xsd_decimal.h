// The xsd:decimal of XML Schema, as GPX writes latitudes, longitudes and
// elevations: an optional sign, digits with at most one point, at least one
// digit. No exponent, inf or nan.
#pragma once

#include <string_view>

namespace gridwise::records {

[[nodiscard]] constexpr bool IsXsdDecimal(std::string_view text) noexcept {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace gridwise::records

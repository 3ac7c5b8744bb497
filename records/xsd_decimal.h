// The xsd:decimal of XML Schema, as GPX writes latitudes, longitudes and
// elevations: an optional sign, digits with at most one point, at least one
// digit. No exponent, inf or nan.
#pragma once

#include <cstddef>
#include <string_view>

#include "geodesy/characters.h"

namespace gridwise::records {

// text without the XML blanks (space, tab, CR, LF) around it, as XML Schema
// reads a decimal or a dateTime.
[[nodiscard]] constexpr std::string_view TrimXmlBlanks(std::string_view text) noexcept {
  return TrimLineBlanksOrFeeds(text);  // the same four characters
}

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

// Room WriteXsdDecimal needs: the digits of the smallest subnormal double
// written without an exponent.
inline constexpr std::size_t XsdDecimalCapacity = 400;

// Writes value (finite) as the shortest xsd:decimal that reads back as the
// same double ("53.0685", "0.00001", "-0"), never with an exponent, at out,
// and returns the end.
char* WriteXsdDecimal(char* out, double value) noexcept;

}  // namespace gridwise::records

#include "ui/decimal_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

#include "geodesy/characters.h"

namespace gridwise {
namespace {

// Where a comma stands for the decimal point, its index in text; else npos.
// The reader stops at a zero byte, so the rule looks only before it.
std::size_t DecimalComma(std::string_view text) noexcept {
  text = text.substr(0, text.find('\0'));
  std::size_t first = 0, last = text.size();
  while (first < last && IsCSpace(text[first])) ++first;
  while (last > first && IsCSpace(text[last - 1])) --last;
  std::size_t comma = std::string_view::npos;
  for (std::size_t i = first; i < last; ++i) {
    const char c = text[i];
    if (c == '.' || IsCSpace(c)) return std::string_view::npos;
    if (c == ',') {
      if (comma != std::string_view::npos) return std::string_view::npos;
      comma = i;
    }
  }
  return comma;
}

}  // namespace

double ReadDecimal(std::string_view text) noexcept {
  // The C reader in the "C" locale, whatever locale the process runs in (a
  // window toolkit sets the user's, where the decimal point may be a comma).
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  try {
    std::string copy(text);  // the reader wants a terminating zero
    if (const std::size_t comma = DecimalComma(text); comma != std::string_view::npos)
      copy[comma] = '.';
    if (!cLocale) return 0.0;
    return strtod_l(copy.c_str(), nullptr, cLocale);
  } catch (...) {  // no memory for the copy
    return 0.0;
  }
}

}  // namespace gridwise

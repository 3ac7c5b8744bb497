#include "geodesy/decimal_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

namespace gridwise {

double ReadDecimal(std::string_view text) noexcept {
  // The C reader in the "C" locale, whatever locale the process runs in (a
  // window toolkit sets the user's, where the decimal point may be a comma).
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  try {
    const std::string copy(text);  // the reader wants a terminating zero
    if (!cLocale) return 0.0;
    return strtod_l(copy.c_str(), nullptr, cLocale);
  } catch (...) {  // no memory for the copy
    return 0.0;
  }
}

}  // namespace gridwise

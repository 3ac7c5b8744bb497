// A number whose text is already the decimal a fixed-decimal writer gives for
// it, so that the writer can copy the text instead of making the digits
// again: the latitude and longitude a line gives are written back, padded to
// nine decimals, on every converted row.
#pragma once

#include <string_view>

namespace gridwise::records {

// text is an optional '-', digits with no leading zero (or one zero before
// the point), and a point with at least one digit after it or no point at
// all: "-3.98165", "53", "0.5". At most 15 digits in all, so the double
// read from it is the one nearest to it. Empty when the number was written
// any other way ("+3", ".5", "053", "1e3", a letter after it).
struct ExactDecimal {
  std::string_view text;
  int wholeDigits = 0;  // digits before the point
  int decimals = 0;     // digits after it
};

}  // namespace gridwise::records

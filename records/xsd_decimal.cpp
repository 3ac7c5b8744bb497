#include "records/xsd_decimal.h"

#include <charconv>
#include <cstring>

namespace gridwise::records {

// The shortest digits come from std::to_chars, written fixed or with an
// exponent, whichever is shorter; an exponent is moved into the digits.
// (Only this form of to_chars is in every C++ library the project builds
// with, the WebAssembly one included.)
char* WriteXsdDecimal(char* out, double value) noexcept {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  const char* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
  if (e == nullptr) {
    std::memcpy(out, text, static_cast<std::size_t>(end - text));
    return out + (end - text);
  }
  const char* exponentText = e + 1;
  if (*exponentText == '+') ++exponentText;  // from_chars takes a '-' only
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);
  const char* p = text;
  if (*p == '-') *out++ = *p++;
  char digits[24];
  std::size_t count = 0;
  for (; p < e; ++p)
    if (*p != '.') digits[count++] = *p;
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    std::memcpy(out, digits, count);
    return out + count;
  }
  // digits[0] stands for 10^exponent.
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  for (std::size_t i = 0; i < whole; ++i) *out++ = i < count ? digits[i] : '0';
  if (count > whole) {
    *out++ = '.';
    std::memcpy(out, digits + whole, count - whole);
    out += count - whole;
  }
  return out;
}

}  // namespace gridwise::records

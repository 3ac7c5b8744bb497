// Any bytes through the window's field readers: the decimal reader of the
// latitude and longitude fields, and the whole-number reader of the date
// fields, which must equal a 64-bit read clamped to 32 bits.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/decimal_reader.h"
#include "ui/whole_number_reader.h"

using namespace gridwise;

namespace {

// atol's reading of the leading number, saturated to the 32-bit range.
std::int64_t ReferenceWholeNumber(const std::string& text) {
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string terminated(text.substr(0, text.find('\0')));
  // strtoll also takes a "0x" or other base prefix only with base 0; base 10
  // reads just what atol reads.
  if (ReadWholeNumber(text) != ReferenceWholeNumber(terminated)) std::abort();

  const double value = ReadDecimal(text);
  // Blanks before the number change nothing; the read stops at a zero byte.
  const double blanked = ReadDecimal(" \t" + std::string(text));
  if (!(value == blanked || (std::isnan(value) && std::isnan(blanked)))) std::abort();
  const double cut = ReadDecimal(terminated);
  if (!(value == cut || (std::isnan(value) && std::isnan(cut)))) std::abort();
  return 0;
}

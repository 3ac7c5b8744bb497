// Any bytes through the window's field readers: the decimal reader of the
// latitude and longitude fields, the whole-number reader of the date
// fields, which must equal a 64-bit read clamped to 32 bits, and the reader
// of a position pasted whole, whose pair the fields must give back.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/decimal_reader.h"
#include "ui/hemisphere.h"
#include "ui/pasted_position.h"
#include "ui/whole_number_reader.h"
#include "ui/window_commands.h"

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

  // A pair is a position on the globe, and the fields with their buttons
  // read back to it within the 8 decimals they are written with.
  if (const std::optional<PastedPosition> pair = ReadPastedPosition(text)) {
    if (!(std::fabs(pair->latitude) <= 90.0 && std::fabs(pair->longitude) <= 180.0)) std::abort();
    const WindowTexts fields = PastePosition(WindowTexts{}, *pair);
    const double latitude =
        SignedByHemisphere(ReadDecimal(fields.latitude), fields.north, fields.south);
    const double longitude =
        SignedByHemisphere(ReadDecimal(fields.longitude), fields.east, fields.west);
    if (!(std::fabs(latitude - pair->latitude) <= 5.1e-9)) std::abort();
    if (!(std::fabs(longitude - pair->longitude) <= 5.1e-9)) std::abort();
  }
  return 0;
}

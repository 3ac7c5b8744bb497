#include "ui/whole_number_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "geodesy/characters.h"

namespace gridwise {

std::int32_t ReadWholeNumber(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t end = i;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == i) return 0;  // no leading digits

  // The magnitude of a number that fits 32 bits fits 64 bits; a longer run of
  // digits is out of range and saturates, as strtol() does.
  constexpr std::uint64_t kMaxMagnitude =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  std::uint64_t magnitude = 0;
  const auto [ptr, error] =
      std::from_chars(text.data() + i, text.data() + end, magnitude);
  if (error == std::errc::result_out_of_range) magnitude = UINT64_MAX;
  if (negative) {
    return magnitude > kMaxMagnitude
               ? std::numeric_limits<std::int32_t>::min()
               : -static_cast<std::int32_t>(magnitude);
  }
  return magnitude > kMaxMagnitude ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(magnitude);
}

}  // namespace gridwise

// Any bytes, any length, through the grid-reference reader. A reference that
// reads must format back to the same squares and the same metres.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "geodesy/grid_reference.h"
#include "ui/lenient_grid_reference.h"

using namespace gridwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double e = -7, n = -7;
  const PositionStatus result = GridRefToEastNorth(text, e, n);
  if (result != PositionStatus::Ok) {
    if (e != -7 || n != -7) std::abort();  // untouched on failure
    return 0;
  }
  char formatted[GridRefTextSize];
  if (EastNorthToGridRef(e, n, formatted) != GridRefFormat::Ok) std::abort();
  if (std::strlen(formatted) != 14) std::abort();
  // The squares named are the letters typed, in capitals, with I read as V.
  std::size_t k = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') continue;
    if (c == 'I') c = 'V';
    if (formatted[k++] != c) std::abort();
  }
  double e2 = 0, n2 = 0;
  if (GridRefToEastNorth(std::string_view(formatted), e2, n2) != PositionStatus::Ok) std::abort();
  if (e2 != e || n2 != n) std::abort();
  return 0;
}

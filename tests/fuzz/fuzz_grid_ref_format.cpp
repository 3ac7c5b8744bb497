// Any two doubles (NaN, infinities and huge values included) through the
// formatter: either a 14-character reference of the grid's pattern that reads
// back to the metres at or below the input, or "outside the grid".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "geodesy/characters.h"
#include "geodesy/grid_reference.h"
#include "ui/lenient_grid_reference.h"

using namespace gridwise;

namespace {
bool IsSquareLetter(char c) { return c >= 'A' && c <= 'Z' && c != 'I'; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(double)) return 0;
  double e, n;
  std::memcpy(&e, data, sizeof e);
  std::memcpy(&n, data + sizeof e, sizeof n);
  char text[GridRefTextSize];
  std::memset(text, 'x', sizeof text);
  const bool inside = e + 1000000.0 >= 0 && e + 1000000.0 < 2500000.0 &&
                      n + 500000.0 >= 0 && n + 500000.0 < 2500000.0;
  const GridRefFormat result = EastNorthToGridRef(e, n, text);
  if (!inside) {
    if (result != GridRefFormat::OutsideGrid || text[0] != '\0') std::abort();
    return 0;
  }
  if (result != GridRefFormat::Ok || std::strlen(text) != 14) std::abort();
  if (!IsSquareLetter(text[0]) || !IsSquareLetter(text[1]) || text[2] != ' ' || text[8] != ' ')
    std::abort();
  for (int i : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13})
    if (!IsDigit(text[i])) std::abort();
  double e2 = 0, n2 = 0;
  if (GridRefToEastNorth(std::string_view(text), e2, n2) != PositionStatus::Ok) std::abort();
  // The metre square at or below the input (sums rounded as the formatter's).
  if (e2 != std::floor(e + 1000000.0) - 1000000.0 || n2 != std::floor(n + 500000.0) - 500000.0)
    std::abort();
  return 0;
}

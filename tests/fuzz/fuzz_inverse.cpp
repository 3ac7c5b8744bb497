// Any easting and northing through the window grid's inverse: it always
// stops within its cap; it never reports success off the earth (a latitude
// beyond the poles, a longitude beyond 180 degrees, or a position that does
// not project back within the metre); and inside the letter grid it converges
// to a position that projects back within half a metre.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geodesy/window_grid.h"
#include "geodesy/window_grid_inverse.h"

using namespace gridwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(std::uint32_t) + 1) return 0;
  double e, n;
  if (size == 2 * sizeof(std::uint32_t) + 1) {
    // A compact form that lands inside the letter grid, to the centimetre.
    std::uint32_t a, b;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + sizeof a, sizeof b);
    e = -1000000.0 + (a % 250000000u) / 100.0;
    n = -500000.0 + (b % 250000000u) / 100.0;
  } else {
    if (size < 2 * sizeof(double)) return 0;
    std::memcpy(&e, data, sizeof e);
    std::memcpy(&n, data + sizeof e, sizeof n);
  }
  double latitude = 0, longitude = 0;
  int iterations = -1;
  const InverseStatus status = EastNorthToLatLong(e, n, latitude, longitude, &iterations);
  if (iterations < 0 || iterations > MaxInverseIterations) std::abort();
  double eBack = 0, nBack = 0;
  if (status == InverseStatus::Converged) {
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
      std::abort();
    LatLongToEastNorth(latitude, longitude, eBack, nBack);
    if (!(std::fabs(eBack - e) < 1.0 && std::fabs(nBack - n) < 1.0)) std::abort();
  }
  const bool inGrid = e >= -1000000 && e < 1500000 && n >= -500000 && n < 2000000;
  if (!inGrid) return 0;
  if (status != InverseStatus::Converged || iterations > 20) std::abort();
  if (!(std::fabs(eBack - e) <= 0.5 && std::fabs(nBack - n) <= 0.5)) std::abort();
  return 0;
}

#include "geodesy/window_grid_inverse.h"

#include <cmath>
#include <cstdlib>

#include "geodesy/window_grid.h"

namespace gridwise {
namespace {

// A settled estimate names a position only if it is a real latitude and
// longitude and it projects back onto the target within the metre.
bool IsRealPosition(double easting, double northing, double latitude,
                    double longitude) noexcept {
  if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
    return false;
  double e = 0, n = 0;
  LatLongToEastNorth(latitude, longitude, e, n);
  return !MissesByAMetre(easting - e, northing - n);
}

}  // namespace

// Truncated toward zero (in floating point, so no miss is too large to cut),
// a residual under one metre counts as none at all.
bool MissesByAMetre(double dE, double dN) noexcept {
  return std::fabs(std::trunc(dE)) + std::fabs(std::trunc(dN)) > 1e-7;
}

void InverseStep(double easting, double northing, double k, double& latitude,
                 double& longitude, double& dE, double& dN) noexcept {
  double e = 0, n = 0;
  LatLongToEastNorth(latitude, longitude, e, n);
  dE = easting - e;
  dN = northing - n;
  latitude = latitude + dN * k;
  // The longitude step uses the latitude just corrected.
  longitude = longitude + dE * k / std::cos(latitude * WindowGrid.DegToRad);
}

InverseStatus EastNorthToLatLong(double easting, double northing, double& latitude,
                                 double& longitude, int* iterations) noexcept {
  latitude = StartLatitude;
  longitude = StartLongitude;
  int count = 0;
  InverseStatus status = InverseStatus::IterationCap;
  if (!std::isfinite(easting) || !std::isfinite(northing)) {
    status = InverseStatus::NotFinite;
  } else {
    constexpr double k = MetresToDegrees();
    while (count < MaxInverseIterations) {
      double dE = 0, dN = 0;
      InverseStep(easting, northing, k, latitude, longitude, dE, dN);
      ++count;
      if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        status = InverseStatus::NotFinite;
        break;
      }
      // The test looks at the misses before this step's correction, and the
      // correction is kept either way.
      if (!MissesByAMetre(dE, dN)) {
        status = IsRealPosition(easting, northing, latitude, longitude)
                     ? InverseStatus::Converged
                     : InverseStatus::OffTheEarth;
        break;
      }
    }
  }
  if (iterations) *iterations = count;
  return status;
}

}  // namespace gridwise

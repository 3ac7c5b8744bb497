// TEMPORARY STAND-IN, DELETE AT THE MERGE.
//
// Implements geodesy/position_conversion.h with the window's grid alone, so
// the Python module builds and runs before the Ordnance Survey grid and
// OSTN15 arrive: GridModel::OrdnanceSurvey is served by the window's grid,
// and DatumTransform::Ostn15 by the Helmert shift. python/CMakeLists.txt
// compiles this file only while geodesy/position_conversion.cpp does not
// exist, and then tells the module (GRIDWISE_CONVERSION_STUB), which reports
// gridwise._has_ostn15 and gridwise._has_os_grid as False so the tests that
// need the real figures skip.
#include <cmath>
#include <limits>

#include "geodesy/datum_shift.h"
#include "geodesy/grid_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/position_conversion.h"

namespace gridwise {
namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

ConversionStatus LatLongToGrid(const ConversionSettings& settings, double latitude,
                               double longitude, double& easting, double& northing) noexcept {
  easting = northing = NaN;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return ConversionStatus::NotFinite;
  if (!(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 180.0))
    return ConversionStatus::OutOfRange;
  if (settings.datum == Datum::Etrs89) Wgs84ToOsgb36(latitude, longitude, latitude, longitude);
  LatLongToEastNorth(latitude, longitude, easting, northing);
  return ConversionStatus::Ok;
}

ConversionStatus GridToLatLong(const ConversionSettings& settings, double easting,
                               double northing, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  if (!std::isfinite(easting) || !std::isfinite(northing)) return ConversionStatus::NotFinite;
  double lat = 0, lon = 0;
  switch (EastNorthToLatLong(easting, northing, lat, lon)) {
    case InverseStatus::Converged:
      break;
    case InverseStatus::IterationCap:
    case InverseStatus::NotFinite:
      return ConversionStatus::NoPosition;
  }
  if (settings.datum == Datum::Etrs89) Osgb36ToWgs84(lat, lon, lat, lon);
  latitude = lat;
  longitude = lon;
  return ConversionStatus::Ok;
}

}  // namespace gridwise

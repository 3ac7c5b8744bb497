#include "geodesy/position_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geodesy/datum_shift.h"
#include "geodesy/window_grid.h"
#include "geodesy/window_grid_inverse.h"
#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"

namespace gridwise {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

ConversionStatus FromOsGrid(OsGridStatus status) noexcept {
  switch (status) {
    case OsGridStatus::Ok: return ConversionStatus::Ok;
    case OsGridStatus::NotFinite: return ConversionStatus::NotFinite;
    case OsGridStatus::OutOfRange: return ConversionStatus::OutOfRange;
    case OsGridStatus::NoPosition: return ConversionStatus::NoPosition;
  }
  return ConversionStatus::NoPosition;
}

ConversionStatus FromOstn15(Ostn15Status status) noexcept {
  switch (status) {
    case Ostn15Status::Ok: return ConversionStatus::Ok;
    case Ostn15Status::NotFinite: return ConversionStatus::NotFinite;
    case Ostn15Status::OutOfRange: return ConversionStatus::OutOfRange;
    case Ostn15Status::OutsideOstn15: return ConversionStatus::OutsideOstn15;
    case Ostn15Status::NoPosition: return ConversionStatus::NoPosition;
  }
  return ConversionStatus::NoPosition;
}

ConversionStatus CheckLatLong(double latitude, double longitude) noexcept {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return ConversionStatus::NotFinite;
  if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
    return ConversionStatus::OutOfRange;
  return ConversionStatus::Ok;
}

// OSGB36 latitude/longitude (already checked) to the chosen grid.
ConversionStatus Osgb36ToGrid(GridModel grid, double latitude, double longitude,
                              double& easting, double& northing) noexcept {
  switch (grid) {
    case GridModel::OrdnanceSurvey:
      return FromOsGrid(OsGridForward(OsGridAiry1830, latitude, longitude, easting, northing));
    case GridModel::Window:
      LatLongToEastNorth(latitude, longitude, easting, northing);
      if (std::isfinite(easting) && std::isfinite(northing)) return ConversionStatus::Ok;
      return ConversionStatus::NoPosition;
  }
  return ConversionStatus::NoPosition;
}

// Easting/northing (finite) by the chosen grid to OSGB36 latitude/longitude.
ConversionStatus GridToOsgb36(GridModel grid, double easting, double northing,
                              double& latitude, double& longitude) noexcept {
  if (grid == GridModel::OrdnanceSurvey)
    return FromOsGrid(OsGridInverse(OsGridAiry1830, easting, northing, latitude, longitude));
  // Any status of the window's inverse but Converged leaves no position (it
  // may learn new ways of failing; none of them is an answer).
  const bool converged =
      EastNorthToLatLong(easting, northing, latitude, longitude) == InverseStatus::Converged;
  return converged && CheckLatLong(latitude, longitude) == ConversionStatus::Ok
             ? ConversionStatus::Ok
             : ConversionStatus::NoPosition;
}

// ETRS89 latitude/longitude (already checked), shifted to OSGB36 by the
// Helmert transformation and projected by the chosen grid.
ConversionStatus HelmertToGrid(GridModel grid, double latitude, double longitude,
                               double& easting, double& northing) noexcept {
  double osgbLatitude, osgbLongitude;
  Wgs84ToOsgb36(latitude, longitude, osgbLatitude, osgbLongitude);
  const ConversionStatus status = CheckLatLong(osgbLatitude, osgbLongitude);
  if (status != ConversionStatus::Ok) return status;
  return Osgb36ToGrid(grid, osgbLatitude, osgbLongitude, easting, northing);
}

// Easting/northing (finite) by the chosen grid to OSGB36, shifted to ETRS89
// by the Helmert transformation.
ConversionStatus GridToHelmert(GridModel grid, double easting, double northing,
                               double& latitude, double& longitude) noexcept {
  double osgbLatitude, osgbLongitude;
  const ConversionStatus status =
      GridToOsgb36(grid, easting, northing, osgbLatitude, osgbLongitude);
  if (status != ConversionStatus::Ok) return status;
  Osgb36ToWgs84(osgbLatitude, osgbLongitude, latitude, longitude);
  if (CheckLatLong(latitude, longitude) != ConversionStatus::Ok)
    return ConversionStatus::NoPosition;
  return ConversionStatus::Ok;
}

// The three ways between latitude/longitude and the grid.
enum Route {
  OnOsgb36,   // OSGB36, projected by the chosen grid
  ByOstn15,   // ETRS89 through OSTN15, which defines the grid itself
  ByHelmert,  // ETRS89 through the Helmert shift to OSGB36, then projected
};

// On anything but Ok a conversion leaves NaN in both outputs.
ConversionStatus Finished(ConversionStatus status, double& first, double& second) noexcept {
  if (status != ConversionStatus::Ok) first = second = NaN;
  return status;
}

Route RouteOf(const ConversionSettings& settings) noexcept {
  switch (settings.datum) {
    case Datum::Osgb36: return OnOsgb36;
    case Datum::Etrs89: break;
  }
  switch (settings.transform) {
    case DatumTransform::Ostn15: return ByOstn15;
    case DatumTransform::Helmert: return ByHelmert;
  }
  return ByHelmert;
}

}  // namespace

ConversionStatus LatLongToGrid(const ConversionSettings& settings, double latitude,
                               double longitude, double& easting, double& northing) noexcept {
  easting = northing = NaN;
  ConversionStatus status = CheckLatLong(latitude, longitude);
  if (status != ConversionStatus::Ok) return status;
  const GridModel grid = settings.grid;
  // OSTN15 defines the grid: its figures whichever grid is chosen.
  switch (RouteOf(settings)) {
    case OnOsgb36: status = Osgb36ToGrid(grid, latitude, longitude, easting, northing); break;
    case ByOstn15: status = FromOstn15(Etrs89ToGrid(latitude, longitude, easting, northing)); break;
    case ByHelmert: status = HelmertToGrid(grid, latitude, longitude, easting, northing); break;
  }
  return Finished(status, easting, northing);
}

void LatLongToGrid(const ConversionSettings& settings, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   ConversionStatus* status) noexcept {
  // The array forms of the two common paths check their inputs as
  // CheckLatLong does: NotFinite, then OutOfRange. Their statuses come in
  // blocks, turned into ConversionStatus as the one-point form turns them.
  constexpr std::size_t Block = 256;
  const Route route = RouteOf(settings);
  const bool osgb36 = route == OnOsgb36 && settings.grid == GridModel::OrdnanceSurvey;
  const bool ostn15 = route == ByOstn15;
  for (std::size_t begin = 0; begin < count; begin += Block) {
    const std::size_t n = std::min(Block, count - begin);
    if (osgb36) {
      OsGridStatus found[Block];
      OsGridForward(OsGridAiry1830, latitude + begin, longitude + begin, n, easting + begin,
                    northing + begin, found);
      for (std::size_t k = 0; k < n; ++k) status[begin + k] = FromOsGrid(found[k]);
    } else if (ostn15) {
      Ostn15Status found[Block];
      Etrs89ToGrid(latitude + begin, longitude + begin, n, easting + begin, northing + begin,
                   found);
      for (std::size_t k = 0; k < n; ++k) status[begin + k] = FromOstn15(found[k]);
    } else {
      for (std::size_t i = begin; i < begin + n; ++i)
        status[i] = LatLongToGrid(settings, latitude[i], longitude[i], easting[i], northing[i]);
    }
  }
}

void PrepareLatLongToGrid(const ConversionSettings& settings, double latitude,
                          double longitude) noexcept {
  if (RouteOf(settings) == ByOstn15) Ostn15FetchNodes(latitude, longitude);
}

ConversionStatus GridToLatLong(const ConversionSettings& settings, double easting,
                               double northing, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  if (!std::isfinite(easting) || !std::isfinite(northing)) return ConversionStatus::NotFinite;
  const GridModel grid = settings.grid;
  ConversionStatus status = ConversionStatus::NoPosition;
  switch (RouteOf(settings)) {
    case OnOsgb36: status = GridToOsgb36(grid, easting, northing, latitude, longitude); break;
    case ByOstn15: status = FromOstn15(GridToEtrs89(easting, northing, latitude, longitude)); break;
    case ByHelmert: status = GridToHelmert(grid, easting, northing, latitude, longitude); break;
  }
  return Finished(status, latitude, longitude);
}

}  // namespace gridwise

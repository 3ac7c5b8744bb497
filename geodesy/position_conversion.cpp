#include "geodesy/position_conversion.h"

#include <cmath>
#include <limits>

#include "geodesy/datum_shift.h"
#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"
#include "geodesy/window_grid.h"
#include "geodesy/window_grid_inverse.h"

namespace gridwise {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// OSGB36 latitude/longitude (already checked) to the chosen grid.
PositionStatus Osgb36ToGrid(GridModel grid, double latitude, double longitude,
                            double& easting, double& northing) noexcept {
  switch (grid) {
    case GridModel::OrdnanceSurvey:
      return OsGridForward(OsGridAiry1830, latitude, longitude, easting, northing);
    case GridModel::Window:
      LatLongToEastNorth(latitude, longitude, easting, northing);
      // Only a position far beyond any real one (LatLongRange::AnyFinite)
      // overflows the window's series.
      if (std::isfinite(easting) && std::isfinite(northing)) return PositionStatus::Ok;
      return PositionStatus::FarFromGrid;
  }
  return PositionStatus::FarFromGrid;
}

// Easting/northing (finite) by the chosen grid to OSGB36 latitude/longitude.
PositionStatus GridToOsgb36(GridModel grid, double easting, double northing, double& latitude,
                            double& longitude) noexcept {
  if (grid == GridModel::OrdnanceSurvey)
    return OsGridInverse(OsGridAiry1830, easting, northing, latitude, longitude);
  // Any end of the window's inverse but Converged leaves no position (it
  // may learn new ways of failing; none of them is an answer).
  const bool converged =
      EastNorthToLatLong(easting, northing, latitude, longitude) == InverseStatus::Converged;
  return converged && CheckLatLong(latitude, longitude) == PositionStatus::Ok
             ? PositionStatus::Ok
             : PositionStatus::NoPosition;
}

// ETRS89 latitude/longitude (already checked), shifted to OSGB36 by the
// Helmert transformation and projected by the chosen grid. A shift that
// leaves the globe (by a pole) leaves the grid's projection far behind.
PositionStatus HelmertToGrid(GridModel grid, double latitude, double longitude,
                             double& easting, double& northing) noexcept {
  double osgbLatitude, osgbLongitude;
  Wgs84ToOsgb36(latitude, longitude, osgbLatitude, osgbLongitude);
  if (CheckLatLong(osgbLatitude, osgbLongitude) != PositionStatus::Ok)
    return PositionStatus::FarFromGrid;
  return Osgb36ToGrid(grid, osgbLatitude, osgbLongitude, easting, northing);
}

// Easting/northing (finite) by the chosen grid to OSGB36, shifted to ETRS89
// by the Helmert transformation.
PositionStatus GridToHelmert(GridModel grid, double easting, double northing, double& latitude,
                             double& longitude) noexcept {
  double osgbLatitude, osgbLongitude;
  const PositionStatus status =
      GridToOsgb36(grid, easting, northing, osgbLatitude, osgbLongitude);
  if (status != PositionStatus::Ok) return status;
  Osgb36ToWgs84(osgbLatitude, osgbLongitude, latitude, longitude);
  if (CheckLatLong(latitude, longitude) != PositionStatus::Ok) return PositionStatus::NoPosition;
  return PositionStatus::Ok;
}

// The three ways between latitude/longitude and the grid.
enum Route {
  OnOsgb36,   // OSGB36, projected by the chosen grid
  ByOstn15,   // ETRS89 through OSTN15, which defines the grid itself
  ByHelmert,  // ETRS89 through the Helmert shift to OSGB36, then projected
};

// On anything but Ok a conversion leaves NaN in both outputs.
PositionStatus Finished(PositionStatus status, double& first, double& second) noexcept {
  if (status != PositionStatus::Ok) first = second = NaN;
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

// Whether the settings take a latitude/longitude CheckLatLong refuses as it
// is: a finite one, on the window's grid asked to (LatLongRange::AnyFinite).
bool TakenAsItIs(const ConversionSettings& settings, double latitude,
                 double longitude) noexcept {
  return settings.range == LatLongRange::AnyFinite && settings.grid == GridModel::Window &&
         RouteOf(settings) == OnOsgb36 && std::isfinite(latitude) && std::isfinite(longitude);
}

}  // namespace

PositionStatus LatLongToGrid(const ConversionSettings& settings, double latitude,
                             double longitude, double& easting, double& northing) noexcept {
  easting = northing = NaN;
  PositionStatus status = CheckLatLong(latitude, longitude);
  if (status != PositionStatus::Ok && !TakenAsItIs(settings, latitude, longitude)) return status;
  const GridModel grid = settings.grid;
  // OSTN15 defines the grid: its figures whichever grid is chosen.
  switch (RouteOf(settings)) {
    case OnOsgb36: status = Osgb36ToGrid(grid, latitude, longitude, easting, northing); break;
    case ByOstn15: status = Etrs89ToGrid(latitude, longitude, easting, northing); break;
    case ByHelmert: status = HelmertToGrid(grid, latitude, longitude, easting, northing); break;
  }
  return Finished(status, easting, northing);
}

void LatLongToGrid(const ConversionSettings& settings, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   PositionStatus* status) noexcept {
  // The array forms of the two common paths check their inputs as
  // CheckLatLong does and give the one-point form's statuses.
  const Route route = RouteOf(settings);
  if (route == OnOsgb36 && settings.grid == GridModel::OrdnanceSurvey)
    return OsGridForward(OsGridAiry1830, latitude, longitude, count, easting, northing, status);
  if (route == ByOstn15) return Etrs89ToGrid(latitude, longitude, count, easting, northing, status);
  for (std::size_t i = 0; i < count; ++i)
    status[i] = LatLongToGrid(settings, latitude[i], longitude[i], easting[i], northing[i]);
}

void PrepareLatLongToGrid(const ConversionSettings& settings, double latitude,
                          double longitude) noexcept {
  if (RouteOf(settings) == ByOstn15) Ostn15FetchNodes(latitude, longitude);
}

PositionStatus GridToLatLong(const ConversionSettings& settings, double easting,
                             double northing, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  PositionStatus status = CheckEastNorth(easting, northing);
  if (status != PositionStatus::Ok) return status;
  const GridModel grid = settings.grid;
  switch (RouteOf(settings)) {
    case OnOsgb36: status = GridToOsgb36(grid, easting, northing, latitude, longitude); break;
    case ByOstn15: status = GridToEtrs89(easting, northing, latitude, longitude); break;
    case ByHelmert: status = GridToHelmert(grid, easting, northing, latitude, longitude); break;
  }
  return Finished(status, latitude, longitude);
}

}  // namespace gridwise

#include "geodesy/position_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geodesy/datum_shift.h"
#include "geodesy/grid_projection.h"
#include "geodesy/inverse_projection.h"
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
  switch (grid) {
    case GridModel::OrdnanceSurvey:
      return FromOsGrid(OsGridInverse(OsGridAiry1830, easting, northing, latitude, longitude));
    case GridModel::Window:
      // Any status but Converged leaves no position (the window's inverse
      // may learn new ways of failing; none of them is an answer).
      if (EastNorthToLatLong(easting, northing, latitude, longitude) != InverseStatus::Converged)
        return ConversionStatus::NoPosition;
      if (CheckLatLong(latitude, longitude) != ConversionStatus::Ok)
        return ConversionStatus::NoPosition;
      return ConversionStatus::Ok;
  }
  return ConversionStatus::NoPosition;
}

}  // namespace

ConversionStatus LatLongToGrid(const ConversionSettings& settings, double latitude,
                               double longitude, double& easting, double& northing) noexcept {
  easting = northing = NaN;
  ConversionStatus status = CheckLatLong(latitude, longitude);
  if (status == ConversionStatus::Ok) {
    switch (settings.datum) {
      case Datum::Osgb36:
        status = Osgb36ToGrid(settings.grid, latitude, longitude, easting, northing);
        break;
      case Datum::Etrs89:
        switch (settings.transform) {
          case DatumTransform::Ostn15:
            // OSTN15 defines the grid: its figures whichever grid is chosen.
            status = FromOstn15(Etrs89ToGrid(latitude, longitude, easting, northing));
            break;
          case DatumTransform::Helmert: {
            double osgbLatitude, osgbLongitude;
            Wgs84ToOsgb36(latitude, longitude, osgbLatitude, osgbLongitude);
            status = CheckLatLong(osgbLatitude, osgbLongitude);
            if (status == ConversionStatus::Ok)
              status = Osgb36ToGrid(settings.grid, osgbLatitude, osgbLongitude, easting, northing);
            break;
          }
        }
        break;
    }
  }
  if (status != ConversionStatus::Ok) easting = northing = NaN;
  return status;
}

void LatLongToGrid(const ConversionSettings& settings, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   ConversionStatus* status) noexcept {
  // The array forms of the two common paths check their inputs as
  // CheckLatLong does: NotFinite, then OutOfRange. Their statuses come in
  // blocks, turned into ConversionStatus as the one-point form turns them.
  constexpr std::size_t Block = 256;
  const bool osgb36 = settings.datum == Datum::Osgb36 && settings.grid == GridModel::OrdnanceSurvey;
  const bool ostn15 = settings.datum == Datum::Etrs89 && settings.transform == DatumTransform::Ostn15;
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
  if (settings.datum == Datum::Etrs89 && settings.transform == DatumTransform::Ostn15)
    Ostn15FetchNodes(latitude, longitude);
}

ConversionStatus GridToLatLong(const ConversionSettings& settings, double easting,
                               double northing, double& latitude, double& longitude) noexcept {
  latitude = longitude = NaN;
  ConversionStatus status = ConversionStatus::NotFinite;
  if (std::isfinite(easting) && std::isfinite(northing)) {
    switch (settings.datum) {
      case Datum::Osgb36:
        status = GridToOsgb36(settings.grid, easting, northing, latitude, longitude);
        break;
      case Datum::Etrs89:
        switch (settings.transform) {
          case DatumTransform::Ostn15:
            status = FromOstn15(GridToEtrs89(easting, northing, latitude, longitude));
            break;
          case DatumTransform::Helmert: {
            double osgbLatitude, osgbLongitude;
            status = GridToOsgb36(settings.grid, easting, northing, osgbLatitude, osgbLongitude);
            if (status == ConversionStatus::Ok) {
              Osgb36ToWgs84(osgbLatitude, osgbLongitude, latitude, longitude);
              if (CheckLatLong(latitude, longitude) != ConversionStatus::Ok)
                status = ConversionStatus::NoPosition;
            }
            break;
          }
        }
        break;
    }
  }
  if (status != ConversionStatus::Ok) latitude = longitude = NaN;
  return status;
}

}  // namespace gridwise

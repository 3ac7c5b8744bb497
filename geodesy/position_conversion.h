// One position between latitude/longitude and National Grid easting/northing,
// by the datum, transformation and grid a caller chooses. The batch converter
// and the Python module both convert through here, so they agree by
// construction.
//
// latitude, longitude: degrees, north and east positive, on the chosen datum.
// easting, northing: metres from the National Grid's false origin.
#pragma once

#include <cstddef>

#include "geodesy/grid_reference.h"
#include "geodesy/position_status.h"

namespace gridwise {

// The datum a latitude/longitude is given on.
enum class Datum {
  Osgb36,  // Airy 1830, the grid's own datum: projected as it is
  Etrs89,  // GPS positions (WGS84 as a receiver gives it is taken as ETRS89)
};

// How an ETRS89 position reaches the grid. Ignored for OSGB36.
enum class DatumTransform {
  Ostn15,   // the Ordnance Survey's rubber sheet: the grid's definition, to the mm
  Helmert,  // the published 7-parameter Helmert to OSGB36: good to about 5 m
};

// Which transverse Mercator turns OSGB36 latitude/longitude into the grid.
enum class GridModel {
  OrdnanceSurvey,  // the OS's published series, exact false origin, settled inverse
  Window,          // the window's: northing offset cut to whole metres, its inverse stop
};

// What a latitude/longitude outside [-90, 90] x [-180, 180] degrees gets.
enum class LatLongRange {
  Checked,    // refused: LatitudeOutOfRange or LongitudeOutOfRange
  AnyFinite,  // the window's: its grid (GridModel::Window on OSGB36) projects
              // any finite latitude/longitude as the window always has, and
              // its figures say where that lands; every other way between
              // latitude/longitude and the grid refuses such positions still
};

// The figure (metres) a grid reference is cut from on this grid. The
// Ordnance Survey's cuts it from the figure as written to the millimetre
// (RoundedToMillimetre), so that it agrees with the easting and northing
// written beside it; the window's cuts its figures as they are, as the
// window does.
[[nodiscard]] inline double ReferenceFigure(GridModel grid, double metres) noexcept {
  return grid == GridModel::Window ? metres : RoundedToMillimetre(metres);
}

struct ConversionSettings {
  Datum datum = Datum::Osgb36;
  DatumTransform transform = DatumTransform::Ostn15;
  GridModel grid = GridModel::OrdnanceSurvey;
  LatLongRange range = LatLongRange::Checked;
};

// The datum of a latitude/longitude nobody names: GPS (ETRS89), as phones,
// receivers and web maps give positions, on the Ordnance Survey's grid;
// OSGB36 on the window's grid, which reads them so.
[[nodiscard]] constexpr Datum DefaultDatum(GridModel grid) noexcept {
  return grid == GridModel::Window ? Datum::Osgb36 : Datum::Etrs89;
}

// Latitude/longitude on settings.datum to easting/northing: Ok, or
//   CheckLatLong's status (position_status.h) for the latitude/longitude given;
//   FarFromGrid on the Ordnance Survey's grid more than
//     OsGridMaxLongitudeOffset (os_grid.h) from 2 deg W, or where the Helmert
//     shift leaves the position off the globe;
//   OutsideOstn15 through OSTN15 beyond its nodes (no guess is made).
// On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus LatLongToGrid(const ConversionSettings& settings, double latitude,
                                           double longitude, double& easting,
                                           double& northing) noexcept;

// The same over arrays of count points: status[i], easting[i] and
// northing[i] as the one-point form gives them for latitude[i],
// longitude[i]. The settings are looked at once for the whole array.
void LatLongToGrid(const ConversionSettings& settings, const double* latitude,
                   const double* longitude, std::size_t count, double* easting, double* northing,
                   PositionStatus* status) noexcept;

// Asks for the memory LatLongToGrid(settings, latitude, longitude, ...) will
// read from tables (OSTN15's nodes), for a caller that converts one point at
// a time and knows the next point early. Does nothing where no table is read.
void PrepareLatLongToGrid(const ConversionSettings& settings, double latitude,
                          double longitude) noexcept;

// Easting/northing to latitude/longitude on settings.datum: Ok, or
//   CheckEastNorth's status for the easting/northing given;
//   OutsideOstn15 through OSTN15 beyond its nodes;
//   NoPosition where the inverse does not settle on a real latitude/longitude
//     that projects back to the easting/northing.
// On anything but Ok the outputs are NaN.
[[nodiscard]] PositionStatus GridToLatLong(const ConversionSettings& settings, double easting,
                                           double northing, double& latitude,
                                           double& longitude) noexcept;

}  // namespace gridwise

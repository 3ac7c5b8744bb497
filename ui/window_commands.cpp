#include "ui/window_commands.h"

#include <charconv>
#include <cmath>

#include "geodesy/angle_forms.h"
#include "geodesy/grid_reference.h"
#include "geodesy/position_conversion.h"
#include "geodesy/status_words.h"
#include "ui/decimal_reader.h"
#include "ui/hemisphere.h"
#include "ui/lenient_grid_reference.h"
#include "ui/window_sun_times.h"

namespace gridwise {
namespace {

// The window's own grid, through the one conversion of every front end. It
// projects any finite latitude/longitude, as the window always has: a
// position off the globe may still name a square.
constexpr ConversionSettings kWindowGrid{Datum::Osgb36, DatumTransform::Ostn15, GridModel::Window,
                                         LatLongRange::AnyFinite};

// GPS positions: ETRS89 to and from the National Grid through OSTN15.
constexpr ConversionSettings kGps{Datum::Etrs89, DatumTransform::Ostn15, GridModel::OrdnanceSurvey};

// What the grid reference field shows in place of a reference.
std::string Shown(PositionStatus status) { return std::string(StatusTitle(status)); }

// A reference, or "Outside grid" off the letter squares (also for a figure
// not a number).
std::string ReferenceText(double easting, double northing) {
  char reference[GridRefTextSize] = {};
  if (EastNorthToGridRef(easting, northing, reference) != GridRefFormat::Ok)
    return Shown(PositionStatus::OutsideGrid);
  return reference;
}

// What the field shows for a position a grid gives no figures for. The
// window's grid fails only for a latitude or longitude that is not a number
// (or far beyond any real one), whose figures would lie outside the grid;
// through OSTN15 that is "Outside grid" too, and any other position without
// figures (beyond the nodes, off the globe) is "Outside OSTN15".
// Either figure not a number decides, whatever the other (a latitude of 95
// with no longitude is "Outside grid"), as the conversion's status, which
// names the latitude first, does not say.
PositionStatus ForwardFailure(double latitude, double longitude, bool gps) {
  const bool notANumber = !std::isfinite(latitude) || !std::isfinite(longitude);
  return gps && !notANumber ? PositionStatus::OutsideOstn15 : PositionStatus::OutsideGrid;
}

// What the field shows for a reference that names no position: "Outside
// OSTN15" beyond the nodes, else "No position found". The window's inverse
// ends for every reference that reads, on a real position for every square
// of the letter grid; should it ever not, the field says so.
PositionStatus InverseFailure(PositionStatus status) {
  return status == PositionStatus::OutsideOstn15 ? status : PositionStatus::NoPosition;
}

struct Position {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
};

// The position in the fields, signed by any checked hemisphere buttons.
Position ReadPosition(const WindowTexts& in) {
  return {SignedByHemisphere(ReadDecimal(in.latitude), in.north, in.south),
          SignedByHemisphere(ReadDecimal(in.longitude), in.east, in.west)};
}

// The grid reference of a position, on the window's grid or with gps the
// National Grid's through OSTN15, cut to the metre, or the message in its
// place.
std::string GridReference(const Position& position, bool gps) {
  double easting = 0.0;
  double northing = 0.0;
  const PositionStatus status = LatLongToGrid(gps ? kGps : kWindowGrid, position.latitude,
                                              position.longitude, easting, northing);
  if (status != PositionStatus::Ok)
    return Shown(ForwardFailure(position.latitude, position.longitude, gps));
  return ReferenceText(easting, northing);
}

// One button of each pair checked, as a position written into the fields
// has it; checking one button of a pair unchecks the other.
void PutHemispheres(WindowTexts& out, double latitude, double longitude) {
  out.north = latitude >= 0.0;
  out.south = !out.north;
  out.east = longitude >= 0.0;
  out.west = !out.east;
}

// A pasted angle in decimal degrees: 8 decimals (about a millimetre on the
// ground), trailing zeros and a bare point dropped, a point whatever the
// locale, never "-0".
std::string PastedText(double degrees) {
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 8);
  if (ec != std::errc()) return "0";  // not reached: |degrees| <= 180
  std::string_view written(text, static_cast<std::size_t>(end - text));
  while (written.back() == '0') written.remove_suffix(1);
  if (written.back() == '.') written.remove_suffix(1);
  if (written == "-0") return "0";
  return std::string(written);
}

// The sun times of the date in the date fields at a position.
void PutSunTimes(WindowTexts& out, const Position& position, int dstFlag) {
  SunTimeTexts texts = SunTimesToTexts(out.day, out.month, out.year, position.longitude,
                                       position.latitude, dstFlag);
  out.sunrise = std::move(texts.sunrise);
  out.sunset = std::move(texts.sunset);  // empty when there is no sunset
}

}  // namespace

WindowTexts CalculateOsgb(const WindowTexts& in, int dstFlag) {
  WindowTexts out = in;
  const Position position = ReadPosition(in);
  PutSunTimes(out, position, dstFlag);
  out.gridReference = GridReference(position, in.gps);
  return out;
}

WindowTexts CalculateLatLong(const WindowTexts& in, int dstFlag) {
  WindowTexts out = in;
  double easting = 0.0;
  double northing = 0.0;
  if (const PositionStatus read = GridRefToEastNorth(in.gridReference, easting, northing);
      read != PositionStatus::Ok) {
    out.gridReference = Shown(read);
    return out;
  }
  double latitude = 0.0;
  double longitude = 0.0;
  if (const PositionStatus status =
          GridToLatLong(in.gps ? kGps : kWindowGrid, easting, northing, latitude, longitude);
      status != PositionStatus::Ok) {
    out.gridReference = Shown(InverseFailure(status));
    return out;
  }

  PutHemispheres(out, latitude, longitude);
  PutSunTimes(out, {latitude, longitude}, dstFlag);  // the signed longitude, not the one shown

  // The longitude is shown as its magnitude beside its hemisphere button.
  LatLongTexts texts = LatLongToTexts(latitude, longitude >= 0.0 ? longitude : -longitude);
  out.latitude = std::move(texts.latDecimal);
  out.longitude = std::move(texts.longDecimal);
  out.latDegMin = std::move(texts.latDegMin);
  out.latDegMinSec = std::move(texts.latDegMinSec);
  out.latitudeHint = std::move(texts.latHint);
  out.longDegMin = std::move(texts.longDegMin);
  out.longDegMinSec = std::move(texts.longDegMinSec);
  out.longitudeHint = std::move(texts.longHint);
  return out;
}

WindowTexts PastePosition(const WindowTexts& in, const PastedPosition& position) {
  WindowTexts out = in;
  PutHemispheres(out, position.latitude, position.longitude);
  out.latitude = PastedText(position.latitude);
  out.longitude = PastedText(position.longitude >= 0.0 ? position.longitude : -position.longitude);
  return out;
}

// The sun-only commands read the position with the hemisphere buttons, as
// "Calculate OSGB" does: after "Calc Lat./Long." has left a western longitude
// as its magnitude with West checked, they still compute for the west.
WindowTexts CalculateSunTimes(const WindowTexts& in, int dstFlag) {
  WindowTexts out = in;
  PutSunTimes(out, ReadPosition(in), dstFlag);
  return out;
}

}  // namespace gridwise

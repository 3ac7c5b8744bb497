#include "ui/window_commands.h"

#include <charconv>

#include "geodesy/angle_forms.h"
#include "geodesy/window_grid.h"
#include "geodesy/grid_reference.h"
#include "geodesy/window_grid_inverse.h"
#include "geodesy/position_conversion.h"
#include "ui/decimal_reader.h"
#include "ui/hemisphere.h"
#include "ui/window_sun_times.h"

namespace gridwise {
namespace {

// What the grid reference field shows in place of a reference.
const char* ParseMessage(GridRefParse result) {
  switch (result) {
    case GridRefParse::Ok: return nullptr;
    case GridRefParse::WrongLetters: return WrongLettersText;
    case GridRefParse::WrongNumbers: return WrongNumbersText;
  }
  return nullptr;
}

const char* ReferenceText(GridRefFormat result, const char* reference) {
  switch (result) {
    case GridRefFormat::Ok: return reference;
    case GridRefFormat::OutsideGrid: return OutsideGridText;  // also for a position not a number
  }
  return reference;
}

// The inverse ends for every reference that parses, on a real position for
// every square of the letter grid; should it ever not, the field says so and
// nothing else changes.
const char* InverseMessage(InverseStatus status) {
  switch (status) {
    case InverseStatus::Converged: return nullptr;
    case InverseStatus::IterationCap:
    case InverseStatus::NotFinite:
    case InverseStatus::OffTheEarth: return NoPositionText;
  }
  return nullptr;
}

// GPS positions: ETRS89 to and from the National Grid through OSTN15.
constexpr ConversionSettings kGps{Datum::Etrs89, DatumTransform::Ostn15, GridModel::OrdnanceSurvey};

// What the grid reference field shows when OSTN15 gives no reference for a
// position, or no position for a reference.
const char* GpsForwardMessage(ConversionStatus status) {
  switch (status) {
    case ConversionStatus::Ok: return nullptr;
    case ConversionStatus::NotFinite: return OutsideGridText;  // as without GPS
    case ConversionStatus::OutOfRange:
    case ConversionStatus::OutsideOstn15: return OutsideOstn15Text;
    case ConversionStatus::NoPosition: return NoPositionText;
  }
  return NoPositionText;
}

const char* GpsInverseMessage(ConversionStatus status) {
  switch (status) {
    case ConversionStatus::Ok: return nullptr;
    case ConversionStatus::OutsideOstn15: return OutsideOstn15Text;
    case ConversionStatus::NotFinite:
    case ConversionStatus::OutOfRange:
    case ConversionStatus::NoPosition: return NoPositionText;
  }
  return NoPositionText;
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

// The window's grid reference of a position, or the message in its place.
std::string WindowReference(const Position& position) {
  double easting = 0.0;
  double northing = 0.0;
  LatLongToEastNorth(position.latitude, position.longitude, easting, northing);
  char reference[GridRefTextSize] = {};
  return ReferenceText(EastNorthToGridRef(easting, northing, reference), reference);
}

// The National Grid reference of a GPS position through OSTN15, cut to the
// metre as the window's references are, or the message in its place.
std::string GpsReference(const Position& position) {
  double easting = 0.0;
  double northing = 0.0;
  if (const char* message = GpsForwardMessage(
          LatLongToGrid(kGps, position.latitude, position.longitude, easting, northing)))
    return message;
  char reference[GridRefTextSize] = {};
  return ReferenceText(EastNorthToGridRef(easting, northing, reference), reference);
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
  out.gridReference = in.gps ? GpsReference(position) : WindowReference(position);
  return out;
}

WindowTexts CalculateLatLong(const WindowTexts& in, int dstFlag) {
  WindowTexts out = in;
  double easting = 0.0;
  double northing = 0.0;
  if (const char* message = ParseMessage(GridRefToEastNorth(in.gridReference, easting, northing))) {
    out.gridReference = message;
    return out;
  }
  double latitude = 0.0;
  double longitude = 0.0;
  if (const char* message =
          in.gps ? GpsInverseMessage(GridToLatLong(kGps, easting, northing, latitude, longitude))
                 : InverseMessage(EastNorthToLatLong(easting, northing, latitude, longitude))) {
    out.gridReference = message;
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

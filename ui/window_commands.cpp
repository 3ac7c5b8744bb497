#include "ui/window_commands.h"

#include "geodesy/angle_forms.h"
#include "geodesy/grid_projection.h"
#include "geodesy/grid_reference.h"
#include "geodesy/inverse_projection.h"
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
    case InverseStatus::IterationCap: return NoPositionText;
    case InverseStatus::NotFinite: return NoPositionText;
    case InverseStatus::OffTheEarth: return NoPositionText;
  }
  return nullptr;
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
  double easting = 0.0;
  double northing = 0.0;
  LatLongToEastNorth(position.latitude, position.longitude, easting, northing);
  char reference[GridRefTextSize] = {};
  const GridRefFormat format = EastNorthToGridRef(easting, northing, reference);
  PutSunTimes(out, position, dstFlag);
  out.gridReference = ReferenceText(format, reference);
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
          InverseMessage(EastNorthToLatLong(easting, northing, latitude, longitude))) {
    out.gridReference = message;
    return out;
  }

  // Checking one button of a pair unchecks the other.
  out.north = latitude >= 0.0;
  out.south = !out.north;
  // The longitude is shown as its magnitude beside its hemisphere button.
  out.east = longitude >= 0.0;
  out.west = !out.east;
  const double shownLongitude = longitude >= 0.0 ? longitude : -longitude;

  PutSunTimes(out, {latitude, longitude}, dstFlag);  // the signed longitude, not the one shown

  LatLongTexts texts = LatLongToTexts(latitude, shownLongitude);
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

// The sun-only commands read the position with the hemisphere buttons, as
// "Calculate OSGB" does: after "Calc Lat./Long." has left a western longitude
// as its magnitude with West checked, they still compute for the west.
WindowTexts CalculateSunTimes(const WindowTexts& in, int dstFlag) {
  WindowTexts out = in;
  PutSunTimes(out, ReadPosition(in), dstFlag);
  return out;
}

}  // namespace gridwise

#include "records/convert/line_converter.h"

#include <cmath>

#include "geodesy/letter_grid.h"
#include "geodesy/position_conversion.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"
#include "sun/zoned_sun_time.h"

namespace gridwise::records {
namespace {

// Great Britain and its islands, from the Scilly Isles to Shetland and from
// St Kilda to the east coast of Norfolk (degrees).
constexpr double SouthOfBritain = 49.8, NorthOfBritain = 61.0;
constexpr double WestOfBritain = -8.7, EastOfBritain = 1.9;

bool InGreatBritain(double latitude, double longitude) noexcept {
  return latitude >= SouthOfBritain && latitude <= NorthOfBritain &&
         longitude >= WestOfBritain && longitude <= EastOfBritain;
}

void Fail(ConvertedLine& out, PositionStatus problem, std::string_view detail = {}) noexcept {
  out.kind = ConvertedLine::Kind::Failed;
  out.problem = problem;
  out.problemDetail = detail;
}

// Applies a latitude's N/S or a longitude's E/W letter; false when the letter
// belongs to the other axis or comes with a sign ("-3W" would be ambiguous).
PositionStatus ApplyHemisphere(const PairNumber& number, char positive, char negative,
                               double& value) noexcept {
  value = number.value;
  if (!number.letter) return PositionStatus::Ok;
  if (number.signed_) return PositionStatus::SignAndHemisphere;
  if (number.letter == negative) {
    value = -value;
  } else if (number.letter != positive) {
    return PositionStatus::WrongHemisphere;
  }
  return PositionStatus::Ok;
}

// True when the two numbers, with the other one taken as the latitude, make
// a position in Great Britain.
bool FitsSwapped(const PairNumber& latitudeRead, const PairNumber& longitudeRead) noexcept {
  double latitude = 0, longitude = 0;
  return ApplyHemisphere(longitudeRead, 'N', 'S', latitude) == PositionStatus::Ok &&
         ApplyHemisphere(latitudeRead, 'E', 'W', longitude) == PositionStatus::Ok &&
         InGreatBritain(latitude, longitude);
}

void FromLatLong(const PairNumber& first, const PairNumber& second,
                 const ConvertSettings& settings, ConvertedLine& out) {
  const PairNumber& latitudeRead = settings.longitudeFirst ? second : first;
  const PairNumber& longitudeRead = settings.longitudeFirst ? first : second;
  double latitude = 0, longitude = 0;
  const PairNumber* atFault = &latitudeRead;
  PositionStatus problem = ApplyHemisphere(latitudeRead, 'N', 'S', latitude);
  if (problem == PositionStatus::Ok) {
    atFault = &longitudeRead;
    problem = ApplyHemisphere(longitudeRead, 'E', 'W', longitude);
  }
  if (problem != PositionStatus::Ok) {
    out.looksSwapped =
        problem == PositionStatus::WrongHemisphere && FitsSwapped(latitudeRead, longitudeRead);
    return Fail(out, problem, atFault->text);
  }

  out.looksSwapped = !InGreatBritain(latitude, longitude) && InGreatBritain(longitude, latitude);
  problem = LatLongToGrid(settings.conversion, latitude, longitude, out.easting, out.northing);
  if (problem != PositionStatus::Ok) {
    // The figure at fault as the line gives it, where the status names one.
    switch (CoordinateOf(problem)) {
      case Coordinate::Latitude: return Fail(out, problem, latitudeRead.text);
      case Coordinate::Longitude: return Fail(out, problem, longitudeRead.text);
      case Coordinate::None:
      case Coordinate::Easting:
      case Coordinate::Northing: return Fail(out, problem);
    }
  }
  out.kind = ConvertedLine::Kind::Converted;
  out.latitude = latitude;
  out.longitude = longitude;
  out.latitudeAsRead = latitudeRead.exact;
  out.longitudeAsRead = longitudeRead.exact;
  out.hasLatLong = true;
}

// Fills the latitude/longitude columns from out.easting, out.northing. An
// inverse that did not settle, or settled beyond a pole (far north or south
// of the grid the series runs past 90 degrees), gives no position; so does a
// GPS position asked for outside OSTN15. The row keeps its grid figures.
void Invert(const ConvertSettings& settings, ConvertedLine& out) noexcept {
  out.kind = ConvertedLine::Kind::Converted;
  out.problem = GridToLatLong(settings.conversion, out.easting, out.northing, out.latitude,
                              out.longitude);
  out.hasLatLong = out.problem == PositionStatus::Ok;
}

void AddSunTimes(const CalendarDate& date, const TimeZone* zone, ConvertedLine& out) {
  double rise = 0, set = 0;
  out.sunOutcome = SunCalculator::SunriseSunset(date.year, date.month, date.day,
                                                out.longitude, out.latitude, rise, set);
  out.hasSun = true;
  if (out.sunOutcome == SunOutcome::RisesAndSets && zone) {
    // Each time on the clock in force at its own instant.
    out.sunrise = ZonedClockText(OnZoneClock(*zone, date.year, date.month, date.day, rise));
    out.sunset = ZonedClockText(OnZoneClock(*zone, date.year, date.month, date.day, set));
  } else if (out.sunOutcome == SunOutcome::RisesAndSets) {
    // Universal Time, no daylight-saving hour.
    out.sunrise = DayClockText(rise);
    out.sunset = DayClockText(set);
  } else {
    out.sunrise.clear();
    out.sunset.clear();
  }
}

// The GPS (ETRS89) position of a converted row: its own latitude and
// longitude on a GPS datum; else its OSGB36 latitude and longitude taken to
// the Ordnance Survey's grid and back to ETRS89 by the transformation the
// GPS datum takes (OSTN15 unless Helmert is asked for), so that a GPX
// waypoint lies where --datum wgs84 puts the same grid position.
void AddGpsPosition(const ConvertSettings& settings, ConvertedLine& out) noexcept {
  out.hasGps = out.hasLatLong && std::isfinite(out.latitude) && std::isfinite(out.longitude);
  if (!out.hasGps) return;
  const ConversionSettings& conversion = settings.conversion;
  if (conversion.datum == Datum::Etrs89) {
    out.gpsLatitude = out.latitude;
    out.gpsLongitude = out.longitude;
    return;
  }
  double easting = 0, northing = 0;
  out.hasGps =
      LatLongToGrid({Datum::Osgb36, conversion.transform, GridModel::OrdnanceSurvey},
                    out.latitude, out.longitude, easting, northing) == PositionStatus::Ok &&
      GridToLatLong({Datum::Etrs89, conversion.transform, GridModel::OrdnanceSurvey}, easting,
                    northing, out.gpsLatitude, out.gpsLongitude) == PositionStatus::Ok;
}

}  // namespace

void ConvertReading(const LineReading& reading, const ConvertSettings& settings,
                    ConvertedLine& out) {
  out.kind = ConvertedLine::Kind::Blank;
  out.problem = PositionStatus::Ok;
  out.problemDetail = {};
  out.looksSwapped = false;
  out.squareSide = 0;
  out.hasLatLong = false;
  out.latitudeAsRead = out.longitudeAsRead = {};
  out.hasGps = false;
  out.hasSun = false;
  switch (reading.index()) {
    case 0:  // BlankReading
      return;
    case 1:  // CommentReading
      out.kind = ConvertedLine::Kind::Comment;
      out.comment = std::get<CommentReading>(reading).text;
      return;
    case 2: {
      const NumberPairReading& pair = std::get<NumberPairReading>(reading);
      FromLatLong(pair.first, pair.second, settings, out);
      break;
    }
    case 3: {
      const AnglePairReading& pair = std::get<AnglePairReading>(reading);
      FromLatLong(pair.first, pair.second, settings, out);
      break;
    }
    case 4: {
      const GridReferenceReading& grid = std::get<GridReferenceReading>(reading);
      out.easting = grid.easting;
      out.northing = grid.northing;
      out.squareSide = grid.squareSide;
      if (settings.squareCentre) {
        out.easting += grid.squareSide / 2;
        out.northing += grid.squareSide / 2;
      }
      Invert(settings, out);
      break;
    }
    case 5: {
      const EastNorthReading& eastNorth = std::get<EastNorthReading>(reading);
      out.easting = eastNorth.easting;
      out.northing = eastNorth.northing;
      Invert(settings, out);
      break;
    }
    case 6: {
      const ProblemReading& problem = std::get<ProblemReading>(reading);
      return Fail(out, problem.problem, problem.detail);
    }
  }
  if (out.kind != ConvertedLine::Kind::Converted) return;

  // The reference agrees with the easting and northing written beside it
  // (260985.9996 is written 260986.000, in the metre 260986).
  const double easting = ReferenceFigure(settings.conversion.grid, out.easting);
  const double northing = ReferenceFigure(settings.conversion.grid, out.northing);
  const GridRefFormat format =
      settings.gridDigits == 5
          ? EastNorthToGridRef(easting, northing, out.gridRef)
          : EastNorthToGridRef(easting, northing, settings.gridDigits, out.gridRef);
  out.inGrid = format == GridRefFormat::Ok;
  out.gridRefLength = out.inGrid ? 4 + 2 * static_cast<std::size_t>(settings.gridDigits) : 0;
  if (out.squareSide == 0 && out.inGrid) out.squareSide = SquareSide(settings.gridDigits);
  if (settings.sunDate && out.hasLatLong)
    AddSunTimes(*settings.sunDate, settings.sunZone.get(), out);
  if (settings.gpsPosition) {
    AddGpsPosition(settings, out);
    // A row with a position but none on the GPS datum (OSGB36 figures beyond
    // OSTN15) says so, rather than leaving a GPS file without it unsaid.
    if (!out.hasGps && out.hasLatLong && out.problem == PositionStatus::Ok)
      out.problem = PositionStatus::OutsideOstn15;
  }
}

void PrepareReading(const LineReading& reading, const ConvertSettings& settings) noexcept {
  const PairNumber* first = nullptr;
  const PairNumber* second = nullptr;
  if (const auto* pair = std::get_if<NumberPairReading>(&reading)) {
    first = &pair->first;
    second = &pair->second;
  } else if (const auto* angles = std::get_if<AnglePairReading>(&reading)) {
    first = &angles->first;
    second = &angles->second;
  } else {
    return;
  }
  const PairNumber& latitudeRead = settings.longitudeFirst ? *second : *first;
  const PairNumber& longitudeRead = settings.longitudeFirst ? *first : *second;
  double latitude = 0, longitude = 0;
  if (ApplyHemisphere(latitudeRead, 'N', 'S', latitude) == PositionStatus::Ok &&
      ApplyHemisphere(longitudeRead, 'E', 'W', longitude) == PositionStatus::Ok)
    PrepareLatLongToGrid(settings.conversion, latitude, longitude);
}

void MarkTooLong(ConvertedLine& out) noexcept {
  out = ConvertedLine{};
  Fail(out, PositionStatus::LineTooLong);
}

}  // namespace gridwise::records

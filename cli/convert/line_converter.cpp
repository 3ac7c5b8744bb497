#include "cli/convert/line_converter.h"

#include <cmath>

#include "cli/convert/angle_pair.h"
#include "cli/convert/number_pair.h"
#include "geodesy/datum_shift.h"
#include "geodesy/grid_projection.h"
#include "geodesy/inverse_projection.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise::cli {
namespace {

// Great Britain and its islands, from the Scilly Isles to Shetland and from
// St Kilda to the east coast of Norfolk (degrees).
constexpr double SouthOfBritain = 49.8, NorthOfBritain = 61.0;
constexpr double WestOfBritain = -8.7, EastOfBritain = 1.9;

// The side of the letter square that two letters alone name, metres.
constexpr double LetterSquareSide = 100000.0;

bool InGreatBritain(double latitude, double longitude) noexcept {
  return latitude >= SouthOfBritain && latitude <= NorthOfBritain &&
         longitude >= WestOfBritain && longitude <= EastOfBritain;
}

void Fail(ConvertedLine& out, LineProblem problem, std::string_view detail = {}) noexcept {
  out.kind = ConvertedLine::Kind::Failed;
  out.problem = problem;
  out.problemDetail = detail;
}

// Applies a latitude's N/S or a longitude's E/W letter; false when the letter
// belongs to the other axis or comes with a sign ("-3W" would be ambiguous).
LineProblem ApplyHemisphere(const PairNumber& number, char positive, char negative,
                            double& value) noexcept {
  value = number.value;
  if (!number.letter) return LineProblem::None;
  if (number.signed_) return LineProblem::SignAndHemisphere;
  if (number.letter == negative) {
    value = -value;
  } else if (number.letter != positive) {
    return LineProblem::WrongHemisphere;
  }
  return LineProblem::None;
}

// True when the two numbers, with the other one taken as the latitude, make
// a position in Great Britain.
bool FitsSwapped(const PairNumber& latitudeRead, const PairNumber& longitudeRead) noexcept {
  double latitude = 0, longitude = 0;
  return ApplyHemisphere(longitudeRead, 'N', 'S', latitude) == LineProblem::None &&
         ApplyHemisphere(latitudeRead, 'E', 'W', longitude) == LineProblem::None &&
         InGreatBritain(latitude, longitude);
}

void FromLatLong(const PairNumber& first, const PairNumber& second,
                 const ConvertSettings& settings, ConvertedLine& out) {
  const PairNumber& latitudeRead = settings.longitudeFirst ? second : first;
  const PairNumber& longitudeRead = settings.longitudeFirst ? first : second;
  double latitude = 0, longitude = 0;
  const PairNumber* atFault = &latitudeRead;
  LineProblem problem = ApplyHemisphere(latitudeRead, 'N', 'S', latitude);
  if (problem == LineProblem::None) {
    atFault = &longitudeRead;
    problem = ApplyHemisphere(longitudeRead, 'E', 'W', longitude);
  }
  if (problem != LineProblem::None) {
    out.looksSwapped =
        problem == LineProblem::WrongHemisphere && FitsSwapped(latitudeRead, longitudeRead);
    return Fail(out, problem, atFault->text);
  }
  if (!(std::fabs(latitude) <= 90.0))
    return Fail(out, LineProblem::LatitudeOutOfRange, latitudeRead.text);
  if (!(std::fabs(longitude) <= 180.0))
    return Fail(out, LineProblem::LongitudeOutOfRange, longitudeRead.text);

  out.kind = ConvertedLine::Kind::Converted;
  out.latitude = latitude;
  out.longitude = longitude;
  out.hasLatLong = true;
  out.looksSwapped = !InGreatBritain(latitude, longitude) && InGreatBritain(longitude, latitude);
  if (settings.datum == Datum::Wgs84) Wgs84ToOsgb36(latitude, longitude, latitude, longitude);
  LatLongToEastNorth(latitude, longitude, out.easting, out.northing);
}

// Fills the latitude/longitude columns from out.easting, out.northing.
void Invert(const ConvertSettings& settings, ConvertedLine& out) noexcept {
  out.kind = ConvertedLine::Kind::Converted;
  const InverseStatus status =
      EastNorthToLatLong(out.easting, out.northing, out.latitude, out.longitude);
  switch (status) {
    case InverseStatus::Converged:
      out.hasLatLong = true;
      if (settings.datum == Datum::Wgs84)
        Osgb36ToWgs84(out.latitude, out.longitude, out.latitude, out.longitude);
      return;
    case InverseStatus::IterationCap:
    case InverseStatus::NotFinite:
      out.hasLatLong = false;
      out.problem = LineProblem::NoLatLong;
      return;
  }
}

void FromEastNorth(const PairNumber& first, const PairNumber& second,
                   const ConvertSettings& settings, ConvertedLine& out) {
  // "267431E 361098N" is a common way of writing them; no other letters.
  if (first.letter && first.letter != 'E')
    return Fail(out, LineProblem::WrongAxisLetter, first.text);
  if (second.letter && second.letter != 'N')
    return Fail(out, LineProblem::WrongAxisLetter, second.text);
  out.easting = first.value;
  out.northing = second.value;
  Invert(settings, out);
}

bool IsLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

bool HasLetter(std::string_view line) noexcept {
  for (char c : line)
    if (IsLetter(c)) return true;
  return false;
}

bool HasDigit(std::string_view line) noexcept {
  for (char c : line)
    if (IsDigit(c)) return true;
  return false;
}

// Reads a reference; with settings.lettersNameSquare, two letters and no
// digit ("SH") read as the south-west corner of their 100 km square.
GridRefParse ReadGridReference(std::string_view line, const ConvertSettings& settings,
                               double& easting, double& northing, double& side) noexcept {
  const GridRefParse read = GridRefToEastNorth(line, easting, northing, side);
  if (read != GridRefParse::WrongNumbers || !settings.lettersNameSquare || HasDigit(line))
    return read;
  char letters[4] = {0, 0, '0', '0'};  // the letters with one zero digit a half
  std::size_t count = 0;
  for (char c : line)
    if (IsLetter(c) && count < 2) letters[count++] = c;
  const GridRefParse square =
      GridRefToEastNorth(std::string_view(letters, 4), easting, northing, side);
  side = LetterSquareSide;
  return square;
}

void FromGridReference(std::string_view line, const ConvertSettings& settings,
                       ConvertedLine& out) noexcept {
  double side = 0;
  switch (ReadGridReference(line, settings, out.easting, out.northing, side)) {
    case GridRefParse::Ok:
      out.squareSide = side;
      if (settings.squareCentre) {
        out.easting += side / 2;
        out.northing += side / 2;
      }
      return Invert(settings, out);
    case GridRefParse::WrongLetters:
      // A line of numbers alone was meant as a position, not a grid reference.
      return Fail(out, HasLetter(line) ? LineProblem::WrongLetters
                                       : LineProblem::NotAPosition);
    case GridRefParse::WrongNumbers:
      return Fail(out, LineProblem::WrongNumbers);
  }
}

bool ReadsAsGridReference(std::string_view line, const ConvertSettings& settings) noexcept {
  double easting = 0, northing = 0, side = 0;
  return ReadGridReference(line, settings, easting, northing, side) == GridRefParse::Ok;
}

PairNumber AsNumber(const Angle& angle, std::string_view text) noexcept {
  PairNumber number;
  number.value = angle.degrees;
  number.letter = angle.hemisphere;
  number.signed_ = angle.signed_;
  number.text = text;
  return number;
}

LineProblem AngleProblem(const AnglePair& pair) noexcept {
  switch (pair.fault) {
    case AngleFault::None:
      return LineProblem::None;
    case AngleFault::OnlyOne:
      return LineProblem::OneAngleOnly;
    case AngleFault::LeftAfterFirst:
      return LineProblem::LeftAfterFirstAngle;
    case AngleFault::LeftAfterSecond:
      return LineProblem::LeftAfterSecondAngle;
    case AngleFault::Reader:
      break;
  }
  switch (pair.reader) {
    case AngleRead::Ok:
    case AngleRead::NoNumber:
      return LineProblem::NotAPosition;
    case AngleRead::NumberTooLarge:
      return LineProblem::NumberOutOfRange;
    case AngleRead::MinutesTooLarge:
      return LineProblem::MinutesTooLarge;
    case AngleRead::SecondsTooLarge:
      return LineProblem::SecondsTooLarge;
    case AngleRead::FractionNotLast:
      return LineProblem::FractionNotLast;
    case AngleRead::SignAndHemisphere:
      return LineProblem::SignAndHemisphere;
    case AngleRead::TwoHemispheres:
      return LineProblem::TwoHemispheres;
  }
  return LineProblem::NotAPosition;
}

// A line that is not two plain numbers may be two angles in another form.
// Returns false to leave the line to the grid reference reading. A clean
// pair of angles within range wins ("N 53.13 W 3.98" is a position, not the
// reference NW 531 398); otherwise a line without degree, minute or second
// marks that reads as a reference stays one, as it always was, and so does
// any such line the angles do not fit, except one that held two whole angles
// and something after them.
bool FromAngles(std::string_view line, const ConvertSettings& settings, ConvertedLine& out) {
  AnglePair pair;
  switch (ReadAnglePair(line, pair)) {
    case AnglePairRead::NotAngles:
      return false;
    case AnglePairRead::Pair:
      FromLatLong(AsNumber(pair.first, pair.firstText), AsNumber(pair.second, pair.secondText),
                  settings, out);
      if (out.kind == ConvertedLine::Kind::Converted) return true;
      if (!pair.marked && ReadsAsGridReference(line, settings)) {
        out.kind = ConvertedLine::Kind::Blank;
        out.problem = LineProblem::None;
        out.looksSwapped = false;
        return false;
      }
      return true;
    case AnglePairRead::Faulty:
      if (!pair.marked && (pair.fault != AngleFault::LeftAfterSecond ||
                           ReadsAsGridReference(line, settings)))
        return false;
      Fail(out, AngleProblem(pair), pair.faultText);
      return true;
  }
  return false;
}

void AddSunTimes(const CalendarDate& date, ConvertedLine& out) {
  double rise = 0, set = 0;
  out.sunOutcome = SunCalculator::SunriseSunset(date.year, date.month, date.day,
                                                out.longitude, out.latitude, rise, set);
  out.hasSun = true;
  if (out.sunOutcome == SunRisesAndSets) {
    // Universal Time, no daylight-saving hour: the window's texts with flag 0.
    out.sunrise = ClockText(rise, 0);
    out.sunset = ClockText(set, 0);
  } else {
    out.sunrise.clear();
    out.sunset.clear();
  }
}

double SquareSide(int digitsPerHalf) noexcept {
  double side = 1.0;
  for (int d = digitsPerHalf; d < 5; ++d) side *= 10.0;
  return side;
}

}  // namespace

bool IsCommentLine(std::string_view line) noexcept {
  for (char c : line) {
    if (c == '#') return true;
    if (c != ' ' && c != '\t') return false;
  }
  return false;
}

void ConvertLine(std::string_view line, const ConvertSettings& settings,
                 ConvertedLine& out) {
  out.kind = ConvertedLine::Kind::Blank;
  out.problem = LineProblem::None;
  out.problemDetail = {};
  out.looksSwapped = false;
  out.squareSide = 0;
  out.hasLatLong = false;
  out.hasSun = false;
  if (IsBlankLine(line)) return;
  if (IsCommentLine(line)) {
    out.kind = ConvertedLine::Kind::Comment;
    out.comment = line;
    return;
  }

  PairNumber first, second;
  switch (ReadNumberPair(line, first, second)) {
    case PairRead::Pair:
      if (settings.input == InputKind::LatLong) {
        FromLatLong(first, second, settings, out);
      } else {
        FromEastNorth(first, second, settings, out);
      }
      break;
    case PairRead::OutOfRange:
      return Fail(out, LineProblem::NumberOutOfRange);
    case PairRead::NotAPair:
      if (settings.input == InputKind::LatLong && FromAngles(line, settings, out)) break;
      FromGridReference(line, settings, out);
      break;
  }
  if (out.kind != ConvertedLine::Kind::Converted) return;

  const GridRefFormat format =
      settings.gridDigits == 5
          ? EastNorthToGridRef(out.easting, out.northing, out.gridRef)
          : EastNorthToGridRef(out.easting, out.northing, settings.gridDigits, out.gridRef);
  out.inGrid = format == GridRefFormat::Ok;
  out.gridRefLength = out.inGrid ? 4 + 2 * static_cast<std::size_t>(settings.gridDigits) : 0;
  if (out.squareSide == 0 && out.inGrid) out.squareSide = SquareSide(settings.gridDigits);
  if (settings.sunDate && out.hasLatLong) AddSunTimes(*settings.sunDate, out);
}

void MarkTooLong(ConvertedLine& out) noexcept {
  out = ConvertedLine{};
  Fail(out, LineProblem::LineTooLong);
}

}  // namespace gridwise::cli

/*
 * Turns one input line into the figures of one output row. ConvertLine resets the reused result,
 * then tries to read the line as two numbers. A pair becomes latitude and longitude or easting and
 * northing, as the settings choose; anything else is parsed as a grid reference. Every successful
 * path ends in an easting and northing, from which the grid reference text is formatted, and sun
 * times are added when a date is set and a latitude/longitude exists. Failures are recorded
 * through Fail with a problem code and, where useful, a view of the offending number.
 */
#include "cli/line_converter.h"

#include <cmath>

#include "cli/number_pair.h"
#include "geodesy/grid_projection.h"
#include "geodesy/inverse_projection.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise::cli {
namespace {

// detail is a view into the caller's line, so problemDetail is valid only while that line's text
// is.
void Fail(ConvertedLine& out, LineProblem problem, std::string_view detail = {}) noexcept {
  out.kind = ConvertedLine::Kind::Failed;
  out.problem = problem;
  out.problemDetail = detail;
}

// Applies a latitude's N/S or a longitude's E/W letter; false when the letter
// belongs to the other axis or comes with a sign ("-3W" would be ambiguous).
LineProblem ApplyHemisphere(const PairNumber& number, char positive, char negative,
                            double& value) noexcept {
  // For a latitude, "53.1S" gives -53.1, "53.1E" gives WrongHemisphere and "-53.1N" gives
  // SignAndHemisphere.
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

void FromLatLong(const PairNumber& first, const PairNumber& second, ConvertedLine& out) {
  double latitude = 0, longitude = 0;
  LineProblem problem = ApplyHemisphere(first, 'N', 'S', latitude);
  if (problem != LineProblem::None) return Fail(out, problem, first.text);
  problem = ApplyHemisphere(second, 'E', 'W', longitude);
  if (problem != LineProblem::None) return Fail(out, problem, second.text);
  // The negated comparison also rejects NaN; 90.0000001 fails here with the number as written.
  if (!(std::fabs(latitude) <= 90.0))
    return Fail(out, LineProblem::LatitudeOutOfRange, first.text);
  if (!(std::fabs(longitude) <= 180.0))
    return Fail(out, LineProblem::LongitudeOutOfRange, second.text);

  out.kind = ConvertedLine::Kind::Converted;
  out.latitude = latitude;
  out.longitude = longitude;
  out.hasLatLong = true;
  LatLongToEastNorth(latitude, longitude, out.easting, out.northing);
}

// Fills the latitude/longitude columns from out.easting, out.northing.
void Invert(ConvertedLine& out) noexcept {
  // The row counts as converted even when inversion fails: it keeps its easting and northing and
  // carries NoLatLong as a note, not as a failure.
  out.kind = ConvertedLine::Kind::Converted;
  const InverseStatus status =
      EastNorthToLatLong(out.easting, out.northing, out.latitude, out.longitude);
  switch (status) {
    case InverseStatus::Converged:
      out.hasLatLong = true;
      return;
    case InverseStatus::IterationCap:
    case InverseStatus::NotFinite:
      out.hasLatLong = false;
      out.problem = LineProblem::NoLatLong;
      return;
  }
}

// Easting and northing are not range-checked; values far outside the grid end in NoLatLong through
// Invert.
void FromEastNorth(const PairNumber& first, const PairNumber& second, ConvertedLine& out) {
  // "267431E 361098N" is a common way of writing them; no other letters.
  if (first.letter && first.letter != 'E')
    return Fail(out, LineProblem::WrongAxisLetter, first.text);
  if (second.letter && second.letter != 'N')
    return Fail(out, LineProblem::WrongAxisLetter, second.text);
  out.easting = first.value;
  out.northing = second.value;
  Invert(out);
}

bool HasLetter(std::string_view line) noexcept {
  for (char c : line)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

void FromGridReference(std::string_view line, ConvertedLine& out) noexcept {
  // The whole line goes to the grid reference parser, so "12 34 56", three numbers with no letter,
  // reaches here and is reported as NotAPosition.
  switch (GridRefToEastNorth(line, out.easting, out.northing)) {
    case GridRefParse::Ok:
      return Invert(out);
    case GridRefParse::WrongLetters:
      // A line of numbers alone was meant as a position, not a grid reference.
      return Fail(out, HasLetter(line) ? LineProblem::WrongLetters
                                       : LineProblem::NotAPosition);
    case GridRefParse::WrongNumbers:
      return Fail(out, LineProblem::WrongNumbers);
  }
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
    // The texts are cleared so that a reused result never shows an earlier line's times.
    out.sunrise.clear();
    out.sunset.clear();
  }
}

}  // namespace

void ConvertLine(std::string_view line, const ConvertSettings& settings,
                 ConvertedLine& out) {
  // Only these fields are reset. inGrid is recomputed on every converted path, and the sun fields
  // are read only when hasSun is set.
  out.kind = ConvertedLine::Kind::Blank;
  out.problem = LineProblem::None;
  out.problemDetail = {};
  out.hasLatLong = false;
  out.hasSun = false;
  if (IsBlankLine(line)) return;

  PairNumber first, second;
  switch (ReadNumberPair(line, first, second)) {
    case PairRead::Pair:
      if (settings.input == InputKind::LatLong) {
        FromLatLong(first, second, out);
      } else {
        FromEastNorth(first, second, out);
      }
      break;
    case PairRead::OutOfRange:
      // An overflowing pair is not retried as a grid reference.
      return Fail(out, LineProblem::NumberOutOfRange);
    case PairRead::NotAPair:
      FromGridReference(line, out);
      break;
  }
  if (out.kind != ConvertedLine::Kind::Converted) return;

  out.inGrid = EastNorthToGridRef(out.easting, out.northing, out.gridRef) ==
               GridRefFormat::Ok;
  // Rows marked NoLatLong have no position to take sun times from, so they get none.
  if (settings.sunDate && out.hasLatLong) AddSunTimes(*settings.sunDate, out);
}

void MarkTooLong(ConvertedLine& out) noexcept {
  // Unlike ConvertLine's partial reset, this clears every field, including the sun texts, before
  // marking the failure.
  out = ConvertedLine{};
  Fail(out, LineProblem::LineTooLong);
}

}  // namespace gridwise::cli

/*
 * Builds the user-facing text for conversion problems. ProblemMessage maps each LineProblem to a
 * fixed sentence and, where the problem has one, splices in the offending number through Quoted.
 * LineMessage adds a hint about swapped axis order to failed lines, and SwappedWarning wraps the
 * same hint as a warning. LineDiagnostic frames any message with the program name, input name and
 * line number for standard error.
 */
#include "cli/convert/messages.h"

#include "cli/read/line_reader.h"

namespace gridwise::cli {
namespace {

// Long enough for any real number; a pasted paragraph is cut.
constexpr std::size_t MaxDetail = 40;

// Cuts a long detail to its first MaxDetail bytes and marks the cut. A 50-byte detail becomes 40
// bytes plus "...", 43 in all; 40 bytes or fewer pass unchanged.
std::string Quoted(std::string_view detail) {
  if (detail.size() > MaxDetail) return std::string(detail.substr(0, MaxDetail)) + "...";
  return std::string(detail);
}

}  // namespace

// None gives an empty string, which callers such as the GeoJSON writer take to mean no message;
// the fixed texts ignore detail.
std::string ProblemMessage(LineProblem problem, std::string_view detail) {
  switch (problem) {
    case LineProblem::None:
      return {};
    case LineProblem::WrongLetters:
      return "Wrong letters";
    case LineProblem::WrongNumbers:
      return "Wrong numbers";
    case LineProblem::NotAPosition:
      return "Not a position: expected latitude and longitude, or a grid reference";
    case LineProblem::NumberOutOfRange:
      return "Not a position: a number is too large";
    case LineProblem::WrongHemisphere:
      return "Wrong hemisphere letter on " + Quoted(detail) +
             ": latitude takes N or S, longitude E or W";
    case LineProblem::SignAndHemisphere:
      return "Sign and hemisphere letter together on " + Quoted(detail) +
             ": give one or the other";
    case LineProblem::WrongAxisLetter:
      return "Wrong letter on " + Quoted(detail) + ": easting takes E, northing N";
    case LineProblem::LatitudeOutOfRange:
      return "Latitude " + Quoted(detail) + " is outside [-90, 90] degrees";
    case LineProblem::LongitudeOutOfRange:
      return "Longitude " + Quoted(detail) + " is outside [-180, 180] degrees";
    case LineProblem::LineTooLong:
      // The limit comes from the line reader's constant, so the text follows it if that constant
      // changes.
      return "Line too long: more than " + std::to_string(DefaultMaxLineLength) + " bytes";
    case LineProblem::NoLatLong:
      return "No latitude/longitude: easting and northing lie too far outside the grid";
    case LineProblem::MinutesTooLarge:
      return "Minutes of 60 or more in " + Quoted(detail) +
             ": minutes and seconds run from 0 to below 60";
    case LineProblem::SecondsTooLarge:
      return "Seconds of 60 or more in " + Quoted(detail) +
             ": minutes and seconds run from 0 to below 60";
    case LineProblem::FractionNotLast:
      return "Decimals before the last part of " + Quoted(detail) +
             ": only the last of degrees, minutes and seconds takes decimals";
    case LineProblem::TwoHemispheres:
      return "Two hemisphere letters on " + Quoted(detail) + ": give one";
    case LineProblem::OneAngleOnly:
      return "Only one angle, " + Quoted(detail) +
             ": expected latitude and longitude, or a grid reference";
    case LineProblem::LeftAfterFirstAngle:
      return "Characters left over after the first angle: " + Quoted(detail);
    case LineProblem::LeftAfterSecondAngle:
      return "Characters left over after the two angles: " + Quoted(detail);
  }
  // Every case returns, so this is reached only for a value outside the listed enumerators.
  return {};
}

std::string_view SwappedHint(bool longitudeFirst) {
  return longitudeFirst ? "looks like latitude longitude; leave out --lonlat"
                        : "looks like longitude latitude; use --lonlat";
}

std::string LineMessage(const ConvertedLine& line, bool longitudeFirst) {
  std::string message = ProblemMessage(line.problem, line.problemDetail);
  // The hint goes only on failed lines; a converted line keeps just its problem text, which may be
  // empty.
  if (line.looksSwapped && line.kind == ConvertedLine::Kind::Failed) {
    message += "; ";
    message += SwappedHint(longitudeFirst);
  }
  return message;
}

std::string SwappedWarning(bool longitudeFirst) {
  return "warning: outside Great Britain; " + std::string(SwappedHint(longitudeFirst));
}

std::string LineDiagnostic(std::string_view inputName, unsigned long long lineNumber,
                           std::string_view message) {
  std::string text(ProgramName);
  text += ": ";
  text += inputName;
  text += ':';
  text += std::to_string(lineNumber);
  text += ": ";
  text += message;
  text += '\n';
  return text;
}

}  // namespace gridwise::cli

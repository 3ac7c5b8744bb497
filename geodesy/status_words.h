// The words of every status (position_status.h): the one table that the
// window, gridwise-cli and the Python module show, each adding only its own
// framing (the window shows the title alone in its grid reference field).
#pragma once

#include <string>
#include <string_view>

#include "geodesy/position_status.h"

namespace gridwise {

// A status's words: a short title and, where it helps, an explanation. Either
// may hold FigurePlaceholder where the figure at fault stands (the number or
// text as the input gave it).
struct StatusWords {
  std::string_view title;
  std::string_view explanation;  // empty where the title says it all
};

inline constexpr std::string_view FigurePlaceholder = "{}";

[[nodiscard]] constexpr StatusWords WordsOf(PositionStatus status) noexcept {
  using enum PositionStatus;
  switch (status) {
    case Ok: return {};
    case LatitudeNotFinite: return {"Latitude {} is not a finite number", ""};
    case LongitudeNotFinite: return {"Longitude {} is not a finite number", ""};
    case LatitudeOutOfRange: return {"Latitude {} is outside [-90, 90] degrees", ""};
    case LongitudeOutOfRange: return {"Longitude {} is outside [-180, 180] degrees", ""};
    case FarFromGrid:
      return {"Too far from the grid",
              "the National Grid's projection holds to 20 degrees either side of 2 degrees W"};
    case EastingNotFinite: return {"Easting {} is not a finite number", ""};
    case NorthingNotFinite: return {"Northing {} is not a finite number", ""};
    case NoPosition:
      return {"No position found", "the easting and northing lie too far off the grid"};
    case OutsideOstn15:
      return {"Outside OSTN15",
              "GPS positions convert only within its cover of Great Britain and its waters "
              "(the Helmert transformation goes further, to about 5 m)"};
    case OutsideGrid: return {"Outside grid", ""};
    case WrongLetters: return {"Wrong letters", ""};
    case WrongNumbers: return {"Wrong numbers", ""};
    case LetterI: return {"Wrong letters", "no grid square has the letter I"};
    case UnequalHalves:
      return {"Wrong numbers", "the easting and northing digits differ in length"};
    case TooManyDigits:
      return {"Wrong numbers", "more than five digits for the easting or northing"};
    case NotAGridReference:
      return {"Not a grid reference", "expected two letters and digits, as SH 67431 61098"};
    case LettersNotFirst:
      return {"Not a grid reference", "the two letters come first, as SH 67431 61098"};
    case ReadsTwoWays:
      return {"Reads two ways, as latitude and longitude and as a grid reference",
              "write one of them unmistakably"};
    case FiguresReadTwoWays:
      return {"Reads two ways, as latitude and longitude and as easting and northing",
              "an easting and northing has both figures beyond 360, a latitude and longitude "
              "neither"};
    case NotAPosition:
      return {"Not a position", "expected latitude and longitude, or a grid reference"};
    case NotEastingNorthing:
      return {"Not a position", "expected easting and northing, or a grid reference"};
    case NumberTooLarge: return {"Not a position", "{} is too large for a number"};
    case WrongHemisphere:
      return {"Wrong hemisphere letter on {}", "latitude takes N or S, longitude E or W"};
    case SignAndHemisphere:
      return {"Sign and hemisphere letter together on {}", "give one or the other"};
    case WrongAxisLetter: return {"Wrong letter on {}", "easting takes E, northing N"};
    case MinutesTooLarge:
      return {"Minutes of 60 or more in {}", "minutes and seconds run from 0 to below 60"};
    case SecondsTooLarge:
      return {"Seconds of 60 or more in {}", "minutes and seconds run from 0 to below 60"};
    case FractionNotLast:
      return {"Decimals before the last part of {}",
              "only the last of degrees, minutes and seconds takes decimals"};
    case TwoHemispheres: return {"Two hemisphere letters on {}", "give one"};
    case OneAngleOnly:
      return {"Only one angle, {}", "expected latitude and longitude, or a grid reference"};
    case LeftAfterFirstAngle: return {"Characters left over after the first angle", "{}"};
    case LeftAfterSecondAngle: return {"Characters left over after the two angles", "{}"};
    case LineTooLong: return {"Line too long", "more than {} bytes"};
    case SunDateOutOfRange:
      return {"{} is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar",
              ""};
  }
  return {};
}

// The title alone, as the window's field shows it.
[[nodiscard]] constexpr std::string_view StatusTitle(PositionStatus status) noexcept {
  return WordsOf(status).title;
}

// "title" or "title: explanation", with figure in place of the placeholder;
// empty for Ok.
[[nodiscard]] std::string StatusMessage(PositionStatus status, std::string_view figure = {});

}  // namespace gridwise

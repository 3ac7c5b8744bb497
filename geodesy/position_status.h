// What became of one position, read or converted: Ok, or what failed and,
// where one coordinate is at fault, which. The projections, OSTN15, the
// conversion of position_conversion.h and the readers of the front ends all
// say it in these terms, and status_words.h turns it into the words every
// front end shows.
#pragma once

#include <cmath>
#include <cstdint>

namespace gridwise {

enum class PositionStatus : std::uint8_t {
  Ok,

  // A latitude/longitude that has no figures.
  LatitudeNotFinite,    // NaN or infinite
  LongitudeNotFinite,
  LatitudeOutOfRange,   // outside [-90, 90] degrees
  LongitudeOutOfRange,  // outside [-180, 180] degrees
  FarFromGrid,          // more than OsGridMaxLongitudeOffset (os_grid.h) from the
                        // grid's central meridian, where its projection holds

  // An easting/northing that has no latitude/longitude, or no reference.
  EastingNotFinite,   // NaN or infinite
  NorthingNotFinite,
  NoPosition,         // the inverse settles on no real latitude/longitude
  OutsideOstn15,      // a GPS position, or its grid figures, beyond the OSTN15 nodes
  OutsideGrid,        // beyond the National Grid's letter squares: figures but
                      // no reference

  // A text meant as a grid reference.
  WrongLetters,       // not exactly two letters A..Z first
  WrongNumbers,       // no digits, or an odd number of them
  LetterI,            // "SI 12 34": no grid square has the letter I
  UnequalHalves,      // "TG 5 140": two runs of digits of different lengths
  TooManyDigits,      // more than five digits a half
  NotAGridReference,  // two letters, then something other than digits
  LettersNotFirst,    // "67431 SH 61098": the square's letters after digits

  // A line of text meant as a position.
  ReadsTwoWays,          // fits both a latitude/longitude and a grid reference
  FiguresReadTwoWays,    // two numbers, read as either kind, one beyond 360 and
                         // one not: latitude/longitude or easting/northing?
  NotAPosition,          // no letters and not two numbers
  NotEastingNorthing,    // easting/northing expected: not two numbers
  NumberTooLarge,        // a number beyond the range of a double
  WrongHemisphere,       // latitude without N/S or longitude without E/W letter
  SignAndHemisphere,     // "-3W": a sign and a letter on one number
  WrongAxisLetter,       // easting without E or northing without N letter
  MinutesTooLarge,       // an angle's minutes of 60 or more
  SecondsTooLarge,       // an angle's seconds of 60 or more
  FractionNotLast,       // "53.5° 07'": decimals on a part that more parts follow
  TwoHemispheres,        // "N 53° S"
  OneAngleOnly,          // an angle with nothing after it
  LeftAfterFirstAngle,   // text after the first angle that is not a second one
  LeftAfterSecondAngle,  // characters after the second angle
  LineTooLong,           // longer than the reader keeps

  // A date for the sun times.
  SunDateOutOfRange,  // outside the sun model's calendar (sun/sun_dates.h)
};

// Ok for a finite latitude in [-90, 90] and longitude in [-180, 180]
// (degrees); else what is wrong, the latitude looked at first.
[[nodiscard]] inline PositionStatus CheckLatLong(double latitude, double longitude) noexcept {
  if (!std::isfinite(latitude)) return PositionStatus::LatitudeNotFinite;
  if (!(latitude >= -90.0 && latitude <= 90.0)) return PositionStatus::LatitudeOutOfRange;
  if (!std::isfinite(longitude)) return PositionStatus::LongitudeNotFinite;
  if (!(longitude >= -180.0 && longitude <= 180.0)) return PositionStatus::LongitudeOutOfRange;
  return PositionStatus::Ok;
}

// Ok for a finite easting and northing; else which is not.
[[nodiscard]] inline PositionStatus CheckEastNorth(double easting, double northing) noexcept {
  if (!std::isfinite(easting)) return PositionStatus::EastingNotFinite;
  if (!std::isfinite(northing)) return PositionStatus::NorthingNotFinite;
  return PositionStatus::Ok;
}

// The coordinate a status names, so that a front end can show its figure.
enum class Coordinate { None, Latitude, Longitude, Easting, Northing };

[[nodiscard]] constexpr Coordinate CoordinateOf(PositionStatus status) noexcept {
  switch (status) {
    case PositionStatus::LatitudeNotFinite:
    case PositionStatus::LatitudeOutOfRange: return Coordinate::Latitude;
    case PositionStatus::LongitudeNotFinite:
    case PositionStatus::LongitudeOutOfRange: return Coordinate::Longitude;
    case PositionStatus::EastingNotFinite: return Coordinate::Easting;
    case PositionStatus::NorthingNotFinite: return Coordinate::Northing;
    default: return Coordinate::None;
  }
}

}  // namespace gridwise

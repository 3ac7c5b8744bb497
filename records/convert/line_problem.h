// Why a line gave no row, or an incomplete one. Turned into text in one
// place (messages.h).
#pragma once

namespace gridwise::records {

enum class LineProblem {
  None,
  WrongLetters,          // grid reference without exactly two letters
  WrongNumbers,          // grid reference without digits or with an odd number
  LetterI,               // "SI 12 34": no grid square has the letter I
  UnequalHalves,         // "TG 5 140": two runs of digits of different lengths
  TooManyDigits,         // more than five digits a half
  NotAGridReference,     // two letters, then something other than digits
  LettersNotFirst,       // "67431 SH 61098": the square's letters after digits
  ReadsTwoWays,          // fits both a latitude/longitude and a grid reference
  NotAPosition,          // no letters and not two numbers
  NotEastingNorthing,    // --input en: not two numbers
  NumberTooLarge,        // a number beyond the range of a double
  WrongHemisphere,       // latitude without N/S or longitude without E/W letter
  SignAndHemisphere,     // "-3W": a sign and a letter on one number
  WrongAxisLetter,       // easting without E or northing without N letter
  LatitudeOutOfRange,    // |latitude| > 90
  LongitudeOutOfRange,   // |longitude| > 180
  LineTooLong,           // longer than the line reader keeps
  NoPosition,            // easting/northing whose inverse lands on no real position
  OutsideOstn15,         // a GPS position (or its grid figures) beyond the OSTN15 nodes
  FarFromGrid,           // a latitude/longitude too far from the grid's central
                         // meridian for its projection (os_grid.h)
  MinutesTooLarge,       // an angle's minutes of 60 or more
  SecondsTooLarge,       // an angle's seconds of 60 or more
  FractionNotLast,       // "53.5° 07'": decimals on a part that more parts follow
  TwoHemispheres,        // "N 53° S"
  OneAngleOnly,          // an angle with nothing after it
  LeftAfterFirstAngle,   // text after the first angle that is not a second one
  LeftAfterSecondAngle,  // characters after the second angle
};

}  // namespace gridwise::records

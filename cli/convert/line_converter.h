// Turns one input line into the figures of one output row: no I/O, no text
// beyond the core's own grid reference and clock texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geodesy/grid_reference.h"

namespace gridwise::cli {

enum class InputKind {
  LatLong,    // two numbers are latitude and longitude, decimal degrees
  EastNorth,  // two numbers are easting and northing, metres
};

struct CalendarDate {
  std::int32_t year = 0, month = 0, day = 0;
};

// The datum of the latitudes and longitudes read and written. The grid
// itself is always on OSGB36 (Airy 1830).
enum class Datum {
  Osgb36,  // taken on Airy 1830 as they are, as the window takes them
  Wgs84,   // WGS84/ETRS89 (GPS), through the 7-parameter Helmert shift
};

struct ConvertSettings {
  InputKind input = InputKind::LatLong;
  std::optional<CalendarDate> sunDate;  // sunrise and sunset on this date, if set
  bool longitudeFirst = false;          // a pair of angles is longitude, latitude
  Datum datum = Datum::Osgb36;
  int gridDigits = 5;                   // digits a half in the written reference, 1..5
  bool squareCentre = false;            // a reference read stands for its square's centre
  bool lettersNameSquare = false;       // "SH" alone reads as its 100 km square
};

// Why a line gave no row, or an incomplete one. Turned into text in one place
// (messages.h).
enum class LineProblem {
  None,
  WrongLetters,          // grid reference without exactly two letters
  WrongNumbers,          // grid reference without digits or with an odd number
  NotAPosition,          // no letters and not two numbers
  NumberOutOfRange,      // a number beyond the range of a double
  WrongHemisphere,       // latitude without N/S or longitude without E/W letter
  SignAndHemisphere,     // "-3W": a sign and a letter on one number
  WrongAxisLetter,       // easting without E or northing without N letter
  LatitudeOutOfRange,    // |latitude| > 90
  LongitudeOutOfRange,   // |longitude| > 180
  LineTooLong,           // longer than the line reader keeps
  NoLatLong,             // easting/northing too far outside the grid to invert
  MinutesTooLarge,       // an angle's minutes of 60 or more
  SecondsTooLarge,       // an angle's seconds of 60 or more
  FractionNotLast,       // "53.5° 07'": decimals on a part that more parts follow
  TwoHemispheres,        // "N 53° S"
  OneAngleOnly,          // an angle with nothing after it
  LeftAfterFirstAngle,   // text after the first angle that is not a second one
  LeftAfterSecondAngle,  // characters after the second angle
};

struct ConvertedLine {
  enum class Kind { Blank, Comment, Failed, Converted };
  Kind kind = Kind::Blank;
  LineProblem problem = LineProblem::None;
  std::string_view problemDetail;  // the offending number or text as written, if any
  std::string_view comment;        // Kind::Comment: the line as it stands
  // A latitude/longitude pair outside Great Britain that would lie inside
  // read the other way round (on a converted or a failed line).
  bool looksSwapped = false;

  // Kind::Converted: the columns. A row with problem NoLatLong has no
  // latitude/longitude (and no sun times); every other row has all columns.
  bool inGrid = false;                  // gridRef holds a reference
  char gridRef[GridRefTextSize] = {};   // "SH 67431 61098" when inGrid
  std::size_t gridRefLength = 0;        // 4 to 14
  double squareSide = 0;                // metres: of the reference read, or of gridRef
  double easting = 0, northing = 0;     // metres
  bool hasLatLong = false;
  double latitude = 0, longitude = 0;   // degrees, north and east positive, on
                                        // the datum of the settings

  bool hasSun = false;
  std::int32_t sunOutcome = 0;  // gridwise::SunOutcome
  std::string sunrise, sunset;  // clock texts "HH:MM" for outcome 0
};

// A line whose first character other than blanks is '#'.
[[nodiscard]] bool IsCommentLine(std::string_view line) noexcept;

// InitGridConstants() must have run. line holds no line end.
void ConvertLine(std::string_view line, const ConvertSettings& settings,
                 ConvertedLine& out);

// A line the reader cut short.
void MarkTooLong(ConvertedLine& out) noexcept;

}  // namespace gridwise::cli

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

struct ConvertSettings {
  InputKind input = InputKind::LatLong;
  std::optional<CalendarDate> sunDate;  // sunrise and sunset on this date, if set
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
};

struct ConvertedLine {
  enum class Kind { Blank, Failed, Converted };
  Kind kind = Kind::Blank;
  LineProblem problem = LineProblem::None;
  std::string_view problemDetail;  // the offending number as written, if any

  // Kind::Converted: the columns. A row with problem NoLatLong has no
  // latitude/longitude (and no sun times); every other row has all columns.
  bool inGrid = false;                  // gridRef holds a reference
  char gridRef[GridRefTextSize] = {};   // "SH 67431 61098" when inGrid
  double easting = 0, northing = 0;     // metres
  bool hasLatLong = false;
  double latitude = 0, longitude = 0;   // degrees, north and east positive

  bool hasSun = false;
  std::int32_t sunOutcome = 0;  // gridwise::SunOutcome
  std::string sunrise, sunset;  // clock texts "HH:MM" for outcome 0
};

// InitGridConstants() must have run. line holds no line end.
void ConvertLine(std::string_view line, const ConvertSettings& settings,
                 ConvertedLine& out);

// A line the reader cut short.
void MarkTooLong(ConvertedLine& out) noexcept;

}  // namespace gridwise::cli

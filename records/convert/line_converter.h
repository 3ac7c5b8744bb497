// Turns one input line into the figures of one output row: no I/O, no text
// beyond the core's own grid reference and clock texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/convert/convert_settings.h"
#include "records/convert/line_classifier.h"
#include "geodesy/grid_reference.h"
#include "geodesy/position_status.h"
#include "sun/sun_calculator.h"

namespace gridwise::records {

struct ConvertedLine {
  enum class Kind { Blank, Comment, Failed, Converted };
  Kind kind = Kind::Blank;
  PositionStatus problem = PositionStatus::Ok;
  std::string_view problemDetail;  // the offending number or text as written, if any
  std::string_view comment;        // Kind::Comment: the line as it stands
  // A latitude/longitude pair outside Great Britain that would lie inside
  // read the other way round (on a converted or a failed line).
  bool looksSwapped = false;

  // Kind::Converted: the columns. A row with problem NoPosition has no
  // latitude/longitude (and no sun times); every other row has all columns.
  bool inGrid = false;                  // gridRef holds a reference
  char gridRef[GridRefTextSize] = {};   // "SH 67431 61098" when inGrid
  std::size_t gridRefLength = 0;        // 4 to 14
  double squareSide = 0;                // metres: of the reference read, or of gridRef
  double easting = 0, northing = 0;     // metres
  bool hasLatLong = false;
  double latitude = 0, longitude = 0;   // degrees, north and east positive, on
                                        // the datum of the settings
  // The latitude and longitude as the line wrote them, when that text is their
  // exact decimal (forward rows only): the writer copies it.
  ExactDecimal latitudeAsRead, longitudeAsRead;

  // With ConvertSettings::gpsPosition: the position on WGS84 (degrees), as
  // the run's wgs84 datum gives it.
  bool hasGps = false;
  double gpsLatitude = 0, gpsLongitude = 0;

  bool hasSun = false;
  SunOutcome sunOutcome = SunOutcome::RisesAndSets;
  // Clock texts when it rises and sets: "HH:MM" in Universal Time, or
  // "HH:MM ZONE" on ConvertSettings::sunZone's clock.
  std::string sunrise, sunset;
};

// The conversion step: the figures of one row from what the line holds.
void ConvertReading(const LineReading& reading, const ConvertSettings& settings,
                    ConvertedLine& out);

// Asks for the memory ConvertReading(reading, settings, ...) will read from
// the core's tables, so that it arrives while the line before is converted.
void PrepareReading(const LineReading& reading, const ConvertSettings& settings) noexcept;

// A line the reader cut short.
void MarkTooLong(ConvertedLine& out) noexcept;

}  // namespace gridwise::records

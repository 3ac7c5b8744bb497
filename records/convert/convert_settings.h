// What the converter is asked to read and give: the kind of numbers in,
// the datum, the sun's date, and how references are read and written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "geodesy/position_conversion.h"
#include "sun/sun_dates.h"
#include "sun/time_zone.h"

namespace gridwise::records {

enum class InputKind {
  LatLong,    // two numbers are latitude and longitude, decimal degrees
  EastNorth,  // two numbers are easting and northing, metres
  Auto,       // two numbers no angle can be (both beyond 360) are easting and
              // northing, two any angle can be latitude and longitude; one of
              // each is refused as reading two ways
};

struct ConvertSettings {
  InputKind input = InputKind::LatLong;
  std::optional<CalendarDate> sunDate;  // sunrise and sunset on this date, if set
  // The clock of the sun times: this zone's, with its abbreviation ("04:48
  // BST"); Universal Time without one ("03:48") when null.
  std::shared_ptr<const TimeZone> sunZone;
  bool longitudeFirst = false;          // a pair of angles is longitude, latitude
  // The datum of the latitudes and longitudes read and written, how a GPS
  // position reaches the grid, and which grid: every figure goes through
  // position_conversion.h.
  ConversionSettings conversion;
  int gridDigits = 5;                   // digits a half in the written reference, 1..5
  bool squareCentre = false;            // a reference read stands for its square's centre
  bool lettersNameSquare = false;       // "SH" alone reads as its 100 km square

  // Tables and GPX: also give each converted row's WGS84 position (GPX
  // output), whatever the datum of its latitude and longitude columns.
  bool gpsPosition = false;
};

}  // namespace gridwise::records

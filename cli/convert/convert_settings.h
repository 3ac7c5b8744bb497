// What the converter is asked to read and give: the kind of numbers in,
// the datum, the sun's date, and how references are read and written.
#pragma once

#include <cstdint>
#include <optional>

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

  // Tables and GPX: also give each converted row's WGS84 position (GPX
  // output), whatever the datum of its latitude and longitude columns.
  bool gpsPosition = false;
};

}  // namespace gridwise::cli

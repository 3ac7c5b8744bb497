// The main window's commands as plain functions from the texts of its fields
// to the texts they leave there. No Qt: the window reads its controls into a
// WindowTexts, runs a command, and writes back what changed.
//
// Texts are 8-bit Windows-1252, as the fields hold them (0xBA is the degree
// sign). Every number the commands write has a point as its decimal
// separator, whatever the process locale.
#pragma once

#include <string>

#include "ui/pasted_position.h"

namespace gridwise {

// Everything the commands read or write, by the window's controls.
struct WindowTexts {
  std::string latitude;       // efLat: decimal degrees
  std::string longitude;      // efLong: decimal degrees
  std::string latitudeHint;   // efLat's hint: the latitude in its other forms
  std::string longitudeHint;  // efLong's hint
  std::string latDegMin;      // Edit3: degrees and decimal minutes
  std::string latDegMinSec;   // Edit4: degrees, minutes and seconds
  std::string longDegMin;     // Edit1
  std::string longDegMinSec;  // Edit2
  bool north = false;         // rbNorth checked
  bool south = false;         // rbSouth checked
  bool east = false;          // rbEast checked
  bool west = false;          // rbWest checked
  std::string gridReference;  // efOSGB: a reference, or a message in its place
  std::string day;            // edDay
  std::string month;          // edMonth
  std::string year;           // edYear
  std::string sunrise;        // lblSunriseTime
  std::string sunset;         // lblSunsetTime
  bool gps = false;           // cbGps checked: latitudes and longitudes are
                              // GPS positions (ETRS89), the grid is OSTN15's

  bool operator==(const WindowTexts&) const = default;
};

// dstFlag: 1 while the computer's clock is in daylight-saving time, else 0;
// it is added to the hours of the sun times.

// "Calculate OSGB": the position in the latitude and longitude fields (signed
// by any checked hemisphere buttons) to a grid reference, and its sun times.
// The latitude and longitude texts stay as typed. With gps the position is
// taken as ETRS89 and the reference is the National Grid's through OSTN15,
// cut to the metre; a position outside OSTN15 shows "Outside OSTN15". In
// place of a reference the field shows a status's title (status_words.h).
[[nodiscard]] WindowTexts CalculateOsgb(const WindowTexts& in, int dstFlag);

// "Calc Lat./Long.": the grid reference to the position in all its forms,
// its hemisphere buttons and its sun times. On success the reference stays as
// typed; when it does not read, or names no position, the field shows a
// message and nothing else changes. With gps the position written is the
// ETRS89 one of the reference's south-west metre, through OSTN15.
[[nodiscard]] WindowTexts CalculateLatLong(const WindowTexts& in, int dstFlag);

// "Sun Rise/Set" and the date spinners: the sun times of the date at the
// position in the fields (signed by the hemisphere buttons).
[[nodiscard]] WindowTexts CalculateSunTimes(const WindowTexts& in, int dstFlag);

// A position pasted whole into the latitude or longitude field
// (pasted_position.h) goes into both fields as "Calc Lat./Long." writes a
// position: the latitude with its sign and North or South checked, the
// longitude as its magnitude and East or West checked. So "Calculate OSGB"
// reads it right whatever the buttons showed before. The numbers are written
// to 8 decimals (about a millimetre), trailing zeros dropped: "53.13024",
// "3.98165". Nothing else changes.
[[nodiscard]] WindowTexts PastePosition(const WindowTexts& in, const PastedPosition& position);

}  // namespace gridwise

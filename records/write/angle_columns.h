// The latitude and longitude columns in the window's display forms, for
// --angles: the magnitude in the core's own form, then the hemisphere letter.
//
//   dd   53.13024 N          3.98165 W
//   dm   53° 07.81 N         003° 58.90 W
//   dms  53° 07' 48.86" N    003° 58' 53.94" W
//
// The degree sign is ° in UTF-8, or the window's single byte 0xBA (º in
// Windows-1252) when asked for. As in the window, minutes or seconds are
// rounded only when printed, with no carry ("60.00" can show).
#pragma once

#include <string>

namespace gridwise::records {

enum class AngleForm {
  Numbers,  // signed decimal degrees with 7 decimals (no --angles)
  Dd,       // decimal degrees, 5 decimals
  Dm,       // degrees and decimal minutes
  Dms,      // degrees, minutes and seconds
};

// latitude, longitude: degrees, north and east positive. form is not Numbers.
void AngleColumnTexts(double latitude, double longitude, AngleForm form, bool latin1,
                      std::string& latitudeText, std::string& longitudeText);

}  // namespace gridwise::records

// The latitude and longitude columns in the window's display forms, for
// --angles: the magnitude in the core's own form, then the hemisphere letter.
//
//   dd   53.13024 N          3.98165 W
//   dm   53° 07.81 N         003° 58.90 W
//   dms  53° 07' 48.86" N    003° 58' 53.94" W
//
// The degree sign is ° in UTF-8, or the window's single byte 0xBA (º in
// Windows-1252) when asked for. The last printed digit is rounded and carried
// into the minutes and degrees, so the text reads back (as gridwise-cli reads
// angles) as the angle to its printed precision; the window's grid keeps the
// window's texts, where the decimal minutes or seconds are rounded only when
// printed, with no carry ("60.00" can show).
#pragma once

#include <string>

namespace gridwise::records {

enum class AngleForm {
  Numbers,  // signed decimal degrees with 7 decimals (no --angles)
  Dd,       // decimal degrees, 5 decimals
  Dm,       // degrees and decimal minutes
  Dms,      // degrees, minutes and seconds
};

enum class AngleRounding {
  Carried,   // 59.996" is 00.00" of the next minute
  AsWindow,  // 59.996" shows as 60.00", as the window shows it
};

// latitude, longitude: degrees, north and east positive. form is not Numbers.
void AngleColumnTexts(double latitude, double longitude, AngleForm form,
                      AngleRounding rounding, bool latin1, std::string& latitudeText,
                      std::string& longitudeText);

}  // namespace gridwise::records

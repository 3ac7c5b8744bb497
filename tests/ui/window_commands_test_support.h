// Shared by the GoogleTest tables of the window's commands, with and without
// "GPS (WGS84)" ticked: the date the rows are for, the shape of a "Calculate
// OSGB" row, and the checks that say which fields a command may change.
// Texts are Windows-1252 (0xBA is the degree sign).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "ui/window_commands.h"

namespace gridwise {

// Shows a failing row's texts rather than its bytes.
inline void PrintTo(const WindowTexts& t, std::ostream* os) {
  *os << "{lat '" << t.latitude << "' long '" << t.longitude << "' ref '" << t.gridReference
      << "' rise '" << t.sunrise << "' set '" << t.sunset << "' N" << t.north << " S" << t.south
      << " E" << t.east << " W" << t.west << " dm '" << t.latDegMin << "'/'" << t.longDegMin
      << "' dms '" << t.latDegMinSec << "'/'" << t.longDegMinSec << "'}";
}

namespace test {

// Empty fields but the date, 21 June 2005, and the GPS box.
inline WindowTexts On21June2005(bool gps = false) {
  WindowTexts t;
  t.day = "21";
  t.month = "6";
  t.year = "2005";
  t.gps = gps;
  return t;
}

// Checks the hemisphere buttons named by their initials ("SE": South and
// East) and unchecks the others.
inline void CheckHemispheres(WindowTexts& t, std::string_view initials) {
  t.north = initials.find('N') != std::string_view::npos;
  t.south = initials.find('S') != std::string_view::npos;
  t.east = initials.find('E') != std::string_view::npos;
  t.west = initials.find('W') != std::string_view::npos;
}

// "Calculate OSGB" from the position typed, with these hemisphere buttons
// checked, to the reference and the sun times it writes.
struct OsgbCase {
  const char* name;
  const char* latitude;
  const char* longitude;
  const char* checked;  // the hemisphere buttons checked, by initial
  const char* reference;
  const char* sunrise;
  const char* sunset;
};

// Only the reference and the sun times change: the fields keep their texts
// as typed, whatever sign the buttons gave the numbers.
inline void ExpectOsgbRow(const OsgbCase& c, bool gps) {
  WindowTexts in = On21June2005(gps);
  in.latitude = c.latitude;
  in.longitude = c.longitude;
  CheckHemispheres(in, c.checked);
  in.gridReference = "before";
  const WindowTexts out = CalculateOsgb(in, 0);
  WindowTexts expected = in;
  expected.gridReference = c.reference;
  expected.sunrise = c.sunrise;
  expected.sunset = c.sunset;
  EXPECT_EQ(out, expected) << out.gridReference << " " << out.sunrise << " " << out.sunset;
}

// "Calc Lat./Long." of a reference near Snowdon with South and East checked:
// 53.13024 N 3.98166 W in every form (the seconds of latitude given, as they
// differ between the grids), North and West checked, and its sun times.
inline void ExpectSnowdonInAllItsForms(const char* reference, bool gps, const char* latSeconds) {
  WindowTexts in = On21June2005(gps);
  in.gridReference = reference;
  in.south = true;
  in.east = true;
  const std::string latDegMinSec = std::string("53\xBA 07' ") + latSeconds + "\"";
  WindowTexts expected = in;
  expected.latitude = " 53.13024";
  expected.longitude = "  3.98166";
  expected.latDegMin = "53\xBA 07.81";
  expected.latDegMinSec = latDegMinSec;
  expected.longDegMin = "003\xBA 58.90";
  expected.longDegMinSec = "003\xBA 58' 53.96\"";
  expected.latitudeHint = latDegMinSec + "\n53\xBA 07.81";
  expected.longitudeHint = "03\xBA 58' 53.96\" \n3\xBA 58.90";
  expected.north = true;
  expected.south = false;
  expected.east = false;
  expected.west = true;
  expected.sunrise = "03:48";
  expected.sunset = "20:46";
  EXPECT_EQ(CalculateLatLong(in, 0), expected);
}

// "Calc Lat./Long." of a reference that gives no position: the message in
// its place, and nothing else changes.
inline void ExpectOnlyTheMessage(const char* reference, bool gps, const char* message) {
  WindowTexts in = On21June2005(gps);
  in.latitude = " 53.13024";
  in.sunrise = "03:48";
  in.north = true;
  in.gridReference = reference;
  WindowTexts expected = in;
  expected.gridReference = message;
  EXPECT_EQ(CalculateLatLong(in, 0), expected) << reference;
}

}  // namespace test
}  // namespace gridwise

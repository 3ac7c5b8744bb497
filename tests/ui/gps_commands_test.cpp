// The commands with "GPS (WGS84)" ticked: positions are ETRS89 and go to and
// from the National Grid through OSTN15. Sun times are for 21 June 2005 with
// daylight-saving flag 0; texts are Windows-1252 (0xBA is the degree sign).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "geodesy/grid_reference.h"
#include "geodesy/position_conversion.h"
#include "ui/window_commands.h"

namespace gridwise {

// Shows a failing row's texts (window_commands_test.cpp).
void PrintTo(const WindowTexts& t, std::ostream* os);

namespace {

WindowTexts GpsOn21June2005() {
  WindowTexts t;
  t.day = "21";
  t.month = "6";
  t.year = "2005";
  t.gps = true;
  return t;
}

struct GpsOsgbCase {
  const char* name;
  const char* latitude;
  const char* longitude;
  bool north, south, east, west;
  const char* reference;
  const char* sunrise;
  const char* sunset;
};

// Only the reference and the sun times change; the hemisphere buttons sign
// the position as without GPS.
constexpr GpsOsgbCase kGpsOsgb[] = {
    // 53.13024 -3.98165 read as OSGB36 is SH 67431 61098, 80 m away; the
    // 7-parameter Helmert on the window's grid puts it at SH 67512 61066.
    {"snowdonia", "53.13024", "-3.98165", 0, 0, 0, 0, "SH 67512 61064", "03:48", "20:46"},
    {"west_makes_positive_west", "53.13024", "3.98165", 0, 0, 0, 1, "SH 67512 61064", "03:48", "20:46"},
    {"decimal_commas", "53,13024", "-3,98165", 0, 0, 0, 0, "SH 67512 61064", "03:48", "20:46"},
    // Outside the OSTN15 nodes the field says so; the sun times still show.
    {"east_makes_it_the_north_sea", "53.13024", "-3.98165", 0, 0, 1, 0, "Outside OSTN15", "03:16", "20:14"},
    {"paris", "48.8566", "2.3522", 0, 0, 0, 0, "Outside OSTN15", "03:46", "19:57"},
    {"empty_fields_read_as_0", "", "", 0, 0, 0, 0, "Outside OSTN15", "05:58", "18:05"},
    {"latitude_past_the_pole", "100", "-3.98165", 0, 0, 0, 0, "Outside OSTN15", "Sun below horizon", ""},
    // Not a number: as without GPS.
    {"latitude_inf", "inf", "-3.98165", 0, 0, 0, 0, "Outside grid", "--:--", "--:--"},
    {"longitude_nan", "53.13024", "nan", 0, 0, 0, 0, "Outside grid", "--:--", "--:--"},
};

class GpsOsgbTable : public ::testing::TestWithParam<GpsOsgbCase> {};

TEST_P(GpsOsgbTable, WritesTheOstn15ReferenceAndTheSunTimesOnly) {
  const GpsOsgbCase& c = GetParam();
  WindowTexts in = GpsOn21June2005();
  in.latitude = c.latitude;
  in.longitude = c.longitude;
  in.north = c.north;
  in.south = c.south;
  in.east = c.east;
  in.west = c.west;
  in.gridReference = "before";
  const WindowTexts out = CalculateOsgb(in, 0);
  WindowTexts expected = in;
  expected.gridReference = c.reference;
  expected.sunrise = c.sunrise;
  expected.sunset = c.sunset;
  EXPECT_EQ(out, expected) << out.gridReference << " " << out.sunrise << " " << out.sunset;
}

INSTANTIATE_TEST_SUITE_P(Table, GpsOsgbTable, ::testing::ValuesIn(kGpsOsgb),
                         [](const auto& i) { return std::string(i.param.name); });

// The reference is the core's OSTN15 easting and northing cut to the metre.
TEST(GpsCalculateOsgb, IsTheCoresOstn15FigureCutToTheMetre) {
  double easting = 0, northing = 0;
  ASSERT_EQ(LatLongToGrid({Datum::Etrs89, DatumTransform::Ostn15, GridModel::OrdnanceSurvey},
                          53.13024, -3.98165, easting, northing),
            ConversionStatus::Ok);
  EXPECT_NEAR(easting, 267512.0, 1.0);
  EXPECT_NEAR(northing, 361064.5, 0.5);
}

// "Calc Lat./Long." writes the ETRS89 position of the reference's south-west
// metre in the window's three forms and hints, as without GPS.
TEST(GpsCalculateLatLong, WritesTheEtrs89PositionInAllItsForms) {
  WindowTexts in = GpsOn21June2005();
  in.gridReference = "SH 67512 61064";
  in.south = true;
  in.east = true;
  WindowTexts expected = in;
  expected.latitude = " 53.13024";  // 53.1302397
  expected.longitude = "  3.98166";  // -3.9816551
  expected.latDegMin = "53\xBA 07.81";
  expected.latDegMinSec = "53\xBA 07' 48.86\"";
  expected.longDegMin = "003\xBA 58.90";
  expected.longDegMinSec = "003\xBA 58' 53.96\"";
  expected.latitudeHint = "53\xBA 07' 48.86\"\n53\xBA 07.81";
  expected.longitudeHint = "03\xBA 58' 53.96\" \n3\xBA 58.90";
  expected.north = true;
  expected.south = false;
  expected.east = false;
  expected.west = true;
  expected.sunrise = "03:48";
  expected.sunset = "20:46";
  EXPECT_EQ(CalculateLatLong(in, 0), expected);
}

// There and back through the window's texts: the position shown carries 5
// decimals (about a metre), so the way back lands on the same metre or its
// neighbour, never on the OSGB36 reading 80 m away.
TEST(GpsCommands, RoundTripThroughTheFields) {
  for (const char* reference : {"SH 67512 61064", "TQ 30036 80208", "HU 45000 40000",
                                "SV 91000 12000"}) {
    WindowTexts in = GpsOn21June2005();
    in.gridReference = reference;
    const WindowTexts there = CalculateLatLong(in, 0);
    const WindowTexts back = CalculateOsgb(there, 0);
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    ASSERT_EQ(GridRefToEastNorth(reference, e0, n0), GridRefParse::Ok);
    ASSERT_EQ(GridRefToEastNorth(back.gridReference, e1, n1), GridRefParse::Ok)
        << reference << " -> " << back.gridReference;
    EXPECT_NEAR(e1, e0, 1.0) << reference << " -> " << back.gridReference;
    EXPECT_NEAR(n1, n0, 1.0) << reference << " -> " << back.gridReference;
  }
}

// A reference that reads but lies beyond the OSTN15 nodes (north of 1,250 km)
// gets the message, and nothing else changes; the parse messages are as
// without GPS.
TEST(GpsCalculateLatLong, MessagesChangeNothingElse) {
  const char* rows[][2] = {{"HP 99999 99999", "Outside OSTN15"},
                           {"SH 6743 611", "Wrong numbers"},
                           {"Outside OSTN15", "Wrong letters"}};
  for (const auto& row : rows) {
    WindowTexts in = GpsOn21June2005();
    in.latitude = " 53.13024";
    in.sunrise = "03:48";
    in.north = true;
    in.gridReference = row[0];
    WindowTexts expected = in;
    expected.gridReference = row[1];
    EXPECT_EQ(CalculateLatLong(in, 0), expected) << row[0];
  }
}

// The sun times are those of the position shown, GPS or not.
TEST(GpsCalculateSunTimes, AreThoseOfThePositionShown) {
  WindowTexts in = GpsOn21June2005();
  in.latitude = "53.13024";
  in.longitude = "3.98165";
  in.west = true;
  const WindowTexts out = CalculateSunTimes(in, 0);
  EXPECT_EQ(out.sunrise, "03:48");
  EXPECT_EQ(out.sunset, "20:46");
  in.gps = false;
  EXPECT_EQ(CalculateSunTimes(in, 0).sunrise, out.sunrise);
}

}  // namespace
}  // namespace gridwise

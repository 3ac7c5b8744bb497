// The commands with "GPS (WGS84)" ticked: positions are ETRS89 and go to and
// from the National Grid through OSTN15. Sun times are for 21 June 2005 with
// daylight-saving flag 0; texts are Windows-1252 (0xBA is the degree sign).
#include <gtest/gtest.h>

#include <string>

#include "geodesy/grid_reference.h"
#include "geodesy/position_conversion.h"
#include "ui/lenient_grid_reference.h"
#include "ui/window_commands.h"
#include "window_commands_test_support.h"

namespace gridwise {
namespace {

// Only the reference and the sun times change; the hemisphere buttons sign
// the position as without GPS.
constexpr test::OsgbCase kGpsOsgb[] = {
    // 53.13024 -3.98165 read as OSGB36 is SH 67431 61098, 80 m away; the
    // 7-parameter Helmert on the window's grid puts it at SH 67512 61066.
    {"snowdonia", "53.13024", "-3.98165", "", "SH 67512 61064", "03:48", "20:46"},
    {"west_makes_positive_west", "53.13024", "3.98165", "W", "SH 67512 61064", "03:48", "20:46"},
    {"decimal_commas", "53,13024", "-3,98165", "", "SH 67512 61064", "03:48", "20:46"},
    // Outside the OSTN15 nodes the field says so; the sun times still show.
    {"east_makes_it_the_north_sea", "53.13024", "-3.98165", "E", "Outside OSTN15", "03:16", "20:14"},
    {"paris", "48.8566", "2.3522", "", "Outside OSTN15", "03:46", "19:57"},
    {"empty_fields_read_as_0", "", "", "", "Outside OSTN15", "05:58", "18:05"},
    {"latitude_past_the_pole", "100", "-3.98165", "", "Outside OSTN15", "Sun below horizon", ""},
    // Not a number: as without GPS.
    {"latitude_inf", "inf", "-3.98165", "", "Outside grid", "--:--", "--:--"},
    {"longitude_nan", "53.13024", "nan", "", "Outside grid", "--:--", "--:--"},
    {"latitude_past_the_pole_longitude_nan", "100", "nan", "", "Outside grid", "--:--", "--:--"},
};

class GpsOsgbTable : public ::testing::TestWithParam<test::OsgbCase> {};

TEST_P(GpsOsgbTable, WritesTheOstn15ReferenceAndTheSunTimesOnly) {
  test::ExpectOsgbRow(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Table, GpsOsgbTable, ::testing::ValuesIn(kGpsOsgb),
                         [](const auto& i) { return std::string(i.param.name); });

// The reference is the core's OSTN15 easting and northing cut to the metre.
TEST(GpsCalculateOsgb, IsTheCoresOstn15FigureCutToTheMetre) {
  double easting = 0, northing = 0;
  ASSERT_EQ(LatLongToGrid({Datum::Etrs89, DatumTransform::Ostn15, GridModel::OrdnanceSurvey},
                          53.13024, -3.98165, easting, northing),
            PositionStatus::Ok);
  EXPECT_NEAR(easting, 267512.0, 1.0);
  EXPECT_NEAR(northing, 361064.5, 0.5);
}

// "Calc Lat./Long." writes the ETRS89 position of the reference's south-west
// metre in the window's three forms and hints, as without GPS.
TEST(GpsCalculateLatLong, WritesTheEtrs89PositionInAllItsForms) {
  // 53.1302397 -3.9816551
  test::ExpectSnowdonInAllItsForms("SH 67512 61064", true, "48.86");
}

// There and back through the window's texts: the position shown carries 5
// decimals (about a metre), so the way back lands on the same metre or its
// neighbour, never on the OSGB36 reading 80 m away.
TEST(GpsCommands, RoundTripThroughTheFields) {
  for (const char* reference : {"SH 67512 61064", "TQ 30036 80208", "HU 45000 40000",
                                "SV 91000 12000"}) {
    WindowTexts in = test::On21June2005(true);
    in.gridReference = reference;
    const WindowTexts there = CalculateLatLong(in, 0);
    const WindowTexts back = CalculateOsgb(there, 0);
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    ASSERT_EQ(GridRefToEastNorth(reference, e0, n0), PositionStatus::Ok);
    ASSERT_EQ(GridRefToEastNorth(back.gridReference, e1, n1), PositionStatus::Ok)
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
  for (const auto& row : rows) test::ExpectOnlyTheMessage(row[0], true, row[1]);
}

// The sun times are those of the position shown, GPS or not.
TEST(GpsCalculateSunTimes, AreThoseOfThePositionShown) {
  WindowTexts in = test::On21June2005(true);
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

// The main window's commands as plain functions over its field texts. Sun
// times are for 21 June 2005 with daylight-saving flag 0 unless a row says
// otherwise; texts are Windows-1252 (0xBA is the degree sign).
#include "ui/window_commands.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "window_commands_test_support.h"

namespace gridwise {
namespace {

using test::On21June2005;
using test::OsgbCase;

// ---------------------------------------------------------------- Sun times

struct SunCase {
  const char* name;
  int flag;  // daylight-saving flag of the moment
  const char* day;
  const char* month;
  const char* year;
  const char* longitude;
  const char* latitude;
  const char* sunrise;
  const char* sunset;
};

constexpr const char* kLon = "-3.98165";
constexpr const char* kLat = "53.13024";

// "Sun Rise/Set" with the position typed and no hemisphere button checked.
constexpr SunCase kSun[] = {
    // The daylight-saving hour belongs to the moment, not to the date shown.
    {"june_flag0", 0, "21", "6", "2005", kLon, kLat, "03:48", "20:46"},
    {"june_flag1", 1, "21", "6", "2005", kLon, kLat, "04:48", "21:46"},
    {"december_flag0", 0, "21", "12", "2005", kLon, kLat, "08:27", "16:00"},
    {"december_flag1", 1, "21", "12", "2005", kLon, kLat, "09:27", "17:00"},
    // Texts that are not plain numbers.
    {"day_abc", 0, "abc", "6", "2005", kLon, kLat, "03:56", "20:31"},
    {"blank_21st_plus6_AD", 0, " 21st", "+6", "2005 AD", kLon, kLat, "03:48", "20:46"},
    {"31_february", 0, "31", "2", "2005", kLon, kLat, "06:57", "17:57"},
    {"month_13", 0, "1", "13", "2005", kLon, kLat, "08:29", "16:09"},
    {"all_empty", 0, "", "", "", kLon, kLat, "07:46", "16:21"},
    {"year_2_comma_005", 0, "21", "6", "2,005", kLon, kLat, "03:46", "20:32"},
    // Times outside 0..24 hours.
    {"sydney_flag0", 0, "21", "12", "2005", "150", "-33.9", "-5:-14", "09:10"},
    {"sydney_flag1", 1, "21", "12", "2005", "150", "-33.9", "-4:-14", "10:10"},
    {"alaska_flag0", 0, "21", "6", "2005", "-150", "61.2", "12:20", "31:43"},
    {"alaska_flag1", 1, "21", "6", "2005", "-150", "61.2", "13:20", "32:43"},
    {"date_line", 0, "21", "6", "2005", "180", "0", "-6:-1", "06:05"},
    {"east_60_flag0", 0, "21", "6", "2005", "60", kLat, "00:-27", "16:30"},
    {"east_60_flag1", 1, "21", "6", "2005", "60", kLat, "01:-27", "17:30"},
    {"east_55", 0, "21", "6", "2005", "55", kLat, "00:-7", "16:50"},
    // Days without sunrise and sunset, whatever the flag; no sunset shown.
    {"polar_night", 1, "21", "12", "2005", "15", "80", "Sun below horizon", ""},
    {"midnight_sun", 0, "21", "6", "2005", "15", "80", "Sun above horizon", ""},
    // A position that is not a number has no clock time.
    {"longitude_inf", 0, "21", "6", "2005", "inf", kLat, "--:--", "--:--"},
    {"latitude_nan", 0, "21", "6", "2005", kLon, "nan", "--:--", "--:--"},
    // A comma typed as the decimal separator is read as the point.
    {"decimal_commas", 0, "21", "6", "2005", "-3,98165", "53,13024", "03:48", "20:46"},
    // An earlier day's sunset is cleared beside the message.
    {"earlier_sunset_cleared", 0, "21", "6", "2005", "15", "80", "Sun above horizon", ""},
};

class SunTimesTable : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunTimesTable, WritesOnlyTheTwoSunTimes) {
  const SunCase& c = GetParam();
  WindowTexts in;
  in.day = c.day;
  in.month = c.month;
  in.year = c.year;
  in.longitude = c.longitude;
  in.latitude = c.latitude;
  in.sunrise = "01:02";
  in.sunset = "20:46";
  WindowTexts expected = in;
  expected.sunrise = c.sunrise;
  expected.sunset = c.sunset;
  EXPECT_EQ(CalculateSunTimes(in, c.flag), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SunTimesTable, ::testing::ValuesIn(kSun),
                         [](const auto& i) { return std::string(i.param.name); });

// A date number beyond 32 bits reads as the nearest 32-bit number.
TEST(CalculateSunTimes, DateNumbersSaturateTo32Bits) {
  const char* rows[][2] = {{"99999999999", "2147483647"}, {"-99999999999", "-2147483648"}};
  for (const auto& row : rows) {
    WindowTexts typed = On21June2005(), saturated = On21June2005();
    typed.year = row[0];
    saturated.year = row[1];
    const WindowTexts a = CalculateSunTimes(typed, 0), b = CalculateSunTimes(saturated, 0);
    EXPECT_FALSE(a.sunrise.empty()) << row[0];
    EXPECT_EQ(a.sunrise, b.sunrise) << row[0];
    EXPECT_EQ(a.sunset, b.sunset) << row[0];
  }
}

// ---------------------------------------------------------------- Calculate OSGB

// The fields keep their texts as typed, whatever sign the checked hemisphere
// buttons gave the numbers; only the reference and the sun times change.
constexpr OsgbCase kOsgb[] = {
    {"first_state", "53.13024", "-3.98165", "", "SH 67431 61098", "03:48", "20:46"},
    {"west_makes_positive_west", "53.13024", "3.98165", "W", "SH 67431 61098", "03:48", "20:46"},
    {"west_keeps_negative", "53.13024", "-3.98165", "W", "SH 67431 61098", "03:48", "20:46"},
    {"north_makes_negative_north", "-53.13024", "-3.98165", "N", "SH 67431 61098", "03:48", "20:46"},
    {"east_makes_negative_east", "53.13024", "-3.98165", "E", "TH 99979 75993", "03:16", "20:14"},
    {"south_makes_positive_south", "53.13024", "-3.98165", "S", "Outside grid", "08:31", "16:03"},
    {"south_and_east", "53.13024", "-3.98165", "SE", "Outside grid", "07:59", "15:32"},
    {"compass_letter_ignored", "53.13024", "3.98165W", "", "TH 99979 75993", "03:16", "20:14"},
    // Outside the letter grid the field says so; the sun times still show.
    {"empty_fields_read_as_0", "", "", "", "Outside grid", "05:58", "18:05"},
    {"far_from_britain", "-45", "170", "", "Outside grid", "-3:-41", "05:04"},
    {"latitude_inf", "inf", "-3.98165", "", "Outside grid", "--:--", "--:--"},
    {"longitude_nan", "53.13024", "nan", "", "Outside grid", "--:--", "--:--"},
    {"latitude_far_off", "1e30", "-3.98165", "", "Outside grid", "--:--", "--:--"},
    // Decimal commas, as a comma-decimal locale writes them.
    {"decimal_commas", "53,13024", "-3,98165", "", "SH 67431 61098", "03:48", "20:46"},
    {"decimal_commas_with_blanks", " 51,10350", "  0,85921", "W", "SU 79861 34478", "03:48", "20:22"},
    // A comma beside a point or a blank is no decimal separator.
    {"comma_and_point", "53,1.5", "-3.98165", "", "SH 67030 46613", "03:49", "20:45"},
};

class OsgbTable : public ::testing::TestWithParam<OsgbCase> {};

TEST_P(OsgbTable, WritesTheReferenceAndTheSunTimesOnly) {
  test::ExpectOsgbRow(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Table, OsgbTable, ::testing::ValuesIn(kOsgb),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- Calc Lat./Long.

TEST(CalculateLatLong, WritesThePositionInAllItsForms) {
  test::ExpectSnowdonInAllItsForms("SH 67431 61098", false, "48.85");
}

TEST(CalculateLatLong, LowerCaseRunTogetherAndTheEast) {
  WindowTexts in = On21June2005();
  in.gridReference = "su7986234478";
  const WindowTexts su = CalculateLatLong(in, 1);
  EXPECT_EQ(su.gridReference, "su7986234478");  // kept as typed
  EXPECT_EQ(su.latitude, " 51.10350");
  EXPECT_EQ(su.longitude, "  0.85921");
  EXPECT_TRUE(su.north && su.west && !su.south && !su.east);
  EXPECT_EQ(su.sunrise, "04:48");
  EXPECT_EQ(su.sunset, "21:22");

  in.gridReference = "TG 12345 12345";
  const WindowTexts tg = CalculateLatLong(in, 0);
  EXPECT_EQ(tg.longitude, "  1.14071");
  EXPECT_TRUE(tg.north && tg.east && !tg.west);
  EXPECT_EQ(tg.sunrise, "03:31");
  EXPECT_EQ(tg.sunset, "20:23");
}

// A reference that does not read: the message in its place, nothing else.
TEST(CalculateLatLong, MessagesChangeNothingElse) {
  const char* rows[][2] = {{"SH 6743 611", "Wrong numbers"},
                           {"S 674 611", "Wrong letters"},
                           {"SH", "Wrong numbers"},
                           {"Wrong numbers", "Wrong letters"}};
  for (const auto& row : rows) test::ExpectOnlyTheMessage(row[0], false, row[1]);
}

// The window's round trip through both commands gives back the square, under
// whatever locale the process runs in: its texts always carry a point.
TEST(WindowCommands, RoundTripUnderACommaLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  WindowTexts in = On21June2005();
  in.gridReference = "SU 79862 34478";
  const WindowTexts there = CalculateLatLong(in, 0);
  const WindowTexts back = CalculateOsgb(there, 0);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(there.latitude, " 51.10350");
  EXPECT_EQ(there.longitude, "  0.85921");
  EXPECT_EQ(there.latDegMin, "51\xBA 06.21");
  // Back within the metre of the window's inverse: the 1 m square to the west.
  EXPECT_EQ(back.gridReference, "SU 79861 34478");
  (void)comma;  // without the locale on this system, the check is in "C" only
}

}  // namespace
}  // namespace gridwise

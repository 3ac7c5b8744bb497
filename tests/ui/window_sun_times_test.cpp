/*
 * Tests SunTimesToTexts, which turns the date texts, a position in degrees and a daylight-saving
 * flag into the sunrise and sunset texts the window shows. A parameterised table checks exact
 * texts for ordinary dates, date texts that are not plain numbers, clock times past either end of
 * the day, polar days and positions that are not usable numbers. A second test runs every pairing
 * of oversized day and year texts and checks only that the texts keep a sound shape.
 */
#include "ui/window_sun_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gridwise {
namespace {

// ---------------------------------------------------------------- SunTimesToTexts

struct TextsCase {
  const char* name;
  const char* day;
  const char* month;
  const char* year;
  double longitude, latitude;
  // The daylight-saving flag of the moment of the call: each flag-1 row expects its flag-0 times
  // one hour later, so 03:48 and 20:46 become 04:48 and 21:46.
  int flag;
  const char* sunrise;
  const char* sunset;
};

// Degrees with west negative, so this is 3.98165 W.
constexpr double kSnowdonLong = -3.98165;
constexpr double kSnowdonLat = 53.13024;

// Date texts are read as whole numbers up to the first non-digit, so " 21st" gives 21 and "2,005"
// gives year 2. Out-of-range dates roll forward, so 31 February gives 3 March. Times past either
// end of the day keep their signed parts, as in "-5:-14".
constexpr TextsCase kTexts[] = {
    // The flag belongs to the moment of the call, not to the date shown.
    {"june", "21", "6", "2005", kSnowdonLong, kSnowdonLat, 0, "03:48", "20:46"},
    {"june_summer", "21", "6", "2005", kSnowdonLong, kSnowdonLat, 1, "04:48",
     "21:46"},
    {"december", "21", "12", "2005", kSnowdonLong, kSnowdonLat, 0, "08:27",
     "16:00"},
    {"december_summer", "21", "12", "2005", kSnowdonLong, kSnowdonLat, 1,
     "09:27", "17:00"},

    // Texts that are not plain numbers.
    {"day_letters_is_day_0", "abc", "6", "2005", kSnowdonLong, kSnowdonLat, 0,
     "03:56", "20:31"},
    {"suffix_sign_and_era", " 21st", "+6", "2005 AD", kSnowdonLong,
     kSnowdonLat, 0, "03:48", "20:46"},
    {"31_february_is_3_march", "31", "2", "2005", kSnowdonLong, kSnowdonLat, 0,
     "06:57", "17:57"},
    {"month_13_is_next_january", "1", "13", "2005", kSnowdonLong, kSnowdonLat,
     0, "08:29", "16:09"},
    {"all_empty_is_day_minus_730530", "", "", "", kSnowdonLong, kSnowdonLat, 0,
     "07:46", "16:21"},
    {"year_with_comma_is_year_2", "21", "6", "2,005", kSnowdonLong,
     kSnowdonLat, 0, "03:46", "20:32"},

    // Times outside 0..24 hours.
    {"sydney_rise_before_0h", "21", "12", "2005", 150, -33.9, 0, "-5:-14",
     "09:10"},
    {"sydney_rise_before_0h_summer", "21", "12", "2005", 150, -33.9, 1,
     "-4:-14", "10:10"},
    {"alaska_set_after_24h", "21", "6", "2005", -150, 61.2, 0, "12:20",
     "31:43"},
    {"alaska_set_after_24h_summer", "21", "6", "2005", -150, 61.2, 1, "13:20",
     "32:43"},
    {"date_line_equator", "21", "6", "2005", 180, 0, 0, "-6:-1", "06:05"},
    {"rise_minutes_before_0h", "21", "6", "2005", 60, kSnowdonLat, 0,
     "00:-27", "16:30"},
    {"rise_minutes_before_0h_summer", "21", "6", "2005", 60, kSnowdonLat, 1,
     "01:-27", "17:30"},
    {"rise_7_minutes_before_0h", "21", "6", "2005", 55, kSnowdonLat, 0,
     "00:-7", "16:50"},

    // Days without sunrise and sunset, whatever the flag; the sunset text is
    // cleared so that no time of an earlier call stays beside the message.
    {"polar_night", "21", "12", "2005", 15, 80, 0, "Sun below horizon", ""},
    {"polar_night_summer", "21", "12", "2005", 15, 80, 1, "Sun below horizon",
     ""},
    {"midnight_sun", "21", "6", "2005", 15, 80, 0, "Sun above horizon", ""},
    {"midnight_sun_summer", "21", "6", "2005", 15, 80, 1, "Sun above horizon",
     ""},

    // A position that is not a number has no sun times.
    {"nan_latitude", "21", "6", "2005", kSnowdonLong, NAN, 0, "--:--", "--:--"},
    {"infinite_longitude", "21", "6", "2005", INFINITY, kSnowdonLat, 0, "--:--",
     "--:--"},
    {"huge_longitude", "21", "6", "2005", 1e30, kSnowdonLat, 0, "--:--", "--:--"},
    {"huge_latitude", "21", "6", "2005", kSnowdonLong, -1e8, 0, "--:--", "--:--"},
};

class TextsTable : public ::testing::TestWithParam<TextsCase> {};

// Both texts must match exactly, so a polar row also fails if an old sunset time is left beside
// the message.
TEST_P(TextsTable, MatchesTable) {
  const TextsCase& c = GetParam();
  const SunTimeTexts texts =
      SunTimesToTexts(c.day, c.month, c.year, c.longitude, c.latitude, c.flag);
  EXPECT_EQ(texts.sunrise, c.sunrise);
  EXPECT_EQ(texts.sunset, c.sunset);
}

INSTANTIATE_TEST_SUITE_P(Table, TextsTable, ::testing::ValuesIn(kTexts),
                         [](const auto& i) { return std::string(i.param.name); });

// Date texts whose numbers leave 32 bits read saturated, and the saturated
// day number still gives sound texts.
TEST(SunTimesToTexts, HugeDateTextsGiveSoundTexts) {
  // Two texts go beyond 64 bits and two sit one past each 32-bit limit; each saturates to INT32
  // max or min.
  const char* kHuge[] = {"99999999999999999999", "-99999999999999999999",
                         "2147483648", "-2147483649"};
  for (const char* day : kHuge) {
    for (const char* year : kHuge) {
      const SunTimeTexts texts =
          SunTimesToTexts(day, "6", year, kSnowdonLong, kSnowdonLat, 1);
      // A sun message must come with an empty sunset; otherwise both texts must be at least five
      // characters, such as "03:48".
      const bool message = texts.sunrise == "Sun below horizon" ||
                           texts.sunrise == "Sun above horizon";
      EXPECT_TRUE(message ? texts.sunset.empty()
                          : texts.sunrise.size() >= 5 && texts.sunset.size() >= 5)
          << day << " " << year << ": " << texts.sunrise << " / "
          << texts.sunset;
    }
  }
}

}  // namespace
}  // namespace gridwise

#include "sun/sun_time_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>

namespace gridwise {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- ReadWholeNumber

struct ReadCase {
  const char* name;
  std::string_view text;
  std::int32_t value;
};

using namespace std::string_view_literals;

constexpr ReadCase kRead[] = {
    {"plain", "2005", 2005},
    {"empty", "", 0},
    {"blanks_only", "   ", 0},
    {"letters", "abc", 0},
    {"leading_blank_and_suffix", " 21st", 21},
    {"all_blanks_skipped", " \t\n\v\f\r7", 7},
    {"plus_sign", "+6", 6},
    {"minus_sign", "-17x", -17},
    {"text_after_number", "2005 AD", 2005},
    {"thousands_comma_stops", "2,005", 2},
    {"point_stops", "21.9", 21},
    {"two_signs", "+-5", 0},
    {"sign_then_blank", "- 5", 0},
    {"sign_alone", "-", 0},
    {"blank_inside", "1 2", 1},
    {"leading_zeros", "000000000000000000000000000012", 12},
    {"nul_stops", "1\0" "2"sv, 1},
    {"int32_max", "2147483647", kInt32Max},
    {"int32_min", "-2147483648", kInt32Min},
    // Beyond 32 bits the value saturates, as strtol does for long.
    {"one_past_max", "2147483648", kInt32Max},
    {"one_past_min", "-2147483649", kInt32Min},
    {"beyond_64_bits", "99999999999999999999999999", kInt32Max},
    {"beyond_64_bits_negative", "-99999999999999999999999999", kInt32Min},
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ReadsAsAtolSaturated) {
  EXPECT_EQ(ReadWholeNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadTable, ::testing::ValuesIn(kRead),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- ClockText

struct ClockCase {
  const char* name;
  double hours;
  int flag;
  const char* text;
};

constexpr ClockCase kClock[] = {
    {"sunrise", 3.814204, 0, "03:48"},
    {"sunset_truncated_not_rounded", 20.776701, 0, "20:46"},
    {"sunrise_summer", 3.814204, 1, "04:48"},
    {"sunset_summer", 20.776701, 1, "21:46"},
    {"midnight", 0, 0, "00:00"},
    {"midnight_summer", 0, 1, "01:00"},
    {"twenty_four", 24, 0, "24:00"},
    {"after_24h", 31.716777, 0, "31:43"},
    {"before_0h", -5.241604, 0, "-5:-14"},
    {"before_0h_summer", -5.241604, 1, "-4:-14"},
    {"before_0h_one_minute", -6.033293, 0, "-6:-1"},
    // Between -1 and 0 hours only the minutes carry the sign.
    {"half_hour_before_0h", -0.5, 0, "00:-30"},
    {"half_hour_before_0h_summer", -0.5, 1, "01:-30"},
    {"int_max_hours", 2147483647.5, 0, "2147483647:30"},
    {"int_max_hours_plus_flag", 2147483647.5, 1, "2147483648:30"},
    {"int_min_hours", -2147483648.75, 0, "-2147483648:-45"},
    // Hours that do not fit an int, and times that are not numbers.
    {"past_int_max", 2147483648.0, 0, "--:--"},
    {"past_int_min", -2147483649.0, 0, "--:--"},
    {"huge", 1e300, 1, "--:--"},
    {"not_a_number", kNaN, 0, "--:--"},
    {"infinity", kInf, 0, "--:--"},
    {"minus_infinity", -kInf, 1, "--:--"},
};

class ClockTable : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTable, MatchesTable) {
  EXPECT_EQ(ClockText(GetParam().hours, GetParam().flag), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockTable, ::testing::ValuesIn(kClock),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- SunTimesToTexts

struct TextsCase {
  const char* name;
  const char* day;
  const char* month;
  const char* year;
  double longitude, latitude;
  int flag;
  const char* sunrise;
  const char* sunset;
};

constexpr double kSnowdonLong = -3.98165;
constexpr double kSnowdonLat = 53.13024;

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
    {"nan_latitude", "21", "6", "2005", kSnowdonLong, kNaN, 0, "--:--", "--:--"},
    {"infinite_longitude", "21", "6", "2005", kInf, kSnowdonLat, 0, "--:--",
     "--:--"},
    {"huge_longitude", "21", "6", "2005", 1e30, kSnowdonLat, 0, "--:--", "--:--"},
    {"huge_latitude", "21", "6", "2005", kSnowdonLong, -1e8, 0, "--:--", "--:--"},
};

class TextsTable : public ::testing::TestWithParam<TextsCase> {};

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
  const char* kHuge[] = {"99999999999999999999", "-99999999999999999999",
                         "2147483648", "-2147483649"};
  for (const char* day : kHuge) {
    for (const char* year : kHuge) {
      const SunTimeTexts texts =
          SunTimesToTexts(day, "6", year, kSnowdonLong, kSnowdonLat, 1);
      const bool message = texts.sunrise == "Sun below horizon" ||
                           texts.sunrise == "Sun above horizon";
      EXPECT_TRUE(message ? texts.sunset.empty()
                          : texts.sunrise.size() >= 5 && texts.sunset.size() >= 5)
          << day << " " << year << ": " << texts.sunrise << " / "
          << texts.sunset;
    }
  }
}

// ---------------------------------------------------------------- Daylight-saving flag

class DaylightSavingFlag : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) savedTz_ = tz;
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static int FlagIn(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
    return CurrentDaylightSavingFlag();
  }

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

TEST_F(DaylightSavingFlag, FollowsTheLocalZone) {
  EXPECT_EQ(FlagIn("UTC0"), 0);
  // A POSIX zone whose daylight-saving time runs all year.
  EXPECT_EQ(FlagIn("AAA3BBB,0/0,J365/25"), 1);
}

}  // namespace
}  // namespace gridwise

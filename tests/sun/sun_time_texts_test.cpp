/*
 * Checks the two ways hours become clock text, each driven by a named parameter table. ClockText
 * adds a whole-hour flag and writes hours and minutes, each truncated toward zero. DayClockText
 * writes a time before 0h as a signed span back to the start of its minute. In both, hours that
 * are not finite or do not fit an int come out as "--:--".
 */
#include "sun/sun_time_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gridwise {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- ClockText

struct ClockCase {
  const char* name;
  double hours;
  // Whole hours added to the hour field: 3.814204 with flag 1 gives 04:48, where flag 0 gives
  // 03:48.
  int flag;
  const char* text;
};

// Minutes are truncated: 0.776701 hours is 46.6 minutes, written 46. Negative values carry the
// sign in each field without padding, so -5.241604 gives -5 and -14. The fit check is made on the
// hours before the flag, so int max plus flag 1 still prints.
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

// ------------------------------------------------------------- DayClockText

struct DayClockCase {
  const char* name;
  double hours;
  const char* text;
};

// Before 0h the minutes round away from 0h: -0.46 hours is 27.6 minutes back, written -00:28, and
// -5.241604 hours is 314.5 minutes back, written -05:15.
constexpr DayClockCase kDayClock[] = {
    // From 0h on, ClockText's text.
    {"sunrise", 3.814204, "03:48"},
    {"midnight", 0, "00:00"},
    {"negative_zero", -0.0, "00:00"},
    {"after_24h", 31.716777, "31:43"},
    // Before 0h, signed: back from 0h to the start of the minute that holds it.
    {"minutes_before_0h", -0.46, "-00:28"},
    {"half_hour_before_0h", -0.5, "-00:30"},
    {"a_hair_before_0h", -1e-9, "-00:01"},
    {"hours_before_0h", -5.241604, "-05:15"},
    {"not_a_number", kNaN, "--:--"},
    {"past_int_min", -2147483649.0, "--:--"},
    {"minus_infinity", -kInf, "--:--"},
};

class DayClockTable : public ::testing::TestWithParam<DayClockCase> {};

TEST_P(DayClockTable, MatchesTable) {
  EXPECT_EQ(DayClockText(GetParam().hours), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, DayClockTable, ::testing::ValuesIn(kDayClock),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gridwise

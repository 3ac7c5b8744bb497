// Sun times on a zone's clock: UK civil time from the system's time-zone
// database in each season, on the days the clocks change, past the zone
// file's last transition and in the years of other rules; the clock taken
// at each time's own instant.
#include "sun/zoned_sun_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "sun/sun_calculator.h"
#include "sun/system_time_zone.h"
#include "tests/case_name.h"

namespace gridwise {
namespace {

using test::CaseName;

// Every expected clock below was checked against Python's zoneinfo, an
// implementation of its own over the same database, at the same instants.
struct UkCase {
  const char* name;
  std::int32_t year, month, day;
  double latitude, longitude;  // degrees
  const char* sunrise;
  const char* sunset;
};

constexpr double SnowdonLat = 53.0685, SnowdonLon = -4.0763;

constexpr UkCase kUk[] = {
    // A date in each season.
    {"winter", 2024, 1, 15, SnowdonLat, SnowdonLon, "08:22 GMT", "16:28 GMT"},
    {"spring", 2024, 4, 15, SnowdonLat, SnowdonLon, "06:15 BST", "20:16 BST"},
    {"summer", 2024, 6, 21, SnowdonLat, SnowdonLon, "04:49 BST", "21:46 BST"},
    {"autumn", 2024, 10, 15, SnowdonLat, SnowdonLon, "07:43 BST", "18:20 BST"},
    // The last Sundays of March and October and the days before them: the
    // clocks change at 01:00 UT, before sunrise in Great Britain.
    {"day_before_march_change", 2024, 3, 30, SnowdonLat, SnowdonLon, "05:53 GMT", "18:48 GMT"},
    {"march_change", 2024, 3, 31, SnowdonLat, SnowdonLon, "06:50 BST", "19:49 BST"},
    {"day_before_october_change", 2024, 10, 26, SnowdonLat, SnowdonLon, "08:03 BST", "17:56 BST"},
    {"october_change", 2024, 10, 27, SnowdonLat, SnowdonLon, "07:05 GMT", "16:54 GMT"},
    // Far east the sun rises before 01:00 UT: on the change-over days
    // sunrise and sunset are each on the clock in force at its own instant.
    {"march_change_rise_before_it", 2024, 3, 31, 0, 82.5, "00:30 GMT", "13:37 BST"},
    {"october_change_rise_before_it", 2024, 10, 27, 0, 82.5, "01:10 BST", "12:17 GMT"},
    // Past the zone file's last transition (2037) its footer rule decides.
    {"summer_2050", 2050, 6, 21, SnowdonLat, SnowdonLon, "04:49 BST", "21:46 BST"},
    {"day_before_october_change_2099", 2099, 10, 24, SnowdonLat, SnowdonLon, "07:59 BST",
     "18:00 BST"},
    {"october_change_2099", 2099, 10, 25, 0, 82.5, "01:10 BST", "12:17 GMT"},
    // The rules of their day: British Double Summer Time in the war, British
    // Standard Time all year 1968-1971, no summer time before 1916.
    {"double_summer_time_1944", 1944, 6, 6, 50, -1, "05:56 BDST", "22:08 BDST"},
    {"standard_time_winter_1970", 1970, 1, 15, 51.5, -0.12, "08:59 BST", "17:20 BST"},
    {"before_summer_time_1900", 1900, 6, 21, 51.5, -0.12, "03:42 GMT", "20:21 GMT"},
    // Not reduced into the day, as the hours from 0h UT are not.
    {"sunset_after_midnight", 2005, 6, 21, 61.2, -150, "13:20 BST", "32:43 BST"},
    // Before 0h of the date, signed: 23:12:23 GMT on 20 June 1910.
    {"sunrise_before_midnight", 1910, 6, 21, 65.6, 17.9, "-00:48 GMT", "22:27 GMT"},
};

class UkCivilTimeTable : public ::testing::TestWithParam<UkCase> {
 protected:
  static void SetUpTestSuite() { zone_ = SystemTimeZone(UkCivilZoneName); }
  static std::shared_ptr<const TimeZone> zone_;
};
std::shared_ptr<const TimeZone> UkCivilTimeTable::zone_;

TEST_P(UkCivilTimeTable, MatchesTable) {
  const UkCase& c = GetParam();
  ASSERT_TRUE(zone_) << "no Europe/London in " << SystemZoneDirectory << " (tzdata)";
  double rise = 0, set = 0;
  ASSERT_EQ(SunCalculator::SunriseSunset(c.year, c.month, c.day, c.longitude, c.latitude, rise,
                                         set),
            SunOutcome::RisesAndSets);
  EXPECT_EQ(ZonedClockText(OnZoneClock(*zone_, c.year, c.month, c.day, rise)), c.sunrise);
  EXPECT_EQ(ZonedClockText(OnZoneClock(*zone_, c.year, c.month, c.day, set)), c.sunset);
}

INSTANTIATE_TEST_SUITE_P(Table, UkCivilTimeTable, ::testing::ValuesIn(kUk), CaseName());

// ------------------------------------------------------- The instant of a time

struct InstantCase {
  const char* name;
  std::int32_t year, month, day;
  double hoursUt;
  std::int64_t unixSeconds;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr InstantCase kInstants[] = {
    {"epoch", 1970, 1, 1, 0, 0},
    {"y2k", 2000, 1, 1, 0, 946684800},
    {"march_change_2024", 2024, 3, 31, 1.0, 1711846800},
    // Cut to the whole second, so a time a hair before the change is before it.
    {"just_before_march_change", 2024, 3, 31, 1.0 - 1e-9, 1711846799},
    {"before_0h_is_the_day_before", 2024, 3, 31, -0.5, 1711841400},
    {"after_24h_is_the_day_after", 2024, 3, 31, 25.0, 1711933200},
    {"first_day", 1900, 3, 1, 0, -2203891200},
    {"last_day", 2100, 2, 28, 0, 4107456000},
    // No time: the clock of 0h UT.
    {"not_a_number", 2024, 3, 31, kNaN, 1711843200},
    {"beyond_60_hours", 2024, 3, 31, 1e300, 1711843200},
};

class InstantTable : public ::testing::TestWithParam<InstantCase> {};

TEST_P(InstantTable, MatchesTable) {
  const InstantCase& c = GetParam();
  EXPECT_EQ(UnixSecondsOf(c.year, c.month, c.day, c.hoursUt), c.unixSeconds);
}

INSTANTIATE_TEST_SUITE_P(Table, InstantTable, ::testing::ValuesIn(kInstants), CaseName());

// A zone whose clock goes forward an hour at one instant.
class OneChangeZone final : public TimeZone {
 public:
  explicit OneChangeZone(std::int64_t change) : change_(change) {}
  ZoneClock At(std::int64_t unixSeconds) const override {
    return unixSeconds < change_ ? ZoneClock{0, "OLD"} : ZoneClock{3600, "NEW"};
  }

 private:
  std::int64_t change_;
};

TEST(ZonedSunTime, ClockOfTheInstantNotOfTheDay) {
  const OneChangeZone zone(UnixSecondsOf(2024, 3, 31, 1.0));
  EXPECT_EQ(ZonedClockText(OnZoneClock(zone, 2024, 3, 31, 0.999)), "00:59 OLD");
  EXPECT_EQ(ZonedClockText(OnZoneClock(zone, 2024, 3, 31, 1.0)), "02:00 NEW");
  const ZonedSunTime later = OnZoneClock(zone, 2024, 3, 31, 18.5);
  EXPECT_EQ(later.clock.offsetSeconds, 3600);
  EXPECT_DOUBLE_EQ(later.hours, 19.5);
  EXPECT_EQ(ZonedClockText(later), "19:30 NEW");
}

TEST(ZonedSunTime, UniversalTimeNeedsNoDatabase) {
  const std::shared_ptr<const TimeZone> utc = SystemTimeZone(UniversalZoneName);
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc.get(), &UniversalTime());
  // 03:48 UT on 21 June 2005 at the worked example, as the UT texts show it.
  EXPECT_EQ(ZonedClockText(OnZoneClock(*utc, 2005, 6, 21, 3.814204)), "03:48 UTC");
}

TEST(SystemTimeZone, UnknownZoneIsNullAndZonesAreLoadedOnce) {
  EXPECT_FALSE(SystemTimeZone("Nowhere/Atall"));
  EXPECT_FALSE(SystemTimeZone(""));
  EXPECT_FALSE(SystemTimeZone("../../../etc/passwd"));
  const std::shared_ptr<const TimeZone> london = SystemTimeZone(UkCivilZoneName);
  ASSERT_TRUE(london);
  EXPECT_EQ(SystemTimeZone(UkCivilZoneName), london);
}

}  // namespace
}  // namespace gridwise

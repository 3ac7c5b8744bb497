/*
 * Checks SunCalculator's static steps against reference values printed to six decimals, and the
 * sun_dates helpers that bound and read the dates it accepts. Most groups are gtest parameter
 * tables whose rows carry their own names. The step-by-step test rebuilds a sunrise from its
 * parts: the day number with a longitude offset, sidereal time, ecliptic then equatorial position,
 * transit and target altitude. It then requires SunriseSunset and SunCrossingTimes to agree with
 * that chain. Quantities the calculator does not return, such as the anomalies and the obliquity,
 * are recovered by inverting formulas on the outputs it does return.
 */
#include "sun/sun_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "sun/sun_dates.h"

namespace gridwise {
namespace {

// 5e-7: the reference values are printed to six decimals.
constexpr double kSixDecimals = 5e-7;
// Degree and radian factors, used only to invert the calculator's outputs inside these tests.
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
// The int32 ends, used to drive DayNumber's inputs and results into saturation.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// ---------------------------------------------------------------- DayNumber

struct DayNumberCase {
  // Used as the gtest case name, so it may hold only letters, digits and underscores.
  const char* name;
  std::int32_t year, month, day;
  // Days counted so that the last day of 1999 is 0 and the day after it is 1.
  std::int32_t result;
};

// Months and days out of range are not refused but roll over. Day 21 of month 6 of 2005 gives
// 1999, so day 0 of that month gives 1999 - 21 = 1978, and month 13 carries into the next year.
// The rows outside InSunDates' span pin the formula's own values, which there sit a day apart from
// the real calendar: the two early rows are 60 apart where the real gap is 59 days.
constexpr DayNumberCase kDayNumber[] = {
    {"epoch_31_Dec_1999", 1999, 12, 31, 0},
    {"1_Jan_2000", 2000, 1, 1, 1},
    {"21_Jun_2005", 2005, 6, 21, 1999},
    {"21_Dec_2005", 2005, 12, 21, 2182},
    {"first_calendar_day_1_Mar_1900", 1900, 3, 1, -36464},
    {"last_calendar_day_28_Feb_2100", 2100, 2, 28, 36584},
    {"1_Jan_1900_calendar_minus_36523", 1900, 1, 1, -36524},
    {"1_Mar_2100_calendar_36585", 2100, 3, 1, 36586},
    {"29_Feb_2005_is_1_Mar", 2005, 2, 29, 1887},
    {"31_Feb_2005_is_3_Mar", 2005, 2, 31, 1889},
    {"month_13_is_next_January", 2005, 13, 1, 2193},
    {"day_0_is_31_May", 2005, 6, 0, 1978},
    {"month_0_day_0_not_31_Dec_2004", 2005, 0, 0, 1797},
    {"all_zero", 0, 0, 0, -730530},
    // Division truncates toward zero; floor division would give -730864.
    {"truncating_negative_year", -1, 1, 1, -730865},
    // Floor division would give 1706.
    {"truncating_negative_month", 2005, -3, 1, 1707},
    // The largest inputs whose 32-bit terms cannot overflow.
    {"exact_range_top", 5000000, 1000000, 1000000, 1856929191},
    {"exact_range_bottom", -5000000, -1000000, -1000000, -1858390254},
    // 367 * year leaves the 32-bit range, the sum does not: still exact.
    {"term_beyond_32_bits_sum_fits", 6000000, -10000000, 0, 1886672246},
    {"negative_term_beyond_32_bits_sum_fits", -6000000, 10000000, 0,
     -1888133310},
    // Sums beyond the 32-bit range saturate.
    {"all_max_saturates", kInt32Max, kInt32Max, kInt32Max, kInt32Max},
    {"all_min_saturates", kInt32Min, kInt32Min, kInt32Min, kInt32Min},
    {"max_year_min_month_saturates", kInt32Max, kInt32Min, 0, kInt32Max},
    {"max_month_saturates", 0, kInt32Max, 0, kInt32Max},
    {"min_month_saturates", 0, kInt32Min, 0, kInt32Min},
    // Results at the ends of the 32-bit range; for the largest day the sum
    // before the offset is taken off is already beyond 32 bits.
    {"max_day_just_fits", 2000, 1, kInt32Max, kInt32Max},
    {"max_day_a_month_later_saturates", 2000, 2, kInt32Max, kInt32Max},
    {"min_day_just_fits", 1999, 12, kInt32Min + 31, kInt32Min},
    {"min_day_a_month_earlier_saturates", 1999, 11, kInt32Min, kInt32Min},
};

class DayNumberTable : public ::testing::TestWithParam<DayNumberCase> {};

TEST_P(DayNumberTable, MatchesTable) {
  const DayNumberCase& c = GetParam();
  EXPECT_EQ(SunCalculator::DayNumber(c.year, c.month, c.day), c.result);
}

// The name generator turns each row's name into the test's suffix, so a failure reports the row by
// name.
INSTANTIATE_TEST_SUITE_P(Table, DayNumberTable, ::testing::ValuesIn(kDayNumber),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- Reductions

struct WrapCase {
  const char* name;
  double x;
  // Expected result of WrapDegrees360, in [0, 360).
  double wrapped360;
  // Expected result of WrapDegrees180, in [-180, 180), so 180 itself maps to -180.
  double wrapped180;
};

// Plain const, not constexpr, since its last rows call std::nextafter.
const WrapCase kWrap[] = {
    {"minus_30", -30, 330, -30},
    {"whole_turn", 360, 0, 0},
    {"two_turns_and_5", 725, 5, 5},
    {"190", 190, 190, -170},
    {"180_is_minus_180", 180, 180, -180},
    {"minus_190", -190, 170, 170},
    {"minus_180_stays", -180, 180, -180},
    {"zero", 0, 0, 0},
    // x / 360 rounds onto a whole turn: the plain formula gives 360 here.
    {"just_below_zero", -1e-300, 0, -1e-300},
    // x / 360 + 0.5 rounds up to 1: the plain formula gives just below -180.
    {"just_below_180", std::nextafter(180.0, 0.0), std::nextafter(180.0, 0.0),
     std::nextafter(180.0, 0.0)},
    {"just_below_360", std::nextafter(360.0, 0.0), std::nextafter(360.0, 0.0),
     std::nextafter(360.0, 0.0) - 360.0},
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, MatchesTableAndStaysInRange) {
  const WrapCase& c = GetParam();
  const double to360 = SunCalculator::WrapDegrees360(c.x);
  const double to180 = SunCalculator::WrapDegrees180(c.x);
  EXPECT_DOUBLE_EQ(to360, c.wrapped360);
  EXPECT_DOUBLE_EQ(to180, c.wrapped180);
  // The range checks stay beside DOUBLE_EQ because its four-ULP slack would pass 360 as equal to
  // the value just below it.
  EXPECT_GE(to360, 0.0);
  EXPECT_LT(to360, 360.0);
  EXPECT_GE(to180, -180.0);
  EXPECT_LT(to180, 180.0);
}

INSTANTIATE_TEST_SUITE_P(Table, WrapTable, ::testing::ValuesIn(kWrap),
                         [](const auto& i) { return std::string(i.param.name); });

// NaN and both infinities have no place on the circle, and both wraps must return NaN for them.
TEST(Wrap, NonFiniteGivesNotANumber) {
  for (double x : {std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(std::isnan(SunCalculator::WrapDegrees360(x))) << x;
    EXPECT_TRUE(std::isnan(SunCalculator::WrapDegrees180(x))) << x;
  }
}

// ---------------------------------------------------------------- Positions

TEST(SunPosition, AtDayZero) {
  double longitude = 0;
  double r = 0;
  // d = 0 is DayNumber's day 0; the longitude and the distance come back through the reference
  // parameters.
  SunCalculator::SunEclipticPosition(0.0, longitude, r);
  EXPECT_NEAR(longitude, 278.852616, kSixDecimals);
  EXPECT_NEAR(r, 0.983332, kSixDecimals);

  // The true anomaly v and the eccentric anomaly E, recovered from the
  // ecliptic longitude v + w and the distance r (w = 282.9404, e = 0.016709
  // at d = 0): xv = r cos v = cos E - e, yv = r sin v = sqrt(1 - e^2) sin E.
  const double v = longitude - 282.9404;
  EXPECT_NEAR(v, -4.087784, kSixDecimals);
  const double e = 0.016709;
  // From xv = cos E - e and yv = sqrt(1 - e^2) sin E, atan2 of sin E and cos E gives E in its
  // right quadrant.
  const double E = kRadToDeg * std::atan2(r * std::sin(v * kDegToRad) /
                                              std::sqrt(1 - e * e),
                                          r * std::cos(v * kDegToRad) + e);
  // E comes out near -4.02 degrees, so 360 is added to match the reference, which is given in [0,
  // 360).
  EXPECT_NEAR(E + 360.0, 355.979902, kSixDecimals);

  double rightAscension = 0;
  double declination = 0;
  double rEquatorial = 0;
  SunCalculator::SunEquatorialPosition(0.0, rightAscension, declination,
                                       rEquatorial);
  EXPECT_NEAR(rightAscension, -80.365508, kSixDecimals);  // not reduced
  EXPECT_NEAR(declination, -23.143713, kSixDecimals);
  EXPECT_EQ(rEquatorial, r);  // passed out unchanged

  EXPECT_NEAR(SunCalculator::SiderealTimeAt0h(0.0), 98.9874, kSixDecimals);
}

// Every step of sunrise and sunset for 21 June 2005 at -3.98165, 53.13024
// that the operations let us see.
TEST(SunriseSunset, StepByStep21June2005) {
  constexpr double kLongitude = -3.98165;
  constexpr double kLatitude = 53.13024;

  // Half a day on from the day number, moved by the longitude as a fraction of a turn: 1999 + 0.5
  // + 3.98165 / 360 = 1999.511060.
  const double d =
      SunCalculator::DayNumber(2005, 6, 21) + 0.5 - kLongitude / 360;
  EXPECT_NEAR(d, 1999.511060, kSixDecimals);

  const double sidereal = SunCalculator::SiderealTimeAt0h(d);
  EXPECT_NEAR(sidereal, 269.800182, kSixDecimals);
  // 269.800182 + 180 - 3.98165 = 445.818532, which wraps to 85.818532.
  const double localSidereal =
      SunCalculator::WrapDegrees360(sidereal + 180 + kLongitude);
  EXPECT_NEAR(localSidereal, 85.818532, kSixDecimals);

  double eclipticLongitude = 0;
  double rEcliptic = 0;
  SunCalculator::SunEclipticPosition(d, eclipticLongitude, rEcliptic);
  EXPECT_NEAR(eclipticLongitude, 90.229668, kSixDecimals);

  double rightAscension = 0;
  double declination = 0;
  double r = 0;
  SunCalculator::SunEquatorialPosition(d, rightAscension, declination, r);
  EXPECT_NEAR(rightAscension, 90.250323, kSixDecimals);
  EXPECT_NEAR(declination, 23.438388, kSixDecimals);
  EXPECT_NEAR(r, 1.016277, kSixDecimals);
  EXPECT_EQ(r, rEcliptic);

  // The obliquity, recovered: with the ecliptic latitude 0,
  // sin(declination) = sin(obliquity) sin(ecliptic longitude).
  const double obliquity =
      kRadToDeg * std::asin(std::sin(declination * kDegToRad) /
                            std::sin(eclipticLongitude * kDegToRad));
  EXPECT_NEAR(obliquity, 23.438588, kSixDecimals);

  // The hour angle is wrapped into [-180, 180) and turned into hours at 15 degrees an hour:
  // 85.818532 - 90.250323 = -4.431791, and 12 + 4.431791 / 15 = 12.295453.
  const double transit =
      12 - SunCalculator::WrapDegrees180(localSidereal - rightAscension) / 15;
  EXPECT_NEAR(transit, 12.295453, kSixDecimals);
  // The apparent radius shrinks with distance: 0.2666 / 1.016277 = 0.262330.
  const double radius = 0.2666 / r;
  EXPECT_NEAR(radius, 0.262330, kSixDecimals);
  // 35 arcminutes below the horizon, lowered further by the radius: -0.583333 - 0.262330 =
  // -0.845663.
  const double altitude = -35.0 / 60 - radius;
  EXPECT_NEAR(altitude, -0.845663, kSixDecimals);

  double rise = 0;
  double set = 0;
  EXPECT_EQ(SunCalculator::SunriseSunset(2005, 6, 21, kLongitude, kLatitude,
                                         rise, set),
            SunOutcome::RisesAndSets);
  EXPECT_NEAR(rise, 3.814204, kSixDecimals);
  EXPECT_NEAR(set, 20.776701, kSixDecimals);
  // Rise and set lie symmetrically about the transit, so their midpoint must match it to DOUBLE_EQ
  // precision.
  EXPECT_DOUBLE_EQ((rise + set) / 2, transit);
  const double halfArc = (set - rise) / 2;
  // Half the arc in hours; times 15 it is the hour angle in degrees, 127.21872, which the next
  // line checks by its cosine.
  EXPECT_NEAR(halfArc, 8.481248, kSixDecimals);
  EXPECT_NEAR(std::cos(halfArc * 15 * kDegToRad), -0.604859, kSixDecimals);

  // The upper-limb flag is the same as lowering the altitude by the radius.
  double riseCentre = 0;
  double setCentre = 0;
  EXPECT_EQ(SunCalculator::SunCrossingTimes(2005, 6, 21, kLongitude, kLatitude,
                                            altitude, false, riseCentre, setCentre),
            SunOutcome::RisesAndSets);
  EXPECT_DOUBLE_EQ(riseCentre, rise);
  EXPECT_DOUBLE_EQ(setCentre, set);
}

// ---------------------------------------------------------------- Further results

struct CrossingCase {
  const char* name;
  double longitude, latitude;
  std::int32_t year, month, day;
  // Compared after a static_cast to SunOutcome, so each number must equal an enumerator's
  // underlying value.
  std::int32_t outcome;
  // Hours not reduced into a day, so they may fall below 0 or go past 24.
  double rise, set;
};

// When the sun never crosses, rise and set are still written. Below the horizon, both equal the
// transit, 10.968982 twice. Above it, they sit 12 hours either side of the transit: -0.970182 and
// 23.029818 around 11.029818.
constexpr CrossingCase kCrossing[] = {
    {"Snowdon_21_Dec_2005", -3.98165, 53.13024, 2005, 12, 21, 0, 8.463719,
     16.006005},
    {"Svalbard_winter_below", 15, 80, 2005, 12, 21, -1, 10.968982, 10.968982},
    {"Svalbard_summer_above", 15, 80, 2005, 6, 21, +1, -0.970182, 23.029818},
    {"Sydney_rise_before_0h", 150, -33.9, 2005, 12, 21, 0, -5.241604,
     9.173355},
    {"Alaska_set_after_24h", -150, 61.2, 2005, 6, 21, 0, 12.346180, 31.716777},
    {"date_line_equator", 180, 0, 2005, 6, 21, 0, -6.033293, 6.089605},
    // Exact pole: the divisor cos(latitude) is tiny but not 0.
    {"north_pole_summer", 0, 90, 2005, 6, 21, +1, 0.029969, 24.029969},
    {"south_pole_winter", 0, -90, 2005, 6, 21, -1, 12.029969, 12.029969},
};

class CrossingTable : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingTable, MatchesTable) {
  const CrossingCase& c = GetParam();
  double rise = 0;
  double set = 0;
  EXPECT_EQ(SunCalculator::SunriseSunset(c.year, c.month, c.day, c.longitude,
                                         c.latitude, rise, set),
            static_cast<SunOutcome>(c.outcome));
  EXPECT_NEAR(rise, c.rise, kSixDecimals);
  EXPECT_NEAR(set, c.set, kSixDecimals);
}

INSTANTIATE_TEST_SUITE_P(Table, CrossingTable, ::testing::ValuesIn(kCrossing),
                         [](const auto& i) { return std::string(i.param.name); });

// The midpoint holds for the always-above row too, where it is the transit itself; the casts
// discard the outcomes since only the times matter here.
TEST(SunriseSunset, TransitIsMidpointOfRiseAndSet) {
  double rise = 0;
  double set = 0;
  (void)SunCalculator::SunriseSunset(2005, 12, 21, -3.98165, 53.13024, rise, set);
  EXPECT_NEAR((rise + set) / 2, 12.234862, kSixDecimals);
  (void)SunCalculator::SunriseSunset(2005, 6, 21, 15, 80, rise, set);
  EXPECT_NEAR((rise + set) / 2, 11.029818, kSixDecimals);
}

// ---------------------------------------------------------------- Non-finite

struct NonFiniteCase {
  const char* name;
  double longitude, latitude, altitude;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr NonFiniteCase kNonFinite[] = {
    {"nan_longitude", kNaN, 53.13024, -35.0 / 60},
    {"nan_latitude", -3.98165, kNaN, -35.0 / 60},
    {"inf_longitude", kInf, 53.13024, -35.0 / 60},
    {"minus_inf_longitude", -kInf, 53.13024, -35.0 / 60},
    {"inf_latitude", -3.98165, kInf, -35.0 / 60},
    {"minus_inf_latitude", -3.98165, -kInf, -35.0 / 60},
    {"nan_altitude", -3.98165, 53.13024, kNaN},
    {"all_nan", kNaN, kNaN, kNaN},
};

class NonFiniteTable : public ::testing::TestWithParam<NonFiniteCase> {};

// c is not a number, and the comparisons send it to "always above" with the
// times written (as NaN where the transit is NaN).
TEST_P(NonFiniteTable, GivesAlwaysAboveWithTimesWritten) {
  const NonFiniteCase& c = GetParam();
  // Seeded with 1234 so the checks below prove both outputs were overwritten, NaN included, since
  // NaN compares unequal to 1234.
  double rise = 1234;
  double set = 1234;
  EXPECT_EQ(SunCalculator::SunCrossingTimes(2005, 6, 21, c.longitude,
                                            c.latitude, c.altitude, true, rise,
                                            set),
            SunOutcome::AlwaysAbove);
  EXPECT_NE(rise, 1234);
  EXPECT_NE(set, 1234);
  // With a finite longitude, the always-above times sit 12 hours either side of a finite transit,
  // so they differ by exactly 24.
  if (std::isfinite(c.longitude)) {
    // Only the latitude or altitude is bad: the transit is sound.
    EXPECT_DOUBLE_EQ(set - rise, 24);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NonFiniteTable, ::testing::ValuesIn(kNonFinite),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SunriseSunset, ExtremeDatesAndLongitudesGiveAnOutcome) {
  double rise = 0;
  double set = 0;
  // The largest int32 date saturates DayNumber, and the longitudes lie far beyond one turn; only
  // that one of the three outcomes comes back is checked, not the times.
  for (double longitude : {1e300, -1e300, 3600.0}) {
    const SunOutcome outcome = SunCalculator::SunriseSunset(
        kInt32Max, kInt32Max, kInt32Max, longitude, 53.13024, rise, set);
    EXPECT_TRUE(outcome == SunOutcome::AlwaysBelow || outcome == SunOutcome::RisesAndSets ||
                outcome == SunOutcome::AlwaysAbove)
        << longitude;
  }
}

// The sun model's span, its ends included, whatever the year.
TEST(SunDates, SpanEndsIncluded) {
  // Both ends of the span are inside, and the days next to them are outside.
  EXPECT_FALSE(InSunDates(1900, 2, 28));
  EXPECT_TRUE(InSunDates(1900, 3, 1));
  EXPECT_TRUE(InSunDates(2100, 2, 28));
  EXPECT_FALSE(InSunDates(2100, 3, 1));
  // Years at the int32 ends fall outside with any month and day.
  EXPECT_FALSE(InSunDates(INT32_MAX, 12, 31));
  EXPECT_FALSE(InSunDates(INT32_MIN, 1, 1));
}

// A time of day after a date, as ISO 8601 and (xsdForm) xsd:dateTime write it.
TEST(SunDates, IsTimeOfDayTakesRealTimesOnly) {
  const struct {
    const char* text;
    // iso is the answer of the default form, and xsd the answer with the second argument true.
    bool iso, xsd;
  } cases[] = {
      {"10:15", true, false},        {"10:15:00", true, true},
      {"23:59:59.25Z", true, true},  {"00:30+01:00", true, false},
      {"00:30:00+01:00", true, true},
      {"00:30+0100", true, false},   {"00:30-14", true, false},
      {"10:15:00-14:00", true, true}, {"24:00", false, false},
      {"25:00", false, false},       {"10:60", false, false},
      {"10:15:60", false, false},    {"10:15+15:00", false, false},
      {"10:15+14:30", false, false}, {"10:15+01:60", false, false},
      {"10:15:00.Z", false, false},  {"10", false, false},
      {"noon", false, false},        {"10:15Zx", false, false},
  };
  // The rows show the differences. The xsd form needs seconds and a colon in the offset. Both
  // forms refuse 24:00, offsets beyond 14:00, a decimal point with no digits after it, and
  // trailing text.
  for (const auto& c : cases) {
    EXPECT_EQ(IsTimeOfDay(c.text), c.iso) << c.text;
    EXPECT_EQ(IsTimeOfDay(c.text, true), c.xsd) << c.text;
  }
}

// Dates as text: the strict form, the calendar's days, the span, each
// refusal in the words every front end shows.
TEST(SunDates, ReadSunDateTakesRealDaysInTheSpan) {
  // date keeps the fields of the last accepted text, which the checks after the loop rely on.
  CalendarDate date;
  std::string error;
  for (const char* ok : {"1900-03-01", "2100-02-28", "2000-02-29", "2004-02-29"})
    EXPECT_TRUE(ReadSunDate(ok, date, error)) << ok << ": " << error;
  EXPECT_EQ(date.year, 2004);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 29);
  const struct {
    const char* text;
    const char* error;
  } refused[] = {
      {"2100-02-29", "'2100-02-29' is not a day of the calendar"},  // 2100 is no leap year
      {"2005-13-01", "'2005-13-01' is not a day of the calendar"},
      {"2005-6-21", "'2005-6-21' is not a date of the form YYYY-MM-DD"},
      {"21/06/2005", "'21/06/2005' is not a date of the form YYYY-MM-DD"},
      {"+005-06-21", "'+005-06-21' is not a date of the form YYYY-MM-DD"},
      {"1900-02-28",
       "'1900-02-28' is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar"},
  };
  // error is compared word for word, so any change to the wording must change these rows too.
  for (const auto& c : refused) {
    EXPECT_FALSE(ReadSunDate(c.text, date, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace gridwise

/*
 * Tests two things: how decimal degrees split into whole degrees, minutes and seconds, and the
 * display texts built from a latitude and longitude, checked byte for byte. Worked splits and one
 * full set of texts come first. A parametrised table then checks one field per row, with Pick
 * choosing which member of the result to compare. The last tests cover the widest inputs that
 * still have degree forms, and CarriedAngleText, which rounds and carries where the window's own
 * forms do not.
 */
#include "geodesy/angle_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gridwise {
namespace {

TEST(SplitDegrees, WorkedValues) {
  struct Row { double x; std::int32_t degrees, minutes; double seconds; };
  const Row rows[] = {{53.13024, 53, 7, 48.864}, {3.98165, 3, 58, 53.94},
                      {-53.13024, -53, -7, -48.864}, {-0.5, 0, -30, 0.0}, {0, 0, 0, 0}};
  for (const Row& r : rows) {
    // The outputs start at 99, so any part the call leaves unwritten makes the row fail.
    std::int32_t d = 99, m = 99;
    double s = 99;
    SplitDegrees(r.x, d, m, s);
    EXPECT_EQ(d, r.degrees) << r.x;
    EXPECT_EQ(m, r.minutes) << r.x;
    EXPECT_NEAR(s, r.seconds, 1e-9) << r.x;
  }
}

// Angles whose whole degrees do not fit 32 bits, or that are not numbers,
// are never converted to an integer.
TEST(SplitDegrees, BeyondItsRangeGivesZeroAndNoNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  // Large magnitudes from 1e8 up, both infinities and NaN must all give zero degrees and minutes,
  // with NaN seconds.
  for (double x : {1e8, -1e8, 1e30, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    std::int32_t d = 99, m = 99;
    double s = 0;
    SplitDegrees(x, d, m, s);
    EXPECT_EQ(d, 0) << x;
    EXPECT_EQ(m, 0) << x;
    EXPECT_TRUE(std::isnan(s)) << x;
  }
}

// The display texts, byte for byte (0xBA is the degree sign).
TEST(LatLongToTexts, WorkedExample) {
  // In the degree forms the longitude degrees are padded to three digits, but only to two in the
  // hint, and the longitude hint has a blank before its line feed. The decimal forms are
  // right-aligned to nine characters. The minutes 58.899 print rounded as 58.90.
  const LatLongTexts t = LatLongToTexts(53.13024, 3.98165);
  EXPECT_EQ(t.latDecimal, " 53.13024");
  EXPECT_EQ(t.latDegMin, "53\xBA 07.81");
  EXPECT_EQ(t.latDegMinSec, "53\xBA 07' 48.86\"");
  EXPECT_EQ(t.latHint, "53\xBA 07' 48.86\"\n53\xBA 07.81");
  EXPECT_EQ(t.longDecimal, "  3.98165");
  EXPECT_EQ(t.longDegMin, "003\xBA 58.90");
  EXPECT_EQ(t.longDegMinSec, "003\xBA 58' 53.94\"");
  EXPECT_EQ(t.longHint, "03\xBA 58' 53.94\" \n3\xBA 58.90");
}

// Names one of the eight texts that LatLongToTexts returns, so a table row can say which one it
// checks.
enum class Field { LatDecimal, LatDegMin, LatDegMinSec, LatHint,
                   LongDecimal, LongDegMin, LongDegMinSec, LongHint };

// Worked case for the table: 53.99999 has 0.99999 × 60 = 59.9994 minutes, which prints as "60.00"
// with no carry into the degrees.
struct TextCase {
  double value;
  Field field;
  const char* text;
};
// Rounding only when printed, with no carry ("60.00"); a negative value
// carries its sign into every part.
constexpr TextCase kTexts[] = {
    {53.99999, Field::LatDegMin, "53\xBA 60.00"},
    {53.99999, Field::LatDegMinSec, "53\xBA 59' 59.96\""},
    {53.4999999, Field::LatDecimal, " 53.50000"},
    {53.4999999, Field::LatDegMin, "53\xBA 30.00"},
    {53.4999999, Field::LatDegMinSec, "53\xBA 29' 60.00\""},
    {-53.13024, Field::LatDecimal, "-53.13024"},
    {-53.13024, Field::LatDegMin, "-53\xBA -7.81"},
    {-53.13024, Field::LatDegMinSec, "-53\xBA -7' -48.86\""},
    {-53.13024, Field::LatHint, "-53\xBA -7' -48.86\"\n-53\xBA -7.81"},
    {-0.5, Field::LatDecimal, " -0.50000"},
    {-0.5, Field::LatDegMin, "0\xBA -30.00"},
    {-0.5, Field::LatDegMinSec, "0\xBA -30' 00.00\""},
    {0, Field::LatDegMin, "0\xBA 00.00"},
    {0, Field::LatHint, "0\xBA 00' 00.00\"\n0\xBA 00.00"},
    {0, Field::LongDecimal, "  0.00000"},
    {0, Field::LongDegMinSec, "000\xBA 00' 00.00\""},
    {0, Field::LongHint, "00\xBA 00' 00.00\" \n0\xBA 00.00"},
    {10.5, Field::LongDegMin, "010\xBA 30.00"},
    {10.5, Field::LongHint, "10\xBA 30' 00.00\" \n10\xBA 30.00"},
    {179.99999, Field::LongDecimal, "179.99999"},
    {179.99999, Field::LongDegMin, "179\xBA 60.00"},
    {179.99999, Field::LongHint, "179\xBA 59' 59.96\" \n179\xBA 60.00"},
    // Values without degree forms still give texts, and never overrun.
    {1e30, Field::LatDegMin, "--"},
    {std::numeric_limits<double>::infinity(), Field::LongDegMinSec, "--"},
    {std::numeric_limits<double>::quiet_NaN(), Field::LatHint, "--"},
    {std::numeric_limits<double>::quiet_NaN(), Field::LongDecimal, "      nan"},
    {-1e20, Field::LatDecimal, "-100000000000000000000.00000"},
};

// Returns a reference into t, so t must outlive its use. The last return is reached only for a
// Field value outside the listed ones.
const std::string& Pick(const LatLongTexts& t, Field f) {
  switch (f) {
    case Field::LatDecimal: return t.latDecimal;
    case Field::LatDegMin: return t.latDegMin;
    case Field::LatDegMinSec: return t.latDegMinSec;
    case Field::LatHint: return t.latHint;
    case Field::LongDecimal: return t.longDecimal;
    case Field::LongDegMin: return t.longDegMin;
    case Field::LongDegMinSec: return t.longDegMinSec;
    case Field::LongHint: return t.longHint;
  }
  return t.latDecimal;
}

class Texts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Texts, MatchesTable) {
  const TextCase& c = GetParam();
  // The value goes in as both latitude and longitude; each row checks one field.
  EXPECT_EQ(Pick(LatLongToTexts(c.value, c.value), c.field), c.text);
}

// Each row of kTexts becomes its own test case.
INSTANTIATE_TEST_SUITE_P(Table, Texts, ::testing::ValuesIn(kTexts));

// These magnitudes are just under 1e8, below where the degree forms turn into "--". The longest
// texts must still fit 15 bytes for decimals and 63 bytes for the degree forms.
TEST(LatLongToTexts, LargestDefinedValuesStayWithinTheirLimits) {
  const LatLongTexts t = LatLongToTexts(-99999999.99, 99999999.99);
  for (const std::string* s : {&t.latDecimal, &t.longDecimal}) EXPECT_LE(s->size(), 15u);
  for (const std::string* s : {&t.latDegMin, &t.latDegMinSec, &t.latHint, &t.longDegMin,
                               &t.longDegMinSec, &t.longHint})
    EXPECT_LE(s->size(), 63u);
}

// The last printed digit rounded and carried, where the window's forms would
// show "60.00".
TEST(CarriedAngleText, CarriesIntoMinutesAndDegrees) {
  // Each magnitude is given without a sign. seconds picks the degree-minute-second form, and
  // longitude picks three-digit degrees. Worked case: 59.9999999 has 59.999994 minutes, which
  // round to 60.00 and carry to "60° 00.00". Likewise 179.999999999 carries up to 180 degrees.
  const struct {
    double magnitude;
    bool seconds, longitude;
    const char* text;
  } cases[] = {
      {53.0 + 1.0 / 60, true, false, "53\xBA 01' 00.00\""},
      {53.0 + 1.0 / 60, false, false, "53\xBA 01.00"},
      {59.9999999, false, false, "60\xBA 00.00"},
      {179.999999999, true, true, "180\xBA 00' 00.00\""},
      {3.98165, true, true, "003\xBA 58' 53.94\""},
      {0.0, false, true, "000\xBA 00.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CarriedAngleText(c.magnitude, c.seconds, c.longitude), c.text) << c.magnitude;
}

}  // namespace
}  // namespace gridwise

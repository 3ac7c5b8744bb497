// Reading one angle from the front of a text: every form people paste, where
// the reading stops (the rest belongs to the next angle or is left over), and
// each way a text can be wrong. A wrong stop silently moves a part from one
// angle to the other, so every row checks the length read.
#include "geodesy/angle_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace gridwise {
namespace {

struct ReadCase {
  const char* name;
  const char* text;
  AngleRead result;
  double degrees;     // Ok rows: sign applied, hemisphere not
  char hemisphere;
  std::size_t length; // bytes read (Ok), or up to the end of the faulty part
};

constexpr char kNone = 0;
constexpr double k53 = 53 + 7 / 60.0 + 48.85 / 3600.0;  // 53° 07' 48.85"
constexpr double k3 = 3 + 58 / 60.0 + 53.94 / 3600.0;   // 3° 58' 53.94"

constexpr ReadCase kCases[] = {
    // Decimal degrees, as the fast reader of number pairs reads them.
    {"decimal", "53.13024", AngleRead::Ok, 53.13024, kNone, 8},
    {"decimal_negative", "-3.98165", AngleRead::Ok, -3.98165, kNone, 8},
    {"decimal_plus", "+3.5", AngleRead::Ok, 3.5, kNone, 4},
    {"unicode_minus", "\xE2\x88\x92" "3.5", AngleRead::Ok, -3.5, kNone, 6},
    {"leading_point", ".5", AngleRead::Ok, 0.5, kNone, 2},
    {"leading_blanks_counted", " \t53", AngleRead::Ok, 53, kNone, 4},
    {"decimal_stops_at_blank", "53.13024 -3.98165", AngleRead::Ok, 53.13024, kNone, 8},
    {"no_exponent", "3E5", AngleRead::Ok, 3, 'E', 2},
    {"decimal_with_degree_sign", "53.13024\xC2\xB0", AngleRead::Ok, 53.13024, kNone, 10},
    // Hemisphere letters, after or before, either case.
    {"letter_after", "53.13024N", AngleRead::Ok, 53.13024, 'N', 9},
    {"letter_after_blank", "3.98165 w", AngleRead::Ok, 3.98165, 'W', 9},
    {"letter_before", "N53.13024", AngleRead::Ok, 53.13024, 'N', 9},
    {"letter_before_blank", "s 33.5", AngleRead::Ok, 33.5, 'S', 6},
    {"letter_then_digit_after", "53.1N3.9W", AngleRead::Ok, 53.1, 'N', 5},
    {"word_is_not_a_letter", "53 North", AngleRead::Ok, 53, kNone, 2},
    // Degrees, minutes and seconds in the pasted forms.
    {"utf8_degree_sign", "53\xC2\xB0" "07'48.85\"N", AngleRead::Ok, k53, 'N', 14},
    {"window_form_utf8_ordinal", "53\xC2\xBA 07' 48.85\" N", AngleRead::Ok, k53, 'N', 17},
    {"window_form_latin1", "53\xBA 07' 48.85\" N", AngleRead::Ok, k53, 'N', 16},
    {"latin1_degree_b0", "53\xB0" "07'48.85\"", AngleRead::Ok, k53, kNone, 12},
    {"letters_dms", "53d 07m 48.85s", AngleRead::Ok, k53, kNone, 14},
    {"letters_dms_capitals_then_letter", "3D58M53.94S W", AngleRead::Ok, k3, 'W', 13},
    {"colons", "53:07:48.85", AngleRead::Ok, k53, kNone, 11},
    {"typographic_primes", "53\xC2\xB0" "07\xE2\x80\xB2" "48.85\xE2\x80\xB3", AngleRead::Ok,
     k53, kNone, 17},
    {"typographic_quotes", "53\xC2\xB0 07\xE2\x80\x99 48.85\xE2\x80\x9D", AngleRead::Ok, k53,
     kNone, 19},
    {"two_apostrophes_for_seconds", "53\xC2\xB0" "07'48.85''", AngleRead::Ok, k53, kNone, 14},
    {"windows1252_quotes", "53\xBA" "07\x92" "48.85\x94", AngleRead::Ok, k53, kNone, 12},
    {"blanks_before_marks", "53 \xC2\xB0 07 ' 48.85 \"", AngleRead::Ok, k53, kNone, 18},
    {"decimal_minutes", "53\xC2\xB0 07.81 N", AngleRead::Ok, 53 + 7.81 / 60, 'N', 12},
    {"parts_after_degree_sign_need_no_marks", "53\xC2\xB0 07 48.85", AngleRead::Ok, k53, kNone, 13},
    {"gps_form_letter_first", "N 53 07.814", AngleRead::Ok, 53 + 7.814 / 60, 'N', 11},
    {"gps_form_padded", "W003 58.899", AngleRead::Ok, 3 + 58.899 / 60, 'W', 11},
    {"negative_dms", "-3\xC2\xB0 58' 53.94\"", AngleRead::Ok, -k3, kNone, 15},
    // Where one angle ends and the next begins.
    {"blanks_alone_end_a_plain_angle", "53 7", AngleRead::Ok, 53, kNone, 2},
    {"next_degree_sign_begins_next_angle", "53\xC2\xB0 07' 3\xC2\xB0 58'", AngleRead::Ok,
     53 + 7 / 60.0, kNone, 8},
    {"sign_begins_next_angle", "53\xC2\xB0 -3\xC2\xB0", AngleRead::Ok, 53, kNone, 4},
    {"next_letter_first_angle", "N 53 07.81 W 3 58.9", AngleRead::Ok, 53 + 7.81 / 60, 'N',
     10},
    {"letter_after_belongs_to_this_angle", "53.1 N 3.9 W", AngleRead::Ok, 53.1, 'N', 6},
    {"fraction_then_blank_number_is_next_angle", "N 53.13 3.98", AngleRead::Ok, 53.13, 'N',
     7},
    {"later_mark_on_first_number_left_over", "53' 07", AngleRead::Ok, 53, kNone, 2},
    {"dangling_colon_left_over", "53: x", AngleRead::Ok, 53, kNone, 2},
    {"seconds_mark_on_minutes_left_over", "53\xC2\xB0 07\" N", AngleRead::Ok, 53, kNone, 4},
    {"letter_s_is_south_without_d_and_m", "53\xC2\xB0 07' 48.85s", AngleRead::Ok, k53, 'S',
     15},
    {"deg_is_not_a_mark", "53deg", AngleRead::Ok, 53, kNone, 2},
    // Just under the limit of the seconds refused below.
    {"seconds_59_99_fine", "53:07:59.99", AngleRead::Ok, 53 + 7 / 60.0 + 59.99 / 3600, kNone,
     11},
};

// Faults, grouped by what is reported, each with where it ends.
struct FaultCase {
  const char* name;
  const char* text;
  std::size_t length;
};
struct Faults {
  AngleRead result;
  std::vector<FaultCase> cases;
};
const Faults kFaults[] = {
    {AngleRead::NoNumber,
     {{"empty", "", 0}, {"blanks", "   ", 0}, {"grid_reference", "SH 67431 61098", 0},
      {"letter_alone", "N", 0}, {"sign_alone", "-", 0}, {"point_alone", ".", 0}}},
    {AngleRead::MinutesTooLarge,
     {{"minutes_60", "53\xC2\xB0 60'", 8}, {"minutes_75_gps_form", "S 674 611", 9}}},
    {AngleRead::SecondsTooLarge, {{"seconds_60", "53:07:60", 8}}},
    {AngleRead::FractionNotLast,
     {{"fraction_on_degrees", "53.5\xC2\xB0 07'", 10}, {"fraction_on_minutes", "53:07.5:30", 10}}},
    {AngleRead::SignAndHemisphere,
     {{"sign_and_letter_after", "-53.1 N", 7}, {"letter_and_sign", "N -53.1", 3}}},
    {AngleRead::TwoHemispheres, {{"two_letters", "N 53\xC2\xB0 S", 8}}},
    {AngleRead::NumberTooLarge,
     {{"number_too_large",
       "1" "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       329}}},
};

// Each fault as a row of the table, with no angle read.
std::vector<ReadCase> EachFault() {
  std::vector<ReadCase> rows;
  for (const Faults& group : kFaults) {
    for (const FaultCase& c : group.cases) {
      rows.push_back({c.name, c.text, group.result, 0, kNone, c.length});
    }
  }
  return rows;
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class AngleReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AngleReader, MatchesTable) {
  const ReadCase& c = GetParam();
  // An exact-size copy, so that a read past the text shows under ASan.
  const std::string text(c.text);
  Angle angle;
  angle.length = 999;
  EXPECT_EQ(ReadAngle(text, angle), c.result);
  EXPECT_EQ(angle.length, c.length);
  if (c.result == AngleRead::Ok) {
    EXPECT_NEAR(angle.degrees, c.degrees, 1e-12);
    EXPECT_EQ(angle.hemisphere, c.hemisphere);
  }
}

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, AngleReader, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Faults, AngleReader, ::testing::ValuesIn(EachFault()), CaseName);

// A decimal angle reads to exactly the double the number reader gives, so
// that the same figures never differ by the path that read them.
TEST(AngleReaderValue, DecimalIsExact) {
  for (const char* text : {"53.13024", "0.1", "59.999999999999", "179.9999999"}) {
    Angle angle;
    ASSERT_EQ(ReadAngle(text, angle), AngleRead::Ok);
    EXPECT_EQ(angle.degrees, std::strtod(text, nullptr)) << text;
  }
}

// What the text said about itself: a sign, a mark, how many parts.
TEST(AngleReaderValue, ReportsSignMarksAndParts) {
  Angle angle;
  ASSERT_EQ(ReadAngle("-53.5", angle), AngleRead::Ok);
  EXPECT_TRUE(angle.signed_);
  EXPECT_FALSE(angle.marked);
  EXPECT_EQ(angle.parts, 1);
  ASSERT_EQ(ReadAngle("N 53 07 48", angle), AngleRead::Ok);
  EXPECT_FALSE(angle.signed_);
  EXPECT_FALSE(angle.marked);
  EXPECT_EQ(angle.parts, 3);
  ASSERT_EQ(ReadAngle("53:07", angle), AngleRead::Ok);
  EXPECT_TRUE(angle.marked);
  EXPECT_EQ(angle.parts, 2);
  ASSERT_EQ(ReadAngle("53: x", angle), AngleRead::Ok);  // the colon was not read
  EXPECT_FALSE(angle.marked);
}

}  // namespace
}  // namespace gridwise

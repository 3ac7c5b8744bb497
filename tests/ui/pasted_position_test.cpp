// A latitude and longitude pasted whole into one field, in the forms web maps
// and phones copy them, and the texts that must stay one number.
#include "ui/pasted_position.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/window_commands.h"

namespace gridwise {

// Shows a failing row's texts (window_commands_test.cpp).
void PrintTo(const WindowTexts& t, std::ostream* os);

namespace {

struct PasteCase {
  const char* name;
  const char* text;
  bool pair;
  double latitude;   // degrees, when a pair
  double longitude;
};

// 53°07'48.9" = 53.13025, 3°58'53.9" = 3.98163888...
constexpr double kDmsLat = 53.0 + 7.0 / 60.0 + 48.9 / 3600.0;
constexpr double kDmsLong = 3.0 + 58.0 / 60.0 + 53.9 / 3600.0;

constexpr PasteCase kPaste[] = {
    // The forms that web maps copy.
    {"comma_blank", "53.13024, -3.98165", true, 53.13024, -3.98165},
    {"blank", "53.13024 -3.98165", true, 53.13024, -3.98165},
    {"comma_alone", "53.13024,-3.98165", true, 53.13024, -3.98165},
    {"blanks_around", "  53.13024 ,\t-3.98165 \n", true, 53.13024, -3.98165},
    {"letters_after", "53.13024N 3.98165W", true, 53.13024, -3.98165},
    {"letters_before", "N53.13024 W3.98165", true, 53.13024, -3.98165},
    {"letters_blank_comma", "53.13024 N, 3.98165 W", true, 53.13024, -3.98165},
    {"dms_ascii", "53\xC2\xB0" "07'48.9\"N 3\xC2\xB0" "58'53.9\"W", true, kDmsLat, -kDmsLong},
    {"dms_primes", "53\xC2\xB0" "07\xE2\x80\xB2" "48.9\xE2\x80\xB3N, 3\xC2\xB0" "58\xE2\x80\xB2"
                   "53.9\xE2\x80\xB3W", true, kDmsLat, -kDmsLong},
    {"dms_windows1252", "53\xBA 07' 48.9\" N 3\xB0 58' 53.9\" W", true, kDmsLat, -kDmsLong},
    {"no_break_space", "53.13024,\xC2\xA0-3.98165", true, 53.13024, -3.98165},
    {"south_east", "33.9S 151.2E", true, -33.9, 151.2},
    {"signs", "-33.9 +151.2", true, -33.9, 151.2},
    // The letters name the axes: longitude first when they say so.
    {"longitude_first", "3.98165W 53.13024N", true, 53.13024, -3.98165},
    {"lat_letter_second", "3.98165 53.13024N", false, 0, 0},
    {"long_letter_first", "3.98165W 53.13024", false, 0, 0},
    {"two_latitudes", "53N 52N", false, 0, 0},
    // Decimal commas: one number alone, a pair with blanks between.
    {"decimal_comma_one_number", "51,1035", false, 0, 0},
    {"decimal_comma_pair", "53,13024 -3,98165", true, 53.13024, -3.98165},
    {"decimal_comma_pair_comma", "53,13024, -3,98165", true, 53.13024, -3.98165},
    {"comma_then_sign", "53,-3", true, 53.0, -3.0},
    {"whole_numbers_comma", "53, 4", true, 53.0, 4.0},
    // Degrees and minutes, or a pair: left as one number.
    {"degrees_blank_minutes", "53 07.81", false, 0, 0},
    {"whole_blank_whole", "53 4", false, 0, 0},
    {"whole_blank_signed", "53 -4", true, 53.0, -4.0},
    {"fraction_blank_whole", "53.5 4", true, 53.5, 4.0},
    // One angle, or more than a pair.
    {"one_number", "53.13024", false, 0, 0},
    {"one_dms", "53\xC2\xB0" "07'48.9\"N", false, 0, 0},
    {"three_numbers", "53.1 -3.9 100", false, 0, 0},
    {"text_after", "53.13024, -3.98165 Snowdon", false, 0, 0},
    {"text_before", "Snowdon 53.13024, -3.98165", false, 0, 0},
    {"grid_reference", "SH 67512 61066", false, 0, 0},
    {"empty", "", false, 0, 0},
    {"comma_only", "53.1,", false, 0, 0},
    {"two_commas", "53.1,,-3.9", false, 0, 0},
    {"no_separator", "53.1N3.9W", false, 0, 0},
    // Out of range, or not an angle the reader takes.
    {"latitude_past_pole", "91.0, 3.0", false, 0, 0},
    {"longitude_past_date_line", "53.0, 180.5", false, 0, 0},
    {"latitude_pole", "-90, 180", true, -90.0, 180.0},
    {"minutes_60", "53\xC2\xB0" "60' N, 3.9 W", false, 0, 0},
    {"sign_and_letter", "-53.1N 3.9W", false, 0, 0},
    {"exponent", "1e2, 3", false, 0, 0},
};

class PastedPositionTable : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedPositionTable, ReadsThePairOrNothing) {
  const PasteCase& c = GetParam();
  const std::optional<PastedPosition> position = ReadPastedPosition(c.text);
  ASSERT_EQ(position.has_value(), c.pair) << '"' << c.text << '"';
  if (!c.pair) return;
  EXPECT_DOUBLE_EQ(position->latitude, c.latitude);
  EXPECT_DOUBLE_EQ(position->longitude, c.longitude);
}

INSTANTIATE_TEST_SUITE_P(Table, PastedPositionTable, ::testing::ValuesIn(kPaste),
                         [](const auto& info) { return std::string(info.param.name); });

// The position goes into both fields as "Calc Lat./Long." writes one, so that
// "Calculate OSGB" reads it right whatever the buttons showed before.
struct FillCase {
  const char* name;
  const char* pasted;
  const char* latitude;
  const char* longitude;
  bool north, west;  // else South, East
  const char* reference;  // "Calculate OSGB" afterwards, the window's grid
};

constexpr FillCase kFill[] = {
    {"snowdonia", "53.13024, -3.98165", "53.13024", "3.98165", 1, 1, "SH 67431 61098"},
    {"letters", "53.13024N 3.98165W", "53.13024", "3.98165", 1, 1, "SH 67431 61098"},
    {"dms", "53\xC2\xB0" "07'48.9\"N 3\xC2\xB0" "58'53.9\"W", "53.13025", "3.98163889", 1, 1,
     "SH 67432 61099"},
    {"east", "52.62, 1.29", "52.62", "1.29", 1, 0, "TG 22673 07592"},
    {"south", "-33.9 151.2", "-33.9", "151.2", 0, 0, "Outside grid"},
    {"greenwich", "51.4779, 0", "51.4779", "0", 1, 0, "TQ 38872 77389"},
    {"just_west_of_0", "51.4779, -0.000000001", "51.4779", "0", 1, 1, "TQ 38872 77389"},
    {"many_decimals", "53.1302412345678, -3.98165", "53.13024123", "3.98165", 1, 1, "SH 67431 61098"},
};

class PastePositionTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(PastePositionTable, FillsBothFieldsAndTheirButtons) {
  const FillCase& c = GetParam();
  const std::optional<PastedPosition> position = ReadPastedPosition(c.pasted);
  ASSERT_TRUE(position.has_value()) << c.pasted;
  // The buttons checked the other way before: the paste must set both pairs.
  WindowTexts in;
  in.latitude = c.pasted;
  in.longitude = "-1.5";
  in.south = c.north;
  in.north = !c.north;
  in.east = c.west;
  in.west = !c.west;
  in.gridReference = "su7986234478";
  in.latDegMin = "53.13024";
  WindowTexts expected = in;
  expected.latitude = c.latitude;
  expected.longitude = c.longitude;
  expected.north = c.north;
  expected.south = !c.north;
  expected.west = c.west;
  expected.east = !c.west;
  const WindowTexts pasted = PastePosition(in, *position);
  EXPECT_EQ(pasted, expected);
  EXPECT_EQ(CalculateOsgb(pasted, 0).gridReference, c.reference);
}

INSTANTIATE_TEST_SUITE_P(Table, PastePositionTable, ::testing::ValuesIn(kFill),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwise

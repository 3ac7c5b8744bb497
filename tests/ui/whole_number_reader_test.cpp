#include "ui/whole_number_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace gridwise {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// ---------------------------------------------------------------- ReadWholeNumber

// Blanks first are skipped and one sign is taken; the digits then read up to
// the first character that is not one.
struct ReadCase {
  const char* name;
  std::string_view text;
  std::int32_t value;
};

using namespace std::string_view_literals;

constexpr ReadCase kRead[] = {
    {"plain", "2005", 2005},
    {"leading_blank_and_suffix", " 21st", 21},
    {"all_blanks_skipped", " \t\n\v\f\r7", 7},
    {"plus_sign", "+6", 6},
    {"minus_sign", "-17x", -17},
    {"text_after_number", "2005 AD", 2005},
    {"thousands_comma_stops", "2,005", 2},
    {"point_stops", "21.9", 21},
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

// Text in which no number starts after the blanks and one sign reads as 0.
struct NoNumberCase {
  const char* name;
  std::string_view text;
};

constexpr NoNumberCase kNoNumber[] = {
    {"empty", ""},
    {"blanks_only", "   "},
    {"letters", "abc"},
    {"two_signs", "+-5"},
    {"sign_then_blank", "- 5"},
    {"sign_alone", "-"},
};

class NoNumberTable : public ::testing::TestWithParam<NoNumberCase> {};

TEST_P(NoNumberTable, ReadsAsZero) {
  EXPECT_EQ(ReadWholeNumber(GetParam().text), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NoNumberTable, ::testing::ValuesIn(kNoNumber),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gridwise

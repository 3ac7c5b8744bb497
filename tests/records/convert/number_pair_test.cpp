// Which lines are a pair of numbers (a position) and which are left to the
// grid reference reading: a wrong call here silently turns one into the other.
#include "records/convert/number_pair.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

#include "tests/case_name.h"

namespace gridwise::records {
namespace {

// One table row: the line, the result ReadNumberPair must give, and for a Pair the two values and
// the letters read after them; a letter written lowercase is expected back uppercase, as
// "letters_after_blanks" shows.
struct PairCase {
  const char* name;
  const char* line;
  PairRead result;
  double first, second;
  char firstLetter, secondLetter;
};

// Zero in a letter field means the number had no letter after it.
constexpr char kNone = 0;

// Rows expecting OutOfRange or NotAPair carry zero values and no letters, which the test never
// reads.
constexpr PairCase kCases[] = {
    {"blank_separated", "53.13024 -3.98165", PairRead::Pair, 53.13024, -3.98165, kNone, kNone},
    {"comma", "53.13024,-3.98165", PairRead::Pair, 53.13024, -3.98165, kNone, kNone},
    {"comma_with_blanks", " 53.13024 , -3.98165 ", PairRead::Pair, 53.13024, -3.98165, kNone, kNone},
    {"tab", "53.13024\t-3.98165", PairRead::Pair, 53.13024, -3.98165, kNone, kNone},
    {"plus_sign", "+53 +3", PairRead::Pair, 53, 3, kNone, kNone},
    {"leading_point", ".5 -.25", PairRead::Pair, 0.5, -0.25, kNone, kNone},
    {"exponent", "5.3e1 -4E0", PairRead::Pair, 53, -4, kNone, kNone},
    {"letters_attached", "53.13024N 3.98165W", PairRead::Pair, 53.13024, 3.98165, 'N', 'W'},
    {"letters_after_blanks", "53.13024 n, 3.98165 w", PairRead::Pair, 53.13024, 3.98165, 'N', 'W'},
    {"letters_then_comma", "53S,3E", PairRead::Pair, 53, 3, 'S', 'E'},
    {"letter_on_one_only", "53 3.9W", PairRead::Pair, 53, 3.9, kNone, 'W'},
    {"eastings", "267431.42 361098.5", PairRead::Pair, 267431.42, 361098.5, kNone, kNone},
    {"too_large", "1e999 3", PairRead::OutOfRange, 0, 0, kNone, kNone},
    // Left to the grid reference reading.
    {"grid_reference", "SH 67431 61098", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"digits_then_letters", "67431 SH 61098", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"one_number", "53.13024", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"three_numbers", "1 2 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"no_separator", "12-3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"two_commas", "1,,2", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"word_after_number", "53North 3W", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"letter_glued_to_next", "53N3W", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"two_letters", "53 N N 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"infinity", "inf 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"not_a_number", "nan nan", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"hexadecimal", "0x10 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"lone_sign", "- 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"lone_point", ". 3", PairRead::NotAPair, 0, 0, kNone, kNone},
    {"empty", "", PairRead::NotAPair, 0, 0, kNone, kNone},
};

class NumberPairTable : public ::testing::TestWithParam<PairCase> {};

TEST_P(NumberPairTable, ReadsAsTheTableSays) {
  const PairCase& c = GetParam();
  PairNumber first, second;
  ASSERT_EQ(ReadNumberPair(c.line, first, second), c.result);
  // Values and letters are compared only for a Pair; for any other result, first and second are
  // left unchecked.
  if (c.result != PairRead::Pair) return;
  // Exact equality: the expected values are double literals, so the reader must round each figure
  // as the compiler rounds the same text.
  EXPECT_EQ(first.value, c.first);
  EXPECT_EQ(second.value, c.second);
  EXPECT_EQ(first.letter, c.firstLetter);
  EXPECT_EQ(second.letter, c.secondLetter);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberPairTable, ::testing::ValuesIn(kCases), test::CaseName());

TEST(NumberPair, KeepsTheNumbersAsWrittenForMessages) {
  PairNumber first, second;
  // The text keeps a number's sign and exponent as written but not its letter or the blanks and
  // comma around it, and signed_ is set for a plus as well as a minus.
  ASSERT_EQ(ReadNumberPair(" -53.10N , +4.5e0 W", first, second), PairRead::Pair);
  EXPECT_EQ(first.text, "-53.10");
  EXPECT_TRUE(first.signed_);
  EXPECT_EQ(second.text, "+4.5e0");
  EXPECT_TRUE(second.signed_);
}

// The quick path for plain decimals gives the very double from_chars gives,
// for every count of digits and decimals, at the tie-prone 5s too.
TEST(NumberPair, PlainDecimalsReadAsFromCharsReadsThem) {
  // The fixed seed gives the same 200000 lines on every run.
  std::mt19937_64 random(20050621);
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(random() % 16);
    // wholeDigits only decides whether the whole part is "0" or a random number of up to 16
    // digits.
    const int wholeDigits = static_cast<int>(random() % (17 - decimals));
    char text[64];
    const unsigned long long whole = random() % 10000000000000000ull;
    const unsigned long long fraction = random();
    int n = std::snprintf(text, sizeof text, "%llu", wholeDigits ? whole : 0ull);
    if (decimals > 0) {
      // The fraction is printed at least `decimals` wide but may run longer; the next line moves n
      // to just past the point plus `decimals` digits, so decimals 3 over "1234567890123" keeps
      // ".123".
      n += std::snprintf(text + n, sizeof text - n, ".%0*llu", decimals,
                         fraction % 10000000000000000ull);
      n = static_cast<int>(std::string_view(text).find('.')) + 1 + decimals;
      // Every third line has its last decimal forced to 5, e.g. "0.125", a figure lying halfway
      // between shorter decimals.
      if (i % 3 == 0) text[n - 1] = '5';
      // Terminating at n drops the surplus fraction digits printed above.
      text[n] = 0;
    }
    // The " 0" supplies the second number so the line reads as a pair.
    const std::string line = std::string(text) + " 0";
    PairNumber first, second;
    ASSERT_EQ(ReadNumberPair(line, first, second), PairRead::Pair) << text;
    double expected = 0;
    // from_chars reads exactly the n characters of the first number, giving the reference double.
    std::from_chars(text, text + n, expected);
    ASSERT_EQ(first.value, expected) << text;
    // The kept text must be the characters as written, neither reformatted nor trimmed.
    ASSERT_EQ(first.text, std::string_view(text, static_cast<std::size_t>(n)));
  }
}

}  // namespace
}  // namespace gridwise::records

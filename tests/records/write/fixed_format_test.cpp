// WriteFixed must give byte for byte the text of printf's "%.*f": the output
// columns promise the figures printf would print.
#include "records/write/fixed_format.h"

#include "records/convert/number_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using gridwise::records::FixedDecimals;
using gridwise::records::FixedTextCapacity;
using gridwise::records::MaxFixedDecimals;
using gridwise::records::WriteFixed;

std::string Fast(double v, int decimals) {
  char text[FixedTextCapacity];
  return std::string(text, WriteFixed(text, v, FixedDecimals::Checked(decimals).value()));
}

std::string Printf(double v, int decimals) {
  char text[FixedTextCapacity + 8];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A mismatch stops the test that asks (ASSERT_TRUE), not just this helper:
// one wrong path would otherwise print thousands of failures.
::testing::AssertionResult Agrees(double v, int decimals) {
  const std::string fast = Fast(v, decimals), printed = Printf(v, decimals);
  if (fast == printed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << std::hexfloat << v << ", " << decimals
                                       << " decimals: \"" << fast << "\", printf \"" << printed
                                       << "\"";
}

// The column widths the tool prints, and every other supported width.
constexpr int kDecimals[] = {3, 7, 0, 1, 2, 4, 5, 6, 8, 9};

TEST(FixedFormat, NamedValues) {
  struct Case { double v; int decimals; const char* text; };
  constexpr Case kCases[] = {
      {267431.4219, 3, "267431.422"},
      {361098.4999, 3, "361098.500"},    // rounds up into the next tenth
      {-3.98165, 7, "-3.9816500"},
      {-0.0, 3, "-0.000"},               // printf keeps the sign of zero
      {-0.0004, 3, "-0.000"},            // and of a value rounding to zero
      {0.0625, 3, "0.062"},              // exact tie: to the even digit
      {0.1875, 3, "0.188"},              // exact tie: to the even digit
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {1.0005, 3, "1.000"},              // 1.0005 is stored just below the tie
      {1.0015, 3, "1.002"},              // and this one just above
      {-5527063.0, 3, "-5527063.000"},
      {1e22, 3, "10000000000000000000000.000"},  // beyond the fast path
  };
  for (const Case& c : kCases) EXPECT_EQ(Fast(c.v, c.decimals), c.text) << c.v;
}

TEST(FixedFormat, AgreesWithPrintfOnRandomValuesOfEveryMagnitude) {
  std::mt19937_64 random(20050621);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 17);
  for (int i = 0; i < 300000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_TRUE(Agrees(v, kDecimals[i % std::size(kDecimals)]));
  }
}

TEST(FixedFormat, AgreesWithPrintfAtAndAroundDecimalHalfways) {
  // Texts ending in 5 one place past the printed decimals are the hardest
  // cases: the nearest double lies just above, just below, or on the tie.
  std::mt19937_64 random(53130243);
  std::uniform_int_distribution<long long> whole(0, 2000000);
  std::uniform_int_distribution<long long> fraction(0, 9999999);
  for (int i = 0; i < 100000; ++i) {
    for (int decimals : {3, 7}) {
      char text[64];
      std::snprintf(text, sizeof text, "%lld.%0*lld5", whole(random), decimals,
                    fraction(random) % (decimals == 3 ? 1000 : 10000000));
      const double v = std::strtod(text, nullptr);
      for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v}) {
        ASSERT_TRUE(Agrees(w, decimals));
      }
    }
  }
}

TEST(FixedFormat, AgreesWithPrintfOnBinaryTies) {
  // k / 2^m with few bits: exact ties of the decimal rounding.
  for (int m = 1; m <= 12; ++m) {
    for (long long k = -5000; k <= 5000; k += 1) {
      const double v = std::ldexp(static_cast<double>(k), -m);
      for (int decimals : kDecimals) ASSERT_TRUE(Agrees(v, decimals));
    }
  }
}

// A number as read from a line and written back from its text gives the
// text printf gives for the value read: at every count of decimals, for the
// texts copied (a plain decimal needing no rounding) and those made again
// (more decimals than written, a '+', a leading zero, a letter, an exponent,
// more than 15 digits).
TEST(FixedFormat, TextAsReadAgreesWithPrintf) {
  std::vector<std::string> texts = {
      "53",           "53.1",          "-3.98165",       "0.5",          "-0",
      "-0.0",         "0",             "57.6428571",     "-6.1898890",   "123456.123456789",
      "1.000000001",  "1.0000000005",  "9.99999999999999", "999999.999999999", "53.",
      ".5",           "053.1",         "+53.1",          "53.1S",        "1e3",
      "12345678901234567", "0.000000001", "-0.0000000004", "4503599627370496", "1234567890.1"};
  std::mt19937_64 random(1310);
  std::uniform_int_distribution<int> whole(0, 999999), decimals(0, 11), digit(0, 9);
  for (int i = 0; i < 20000; ++i) {
    std::string text = (i % 2 ? "-" : "") + std::to_string(whole(random) % (i % 3 ? 1000 : 1000000));
    if (const int count = decimals(random); count > 0) {
      text += '.';
      for (int d = 0; d < count; ++d) text += static_cast<char>('0' + digit(random));
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    gridwise::records::PairNumber number;
    ASSERT_TRUE(gridwise::records::ReadNumberField(text, number)) << text;
    const double value = number.letter == 'S' ? -number.value : number.value;
    for (int d = 0; d <= MaxFixedDecimals; ++d) {
      char out[FixedTextCapacity];
      const std::string written(
          out, WriteFixed(out, value, number.exact, FixedDecimals::Checked(d).value()));
      ASSERT_EQ(written, Printf(value, d)) << text << " at " << d << " decimals";
    }
  }
}

// Only counts WriteFixed can write are let through.
TEST(FixedFormat, DecimalsAreChecked) {
  EXPECT_FALSE(FixedDecimals::Checked(-1).has_value());
  EXPECT_FALSE(FixedDecimals::Checked(MaxFixedDecimals + 1).has_value());
  for (int d = 0; d <= MaxFixedDecimals; ++d) EXPECT_EQ(FixedDecimals::Checked(d)->Count(), d);
}

}  // namespace

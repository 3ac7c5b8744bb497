// Doubles written as the shortest xsd:decimal: never an exponent, and the
// text reads back as the same double.
#include "records/xsd_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace gridwise::records {
namespace {

// Builds the text from the length WriteXsdDecimal returns, so the buffer, sized by
// XsdDecimalCapacity, needs no terminator.
std::string Written(double value) {
  char text[XsdDecimalCapacity];
  return std::string(text, WriteXsdDecimal(text, value));
}

TEST(XsdDecimal, ShortestDigitsWithoutAnExponent) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {53.0685, "53.0685"},
      {-4.0763, "-4.0763"},
      {52.0, "52"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e-5, "0.00001"},           // to_chars gives "1e-05"
      {-1.25e-7, "-0.000000125"},
      {54.400000000000006, "54.400000000000006"},
      {1.5e20, "150000000000000000000"},
      {1.2345678901234568e22, "12345678901234568000000"},
      {1e100, "1" + std::string(100, '0')},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.value), c.text) << c.value;
  const std::string smallest = Written(5e-324);  // the smallest subnormal
  EXPECT_EQ(smallest, "0." + std::string(323, '0') + "5");
  // "0." plus 323 zeros plus "5" is 326 characters, which must still fit within
  // XsdDecimalCapacity.
  EXPECT_LE(smallest.size(), XsdDecimalCapacity);
}

TEST(XsdDecimal, ReadsBackAsTheSameDouble) {
  // A fixed seed repeats the same 20000 values on every run, and exponents from -40 to 40 give
  // values with long runs of leading or trailing zeros.
  std::mt19937_64 random(20240621);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 20000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    const std::string text = Written(value);
    ASSERT_TRUE(IsXsdDecimal(text)) << text;
    // Exact equality: the text must read back to the very same double, not merely a near one.
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
}

}  // namespace
}  // namespace gridwise::records

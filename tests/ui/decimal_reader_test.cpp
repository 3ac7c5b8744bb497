#include "ui/decimal_reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace gridwise {
namespace {

TEST(ReadDecimal, ReadsTheLeadingNumberLikeTheCReader) {
  struct Row { const char* text; double value; };
  const Row rows[] = {
      {"53.13024", 53.13024},   {"-3.98165", -3.98165}, {"  +53.5", 53.5},
      {"\t-0.5", -0.5},         {"3.98165W", 3.98165},  {"53.1N 4", 53.1},
      {"", 0.0},                {"   ", 0.0},           {"abc", 0.0},
      {"N53", 0.0},             {"1e3", 1000.0},        {".5", 0.5},
      {"-", 0.0},               {"+-1", 0.0},
      {"1e400", HUGE_VAL},      {"-1e400", -HUGE_VAL},  {"1e-400", 0.0},
  };
  for (const Row& r : rows) EXPECT_EQ(ReadDecimal(r.text), r.value) << '"' << r.text << '"';
  EXPECT_TRUE(std::isnan(ReadDecimal("nan")));
  EXPECT_TRUE(std::isinf(ReadDecimal(" inf")));
}

// One comma, no point and no blank (blanks around the number aside): the
// comma was typed as the decimal separator. Anything else with a comma reads
// only up to it.
TEST(ReadDecimal, ReadsADecimalCommaAsThePoint) {
  struct Row { const char* text; double value; };
  const Row rows[] = {
      {"53,13024", 53.13024}, {" 51,10350", 51.1035},  {"-3,98165 ", -3.98165},
      {"3,98165W", 3.98165},  {",5", 0.5},             {"1,5e2", 150.0},
      {"53,1.5", 53.0},       {"53,1 2", 53.0},        {"1,2,3", 1.0},
      {"2, 5", 2.0},          {"53.5,1", 53.5},        {",", 0.0},
  };
  for (const Row& r : rows) EXPECT_EQ(ReadDecimal(r.text), r.value) << '"' << r.text << '"';
  EXPECT_EQ(ReadDecimal(std::string_view("12,5\0" "7 8", 8)), 12.5);
}

TEST(ReadDecimal, StopsAtAnEmbeddedZeroByte) {
  EXPECT_EQ(ReadDecimal(std::string_view("12\0" "34", 5)), 12.0);
}

// A window toolkit sets the process locale from the environment; the point
// stays the decimal separator whatever that locale is.
TEST(ReadDecimal, IgnoresTheProcessLocale) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name)) continue;
    EXPECT_EQ(ReadDecimal("53.13024"), 53.13024) << name;
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace gridwise

// The one table of words for every status: each has its words, the figure
// lands where the words say, the window's field texts stay as they are, and
// the facts the words quote agree with the constants they come from.
#include "geodesy/status_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "geodesy/os_grid.h"
#include "sun/sun_dates.h"
#include "tests/case_name.h"

namespace gridwise {
namespace {

constexpr int kLastStatus = static_cast<int>(PositionStatus::SunDateOutOfRange);

std::size_t Placeholders(std::string_view words) {
  std::size_t count = 0;
  for (std::size_t at = words.find(FigurePlaceholder); at != std::string_view::npos;
       at = words.find(FigurePlaceholder, at + 1))
    ++count;
  return count;
}

// Every status but Ok has a title; a figure has one place at most, and a
// status that names a coordinate shows its figure.
TEST(StatusWords, EveryStatusHasItsWords) {
  EXPECT_EQ(StatusMessage(PositionStatus::Ok, "95"), "");
  for (int i = 1; i <= kLastStatus; ++i) {
    const auto status = static_cast<PositionStatus>(i);
    const StatusWords words = WordsOf(status);
    SCOPED_TRACE(i);
    EXPECT_FALSE(words.title.empty());
    const std::size_t places = Placeholders(words.title) + Placeholders(words.explanation);
    EXPECT_LE(places, 1u);
    if (CoordinateOf(status) != Coordinate::None) {
      EXPECT_EQ(places, 1u);
    }
  }
}

struct MessageCase {
  const char* name;
  PositionStatus status;
  const char* figure;
  const char* message;
};
constexpr MessageCase kMessages[] = {
    {"title_with_figure", PositionStatus::LatitudeOutOfRange, "N 95",
     "Latitude N 95 is outside [-90, 90] degrees"},
    {"title_and_explanation", PositionStatus::LetterI, "",
     "Wrong letters: no grid square has the letter I"},
    {"figure_in_the_explanation", PositionStatus::LeftAfterSecondAngle, "extra",
     "Characters left over after the two angles: extra"},
    {"figure_in_the_title_before_the_explanation", PositionStatus::WrongHemisphere, "53.1E",
     "Wrong hemisphere letter on 53.1E: latitude takes N or S, longitude E or W"},
    {"figure_ignored_without_a_place", PositionStatus::NoPosition, "5e6",
     "No position found: the easting and northing lie too far off the grid"},
    {"title_alone", PositionStatus::WrongNumbers, "", "Wrong numbers"},
};

class StatusMessageTable : public ::testing::TestWithParam<MessageCase> {};

TEST_P(StatusMessageTable, FillsTheFigure) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(StatusMessage(c.status, c.figure), c.message);
}
INSTANTIATE_TEST_SUITE_P(Table, StatusMessageTable, ::testing::ValuesIn(kMessages),
                         test::CaseName());

// The window shows these titles in its grid reference field, byte for byte
// as it always has.
TEST(StatusWords, WindowFieldTexts) {
  EXPECT_EQ(StatusTitle(PositionStatus::WrongLetters), "Wrong letters");
  EXPECT_EQ(StatusTitle(PositionStatus::LetterI), "Wrong letters");
  EXPECT_EQ(StatusTitle(PositionStatus::WrongNumbers), "Wrong numbers");
  EXPECT_EQ(StatusTitle(PositionStatus::OutsideGrid), "Outside grid");
  EXPECT_EQ(StatusTitle(PositionStatus::NoPosition), "No position found");
  EXPECT_EQ(StatusTitle(PositionStatus::OutsideOstn15), "Outside OSTN15");
}

// Words that quote a constant quote its value.
TEST(StatusWords, QuotedFactsMatchTheirConstants) {
  char band[64];
  std::snprintf(band, sizeof band, "%g degrees either side of %g degrees W",
                OsGridMaxLongitudeOffset, -OsTrueOriginLongitude);
  EXPECT_NE(StatusMessage(PositionStatus::FarFromGrid).find(band), std::string::npos);

  char span[64];
  const auto date = [](std::int64_t key, char* text, std::size_t size) {
    std::snprintf(text, size, "%04lld-%02lld-%02lld", static_cast<long long>(key / 10000),
                  static_cast<long long>(key / 100 % 100), static_cast<long long>(key % 100));
  };
  char first[16], last[16];
  date(FirstSunDate, first, sizeof first);
  date(LastSunDate, last, sizeof last);
  std::snprintf(span, sizeof span, "outside %s to %s", first, last);
  EXPECT_NE(StatusMessage(PositionStatus::SunDateOutOfRange, "'1800-01-01'").find(span),
            std::string::npos);
}

}  // namespace
}  // namespace gridwise

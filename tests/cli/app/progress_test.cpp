// The progress line: its text, when it is wanted, and when it is drawn,
// cleared and drawn again, on a clock the test moves.
#include "cli/app/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"

namespace gridwise::cli {
namespace {

struct TextCase {
  const char* name;
  unsigned long long rows;
  double seconds;
  unsigned long long bytesRead, totalBytes;
  const char* text;
};

constexpr TextCase kTexts[] = {
    {"nothing_yet", 0, 0, 0, 0, "gridwise-cli: 0 rows"},
    {"one_row", 1, 1, 0, 0, "gridwise-cli: 1 row, 1 rows/s"},
    {"size_unknown", 1234567, 2, 50, 0, "gridwise-cli: 1,234,567 rows, 617,284 rows/s"},
    {"quarter_read", 1234567, 2, 50, 200, "gridwise-cli: 1,234,567 rows, 617,284 rows/s, 25%"},
    {"cut_not_rounded", 999, 1, 199, 200, "gridwise-cli: 999 rows, 999 rows/s, 99%"},
    {"all_read", 1000, 4, 200, 200, "gridwise-cli: 1,000 rows, 250 rows/s, 100%"},
    {"file_grew", 1000, 4, 300, 200, "gridwise-cli: 1,000 rows, 250 rows/s, 100%"},
    {"huge", 10'000'000'000ull, 1000, 1ull << 40, 1ull << 41,
     "gridwise-cli: 10,000,000,000 rows, 10,000,000 rows/s, 50%"},
};

class ProgressTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProgressTextTable, Reads) {
  const TextCase& c = GetParam();
  EXPECT_EQ(ProgressText(c.rows, c.seconds, c.bytesRead, c.totalBytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressTextTable, ::testing::ValuesIn(kTexts), test::CaseName());

TEST(Progress, WantedOnlyWhereItShowsAlone) {
  // stdin, stdout, stderr terminals
  EXPECT_TRUE(ProgressWanted(ProgressChoice::Auto, false, false, true));
  EXPECT_FALSE(ProgressWanted(ProgressChoice::Auto, false, false, false));  // a log file
  EXPECT_FALSE(ProgressWanted(ProgressChoice::Auto, false, true, true));    // rows on screen
  EXPECT_FALSE(ProgressWanted(ProgressChoice::Auto, true, false, true));    // typed input
  EXPECT_TRUE(ProgressWanted(ProgressChoice::On, false, false, false));
  EXPECT_FALSE(ProgressWanted(ProgressChoice::Off, false, false, true));
}

TEST(Progress, DrawnAfterTwoSecondsRedrawnInPlaceAndCleared) {
  using namespace std::chrono_literals;
  std::vector<std::string> writes;
  const ProgressLine::Clock::time_point start{};
  ProgressLine line([&](std::string_view text) { writes.emplace_back(text); }, 0, start);
  line.Written(2048, start + 1s);
  line.Written(2048, start + 1999ms);
  EXPECT_TRUE(writes.empty());  // a short run stays quiet
  line.Written(2048, start + 2s);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "\rgridwise-cli: 6,144 rows, 3,072 rows/s");
  line.Written(10000, start + 2100ms);
  EXPECT_EQ(writes.size(), 1u);  // not redrawn within 250 ms
  line.Written(0, start + 2250ms);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1], "\rgridwise-cli: 16,144 rows, 7,175 rows/s");
  line.Written(0, start + 100s);  // a shorter text: blanks cover the rest
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[2], "\rgridwise-cli: 16,144 rows, 161 rows/s  ");
  // A diagnostic clears the line first, in the same write.
  line.Message("gridwise-cli: <stdin>:5: Wrong letters\n");
  ASSERT_EQ(writes.size(), 4u);
  // (37 columns: the text; the blanks after it are blank already)
  EXPECT_EQ(writes[3],
            "\r" + std::string(37, ' ') + "\rgridwise-cli: <stdin>:5: Wrong letters\n");
  line.Message("gridwise-cli: <stdin>:6: Wrong letters\n");  // no line to clear now
  EXPECT_EQ(writes[4], "gridwise-cli: <stdin>:6: Wrong letters\n");
  line.Written(1, start + 101s);
  line.Finish();
  ASSERT_EQ(writes.size(), 7u);
  EXPECT_EQ(writes[6], "\r" + std::string(writes[5].size() - 1, ' ') + "\r");
  line.Written(1, start + 200s);  // nothing after the end
  EXPECT_EQ(writes.size(), 7u);
}

}  // namespace
}  // namespace gridwise::cli

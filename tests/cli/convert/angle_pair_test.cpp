// Which lines hold two angles, where one ends and the other begins, and
// what is wrong with a line that almost holds them: a wrong call here moves
// a part from the latitude to the longitude or drops text unread.
#include "cli/convert/angle_pair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gridwise;
using namespace gridwise::cli;

struct PairCase {
  const char* name;
  const char* line;
  AnglePairRead result;
  const char* first;   // Pair: the angles as written
  const char* second;
  AngleFault fault;    // Faulty: what was wrong, and the text it concerns
  const char* faultText;
  bool marked;
};

constexpr PairCase kCases[] = {
    {"marks", "53\xC2\xB0" "07'N 3\xC2\xB0" "58'W", AnglePairRead::Pair, "53\xC2\xB0" "07'N",
     "3\xC2\xB0" "58'W", AngleFault::None, "", true},
    {"comma_and_blanks", " 53:07 , -3:58 ", AnglePairRead::Pair, "53:07", "-3:58",
     AngleFault::None, "", true},
    {"letters_first", "N 53 07.81 W 3 58.9", AnglePairRead::Pair, "N 53 07.81", "W 3 58.9",
     AngleFault::None, "", false},
    {"no_separator_after_letter", "53.1N3.9W", AnglePairRead::Pair, "53.1N", "3.9W",
     AngleFault::None, "", false},
    {"no_separator_after_mark", "53\xC2\xB0-3\xC2\xB0", AnglePairRead::Pair, "53\xC2\xB0",
     "-3\xC2\xB0", AngleFault::None, "", true},
    {"grid_reference", "SH 67431 61098", AnglePairRead::NotAngles, "", "", AngleFault::None, "",
     false},
    {"word", "hello 53 -3", AnglePairRead::NotAngles, "", "", AngleFault::None, "", false},
    {"only_one", "53\xC2\xB0 07' ", AnglePairRead::Faulty, "", "", AngleFault::OnlyOne,
     "53\xC2\xB0 07'", true},
    {"digits_run_together", "12-3", AnglePairRead::Faulty, "", "", AngleFault::LeftAfterFirst,
     "-3", false},
    {"second_not_an_angle", "53\xC2\xB0 x 3\xC2\xB0", AnglePairRead::Faulty, "", "",
     AngleFault::LeftAfterFirst, "x 3\xC2\xB0", true},
    {"reordered_grid_reference", "67431 SH 61098", AnglePairRead::Faulty, "", "",
     AngleFault::LeftAfterFirst, "SH 61098", false},
    {"left_after_second", "53 -3 extra ", AnglePairRead::Faulty, "", "",
     AngleFault::LeftAfterSecond, "extra", false},
    {"third_angle", "53\xC2\xB0 -3\xC2\xB0 7\xC2\xB0", AnglePairRead::Faulty, "", "",
     AngleFault::LeftAfterSecond, "7\xC2\xB0", true},
    {"first_wrong", "53\xC2\xB0 60' -3", AnglePairRead::Faulty, "", "", AngleFault::Reader,
     "53\xC2\xB0 60'", true},
    {"second_wrong", "53 -3:07:75", AnglePairRead::Faulty, "", "", AngleFault::Reader,
     "-3:07:75", true},
    // Parts apart by blanks, the hemisphere letter after the last.
    {"spaced_letters_after", "52 39 27.2531N, 1 43 4.5177E", AnglePairRead::Pair,
     "52 39 27.2531N", "1 43 4.5177E", AngleFault::None, "", true},
    {"spaced_letters_after_blank", "53 07.81 N 3 58.90 W", AnglePairRead::Pair, "53 07.81 N",
     "3 58.90 W", AngleFault::None, "", true},
    {"spaced_minutes_too_large", "52 60 0N 1 0 0E", AnglePairRead::Faulty, "", "",
     AngleFault::Reader, "52 60 0N", true},
};

// Spaced parts longer than any real angle, with the blank between parts
// falling where the reader's room ends: up to 120 bytes they are read (and
// the latitude refused later as out of range), beyond that refused here,
// without writing past the room (the sanitizers check).
TEST(AnglePairReader, LongSpacedParts) {
  for (std::size_t digits = 100; digits <= 130; ++digits) {
    const std::string line = std::string(digits, '1') + "  00 6N 1E";
    AnglePair pair;
    EXPECT_EQ(ReadAnglePair(line, pair) == AnglePairRead::Pair, digits <= 115) << digits;
  }
}

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class AnglePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(AnglePairs, MatchTable) {
  const PairCase& c = GetParam();
  const std::string line(c.line);  // exact size: a read past it shows under ASan
  AnglePair pair;
  EXPECT_EQ(ReadAnglePair(line, pair), c.result);
  EXPECT_EQ(pair.marked, c.marked);
  if (c.result == AnglePairRead::Pair) {
    EXPECT_EQ(pair.firstText, c.first);
    EXPECT_EQ(pair.secondText, c.second);
  }
  EXPECT_EQ(pair.fault, c.fault);
  EXPECT_EQ(pair.faultText, c.faultText);
}

INSTANTIATE_TEST_SUITE_P(Table, AnglePairs, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The reader's own result travels with a faulty angle.
TEST(AnglePairReader, KeepsTheReadersResult) {
  AnglePair pair;
  ASSERT_EQ(ReadAnglePair("N 53\xC2\xB0 S, 3\xC2\xB0 W", pair), AnglePairRead::Faulty);
  EXPECT_EQ(pair.reader, AngleRead::TwoHemispheres);
  ASSERT_EQ(ReadAnglePair("53.13024 -3.98165", pair), AnglePairRead::Pair);
  EXPECT_EQ(pair.first.degrees, 53.13024);
  EXPECT_EQ(pair.second.degrees, -3.98165);
}

}  // namespace

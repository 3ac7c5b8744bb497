// Which lines hold two angles, where one ends and the other begins, and
// what is wrong with a line that almost holds them: a wrong call here moves
// a part from the latitude to the longitude or drops text unread.
#include "records/convert/angle_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/case_name.h"

namespace {

using namespace gridwise;
using namespace gridwise::records;

// Lines read as two angles: the text of each, as written.
struct PairCase {
  const char* name;
  const char* line;
  const char* first;
  const char* second;
  bool marked;
};

constexpr PairCase kPairs[] = {
    {"marks", "53\xC2\xB0" "07'N 3\xC2\xB0" "58'W", "53\xC2\xB0" "07'N", "3\xC2\xB0" "58'W", true},
    {"comma_and_blanks", " 53:07 , -3:58 ", "53:07", "-3:58", true},
    {"letters_first", "N 53 07.81 W 3 58.9", "N 53 07.81", "W 3 58.9", false},
    {"no_separator_after_letter", "53.1N3.9W", "53.1N", "3.9W", false},
    {"no_separator_after_mark", "53\xC2\xB0-3\xC2\xB0", "53\xC2\xB0", "-3\xC2\xB0", true},
    // Parts apart by blanks, the hemisphere letter after the last.
    {"spaced_letters_after", "52 39 27.2531N, 1 43 4.5177E", "52 39 27.2531N", "1 43 4.5177E",
     true},
    {"spaced_letters_after_blank", "53 07.81 N 3 58.90 W", "53 07.81 N", "3 58.90 W", true},
};

// Lines left to the other readers, with nothing said about them.
struct NotAnglesCase {
  const char* name;
  const char* line;
};

constexpr NotAnglesCase kNotAngles[] = {
    {"grid_reference", "SH 67431 61098"},
    {"word", "hello 53 -3"},
};

// Lines that almost hold two angles: what was wrong, and the text it concerns.
struct FaultCase {
  const char* name;
  const char* line;
  AngleFault fault;
  const char* faultText;
  bool marked;
};

constexpr FaultCase kFaults[] = {
    {"only_one", "53\xC2\xB0 07' ", AngleFault::OnlyOne, "53\xC2\xB0 07'", true},
    {"digits_run_together", "12-3", AngleFault::LeftAfterFirst, "-3", false},
    {"second_not_an_angle", "53\xC2\xB0 x 3\xC2\xB0", AngleFault::LeftAfterFirst, "x 3\xC2\xB0",
     true},
    {"reordered_grid_reference", "67431 SH 61098", AngleFault::LeftAfterFirst, "SH 61098", false},
    {"left_after_second", "53 -3 extra ", AngleFault::LeftAfterSecond, "extra", false},
    {"third_angle", "53\xC2\xB0 -3\xC2\xB0 7\xC2\xB0", AngleFault::LeftAfterSecond, "7\xC2\xB0",
     true},
    {"first_wrong", "53\xC2\xB0 60' -3", AngleFault::Reader, "53\xC2\xB0 60'", true},
    {"second_wrong", "53 -3:07:75", AngleFault::Reader, "-3:07:75", true},
    {"spaced_minutes_too_large", "52 60 0N 1 0 0E", AngleFault::Reader, "52 60 0N", true},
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

// Reads a line held in a string of its exact size (a read past it shows under
// ASan) and checks how the reader took it: its result, whether it saw marks,
// and what was wrong with the line and the text that concerns.
AnglePair ReadExpecting(const std::string& line, AnglePairRead result, bool marked,
                        AngleFault fault = AngleFault::None, std::string_view faultText = "") {
  AnglePair pair;
  EXPECT_EQ(ReadAnglePair(line, pair), result);
  EXPECT_EQ(pair.marked, marked);
  EXPECT_EQ(pair.fault, fault);
  EXPECT_EQ(pair.faultText, faultText);
  return pair;
}

// A failing row prints as its name.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const NotAnglesCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class AnglePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(AnglePairs, SplitAsWritten) {
  const PairCase& c = GetParam();
  const std::string line(c.line);  // the pair's texts point into it
  const AnglePair pair = ReadExpecting(line, AnglePairRead::Pair, c.marked);
  EXPECT_EQ(pair.firstText, c.first);
  EXPECT_EQ(pair.secondText, c.second);
}

INSTANTIATE_TEST_SUITE_P(Table, AnglePairs, ::testing::ValuesIn(kPairs), test::CaseName());

class NotAnglePairs : public ::testing::TestWithParam<NotAnglesCase> {};

TEST_P(NotAnglePairs, LeftToOtherReaders) {
  ReadExpecting(GetParam().line, AnglePairRead::NotAngles, false);
}

INSTANTIATE_TEST_SUITE_P(Table, NotAnglePairs, ::testing::ValuesIn(kNotAngles), test::CaseName());

class FaultyAnglePairs : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyAnglePairs, SayWhatIsWrong) {
  const FaultCase& c = GetParam();
  ReadExpecting(c.line, AnglePairRead::Faulty, c.marked, c.fault, c.faultText);
}

INSTANTIATE_TEST_SUITE_P(Table, FaultyAnglePairs, ::testing::ValuesIn(kFaults), test::CaseName());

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

// The one reading of each line: which rule reads it, and that no line is
// read by two rules or guessed at.
#include <gtest/gtest.h>

#include <vector>

#include "records/convert/line_classifier.h"

namespace gridwise::records {
namespace {

enum Is { Blank, Comment, Numbers, Angles, GridRef, EastNorth, Problem };

// Lines grouped by the reading each gets, and for a problem, its reason.
struct ClassifyCase {
  InputKind input;
  Is is;
  PositionStatus problem;  // for Problem
  std::vector<const char*> lines;
};

constexpr InputKind LL = InputKind::LatLong;
constexpr InputKind EN = InputKind::EastNorth;
constexpr InputKind AUTO = InputKind::Auto;
constexpr PositionStatus None = PositionStatus::Ok;

const ClassifyCase kCases[] = {
    {LL, Blank, None, {"", " \t\r"}},
    {LL, Comment, None, {"  # note"}},
    {LL, Numbers, None, {"53.13024 -3.98165", "53.13024N, 3.98165W", "1e-400 0"}},
    {LL, Problem, PositionStatus::NumberTooLarge, {"1e400 0"}},
    {LL, Angles, None,
     {"N 53 07.81 W 3 58.90", "53\xc2\xb0" "07'48.85\"N 3\xc2\xb0" "58'53.94\"W",
      "52 39 27.2531N, 1 43 4.5177E", "N 12 W 34"}},
    {LL, GridRef, None, {"SH 67431 61098", "SE 12 34"}},
    {EN, GridRef, None, {"SH 67431 61098"}},
    {EN, EastNorth, None,
     {"267431 361098", "267431E 361098N", "E 267431 N 361098", "E267431 N361098"}},
    // Either kind: figures no angle can be are an easting and northing, and
    // everything else reads as it does by default; one figure of each kind
    // could be either, and is refused.
    {AUTO, EastNorth, None,
     {"267431 361098", "267431E 361098N", "E 267431 N 361098", "-360.5 400"}},
    {AUTO, Numbers, None, {"53.13024 -3.98165", "53.13024N, 3.98165W", "360 -360"}},
    {AUTO, Angles, None, {"N 53 07.81 W 3 58.90", "N 12 W 34"}},
    {AUTO, GridRef, None, {"SH 67431 61098"}},
    {AUTO, Problem, PositionStatus::FiguresReadTwoWays, {"400 50", "53 267431", "E 400 N 50"}},
    // The misreads of the lenient reading, each refused with its reason.
    {EN, Problem, PositionStatus::NotEastingNorthing, {"267431 361098 E N"}},
    {LL, Problem, PositionStatus::LetterI, {"SI 12 34", "IT 123 456"}},
    {LL, Problem, PositionStatus::UnequalHalves, {"TG 5 140", "SH 6743 611"}},
    {LL, Problem, PositionStatus::LettersNotFirst, {"67431 SH 61098"}},
    {LL, Problem, PositionStatus::NotAGridReference, {"SH 674.3 611.0"}},
    {LL, Problem, PositionStatus::WrongNumbers, {"SH 67431", "SH"}},
    {LL, Problem, PositionStatus::WrongLetters, {"SHX 674 611", "S 674 611"}},
    {LL, Problem, PositionStatus::NotAPosition, {"53.13024"}},
    {LL, Problem, PositionStatus::LeftAfterSecondAngle, {"53 -3 extra"}},
    {LL, Problem, PositionStatus::MinutesTooLarge, {"52 60 0N 1 0 0E"}},
};

TEST(LineClassifier, OneReadingPerLine) {
  for (const ClassifyCase& c : kCases) {
    ConvertSettings settings;
    settings.input = c.input;
    for (const char* line : c.lines) {
      SCOPED_TRACE(line);
      const LineReading reading = ClassifyLine(line, settings);
      EXPECT_EQ(static_cast<int>(reading.index()), static_cast<int>(c.is));
      if (const auto* problem = std::get_if<ProblemReading>(&reading)) {
        EXPECT_EQ(problem->problem, c.problem);
      }
    }
  }
}

TEST(LineClassifier, ValuesOfEachReading) {
  ConvertSettings settings;
  const LineReading angles = ClassifyLine("52 39 27.2531N, 1 43 4.5177E", settings);
  const auto& pair = std::get<AnglePairReading>(angles);
  EXPECT_NEAR(pair.first.value, 52 + 39 / 60.0 + 27.2531 / 3600, 1e-12);
  EXPECT_EQ(pair.first.letter, 'N');
  EXPECT_NEAR(pair.second.value, 1 + 43 / 60.0 + 4.5177 / 3600, 1e-12);
  EXPECT_EQ(pair.second.letter, 'E');

  const LineReading gridLine = ClassifyLine("sh 674 611", settings);
  const auto& grid = std::get<GridReferenceReading>(gridLine);
  EXPECT_EQ(grid.easting, 267400);
  EXPECT_EQ(grid.northing, 361100);
  EXPECT_EQ(grid.squareSide, 100);

  settings.lettersNameSquare = true;
  const LineReading squareLine = ClassifyLine("SH", settings);
  const auto& square = std::get<GridReferenceReading>(squareLine);
  EXPECT_EQ(square.easting, 200000);
  EXPECT_EQ(square.squareSide, 100000);

  settings.input = InputKind::EastNorth;
  const LineReading labelledLine = ClassifyLine("E 267431 N 361098.5", settings);
  const auto& labelled = std::get<EastNorthReading>(labelledLine);
  EXPECT_EQ(labelled.easting, 267431);
  EXPECT_EQ(labelled.northing, 361098.5);

  const LineReading tooLargeLine = ClassifyLine("1 -2e999", settings);
  const auto& tooLarge = std::get<ProblemReading>(tooLargeLine);
  EXPECT_EQ(tooLarge.detail, "-2e999");
}

}  // namespace
}  // namespace gridwise::records

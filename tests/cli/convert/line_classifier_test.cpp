// The one reading of each line: which rule reads it, and that no line is
// read by two rules or guessed at.
#include <gtest/gtest.h>

#include "cli/convert/line_classifier.h"

namespace gridwise::cli {
namespace {

// Runs each table line through ClassifyLine with that row's input kind and checks which
// alternative of the LineReading variant comes back, plus the reason when it is a problem reading.
// A second test checks the values that each kind of reading carries. The enumerators stand for
// variant alternatives by position, because the test compares them with reading.index() as
// integers, so their order must follow LineReading's alternatives. Each table row starts from
// default settings, while the values test changes its settings as it goes, so its later reads
// depend on the earlier changes.
enum Is { Blank, Comment, Numbers, Angles, GridRef, EastNorth, Problem };

struct ClassifyCase {
  const char* line;
  InputKind input;
  Is is;
  // Checked only when the reading really is a ProblemReading; every other row gives None, which is
  // never compared.
  LineProblem problem;  // for Problem
};

constexpr InputKind LL = InputKind::LatLong;
constexpr InputKind EN = InputKind::EastNorth;
constexpr LineProblem None = LineProblem::None;

// The input kind is part of each row: the grid reference reads the same under both kinds, while a
// bare number pair is a Numbers reading under LatLong and an EastNorth reading under EastNorth.
const ClassifyCase kCases[] = {
    {"", LL, Blank, None},
    {" \t\r", LL, Blank, None},
    {"  # note", LL, Comment, None},
    {"53.13024 -3.98165", LL, Numbers, None},
    {"53.13024N, 3.98165W", LL, Numbers, None},
    {"1e-400 0", LL, Numbers, None},
    {"1e400 0", LL, Problem, LineProblem::NumberTooLarge},
    {"N 53 07.81 W 3 58.90", LL, Angles, None},
    {"53\xc2\xb0" "07'48.85\"N 3\xc2\xb0" "58'53.94\"W", LL, Angles, None},
    {"52 39 27.2531N, 1 43 4.5177E", LL, Angles, None},
    {"N 12 W 34", LL, Angles, None},
    {"SH 67431 61098", LL, GridRef, None},
    {"SE 12 34", LL, GridRef, None},
    {"SH 67431 61098", EN, GridRef, None},
    {"267431 361098", EN, EastNorth, None},
    {"267431E 361098N", EN, EastNorth, None},
    {"E 267431 N 361098", EN, EastNorth, None},
    {"E267431 N361098", EN, EastNorth, None},
    // The misreads of the lenient reading, each refused with its reason.
    {"267431 361098 E N", EN, Problem, LineProblem::NotEastingNorthing},
    {"SI 12 34", LL, Problem, LineProblem::LetterI},
    {"IT 123 456", LL, Problem, LineProblem::LetterI},
    {"TG 5 140", LL, Problem, LineProblem::UnequalHalves},
    {"67431 SH 61098", LL, Problem, LineProblem::LettersNotFirst},
    {"SH 674.3 611.0", LL, Problem, LineProblem::NotAGridReference},
    {"SH 6743 611", LL, Problem, LineProblem::UnequalHalves},
    {"SH 67431", LL, Problem, LineProblem::WrongNumbers},
    {"SH", LL, Problem, LineProblem::WrongNumbers},
    {"SHX 674 611", LL, Problem, LineProblem::WrongLetters},
    {"S 674 611", LL, Problem, LineProblem::WrongLetters},
    {"53.13024", LL, Problem, LineProblem::NotAPosition},
    {"53 -3 extra", LL, Problem, LineProblem::LeftAfterSecondAngle},
    {"52 60 0N 1 0 0E", LL, Problem, LineProblem::MinutesTooLarge},
};

TEST(LineClassifier, OneReadingPerLine) {
  for (const ClassifyCase& c : kCases) {
    SCOPED_TRACE(c.line);
    ConvertSettings settings;
    settings.input = c.input;
    const LineReading reading = ClassifyLine(c.line, settings);
    EXPECT_EQ(static_cast<int>(reading.index()), static_cast<int>(c.is));
    // get_if yields null for any other alternative, so a row's reason is compared only when the
    // reading is a problem.
    if (const auto* problem = std::get_if<ProblemReading>(&reading)) {
      EXPECT_EQ(problem->problem, c.problem);
    }
  }
}

TEST(LineClassifier, ValuesOfEachReading) {
  ConvertSettings settings;
  const LineReading angles = ClassifyLine("52 39 27.2531N, 1 43 4.5177E", settings);
  const auto& pair = std::get<AnglePairReading>(angles);
  // Degrees, minutes and seconds fold into one decimal value: 52 + 39/60 + 27.2531/3600 = 52 +
  // 0.65 + 0.0075703 ≈ 52.6575703, matched to within 1e-12.
  EXPECT_NEAR(pair.first.value, 52 + 39 / 60.0 + 27.2531 / 3600, 1e-12);
  EXPECT_EQ(pair.first.letter, 'N');
  EXPECT_NEAR(pair.second.value, 1 + 43 / 60.0 + 4.5177 / 3600, 1e-12);
  EXPECT_EQ(pair.second.letter, 'E');

  const LineReading gridLine = ClassifyLine("sh 674 611", settings);
  const auto& grid = std::get<GridReferenceReading>(gridLine);
  // Lower-case letters are accepted, and three-digit halves give 100 m steps: 674 and 611 scale to
  // 67400 and 61100, and the square adds 200000 and 300000 to make 267400 and 361100.
  EXPECT_EQ(grid.easting, 267400);
  EXPECT_EQ(grid.northing, 361100);
  EXPECT_EQ(grid.squareSide, 100);

  // With lettersNameSquare set, bare letters stand for a whole square, with easting 200000 and a
  // side of 100000.
  settings.lettersNameSquare = true;
  const LineReading squareLine = ClassifyLine("SH", settings);
  const auto& square = std::get<GridReferenceReading>(squareLine);
  EXPECT_EQ(square.easting, 200000);
  EXPECT_EQ(square.squareSide, 100000);

  // lettersNameSquare stays set from above; only the input kind changes, and the labelled northing
  // keeps its fraction.
  settings.input = InputKind::EastNorth;
  const LineReading labelledLine = ClassifyLine("E 267431 N 361098.5", settings);
  const auto& labelled = std::get<EastNorthReading>(labelledLine);
  EXPECT_EQ(labelled.easting, 267431);
  EXPECT_EQ(labelled.northing, 361098.5);

  // A number too large to hold gives a problem reading whose detail is the offending text as
  // written.
  const LineReading tooLargeLine = ClassifyLine("1 -2e999", settings);
  const auto& tooLarge = std::get<ProblemReading>(tooLargeLine);
  EXPECT_EQ(tooLarge.detail, "-2e999");
}

}  // namespace
}  // namespace gridwise::cli

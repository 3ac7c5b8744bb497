#include "records/convert/line_classifier.h"

#include <cmath>

#include "geodesy/characters.h"
#include "records/convert/angle_pair.h"
#include "geodesy/grid_reference_strict.h"

namespace gridwise::records {
namespace {

ProblemReading Problem(PositionStatus problem, std::string_view detail = {}) noexcept {
  return ProblemReading{problem, detail};
}

// Two letters side by side and no more, anywhere in the line: the letters
// of a grid square, wherever they stand.
bool HasLetterPair(std::string_view line) noexcept {
  std::size_t run = 0;
  for (char c : line) {
    if (IsAsciiLetter(c)) {
      ++run;
    } else {
      if (run == 2) return true;
      run = 0;
    }
  }
  return run == 2;
}

bool BeginsWithHemisphereLetters(std::string_view line) noexcept {
  std::size_t i = 0;
  while (i < line.size() && IsLineBlank(line[i])) ++i;
  return i + 1 < line.size() && HemisphereLetter(line[i]) && HemisphereLetter(line[i + 1]);
}

bool HasLetter(std::string_view line) noexcept {
  for (char c : line)
    if (IsAsciiLetter(c)) return true;
  return false;
}

// The reason for a line no rule reads, by what it looks like most. Among
// latitudes and longitudes a stray letter makes a botched grid reference;
// among eastings and northings it is a misplaced label.
ProblemReading Unread(std::string_view line, StrictGridRefStatus grid,
                      const ConvertSettings& settings) noexcept {
  if (grid == StrictGridRefStatus::WrongLetters) return Problem(PositionStatus::WrongLetters);
  if (HasLetterPair(line)) return Problem(PositionStatus::LettersNotFirst);
  if (settings.input == InputKind::EastNorth) return Problem(PositionStatus::NotEastingNorthing);
  if (HasLetter(line)) return Problem(PositionStatus::WrongLetters);
  return Problem(PositionStatus::NotAPosition);
}

// A line beginning with two letters: a grid reference, or why not.
LineReading FromSquareLetters(std::string_view line, const StrictGridRef& grid,
                              const ConvertSettings& settings) noexcept {
  const PositionStatus status = StatusOf(grid, settings.lettersNameSquare);
  if (status != PositionStatus::Ok) return Problem(status);
  // Only a line that begins with two hemisphere letters and digits could
  // also be read as angles; the letters of most squares rule that out at once.
  if (grid.status == StrictGridRefStatus::Ok && settings.input != InputKind::EastNorth &&
      BeginsWithHemisphereLetters(line)) {
    AnglePair pair;
    if (ReadAnglePair(line, pair) == AnglePairRead::Pair)
      return Problem(PositionStatus::ReadsTwoWays);
  }
  return GridReferenceReading{grid.easting, grid.northing, grid.squareSide};
}

}  // namespace

// "267431E 361098N", "E 267431 N 361098": E and N are labels, no other letter.
LineReading EastNorthOf(const PairNumber& first, const PairNumber& second) noexcept {
  if (first.letter && first.letter != 'E')
    return Problem(PositionStatus::WrongAxisLetter, first.text);
  if (second.letter && second.letter != 'N')
    return Problem(PositionStatus::WrongAxisLetter, second.text);
  return EastNorthReading{first.value, second.value};
}

PairNumber AsNumber(const Angle& angle, std::string_view text) noexcept {
  PairNumber number;
  number.value = angle.degrees;
  number.letter = angle.hemisphere;
  number.signed_ = angle.signed_;
  number.text = text;
  return number;
}

namespace {

// A figure no angle can be: beyond 360 degrees either way.
bool BeyondAngles(const PairNumber& number) noexcept { return std::fabs(number.value) > 360.0; }

// --input auto: two figures no angle can be are an easting and northing (the
// numbers as read, with any labels before them); two an angle can be, a
// latitude and longitude; one of each reads two ways.
LineReading EitherPair(const PairNumber& one, const PairNumber& two) noexcept {
  const bool first = BeyondAngles(one), second = BeyondAngles(two);
  if (first != second) return Problem(PositionStatus::FiguresReadTwoWays);
  if (!first) return NumberPairReading{one, two};
  return EastNorthOf(one, two);
}

PositionStatus AngleProblem(const AnglePair& pair) noexcept {
  switch (pair.fault) {
    case AngleFault::None: return PositionStatus::Ok;
    case AngleFault::OnlyOne: return PositionStatus::OneAngleOnly;
    case AngleFault::LeftAfterFirst: return PositionStatus::LeftAfterFirstAngle;
    case AngleFault::LeftAfterSecond: return PositionStatus::LeftAfterSecondAngle;
    case AngleFault::Reader: break;
  }
  switch (pair.reader) {
    case AngleRead::Ok:
    case AngleRead::NoNumber: return PositionStatus::NotAPosition;
    case AngleRead::NumberTooLarge: return PositionStatus::NumberTooLarge;
    case AngleRead::MinutesTooLarge: return PositionStatus::MinutesTooLarge;
    case AngleRead::SecondsTooLarge: return PositionStatus::SecondsTooLarge;
    case AngleRead::FractionNotLast: return PositionStatus::FractionNotLast;
    case AngleRead::SignAndHemisphere: return PositionStatus::SignAndHemisphere;
    case AngleRead::TwoHemispheres: return PositionStatus::TwoHemispheres;
  }
  return PositionStatus::NotAPosition;
}

}  // namespace

LineReading ClassifyLine(std::string_view line, const ConvertSettings& settings) noexcept {
  std::size_t first = 0;
  while (first < line.size() && IsLineBlank(line[first])) ++first;
  if (first == line.size()) return BlankReading{};
  if (line[first] == '#') return CommentReading{line};

  const bool eastNorth = settings.input == InputKind::EastNorth;
  // Two letters first begin no number, with or without a label before it:
  // such a line (most often a grid reference) goes straight to the readers
  // of references and angles.
  const bool twoLettersFirst =
      first + 1 < line.size() && IsAsciiLetter(line[first]) && IsAsciiLetter(line[first + 1]);
  PairNumber one, two;
  switch (twoLettersFirst ? PairRead::NotAPair : ReadNumberPair(line, one, two, eastNorth)) {
    case PairRead::Pair:
      if (eastNorth) return EastNorthOf(one, two);
      if (settings.input == InputKind::Auto) return EitherPair(one, two);
      return NumberPairReading{one, two};
    case PairRead::OutOfRange:
      return Problem(PositionStatus::NumberTooLarge, one.tooLarge ? one.text : two.text);
    case PairRead::NotAPair:
      break;
  }
  // --input auto: labels before figures an angle cannot be ("E 267431 N
  // 361098"); before angles they are hemispheres, read below.
  if (settings.input == InputKind::Auto && !twoLettersFirst &&
      ReadNumberPair(line, one, two, true) == PairRead::Pair &&
      (BeyondAngles(one) || BeyondAngles(two)))
    return EitherPair(one, two);

  const StrictGridRef grid = ReadGridReferenceStrict(line);
  if (BeginsWithSquareLetters(grid.status)) return FromSquareLetters(line, grid, settings);
  if (eastNorth) return Unread(line, grid.status, settings);

  AnglePair pair;
  switch (ReadAnglePair(line, pair)) {
    case AnglePairRead::Pair:
      return AnglePairReading{AsNumber(pair.first, pair.firstText),
                              AsNumber(pair.second, pair.secondText)};
    case AnglePairRead::NotAngles:
      break;
    case AnglePairRead::Faulty:
      // Marks, a hemisphere letter on the first angle, or two whole angles
      // with something after them, show that angles were meant; otherwise
      // say what the line looks like most.
      if (pair.marked || pair.first.hemisphere || pair.fault == AngleFault::LeftAfterSecond)
        return Problem(AngleProblem(pair), pair.faultText);
      break;
  }
  return Unread(line, grid.status, settings);
}

}  // namespace gridwise::records

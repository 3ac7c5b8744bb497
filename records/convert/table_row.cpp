#include "records/convert/table_row.h"

#include <functional>
#include <variant>

#include "geodesy/characters.h"
#include "records/convert/angle_pair.h"
#include "records/convert/messages.h"
#include "records/convert/number_pair.h"
#include "records/read/table_messages.h"

namespace gridwise::records {
namespace {

// Longest part of a field quoted in a message, in bytes.
constexpr std::size_t QuotedFieldBytes = 60;

std::string Quoted(std::string_view text) {
  return SafeText(CutAtCharacter(text, QuotedFieldBytes));
}

std::string Fail(ConvertedLine& out, std::string message) {
  out = ConvertedLine{};
  out.kind = ConvertedLine::Kind::Failed;
  out.problem = PositionStatus::NotAPosition;
  return message;
}

// True when text (a view into line) lies within line's first `split` bytes,
// or wholly after them when !inFirst.
bool Within(std::string_view line, std::string_view text, std::size_t split, bool inFirst) {
  if (text.empty()) return true;  // nothing to place: no evidence against the split
  const std::size_t at = static_cast<std::size_t>(text.data() - line.data());
  return inFirst ? at + text.size() <= split : at > split;
}

bool AboutGridReference(PositionStatus problem) noexcept {
  switch (problem) {
    case PositionStatus::WrongLetters:
    case PositionStatus::WrongNumbers:
    case PositionStatus::LetterI:
    case PositionStatus::UnequalHalves:
    case PositionStatus::TooManyDigits:
    case PositionStatus::NotAGridReference:
    case PositionStatus::LettersNotFirst:
    case PositionStatus::ReadsTwoWays:
      return true;
    case PositionStatus::Ok:
    case PositionStatus::LatitudeNotFinite:
    case PositionStatus::LongitudeNotFinite:
    case PositionStatus::LatitudeOutOfRange:
    case PositionStatus::LongitudeOutOfRange:
    case PositionStatus::FarFromGrid:
    case PositionStatus::EastingNotFinite:
    case PositionStatus::NorthingNotFinite:
    case PositionStatus::NoPosition:
    case PositionStatus::OutsideOstn15:
    case PositionStatus::OutsideGrid:
    case PositionStatus::NotAPosition:
    case PositionStatus::FiguresReadTwoWays:
    case PositionStatus::NotEastingNorthing:
    case PositionStatus::NumberTooLarge:
    case PositionStatus::WrongHemisphere:
    case PositionStatus::SignAndHemisphere:
    case PositionStatus::WrongAxisLetter:
    case PositionStatus::MinutesTooLarge:
    case PositionStatus::SecondsTooLarge:
    case PositionStatus::FractionNotLast:
    case PositionStatus::TwoHemispheres:
    case PositionStatus::OneAngleOnly:
    case PositionStatus::LeftAfterFirstAngle:
    case PositionStatus::LeftAfterSecondAngle:
    case PositionStatus::LineTooLong:
    case PositionStatus::SunDateOutOfRange:
      return false;
  }
  return false;
}

// A text read with decimal points where it was written with decimal
// commas: the same length, each byte at the same offset.
struct Rewritten {
  std::string_view read, written;
};

// Converts reading; a message quotes the figure at fault as it was written.
std::string Convert(const LineReading& reading, const ConvertSettings& settings,
                    ConvertedLine& out, std::span<const Rewritten> rewritten = {}) {
  ConvertReading(reading, settings, out);
  if (out.problem == PositionStatus::Ok) return {};
  const std::string_view detail = out.problemDetail;
  const std::less<const char*> before;
  for (const Rewritten& r : rewritten) {
    if (detail.empty() || before(detail.data(), r.read.data()) ||
        before(r.read.data() + r.read.size(), detail.data() + detail.size()))
      continue;
    out.problemDetail =
        r.written.substr(static_cast<std::size_t>(detail.data() - r.read.data()), detail.size());
    break;
  }
  return LineMessage(out, settings.longitudeFirst);
}

std::string_view PositionWhat(TablePositionKind kind) {
  switch (kind) {
    case TablePositionKind::GridRef: return "grid reference";
    case TablePositionKind::EastNorth: return "easting and northing";
    case TablePositionKind::LatLong: return "latitude and longitude";
  }
  return "position";
}

// field, or its copy in storage with each comma between two digits made a
// point: a decimal comma ("53,0685", "49,82\"").
std::string_view WithDecimalPoints(std::string_view field, std::string& storage) {
  const std::size_t comma = field.find(',');
  if (comma == std::string_view::npos) return field;
  storage.assign(field);
  for (std::size_t i = comma; i + 1 < storage.size(); ++i)
    if (storage[i] == ',' && i > 0 && IsDigit(storage[i - 1]) && IsDigit(storage[i + 1]))
      storage[i] = '.';
  return storage;
}

}  // namespace

std::string ConvertTableRow(std::span<const std::string_view> fields, RecordProblem problem,
                            const TableRowRule& rule, TableRowScratch& scratch,
                            ConvertedLine& out) {
  if (problem != RecordProblem::None) return Fail(out, RecordProblemMessage(problem, rule.dialect));
  if (fields.empty()) return Fail(out, EmptyPositionMessage(PositionWhat(rule.columns.kind)));
  if (fields.size() != rule.headerFields)
    return Fail(out, RaggedRowMessage(fields.size(), rule.headerFields));
  const PositionColumns& c = rule.columns;

  if (c.kind == TablePositionKind::GridRef) {
    const std::string_view text = fields[c.first];
    if (IsBlankLine(text)) return Fail(out, EmptyPositionMessage("grid reference"));
    const LineReading reading = ClassifyLine(text, rule.settings);
    // A problem counts only where it is about a grid reference: one about
    // numbers or angles would offer what the column does not hold.
    const auto* problem = std::get_if<ProblemReading>(&reading);
    if (!std::holds_alternative<GridReferenceReading>(reading) &&
        !(problem != nullptr && AboutGridReference(problem->problem)))
      return Fail(out, WrongKindMessage("grid reference", Quoted(text)));
    return Convert(reading, rule.settings, out);
  }

  const std::string_view firstWritten = fields[c.first], secondWritten = fields[c.second];
  std::string_view first = firstWritten, second = secondWritten;
  if (DecimalComma(rule.dialect)) {
    first = WithDecimalPoints(first, scratch.first);
    second = WithDecimalPoints(second, scratch.second);
  }
  const Rewritten fieldsRead[] = {{first, firstWritten}, {second, secondWritten}};
  const std::string_view what = PositionWhat(c.kind);
  if (IsBlankLine(first) || IsBlankLine(second)) return Fail(out, EmptyPositionMessage(what));
  // Each column read for the one coordinate it holds.
  PairNumber one, two;
  if (c.kind == TablePositionKind::EastNorth) {
    if (ReadNumberField(first, one, true) && ReadNumberField(second, two, true))
      return Convert(EastNorthOf(one, two), rule.settings, out, fieldsRead);
  } else if (ReadNumberField(first, one) && ReadNumberField(second, two)) {
    return Convert(NumberPairReading{one, two}, rule.settings, out, fieldsRead);
  } else {
    Angle a, b;
    std::string_view aText, bText;
    if (ReadAngleField(first, a, aText) && ReadAngleField(second, b, bText))
      return Convert(AnglePairReading{AsNumber(a, aText), AsNumber(b, bText)}, rule.settings, out,
                     fieldsRead);
  }
  // A row whose columns do not each hold one coordinate is read as the line
  // the two make, so that its message is the one such a line gets, unless
  // that line reads with a number or angle across the columns.
  std::string& joined = scratch.line;
  joined.assign(first);
  const std::size_t split = joined.size();
  joined += ' ';
  joined += second;
  const std::string_view line = joined;
  std::string& joinedWritten = scratch.lineWritten;
  joinedWritten.assign(firstWritten);
  joinedWritten += ' ';
  joinedWritten += secondWritten;
  const Rewritten lineRead[] = {{line, joinedWritten}};
  const LineReading reading = ClassifyLine(line, rule.settings);
  bool fits = false;
  if (const auto* pair = std::get_if<NumberPairReading>(&reading)) {
    fits = c.kind == TablePositionKind::LatLong && Within(line, pair->first.text, split, true) &&
           Within(line, pair->second.text, split, false);
  } else if (const auto* angles = std::get_if<AnglePairReading>(&reading)) {
    fits = c.kind == TablePositionKind::LatLong &&
           Within(line, angles->first.text, split, true) &&
           Within(line, angles->second.text, split, false);
  } else if (std::holds_alternative<EastNorthReading>(reading)) {
    fits = c.kind == TablePositionKind::EastNorth;
  } else if (const auto* problem = std::get_if<ProblemReading>(&reading)) {
    // The problem's own message says what is wrong, unless it is about a
    // grid reference, which a pair of columns does not hold.
    fits = !AboutGridReference(problem->problem);
  }
  if (!fits) return Fail(out, WrongKindMessage(what, Quoted(joinedWritten)));
  return Convert(reading, rule.settings, out, lineRead);
}

}  // namespace gridwise::records

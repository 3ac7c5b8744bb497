/*
 * Reads a line as two angles: the first with ReadAngle, then blanks and at most one comma, then
 * the second, with nothing but blanks allowed after it. Fault records the kind of fault, the
 * reader's result and the offending text, trimmed. A line that starts with no number at all is
 * NotAngles rather than a fault, so the caller can read it some other way.
 */
#include "cli/convert/angle_pair.h"

namespace gridwise::cli {
namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

AnglePairRead Fault(AnglePair& pair, AngleFault fault, std::string_view text,
                    AngleRead reader = AngleRead::Ok) noexcept {
  pair.fault = fault;
  pair.reader = reader;
  pair.faultText = Trimmed(text);
  return AnglePairRead::Faulty;
}

}  // namespace

AnglePairRead ReadAnglePair(std::string_view line, AnglePair& pair) noexcept {
  // Resets the pair so that nothing from the previous line survives.
  pair = AnglePair{};
  const AngleRead one = ReadAngle(line, pair.first);
  pair.marked = pair.first.marked;
  if (one == AngleRead::NoNumber) return AnglePairRead::NotAngles;
  if (one != AngleRead::Ok)
    return Fault(pair, AngleFault::Reader, line.substr(0, pair.first.length), one);
  pair.firstText = Trimmed(line.substr(0, pair.first.length));

  std::string_view rest = line.substr(pair.first.length);
  std::size_t skip = 0;
  while (skip < rest.size() && IsBlank(rest[skip])) ++skip;
  // One comma may part the angles: in "53.1, -3.9" the skip covers ", ".
  if (skip < rest.size() && rest[skip] == ',') {
    ++skip;
    while (skip < rest.size() && IsBlank(rest[skip])) ++skip;
  }
  const bool separated = skip > 0;
  rest.remove_prefix(skip);
  if (rest.empty()) return Fault(pair, AngleFault::OnlyOne, pair.firstText);
  // "12-3" is not two angles; "53°N3°W" is.
  const char last = pair.firstText.back();
  // In "12-3" the first angle ends in the digit '2' with no separator, so the line is refused; in
  // "53°N3°W" it ends in 'N', so the second angle may follow at once.
  if (!separated && ((last >= '0' && last <= '9') || last == '.'))
    return Fault(pair, AngleFault::LeftAfterFirst, rest);

  const AngleRead two = ReadAngle(rest, pair.second);
  pair.marked = pair.marked || pair.second.marked;
  // Text after the first angle that is not a number counts as leftovers after it.
  if (two == AngleRead::NoNumber) return Fault(pair, AngleFault::LeftAfterFirst, rest);
  if (two != AngleRead::Ok)
    return Fault(pair, AngleFault::Reader, rest.substr(0, pair.second.length), two);
  pair.secondText = Trimmed(rest.substr(0, pair.second.length));

  rest = Trimmed(rest.substr(pair.second.length));
  if (!rest.empty()) return Fault(pair, AngleFault::LeftAfterSecond, rest);
  return AnglePairRead::Pair;
}

}  // namespace gridwise::cli

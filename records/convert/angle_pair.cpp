#include "records/convert/angle_pair.h"

#include "geodesy/characters.h"

namespace gridwise::records {
namespace {

std::string_view Trimmed(std::string_view text) noexcept {
  while (!text.empty() && IsLineBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsLineBlank(text.back())) text.remove_suffix(1);
  return text;
}

AnglePairRead Fault(AnglePair& pair, AngleFault fault, std::string_view text,
                    AngleRead reader = AngleRead::Ok) noexcept {
  pair.fault = fault;
  pair.reader = reader;
  pair.faultText = Trimmed(text);
  return AnglePairRead::Faulty;
}

// Longest text of one angle with its parts apart by blanks that is worth
// reading: three parts of a few dozen digits each.
constexpr std::size_t MaxSpacedAngle = 120;

// One angle of up to three unsigned numbers apart by blanks and a hemisphere
// letter after them ("52 39 27.2531N", "1 43 4.5177 E"), from the front of
// rest. Read by the angle reader as the letter first ("N 52 39 27.2531"),
// which takes parts apart by blanks. rest moves past the angle and the
// separator after it.
AngleRead ReadSpacedAngle(std::string_view& rest, Angle& angle, std::string_view& text) noexcept {
  std::size_t i = 0;
  while (i < rest.size() && IsLineBlank(rest[i])) ++i;
  const std::size_t start = i;
  char buffer[MaxSpacedAngle + 2];
  std::size_t length = 2;  // room for the letter and a blank
  int parts = 0;
  while (i < rest.size() && (IsDigit(rest[i]) || rest[i] == '.')) {
    if (++parts > 3 || length == sizeof buffer) return AngleRead::NoNumber;
    if (parts > 1) buffer[length++] = ' ';
    while (i < rest.size() && (IsDigit(rest[i]) || rest[i] == '.')) {
      if (length == sizeof buffer) return AngleRead::NoNumber;
      buffer[length++] = rest[i++];
    }
    std::size_t next = i;
    while (next < rest.size() && IsLineBlank(rest[next])) ++next;
    if (next < rest.size() && (IsDigit(rest[next]) || rest[next] == '.')) i = next;
  }
  while (i < rest.size() && IsLineBlank(rest[i])) ++i;
  if (parts == 0 || i == rest.size()) return AngleRead::NoNumber;
  const char letter = HemisphereLetter(rest[i]);
  if (!letter) return AngleRead::NoNumber;
  text = rest.substr(start, i + 1 - start);
  ++i;
  if (i < rest.size() && !IsLineBlank(rest[i]) && rest[i] != ',') return AngleRead::NoNumber;
  buffer[0] = letter;
  buffer[1] = ' ';
  const AngleRead read = ReadAngle(std::string_view(buffer, length), angle);
  if (read == AngleRead::Ok && angle.length != length) return AngleRead::NoNumber;
  while (i < rest.size() && IsLineBlank(rest[i])) ++i;
  if (i < rest.size() && rest[i] == ',') ++i;
  rest.remove_prefix(i);
  return read;
}

// Both angles in the spaced form, or false.
bool ReadSpacedAnglePair(std::string_view line, AnglePair& pair) noexcept {
  AnglePair spaced;
  std::string_view rest = line;
  AngleRead read = ReadSpacedAngle(rest, spaced.first, spaced.firstText);
  if (read == AngleRead::NoNumber) return false;
  if (read == AngleRead::Ok) {
    read = ReadSpacedAngle(rest, spaced.second, spaced.secondText);
    if (read == AngleRead::NoNumber || !Trimmed(rest).empty()) return false;
  }
  spaced.marked = true;  // the letter after the parts marks them as one angle
  if (read != AngleRead::Ok) {
    spaced.fault = AngleFault::Reader;
    spaced.reader = read;
    spaced.faultText = spaced.secondText.empty() ? spaced.firstText : spaced.secondText;
  }
  pair = spaced;
  return true;
}

AnglePairRead ReadMarkedAnglePair(std::string_view line, AnglePair& pair) noexcept;

}  // namespace

bool ReadAngleField(std::string_view field, Angle& angle, std::string_view& text) noexcept {
  field = Trimmed(field);
  if (ReadAngle(field, angle) == AngleRead::Ok && angle.length == field.size()) {
    text = field;
    return true;
  }
  std::string_view rest = field;
  return ReadSpacedAngle(rest, angle, text) == AngleRead::Ok && rest.empty();
}

AnglePairRead ReadAnglePair(std::string_view line, AnglePair& pair) noexcept {
  const AnglePairRead read = ReadMarkedAnglePair(line, pair);
  if (read != AnglePairRead::Faulty || pair.marked || !ReadSpacedAnglePair(line, pair))
    return read;
  return pair.fault == AngleFault::None ? AnglePairRead::Pair : AnglePairRead::Faulty;
}

namespace {

// Angles as the angle reader takes them, each from the front of what is left.
AnglePairRead ReadMarkedAnglePair(std::string_view line, AnglePair& pair) noexcept {
  pair = AnglePair{};
  const AngleRead one = ReadAngle(line, pair.first);
  pair.marked = pair.first.marked;
  if (one == AngleRead::NoNumber) return AnglePairRead::NotAngles;
  if (one != AngleRead::Ok)
    return Fault(pair, AngleFault::Reader, line.substr(0, pair.first.length), one);
  pair.firstText = Trimmed(line.substr(0, pair.first.length));

  std::string_view rest = line.substr(pair.first.length);
  std::size_t skip = 0;
  while (skip < rest.size() && IsLineBlank(rest[skip])) ++skip;
  if (skip < rest.size() && rest[skip] == ',') {
    ++skip;
    while (skip < rest.size() && IsLineBlank(rest[skip])) ++skip;
  }
  const bool separated = skip > 0;
  rest.remove_prefix(skip);
  if (rest.empty()) return Fault(pair, AngleFault::OnlyOne, pair.firstText);
  // "12-3" is not two angles; "53°N3°W" is.
  const char last = pair.firstText.back();
  if (!separated && (IsDigit(last) || last == '.'))
    return Fault(pair, AngleFault::LeftAfterFirst, rest);

  const AngleRead two = ReadAngle(rest, pair.second);
  pair.marked = pair.marked || pair.second.marked;
  if (two == AngleRead::NoNumber) return Fault(pair, AngleFault::LeftAfterFirst, rest);
  if (two != AngleRead::Ok)
    return Fault(pair, AngleFault::Reader, rest.substr(0, pair.second.length), two);
  pair.secondText = Trimmed(rest.substr(0, pair.second.length));

  rest = Trimmed(rest.substr(pair.second.length));
  if (!rest.empty()) return Fault(pair, AngleFault::LeftAfterSecond, rest);
  return AnglePairRead::Pair;
}

}  // namespace
}  // namespace gridwise::records

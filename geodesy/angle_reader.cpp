#include "geodesy/angle_reader.h"

#include <charconv>

#include "geodesy/characters.h"

namespace gridwise {
namespace {

enum class Mark { None, Degree, Minute, Second, Colon };

struct FoundMark {
  Mark mark = Mark::None;
  std::size_t length = 0;  // bytes of the mark, blanks before it included
  bool letter = false;     // d, m or s
};

unsigned char Byte(const char* p) noexcept { return static_cast<unsigned char>(*p); }

void SkipBlanks(const char*& p, const char* end) noexcept {
  while (p < end && IsLineBlank(*p)) ++p;
}

bool StartsNumber(const char* p, const char* end) noexcept {
  return p < end && (IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])));
}

// Bytes of a sign at p: '+' or '-', or U+2212 (−) in UTF-8; 0 for none.
std::size_t SignLength(const char* p, const char* end) noexcept {
  if (p < end && (*p == '+' || *p == '-')) return 1;
  if (end - p >= 3 && Byte(p) == 0xE2 && Byte(p + 1) == 0x88 && Byte(p + 2) == 0x92) return 3;
  return 0;
}

// A degree, minute or second sign, or a colon, at p (blanks before it allowed).
FoundMark SymbolMarkAt(const char* p, const char* end) noexcept {
  const char* q = p;
  SkipBlanks(q, end);
  const auto found = [&](Mark mark, std::size_t bytes) {
    return FoundMark{mark, static_cast<std::size_t>(q - p) + bytes, false};
  };
  if (q == end) return {};
  const std::size_t left = static_cast<std::size_t>(end - q);
  const auto is = [&](std::size_t i, unsigned char b) { return i < left && Byte(q + i) == b; };
  switch (Byte(q)) {
    case ':': return found(Mark::Colon, 1);
    case '"': return found(Mark::Second, 1);
    case '\'': return is(1, '\'') ? found(Mark::Second, 2) : found(Mark::Minute, 1);
    case 0xB0: case 0xBA: return found(Mark::Degree, 1);                      // ° º, one byte
    case 0x92: return is(1, 0x92) ? found(Mark::Second, 2) : found(Mark::Minute, 1);  // ’
    case 0x94: return found(Mark::Second, 1);                                // ”
    case 0xC2:  // ° º in UTF-8
      if (is(1, 0xB0) || is(1, 0xBA)) return found(Mark::Degree, 2);
      return {};
    case 0xE2:  // ′ ″ ’ ” in UTF-8: E2 80 B2, B3, 99, 9D
      if (!is(1, 0x80) || left < 3) return {};
      switch (Byte(q + 2)) {
        case 0xB2: return found(Mark::Minute, 3);
        case 0xB3: return found(Mark::Second, 3);
        case 0x9D: return found(Mark::Second, 3);
        case 0x99:
          return is(3, 0xE2) && is(4, 0x80) && is(5, 0x99) ? found(Mark::Second, 6)
                                                           : found(Mark::Minute, 3);
        default: return {};
      }
    default: return {};
  }
}

// The mark after part `index` (0 degrees, 1 minutes, 2 seconds). The letters
// d, m, s count only directly after the number, only in that order, and not
// when a letter follows them ("53deg" is no mark).
FoundMark MarkAt(const char* p, const char* end, int index, bool lettersSoFar) noexcept {
  if (p < end && (p + 1 == end || !IsAsciiLetter(p[1]))) {
    const char c = static_cast<char>(*p | 0x20);  // lower case
    if (index == 0 && c == 'd') return {Mark::Degree, 1, true};
    if (lettersSoFar && index == 1 && c == 'm') return {Mark::Minute, 1, true};
    if (lettersSoFar && index == 2 && c == 's') return {Mark::Second, 1, true};
  }
  return SymbolMarkAt(p, end);
}

bool MarkFits(Mark mark, int index) noexcept {
  switch (mark) {
    case Mark::None: return true;
    case Mark::Degree: return index == 0;
    case Mark::Minute: return index == 1;
    case Mark::Second: return index == 2;
    case Mark::Colon: return index < 2;
  }
  return false;
}

struct Number {
  double value = 0;
  bool fraction = false;
  const char* end = nullptr;
  bool tooLarge = false;
};

// Digits with an optional fraction ("53", "53.13", ".5"); no sign, no
// exponent. p must be where StartsNumber() holds.
Number ReadNumber(const char* p, const char* end) noexcept {
  Number n;
  const char* q = p;
  while (q < end && IsDigit(*q)) ++q;
  if (q + 1 < end && *q == '.' && IsDigit(q[1])) {
    n.fraction = true;
    ++q;
    while (q < end && IsDigit(*q)) ++q;
  }
  n.end = q;
  const auto [at, ec] = std::from_chars(p, q, n.value, std::chars_format::fixed);
  (void)at;
  n.tooLarge = ec == std::errc::result_out_of_range;
  return n;
}

}  // namespace

AngleRead ReadAngle(std::string_view text, Angle& angle) noexcept {
  angle = Angle{};
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto fail = [&](AngleRead result, const char* at) {
    angle.length = static_cast<std::size_t>(at - begin);
    return result;
  };
  const char* p = begin;
  SkipBlanks(p, end);

  // A hemisphere letter first: "N53.13", "N 53 07.81"; not the S of "SH 674".
  char prefix = 0;  // the letter in front
  if (p < end && HemisphereLetter(*p)) {
    const char* q = p + 1;
    SkipBlanks(q, end);
    if (!StartsNumber(q, end) && !SignLength(q, end)) return AngleRead::NoNumber;
    prefix = HemisphereLetter(*p);
    p = q;
  }
  bool negative = false;
  if (const std::size_t sign = SignLength(p, end)) {
    angle.signed_ = true;
    negative = *p != '+';
    p += sign;
    if (prefix) return fail(AngleRead::SignAndHemisphere, p);
  }
  if (!StartsNumber(p, end)) return AngleRead::NoNumber;

  double parts[3] = {};
  Mark marks[3] = {};
  int count = 0;
  bool lastFraction = false, letterMarks = false;
  const char* beforeLastMark = p;  // where the last part's mark began
  for (;;) {
    const char* q = p;
    if (count > 0) {
      // Another part: after a mark or colon, or after blanks once the text
      // has shown it writes degrees with parts ("53° 07 48", "N 53 07.81").
      const bool bound = marks[count - 1] != Mark::None;
      if (!bound && marks[0] != Mark::Degree && !prefix) break;
      SkipBlanks(q, end);
      if (!StartsNumber(q, end)) break;
    }
    const Number n = ReadNumber(q, end);
    const FoundMark mark = MarkAt(n.end, end, count, letterMarks);
    if (!MarkFits(mark.mark, count)) {
      // A number with an earlier part's mark begins the next angle; a first
      // number with a later part's mark ("53' ...") leaves it for the caller.
      if (count > 0) break;
      p = n.end;
      parts[count++] = n.value;
      if (n.tooLarge) return fail(AngleRead::NumberTooLarge, n.end);
      break;
    }
    // Noted before any fault in this part, so that a caller knows the text
    // meant an angle with parts even when it is wrong. A colon counts once a
    // part follows it.
    if (mark.mark != Mark::None && mark.mark != Mark::Colon) angle.marked = true;
    if (count > 0 && marks[count - 1] == Mark::Colon) angle.marked = true;
    if (count > 0 && lastFraction) {
      if (marks[count - 1] != Mark::None)
        return fail(AngleRead::FractionNotLast, n.end + mark.length);
      break;  // "N 53.13 3.98": blanks alone do not join a part to a fraction
    }
    if (n.tooLarge) return fail(AngleRead::NumberTooLarge, n.end);
    p = n.end + mark.length;
    if (count == 1 && n.value >= 60.0) return fail(AngleRead::MinutesTooLarge, p);
    if (count == 2 && n.value >= 60.0) return fail(AngleRead::SecondsTooLarge, p);
    parts[count] = n.value;
    marks[count] = mark.mark;
    letterMarks = mark.letter && (count == 0 || letterMarks);
    lastFraction = n.fraction;
    beforeLastMark = n.end;
    if (++count == 3) break;
  }
  // A colon that no part follows is not read: "53:" leaves the colon over.
  if (marks[count - 1] == Mark::Colon) {
    p = beforeLastMark;
    marks[count - 1] = Mark::None;
  }
  angle.parts = count;

  // A hemisphere letter after: "53.13N", "53° 07' N". After a letter in
  // front, a letter with a number after it begins the next angle.
  const char* q = p;
  SkipBlanks(q, end);
  if (q < end && HemisphereLetter(*q) && (q + 1 == end || !IsAsciiLetter(q[1]))) {
    const char* r = q + 1;
    if (prefix) {
      SkipBlanks(r, end);
      if (!StartsNumber(r, end) && !SignLength(r, end))
        return fail(AngleRead::TwoHemispheres, q + 1);
    } else if (angle.signed_) {
      return fail(AngleRead::SignAndHemisphere, q + 1);
    } else {
      angle.hemisphere = HemisphereLetter(*q);
      p = q + 1;
    }
  }
  if (prefix) angle.hemisphere = prefix;

  // The plain form of a decimal angle stays the exact value read.
  double value = parts[0];
  if (count > 1) value += parts[1] / 60.0;
  if (count > 2) value += parts[2] / 3600.0;
  angle.degrees = negative ? -value : value;
  angle.length = static_cast<std::size_t>(p - begin);
  return AngleRead::Ok;
}

}  // namespace gridwise

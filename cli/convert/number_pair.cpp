/*
 * Splits a line into exactly two numbers, each with an optional hemisphere or axis letter, or
 * reports that it is not such a pair so the caller can try other readings. ReadOne reads one
 * number from a moving pointer. ReadNumberPair drives it twice, checks the separator between the
 * two numbers and checks that only blanks follow.
 */
#include "cli/convert/number_pair.h"

#include <charconv>
#include <cmath>

#include "geodesy/angle_reader.h"

namespace gridwise::cli {
namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

void SkipBlanks(const char*& p, const char* end) noexcept {
  while (p < end && IsBlank(*p)) ++p;
}

enum class NumberRead { Ok, NotANumber, OutOfRange };

// One number and its optional letter, from p on; p moves past what was read.
NumberRead ReadOne(const char*& p, const char* end, PairNumber& number) noexcept {
  const char* start = p;
  number.signed_ = p < end && (*p == '+' || *p == '-');
  // The sign is recorded separately so the caller can reject a sign combined with a letter;
  // from_chars then starts after it.
  const char* digits = number.signed_ ? p + 1 : p;
  // from_chars takes no '+', and would read "inf"/"nan": ask for a digit first.
  if (digits == end || !(IsDigit(*digits) || (*digits == '.' && digits + 1 < end &&
                                               IsDigit(digits[1]))))
    return NumberRead::NotANumber;
  double value = 0;
  const auto [after, ec] = std::from_chars(digits, end, value, std::chars_format::general);
  if (ec == std::errc::invalid_argument) return NumberRead::NotANumber;
  // On overflow p still moves past the digits, so the rest of the line is checked before the range
  // problem is reported.
  const bool outOfRange = ec == std::errc::result_out_of_range;
  p = after;
  number.value = (*start == '-') ? -value : value;
  number.text = std::string_view(start, static_cast<std::size_t>(p - start));
  const char* q = p;
  SkipBlanks(q, end);
  // Blanks may stand between number and letter, as in "53 N"; without a letter p stays before
  // those blanks.
  number.letter = q < end ? HemisphereLetter(*q) : 0;
  if (number.letter) {
    // A letter must stand alone: "53N" but not "53North".
    if (q + 1 < end && !IsBlank(q[1]) && q[1] != ',') return NumberRead::NotANumber;
    p = q + 1;
  }
  return outOfRange ? NumberRead::OutOfRange : NumberRead::Ok;
}

}  // namespace

bool IsBlankLine(std::string_view line) noexcept {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

PairRead ReadNumberPair(std::string_view line, PairNumber& first,
                        PairNumber& second) noexcept {
  const char* p = line.data();
  const char* end = p + line.size();
  SkipBlanks(p, end);
  const NumberRead one = ReadOne(p, end, first);
  if (one == NumberRead::NotANumber) return PairRead::NotAPair;

  const char* separator = p;
  SkipBlanks(p, end);
  if (p < end && *p == ',') {
    ++p;
    SkipBlanks(p, end);
  }
  // Without this check "12-3" would read as 12 and -3; a comma or at least one blank must separate
  // the two numbers.
  if (p == separator) return PairRead::NotAPair;  // "12-3" is not two numbers

  const NumberRead two = ReadOne(p, end, second);
  if (two == NumberRead::NotANumber) return PairRead::NotAPair;
  SkipBlanks(p, end);
  if (p != end) return PairRead::NotAPair;
  // Range is reported only once the whole line has the shape of a pair, so "1e999 2" fails as out
  // of range while "1e999 x" is not a pair.
  if (one == NumberRead::OutOfRange || two == NumberRead::OutOfRange)
    return PairRead::OutOfRange;
  return PairRead::Pair;
}

}  // namespace gridwise::cli

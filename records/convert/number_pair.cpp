#include "records/convert/number_pair.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geodesy/angle_reader.h"
#include "geodesy/characters.h"

namespace gridwise::records {
namespace {

void SkipBlanks(const char*& p, const char* end) noexcept {
  while (p < end && IsLineBlank(*p)) ++p;
}

enum class NumberRead { Ok, NotANumber, OutOfRange };

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common number, digits with an optional point and more digits and no
// exponent, read without from_chars: with at most 15 significant digits the
// digits make an exact integer and 10^decimals an exact double, so the one
// division is correctly rounded, the same double from_chars gives. False
// leaves the number to from_chars. exact gets the counts of digits when
// they are the number's exact decimal form (see ExactDecimal; the caller
// gives it the text, sign included), else stays as it was.
bool ReadPlainDecimal(const char* p, const char* end, double& value, const char*& after,
                      ExactDecimal& exact) noexcept {
  // Digits past 15 wrap the sum (unsigned, so defined) and are refused below.
  const char* first = p;
  std::uint64_t digits = 0;
  while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  const int whole = static_cast<int>(std::min<std::ptrdiff_t>(p - first, 16));
  const bool point = p < end && *p == '.';
  int decimals = 0;
  if (point) {
    const char* fraction = ++p;
    while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    decimals = static_cast<int>(std::min<std::ptrdiff_t>(p - fraction, 16));
  }
  if (whole + decimals > 15) return false;
  if (p < end && (*p == 'e' || *p == 'E')) return false;
  value = static_cast<double>(digits) / ExactPowersOfTen[decimals];
  after = p;
  if (whole > 0 && (whole == 1 || *first != '0') && point == (decimals > 0)) {
    exact.wholeDigits = whole;
    exact.decimals = decimals;
  }
  return true;
}

// from_chars says result_out_of_range both for a number too large for a
// double and for one too small; strtod tells them apart, and gives the
// nearest double (zero) for the small one. Only on that rare path.
bool BeyondDouble(const char* first, const char* last, double& value) noexcept {
  try {
    const std::string text(first, last);
    value = std::strtod(text.c_str(), nullptr);
  } catch (...) {
    return true;  // no memory for the copy: call it unreadable
  }
  if (std::fabs(value) < 1.0) return false;  // underflow: the nearest double
  value = 0;
  return true;
}

// One number and its optional letter, from p on; p moves past what was read.
// With lettersBefore the letter may stand before the number.
NumberRead ReadOne(const char*& p, const char* end, PairNumber& number,
                   bool lettersBefore) noexcept {
  number.letter = 0;
  number.tooLarge = false;
  number.exact = {};
  if (lettersBefore && p < end && HemisphereLetter(*p)) {
    // A letter alone, then the number: "E 267431", "E267431".
    const char* q = p + 1;
    SkipBlanks(q, end);
    if (q < end && (IsDigit(*q) || *q == '.' || *q == '+' || *q == '-')) {
      number.letter = HemisphereLetter(*p);
      p = q;
    }
  }
  const char letterBefore = number.letter;
  const char* start = p;
  number.signed_ = p < end && (*p == '+' || *p == '-');
  const char* digits = number.signed_ ? p + 1 : p;
  // from_chars takes no '+', and would read "inf"/"nan": ask for a digit first.
  if (digits == end || !(IsDigit(*digits) || (*digits == '.' && digits + 1 < end &&
                                               IsDigit(digits[1]))))
    return NumberRead::NotANumber;
  double value = 0;
  const char* after = nullptr;
  bool outOfRange = false;
  ExactDecimal exact;  // wholeDigits stays 0 unless the digits are exact
  if (!ReadPlainDecimal(digits, end, value, after, exact)) {
    const auto read = std::from_chars(digits, end, value, std::chars_format::general);
    if (read.ec == std::errc::invalid_argument) return NumberRead::NotANumber;
    after = read.ptr;
    outOfRange = read.ec == std::errc::result_out_of_range && BeyondDouble(digits, after, value);
  }
  number.tooLarge = outOfRange;
  p = after;
  number.value = (*start == '-') ? -value : value;
  number.text = std::string_view(start, static_cast<std::size_t>(p - start));
  if (letterBefore) return outOfRange ? NumberRead::OutOfRange : NumberRead::Ok;
  const char* q = p;
  SkipBlanks(q, end);
  number.letter = q < end ? HemisphereLetter(*q) : 0;
  if (number.letter) {
    // A letter must stand alone: "53N" but not "53North".
    if (q + 1 < end && !IsLineBlank(q[1]) && q[1] != ',') return NumberRead::NotANumber;
    p = q + 1;
  } else if (exact.wholeDigits > 0 && *start != '+') {
    // With its '-' (a '+' is not written back); a letter would change what
    // it means.
    exact.text = number.text;
    number.exact = exact;
  }
  return outOfRange ? NumberRead::OutOfRange : NumberRead::Ok;
}

}  // namespace

bool IsBlankLine(std::string_view line) noexcept {
  for (char c : line)
    if (!IsLineBlank(c)) return false;
  return true;
}

bool ReadNumberField(std::string_view field, PairNumber& number, bool lettersBefore) noexcept {
  const char* p = field.data();
  const char* end = p + field.size();
  SkipBlanks(p, end);
  if (ReadOne(p, end, number, lettersBefore) != NumberRead::Ok) return false;
  SkipBlanks(p, end);
  return p == end;
}

PairRead ReadNumberPair(std::string_view line, PairNumber& first, PairNumber& second,
                        bool lettersBefore) noexcept {
  const char* p = line.data();
  const char* end = p + line.size();
  SkipBlanks(p, end);
  const NumberRead one = ReadOne(p, end, first, lettersBefore);
  if (one == NumberRead::NotANumber) return PairRead::NotAPair;

  const char* separator = p;
  SkipBlanks(p, end);
  if (p < end && *p == ',') {
    ++p;
    SkipBlanks(p, end);
  }
  if (p == separator) return PairRead::NotAPair;  // "12-3" is not two numbers

  const NumberRead two = ReadOne(p, end, second, lettersBefore);
  if (two == NumberRead::NotANumber) return PairRead::NotAPair;
  SkipBlanks(p, end);
  if (p != end) return PairRead::NotAPair;
  if (one == NumberRead::OutOfRange || two == NumberRead::OutOfRange)
    return PairRead::OutOfRange;
  return PairRead::Pair;
}

}  // namespace gridwise::records

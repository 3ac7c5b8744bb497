// Recognises a line holding two decimal numbers, each with an optional
// hemisphere-style letter after it: "53.13024 -3.98165", "53.13024,-3.98165",
// "53.13024N 3.98165W", "267431.42 361098.5".
#pragma once

#include <string_view>

#include "records/exact_decimal.h"

namespace gridwise::records {

struct PairNumber {
  double value = 0;        // as written, before any letter is applied
  char letter = 0;         // 'N', 'S', 'E' or 'W' (upper case), or 0 for none
  bool signed_ = false;    // the text began with '+' or '-'
  std::string_view text;   // the number as written, sign included, letter not
  bool tooLarge = false;   // beyond the range of a double (value is then 0)
  ExactDecimal exact;      // the text, when it is value's exact decimal and has no letter
};

enum class PairRead {
  Pair,         // two numbers (first and second are set)
  NotAPair,     // the line is something else (a grid reference, a word, ...)
  OutOfRange,   // two numbers, but one has no finite double value ("1e999")
};

// Blanks are spaces and tabs (and a stray carriage return). Between the
// numbers stands a comma, blanks, or a comma with blanks around it; a letter
// may follow a number directly or after blanks. Either case of N, S, E, W.
// The numbers are read with std::from_chars: "12", "12.5", ".5", "1e3", a
// leading '+' or '-'; "inf", "nan" and hexadecimal are not numbers here. A
// number too small for a double reads as the nearest one, zero ("1e-400").
// With lettersBefore, a letter may also stand before a number, directly or
// after blanks ("E 267431 N 361098", "E267431 N361098"); a number takes one
// letter, before or after.
[[nodiscard]] PairRead ReadNumberPair(std::string_view line, PairNumber& first,
                                      PairNumber& second, bool lettersBefore = false) noexcept;

// A field holding one number and nothing else but blanks, read as
// ReadNumberPair reads each of its two; false for anything else, a number too
// large for a double included.
[[nodiscard]] bool ReadNumberField(std::string_view field, PairNumber& number,
                                   bool lettersBefore = false) noexcept;

// True when the line holds only blanks.
[[nodiscard]] bool IsBlankLine(std::string_view line) noexcept;

}  // namespace gridwise::records

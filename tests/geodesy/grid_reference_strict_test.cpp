// The strict grid reference reader: what it takes, what it refuses and why.
#include <gtest/gtest.h>

#include "geodesy/grid_reference_strict.h"

namespace gridwise {
namespace {

using S = StrictGridRefStatus;

// One row of the table: the text read, the status it must give and, only for Ok or LettersOnly,
// the figures it must yield.
struct StrictCase {
  const char* text;
  S status;
  // Easting and northing are the named square's south-west corner in metres, and side is its size:
  // "SH 674 611" has three digits a half, so side 100 and corner 267400, 361100.
  double easting, northing, side;  // for Ok and LettersOnly
};

// A space splits the digits into halves, so "SH 6743161098 12" counts as unequal halves (10 and 2
// digits), not as left-over text.
const StrictCase kCases[] = {
    {"SH 67431 61098", S::Ok, 267431, 361098, 1},
    {"sh6743161098", S::Ok, 267431, 361098, 1},
    {" \tSH 674 611\r", S::Ok, 267400, 361100, 100},
    {"SH6 6", S::Ok, 260000, 360000, 10000},
    {"SH 6743 6109", S::Ok, 267430, 361090, 10},
    {"su7986234478", S::Ok, 479862, 134478, 1},
    {"VV 00000 00000", S::Ok, -1000000, -500000, 1},
    {"EE 99999 99999", S::Ok, 1499999, 1999999, 1},
    {"TG 51 40", S::Ok, 651000, 340000, 1000},
    {"SH", S::LettersOnly, 200000, 300000, 100000},
    {"sv  ", S::LettersOnly, 0, 0, 100000},
    // Refused, each for its own reason.
    {"", S::NoLetters, 0, 0, 0},
    {"67431 SH 61098", S::NoLetters, 0, 0, 0},
    {"53 39 27.2531N, 1 43 4.5177E", S::NoLetters, 0, 0, 0},
    {"SI 12 34", S::LetterI, 0, 0, 0},
    {"IT 123 456", S::LetterI, 0, 0, 0},
    {"S 674 611", S::WrongLetters, 0, 0, 0},
    {"SHX 674 611", S::WrongLetters, 0, 0, 0},
    {"S", S::WrongLetters, 0, 0, 0},
    {"S1", S::WrongLetters, 0, 0, 0},
    {"S\xC3", S::WrongLetters, 0, 0, 0},
    {"SH 674 61", S::UnequalHalves, 0, 0, 0},
    {"TG 5 140", S::UnequalHalves, 0, 0, 0},
    {"SH 67431", S::OddDigits, 0, 0, 0},
    {"SH 123456 123456", S::TooManyDigits, 0, 0, 0},
    {"SH 674316109812", S::TooManyDigits, 0, 0, 0},
    {"SH 674.3 611.0", S::LeftOver, 0, 0, 0},
    {"SH 6743161098 12", S::UnequalHalves, 0, 0, 0},
    {"SH 1 2 3", S::LeftOver, 0, 0, 0},
    {"SH 674 611 x", S::LeftOver, 0, 0, 0},
    {"SH -674 611", S::LeftOver, 0, 0, 0},
    {"SH 674,611", S::LeftOver, 0, 0, 0},
};

TEST(GridReferenceStrict, ReadsOrRefusesEachForm) {
  for (const StrictCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const StrictGridRef read = ReadGridReferenceStrict(c.text);
    EXPECT_EQ(read.status, c.status);
    // Figures are compared only for the statuses that carry them; the refused rows' zeros are
    // never checked.
    if (read.status == S::Ok || read.status == S::LettersOnly) {
      EXPECT_EQ(read.easting, c.easting);
      EXPECT_EQ(read.northing, c.northing);
      EXPECT_EQ(read.squareSide, c.side);
    }
  }
}

// Every pair of letters names its square; only I is refused, in either place.
TEST(GridReferenceStrict, EveryLetterPair) {
  for (char first = 'A'; first <= 'Z'; ++first) {
    for (char second = 'A'; second <= 'Z'; ++second) {
      // Four chars with no terminator go in with an explicit length, so the reader must stop at
      // the view's end; "00" is one digit a half, a 10 km square.
      const char text[] = {first, second, '0', '0'};
      const StrictGridRef read = ReadGridReferenceStrict(std::string_view(text, 4));
      const bool hasI = first == 'I' || second == 'I';
      EXPECT_EQ(read.status, hasI ? S::LetterI : S::Ok) << first << second;
      if (hasI) continue;
      // Each square's corner must lie in the letter grid, 2,500 km each way from VV's corner at
      // -1,000,000, -500,000.
      EXPECT_GE(read.easting, -1000000);
      EXPECT_LT(read.easting, 1500000);
      EXPECT_GE(read.northing, -500000);
      EXPECT_LT(read.northing, 2000000);
    }
  }
}

}  // namespace
}  // namespace gridwise

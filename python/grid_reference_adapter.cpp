#include "python/grid_reference_adapter.h"

#include "geodesy/grid_reference.h"

namespace gridwise::python {
namespace {

constexpr double LetterSquareSide = 100000.0;  // metres: the square two letters name

bool IsLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

ReferenceRead FromParse(GridRefParse parse) noexcept {
  switch (parse) {
    case GridRefParse::Ok:
      return ReferenceRead::Ok;
    case GridRefParse::WrongLetters:
      return ReferenceRead::WrongLetters;
    case GridRefParse::WrongNumbers:
      return ReferenceRead::WrongNumbers;
  }
  return ReferenceRead::WrongLetters;
}

}  // namespace

ReferenceRead ReadGridReference(std::string_view text, bool lettersNameSquare, double& easting,
                                double& northing, double& side) noexcept {
  const GridRefParse read = GridRefToEastNorth(text, easting, northing, side);
  if (read != GridRefParse::WrongNumbers || !lettersNameSquare) return FromParse(read);
  for (char c : text)
    if (IsDigit(c)) return FromParse(read);
  char letters[4] = {0, 0, '0', '0'};  // the letters with one zero digit a half
  std::size_t count = 0;
  for (char c : text)
    if (IsLetter(c) && count < 2) letters[count++] = c;
  const GridRefParse square =
      GridRefToEastNorth(std::string_view(letters, 4), easting, northing, side);
  side = LetterSquareSide;
  return FromParse(square);
}

}  // namespace gridwise::python

#include "ui/pasted_position.h"

#include <cmath>
#include <string>

#include "geodesy/angle_reader.h"
#include "geodesy/characters.h"

namespace gridwise {
namespace {

// The text with every blank, the no-break space of UTF-8 too, as one space,
// and with the decimal commas of a text that has no point made points.
std::string Normalised(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      s += ' ';
      ++i;
    } else if (c == '\t' || c == '\r' || c == '\n') {
      s += ' ';
    } else {
      s += c;
    }
  }
  if (s.find('.') == std::string::npos) {
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
      if (s[i] == ',' && IsDigit(s[i - 1]) && IsDigit(s[i + 1])) s[i] = '.';
    }
  }
  return s;
}

std::size_t SkipSpaces(std::string_view s, std::size_t at) noexcept {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

bool IsLatitudeLetter(char h) noexcept { return h == 'N' || h == 'S'; }
bool IsLongitudeLetter(char h) noexcept { return h == 'E' || h == 'W'; }

// Degrees north or east positive: the hemisphere letter applied.
double Signed(const Angle& angle) noexcept {
  return angle.hemisphere == 'S' || angle.hemisphere == 'W' ? -angle.degrees : angle.degrees;
}

// A number with nothing around it: no sign, mark or letter.
bool Bare(const Angle& angle) noexcept {
  return angle.parts == 1 && !angle.marked && !angle.signed_ && angle.hemisphere == 0;
}

}  // namespace

std::optional<PastedPosition> ReadPastedPosition(std::string_view text) {
  const std::string s = Normalised(text);
  const std::string_view all(s);

  Angle first, second;
  if (ReadAngle(all, first) != AngleRead::Ok) return std::nullopt;
  std::size_t at = first.length;

  // The separator: blanks, a comma, or a comma with blanks either side.
  const std::size_t separatorStart = at;
  at = SkipSpaces(all, at);
  const bool comma = at < all.size() && all[at] == ',';
  if (comma) at = SkipSpaces(all, at + 1);
  if (!comma && at == separatorStart) return std::nullopt;

  if (ReadAngle(all.substr(at), second) != AngleRead::Ok) return std::nullopt;
  at = SkipSpaces(all, at + second.length);
  if (at != all.size()) return std::nullopt;

  // "53 07.81": degrees and minutes, or a pair; not taken for either.
  const std::string_view firstText = all.substr(0, first.length);
  if (!comma && Bare(first) && Bare(second) && firstText.find('.') == std::string_view::npos)
    return std::nullopt;

  PastedPosition position;
  if (!IsLongitudeLetter(first.hemisphere) && !IsLatitudeLetter(second.hemisphere)) {
    position = {Signed(first), Signed(second)};
  } else if (IsLongitudeLetter(first.hemisphere) && IsLatitudeLetter(second.hemisphere)) {
    position = {Signed(second), Signed(first)};
  } else {
    return std::nullopt;
  }
  if (!(std::fabs(position.latitude) <= 90.0 && std::fabs(position.longitude) <= 180.0))
    return std::nullopt;
  return position;
}

}  // namespace gridwise

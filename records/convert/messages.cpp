#include "records/convert/messages.h"

#include <cstdint>

#include "records/read/line_blocks.h"

namespace gridwise::records {
namespace {

// Long enough for any real number; a pasted paragraph is cut.
constexpr std::size_t MaxDetail = 40;

std::string Quoted(std::string_view detail) {
  const bool cut = detail.size() > MaxDetail;
  std::string text = SafeText(cut ? CutAtCharacter(detail, MaxDetail) : detail);
  if (cut) text += "...";
  return text;
}

// What a problem's message says, with "{}" where the text at fault stands.
std::string_view MessagePattern(LineProblem problem, bool hasDetail) noexcept {
  using enum LineProblem;
  switch (problem) {
    case None: return {};
    case WrongLetters: return "Wrong letters";
    case WrongNumbers: return "Wrong numbers";
    case LetterI: return "Wrong letters: no grid square has the letter I";
    case UnequalHalves: return "Wrong numbers: the easting and northing digits differ in length";
    case TooManyDigits: return "Wrong numbers: more than five digits for the easting or northing";
    case NotAGridReference:
      return "Not a grid reference: expected two letters and digits, as SH 67431 61098";
    case LettersNotFirst:
      return "Not a grid reference: the two letters come first, as SH 67431 61098";
    case ReadsTwoWays:
      return "Reads two ways, as latitude and longitude and as a grid reference: "
             "write one of them unmistakably";
    case NotAPosition:
      return "Not a position: expected latitude and longitude, or a grid reference";
    case NotEastingNorthing:
      return "Not a position: expected easting and northing, or a grid reference";
    case NumberTooLarge:
      return hasDetail ? "Not a position: {} is too large for a number"
                       : "Not a position: a number is too large";
    case WrongHemisphere:
      return "Wrong hemisphere letter on {}: latitude takes N or S, longitude E or W";
    case SignAndHemisphere:
      return "Sign and hemisphere letter together on {}: give one or the other";
    case WrongAxisLetter: return "Wrong letter on {}: easting takes E, northing N";
    case LatitudeOutOfRange: return "Latitude {} is outside [-90, 90] degrees";
    case LongitudeOutOfRange: return "Longitude {} is outside [-180, 180] degrees";
    case LineTooLong: return "Line too long: more than {} bytes";
    case NoPosition: return "No position for this easting and northing";
    case OutsideOstn15:
      return "Outside OSTN15: GPS positions convert only within its cover of Great "
             "Britain and its waters (--transform helmert goes further, to about 5 m)";
    case FarFromGrid:
      return "Too far from the grid: the National Grid's projection holds to 20 degrees "
             "either side of 2 degrees W";
    case MinutesTooLarge:
    case SecondsTooLarge:
      return problem == MinutesTooLarge
                 ? "Minutes of 60 or more in {}: minutes and seconds run from 0 to below 60"
                 : "Seconds of 60 or more in {}: minutes and seconds run from 0 to below 60";
    case FractionNotLast:
      return "Decimals before the last part of {}: only the last of degrees, minutes and "
             "seconds takes decimals";
    case TwoHemispheres: return "Two hemisphere letters on {}: give one";
    case OneAngleOnly:
      return "Only one angle, {}: expected latitude and longitude, or a grid reference";
    case LeftAfterFirstAngle: return "Characters left over after the first angle: {}";
    case LeftAfterSecondAngle: return "Characters left over after the two angles: {}";
  }
  return {};
}

}  // namespace

std::string ProblemMessage(LineProblem problem, std::string_view detail) {
  const std::string_view pattern = MessagePattern(problem, !detail.empty());
  const std::size_t at = pattern.find("{}");
  if (at == std::string_view::npos) return std::string(pattern);
  // A line too long is named by the limit, not by its text.
  const std::string filled = problem == LineProblem::LineTooLong
                                 ? std::to_string(DefaultMaxLineLength)
                                 : Quoted(detail);
  std::string message(pattern.substr(0, at));
  message += filled;
  message += pattern.substr(at + 2);
  return message;
}

std::string_view SwappedHint(bool longitudeFirst) {
  return longitudeFirst ? "looks like latitude longitude; leave out --lonlat"
                        : "looks like longitude latitude; use --lonlat";
}

std::string LineMessage(const ConvertedLine& line, bool longitudeFirst) {
  std::string message = ProblemMessage(line.problem, line.problemDetail);
  if (line.looksSwapped && line.kind == ConvertedLine::Kind::Failed) {
    message += "; ";
    message += SwappedHint(longitudeFirst);
  }
  return message;
}

std::string SwappedWarning(bool longitudeFirst) {
  return "warning: outside Great Britain; " + std::string(SwappedHint(longitudeFirst));
}

std::string LineDiagnostic(std::string_view inputName, unsigned long long lineNumber,
                           std::string_view message) {
  std::string text(ProgramName);
  text += ": ";
  text += SafeText(inputName);
  text += ':';
  text += std::to_string(lineNumber);
  text += ": ";
  text += message;
  text += '\n';
  return text;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) noexcept {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 &&
         maxBytes - end < 3)
    --end;
  return text.substr(0, end);
}

std::string SafeText(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string safe;
  safe.reserve(text.size());
  auto escape = [&](unsigned char byte) {
    safe += "\\x";
    safe += Hex[byte >> 4];
    safe += Hex[byte & 15];
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      escape(byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      safe += static_cast<char>(byte);
      ++i;
      continue;
    }
    // A whole, shortest-form UTF-8 sequence stands as it is; any other byte
    // is escaped on its own. C1 controls (U+0080..U+009F) are escaped too.
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, point = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3, point = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, point = byte & 0x07;
    }
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    whole = whole && point >= least[length] && point <= 0x10FFFF &&
            !(point >= 0xD800 && point <= 0xDFFF) && !(point >= 0x80 && point <= 0x9F);
    if (!whole) {
      escape(byte);
      ++i;
      continue;
    }
    safe.append(text.substr(i, length));
    i += length;
  }
  return safe;
}

}  // namespace gridwise::records

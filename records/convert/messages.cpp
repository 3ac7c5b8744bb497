/*
 * Builds the converter's message texts: a status's words with the text at fault quoted, the
 * swapped-order hint, and the "NAME:LINE:" diagnostic. Input text reaches a message only through
 * Quoted or SafeText, which escape control bytes and invalid UTF-8, and Quoted first cuts long
 * text with CutAtCharacter.
 */
#include "records/convert/messages.h"

#include <cstdint>

#include "geodesy/status_words.h"
#include "records/read/line_blocks.h"

namespace gridwise::records {
namespace {

// Long enough for any real number; a pasted paragraph is cut.
constexpr std::size_t MaxDetail = 40;

// The cut comes before escaping, so MaxDetail counts input bytes: a 50-byte detail keeps its first
// 40 (fewer if byte 40 falls inside a character), and "..." follows.
std::string Quoted(std::string_view detail) {
  const bool cut = detail.size() > MaxDetail;
  std::string text = SafeText(cut ? CutAtCharacter(detail, MaxDetail) : detail);
  if (cut) text += "...";
  return text;
}

}  // namespace

std::string ProblemMessage(PositionStatus problem, std::string_view detail) {
  // A line too long is named by the limit, not by its text.
  return StatusMessage(problem, problem == PositionStatus::LineTooLong
                                    ? std::to_string(DefaultMaxLineLength)
                                    : Quoted(detail));
}

std::string_view SwappedHint(bool longitudeFirst) {
  return longitudeFirst ? "looks like latitude longitude; leave out --lonlat"
                        : "looks like longitude latitude; use --lonlat";
}

std::string LineMessage(const ConvertedLine& line, bool longitudeFirst) {
  std::string message = ProblemMessage(line.problem, line.problemDetail);
  // looksSwapped is also set on converted rows, but the hint is added here only to a failed line's
  // message.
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
  // A UTF-8 character has at most three continuation bytes, so the loop steps back at most three
  // places; if text[40] continues a two-byte character that starts at 39, end becomes 39.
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
    // C0 controls and DEL become hex escapes, so a 0x1b byte shows as the four characters "\x1b".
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
    // Lead bytes C0 and C1 could only start overlong forms, and F5 and above only points beyond
    // U+10FFFF, so they keep length 0 and are escaped.
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, point = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3, point = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, point = byte & 0x07;
    }
    // A sequence cut off by the end of the text, or broken by a non-continuation byte, escapes
    // only its lead byte; each following stray byte has length 0 and is escaped on its own turn.
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // The smallest point each length may encode: E0 80 80 decodes to 0, below 0x800, so it is
    // refused as overlong.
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

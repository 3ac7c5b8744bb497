#include "records/write/json_text.h"

namespace gridwise::records {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

// Printable ASCII other than the quote and the backslash: stands as it is.
bool IsPlain(unsigned char c) noexcept { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Bytes of the well-formed UTF-8 sequence at text[i] (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) noexcept {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char c = at(0);
  const std::size_t left = text.size() - i;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2))) return 0;
    if (c == 0xE0 && at(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && at(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3)))
      return 0;
    if (c == 0xF0 && at(1) < 0x90) return 0;   // overlong
    if (c == 0xF4 && at(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

void AppendJsonString(OutputBuffer& out, std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  out.Append('"');
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of printable ASCII that needs no escape goes out in one piece.
    std::size_t plain = i;
    while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > i) {
      out.Append(text.substr(i, plain - i));
      i = plain;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out.Append('\\');
      out.Append(static_cast<char>(c));
      ++i;
    } else if (c < 0x20) {
      const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
      out.Append(std::string_view(escaped, sizeof escaped));
      ++i;
    } else if (const std::size_t length = Utf8Length(text, i)) {
      out.Append(text.substr(i, length));
      i += length;
    } else {
      out.Append(ReplacementCharacter);
      ++i;
    }
  }
  out.Append('"');
}

}  // namespace gridwise::records

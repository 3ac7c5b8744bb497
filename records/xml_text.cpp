#include "records/xml_text.h"

#include <cstddef>
#include <cstdint>

namespace gridwise::records {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the well-formed UTF-8 character at text[i] that XML 1.0 allows,
// or 0 when the bytes there are not one.
std::size_t AllowedCharacter(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return (b0 >= 0x20 || b0 == '\t' || b0 == '\n' || b0 == '\r') ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0, least = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1Fu, least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0Fu, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF) return 0;            // overlong or beyond Unicode
  if (code >= 0xD800 && code <= 0xDFFF) return 0;            // surrogates
  if (code == 0xFFFE || code == 0xFFFF) return 0;            // not XML characters
  return length;
}

enum class Place : std::uint8_t { Either, Content, Attribute };

void AppendEscaped(std::string& out, std::string_view text, Place place) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    // An attribute value's tab and LF, written as they are, would be read
    // back as spaces (attribute-value normalisation).
    if (place == Place::Attribute && (c == '\t' || c == '\n')) {
      out += c == '\t' ? "&#9;" : "&#10;";
      ++i;
      continue;
    }
    // Quotes in character data stand for themselves, and so does '>' but
    // where it would end "]]>".
    if (place == Place::Content &&
        (c == '"' || c == '\'' || (c == '>' && !out.ends_with("]]")))) {
      out += c;
      ++i;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; ++i; continue;
      case '<': out += "&lt;"; ++i; continue;
      case '>': out += "&gt;"; ++i; continue;
      case '"': out += "&quot;"; ++i; continue;
      case '\'': out += "&apos;"; ++i; continue;
      case '\r': out += "&#13;"; ++i; continue;
      default: break;
    }
    const std::size_t length = AllowedCharacter(text, i);
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Place::Either);
}

void AppendXmlContentEscaped(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Place::Content);
}

void AppendXmlAttributeEscaped(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Place::Attribute);
}

void AppendXmlElement(std::string& out, std::string_view tag, std::string_view text,
                      XmlTextEscape escape) {
  if (text.empty()) return;
  out += '<';
  out += tag;
  out += '>';
  AppendEscaped(out, text, escape == XmlTextEscape::Content ? Place::Content : Place::Either);
  out += "</";
  out += tag;
  out += '>';
}

}  // namespace gridwise::records

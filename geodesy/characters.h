// The classes of ASCII characters the readers of positions test for, each
// named by the set it holds: the readers differ on which bytes count as a
// blank, and each keeps its own set. Locale-free, unlike <cctype>.
#pragma once

#include <string_view>

namespace gridwise {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A to Z.
constexpr bool IsUpperLetter(char c) noexcept { return c >= 'A' && c <= 'Z'; }

// A to Z and a to z.
constexpr bool IsAsciiLetter(char c) noexcept {
  return IsUpperLetter(c) || (c >= 'a' && c <= 'z');
}

// Space and tab, and a carriage return, which a CRLF line end leaves behind
// when a line is cut at its line feed: the blanks within one line.
constexpr bool IsLineBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

// The blanks within a line and the line feed: what surrounds a table's
// header name, which may stand at the end of its record.
constexpr bool IsLineBlankOrFeed(char c) noexcept { return IsLineBlank(c) || c == '\n'; }

// text without the blanks and line feeds around it (IsLineBlankOrFeed): a
// header name, a table's field, and XML's blanks around a decimal or a date.
constexpr std::string_view TrimLineBlanksOrFeeds(std::string_view text) noexcept {
  while (!text.empty() && IsLineBlankOrFeed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsLineBlankOrFeed(text.back())) text.remove_suffix(1);
  return text;
}

// What the C library's readers (strtod, atol) skip in the "C" locale: space,
// tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsCSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace gridwise

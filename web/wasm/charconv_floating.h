// std::from_chars and std::to_chars for double, which the C++ library of
// Debian's emscripten (libc++ 14) lacks; the build puts this header before
// every source (-include), so the project's code compiles as it is. Each
// follows the standard's words through the C library, whose strtod and
// printf are exact in emscripten (musl):
//  - to_chars(first, last, value, fixed, precision): printf's "%.*f";
//  - to_chars(first, last, value): the shortest digits that read back as
//    value, written fixed or in printf's %e style, whichever is shorter
//    (fixed on a tie);
//  - from_chars(first, last, value, fmt): no leading blank or '+'; "inf",
//    "infinity", "nan" in any case; an exponent only with general or
//    scientific; result_out_of_range, value untouched, where the number
//    reads as zero or infinity but is neither.
// Remove once the toolchain's library has them (libc++ 17 has to_chars,
// libc++ 20 from_chars).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format,
                                int precision) {
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.*f", precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first)
    return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  char text[400];
  int length = 0;
  if (!std::isfinite(value)) {
    length = std::snprintf(text, sizeof text, "%g", value);
  } else {
    // The fewest significant digits that read back as value, as %e writes them.
    char scientific[32];
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
      if (std::strtod(scientific, nullptr) == value) break;
    }
    // The same digits written fixed: "-d.ddde+XX" taken apart.
    const char* p = scientific;
    std::string fixed = *p == '-' ? "-" : "";
    if (*p == '-') ++p;
    std::string mantissa;
    for (; *p != 'e'; ++p)
      if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    if (exponent < 0) {
      fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
      fixed += mantissa + std::string(exponent + 1 - mantissa.size(), '0');
    } else {
      fixed += mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
    }
    if (value == 0) fixed = std::signbit(value) ? "-0" : "0";
    const std::size_t scientificLength = std::strlen(scientific);
    const std::string chosen = fixed.size() <= scientificLength ? fixed : std::string(scientific);
    length = static_cast<int>(chosen.size());
    std::memcpy(text, chosen.data(), chosen.size());
  }
  if (length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const auto startsWith = [&](const char* at, const char* word) {
    for (; *word; ++word, ++at)
      if (at >= last || lower(*at) != *word) return false;
    return true;
  };
  const char* end = nullptr;
  if (startsWith(p, "infinity")) {
    end = p + 8;
  } else if (startsWith(p, "inf")) {
    end = p + 3;
  } else if (startsWith(p, "nan")) {
    end = p + 3;
    if (end < last && *end == '(') {
      const char* q = end + 1;
      while (q < last && (digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    bool anyDigit = false, nonZero = false;
    for (; q < last && digit(*q); ++q) anyDigit = true, nonZero = nonZero || *q != '0';
    if (q < last && *q == '.') {
      const char* r = q + 1;
      bool fraction = false;
      for (; r < last && digit(*r); ++r) fraction = true, nonZero = nonZero || *r != '0';
      if (fraction || anyDigit) q = r;
      anyDigit = anyDigit || fraction;
    }
    if (!anyDigit) return {first, errc::invalid_argument};
    if (fmt != chars_format::fixed && q < last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r < last && (*r == '+' || *r == '-')) ++r;
      if (r < last && digit(*r)) {
        while (r < last && digit(*r)) ++r;
        q = r;
      }
    }
    end = q;
    const std::string text(first, end);
    const double read = std::strtod(text.c_str(), nullptr);
    if (std::isinf(read) || (read == 0 && nonZero)) return {end, errc::result_out_of_range};
    value = read;
    return {end, errc{}};
  }
  const std::string text(first, end);
  value = std::strtod(text.c_str(), nullptr);
  return {end, errc{}};
}

}  // namespace std

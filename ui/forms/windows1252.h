// The window's texts cross the forms layer as 8-bit Windows-1252 strings; the
// widgets hold QStrings. These two turn one into the other.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace gridwise::forms {

// Every byte has a character in Windows-1252 (0xBA is the degree sign º).
QString FromWindows1252(std::string_view text);

// A character with no Windows-1252 byte (typed or pasted by the user) becomes
// the converter's substitute byte 0x1A, which no reader of the core takes for
// a digit, letter or sign.
std::string ToWindows1252(const QString& text);

}  // namespace gridwise::forms

// The converter's messages as gridwise-cli frames them: a status's words
// (geodesy/status_words.h) with the text at fault made safe to show, the
// swapped-order hint, and the "gridwise-cli: FILE:LINE: " diagnostic.
#pragma once

#include <string>
#include <string_view>

#include "records/convert/line_converter.h"

namespace gridwise::records {

// The message for a line's problem; detail is the offending number or text
// as written (may be empty), quoted safely and cut when long.
std::string ProblemMessage(PositionStatus problem, std::string_view detail);

// What a latitude/longitude pair that would lie in Great Britain read the
// other way round suggests, for the order it was read in.
std::string_view SwappedHint(bool longitudeFirst);

// The message of a failed line, with the hint where it applies.
std::string LineMessage(const ConvertedLine& line, bool longitudeFirst);

// The warning for a converted pair outside Great Britain that looks swapped.
std::string SwappedWarning(bool longitudeFirst);

// "gridwise-cli: NAME:LINE: MESSAGE\n", the diagnostic for one input line.
std::string LineDiagnostic(std::string_view inputName, unsigned long long lineNumber,
                           std::string_view message);

inline constexpr std::string_view ProgramName = "gridwise-cli";

// Input bytes made safe to quote on a terminal or in a row: C0 controls, DEL,
// C1 controls and bytes that are not part of valid UTF-8 are written as
// "\x1b"; valid UTF-8 stands as it is.
std::string SafeText(std::string_view text);

// The longest front of text of at most maxBytes that does not split a UTF-8
// character.
[[nodiscard]] std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) noexcept;

}  // namespace gridwise::records

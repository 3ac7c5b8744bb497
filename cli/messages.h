// The texts of the converter's problems: the one place where they are made.
#pragma once

#include <string>
#include <string_view>

#include "cli/line_converter.h"

namespace gridwise::cli {

// The message for a line's problem; detail is the offending number as written
// (may be empty). "Wrong letters" and "Wrong numbers" are the window's texts.
std::string ProblemMessage(LineProblem problem, std::string_view detail);

// "gridwise-cli: NAME:LINE: MESSAGE\n", the diagnostic for one input line.
std::string LineDiagnostic(std::string_view inputName, unsigned long long lineNumber,
                           std::string_view message);

inline constexpr std::string_view ProgramName = "gridwise-cli";

}  // namespace gridwise::cli

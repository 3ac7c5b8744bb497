// The texts of --help and --version.
#pragma once

#include <string>
#include <string_view>

namespace gridwise::cli {

// "gridwise-cli MAJOR.MINOR\n", from the project's version in CMakeLists.txt.
extern const std::string_view VersionText;

// --help: HelpText, the tables' section with the column names, the GPX
// files', the limits and interrupts, HelpClosingText.
std::string FullHelpText();
extern const std::string_view HelpText;
extern const std::string_view HelpClosingText;

// The line after a usage error's message, which points to --help.
inline constexpr std::string_view TryHelpText = "Try 'gridwise-cli --help' for more information.\n";

}  // namespace gridwise::cli

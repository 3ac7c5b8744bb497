// The texts of --help and --version.
#pragma once

#include <string_view>

namespace gridwise::cli {

// "gridwise-cli MAJOR.MINOR\n", from the project's version in CMakeLists.txt.
extern const std::string_view VersionText;

extern const std::string_view HelpText;

// The line after a usage error's message, which points to --help.
inline constexpr std::string_view TryHelpText = "Try 'gridwise-cli --help' for more information.\n";

}  // namespace gridwise::cli

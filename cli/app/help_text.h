// The texts of --help and --version.
#pragma once

#include <string_view>

namespace gridwise::cli {

// The project's version, major.minor, from CMake's project(VERSION).
inline constexpr std::string_view VersionText = "gridwise-cli " GRIDWISE_VERSION "\n";

extern const std::string_view HelpText;

// The line after a usage error's message, which points to --help.
inline constexpr std::string_view TryHelpText = "Try 'gridwise-cli --help' for more information.\n";

}  // namespace gridwise::cli

// The conversion run: every input in turn, line by line, to standard output,
// with diagnostics on standard error.
#pragma once

#include "cli/pipeline/batch_options.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs

// Exit statuses.
inline constexpr int ExitAllConverted = 0;
inline constexpr int ExitSomeLineFailed = 1;
inline constexpr int ExitTrouble = 2;  // usage, unreadable input, unwritable output

// Returns the exit status.
int RunBatch(const Options& options);

// What the input at path holds: options.inputFormat, or by the extension.
InputFormat InputFormatOf(const Options& options, std::string_view path);

// The options a run works with: a table's output format following its input
// unless --format was given, the WGS84 positions that GPX output needs, and
// no line header where every input is a table.
Options ResolveOptions(const Options& options);

}  // namespace gridwise::cli

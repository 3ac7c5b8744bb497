// The conversion run: every input in turn, line by line, to standard output,
// with diagnostics on standard error.
#pragma once

#include "cli/pipeline/batch_options.h"

namespace gridwise::cli {

// Exit statuses.
inline constexpr int ExitAllConverted = 0;
inline constexpr int ExitSomeLineFailed = 1;
inline constexpr int ExitTrouble = 2;  // usage, unreadable input, unwritable output

// Returns the exit status.
int RunBatch(const Options& options);

}  // namespace gridwise::cli

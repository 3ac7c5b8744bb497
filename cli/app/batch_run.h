// The conversion run of gridwise-cli: its inputs opened in turn (files,
// standard input, or the --input-string TEXTs), converted by the batch on
// worker threads, to standard output, with diagnostics on standard error.
#pragma once

#include "cli/app/options.h"

namespace gridwise::cli {

// Returns the exit status.
int RunBatch(const Options& options);

}  // namespace gridwise::cli

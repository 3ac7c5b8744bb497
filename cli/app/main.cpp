// gridwise-cli: converts lines of positions between latitude/longitude and
// National Grid references. See --help.
#include <unistd.h>

#include <string>

#include "cli/pipeline/batch_run.h"
#include "cli/app/help_text.h"
#include "cli/convert/messages.h"
#include "cli/app/options.h"
#include "geodesy/grid_projection.h"

namespace {

void Print(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gridwise::cli;
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case Action::Help:
      Print(STDOUT_FILENO, HelpText);
      return ExitAllConverted;
    case Action::Version:
      Print(STDOUT_FILENO, VersionText);
      return ExitAllConverted;
    case Action::UsageError:
      Print(STDERR_FILENO, std::string(ProgramName) + ": " + line.error + "\n");
      Print(STDERR_FILENO, TryHelpText);
      return ExitTrouble;
    case Action::Convert:
      break;
  }
  gridwise::InitGridConstants();
  return RunBatch(line.options);
}

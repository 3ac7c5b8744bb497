// gridwise-cli: converts lines of positions between latitude/longitude and
// National Grid references. See --help.
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cli/app/help_text.h"
#include "cli/app/options.h"
#include "records/convert/messages.h"
#include "cli/app/batch_run.h"
#include "records/run/batch.h"

namespace {

// Writes all of text; false with errno set when a write fails.
bool Print(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Standard output closed, and any failure to write it reported: some file
// systems report a lost write only on close. Returns the exit status.
int CloseOutput(int status) {
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF && status != gridwise::records::ExitTrouble) {
    Print(STDERR_FILENO, std::string(gridwise::records::ProgramName) +
                             ": write error: " + std::strerror(errno) + "\n");
    return gridwise::records::ExitTrouble;
  }
  return status;
}

// --help and --version: the text, or the reason it could not be written.
int PrintInfo(std::string_view text) {
  if (!Print(STDOUT_FILENO, text)) {
    Print(STDERR_FILENO, std::string(gridwise::records::ProgramName) +
                             ": write error: " + std::strerror(errno) + "\n");
    return gridwise::records::ExitTrouble;
  }
  return CloseOutput(gridwise::records::ExitAllConverted);
}

// Blocks of 1 MiB and more (a wide table's records, a long chunk's output)
// mapped for themselves and given back when freed. Left to itself, glibc
// raises this threshold to the largest block freed so far and keeps such
// blocks in each worker thread's arena: eight workers converting records of
// 500,000 fields held 250 MiB where one thread needed 60.
void GiveBackLargeBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// What a run needs free to start, with room to spare: reading the command
// line, and the C++ library's own reserve for throwing std::bad_alloc, which
// it takes before main and which, when it could not, turns the first failed
// allocation into an abort with no message.
constexpr std::size_t StartingBytes = std::size_t{256} << 10;

bool RoomToStart() {
  // volatile: a compiler may otherwise drop the allocation and its free.
  void* volatile room = std::malloc(StartingBytes);
  const bool had = room != nullptr;
  std::free(room);
  return had;
}

int Main(int argc, char** argv) {
  using namespace gridwise::cli;
  using gridwise::records::ExitTrouble;
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case Action::Help:
      return PrintInfo(FullHelpText());
    case Action::Version:
      return PrintInfo(VersionText);
    case Action::UsageError:
      Print(STDERR_FILENO, std::string(ProgramName) + ": " + line.error + "\n");
      Print(STDERR_FILENO, TryHelpText);
      return ExitTrouble;
    case Action::Convert:
      break;
  }
  return CloseOutput(RunBatch(line.options));
}

}  // namespace

int main(int argc, char** argv) {
  using gridwise::records::ExitTrouble;
  GiveBackLargeBlocks();
  try {
    if (RoomToStart()) return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    // The run reports its own; this is the command line's.
  }
  Print(STDERR_FILENO, gridwise::records::OutOfMemoryMessage);
  return ExitTrouble;
}

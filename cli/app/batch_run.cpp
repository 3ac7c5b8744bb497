#include "cli/app/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/pipeline/chunk_pipeline.h"
#include "records/convert/messages.h"
#include "records/run/batch.h"
#include "records/worker_threads.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view StdinName = "<stdin>";
constexpr std::string_view InputStringName = "<input-string>";

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // nowhere left to report to
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

// True when fd is the file standard output writes to and holds bytes not yet
// read: converting it would read the run's own output, without end when
// appending. As GNU cat judges it: only when standard output is a regular file.
bool InputIsOutput(int fd, const struct stat& input) {
  struct stat output {};
  if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode)) return false;
  if (input.st_dev != output.st_dev || input.st_ino != output.st_ino) return false;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at < 0 || at < input.st_size;
}

// True when a read of fd would return at once (data or end of input waiting).
bool InputWaiting(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

ReadFunction ReadFrom(int fd) {
  return [fd](char* buffer, std::size_t size) -> long long {
    for (;;) {
      const ssize_t got = ::read(fd, buffer, size);
      if (got < 0 && errno == EINTR) continue;
      return got;
    }
  };
}

// The TEXTs of --input-string as lines: a TEXT holding line ends is several
// lines, and one that ends in a line end is not one more.
std::string InputStringLines(const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) {
    lines += text;
    if (!text.ends_with('\n')) lines += '\n';
  }
  return lines;
}

unsigned WorkerCount(unsigned threads) {
  threads = threads == 0 ? DefaultWorkerThreads() : std::min(threads, MaxWorkerThreads);
  return threads == 1 ? 0 : threads;  // one thread: convert on the reading thread
}

void ConvertFile(Batch& batch, const Options& options, const std::string& path) {
  const bool isStdin = path == "-";
  const std::string_view name = isStdin ? StdinName : std::string_view(path);
  const int fd = isStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return batch.Trouble(path, std::strerror(errno));
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (known && InputIsOutput(fd, info)) {
    batch.Trouble(path, "input file is output file");
  } else {
    // A regular file never makes the reader wait; anything else may, and
    // every line read so far is answered first.
    std::function<bool()> wouldWait;
    if (!known || !S_ISREG(info.st_mode)) wouldWait = [fd] { return !InputWaiting(fd); };
    batch.Convert(name, InputFormatOf(options.inputFormat, path), ReadFrom(fd),
                  std::move(wouldWait));
  }
  if (!isStdin) ::close(fd);
}

}  // namespace

int RunBatch(const Options& options) {
  std::vector<InputFormat> formats;
  if (!options.inputStrings.empty()) {
    formats.push_back(InputFormat::Lines);
  } else if (options.files.empty()) {
    formats.push_back(InputFormatOf(options.inputFormat, "-"));
  } else {
    for (const std::string& file : options.files)
      formats.push_back(InputFormatOf(options.inputFormat, file));
  }
  const BatchSettings settings = ResolveSettings(options, formats);
  OutputBuffer out(STDOUT_FILENO);
  const unsigned workers = WorkerCount(options.threads);
  Batch batch(settings, out, WriteError,
              [workers](ChunkRunner::Finished finished) -> std::unique_ptr<ChunkRunner> {
                if (workers == 0) return std::make_unique<InlineRunner>(std::move(finished));
                return std::make_unique<ChunkPipeline>(workers, std::move(finished));
              });
  if (!options.inputStrings.empty()) {
    const std::string lines = InputStringLines(options.inputStrings);
    batch.Convert(InputStringName, InputFormat::Lines, ReadFromMemory(lines));
  } else if (options.files.empty()) {
    ConvertFile(batch, options, "-");
  } else {
    for (const std::string& file : options.files) {
      ConvertFile(batch, options, file);
      if (batch.OutputFailed()) break;
    }
  }
  return batch.Finish();
}

}  // namespace gridwise::cli

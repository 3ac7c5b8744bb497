#include "cli/app/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/app/interrupts.h"
#include "cli/app/progress.h"
#include "cli/pipeline/chunk_pipeline.h"
#include "records/convert/messages.h"
#include "records/run/batch.h"
#include "records/worker_threads.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view StdinName = "<stdin>";
constexpr std::string_view InputStringName = "<input-string>";

// A diagnostic, whole (a failure leaves nowhere to report to).
void WriteError(std::string_view text) { WriteWhole(STDERR_FILENO, text); }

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

ReadFunction ReadFrom(int fd, ProgressLine* progress) {
  return [fd, progress](char* buffer, std::size_t size) -> long long {
    for (;;) {
      const ssize_t got = ::read(fd, buffer, size);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0 && progress) progress->Read(static_cast<std::size_t>(got));
      return got;
    }
  };
}

// The bytes left to read in the inputs, or 0 when some input's size is not
// known (a pipe, a terminal): the progress line's whole.
unsigned long long InputBytes(const std::vector<InputFile>& inputs) {
  unsigned long long total = 0;
  for (const InputFile& input : inputs) {
    struct stat info {};
    const bool isStdin = input.path == "-";
    if ((isStdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.path.c_str(), &info)) != 0 ||
        !S_ISREG(info.st_mode))
      return 0;
    off_t at = isStdin ? ::lseek(STDIN_FILENO, 0, SEEK_CUR) : 0;
    if (at < 0 || at > info.st_size) at = 0;
    total += static_cast<unsigned long long>(info.st_size - at);
  }
  return total;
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

void ConvertFile(Batch& batch, const InputFile& input, ProgressLine* progress) {
  const std::string& path = input.path;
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
    batch.Convert(name, input.format, ReadFrom(fd, progress),
                  std::move(wouldWait));
  }
  if (!isStdin) ::close(fd);
}

// The run. The batch reports running out of memory itself once it runs;
// std::bad_alloc leaves here from setting the run up, or from a message
// that could not be made.
int Run(const Options& options) {
  const std::vector<InputFile> inputs = InputFiles(options);
  std::vector<InputFormat> formats;
  if (inputs.empty()) formats.push_back(InputFormat::Lines);  // --input-string texts
  for (const InputFile& input : inputs) formats.push_back(input.format);
  const BatchSettings settings = ResolveSettings(options, formats);
  const std::string lines = InputStringLines(options.inputStrings);

  std::unique_ptr<ProgressLine> progress;
  if (ProgressWanted(options.progress, ::isatty(STDIN_FILENO) == 1,
                     ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1)) {
    // --input-string TEXTs are no file: no percentage for them.
    const unsigned long long total = InputBytes(inputs);  // none for --input-string texts
    progress = std::make_unique<ProgressLine>(WriteError, total);
  }
  Batch::Report report = WriteError;
  if (progress) report = [&progress](std::string_view text) { progress->Message(text); };

  // Each block written is whole records, and written whole before an
  // interrupt takes effect.
  OutputBuffer out([](std::string_view bytes) { return WriteWhole(STDOUT_FILENO, bytes); });
  const unsigned workers = WorkerCount(options.threads);
  Batch batch(settings, out, std::move(report),
              [workers](ChunkRunner::Finished finished) -> std::unique_ptr<ChunkRunner> {
                if (workers == 0) return std::make_unique<InlineRunner>(std::move(finished));
                return std::make_unique<ChunkPipeline>(workers, std::move(finished),
                                                       StartWorkerThread);
              });
  if (progress)
    batch.OnWritten([&progress](unsigned long long rows) { progress->Written(rows); });
  if (inputs.empty()) batch.Convert(InputStringName, InputFormat::Lines, ReadFromMemory(lines));
  for (const InputFile& input : inputs) {
    ConvertFile(batch, input, progress.get());
    if (batch.OutputFailed()) break;
  }
  const int status = batch.Finish();
  if (progress) progress->Finish();
  return status;
}

}  // namespace

int RunBatch(const Options& options) {
  try {
    return Run(options);
  } catch (const std::bad_alloc&) {
    // What stands written is whole blocks of rows; the rest is dropped.
    WriteError(OutOfMemoryMessage);
    return ExitTrouble;
  }
}

}  // namespace gridwise::cli

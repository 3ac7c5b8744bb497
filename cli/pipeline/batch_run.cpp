#include "cli/pipeline/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "cli/pipeline/chunk_pipeline.h"
#include "cli/read/line_reader.h"
#include "cli/convert/messages.h"
#include "cli/write/output_buffer.h"
#include "cli/write/row_writer.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view StdinName = "<stdin>";
constexpr std::string_view InputStringName = "<input-string>";
// More threads than this gain little, and each holds chunks of work in
// memory: 8 workers keep the whole run under 64 MiB for any input.
constexpr unsigned MaxWorkers = 8;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // nowhere left to report to
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

void ReportSystemError(std::string_view subject, int error) {
  WriteError(std::string(ProgramName) + ": " + SafeText(subject) + ": " +
             std::strerror(error) + "\n");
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

unsigned WorkerCount(unsigned threads) {
  if (threads == 0) threads = std::thread::hardware_concurrency();
  threads = std::clamp(threads, 1u, MaxWorkers);
  return threads == 1 ? 0 : threads;  // one thread: convert on the reading thread
}

class Batch {
 public:
  explicit Batch(const Options& options)
      : options_(options),
        out_(STDOUT_FILENO),
        document_(MakeRowWriter(out_, options.output)),
        pipeline_(WorkerCount(options.threads), options.convert, options.output,
                  [this](Chunk& c) { Write(c); }) {}

  int Run() {
    document_->Begin();
    if (!options_.inputStrings.empty()) {
      ConvertInputStrings();
    } else if (options_.files.empty()) {
      ConvertFile("-");
    } else {
      for (const std::string& file : options_.files) {
        ConvertFile(file);
        if (out_.Failed()) break;
      }
    }
    pipeline_.Drain();
    document_->End();
    if (!out_.Flush()) {
      ReportSystemError("write error", out_.SavedErrno());
      return ExitTrouble;
    }
    if (inputTrouble_) return ExitTrouble;
    return someLineFailed_ ? ExitSomeLineFailed : ExitAllConverted;
  }

 private:
  void ConvertInputStrings() {
    Start(InputStringName);
    for (const std::string& text : options_.inputStrings) {
      std::string_view rest = text;
      do {  // a TEXT holding line ends is several lines
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Add(line, false);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      } while (!rest.empty());
    }
    SubmitCurrent();
  }

  void ConvertFile(const std::string& path) {
    const bool isStdin = path == "-";
    const std::string_view name = isStdin ? StdinName : std::string_view(path);
    const int fd = isStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      ReportSystemError(path, errno);
      inputTrouble_ = true;
      return;
    }
    // Answer every line read so far before waiting for more, so that someone
    // typing, or a program waiting for each answer, gets it at once. A
    // regular file never makes the reader wait.
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && InputIsOutput(fd, info)) {
      WriteError(std::string(ProgramName) + ": " + SafeText(path) + ": input file is output file\n");
      inputTrouble_ = true;
      if (!isStdin) ::close(fd);
      return;
    }
    const bool mayWait = !known || !S_ISREG(info.st_mode);
    std::function<void()> beforeRead;
    if (mayWait) {
      beforeRead = [this, fd] {
        if (InputWaiting(fd)) return;
        SubmitCurrent();
        pipeline_.Drain();
        out_.Flush();
      };
    }
    LineReader reader(fd, DefaultMaxLineLength, std::move(beforeRead));
    Start(name);
    ReadLines(reader, name);
    SubmitCurrent();
    if (!isStdin) ::close(fd);
  }

  void ReadLines(LineReader& reader, std::string_view name) {
    Line line;
    for (;;) {
      switch (reader.Next(line)) {
        case ReadResult::Line:
          Add(line.text, line.tooLong);
          if (out_.Failed()) return;
          break;
        case ReadResult::End:
          return;
        case ReadResult::Error:
          ReportSystemError(name, reader.SavedErrno());
          inputTrouble_ = true;
          return;
      }
    }
  }

  void Start(std::string_view name) {
    name_ = name;
    nextLine_ = 1;
    current_ = nullptr;
  }

  void Add(std::string_view text, bool tooLong) {
    // A byte-order mark, which some editors put first, is not part of the line.
    if (nextLine_ == 1 && text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    if (!current_) {
      current_ = &pipeline_.Acquire();
      current_->Reset(name_, nextLine_);
    }
    current_->AddLine(text, tooLong);
    ++nextLine_;
    if (current_->Full()) SubmitCurrent();
  }

  void SubmitCurrent() {
    if (!current_) return;
    current_ = nullptr;
    pipeline_.Submit();
  }

  // Called in input order for every converted chunk.
  void Write(Chunk& chunk) {
    document_->AppendRows(chunk.output.Text());
    if (!chunk.diagnostics.empty()) WriteError(chunk.diagnostics);
    someLineFailed_ = someLineFailed_ || chunk.someLineFailed;
  }

  const Options& options_;
  OutputBuffer out_;
  std::unique_ptr<RowWriter> document_;  // the beginning, the end, and joining the chunks
  ChunkPipeline pipeline_;
  Chunk* current_ = nullptr;
  std::string_view name_;
  unsigned long long nextLine_ = 1;
  bool someLineFailed_ = false;
  bool inputTrouble_ = false;
};

}  // namespace

int RunBatch(const Options& options) { return Batch(options).Run(); }

}  // namespace gridwise::cli

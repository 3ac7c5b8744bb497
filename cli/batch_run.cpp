/*
 * Converts every input line into one output row, with a diagnostic on standard error for each line
 * that fails. Run picks the source: the input strings, else standard input when no files are
 * named, else each file in turn. Each line goes through ConvertOne or MarkTooLong, then through
 * Emit, which writes the row and checks the output. One ConvertedLine is reused for every line.
 * Two flags, someLineFailed_ and inputTrouble_, gather what happened, and Finish turns them into
 * the exit code once the writer has ended and the buffer has been flushed.
 */
#include "cli/batch_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/output_buffer.h"
#include "cli/row_writer.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view StdinName = "<stdin>";
constexpr std::string_view InputStringName = "<input-string>";

// Writes straight to the descriptor until all of the text is out, retrying when a signal
// interrupts the call; on any other error it gives up silently.
void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // nowhere left to report to
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

void ReportSystemError(std::string_view subject, int error) {
  WriteError(std::string(ProgramName) + ": " + std::string(subject) + ": " +
             std::strerror(error) + "\n");
}

class Batch {
 public:
  explicit Batch(const Options& options)
      : options_(options),
        out_(STDOUT_FILENO),
        writer_(out_, options.header, options.convert.sunDate.has_value()) {}

  int Run() {
    writer_.Begin();
    if (!options_.inputStrings.empty()) {
      unsigned long long number = 0;
      for (const std::string& text : options_.inputStrings) {
        std::string_view rest = text;
        // A do-while so that an empty TEXT still gives one empty line, while "a\n" gives only the
        // line "a", since rest is then empty. Numbering runs on across every TEXT.
        do {  // a TEXT holding line ends is several lines
          const std::size_t end = rest.find('\n');
          std::string_view line = rest.substr(0, end);
          if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
          // A failed output stops all the input at once, but Finish still ends the writer and
          // chooses the exit code.
          if (!ConvertOne(line, InputStringName, ++number)) return Finish();
          rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        } while (!rest.empty());
      }
    } else if (options_.files.empty()) {
      ConvertFile("-");
    } else {
      // Stops only when the output has failed; a file that cannot be opened is reported and the
      // next file is tried.
      for (const std::string& file : options_.files)
        if (!ConvertFile(file)) break;
    }
    return Finish();
  }

 private:
  // False when the output has failed and the run must stop.
  bool ConvertFile(const std::string& path) {
    const bool isStdin = path == "-";
    const std::string_view name = isStdin ? StdinName : std::string_view(path);
    // Standard input is used as it is and is never closed.
    const int fd = isStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      ReportSystemError(path, errno);
      inputTrouble_ = true;
      // Returns true so the run goes on; only the exit code records the trouble.
      return true;
    }
    // Answer each line before waiting for the next when someone may be typing
    // or a program may be waiting for it: flush before a read that can block.
    struct stat info {};
    // Anything but a regular file, or a descriptor fstat cannot examine, counts as interactive and
    // gets a flush before each read that may block.
    const bool interactive = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    LineReader reader(fd, DefaultMaxLineLength,
                      interactive ? std::function<void()>([this] { out_.Flush(); })
                                  : std::function<void()>());
    bool outputOk = ConvertLines(reader, name);
    if (!isStdin) ::close(fd);
    return outputOk;
  }

  // The per-line loop, kept in a function of its own so the compiler
  // optimises it as a unit.
  bool ConvertLines(LineReader& reader, std::string_view name) {
    Line line;
    unsigned long long number = 0;
    for (;;) {
      switch (reader.Next(line)) {
        case ReadResult::Line:
          if (line.tooLong) {
            // An overlong line still takes its own number and yields a failed row.
            MarkTooLong(converted_);
            if (!Emit(converted_, name, ++number)) return false;
          } else if (!ConvertOne(line.text, name, ++number)) {
            return false;
          }
          break;
        case ReadResult::End:
          return true;
        // A read error ends this input only; it is reported and the next file is still converted.
        case ReadResult::Error:
          ReportSystemError(name, reader.SavedErrno());
          inputTrouble_ = true;
          return true;
      }
    }
  }

  bool ConvertOne(std::string_view text, std::string_view name, unsigned long long number) {
    ConvertLine(text, options_.convert, converted_);
    return Emit(converted_, name, number);
  }

  bool Emit(const ConvertedLine& line, std::string_view name, unsigned long long number) {
    if (line.problem == LineProblem::None) {
      writer_.Row(line, {});
    } else {
      const std::string message = ProblemMessage(line.problem, line.problemDetail);
      writer_.Row(line, message);
      WriteError(LineDiagnostic(name, number, message));
      someLineFailed_ = true;
    }
    // Checked after every row so that a broken output ends the run early.
    return !out_.Failed();
  }

  int Finish() {
    writer_.End();
    // A write failure outranks every other outcome.
    if (!out_.Flush()) {
      ReportSystemError("write error", out_.SavedErrno());
      return ExitTrouble;
    }
    if (inputTrouble_) return ExitTrouble;
    return someLineFailed_ ? ExitSomeLineFailed : ExitAllConverted;
  }

  const Options& options_;
  OutputBuffer out_;
  TsvWriter writer_;
  // ConvertLine resets the fields each line relies on, so no reset is needed between lines.
  ConvertedLine converted_;
  bool someLineFailed_ = false;
  bool inputTrouble_ = false;
};

}  // namespace

int RunBatch(const Options& options) { return Batch(options).Run(); }

}  // namespace gridwise::cli

// The progress line of a long run: rows done, their rate, and how much of the
// input is read when its size is known, on one line of standard error,
// redrawn in place ("\r"). It appears once the run has taken ShowAfter, so
// short runs stay quiet; a diagnostic clears it first and it comes back at
// the next redraw; the end of the run clears it. Standard output never sees
// it. The cost on the run is a clock reading a chunk (some thousand rows).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gridwise::cli {

// "gridwise-cli: 1,234,567 rows, 812,345 rows/s, 45%": rows (records) done
// in `seconds`, and the share of totalBytes read (left out when totalBytes
// is 0: the size is not known).
std::string ProgressText(unsigned long long rows, double seconds, unsigned long long bytesRead,
                         unsigned long long totalBytes);

// Whether the line is wanted, from --progress/--no-progress (on, off, or
// unset) and the terminals: by default, when standard error is a terminal
// and neither standard input nor standard output is one (at a terminal the
// rows themselves show the progress, and a line redrawn there would mix with
// them and with what is typed).
enum class ProgressChoice { Auto, On, Off };
bool ProgressWanted(ProgressChoice choice, bool stdinTerminal, bool stdoutTerminal,
                    bool stderrTerminal) noexcept;

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration ShowAfter = std::chrono::seconds(2);
  static constexpr Clock::duration RedrawEvery = std::chrono::milliseconds(250);
  // write: puts text on standard error, whole.
  using Write = std::function<void(std::string_view text)>;

  // totalBytes: the inputs' size in bytes, 0 when not known.
  ProgressLine(Write write, unsigned long long totalBytes, Clock::time_point start = Clock::now());
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Read(std::size_t bytes) noexcept { bytesRead_ += bytes; }
  // After each chunk of rows is written; redraws the line when it is due.
  void Written(unsigned long long rows, Clock::time_point now = Clock::now()) noexcept;
  // A diagnostic for standard error: the line is cleared first.
  void Message(std::string_view text);
  // Clears the line for good (the run's end).
  void Finish();

 private:
  std::string Clearing() const;

  Write write_;
  unsigned long long totalBytes_;
  Clock::time_point start_;
  Clock::time_point nextDraw_;
  unsigned long long rows_ = 0;
  unsigned long long bytesRead_ = 0;
  std::size_t shownWidth_ = 0;  // columns of the line on screen, 0 when none
  bool finished_ = false;
};

}  // namespace gridwise::cli

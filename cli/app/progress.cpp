#include "cli/app/progress.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "records/convert/messages.h"

namespace gridwise::cli {
namespace {

// A count with thousands separators: 1234567 as "1,234,567".
std::string Grouped(unsigned long long count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace

std::string ProgressText(unsigned long long rows, double seconds, unsigned long long bytesRead,
                         unsigned long long totalBytes) {
  std::string text(records::ProgramName);
  text += ": ";
  text += Grouped(rows);
  text += rows == 1 ? " row" : " rows";
  if (seconds > 0) {
    text += ", ";
    text += Grouped(static_cast<unsigned long long>(std::llround(rows / seconds)));
    text += " rows/s";
  }
  if (totalBytes > 0) {
    // Cut, not rounded, so 100% means all of it; a file that grew stays at 100%.
    const unsigned long long percent = std::min<unsigned long long>(
        100, static_cast<unsigned long long>(100.0L * bytesRead / totalBytes));
    text += ", ";
    text += std::to_string(percent);
    text += '%';
  }
  return text;
}

bool ProgressWanted(ProgressChoice choice, bool stdinTerminal, bool stdoutTerminal,
                    bool stderrTerminal) noexcept {
  switch (choice) {
    case ProgressChoice::On: return true;
    case ProgressChoice::Off: return false;
    case ProgressChoice::Auto: break;
  }
  return stderrTerminal && !stdoutTerminal && !stdinTerminal;
}

ProgressLine::ProgressLine(Write write, unsigned long long totalBytes, Clock::time_point start)
    : write_(std::move(write)), totalBytes_(totalBytes), start_(start),
      nextDraw_(start + ShowAfter) {}

void ProgressLine::Written(unsigned long long rows, Clock::time_point now) noexcept {
  rows_ += rows;
  if (finished_ || now < nextDraw_) return;
  nextDraw_ = now + RedrawEvery;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  try {
    const std::string text = ProgressText(rows_, seconds, bytesRead_, totalBytes_);
    // Blanks over what is left of a longer line before.
    std::string line = "\r" + text;
    if (text.size() < shownWidth_) line.append(shownWidth_ - text.size(), ' ');
    write_(line);
    shownWidth_ = text.size();
  } catch (const std::bad_alloc&) {
    // No memory for the line: the run matters more; it is drawn next time.
  }
}

std::string ProgressLine::Clearing() const {
  if (shownWidth_ == 0) return {};
  return "\r" + std::string(shownWidth_, ' ') + "\r";
}

void ProgressLine::Message(std::string_view text) {
  if (shownWidth_ == 0) return write_(text);
  try {
    // One write, so the line and the diagnostic never interleave.
    write_(Clearing() + std::string(text));
  } catch (const std::bad_alloc&) {
    write_("\n");  // the line stays, and the diagnostic goes below it
    write_(text);
  }
  shownWidth_ = 0;
}

void ProgressLine::Finish() {
  if (finished_) return;
  finished_ = true;
  if (shownWidth_ > 0) write_(Clearing());
  shownWidth_ = 0;
}

}  // namespace gridwise::cli

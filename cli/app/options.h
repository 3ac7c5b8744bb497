// The command line of gridwise-cli.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/app/progress.h"
#include "records/run/batch_settings.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs

// What one run of the program is asked to do: the batch's settings, the
// threads, and the inputs.
struct Options : BatchSettings {
  unsigned threads = 0;                   // 0: one per processor (at most 8)
  ProgressChoice progress = ProgressChoice::Auto;  // --progress, --no-progress
  std::vector<std::string> inputStrings;  // --input-string TEXTs, in order
  std::vector<std::string> files;         // FILE operands; "-" is standard input
};

// A file the run reads ("-": standard input) and how it is read: as
// --in-format says, else by the name's ending.
struct InputFile {
  std::string path;
  InputFormat format = InputFormat::Lines;
};

// The files the run reads, in order: its FILE operands, or standard input
// when it has none; none when it reads --input-string texts (lines).
[[nodiscard]] std::vector<InputFile> InputFiles(const Options& options);

enum class Action { Convert, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Convert;
  Options options;
  std::string error;  // Action::UsageError: what was wrong
  bool transformChosen = false;  // --transform was given (it needs a GPS datum)
  bool datumChosen = false;      // --datum was given; else GPS, OSGB36 with --window
  // --sun-time: the clock of the sun times (it needs --sun); UK civil time
  // unless ut is asked for.
  bool sunTimeChosen = false;
  SunClock sunClock = SunClock::UkCivil;
};

// Options may come before, between or after the FILEs; "--" ends them.
// Values follow as the next argument or after '=' ("--sun=2005-06-21").
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace gridwise::cli

// The command line of gridwise-cli.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/convert/line_converter.h"
#include "cli/pipeline/batch_options.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs

enum class Action { Convert, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Convert;
  Options options;
  std::string error;  // Action::UsageError: what was wrong
  bool transformChosen = false;  // --transform was given (it needs a GPS datum)
};

// Options may come before, between or after the FILEs; "--" ends them.
// Values follow as the next argument or after '=' ("--sun=2005-06-21").
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Reads a strict YYYY-MM-DD calendar date in the span where the sun model's
// day count agrees with the calendar (1900-03-01 to 2100-02-28); the error
// says what is wrong.
bool ReadSunDate(std::string_view text, CalendarDate& date, std::string& error);

}  // namespace gridwise::cli

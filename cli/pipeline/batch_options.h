// What one conversion run is asked to do: the settings of the conversion and
// of the output, the threads, and the inputs.
#pragma once

#include <string>
#include <vector>

#include "cli/convert/line_converter.h"
#include "cli/write/row_writer.h"

namespace gridwise::cli {

struct Options {
  ConvertSettings convert;
  OutputSettings output;
  unsigned threads = 0;                   // 0: one per processor (at most 8)
  std::vector<std::string> inputStrings;  // --input-string TEXTs, in order
  std::vector<std::string> files;         // FILE operands; "-" is standard input
};

}  // namespace gridwise::cli

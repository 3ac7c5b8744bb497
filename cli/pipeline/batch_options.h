// What one conversion run is asked to do: the settings of the conversion and
// of the output, the threads, and the inputs.
#pragma once

#include <string>
#include <vector>

#include "records/convert/line_converter.h"
#include "records/write/row_writer.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs

// What an input holds (--in-format): Auto takes it from the file's extension
// (.csv, .tsv, .gpx; anything else, and standard input, is lines).
enum class InputFormat { Auto, Lines, Csv, Tsv, Gpx };

struct Options {
  ConvertSettings convert;
  OutputSettings output;
  unsigned threads = 0;                   // 0: one per processor (at most 8)
  std::vector<std::string> inputStrings;  // --input-string TEXTs, in order
  std::vector<std::string> files;         // FILE operands; "-" is standard input

  // Tables and GPX files.
  InputFormat inputFormat = InputFormat::Auto;  // --in-format
  std::string columns;                          // --columns, empty when not given
  bool formatGiven = false;  // --format was given; else a table's output follows its input
};

}  // namespace gridwise::cli

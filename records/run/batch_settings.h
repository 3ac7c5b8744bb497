// What one conversion run is asked to do, whatever front end asks: the
// settings of the conversion and of the output, and how inputs are read.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/convert/convert_settings.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

// What an input holds (--in-format): Auto takes it from the file's extension
// (.csv, .tsv, .gpx; anything else, and standard input, is lines).
enum class InputFormat { Auto, Lines, Csv, Tsv, Gpx };

struct BatchSettings {
  ConvertSettings convert;
  OutputSettings output;
  InputFormat inputFormat = InputFormat::Auto;  // --in-format
  std::string columns;                          // --columns, empty when not given
  bool formatGiven = false;  // --format was given; else a table's output follows its input
};

// What the input at path holds: asked, or by the extension when Auto.
[[nodiscard]] InputFormat InputFormatOf(InputFormat asked, std::string_view path);

// The settings a run works with for inputs of these formats (in order): a
// table's output format follows the first input unless --format was given,
// GPX and GeoJSON output need each row's WGS84 position (GeoJSON's OSGB36
// latitude and longitude properties are named so), the window's grid writes
// its 7 decimals of a degree, and no line header is written where every
// input is a table.
[[nodiscard]] BatchSettings ResolveSettings(const BatchSettings& settings,
                                            std::span<const InputFormat> formats);

}  // namespace gridwise::records

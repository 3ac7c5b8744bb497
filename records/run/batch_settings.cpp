#include "records/run/batch_settings.h"

#include <algorithm>

namespace gridwise::records {

InputFormat InputFormatOf(InputFormat asked, std::string_view path) {
  if (asked != InputFormat::Auto) return asked;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return InputFormat::Lines;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (extension == "csv") return InputFormat::Csv;
  if (extension == "tsv") return InputFormat::Tsv;
  if (extension == "gpx") return InputFormat::Gpx;
  return InputFormat::Lines;
}

BatchSettings ResolveSettings(const BatchSettings& settings,
                              std::span<const InputFormat> formats) {
  BatchSettings resolved = settings;
  if (!settings.formatGiven && !formats.empty()) {
    switch (formats.front()) {
      case InputFormat::Csv:
      case InputFormat::Gpx:  // a GPX file's points as a spreadsheet's rows
        resolved.output.format = OutputFormat::Csv;
        break;
      case InputFormat::Tsv:
        resolved.output.format = OutputFormat::Tsv;
        break;
      case InputFormat::Auto:
      case InputFormat::Lines:
        break;
    }
  }
  if (resolved.output.format == OutputFormat::Gpx) resolved.convert.gpsPosition = true;
  // A table writes its own header record; the lines' header is for lines.
  if (std::none_of(formats.begin(), formats.end(),
                   [](InputFormat f) { return f == InputFormat::Lines || f == InputFormat::Auto; }))
    resolved.output.header = false;
  return resolved;
}

}  // namespace gridwise::records

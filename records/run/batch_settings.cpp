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
  // GPX and GeoJSON (RFC 7946) hold WGS84 positions, whatever the datum of
  // the latitude and longitude columns.
  const OutputFormat format = resolved.output.format;
  if (format == OutputFormat::Gpx || format == OutputFormat::GeoJson)
    resolved.convert.gpsPosition = true;
  // Beside a GeoJSON geometry, OSGB36 figures are named as such (a GPX file's
  // points are read on WGS84 whatever --datum says).
  const bool gpxInput = std::any_of(formats.begin(), formats.end(),
                                    [](InputFormat f) { return f == InputFormat::Gpx; });
  if (format == OutputFormat::GeoJson && !gpxInput &&
      settings.convert.conversion.datum == Datum::Osgb36) {
    resolved.output.latitudeProperty = "osgb36_latitude";
    resolved.output.longitudeProperty = "osgb36_longitude";
  }
  // The window's grid writes the window's decimals.
  if (settings.convert.conversion.grid == GridModel::Window)
    resolved.output.degreeDecimals = WindowDegreeDecimals;
  // A table writes its own header record; the lines' header is for lines.
  if (std::none_of(formats.begin(), formats.end(),
                   [](InputFormat f) { return f == InputFormat::Lines || f == InputFormat::Auto; }))
    resolved.output.header = false;
  return resolved;
}

}  // namespace gridwise::records

/*
 * Settles a run's settings from what was asked and from the inputs' formats. It decides the format
 * each input is read in, the delimiters a table may use, whether the inputs can share one output,
 * and the output settings of the whole document and of each table. ResolveSettings adjusts the
 * settings once for the run. TableOutput is then called for each table with a TableOutputForm
 * shared across the run, so the first table decides the dialect, line ends and byte-order mark of
 * those after it.
 */
#include "records/run/batch_settings.h"

#include <algorithm>

namespace gridwise::records {
namespace {

bool IsLines(InputFormat format) noexcept {
  return format == InputFormat::Lines || format == InputFormat::Auto;
}

bool IsTableOutput(OutputFormat format) noexcept {
  return format == OutputFormat::Tsv || format == OutputFormat::Csv;
}

}  // namespace

InputFormat InputFormatOf(InputFormat asked, std::string_view path) {
  if (asked != InputFormat::Auto) return asked;
  const std::size_t dot = path.rfind('.');
  // A dot followed by a slash belongs to a directory, so "data.d/points" is read as lines, as is a
  // path with no dot.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return InputFormat::Lines;
  std::string extension(path.substr(dot + 1));
  // Lowercases ASCII letters only, so "Points.CSV" is read as Csv.
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (extension == "csv") return InputFormat::Csv;
  if (extension == "tsv") return InputFormat::Tsv;
  if (extension == "gpx") return InputFormat::Gpx;
  return InputFormat::Lines;
}

std::vector<TableDialect> DelimiterCandidates(const BatchSettings& settings, InputFormat format) {
  // A named delimiter is the only candidate. Otherwise a comma comes first, and the first
  // candidate is the one a one-column header takes.
  if (settings.delimiter) return {*settings.delimiter};
  if (format == InputFormat::Tsv) return {TableDialect::Tsv};
  return {TableDialect::Csv, TableDialect::Semicolon, TableDialect::Tsv};
}

std::string MixedInputsProblem(const BatchSettings& settings,
                               std::span<const InputFormat> formats,
                               std::span<const std::string> names) {
  // An explicitly given non-table output can hold rows of any shape, so mixing inputs is no
  // problem there.
  if (settings.formatGiven && !IsTableOutput(settings.output.format)) return {};
  const auto lines = std::find_if(formats.begin(), formats.end(), IsLines);
  const auto table = std::find_if_not(formats.begin(), formats.end(), IsLines);
  // The problem arises only when at least one input is read as lines (Auto counts) and at least
  // one as a table (GPX counts).
  if (lines == formats.end() || table == formats.end()) return {};
  const auto name = [&](auto at) {
    const std::string& n = names[static_cast<std::size_t>(at - formats.begin())];
    // "-" is named as standard input in the message.
    return n == "-" ? std::string("standard input") : n;
  };
  return name(lines) + " is read as lines and " + name(table) +
         " as a table: their rows have different columns, so one tsv or csv output cannot "
         "hold both; convert them in separate runs, name one reading for all with --in-format, "
         "or write --format geojson or gpx";
}

BatchSettings ResolveSettings(const BatchSettings& settings,
                              std::span<const InputFormat> formats) {
  BatchSettings resolved = settings;
  // With no format given, the first input picks a table output; lines inputs keep the existing
  // output format.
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
  // The window's grid writes the window's decimals and angle texts.
  if (settings.convert.conversion.grid == GridModel::Window) {
    resolved.output.degreeDecimals = WindowDegreeDecimals;
    resolved.output.angleRounding = AngleRounding::AsWindow;
  }
  // A table writes its own header record; the lines' header is for lines.
  if (std::none_of(formats.begin(), formats.end(), IsLines)) resolved.output.header = false;
  // --excel's byte-order mark starts the document; a table that follows its
  // input writes its own before its header.
  const bool excel = settings.spreadsheet == SpreadsheetForm::Excel &&
                     IsTableOutput(resolved.output.format);
  // Both the byte-order mark and CRLF are set only with --excel and a tsv or csv output.
  resolved.output.byteOrderMark = excel;
  resolved.output.crlf = excel;
  return resolved;
}

OutputSettings TableOutput(const BatchSettings& settings, TableOutputForm& form,
                           TableDialect dialect, bool byteOrderMark, bool crlf,
                           bool& byteOrderMarkFirst) {
  // Only the first call fills the form; later tables reuse it. A form already marked decided, as
  // Batch does for GPX, never counts as first.
  const bool first = !form.decided;
  if (first) form = {true, dialect, byteOrderMark, crlf};
  OutputSettings output = settings.output;
  // The per-table output never writes the mark itself; byteOrderMarkFirst tells the caller whether
  // to write it.
  output.byteOrderMark = false;  // the document's start is no table's
  if (!settings.formatGiven) {
    // The format comes from the shared form, not this table's dialect, so a semicolon table after
    // a comma table is written with commas.
    output.format = form.dialect == TableDialect::Tsv ? OutputFormat::Tsv : OutputFormat::Csv;
    output.semicolon = form.dialect == TableDialect::Semicolon;
  }
  switch (settings.spreadsheet) {
    case SpreadsheetForm::FollowInput:
      output.crlf = form.crlf;
      // Only the run's first table writes a mark, and only when its input started with one.
      byteOrderMarkFirst = first && form.byteOrderMark;
      break;
    case SpreadsheetForm::Excel:
      output.crlf = true;
      byteOrderMarkFirst = false;
      break;
    case SpreadsheetForm::Plain:
      output.crlf = false;
      byteOrderMarkFirst = false;
      break;
  }
  // A non-table output never gets a table's byte-order mark, whatever the spreadsheet form said.
  if (!IsTableOutput(output.format)) byteOrderMarkFirst = false;
  return output;
}

}  // namespace gridwise::records

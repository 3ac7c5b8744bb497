// What one conversion run is asked to do, whatever front end asks: the
// settings of the conversion and of the output, and how inputs are read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/convert/convert_settings.h"
#include "records/dialect.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

// What an input holds (--in-format): Auto takes it from the file's extension
// (.csv, .tsv, .gpx; anything else, and standard input, is lines).
enum class InputFormat { Auto, Lines, Csv, Tsv, Gpx };

// How a table's output is laid out for the program that opens it.
enum class SpreadsheetForm {
  FollowInput,  // the byte-order mark and CRLF line ends of the run's first table
  Excel,        // --excel: a UTF-8 byte-order mark and CRLF, whatever the input
  Plain,        // --no-excel: neither, whatever the input
};

struct BatchSettings {
  ConvertSettings convert;
  OutputSettings output;
  InputFormat inputFormat = InputFormat::Auto;  // --in-format
  std::string columns;                          // --columns, empty when not given
  bool formatGiven = false;  // --format was given; else a table's output follows its input
  std::optional<TableDialect> delimiter;  // --delimiter; else found from each table's header
  SpreadsheetForm spreadsheet = SpreadsheetForm::FollowInput;
};

// What the input at path holds: asked, or by the extension when Auto.
[[nodiscard]] InputFormat InputFormatOf(InputFormat asked, std::string_view path);

// The delimiters a table of this format may have, the first being a
// one-column header's: --delimiter's alone; a TSV's tab; a CSV's comma,
// semicolon or tab (spreadsheets call all three CSV).
[[nodiscard]] std::vector<TableDialect> DelimiterCandidates(const BatchSettings& settings,
                                                            InputFormat format);

// Why inputs of these formats (names: as the user gave them, in the same
// order) cannot go to one output, or empty when they can. Lines and tables
// (CSV, TSV, or GPX points as rows) give rows of different columns, so a TSV
// or CSV output takes one kind or the other; GeoJSON and GPX take any mix.
[[nodiscard]] std::string MixedInputsProblem(const BatchSettings& settings,
                                             std::span<const InputFormat> formats,
                                             std::span<const std::string> names);

// The settings a run works with for inputs of these formats (in order): a
// table's output format follows the first input unless --format was given,
// GPX and GeoJSON output need each row's WGS84 position (GeoJSON's OSGB36
// latitude and longitude properties are named so), the window's grid writes
// its 7 decimals of a degree, and no line header is written where every
// input is a table.
[[nodiscard]] BatchSettings ResolveSettings(const BatchSettings& settings,
                                            std::span<const InputFormat> formats);

// How the run's tables are written when their output follows the input: as
// the first table read is (its delimiter, byte-order mark and line ends), so
// that every table of the run lands in one document of one form.
struct TableOutputForm {
  bool decided = false;
  TableDialect dialect = TableDialect::Csv;
  bool byteOrderMark = false;
  bool crlf = false;
};

// The output settings of a table read with dialect (and a byte-order mark,
// CRLF line ends) in a run of these settings. form: decided here by the
// run's first table. byteOrderMarkFirst: set when this table's header must
// go after a byte-order mark (the first table, following its input).
[[nodiscard]] OutputSettings TableOutput(const BatchSettings& settings, TableOutputForm& form,
                                         TableDialect dialect, bool byteOrderMark, bool crlf,
                                         bool& byteOrderMarkFirst);

}  // namespace gridwise::records

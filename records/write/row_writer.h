// Writes converted lines as output rows: tab-separated (the default), CSV, or
// a GeoJSON FeatureCollection. Chunks of lines are written by writers of
// their own on worker threads; one more writer puts the beginning and end
// around them and joins their rows in input order.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/write/angle_columns.h"
#include "records/write/fixed_format.h"
#include "records/convert/line_converter.h"
#include "records/dialect.h"
#include "records/write/gpx_point_row.h"
#include "records/write/output_buffer.h"

namespace gridwise::records {

inline constexpr int MetreDecimals = 3;   // easting, northing: millimetres
// Latitude, longitude: 9 decimals, 0.1 mm, so that a position written and
// read back lands on the same millimetre of easting and northing (and a
// 1 m reference taken to latitude/longitude and back is itself again); the
// window's grid writes the window's 7, about 1 cm.
inline constexpr int DegreeDecimals = 9;
inline constexpr int WindowDegreeDecimals = 7;

enum class OutputFormat { Tsv, Csv, GeoJson, Gpx };

// The clock the sun columns are in, which their names say.
enum class SunClock {
  Universal,  // sunrise_ut, sunset_ut: "03:48"
  UkCivil,    // sunrise_uk, sunset_uk: "04:48 BST", the zone on each time
};

struct SunColumnNames {
  std::string_view sunrise, sunset;
};
SunColumnNames SunColumns(SunClock clock) noexcept;

struct OutputSettings {
  OutputFormat format = OutputFormat::Tsv;
  bool header = false;        // a line of column names first (TSV, CSV)
  bool sunColumns = false;    // sunrise and sunset
  SunClock sunClock = SunClock::Universal;  // as ConvertSettings::sunZone gives them
  bool squareColumn = false;  // the side of the reference's square
  AngleForm angles = AngleForm::Numbers;
  AngleRounding angleRounding = AngleRounding::Carried;  // AsWindow on the window's grid
  bool latin1 = false;        // the degree sign as the byte 0xBA, not UTF-8 °
  FixedDecimals degreeDecimals = DegreeDecimals;  // latitude and longitude columns
  // The names of the latitude and longitude columns as GeoJSON properties:
  // where they are OSGB36 they say so, beside the geometry's WGS84.
  std::string_view latitudeProperty = "latitude", longitudeProperty = "longitude";
  // CSV and TSV: how the text is laid out for the program that opens it.
  bool semicolon = false;      // csv: fields separated by ';' (as a semicolon table read)
  bool crlf = false;           // rows end in CRLF, not LF
  bool byteOrderMark = false;  // the document starts with a UTF-8 byte-order mark
};

// The dialect of CSV or TSV output: Tsv, Csv, or Semicolon for csv with
// `semicolon`. (Other formats are not tables: Csv.)
constexpr TableDialect OutputDialect(const OutputSettings& settings) noexcept {
  if (settings.format == OutputFormat::Tsv) return TableDialect::Tsv;
  return settings.format == OutputFormat::Csv && settings.semicolon ? TableDialect::Semicolon
                                                                    : TableDialect::Csv;
}

// The UTF-8 byte-order mark: Excel reads a CSV as UTF-8 only after it.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The names of the converted columns for these settings: grid_reference,
// easting, northing, latitude, longitude [, sunrise_ut, sunset_ut, or
// sunrise_uk, sunset_uk] [, square_m] (GeoJSON: the latitude and longitude
// properties' names).
std::vector<std::string_view> ConvertedColumnNames(const OutputSettings& settings);

// The columns of a table's output rows.
struct TableLayout {
  static constexpr std::size_t None = static_cast<std::size_t>(-1);
  // CSV and TSV output: the header, the input's names, the converted
  // columns' names (with a suffix where they clash), then "message". Empty
  // for other outputs.
  std::vector<std::string> header;
  std::size_t inputFields = 0;  // the input header's field count
  // GeoJSON output: the property names of the input fields, their header
  // names with "_input" added to one that a converted property or an earlier
  // field has (then a number: "_input2"). Empty for other outputs.
  std::vector<std::string> propertyNames;
  // Input columns a GPX waypoint takes its name, time and elevation from.
  std::size_t nameColumn = None, timeColumn = None, elevationColumn = None;
  TableDialect dialect = TableDialect::Csv;
  // A byte-order mark goes before the header: the run's first table had one
  // and its output follows it (with --excel the document starts with one).
  bool byteOrderMark = false;
};

// The layout of a table with this input header, for these output settings.
TableLayout MakeTableLayout(std::span<const std::string_view> inputHeader,
                            const OutputSettings& settings, TableDialect dialect);

class RowWriter {
 public:
  explicit RowWriter(OutputBuffer& out) : out_(out) {}
  virtual ~RowWriter() = default;
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // What stands before the first row and after the last.
  virtual void Begin() = 0;
  virtual void End() {}
  // message: the text for a failed line or a row with a problem (empty
  // otherwise); lineNumber: the line's number in its input.
  virtual void Row(const ConvertedLine& line, std::string_view message,
                   unsigned long long lineNumber) = 0;
  // Appends the rows another writer of the same settings wrote (a chunk's),
  // in input order.
  virtual void AppendRows(std::string_view rows) { out_.Append(rows); }

  // Tables: the header record (TSV, CSV), then rows of the input's fields
  // (re-quoted where the output needs it) followed by the converted columns
  // and the message. A failed row leaves the converted columns empty.
  // asRead: the record's bytes without its line end, when they may stand in
  // the output as they are (the output's dialect is the input's, the record
  // is well quoted, holds no CR and has the header's field count); else empty.
  virtual void TableHeader(const TableLayout& /*layout*/) {}
  virtual void TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view asRead,
                        const ConvertedLine& line, std::string_view message,
                        unsigned long long lineNumber) = 0;

  // GPX input: the steps of the file's shape before a point (or after the
  // last), which only the GPX writer writes; then each point's row, which
  // is its fields (GpxColumns) as a table row unless the writer keeps GPX's
  // shape or types.
  virtual void GpxShape(std::span<const GpxShapeStep> /*steps*/) {}
  // The file's metadata (GpxRecords::Metadata), before anything else of the
  // file, where nothing stands before it in the output.
  virtual void GpxMetadata(std::string_view /*metadata*/) {}
  virtual void GpxRow(const TableLayout& layout, std::span<const std::string_view> fields,
                      const GpxPointRow& /*point*/, const ConvertedLine& line,
                      std::string_view message, unsigned long long lineNumber) {
    TableRow(layout, fields, {}, line, message, lineNumber);
  }

 protected:
  OutputBuffer& out_;
};

[[nodiscard]] std::unique_ptr<RowWriter> MakeRowWriter(OutputBuffer& out,
                                                       const OutputSettings& settings);

// Tab-separated columns: grid reference, easting, northing, latitude,
// longitude [, sunrise, sunset] [, square]. A failed line's row holds only its
// message, a blank line gives a blank row, a comment line stands as it is, a
// missing figure shows as "-". Rows end in LF, or CRLF as the settings ask.
class TsvWriter : public RowWriter {
 public:
  TsvWriter(OutputBuffer& out, const OutputSettings& settings)
      : TsvWriter(out, settings, '\t') {}
  // The byte-order mark, when the settings ask for one, and --header's line.
  void Begin() override;
  void Row(const ConvertedLine& line, std::string_view message,
           unsigned long long lineNumber) override;
  void TableHeader(const TableLayout& layout) override;
  void TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view asRead,
                const ConvertedLine& line, std::string_view message,
                unsigned long long lineNumber) override;

 protected:
  TsvWriter(OutputBuffer& out, const OutputSettings& settings, char separator)
      : RowWriter(out),
        settings_(settings),
        separator_(separator),
        lineEnd_(settings.crlf ? "\r\n" : "\n"),
        separatorLineEnd_(separator + std::string(lineEnd_)),
        decimalComma_(DecimalComma(OutputDialect(settings))) {}
  // A field that may hold any text (a message, an angle with its marks).
  virtual void PutText(std::string_view text) { out_.Append(text); }
  char Separator() const noexcept { return separator_; }

 private:
  void PutAngles(const ConvertedLine& line);
  // The columns of a converted line, then the text `then` (the line end, or
  // what ends the row; written with the figures where no column follows).
  void PutFigures(const ConvertedLine& line, std::string_view then);
  // Commits figures written from begin to end, their decimal marks made
  // commas where the output's dialect has them.
  void CommitFigures(char* begin, char* end);

  OutputSettings settings_;
  char separator_;
  std::string_view lineEnd_;
  std::string separatorLineEnd_;  // an empty last field, and the line end
  // A semicolon table's figures are written with the decimal comma its
  // spreadsheet reads ("53,1302400"), as its own fields were.
  bool decimalComma_;
  std::string latitudeText_, longitudeText_;
  std::string fields_;  // a table row's fields, quoted, before they go out
};

}  // namespace gridwise::records

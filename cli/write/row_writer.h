// Writes converted lines as output rows: tab-separated (the default), CSV, or
// a GeoJSON FeatureCollection. Chunks of lines are written by writers of
// their own on worker threads; one more writer puts the beginning and end
// around them and joins their rows in input order.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/write/angle_columns.h"
#include "cli/convert/line_converter.h"
#include "cli/write/output_buffer.h"

namespace gridwise::cli {

inline constexpr int MetreDecimals = 3;   // easting, northing: millimetres
inline constexpr int DegreeDecimals = 7;  // latitude, longitude: about 1 cm

enum class OutputFormat { Tsv, Csv, GeoJson };

struct OutputSettings {
  OutputFormat format = OutputFormat::Tsv;
  bool header = false;        // a line of column names first (TSV, CSV)
  bool sunColumns = false;    // sunrise and sunset
  bool squareColumn = false;  // the side of the reference's square
  AngleForm angles = AngleForm::Numbers;
  bool latin1 = false;        // the degree sign as the byte 0xBA, not UTF-8 °
};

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

 protected:
  OutputBuffer& out_;
};

[[nodiscard]] std::unique_ptr<RowWriter> MakeRowWriter(OutputBuffer& out,
                                                       const OutputSettings& settings);

// Tab-separated columns: grid reference, easting, northing, latitude,
// longitude [, sunrise, sunset] [, square]. A failed line's row holds only its
// message, a blank line gives a blank row, a comment line stands as it is, a
// missing figure shows as "-".
class TsvWriter : public RowWriter {
 public:
  TsvWriter(OutputBuffer& out, const OutputSettings& settings)
      : TsvWriter(out, settings, '\t') {}
  void Begin() override;
  void Row(const ConvertedLine& line, std::string_view message,
           unsigned long long lineNumber) override;

 protected:
  TsvWriter(OutputBuffer& out, const OutputSettings& settings, char separator)
      : RowWriter(out), settings_(settings), separator_(separator) {}
  // A field that may hold any text (a message, an angle with its marks).
  virtual void PutText(std::string_view text) { out_.Append(text); }

 private:
  void PutAngles(const ConvertedLine& line);

  OutputSettings settings_;
  char separator_;
  std::string latitudeText_, longitudeText_;
};

}  // namespace gridwise::cli

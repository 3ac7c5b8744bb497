// Writes converted lines as output rows. TSV is the one form for now; other
// forms (CSV, GeoJSON) derive from RowWriter.
#pragma once

#include <string_view>

#include "cli/line_converter.h"
#include "cli/output_buffer.h"

namespace gridwise::cli {

inline constexpr int MetreDecimals = 3;   // easting, northing: millimetres
inline constexpr int DegreeDecimals = 7;  // latitude, longitude: about 1 cm

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual void Begin() = 0;
  // message: the text for a failed line (empty otherwise).
  virtual void Row(const ConvertedLine& line, std::string_view message) = 0;
  virtual void End() = 0;
};

// Tab-separated columns: grid reference, easting, northing, latitude,
// longitude [, sunrise, sunset]. A failed line's row holds only its message, a
// blank line gives a blank row, a missing figure shows as "-".
class TsvWriter final : public RowWriter {
 public:
  TsvWriter(OutputBuffer& out, bool header, bool sunColumns)
      : out_(out), header_(header), sunColumns_(sunColumns) {}
  void Begin() override;
  void Row(const ConvertedLine& line, std::string_view message) override;
  void End() override {}

 private:
  OutputBuffer& out_;
  bool header_;
  bool sunColumns_;
};

}  // namespace gridwise::cli

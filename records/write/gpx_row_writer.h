// Converted rows as GPX waypoints (--format gpx): one <wpt> per converted
// row at its WGS84 position (ConvertedLine::gps*), named from the table's
// name column when it has one and the row's is not empty, else by its grid
// reference. A row that failed, a blank line and a comment give no waypoint.
// A table's time and elevation columns are carried when they hold what GPX
// allows there (xsd:dateTime, a decimal number).
#pragma once

#include <string>

#include "records/write/row_writer.h"

namespace gridwise::records {

class GpxRowWriter final : public RowWriter {
 public:
  explicit GpxRowWriter(OutputBuffer& out) : RowWriter(out) {}
  void Begin() override;
  void End() override;
  void Row(const ConvertedLine& line, std::string_view message,
           unsigned long long lineNumber) override;
  void TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view asRead,
                const ConvertedLine& line, std::string_view message,
                unsigned long long lineNumber) override;

 private:
  std::string text_;
};

// True for xsd:dateTime text ("2024-05-01T10:15:00Z", "...:00.5+01:00").
bool IsXmlDateTime(std::string_view text) noexcept;

// True for xsd:decimal text ("12", "-3.5", ".5"; no exponent).
bool IsXmlDecimal(std::string_view text) noexcept;

}  // namespace gridwise::records

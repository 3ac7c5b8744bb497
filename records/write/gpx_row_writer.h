// Converted rows as GPX (--format gpx). A GPX file's points keep its shape:
// waypoints stay waypoints, route points stay in their routes and track
// points in their tracks and segments, with their names, times, elevations,
// descriptions and every other element (a symbol, a link, a device's
// extensions), at their positions as read; routes, tracks and segments
// without points are kept too. A point whose position could not be read
// cannot stand in GPX and is left out (its row's message says why).
//
// Other rows are waypoints: one <wpt> per converted row at its WGS84
// position (ConvertedLine::gps*), named from the table's name column when it
// has one and the row's is not empty, else by its grid reference. A row that
// failed, a blank line and a comment give no waypoint. A table's time and
// elevation columns are carried when they hold what GPX allows there
// (xsd:dateTime, a decimal number).
//
// Every point with grid figures carries them as gpx_writer.h says: the
// reference in <cmt> (before the point's own comment, see MergedComment),
// and in Gridwise's extension elements.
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
  void GpxShape(std::span<const GpxShapeStep> steps) override;
  void GpxMetadata(std::string_view metadata) override;
  void GpxRow(const TableLayout& layout, std::span<const std::string_view> fields,
              const GpxPointRow& point, const ConvertedLine& line, std::string_view message,
              unsigned long long lineNumber) override;

 private:
  std::string text_;
  std::string comment_;
};

// A GPX point's <cmt>: the grid reference, then "; " and the point's own
// comment when it has one; the own comment alone where it already begins so
// (a file Gridwise wrote, converted again) or there is no reference. The
// text is made in buffer when it must be joined.
std::string_view MergedComment(std::string_view reference, std::string_view own,
                               std::string& buffer);

// True for xsd:dateTime text ("2024-05-01T10:15:00Z", "...:00.5+01:00") of
// a real day and time: no 2024-02-30, 25:00 or offset of 15 hours, which
// would make the GPX file invalid.
bool IsXmlDateTime(std::string_view text) noexcept;


}  // namespace gridwise::records

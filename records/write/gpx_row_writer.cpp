/*
 * Turns converted rows into a GPX document. Begin and End write the header and footer, and the
 * caller must call them first and last for the output to be a document. Between them, each row is
 * built as a GpxWaypoint, rendered by the gpx_writer functions into the reused text_ string, and
 * handed to out_ in a single Append, so each point stays whole in the output blocks. Table rows
 * and plain lines become waypoints at their WGS84 position. GPX points keep their kind, texts and
 * position as read, and GpxShape and GpxMetadata write the tags around them.
 */
#include "records/write/gpx_row_writer.h"

#include <cmath>

#include "records/write/gpx_writer.h"
#include "records/xsd_decimal.h"
#include "sun/sun_dates.h"

namespace gridwise::records {
namespace {

// True only when count ASCII digits stand from text[at] on; a run that would pass the end is
// false, so Digits("12a", 0, 3) fails at 'a'.
bool Digits(std::string_view text, std::size_t at, std::size_t count) noexcept {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// A column of TableLayout::None, or one past a short row's fields, gives false and leaves text as
// it was, so callers read text only on true.
bool Field(std::span<const std::string_view> fields, std::size_t column,
           std::string_view& text) noexcept {
  if (column == TableLayout::None || column >= fields.size()) return false;
  text = fields[column];
  return true;
}

// Grid figures of a converted line for a point's <cmt> and extensions.
void PutGridFigures(const ConvertedLine& line, GpxWaypoint& point) noexcept {
  // A failed line, or a non-finite easting or northing, leaves hasGridFigures false, and the point
  // gets no Gridwise extension elements.
  if (line.kind != ConvertedLine::Kind::Converted || !std::isfinite(line.easting) ||
      !std::isfinite(line.northing))
    return;
  point.hasGridFigures = true;
  point.easting = line.easting;
  point.northing = line.northing;
  // Outside the grid's letter squares the reference stays empty: easting and northing are still
  // written, but the reference element and <cmt> are left out.
  if (line.inGrid) point.gridReference = std::string_view(line.gridRef, line.gridRefLength);
  point.comment = point.gridReference;
}

}  // namespace

std::string_view MergedComment(std::string_view reference, std::string_view own,
                               std::string& buffer) {
  // With no own comment, or one equal to the reference, the reference alone is the comment.
  if (own.empty() || own == reference) return reference;
  if (reference.empty()) return own;
  // Already led by this reference (a file Gridwise wrote, converted again).
  if (own.size() > reference.size() + 2 && own.starts_with(reference) &&
      own.substr(reference.size(), 2) == "; ")
    return own;
  // Joined example: reference "SU 123 456" and own "gate" give "SU 123 456; gate" in buffer. The
  // returned view is valid only while buffer is unchanged.
  buffer.assign(reference);
  buffer += "; ";
  buffer += own;
  return buffer;
}

bool IsXmlDateTime(std::string_view t) noexcept {
  std::size_t at = t.starts_with('-') ? 1 : 0;
  if (!Digits(t, at, 4)) return false;
  // The year's remainder by 400 is all the calendar needs (years past 9999
  // too); a negative year counts as its digits do.
  const std::size_t yearStart = at;
  // For "2024" the loop keeps 2, 20, 202, then 2024 % 400 = 24, so a long year never overflows an
  // int.
  int yearIn400 = 0;
  bool yearZero = true;
  while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
    yearZero = yearZero && t[at] == '0';
    yearIn400 = (yearIn400 * 10 + (t[at++] - '0')) % 400;
  }
  // No year 0000, and no leading zero past four digits.
  if (yearZero || (at - yearStart > 4 && t[yearStart] == '0')) return false;
  const auto expect = [&](char c) { return at < t.size() && t[at++] == c; };
  // Two digits from at on, as a number no greater than most; -1 if not.
  const auto two = [&](int most) {
    const int value = TwoDigits(t, at, most);
    at += 2;
    return value;
  };
  int month = 0, day = 0;
  // A failed or out-of-range pair gives -1, and "00" gives 0, so the < 1 test refuses both.
  if (!expect('-') || (month = two(12)) < 1) return false;
  if (!expect('-') || (day = two(31)) < 1) return false;
  // The day is checked against its month in that year, so "2024-02-30" is refused here.
  if (day > DaysInMonth(yearIn400, month)) return false;
  return expect('T') && IsTimeOfDay(t.substr(at), true);
}


void GpxRowWriter::Begin() {
  text_.clear();
  AppendGpxHeader(text_);
  out_.Append(text_);
}

void GpxRowWriter::End() {
  text_.clear();
  AppendGpxFooter(text_);
  out_.Append(text_);
}

// A plain line has no layout and no fields, so Field never finds a name, time or elevation, and
// the waypoint is named by its grid reference alone.
void GpxRowWriter::Row(const ConvertedLine& line, std::string_view message,
                       unsigned long long lineNumber) {
  TableRow(TableLayout{}, {}, {}, line, message, lineNumber);
}

void GpxRowWriter::TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                            std::string_view /*asRead*/, const ConvertedLine& line,
                            std::string_view message, unsigned long long /*lineNumber*/) {
  // A line that failed, carries a message, or has no GPS position gives no waypoint.
  if (line.kind != ConvertedLine::Kind::Converted || !message.empty() || !line.hasGps) return;
  GpxWaypoint point;
  point.latitude = line.gpsLatitude;
  point.longitude = line.gpsLongitude;
  PutGridFigures(line, point);
  std::string_view text;
  // The grid reference is the default name; a non-empty name column replaces it.
  point.name = point.gridReference;
  if (Field(fields, layout.nameColumn, text) && !text.empty()) point.name = text;
  if (Field(fields, layout.timeColumn, text) && IsXmlDateTime(text)) point.time = text;
  if (Field(fields, layout.elevationColumn, text) && IsXsdDecimal(text)) point.elevation = text;
  text_.clear();
  AppendGpxWaypoint(text_, point);
  out_.Append(text_);
}

void GpxRowWriter::GpxMetadata(std::string_view metadata) {
  if (metadata.empty()) return;
  text_.clear();
  AppendGpxMetadata(text_, metadata);
  out_.Append(text_);
}

void GpxRowWriter::GpxShape(std::span<const GpxShapeStep> steps) {
  if (steps.empty()) return;
  text_.clear();
  for (const GpxShapeStep& step : steps) AppendGpxShapeStep(text_, step);
  out_.Append(text_);
}

void GpxRowWriter::GpxRow(const TableLayout& /*layout*/,
                          std::span<const std::string_view> /*fields*/, const GpxPointRow& row,
                          const ConvertedLine& line, std::string_view /*message*/,
                          unsigned long long /*lineNumber*/) {
  // row.record is dereferenced without a check, so the caller must always set it.
  const GpxRecord& record = *row.record;
  if (record.problem != GpxPositionProblem::None) return;  // GPX has no point without one
  GpxWaypoint point;
  point.latitude = record.latitude;
  point.longitude = record.longitude;
  // The shortest form writes a position read from GPX back as the same doubles it was read as.
  point.shortestDegrees = true;
  PutGridFigures(line, point);
  point.name = row.texts.name;
  point.description = row.texts.description;
  // comment_ outlives this call, so point.comment stays valid through AppendGpxPoint.
  point.comment = MergedComment(point.gridReference, row.texts.comment, comment_);
  point.beforeName = row.texts.beforeName;
  point.afterDescription = row.texts.afterDescription;
  point.extensions = row.texts.extensions;
  // Only what GPX allows there: other text would make the document invalid.
  if (const std::string_view time = TrimXmlBlanks(row.texts.time); IsXmlDateTime(time))
    point.time = time;
  if (const std::string_view ele = TrimXmlBlanks(row.texts.elevation); IsXsdDecimal(ele))
    point.elevation = ele;
  text_.clear();
  AppendGpxPoint(text_, record.kind, point);
  out_.Append(text_);
}

}  // namespace gridwise::records

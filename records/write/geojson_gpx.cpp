// The GeoJSON features of GPX points: the point's properties typed as GPX
// types them, for map tools and scripts to use without reading texts again.
#include <charconv>
#include <cmath>
#include <string_view>

#include "records/write/geojson_writer.h"
#include "records/write/gpx_row_writer.h"  // IsXmlDateTime
#include "records/write/json_text.h"
#include "records/xsd_decimal.h"

namespace gridwise::records {
namespace {

void PutKey(OutputBuffer& out, std::string_view name) {
  out.Append('"');
  out.Append(name);
  out.Append("\":");
}

// The shortest JSON number that reads back as value (finite).
void PutShortestNumber(OutputBuffer& out, double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.Append(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void PutCountProperty(OutputBuffer& out, std::string_view name, std::uint32_t count) {
  PutKey(out, name);
  if (count == 0) {
    out.Append("null,");
    return;
  }
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, count).ptr;
  out.Append(std::string_view(text, static_cast<std::size_t>(end - text)));
  out.Append(',');
}

// A text, or null for none.
void PutTextProperty(OutputBuffer& out, std::string_view name, std::string_view text) {
  PutKey(out, name);
  if (text.empty()) {
    out.Append("null");
  } else {
    AppendJsonString(out, text);
  }
  out.Append(',');
}

// An xsd:decimal as a number; other text as written, a string.
void PutDecimalProperty(OutputBuffer& out, std::string_view name, std::string_view text) {
  std::string_view decimal = TrimXmlBlanks(text);
  if (decimal.empty()) return PutTextProperty(out, name, {});
  if (IsXsdDecimal(decimal)) {
    if (decimal.front() == '+') decimal.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(),
                                              value, std::chars_format::fixed);
    if (error == std::errc{} && end == decimal.data() + decimal.size() && std::isfinite(value)) {
      PutKey(out, name);
      PutShortestNumber(out, value);
      out.Append(',');
      return;
    }
  }
  PutTextProperty(out, name, text);
}

// An xsd:dateTime (ISO 8601) without the blanks around it; other text as
// written.
void PutTimeProperty(OutputBuffer& out, std::string_view text) {
  const std::string_view time = TrimXmlBlanks(text);
  PutTextProperty(out, "time", IsXmlDateTime(time) ? time : text);
}

}  // namespace

void GeoJsonWriter::GpxRow(const TableLayout& layout, std::span<const std::string_view> fields,
                           const GpxPointRow& point, const ConvertedLine& line,
                           std::string_view message, unsigned long long lineNumber) {
  gpxPoint_ = &point;
  TableRow(layout, fields, {}, line, message, lineNumber);
  gpxPoint_ = nullptr;
}

// kind, name, time (ISO 8601), ele (a number), desc, the route's or track's
// number and name and the segment's number, lat and lon (numbers, or the
// attributes as written when the position could not be read); null for
// what the point has not.
void GeoJsonWriter::PutGpxProperties() {
  const GpxRecord& record = *gpxPoint_->record;
  const GpxPointTexts& texts = gpxPoint_->texts;
  PutTextProperty(out_, "kind", GpxPointElement(record.kind));
  PutTextProperty(out_, "name", texts.name);
  PutTimeProperty(out_, texts.time);
  PutDecimalProperty(out_, "ele", texts.elevation);
  PutTextProperty(out_, "desc", texts.description);
  const bool route = record.kind == GpxPointKind::RoutePoint;
  const bool track = record.kind == GpxPointKind::TrackPoint;
  PutCountProperty(out_, "route", record.route);
  PutTextProperty(out_, "route_name", route ? gpxPoint_->groupName : std::string_view{});
  PutCountProperty(out_, "track", record.track);
  PutTextProperty(out_, "track_name", track ? gpxPoint_->groupName : std::string_view{});
  PutCountProperty(out_, "segment", record.segment);
  if (record.problem == GpxPositionProblem::None) {
    PutKey(out_, "lat");
    PutShortestNumber(out_, record.latitude);
    out_.Append(",\"lon\":");
    PutShortestNumber(out_, record.longitude);
    out_.Append(',');
  } else {
    PutTextProperty(out_, "lat", texts.latitude);
    PutTextProperty(out_, "lon", texts.longitude);
  }
}

}  // namespace gridwise::records

#include "records/write/gpx_row_writer.h"

#include "records/xsd_decimal.h"
#include "records/write/gpx_writer.h"

namespace gridwise::records {
namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count) noexcept {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool Field(std::span<const std::string_view> fields, std::size_t column,
           std::string_view& text) noexcept {
  if (column == TableLayout::None || column >= fields.size()) return false;
  text = fields[column];
  return true;
}

}  // namespace

bool IsXmlDateTime(std::string_view t) noexcept {
  std::size_t at = t.starts_with('-') ? 1 : 0;
  if (!Digits(t, at, 4)) return false;
  at += 4;
  while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;  // years past 9999
  const auto expect = [&](char c) { return at < t.size() && t[at++] == c; };
  if (!expect('-') || !Digits(t, at, 2)) return false;
  at += 2;
  if (!expect('-') || !Digits(t, at, 2)) return false;
  at += 2;
  if (!expect('T') || !Digits(t, at, 2)) return false;
  at += 2;
  if (!expect(':') || !Digits(t, at, 2)) return false;
  at += 2;
  if (!expect(':') || !Digits(t, at, 2)) return false;
  at += 2;
  if (at < t.size() && t[at] == '.') {
    ++at;
    if (!Digits(t, at, 1)) return false;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
  }
  if (at == t.size()) return true;
  if (t[at] == 'Z') return at + 1 == t.size();
  if (t[at] != '+' && t[at] != '-') return false;
  return t.size() == at + 6 && Digits(t, at + 1, 2) && t[at + 3] == ':' && Digits(t, at + 4, 2);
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

void GpxRowWriter::Row(const ConvertedLine& line, std::string_view message,
                       unsigned long long lineNumber) {
  TableRow(TableLayout{}, {}, {}, line, message, lineNumber);
}

void GpxRowWriter::TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view /*asRead*/,
                            const ConvertedLine& line, std::string_view message,
                            unsigned long long /*lineNumber*/) {
  if (line.kind != ConvertedLine::Kind::Converted || !message.empty() || !line.hasGps) return;
  GpxWaypoint point;
  point.latitude = line.gpsLatitude;
  point.longitude = line.gpsLongitude;
  const std::string_view gridRef =
      line.inGrid ? std::string_view(line.gridRef, line.gridRefLength) : std::string_view{};
  std::string_view text;
  if (Field(fields, layout.nameColumn, text) && !text.empty()) {
    point.name = text;
    point.description = gridRef;
  } else {
    point.name = gridRef;
  }
  if (Field(fields, layout.timeColumn, text) && IsXmlDateTime(text)) point.time = text;
  if (Field(fields, layout.elevationColumn, text) && IsXsdDecimal(text)) point.elevation = text;
  text_.clear();
  AppendGpxWaypoint(text_, point);
  out_.Append(text_);
}

}  // namespace gridwise::records

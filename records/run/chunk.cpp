#include "records/run/chunk.h"

#include <charconv>
#include <memory>
#include <vector>

#include "records/convert/messages.h"
#include "records/read/csv_records.h"
#include "records/read/line_blocks.h"
#include "records/read/table_messages.h"
#include "records/xsd_decimal.h"

namespace gridwise::records {

void Chunk::Reset() {
  kind = ChunkKind::Lines;
  settings = nullptr;
  outputSettings = nullptr;
  inputName = {};
  firstLine = 0;
  // Memory held past a few blocks' worth came from a long record: give it back.
  if (input.capacity() > 4 * LineBlockBytes) std::string().swap(input);
  input.clear();
  tooLong = false;
  table = nullptr;
  tableHeader = false;
  gpx = nullptr;
  gpxBegin = gpxEnd = 0;
  gpxMetadata = false;
  ClearResult();
}

void Chunk::ClearResult() noexcept {
  output.ClearAndShrink(OutputBytes);
  if (diagnostics.capacity() > 4 * LineBlockBytes) std::string().swap(diagnostics);
  diagnostics.clear();
  someLineFailed = false;
  records = 0;
}

namespace {

// What a converted or failed record adds to the diagnostics.
void Report(Chunk& chunk, const ConvertedLine& converted, std::string_view message,
            unsigned long long line, bool longitudeFirst) {
  ++chunk.records;
  if (!message.empty()) {
    chunk.diagnostics += LineDiagnostic(chunk.inputName, line, message);
    chunk.someLineFailed = true;
  } else if (converted.looksSwapped) {
    chunk.diagnostics += LineDiagnostic(chunk.inputName, line, SwappedWarning(longitudeFirst));
  }
}

void ConvertLines(Chunk& chunk, RowWriter& writer) {
  const ConvertSettings& settings = *chunk.settings;
  ConvertedLine converted;
  if (chunk.tooLong) {
    MarkTooLong(converted);
    const std::string message = LineMessage(converted, settings.longitudeFirst);
    writer.Row(converted, message, chunk.firstLine);
    Report(chunk, converted, message, chunk.firstLine, settings.longitudeFirst);
    return;
  }
  LineSplitter lines(chunk.input);
  std::string_view text;
  // Each line is read one ahead of its conversion, so that the memory its
  // conversion needs (OSTN15's nodes) is asked for while the line before it
  // is converted and written.
  const auto readNext = [&](LineReading& reading) {
    if (!lines.Next(text)) return false;
    reading = ClassifyLine(text, settings);
    PrepareReading(reading, settings);
    return true;
  };
  // Two readings in turn, the line's and the next one's.
  LineReading readings[2];
  bool more = readNext(readings[0]);
  for (unsigned long long line = chunk.firstLine; more; ++line) {
    const LineReading& reading = readings[(line - chunk.firstLine) % 2];
    more = readNext(readings[(line - chunk.firstLine + 1) % 2]);
    ConvertReading(reading, settings, converted);
    std::string message;
    if (converted.problem != PositionStatus::Ok)
      message = LineMessage(converted, settings.longitudeFirst);
    writer.Row(converted, message, line);
    Report(chunk, converted, message, line, settings.longitudeFirst);
  }
}

void ConvertTableRecords(Chunk& chunk, RowWriter& writer) {
  const TableInput& table = *chunk.table;
  const TableRowRule& rule = table.rule;
  if (chunk.tableHeader) writer.TableHeader(table.layout);
  ConvertedLine converted;
  // A record past the bound, skipped by the reader or come whole within a
  // read: a row of its message alone either way.
  const auto tooLong = [&](unsigned long long line) {
    const std::string message = TooLongRecordMessage(MaxRecordBytes);
    MarkTooLong(converted);
    writer.TableRow(table.layout, {}, {}, converted, message, line);
    Report(chunk, converted, message, line, rule.settings.longitudeFirst);
  };
  if (chunk.tooLong) return tooLong(chunk.firstLine);
  RecordSplitter splitter(chunk.input, rule.dialect, chunk.firstLine);
  Record record;
  std::vector<std::string_view> fields;
  TableRowScratch scratch;
  // Fields stand in the output as read where its dialect is the input's.
  const OutputFormat format = chunk.outputSettings->format;
  const bool sameDialect = (format == OutputFormat::Csv || format == OutputFormat::Tsv) &&
                           OutputDialect(*chunk.outputSettings) == rule.dialect;
  for (;;) {
    const std::size_t start = splitter.Offset();
    // A blank line is a record with no fields: a row with no position.
    if (!splitter.Next(record)) break;
    if (record.length > MaxRecordBytes) {
      tooLong(record.firstLine);
      continue;
    }
    std::string_view asRead;
    if (sameDialect && record.problem == RecordProblem::None &&
        record.FieldCount() == rule.headerFields) {
      asRead = std::string_view(chunk.input).substr(start, splitter.Offset() - start);
      if (asRead.ends_with('\n')) asRead.remove_suffix(1);
      if (asRead.ends_with('\r')) asRead.remove_suffix(1);
      if (asRead.find('\r') != std::string_view::npos) asRead = {};
    }
    fields.clear();
    fields.reserve(record.FieldCount());
    for (std::size_t i = 0; i < record.FieldCount(); ++i) fields.push_back(record.Field(i));
    const std::string message = ConvertTableRow(fields, record.problem, rule, scratch, converted);
    writer.TableRow(table.layout, fields, asRead, converted, message, record.firstLine);
    Report(chunk, converted, message, record.firstLine, rule.settings.longitudeFirst);
  }
}

// A number as text, or nothing for 0 (no route, track or segment).
std::string_view CountText(unsigned number, char (&buffer)[16]) {
  if (number == 0) return {};
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// A point's degrees as the shortest decimal that reads back as the same
// double, without an exponent, as GPX writes them.
std::string_view DegreesText(double degrees, char (&buffer)[XsdDecimalCapacity]) {
  return {buffer, static_cast<std::size_t>(WriteXsdDecimal(buffer, degrees) - buffer)};
}

// A GPX coordinate as the conversion step takes a number read from a line.
PairNumber AsPairNumber(double degrees, std::string_view text) noexcept {
  PairNumber number;
  number.value = degrees;
  number.signed_ = degrees < 0;
  number.text = text;
  return number;
}

// "first; second", or whichever is not empty.
std::string Joined(std::string first, std::string_view second) {
  if (!first.empty() && !second.empty()) first += "; ";
  first += second;
  return first;
}

// What the file's shape brings before a point (or after the last): the
// steps for the writer, and a message for a route's or track's name that
// was cut, at the line of its start tag.
void ConvertGpxShape(Chunk& chunk, RowWriter& writer, std::size_t next, bool gpxOutput,
                     std::vector<GpxShapeStep>& steps) {
  chunk.gpx->ShapeBefore(next, steps);
  for (const GpxShapeStep& step : steps) {
    if (step.group == nullptr) continue;
    // Its other elements reach GPX output only.
    const bool leftOut = gpxOutput && step.group->otherLeftOut;
    if (!step.group->nameCut && !leftOut) continue;
    chunk.diagnostics += LineDiagnostic(
        chunk.inputName, step.group->line,
        GpxGroupCutMessage(step.group->kind, step.group->nameCut, leftOut, MaxGpxTokenBytes));
    chunk.someLineFailed = true;
  }
  writer.GpxShape(steps);
}

// GPX points go to the conversion as the numbers the reader made of them;
// their row is the point's columns (GpxColumns), then the converted ones.
void ConvertGpxPoints(Chunk& chunk, RowWriter& writer) {
  const TableInput& table = *chunk.table;
  const ConvertSettings& settings = table.rule.settings;
  const GpxRecords& points = *chunk.gpx;
  // A file's metadata, and a point's, route's or track's other elements,
  // reach GPX output only: their messages are for it alone.
  const bool gpxOutput = chunk.outputSettings->format == OutputFormat::Gpx;
  if (chunk.tableHeader) writer.TableHeader(table.layout);
  if (chunk.gpxMetadata) {
    writer.GpxMetadata(points.Metadata());
    if (points.MetadataLeftOut() && gpxOutput) {
      chunk.diagnostics += LineDiagnostic(chunk.inputName, points.MetadataLine(),
                                          GpxMetadataLeftOutMessage(MaxGpxTokenBytes));
      chunk.someLineFailed = true;
    }
  }
  ConvertedLine converted;
  std::vector<GpxShapeStep> steps;
  char counts[3][16], latitude[XsdDecimalCapacity], longitude[XsdDecimalCapacity];
  for (std::size_t i = chunk.gpxBegin; i < chunk.gpxEnd; ++i) {
    ConvertGpxShape(chunk, writer, i, gpxOutput, steps);
    const GpxRecord& point = points.Data()[i];
    GpxPointRow row;
    row.record = &point;
    row.texts = points.Texts(point);
    if (const GpxGroupRecord* group = points.GroupOf(point)) row.groupName = points.Name(*group);
    std::string message;
    std::string_view lat, lon;
    if (point.problem == GpxPositionProblem::None) {
      lat = DegreesText(point.latitude, latitude);
      lon = DegreesText(point.longitude, longitude);
      ConvertReading(NumberPairReading{AsPairNumber(point.latitude, lat),
                                       AsPairNumber(point.longitude, lon)},
                     settings, converted);
      if (converted.problem != PositionStatus::Ok)
        message = LineMessage(converted, settings.longitudeFirst);
    } else {
      // Both attributes stay in the row as written, whichever is at fault.
      lat = row.texts.latitude;
      lon = row.texts.longitude;
      const bool aboutLatitude = point.problem == GpxPositionProblem::BadLatitude ||
                                 point.problem == GpxPositionProblem::LatitudeOutOfRange;
      message = GpxPositionMessage(point.problem, aboutLatitude ? lat : lon);
      converted = ConvertedLine{};
      converted.kind = ConvertedLine::Kind::Failed;
      converted.problem = PositionStatus::NotAPosition;
    }
    // A point's <cmt> and other elements reach GPX output only.
    const std::uint8_t cut = gpxOutput ? point.cutTexts
                                       : static_cast<std::uint8_t>(
                                             point.cutTexts &
                                             ~(GpxCommentCut | GpxOtherElementsLeftOut));
    message = Joined(std::move(message), GpxCutTextMessage(cut, MaxGpxTokenBytes));
    const std::string_view fields[] = {
        GpxPointElement(point.kind),
        row.texts.name,
        row.texts.time,
        row.texts.elevation,
        row.texts.description,
        CountText(point.route, counts[0]),
        point.kind == GpxPointKind::RoutePoint ? row.groupName : std::string_view{},
        CountText(point.track, counts[1]),
        point.kind == GpxPointKind::TrackPoint ? row.groupName : std::string_view{},
        CountText(point.segment, counts[2]),
        lat,
        lon};
    static_assert(std::size(fields) == std::size(GpxColumns));
    writer.GpxRow(table.layout, fields, row, converted, message, point.line);
    Report(chunk, converted, message, point.line, settings.longitudeFirst);
  }
  if (chunk.gpxEnd == points.Size()) ConvertGpxShape(chunk, writer, points.Size(), gpxOutput, steps);
}

}  // namespace

void ConvertChunk(Chunk& chunk) {
  const std::unique_ptr<RowWriter> writer = MakeRowWriter(chunk.output, *chunk.outputSettings);
  switch (chunk.kind) {
    case ChunkKind::Lines: return ConvertLines(chunk, *writer);
    case ChunkKind::Table: return ConvertTableRecords(chunk, *writer);
    case ChunkKind::Gpx: return ConvertGpxPoints(chunk, *writer);
  }
}

}  // namespace gridwise::records

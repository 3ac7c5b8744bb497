/*
 * Reads a whole GPX file into held points on the first Fill, then hands them out as chunks of up
 * to GpxChunkPoints points, all sharing one fixed table rule and layout built from GpxColumns.
 * Only the first chunk carries the header, and the file's metadata only when the source is first
 * in its run; a file that fails to read or parse gives Trouble and no points.
 */
#include "records/run/gpx_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "records/convert/messages.h"
#include "records/read/table_messages.h"

namespace gridwise::records {
namespace {

constexpr std::size_t GpxReadBytes = std::size_t{1} << 16;  // a read's size
// Where a column stands in GpxColumns.
constexpr std::size_t GpxColumn(std::string_view name) {
  // Evaluated at compile time; a name not in GpxColumns would give the array's size.
  return static_cast<std::size_t>(std::find(std::begin(GpxColumns), std::end(GpxColumns), name) -
                                  std::begin(GpxColumns));
}

}  // namespace

GpxSource::GpxSource(std::string_view name, ReadFunction read, const ConvertSettings& settings,
                     const OutputSettings& output, bool firstInRun)
    : name_(name), read_(std::move(read)), output_(output), firstInRun_(firstInRun) {
  TableRowRule& rule = table_.rule;
  rule.columns = {TablePositionKind::LatLong, GpxColumn("lat"), GpxColumn("lon")};
  rule.settings = settings;
  // GPX coordinates are GPS positions, taken as ETRS89 latitude before longitude whatever the
  // run's settings say.
  rule.settings.conversion.datum = Datum::Etrs89;  // GPS positions
  rule.settings.input = InputKind::LatLong;
  rule.settings.longitudeFirst = false;
  rule.headerFields = std::size(GpxColumns);
  rule.dialect = TableDialect::Csv;
  table_.layout = MakeTableLayout(GpxColumns, output, TableDialect::Csv);
}

SourceResult GpxSource::ReadAll() {
  GpxReader reader;
  GpxParts parts;
  std::vector<char> buffer(GpxReadBytes);
  for (;;) {
    const long long got = read_(buffer.data(), buffer.size());
    if (got < 0) return Fail(std::strerror(errno));
    const GpxStatus status =
        reader.Feed({buffer.data(), static_cast<std::size_t>(got)}, got == 0, parts);
    for (const GpxPoint& point : parts.points) points_.Add(point);
    for (const GpxGroup& group : parts.groups) points_.Add(group);
    parts.Clear();
    if (status == GpxStatus::Done) {
      points_.SetMetadata(reader.Metadata(), reader.MetadataLeftOut(), reader.MetadataLine());
      break;
    }
    // An error, or input ending while the reader still asks for more, drops every point held so
    // far, so the file gives no rows.
    if (status != GpxStatus::More || got == 0) {
      points_.Clear();
      return Fail(SafeText(GpxErrorMessage(reader.Error())));
    }
  }
  read_whole_ = true;
  return SourceResult::Chunk;
}

SourceResult GpxSource::Fill(Chunk& chunk) {
  const bool first = !read_whole_;
  if (first && ReadAll() != SourceResult::Chunk) return SourceResult::Trouble;
  // Points remain, or this is the first call: even a file of no points gives one empty chunk
  // (gpxBegin = gpxEnd = 0) so that its header is written. With 2500 points the calls give
  // [0,1024), [1024,2048), [2048,2500), then End.
  if (!first && next_ == points_.Size()) return SourceResult::End;
  chunk.kind = ChunkKind::Gpx;
  chunk.outputSettings = &output_;
  chunk.inputName = name_;
  chunk.table = &table_;
  chunk.tableHeader = first;
  chunk.gpxMetadata = first && firstInRun_;
  chunk.gpx = &points_;
  chunk.gpxBegin = next_;
  chunk.gpxEnd = std::min(points_.Size(), next_ + GpxChunkPoints);
  chunk.firstLine = next_ < points_.Size() ? points_.Data()[next_].line : 0;
  next_ = chunk.gpxEnd;
  return SourceResult::Chunk;
}

}  // namespace gridwise::records

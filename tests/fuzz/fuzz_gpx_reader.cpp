// Any bytes as GPX, fed to expat in two blocks: never a crash, never more
// than the caps hold, every point's texts within their bound, and the held
// points' shape whole (every route, track and segment opened and closed, as
// many as the file has). With the first byte odd the bytes are instead a
// waypoint's name and description written by the GPX writer: the document it
// gives always reads back, with one point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/gpx_reader.h"
#include "records/read/gpx_records.h"
#include "records/write/gpx_writer.h"

using namespace gridwise::records;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  GpxParts parts;
  std::vector<GpxPoint>& points = parts.points;

  if (data[0] & 1) {
    const std::size_t half = bytes.size() / 2;
    std::string document;
    AppendGpxHeader(document);
    GpxWaypoint waypoint;
    waypoint.latitude = 52.5 + data[1] / 1000.0;
    waypoint.longitude = -1.5;
    waypoint.name = bytes.substr(0, half);
    waypoint.description = bytes.substr(half);
    AppendGpxWaypoint(document, waypoint);
    AppendGpxFooter(document);
    GpxReader reader;
    Require(reader.Feed(document, true, parts) == GpxStatus::Done);
    Require(points.size() == 1);
    Require(points[0].problem == GpxPositionProblem::None);
    // Printable ASCII, tabs and line feeds come back as they went.
    const auto plain = [](std::string_view text) {
      if (text.size() > MaxGpxTokenBytes) return false;
      for (const char c : text) {
        if (!((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n')) return false;
      }
      return true;
    };
    if (plain(waypoint.name)) Require(points[0].name == waypoint.name);
    if (plain(waypoint.description)) Require(points[0].description == waypoint.description);
    return 0;
  }

  // A small token cap, so that the fuzzer reaches it.
  GpxReader reader(MaxGpxBytes, MaxGpxPoints, 64);
  const std::size_t cut = std::min<std::size_t>(data[1], bytes.size());
  GpxStatus status = reader.Feed(bytes.substr(0, cut), false, parts);
  if (status == GpxStatus::More) status = reader.Feed(bytes.substr(cut), true, parts);
  Require(status != GpxStatus::More);
  if (status != GpxStatus::Done) {
    Require(!reader.Error().message.empty());
    Require(reader.Error().line >= 1 && reader.Error().column >= 1);
    return 0;
  }
  GpxRecords records;
  for (const GpxPoint& point : points) {
    Require(point.name.size() <= 64 && point.time.size() <= 64 &&
            point.elevation.size() <= 64 && point.description.size() <= 64);
    if (point.problem == GpxPositionProblem::None) {
      Require(point.latitude >= -90 && point.latitude <= 90);
      Require(point.longitude >= -180 && point.longitude <= 180);
    }
    records.Add(point);
  }
  unsigned routes = 0, tracks = 0, segments = 0;
  for (const GpxGroup& group : parts.groups) {
    Require(group.name.size() <= 64);
    Require(group.number == (group.kind == GpxGroupKind::Route ? ++routes : ++tracks));
    segments += group.segments;
    records.Add(group);
  }
  // The shape: balanced, and as many routes, tracks and segments as read.
  std::vector<GpxShapeStep> steps;
  int depth = 0;
  unsigned opened[3] = {0, 0, 0};
  for (std::size_t next = 0; next <= records.Size(); ++next) {
    records.ShapeBefore(next, steps);
    for (const GpxShapeStep& step : steps) {
      switch (step.kind) {
        case GpxShapeStep::Kind::OpenRoute: ++opened[0], ++depth; break;
        case GpxShapeStep::Kind::OpenTrack: ++opened[1], ++depth; break;
        case GpxShapeStep::Kind::OpenSegment: ++opened[2], ++depth; break;
        case GpxShapeStep::Kind::CloseRoute:
        case GpxShapeStep::Kind::CloseTrack:
        case GpxShapeStep::Kind::CloseSegment: --depth; break;
      }
      Require(depth >= 0 && depth <= 2);
    }
    if (next < records.Size()) {
      const GpxRecord& point = records.Data()[next];
      Require(depth == (point.kind == GpxPointKind::Waypoint     ? 0
                        : point.kind == GpxPointKind::RoutePoint ? 1
                                                                 : 2));
    }
  }
  Require(depth == 0);
  Require(opened[0] == routes && opened[1] == tracks && opened[2] == segments);
  return 0;
}

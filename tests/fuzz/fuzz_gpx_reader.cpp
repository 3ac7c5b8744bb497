// Any bytes as GPX, fed to expat in two blocks: never a crash, never more
// than the caps hold, every point's texts within their bound. With the first
// byte odd the bytes are instead a waypoint's name and description written by
// the GPX writer: the document it gives always reads back, with one point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/gpx_reader.h"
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
  std::vector<GpxPoint> points;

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
    Require(reader.Feed(document, true, points) == GpxStatus::Done);
    Require(points.size() == 1);
    Require(points[0].problem == GpxPositionProblem::None);
    // Printable ASCII, tabs and line feeds come back as they went.
    const auto plain = [](std::string_view text) {
      if (text.size() > MaxGpxTextBytes) return false;
      for (const char c : text) {
        if (!((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n')) return false;
      }
      return true;
    };
    if (plain(waypoint.name)) Require(points[0].name == waypoint.name);
    if (plain(waypoint.description)) Require(points[0].description == waypoint.description);
    return 0;
  }

  GpxReader reader;
  const std::size_t cut = std::min<std::size_t>(data[1], bytes.size());
  GpxStatus status = reader.Feed(bytes.substr(0, cut), false, points);
  if (status == GpxStatus::More) status = reader.Feed(bytes.substr(cut), true, points);
  Require(status != GpxStatus::More);
  if (status != GpxStatus::Done) {
    Require(!reader.Error().message.empty());
    Require(reader.Error().line >= 1 && reader.Error().column >= 1);
  }
  for (const GpxPoint& point : points) {
    Require(point.name.size() <= MaxGpxTextBytes && point.time.size() <= MaxGpxTextBytes &&
            point.elevation.size() <= MaxGpxTextBytes &&
            point.description.size() <= MaxGpxTextBytes);
    if (point.problem == GpxPositionProblem::None) {
      Require(point.latitude >= -90 && point.latitude <= 90);
      Require(point.longitude >= -180 && point.longitude <= 180);
    }
  }
  return 0;
}

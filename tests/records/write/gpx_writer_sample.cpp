// Writes a GPX document of awkward waypoints and a track of two segments to
// stdout, for gpx_writer_check.py to read back with real GPX and XML parsers.
#include <cstdio>
#include <string>
#include <string_view>

#include "records/write/gpx_writer.h"

int main() {
  using gridwise::records::GpxPointKind;
  using gridwise::records::GpxShapeStep;
  using gridwise::records::GpxWaypoint;
  std::string out;
  gridwise::records::AppendGpxHeader(out);
  const auto waypoint = [](double latitude, double longitude, std::string_view name,
                            std::string_view description) {
    GpxWaypoint p;
    p.latitude = latitude;
    p.longitude = longitude;
    p.name = name;
    p.description = description;
    return p;
  };
  GpxWaypoint points[] = {
      waypoint(53.0684972, -4.0762306, "SH 60986 54381", "Yr Wyddfa"),
      waypoint(51.4778, -0.0014, "Fish & <chips> \"quoted\" 'single'", ""),
      waypoint(-0.000000001, 0.0, "", ""),
      waypoint(50.0, -5.0, "ctrl\x01\x1f and tab\t", "bad utf8 \xC3 \xFF\xFE end, cr\r\nlf"),
      waypoint(57.1, -3.1, "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x97\xBB", ""),
  };
  points[0].elevation = "1085";
  points[0].time = "2024-06-21T04:43:00Z";
  points[0].comment = points[0].gridReference = "SH 60986 54381";
  points[0].hasGridFigures = true;
  points[0].easting = 260986;
  points[0].northing = 354381.25;
  for (const GpxWaypoint& p : points) gridwise::records::AppendGpxWaypoint(out, p);
  // A track "Walk & talk": a segment of two points (positions as read, the
  // shortest decimals), then one of one point outside the grid's squares.
  const auto step = [&](GpxShapeStep::Kind kind, std::string_view name = {}) {
    GpxShapeStep s;
    s.kind = kind;
    s.name = name;
    gridwise::records::AppendGpxShapeStep(out, s);
  };
  const auto trackPoint = [&](double latitude, double longitude) {
    GpxWaypoint p;
    p.latitude = latitude;
    p.longitude = longitude;
    p.shortestDegrees = true;
    return p;
  };
  step(GpxShapeStep::Kind::OpenTrack, "Walk & talk");
  step(GpxShapeStep::Kind::OpenSegment);
  for (const double latitude : {54.4, 54.400000000000006}) {
    GpxWaypoint p = trackPoint(latitude, -3.2);
    p.elevation = "100.5";
    gridwise::records::AppendGpxPoint(out, GpxPointKind::TrackPoint, p);
  }
  step(GpxShapeStep::Kind::CloseSegment);
  step(GpxShapeStep::Kind::OpenSegment);
  GpxWaypoint outside = trackPoint(0.00001, -30);
  outside.hasGridFigures = true;
  outside.easting = -3000000.5;
  gridwise::records::AppendGpxPoint(out, GpxPointKind::TrackPoint, outside);
  step(GpxShapeStep::Kind::CloseSegment);
  step(GpxShapeStep::Kind::CloseTrack);
  gridwise::records::AppendGpxFooter(out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

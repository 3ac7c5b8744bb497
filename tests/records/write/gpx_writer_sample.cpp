// Writes a GPX document of awkward waypoints to stdout, for
// gpx_writer_check.py to read back with real GPX and XML parsers.
#include <cstdio>
#include <string>

#include "records/write/gpx_writer.h"

int main() {
  using gridwise::records::GpxWaypoint;
  std::string out;
  gridwise::records::AppendGpxHeader(out);
  const GpxWaypoint points[] = {
      {53.0684972, -4.0762306, "SH 60986 54381", "1085", "2024-06-21T04:43:00Z", "Yr Wyddfa"},
      {51.4778, -0.0014, "Fish & <chips> \"quoted\" 'single'", "", "", ""},
      {-0.000000001, 0.0, "", "", "", ""},
      {50.0, -5.0, "ctrl\x01\x1f and tab\t", "", "", "bad utf8 \xC3 \xFF\xFE end, cr\r\nlf"},
      {57.1, -3.1, "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x97\xBB", "", "", ""},
  };
  for (const GpxWaypoint& p : points) gridwise::records::AppendGpxWaypoint(out, p);
  gridwise::records::AppendGpxFooter(out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

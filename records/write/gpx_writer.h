// A GPX 1.1 document of waypoints, written as rows arrive: the header, one
// <wpt> per converted row (each chunk of rows can be written on its own
// thread and the pieces joined in order), then the footer.
//
// Texts are escaped for XML 1.0: & < > " ' as entities, CR as &#13; (so it
// survives line-end normalisation), and whatever XML 1.0 cannot hold (control
// bytes other than tab, LF and CR, bytes that are not UTF-8, U+FFFE, U+FFFF)
// as U+FFFD, the replacement character.
#pragma once

#include <string>
#include <string_view>

namespace gridwise::records {

// Decimals of the latitude and longitude written: 1e-8 degree is about
// 1 mm on the ground, finer than any grid reference.
inline constexpr int GpxDecimals = 8;

struct GpxWaypoint {
  double latitude = 0, longitude = 0;  // degrees, north and east positive (WGS84); finite
  std::string_view name;         // written when not empty
  // The caller passes only an elevation that reads as a decimal number and a
  // time that reads as xsd:dateTime; GPX readers reject other text there.
  std::string_view elevation;    // metres as written; <ele> when not empty
  std::string_view time;         // <time> when not empty
  std::string_view description;  // <desc> when not empty
};

// The XML declaration and the <gpx> start tag.
void AppendGpxHeader(std::string& out);

void AppendGpxWaypoint(std::string& out, const GpxWaypoint& waypoint);

// The </gpx> end tag.
void AppendGpxFooter(std::string& out);

// text escaped as XML character data or an attribute value (see above).
void AppendXmlEscaped(std::string& out, std::string_view text);

}  // namespace gridwise::records

// A GPX 1.1 document, written as rows arrive: the header, the points (each
// chunk of rows can be written on its own thread and the pieces joined in
// order), the routes, tracks and segments around them, then the footer.
//
// Every point Gridwise writes carries its grid reference in <cmt>, and its
// reference, easting and northing in <extensions>, as elements of Gridwise's
// own namespace (GridwiseGpxNamespace, prefix "gridwise"), which GPX readers
// that do not know it pass over. A point read from GPX keeps its other
// elements, its extensions among them.
//
// Texts are escaped for XML 1.0: & < > " ' as entities, CR as &#13; (so it
// survives line-end normalisation), and whatever XML 1.0 cannot hold (control
// bytes other than tab, LF and CR, bytes that are not UTF-8, U+FFFE, U+FFFF)
// as U+FFFD, the replacement character.
#pragma once

#include <string>
#include <string_view>

#include "records/read/gpx_reader.h"
#include "records/read/gpx_records.h"
#include "records/xml_text.h"

namespace gridwise::records {

// Decimals of a computed latitude and longitude: 1e-8 degree is about 1 mm
// on the ground, finer than any grid reference.
inline constexpr int GpxDecimals = 8;

struct GpxWaypoint {
  double latitude = 0, longitude = 0;  // degrees, north and east positive (WGS84); finite
  // The latitude and longitude as the shortest decimals that read back as the
  // same doubles (a position read from GPX stays as it was), instead of
  // GpxDecimals decimals (a position computed).
  bool shortestDegrees = false;
  std::string_view name;         // written when not empty
  // The caller passes only an elevation that reads as a decimal number and a
  // time that reads as xsd:dateTime; GPX readers reject other text there.
  std::string_view elevation;    // metres as written; <ele> when not empty
  std::string_view time;         // <time> when not empty
  std::string_view comment;      // <cmt> when not empty
  std::string_view description;  // <desc> when not empty
  // Other elements as XML text, each followed by a NUL, written as they are
  // where GPX 1.1 puts them (GpxPoint::beforeName, afterDescription,
  // extensions): the caller vouches for the text.
  std::string_view beforeName, afterDescription, extensions;
  // The extension elements: the reference (when in the grid's letter squares)
  // and the easting and northing, metres to MetreDecimals.
  bool hasGridFigures = false;
  std::string_view gridReference;
  double easting = 0, northing = 0;  // finite
};

// The XML declaration and the <gpx> start tag.
void AppendGpxHeader(std::string& out);

// A <wpt>, <rtept> or <trkpt>, indented for where it stands.
void AppendGpxPoint(std::string& out, GpxPointKind kind, const GpxWaypoint& point);

inline void AppendGpxWaypoint(std::string& out, const GpxWaypoint& waypoint) {
  AppendGpxPoint(out, GpxPointKind::Waypoint, waypoint);
}

// The start tag of a route or track (with its <name>), a segment's start
// tag, or an end tag.
void AppendGpxShapeStep(std::string& out, const GpxShapeStep& step);

// A file's <metadata> held as XML text (GpxRecords::Metadata), first after
// the header.
void AppendGpxMetadata(std::string& out, std::string_view metadata);

// The </gpx> end tag.
void AppendGpxFooter(std::string& out);

}  // namespace gridwise::records

/*
 * Builds GPX 1.1 text into a std::string. AppendGpxHeader opens <gpx> with the GPX and Gridwise
 * namespaces, AppendGpxMetadata, AppendGpxShapeStep and AppendGpxPoint add the body, and
 * AppendGpxFooter closes it. Nothing here checks nesting: the caller's order of shape steps and
 * points decides that route and track points fall inside their <rte>, <trk> and <trkseg>.
 * PointIndent only matches the indentation to where each kind stands. Texts go through
 * AppendXmlElement, while held elements are copied as they are.
 */
#include "records/write/gpx_writer.h"

#include <cstdint>

#include "records/write/fixed_format.h"
#include "records/write/row_writer.h"
#include "records/xsd_decimal.h"

namespace gridwise::records {
namespace {

// Empty text writes nothing, so optional children such as an absent <time> simply do not appear.
void AppendElement(std::string& out, std::string_view indent, std::string_view tag,
                   std::string_view text) {
  if (text.empty()) return;
  out += indent;
  AppendXmlElement(out, tag, text);
  out += '\n';
}

// A read position uses the shortest round-tripping decimal; a computed one is written with
// GpxDecimals decimals through WriteFixed.
void AppendDegrees(std::string& out, double degrees, bool shortest) {
  if (shortest) {
    char text[XsdDecimalCapacity];
    out.append(text, WriteXsdDecimal(text, degrees));
    return;
  }
  char text[FixedTextCapacity];
  out.append(text, WriteFixed(text, degrees, GpxDecimals));
}

// The tag goes out unescaped in the gridwise prefix; the metres are written to MetreDecimals
// decimals.
void AppendMetres(std::string& out, std::string_view indent, std::string_view tag, double metres) {
  char text[FixedTextCapacity];
  out += indent;
  out += "<gridwise:";
  out += tag;
  out += '>';
  out.append(text, WriteFixed(text, metres, MetreDecimals));
  out += "</gridwise:";
  out += tag;
  out += ">\n";
}

// Elements held as XML text, each followed by a NUL, one a line.
void AppendHeldElements(std::string& out, std::string_view indent, std::string_view held) {
  // "<a/>\0<b/>\0" gives two lines, one per element; the loop ends when nothing is left after the
  // last NUL.
  while (!held.empty()) {
    const std::size_t end = held.find('\0');
    out += indent;
    out += held.substr(0, end);
    out += '\n';
    // With no NUL left, substr took the rest, which was written as the last line.
    if (end == std::string_view::npos) break;
    held.remove_prefix(end + 1);
  }
}

// Blanks before a point's start tag: under <gpx>, <rte> or <trkseg>.
std::string_view PointIndent(GpxPointKind kind) {
  switch (kind) {
    case GpxPointKind::Waypoint: return "  ";
    case GpxPointKind::RoutePoint: return "    ";
    case GpxPointKind::TrackPoint: return "      ";
  }
  // Reached only for a kind value outside the enum's three cases.
  return "  ";
}

}  // namespace

void AppendGpxHeader(std::string& out) {
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"gridwise-cli\" xmlns=\"";
  out += Gpx11Namespace;
  out += "\"\n     xmlns:gridwise=\"";
  out += GridwiseGpxNamespace;
  out += "\">\n";
}

void AppendGpxPoint(std::string& out, GpxPointKind kind, const GpxWaypoint& point) {
  const std::string_view tag = GpxPointElement(kind);
  const std::string_view indent = PointIndent(kind);
  out += indent;
  out += '<';
  out += tag;
  out += " lat=\"";
  AppendDegrees(out, point.latitude, point.shortestDegrees);
  out += "\" lon=\"";
  AppendDegrees(out, point.longitude, point.shortestDegrees);
  const bool empty = point.name.empty() && point.elevation.empty() && point.time.empty() &&
                     point.comment.empty() && point.description.empty() &&
                     !point.hasGridFigures && point.beforeName.empty() &&
                     point.afterDescription.empty() && point.extensions.empty();
  // A point with no child to write closes its start tag as an empty element.
  if (empty) {
    out += "\"/>\n";
    return;
  }
  out += "\">\n";
  std::string child(indent);
  child += "  ";
  // The order of a point's children is fixed by the GPX schema: ele, time,
  // magvar, geoidheight, name, cmt, desc, src, link, ..., extensions.
  AppendElement(out, child, "ele", point.elevation);
  AppendElement(out, child, "time", point.time);
  AppendHeldElements(out, child, point.beforeName);
  AppendElement(out, child, "name", point.name);
  AppendElement(out, child, "cmt", point.comment);
  AppendElement(out, child, "desc", point.description);
  AppendHeldElements(out, child, point.afterDescription);
  // <extensions> is written when the point has grid figures or held extensions, with the Gridwise
  // elements before the held ones.
  if (point.hasGridFigures || !point.extensions.empty()) {
    out += child;
    out += "<extensions>\n";
    std::string grandchild = child + "  ";
    if (point.hasGridFigures) {
      AppendElement(out, grandchild, "gridwise:reference", point.gridReference);
      AppendMetres(out, grandchild, "easting", point.easting);
      AppendMetres(out, grandchild, "northing", point.northing);
    }
    AppendHeldElements(out, grandchild, point.extensions);
    out += child;
    out += "</extensions>\n";
  }
  out += indent;
  out += "</";
  out += tag;
  out += ">\n";
}

void AppendGpxShapeStep(std::string& out, const GpxShapeStep& step) {
  using Kind = GpxShapeStep::Kind;
  switch (step.kind) {
    case Kind::OpenRoute:
    case Kind::OpenTrack:
      // Routes and tracks open the same way: name, the held elements after it, then extensions.
      // The element stays open until a CloseRoute or CloseTrack step.
      out += step.kind == Kind::OpenRoute ? "  <rte>\n" : "  <trk>\n";
      AppendElement(out, "    ", "name", step.name);
      AppendHeldElements(out, "    ", step.afterName);
      if (!step.extensions.empty()) {
        out += "    <extensions>\n";
        AppendHeldElements(out, "      ", step.extensions);
        out += "    </extensions>\n";
      }
      return;
    case Kind::CloseRoute: out += "  </rte>\n"; return;
    case Kind::CloseTrack: out += "  </trk>\n"; return;
    case Kind::OpenSegment: out += "    <trkseg>\n"; return;
    case Kind::CloseSegment: out += "    </trkseg>\n"; return;
  }
}

// The metadata elements go at the two-space indent of children of <gpx>.
void AppendGpxMetadata(std::string& out, std::string_view metadata) {
  AppendHeldElements(out, "  ", metadata);
}

void AppendGpxFooter(std::string& out) { out += "</gpx>\n"; }

}  // namespace gridwise::records

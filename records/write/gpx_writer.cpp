#include "records/write/gpx_writer.h"

#include <cstdint>

#include "records/write/fixed_format.h"
#include "records/write/row_writer.h"
#include "records/xsd_decimal.h"

namespace gridwise::records {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the well-formed UTF-8 character at text[i] that XML 1.0 allows,
// or 0 when the bytes there are not one.
std::size_t AllowedCharacter(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return (b0 >= 0x20 || b0 == '\t' || b0 == '\n' || b0 == '\r') ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0, least = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1Fu, least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0Fu, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF) return 0;            // overlong or beyond Unicode
  if (code >= 0xD800 && code <= 0xDFFF) return 0;            // surrogates
  if (code == 0xFFFE || code == 0xFFFF) return 0;            // not XML characters
  return length;
}

void AppendElement(std::string& out, std::string_view indent, std::string_view tag,
                   std::string_view text) {
  if (text.empty()) return;
  out += indent;
  out += '<';
  out += tag;
  out += '>';
  AppendXmlEscaped(out, text);
  out += "</";
  out += tag;
  out += ">\n";
}

void AppendDegrees(std::string& out, double degrees, bool shortest) {
  if (shortest) {
    char text[XsdDecimalCapacity];
    out.append(text, WriteXsdDecimal(text, degrees));
    return;
  }
  char text[FixedTextCapacity];
  out.append(text, WriteFixed(text, degrees, GpxDecimals));
}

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

// Blanks before a point's start tag: under <gpx>, <rte> or <trkseg>.
std::string_view PointIndent(GpxPointKind kind) {
  switch (kind) {
    case GpxPointKind::Waypoint: return "  ";
    case GpxPointKind::RoutePoint: return "    ";
    case GpxPointKind::TrackPoint: return "      ";
  }
  return "  ";
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; ++i; continue;
      case '<': out += "&lt;"; ++i; continue;
      case '>': out += "&gt;"; ++i; continue;
      case '"': out += "&quot;"; ++i; continue;
      case '\'': out += "&apos;"; ++i; continue;
      case '\r': out += "&#13;"; ++i; continue;
      default: break;
    }
    const std::size_t length = AllowedCharacter(text, i);
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

void AppendGpxHeader(std::string& out) {
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"gridwise-cli\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
      "     xmlns:gridwise=\"";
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
                     !point.hasGridFigures;
  if (empty) {
    out += "\"/>\n";
    return;
  }
  out += "\">\n";
  std::string child(indent);
  child += "  ";
  // The order of a point's children is fixed by the GPX schema: ele, time,
  // name, cmt, desc, ..., extensions.
  AppendElement(out, child, "ele", point.elevation);
  AppendElement(out, child, "time", point.time);
  AppendElement(out, child, "name", point.name);
  AppendElement(out, child, "cmt", point.comment);
  AppendElement(out, child, "desc", point.description);
  if (point.hasGridFigures) {
    out += child;
    out += "<extensions>\n";
    std::string grandchild = child + "  ";
    if (!point.gridReference.empty()) {
      out += grandchild;
      out += "<gridwise:reference>";
      AppendXmlEscaped(out, point.gridReference);
      out += "</gridwise:reference>\n";
    }
    AppendMetres(out, grandchild, "easting", point.easting);
    AppendMetres(out, grandchild, "northing", point.northing);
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
      out += step.kind == Kind::OpenRoute ? "  <rte>\n" : "  <trk>\n";
      AppendElement(out, "    ", "name", step.name);
      return;
    case Kind::CloseRoute: out += "  </rte>\n"; return;
    case Kind::CloseTrack: out += "  </trk>\n"; return;
    case Kind::OpenSegment: out += "    <trkseg>\n"; return;
    case Kind::CloseSegment: out += "    </trkseg>\n"; return;
  }
}

void AppendGpxFooter(std::string& out) { out += "</gpx>\n"; }

}  // namespace gridwise::records

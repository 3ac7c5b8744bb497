#include "records/read/gpx_reader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <new>

#include "records/read/table_messages.h"
#include "records/read/xml_fragment.h"
#include "records/xml_text.h"
#include "records/xsd_decimal.h"

namespace gridwise::records {
namespace {

// expat hands namespaced names as URI, this separator, local name.
constexpr char kNamespaceSeparator = '\n';

// Bytes handed to expat at once (its length argument is an int).
constexpr std::size_t kParseStep = std::size_t{1} << 20;

enum class Element : std::uint8_t {
  Gpx, Route, Track, Segment, Point, PointExtensions, GroupExtensions,
  KeptText,  // a text a row, a route or track, or the file's metadata keeps
  Other,
};

// Where GPX 1.1 puts a point's element that Gridwise does not read.
enum class Slot : std::uint8_t { BeforeName, AfterDescription, Extensions };

Slot SlotOf(std::string_view name) noexcept {
  for (std::string_view before : {"magvar", "geoidheight"})
    if (name == before) return Slot::BeforeName;
  for (std::string_view after : {"src", "link", "sym", "type", "fix", "sat", "hdop", "vdop",
                                 "pdop", "ageofdgpsdata", "dgpsid"})
    if (name == after) return Slot::AfterDescription;
  return Slot::Extensions;
}

// The longest grid reference Gridwise puts before a point's own comment,
// with the "; " after it: "SH 67431 61098; ".
constexpr std::size_t kMostReferenceBefore = 16;

// Where text may be cut at or before at: never within a UTF-8 character.
std::size_t CharacterBoundary(std::string_view text, std::size_t at) noexcept {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Ends one element of a point's other elements held as text (see
// GpxPoint::beforeName).
constexpr char kElementEnd = '\0';

// <tag>text</tag> as an element made up by the reader (GPX 1.0's made GPX
// 1.1's) is held: as XmlFragmentWriter holds one read from a file, so that
// the file written, read again, holds the same text.
void AppendHeldElement(std::string& out, std::string_view tag, std::string_view text) {
  AppendXmlElement(out, tag, text, XmlTextEscape::Content);
}

// <link href="href"><text>text</text></link>, held as AppendHeldElement
// holds an element: GPX 1.0's <url> and <urlname> made one.
void AppendHeldLink(std::string& out, std::string_view href, std::string_view text) {
  out += "<link href=\"";
  AppendXmlAttributeEscaped(out, href);
  out += "\">";
  AppendHeldElement(out, "text", text);
  out += "</link>";
}

// Bytes of an unfinished token kept to name it in a message.
constexpr std::size_t kTokenHeadBytes = 40;

// "the <trkpt> tag", "a comment": what an unfinished token is, from its first
// bytes. Within a DOCTYPE, names and quoted literals are tokens of their own.
std::string TokenKind(std::string_view head) {
  if (head.starts_with("<!--")) return "a comment";
  if (head.starts_with("<?")) return "a processing instruction";
  if (head.starts_with("<!")) return "a declaration";
  if (!head.starts_with('<')) {
    const std::size_t shown = 16;
    return "the token \"" + std::string(head.substr(0, shown)) +
           (head.size() > shown ? "...\"" : "\"");
  }
  const bool end = head.starts_with("</");
  head.remove_prefix(end ? 2 : 1);
  std::size_t length = 0;
  while (length < head.size() && length < 32 &&
         std::string_view(" \t\r\n/>=\"'").find(head[length]) == std::string_view::npos)
    ++length;
  return std::string(end ? "the end tag </" : "the <") + std::string(head.substr(0, length)) +
         (end ? ">" : "> tag");
}

// A strict xsd:decimal, surrounding XML blanks allowed.
bool ReadDecimal(std::string_view text, double& value) noexcept {
  text = TrimXmlBlanks(text);
  if (!IsXsdDecimal(text)) return false;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

struct GpxReader::State {
  XML_Parser parser = nullptr;
  std::size_t maxBytes = 0;
  std::size_t fed = 0;
  std::size_t maxPoints = 0;
  std::size_t pointsRead = 0;
  std::size_t maxToken = 0;
  std::size_t parsed = 0;  // bytes handed to expat
  // The first bytes of the token expat holds unfinished, and where it starts.
  std::string tokenHead;
  std::size_t tokenStart = 0;
  GpxError error;
  std::string rootNamespace;
  std::vector<Element> open;  // elements open now, outermost first
  GpxParts* out = nullptr;
  GpxPoint point;
  GpxGroup group;  // the route or track open now
  // A point's other element being held as text, with its own elements
  // (capturing counts those open), where to, and GPX 1.0's <url> and
  // <urlname>, made one <link> where the <url> stood.
  XmlFragmentWriter fragment{Gpx11Namespace, "gridwise", GridwiseGpxNamespace};
  std::size_t capturing = 0;
  std::string* captured = nullptr;
  std::string discarded;  // Gridwise's own extension elements
  // The text of Gridwise's own <reference> among them (its first bytes),
  // which a file Gridwise wrote also has first in the point's <cmt>.
  std::string previousReference;
  bool readingReference = false;
  // GPX 1.0's <url> and <urlname> of the point and of the route or track.
  struct LinkParts {
    std::string url, name;
    std::size_t at = 0;  // where in the elements after the name or description
    bool cut = false;
    void Clear() {
      url.clear();
      name.clear();
      cut = false;
    }
  };
  LinkParts pointLink, groupLink;
  // The file's <metadata>, or GPX 1.0's fields of the file until <gpx> ends.
  std::string metadata;
  bool metadataLeftOut = false;
  unsigned long metadataLine = 0;
  struct FileFields {
    std::string name, desc, author, email, url, urlName, time, keywords, bounds;
  } file;
  // The text being kept, if any, and where to say that it was cut.
  std::string* text = nullptr;
  std::size_t textCap = 0;  // the most of it kept
  bool* cutMark = nullptr;  // where a cut is marked: a link's, or fileCut
  bool fileCut = false;     // one of GPX 1.0's texts of the file was cut
  std::uint8_t textCutBit = 0;  // a Gpx*Cut bit of point.cutTexts; 0: group.nameCut
  unsigned routes = 0, tracks = 0, segments = 0;

  unsigned long Line() const { return static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)); }
  unsigned long Column() const {
    return static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1;
  }

  void Fail(GpxStatus status, std::string message) {
    if (error.status != GpxStatus::More) return;
    error.status = status;
    error.line = Line();
    error.column = Column();
    error.message = std::move(message);
    XML_StopParser(parser, XML_FALSE);
  }

  void StartPoint(GpxPointKind kind, const XML_Char** attributes) {
    point = GpxPoint{};
    pointLink.Clear();
    previousReference.clear();
    point.kind = kind;
    point.line = Line();
    point.column = Column();
    if (kind == GpxPointKind::RoutePoint) point.route = routes;
    if (kind == GpxPointKind::TrackPoint) {
      point.track = tracks;
      point.segment = segments;
    }
    const char* lat = nullptr;
    const char* lon = nullptr;
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      const std::string_view name(a[0]);
      if (name == "lat") lat = a[1];
      if (name == "lon") lon = a[1];
    }
    // The first problem found is the point's; both attributes are kept.
    auto read = [this](const char* text, double& value, double limit, GpxPositionProblem missing,
                       GpxPositionProblem bad, GpxPositionProblem range) {
      if (point.problem != GpxPositionProblem::None) return;
      if (text == nullptr) {
        point.problem = missing;
      } else if (!ReadDecimal(text, value)) {
        point.problem = bad;
      } else if (!(value >= -limit && value <= limit)) {
        point.problem = range;
      }
    };
    read(lat, point.latitude, 90, GpxPositionProblem::MissingLatitude,
         GpxPositionProblem::BadLatitude, GpxPositionProblem::LatitudeOutOfRange);
    read(lon, point.longitude, 180, GpxPositionProblem::MissingLongitude,
         GpxPositionProblem::BadLongitude, GpxPositionProblem::LongitudeOutOfRange);
    if (point.problem != GpxPositionProblem::None) {
      point.latitude = point.longitude = 0;
      if (lat != nullptr) point.latitudeText = lat;
      if (lon != nullptr) point.longitudeText = lon;
    }
  }

  void StartGroup(GpxGroupKind kind, unsigned number) {
    group = GpxGroup{};
    groupLink.Clear();
    group.kind = kind;
    group.number = number;
    group.pointsBefore = pointsRead;
    group.line = Line();
    group.column = Column();
  }

  // Keeps the text of the element starting now (a repeated element: the last
  // one counts).
  Element KeepText(std::string& kept, std::uint8_t cutBit) {
    text = &kept;
    cutMark = nullptr;
    // A comment may come led by the grid reference a file Gridwise wrote put
    // before it, which is dropped at the point's end (DropPreviousReference):
    // room for it, so that converting such a file again cuts nothing more.
    textCap = cutBit == GpxCommentCut ? maxToken + kMostReferenceBefore : maxToken;
    textCutBit = cutBit;
    kept.clear();
    if (cutBit != 0) {
      point.cutTexts &= static_cast<std::uint8_t>(~cutBit);
    } else {
      group.nameCut = false;
    }
    return Element::KeptText;
  }

  // Holds the element starting now, and all within it, as text in into.
  Element Capture(std::string& into, const XmlName& name, const XML_Char** attributes,
               bool asGpx) {
    fragment.Rename(rootNamespace, asGpx ? Gpx11Namespace : std::string_view());
    captured = &into;
    capturing = 1;
    fragment.Start(into, name, attributes, kNamespaceSeparator);
    return Element::Other;
  }

  // Keeps GPX 1.0's <url> or <urlname> (into, one of link's) for a link
  // among links; a text cut marks the link.
  Element KeepLinkText(LinkParts& link, std::string& into, const std::string& links) {
    if (&into == &link.url) link.at = links.size();
    return KeepMarkedText(into, link.cut);
  }

  // Keeps the text of the element starting now in into, a cut marking cut
  // rather than a point's or group's own texts.
  Element KeepMarkedText(std::string& into, bool& cut) {
    text = &into;
    into.clear();
    textCutBit = 0;
    textCap = maxToken;
    cutMark = &cut;
    return Element::KeptText;
  }

  // A point's element: a text a row keeps, its extensions, or one held as
  // text where GPX 1.1 puts it. Returns what stands open now.
  Element StartPointElement(const XmlName& full, const XML_Char** attributes) {
    const std::string_view name = full.local;
    if (full.uri == GridwiseGpxNamespace) return StartOwnElement(full, attributes), Element::Other;
    if (full.uri != rootNamespace) return Capture(point.extensions, full, attributes, false);
    if (name == "extensions") return Element::PointExtensions;
    if (name == "name") return KeepText(point.name, GpxNameCut);
    if (name == "time") return KeepText(point.time, GpxTimeCut);
    if (name == "ele") return KeepText(point.elevation, GpxElevationCut);
    if (name == "desc") return KeepText(point.description, GpxDescriptionCut);
    if (name == "cmt") return KeepText(point.comment, GpxCommentCut);
    if (name == "url") return KeepLinkText(pointLink, pointLink.url, point.afterDescription);
    if (name == "urlname") return KeepLinkText(pointLink, pointLink.name, point.afterDescription);
    switch (SlotOf(name)) {
      case Slot::BeforeName: return Capture(point.beforeName, full, attributes, true);
      case Slot::AfterDescription: return Capture(point.afterDescription, full, attributes, true);
      case Slot::Extensions: break;
    }
    return Capture(point.extensions, full, attributes, false);
  }


  // Gridwise's own elements in a point (a file Gridwise wrote, in its
  // <extensions>, or standing in the point as GPX 1.0 allows) are written
  // afresh with the new figures; the reference's text is noted.
  void StartOwnElement(const XmlName& full, const XML_Char** attributes) {
    discarded.clear();
    readingReference = full.local == "reference";
    Capture(discarded, full, attributes, false);
  }

  // An element of the file's own namespace (GPX 1.0's, or none) with no
  // place in GPX 1.1, held as it was.
  void AppendAsItWas(std::string& out, std::string_view tag, std::string_view text) {
    out += '<';
    out += tag;
    out += " xmlns=\"";
    AppendXmlAttributeEscaped(out, rootNamespace);
    out += "\">";
    AppendXmlContentEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
  }

  // A file Gridwise wrote, converted again: the grid reference it put first
  // in <cmt> is no part of the point's own comment, and the new one takes
  // its place (with other settings, or the point moved, it is another).
  void DropPreviousReference() {
    const std::string_view before = TrimXmlBlanks(previousReference);
    if (before.empty() || !point.comment.starts_with(before)) return;
    const std::string_view rest = std::string_view(point.comment).substr(before.size());
    if (rest.empty()) {
      point.comment.clear();
    } else if (rest.starts_with("; ")) {
      point.comment.erase(0, before.size() + 2);
    }
  }

  // A route's or track's element other than its points and segments: its
  // name, its extensions, or one held as text. Returns what stands open now.
  Element StartGroupElement(const XmlName& full, const XML_Char** attributes) {
    const std::string_view name = full.local;
    if (full.uri != rootNamespace) return Capture(group.extensions, full, attributes, false);
    if (name == "name") return KeepText(group.name, 0);
    if (name == "extensions") return Element::GroupExtensions;
    if (name == "url") return KeepLinkText(groupLink, groupLink.url, group.afterName);
    if (name == "urlname") return KeepLinkText(groupLink, groupLink.name, group.afterName);
    const bool afterName = name == "cmt" || name == "desc" || name == "src" || name == "link" ||
                           name == "number" || name == "type";
    return Capture(afterName ? group.afterName : group.extensions, full, attributes, afterName);
  }


  // GPX 1.0's <url> and <urlname> as GPX 1.1's <link>, where the <url> was;
  // a <urlname> alone is kept as it was, with the extensions.
  void KeepLink(LinkParts& link, std::string& links, std::string& extensions) {
    if ((link.url.empty() && link.name.empty()) || link.cut) return;
    // An anyURI's blanks at either end are not part of it.
    const std::string_view href = TrimXmlBlanks(link.url);
    std::string held;
    if (href.empty()) {
      AppendAsItWas(held, "urlname", link.name);
      held += kElementEnd;
      extensions += held;
      return;
    }
    AppendHeldLink(held, href, link.name);
    held += kElementEnd;
    links.insert(std::min(link.at, links.size()), held);
  }

  // GPX 1.0's texts of the file, standing in <gpx> itself.
  std::string* FileField(std::string_view name) noexcept {
    if (name == "name") return &file.name;
    if (name == "desc") return &file.desc;
    if (name == "author") return &file.author;
    if (name == "email") return &file.email;
    if (name == "url") return &file.url;
    if (name == "urlname") return &file.urlName;
    if (name == "time") return &file.time;
    if (name == "keywords") return &file.keywords;
    return nullptr;
  }

  // GPX 1.0's fields of the file as GPX 1.1's <metadata>, in its order:
  // name, desc, author (name and email), link, time, keywords, bounds, and
  // extensions for what has no place in GPX 1.1.
  void KeepFileFields() {
    std::string held;
    AppendHeldElement(held, "name", file.name);
    AppendHeldElement(held, "desc", file.desc);
    const std::size_t at = file.email.rfind('@');
    const bool email = at != std::string::npos && at > 0 && at + 1 < file.email.size();
    if (!file.author.empty() || email) {
      held += "<author>";
      AppendHeldElement(held, "name", file.author);
      if (email) {
        held += "<email id=\"";
        AppendXmlAttributeEscaped(held, std::string_view(file.email).substr(0, at));
        held += "\" domain=\"";
        AppendXmlAttributeEscaped(held, std::string_view(file.email).substr(at + 1));
        held += "\"></email>";
      }
      held += "</author>";
    }
    if (const std::string_view href = TrimXmlBlanks(file.url); !href.empty())
      AppendHeldLink(held, href, file.urlName);
    AppendHeldElement(held, "time", file.time);
    AppendHeldElement(held, "keywords", file.keywords);
    if (!file.bounds.empty()) held.append(file.bounds, 0, file.bounds.size() - 1);  // its end mark
    // An <email> that is no id and domain, and a <urlname> with no <url>,
    // kept as they were (as a point's <urlname> alone is).
    std::string kept;
    if (!file.email.empty() && !email) AppendAsItWas(kept, "email", file.email);
    if (TrimXmlBlanks(file.url).empty() && !file.urlName.empty())
      AppendAsItWas(kept, "urlname", file.urlName);
    if (!kept.empty()) held += "<extensions>" + kept + "</extensions>";
    if (!held.empty()) metadata = "<metadata>" + held + "</metadata>" + kElementEnd;
  }

  // An element of <gpx> in the file's own namespace: a point, route or
  // track, the metadata, or GPX 1.0's fields of the file.
  Element StartFileElement(const XmlName& full, const XML_Char** attributes) {
    const std::string_view name = full.local;
    if (name == "wpt") {
      StartPoint(GpxPointKind::Waypoint, attributes);
      return Element::Point;
    }
    if (name == "rte") {
      StartGroup(GpxGroupKind::Route, ++routes);
      return Element::Route;
    }
    if (name == "trk") {
      StartGroup(GpxGroupKind::Track, ++tracks);
      segments = 0;
      return Element::Track;
    }
    if (name == "metadata") {
      metadata.clear();
      metadataLine = Line();
      return Capture(metadata, full, attributes, true);
    }
    // GPX 1.0's fields of the file below have no place in GPX 1.1.
    if (rootNamespace == Gpx11Namespace) return Element::Other;
    if (name == "bounds") {
      file.bounds.clear();
      return Capture(file.bounds, full, attributes, true);
    }
    if (std::string* field = FileField(name)) return KeepMarkedText(*field, fileCut);
    return Element::Other;
  }

  void Start(const XML_Char* fullName, const XML_Char** attributes) {
    const XmlName full = SplitXmlName(fullName, kNamespaceSeparator);
    const std::string_view ns = full.uri;
    const std::string_view name = full.local;
    if (!WholeTokenWithinCap("the <" + std::string(name) + "> tag")) return;
    if (capturing > 0) {
      ++capturing;
      fragment.Start(*captured, full, attributes, kNamespaceSeparator);
      open.push_back(Element::Other);
      return;
    }
    if (open.empty()) {
      if (name != "gpx" || !(ns.empty() || ns == Gpx10Namespace || ns == Gpx11Namespace)) {
        Fail(GpxStatus::NotGpx, "not a GPX file: the document is <" + std::string(name) + ">" +
                                    (ns.empty() ? "" : " in namespace " + std::string(ns)) +
                                    ", not <gpx> (GPX 1.0 or 1.1)");
        return;
      }
      rootNamespace = ns;
      metadataLine = Line();
      open.push_back(Element::Gpx);
      return;
    }
    const Element parent = open.back();
    const bool own = ns == rootNamespace;
    Element element = Element::Other;
    switch (parent) {
      case Element::Gpx:
        if (own) element = StartFileElement(full, attributes);
        break;
      case Element::Route:
        if (own && name == "rtept") {
          element = Element::Point;
          StartPoint(GpxPointKind::RoutePoint, attributes);
        } else {
          element = StartGroupElement(full, attributes);
        }
        break;
      case Element::Track:
        if (own && name == "trkseg") {
          element = Element::Segment;
          ++segments;
        } else {
          element = StartGroupElement(full, attributes);
        }
        break;
      case Element::Segment:
        if (own && name == "trkpt") {
          element = Element::Point;
          StartPoint(GpxPointKind::TrackPoint, attributes);
        }
        break;
      case Element::Point: element = StartPointElement(full, attributes); break;
      case Element::PointExtensions:
        if (ns == GridwiseGpxNamespace) {
          StartOwnElement(full, attributes);
        } else {
          Capture(point.extensions, full, attributes, false);
        }
        break;
      case Element::GroupExtensions: Capture(group.extensions, full, attributes, false); break;
      case Element::KeptText:
      case Element::Other: break;
    }
    open.push_back(element);
  }

  void End(const XML_Char* fullName) {
    const XmlName full = SplitXmlName(fullName, kNamespaceSeparator);
    const std::string_view name = full.local;
    if (!WholeTokenWithinCap("the end tag </" + std::string(name) + ">")) return;
    if (open.empty()) return;
    const Element element = open.back();
    open.pop_back();
    if (capturing > 0) {
      fragment.End(*captured, full);
      if (--capturing == 0) {
        *captured += kElementEnd;
        readingReference = false;
      }
      return;
    }
    switch (element) {
      case Element::Point:
        DropPreviousReference();
        if (point.comment.size() > maxToken) {
          point.comment.resize(CharacterBoundary(point.comment, maxToken));
          point.cutTexts |= GpxCommentCut;
        }
        KeepLink(pointLink, point.afterDescription, point.extensions);
        if (pointLink.cut ||
            point.beforeName.size() + point.afterDescription.size() + point.extensions.size() >
                maxToken) {
          point.beforeName.clear();
          point.afterDescription.clear();
          point.extensions.clear();
          point.cutTexts |= GpxOtherElementsLeftOut;
        }
        if (++pointsRead > maxPoints) {
          Fail(GpxStatus::TooLarge, "GPX input with more than " + std::to_string(maxPoints) +
                                        " points is refused; split the file");
          return;
        }
        out->points.push_back(std::move(point));
        point = GpxPoint{};
        break;
      case Element::Route:
      case Element::Track:
        if (element == Element::Track) group.segments = segments;
        KeepLink(groupLink, group.afterName, group.extensions);
        if (groupLink.cut || group.afterName.size() + group.extensions.size() > maxToken) {
          group.afterName.clear();
          group.extensions.clear();
          group.otherLeftOut = true;
        }
        out->groups.push_back(std::move(group));
        group = GpxGroup{};
        break;
      case Element::KeptText:
        text = nullptr;
        break;
      case Element::Gpx:
        if (rootNamespace != Gpx11Namespace) KeepFileFields();
        if (fileCut || metadata.size() > maxToken) {
          metadataLeftOut = true;
          metadata.clear();
        }
        break;
      case Element::Segment:
      case Element::PointExtensions:
      case Element::GroupExtensions:
      case Element::Other:
        break;
    }
  }

  void Text(const XML_Char* data, int length) {
    if (capturing > 0 && length > 0) {
      if (readingReference && capturing == 1 && previousReference.size() < kTokenHeadBytes)
        previousReference.append(data, std::min(static_cast<std::size_t>(length), kTokenHeadBytes));
      fragment.Text(*captured, std::string_view(data, static_cast<std::size_t>(length)));
      return;
    }
    if (text == nullptr || length <= 0) return;
    const std::size_t room = textCap - std::min(text->size(), textCap);
    std::size_t take = std::min(static_cast<std::size_t>(length), room);
    if (take < static_cast<std::size_t>(length)) {
      take = CharacterBoundary(std::string_view(data, static_cast<std::size_t>(length)), take);
      if (cutMark != nullptr) {
        *cutMark = true;
      } else if (textCutBit != 0) {
        point.cutTexts |= textCutBit;
      } else {
        group.nameCut = true;
      }
      text->append(data, take);
      text = nullptr;  // the rest of this text is dropped
      return;
    }
    text->append(data, take);
  }

  // The token cap is checked as a token arrives, after each block handed to
  // expat, and as it completes (WholeTokenWithinCap), for one that came
  // within a single block.
  //
  // After expat has read step (the bytes from offset stepStart of the input):
  // refuses the file when the token it holds unfinished is over the cap.
  // expat reports the position just past its last complete token, which is
  // where the unfinished one starts.
  bool TokenWithinCap(std::string_view step, std::size_t stepStart) {
    const XML_Index index = XML_GetCurrentByteIndex(parser);
    const std::size_t start = index < 0 ? 0 : static_cast<std::size_t>(index);
    const std::size_t held = parsed - std::min(start, parsed);
    if (held == 0) return true;
    if (start != tokenStart) {
      tokenStart = start;
      tokenHead.clear();
    }
    // The token's first bytes that this step holds, after those kept before.
    const std::size_t from = std::max(tokenStart + tokenHead.size(), stepStart);
    const std::size_t to = std::min(tokenStart + kTokenHeadBytes, stepStart + step.size());
    if (from == tokenStart + tokenHead.size() && from < to)
      tokenHead.append(step.substr(from - stepStart, to - from));
    if (held <= maxToken) return true;
    error.status = GpxStatus::TooLarge;
    error.line = Line();
    error.column = Column();
    error.message = TokenMessage(TokenKind(tokenHead));
    return false;
  }

  std::string TokenMessage(std::string_view kind) const {
    return std::string(kind) + " is longer than " + SizeText(maxToken) +
           ", the most a tag with its attributes, a comment or a declaration may hold in GPX "
           "input";
  }

  // A token that came whole within one block, checked when expat hands it
  // on: false (and the file refused) when it is over the cap.
  bool WholeTokenWithinCap(std::string_view kind) {
    if (static_cast<std::size_t>(XML_GetCurrentByteCount(parser)) <= maxToken) return true;
    Fail(GpxStatus::TooLarge, TokenMessage(kind));
    return false;
  }
};

namespace {

GpxReader::State& Of(void* user) { return *static_cast<GpxReader::State*>(user); }

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
  Of(user).Start(name, attributes);
}
void XMLCALL OnEnd(void* user, const XML_Char* name) { Of(user).End(name); }
void XMLCALL OnComment(void* user, const XML_Char*) {
  Of(user).WholeTokenWithinCap("a comment");
}
void XMLCALL OnInstruction(void* user, const XML_Char*, const XML_Char*) {
  Of(user).WholeTokenWithinCap("a processing instruction");
}
void XMLCALL OnText(void* user, const XML_Char* data, int length) { Of(user).Text(data, length); }

void XMLCALL OnEntityDeclaration(void* user, const XML_Char* name, int, const XML_Char*, int,
                                 const XML_Char*, const XML_Char*, const XML_Char*,
                                 const XML_Char*) {
  Of(user).Fail(GpxStatus::Refused, "refused: the document declares the entity \"" +
                                        std::string(name) + "\" (GPX has no use for entities)");
}

int XMLCALL OnExternalEntity(XML_Parser parser, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
  Of(XML_GetUserData(parser))
      .Fail(GpxStatus::Refused, "refused: the document refers to an external entity");
  return XML_STATUS_ERROR;
}

}  // namespace

GpxReader::GpxReader(std::size_t maxBytes, std::size_t maxPoints, std::size_t maxToken)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.maxBytes = maxBytes;
  s.maxPoints = maxPoints;
  s.maxToken = maxToken;
  s.parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
  // Names with their prefixes, so that elements held as text keep them.
  XML_SetReturnNSTriplet(s.parser, XML_TRUE);
  XML_SetUserData(s.parser, &s);
  XML_SetElementHandler(s.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(s.parser, OnText);
  XML_SetCommentHandler(s.parser, OnComment);
  XML_SetProcessingInstructionHandler(s.parser, OnInstruction);
  XML_SetEntityDeclHandler(s.parser, OnEntityDeclaration);
  XML_SetExternalEntityRefHandler(s.parser, OnExternalEntity);
  XML_SetParamEntityParsing(s.parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

GpxReader::~GpxReader() { XML_ParserFree(state_->parser); }

const GpxError& GpxReader::Error() const noexcept { return state_->error; }

const std::string& GpxReader::Metadata() const noexcept { return state_->metadata; }

bool GpxReader::MetadataLeftOut() const noexcept { return state_->metadataLeftOut; }

unsigned long GpxReader::MetadataLine() const noexcept { return state_->metadataLine; }

GpxStatus GpxReader::Feed(std::string_view bytes, bool last, GpxParts& parts) {
  State& s = *state_;
  if (s.error.status != GpxStatus::More) return s.error.status;
  if (bytes.size() > s.maxBytes - std::min(s.fed, s.maxBytes)) {
    s.error.status = GpxStatus::TooLarge;
    s.error.line = s.Line();
    s.error.column = s.Column();
    s.error.message = "GPX input larger than " + SizeText(s.maxBytes) +
                      " is refused; split the file";
    return s.error.status;
  }
  s.fed += bytes.size();
  s.out = &parts;
  do {
    const std::size_t step = std::min(bytes.size(), kParseStep);
    const bool final = last && step == bytes.size();
    const std::size_t stepStart = s.parsed;
    s.parsed += step;
    const bool parsed = XML_Parse(s.parser, bytes.data(), static_cast<int>(step),
                                  final ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
    if (!parsed) {
      // expat's own allocation failed: the run is out of memory, as
      // anywhere else, not the file malformed.
      if (XML_GetErrorCode(s.parser) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
      if (s.error.status == GpxStatus::More) {
        s.error.status = GpxStatus::Malformed;
        s.error.line = static_cast<unsigned long>(XML_GetErrorLineNumber(s.parser));
        s.error.column = static_cast<unsigned long>(XML_GetErrorColumnNumber(s.parser)) + 1;
        s.error.message = XML_ErrorString(XML_GetErrorCode(s.parser));
      }
      s.out = nullptr;
      return s.error.status;
    }
    if (!final && !s.TokenWithinCap(bytes.substr(0, step), stepStart)) {
      s.out = nullptr;
      return s.error.status;
    }
    bytes.remove_prefix(step);
  } while (!bytes.empty());
  s.out = nullptr;
  if (last) s.error.status = GpxStatus::Done;
  return last ? GpxStatus::Done : GpxStatus::More;
}

}  // namespace gridwise::records

#include "records/read/gpx_reader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "records/xsd_decimal.h"

namespace gridwise::records {
namespace {

// expat hands namespaced names as URI, this separator, local name.
constexpr char kNamespaceSeparator = '\n';
constexpr std::string_view kGpx10 = "http://www.topografix.com/GPX/1/0";
constexpr std::string_view kGpx11 = "http://www.topografix.com/GPX/1/1";

// Bytes handed to expat at once (its length argument is an int).
constexpr std::size_t kParseStep = std::size_t{1} << 20;

enum class Element : std::uint8_t {
  Gpx, Route, Track, Segment, Point, Name, Time, Elevation, Description, Other,
};

bool IsXmlBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A strict xsd:decimal, surrounding XML blanks allowed.
bool ReadDecimal(std::string_view text, double& value) noexcept {
  while (!text.empty() && IsXmlBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlBlank(text.back())) text.remove_suffix(1);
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
  GpxError error;
  std::string rootNamespace;
  std::vector<Element> open;  // elements open now, outermost first
  std::vector<GpxPoint>* out = nullptr;
  GpxPoint point;
  std::string* text = nullptr;  // the point's text being read, if any
  unsigned routes = 0, tracks = 0, segments = 0;

  void Fail(GpxStatus status, std::string message) {
    if (error.status != GpxStatus::More) return;
    error.status = status;
    error.line = static_cast<unsigned long>(XML_GetCurrentLineNumber(parser));
    error.column = static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1;
    error.message = std::move(message);
    XML_StopParser(parser, XML_FALSE);
  }

  void StartPoint(GpxPointKind kind, const XML_Char** attributes) {
    point = GpxPoint{};
    point.kind = kind;
    point.line = static_cast<unsigned long>(XML_GetCurrentLineNumber(parser));
    point.column = static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser)) + 1;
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
    auto read = [this](const char* text, double& value, double limit, GpxPositionProblem missing,
                       GpxPositionProblem bad, GpxPositionProblem range) {
      if (point.problem != GpxPositionProblem::None) return;
      if (text == nullptr) {
        point.problem = missing;
      } else if (!ReadDecimal(text, value)) {
        point.problem = bad;
        point.problemText = text;
      } else if (!(value >= -limit && value <= limit)) {
        point.problem = range;
        point.problemText = text;
      }
    };
    read(lat, point.latitude, 90, GpxPositionProblem::MissingLatitude,
         GpxPositionProblem::BadLatitude, GpxPositionProblem::LatitudeOutOfRange);
    read(lon, point.longitude, 180, GpxPositionProblem::MissingLongitude,
         GpxPositionProblem::BadLongitude, GpxPositionProblem::LongitudeOutOfRange);
    if (point.problem != GpxPositionProblem::None) point.latitude = point.longitude = 0;
  }

  void Start(const XML_Char* fullName, const XML_Char** attributes) {
    const std::string_view full(fullName);
    const std::size_t cut = full.find(kNamespaceSeparator);
    const std::string_view ns = cut == std::string_view::npos ? std::string_view() : full.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? full : full.substr(cut + 1);
    if (open.empty()) {
      if (name != "gpx" || !(ns.empty() || ns == kGpx10 || ns == kGpx11)) {
        Fail(GpxStatus::NotGpx, "not a GPX file: the document is <" + std::string(name) + ">" +
                                    (ns.empty() ? "" : " in namespace " + std::string(ns)) +
                                    ", not <gpx> (GPX 1.0 or 1.1)");
        return;
      }
      rootNamespace = ns;
      open.push_back(Element::Gpx);
      return;
    }
    Element element = Element::Other;
    const Element parent = open.back();
    if (ns == rootNamespace) {
      if (parent == Element::Gpx) {
        if (name == "wpt") {
          element = Element::Point;
          StartPoint(GpxPointKind::Waypoint, attributes);
        } else if (name == "rte") {
          element = Element::Route;
          ++routes;
        } else if (name == "trk") {
          element = Element::Track;
          ++tracks;
          segments = 0;
        }
      } else if (parent == Element::Route && name == "rtept") {
        element = Element::Point;
        StartPoint(GpxPointKind::RoutePoint, attributes);
      } else if (parent == Element::Track && name == "trkseg") {
        element = Element::Segment;
        ++segments;
      } else if (parent == Element::Segment && name == "trkpt") {
        element = Element::Point;
        StartPoint(GpxPointKind::TrackPoint, attributes);
      } else if (parent == Element::Point) {
        if (name == "name") element = Element::Name, text = &point.name;
        if (name == "time") element = Element::Time, text = &point.time;
        if (name == "ele") element = Element::Elevation, text = &point.elevation;
        if (name == "desc") element = Element::Description, text = &point.description;
        if (text != nullptr) text->clear();  // a repeated element: the last one counts
      }
    }
    open.push_back(element);
  }

  void End() {
    if (open.empty()) return;
    const Element element = open.back();
    open.pop_back();
    switch (element) {
      case Element::Point:
        if (++pointsRead > maxPoints) {
          Fail(GpxStatus::TooLarge, "GPX input with more than " + std::to_string(maxPoints) +
                                        " points is refused; split the file");
          return;
        }
        out->push_back(std::move(point));
        point = GpxPoint{};
        break;
      case Element::Name:
      case Element::Time:
      case Element::Elevation:
      case Element::Description:
        text = nullptr;
        break;
      case Element::Gpx:
      case Element::Route:
      case Element::Track:
      case Element::Segment:
      case Element::Other:
        break;
    }
  }

  void Text(const XML_Char* data, int length) {
    if (text == nullptr || length <= 0) return;
    const std::size_t room = MaxGpxTextBytes - std::min(text->size(), MaxGpxTextBytes);
    std::size_t take = std::min(static_cast<std::size_t>(length), room);
    if (take < static_cast<std::size_t>(length)) {
      // Cut before a character's continuation bytes, never within it.
      while (take > 0 && (static_cast<unsigned char>(data[take]) & 0xC0) == 0x80) --take;
      point.textCut = true;
      text->append(data, take);
      text = nullptr;  // the rest of this text is dropped
      return;
    }
    text->append(data, take);
  }
};

namespace {

GpxReader::State& Of(void* user) { return *static_cast<GpxReader::State*>(user); }

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
  Of(user).Start(name, attributes);
}
void XMLCALL OnEnd(void* user, const XML_Char*) { Of(user).End(); }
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

GpxReader::GpxReader(std::size_t maxBytes, std::size_t maxPoints)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.maxBytes = maxBytes;
  s.maxPoints = maxPoints;
  s.parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
  XML_SetUserData(s.parser, &s);
  XML_SetElementHandler(s.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(s.parser, OnText);
  XML_SetEntityDeclHandler(s.parser, OnEntityDeclaration);
  XML_SetExternalEntityRefHandler(s.parser, OnExternalEntity);
  XML_SetParamEntityParsing(s.parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

GpxReader::~GpxReader() { XML_ParserFree(state_->parser); }

const GpxError& GpxReader::Error() const noexcept { return state_->error; }

GpxStatus GpxReader::Feed(std::string_view bytes, bool last, std::vector<GpxPoint>& points) {
  State& s = *state_;
  if (s.error.status != GpxStatus::More) return s.error.status;
  if (bytes.size() > s.maxBytes - std::min(s.fed, s.maxBytes)) {
    s.error.status = GpxStatus::TooLarge;
    s.error.line = static_cast<unsigned long>(XML_GetCurrentLineNumber(s.parser));
    s.error.column = static_cast<unsigned long>(XML_GetCurrentColumnNumber(s.parser)) + 1;
    s.error.message = "GPX input larger than " + std::to_string(s.maxBytes >> 20) +
                      " MiB is refused; split the file";
    return s.error.status;
  }
  s.fed += bytes.size();
  s.out = &points;
  do {
    const std::size_t step = std::min(bytes.size(), kParseStep);
    const bool final = last && step == bytes.size();
    if (XML_Parse(s.parser, bytes.data(), static_cast<int>(step), final ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      if (s.error.status == GpxStatus::More) {
        s.error.status = GpxStatus::Malformed;
        s.error.line = static_cast<unsigned long>(XML_GetErrorLineNumber(s.parser));
        s.error.column = static_cast<unsigned long>(XML_GetErrorColumnNumber(s.parser)) + 1;
        s.error.message = XML_ErrorString(XML_GetErrorCode(s.parser));
      }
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

// The points of a GPX file (1.0 or 1.1, or without a namespace), read with
// expat as blocks arrive: waypoints, route points and track points, each
// with its name, time, elevation, desc and cmt, its other elements as XML
// text, and its route, track and segment numbers; and the routes and tracks, each with its name and its number of
// segments, so that the file's shape can be written again.
//
// Holding policy: a malformed file must not give output as if it had been
// read, so the caller keeps the points (or their converted rows) until
// Feed(..., last = true) returns GpxStatus::Done, and discards them on any
// error. Memory stays bounded because the reader refuses input past
// MaxGpxBytes (64 MiB) or with more than MaxGpxPoints points (a GPS device
// recording every second fills a day with 86,400), and any token longer than
// MaxGpxTokenBytes.
//
// Hostile input: a DOCTYPE that declares any entity stops the parse (so no
// entity expands, the "billion laughs" included), and external entities and
// the external DTD are never loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gridwise::records {

// Most GPX input read, in bytes; see the holding policy above.
inline constexpr std::size_t MaxGpxBytes = std::size_t{64} << 20;

// Most points read (each held costs some dozens of bytes): see above.
inline constexpr std::size_t MaxGpxPoints = 500'000;

// The longest token, in bytes. expat holds a tag with its attributes, a
// comment, a processing instruction or a declaration whole until its end,
// and reads it again from its start with each block that does not finish
// it: a longer one refuses the file as soon as it is known to be longer, so
// that a huge attribute costs neither quadratic time nor memory. The texts a
// row keeps (a point's name, time, ele and desc, a route's or track's name)
// stop at the same length: a longer one is cut there, at a character
// boundary, and the reader says so (GpxPoint::cutTexts, GpxGroup::nameCut).
// A point's other elements are held as text up to the same length in all.
// Other texts pass through expat in pieces and are not held.
inline constexpr std::size_t MaxGpxTokenBytes = std::size_t{1} << 20;

enum class GpxPointKind : std::uint8_t { Waypoint, RoutePoint, TrackPoint };

// The point's element name: "wpt", "rtept" or "trkpt".
constexpr std::string_view GpxPointElement(GpxPointKind kind) noexcept {
  switch (kind) {
    case GpxPointKind::Waypoint: return "wpt";
    case GpxPointKind::RoutePoint: return "rtept";
    case GpxPointKind::TrackPoint: return "trkpt";
  }
  return "wpt";
}

enum class GpxPositionProblem : std::uint8_t {
  None,
  MissingLatitude,
  MissingLongitude,
  BadLatitude,        // not a decimal number ("52.1", "-0.5"; no exponent)
  BadLongitude,
  LatitudeOutOfRange,   // outside [-90, 90]
  LongitudeOutOfRange,  // outside [-180, 180]
};

// The texts of a point that may be cut, as bits of GpxPoint::cutTexts;
// GpxOtherElementsLeftOut: the point's other elements came to more than
// MaxGpxTokenBytes and none of them is kept.
inline constexpr std::uint8_t GpxNameCut = 1, GpxTimeCut = 2, GpxElevationCut = 4,
                              GpxDescriptionCut = 8, GpxCommentCut = 16,
                              GpxOtherElementsLeftOut = 32;

struct GpxPoint {
  GpxPointKind kind = GpxPointKind::Waypoint;
  double latitude = 0, longitude = 0;  // degrees, north and east positive (WGS84)
  GpxPositionProblem problem = GpxPositionProblem::None;
  // With a problem: the lat and lon attributes as written (empty when absent),
  // both kept whichever of them is at fault.
  std::string latitudeText, longitudeText;
  std::string name, time, elevation, description;  // element texts as written (UTF-8)
  std::string comment;                             // <cmt>, as written
  // The point's other elements as XML text that stands within a GPX 1.1
  // point (see xml_fragment.h), each followed by a NUL (which XML text
  // cannot hold), by where GPX 1.1 puts them: between <time> and <name>
  // (<magvar>, <geoidheight>); after <desc> (<src>, <link>, <sym>, <type>,
  // <fix>, <sat>, <hdop>, <vdop>, <pdop>, <ageofdgpsdata>, <dgpsid>; GPX
  // 1.0's <url> and <urlname> become a <link>); and within <extensions>
  // (its elements but Gridwise's own, which a conversion writes afresh, and
  // the elements GPX 1.1 has no place for, such as GPX 1.0's <course> and
  // <speed>). Comments and processing instructions within them are not kept.
  std::string beforeName, afterDescription, extensions;
  std::uint8_t cutTexts = 0;  // Gpx*Cut bits: texts longer than MaxGpxTokenBytes, cut
  unsigned route = 0;        // 1-based route number of a route point, else 0
  unsigned track = 0;        // 1-based track number of a track point, else 0
  unsigned segment = 0;      // 1-based segment number within its track, else 0
  unsigned long line = 0;    // where the point's start tag is (1-based)
  unsigned long column = 0;  // 1-based
};

enum class GpxGroupKind : std::uint8_t { Route, Track };

// A route or a track, reported at its end tag, after its points.
struct GpxGroup {
  GpxGroupKind kind = GpxGroupKind::Track;
  unsigned number = 0;           // 1-based among the routes or the tracks, as its points have it
  std::string name;              // its own <name>, as written
  bool nameCut = false;          // the name was longer than MaxGpxTokenBytes, and cut
  // Its other elements as XML text, as GpxPoint holds a point's: those GPX
  // 1.1 puts after the name (<cmt>, <desc>, <src>, <link>, <number>,
  // <type>), and those within <extensions> or with no place in GPX 1.1.
  std::string afterName, extensions;
  bool otherLeftOut = false;  // more than MaxGpxTokenBytes of them: none kept
  unsigned segments = 0;         // a track's <trkseg>s, those without points too
  std::size_t pointsBefore = 0;  // points in the file before its start tag
  unsigned long line = 0, column = 0;  // of its start tag (1-based)
};

// What the blocks fed so far completed, in file order within each vector.
struct GpxParts {
  std::vector<GpxPoint> points;
  std::vector<GpxGroup> groups;
  void Clear() noexcept {
    points.clear();
    groups.clear();
  }
};

enum class GpxStatus {
  More,       // all fine so far; feed the next block
  Done,       // the document is complete and well formed
  Malformed,  // not well-formed XML (expat's message)
  NotGpx,     // the root is not <gpx> in a GPX namespace or none
  Refused,    // entity declarations or an external entity
  TooLarge,   // more than the byte or point cap, or a token over its cap
};

struct GpxError {
  GpxStatus status = GpxStatus::More;
  unsigned long line = 0, column = 0;  // 1-based position of the fault
  std::string message;                 // "not well-formed (invalid token)", ...
};

class GpxReader {
 public:
  explicit GpxReader(std::size_t maxBytes = MaxGpxBytes, std::size_t maxPoints = MaxGpxPoints,
                     std::size_t maxToken = MaxGpxTokenBytes);
  ~GpxReader();
  GpxReader(const GpxReader&) = delete;
  GpxReader& operator=(const GpxReader&) = delete;

  // Parses the next block (last: the input ends after it) and appends the
  // points and groups completed in it to parts. After an error every further
  // call returns the same status; Error() says what and where. Throws
  // std::bad_alloc where memory runs out, expat's own included.
  [[nodiscard]] GpxStatus Feed(std::string_view bytes, bool last, GpxParts& parts);

  const GpxError& Error() const noexcept;

  // The file's <metadata> (its name, description, author, copyright, links,
  // time, keywords, bounds and extensions) as XML text that stands in a GPX
  // 1.1 document (see xml_fragment.h), once Feed returned Done; GPX 1.0's
  // fields of the file, which stand in <gpx> itself, made into one. Empty
  // when the file has none, or when they came to more than MaxGpxTokenBytes.
  const std::string& Metadata() const noexcept;
  // True when the file's metadata came to more than MaxGpxTokenBytes; the
  // line where it starts (of <gpx> for GPX 1.0's fields).
  bool MetadataLeftOut() const noexcept;
  unsigned long MetadataLine() const noexcept;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace gridwise::records

// The points of a GPX file (1.0 or 1.1, or without a namespace), read with
// expat as blocks arrive: waypoints, route points and track points, each
// with its name, time, elevation and desc, and its route, track and segment
// numbers.
//
// Holding policy: a malformed file must not give output as if it had been
// read, so the caller keeps the points (or their converted rows) until
// Feed(..., last = true) returns GpxStatus::Done, and discards them on any
// error. Memory stays bounded because the reader refuses input past
// MaxGpxBytes (64 MiB) or with more than MaxGpxPoints points: a GPS device
// recording every second fills a day with 86,400.
//
// Hostile input: a DOCTYPE that declares any entity stops the parse (so no
// entity expands, the "billion laughs" included), and external entities and
// the external DTD are never loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gridwise::records {

// Most GPX input read, in bytes; see the holding policy above.
inline constexpr std::size_t MaxGpxBytes = std::size_t{64} << 20;

// Most points read (each held costs a few hundred bytes): see above.
inline constexpr std::size_t MaxGpxPoints = 500'000;

// Longest text kept of a point's name, time, ele or desc, in bytes; longer
// text is cut (at a UTF-8 character boundary) and the point says so.
inline constexpr std::size_t MaxGpxTextBytes = 4096;

enum class GpxPointKind { Waypoint, RoutePoint, TrackPoint };

enum class GpxPositionProblem {
  None,
  MissingLatitude,
  MissingLongitude,
  BadLatitude,        // not a decimal number ("52.1", "-0.5"; no exponent)
  BadLongitude,
  LatitudeOutOfRange,   // outside [-90, 90]
  LongitudeOutOfRange,  // outside [-180, 180]
};

struct GpxPoint {
  GpxPointKind kind = GpxPointKind::Waypoint;
  double latitude = 0, longitude = 0;  // degrees, north and east positive (WGS84)
  GpxPositionProblem problem = GpxPositionProblem::None;
  std::string problemText;  // the attribute as written, for Bad*/OutOfRange
  std::string name, time, elevation, description;  // element texts as written (UTF-8)
  bool textCut = false;      // a text was longer than MaxGpxTextBytes
  unsigned route = 0;        // 1-based route number of a route point, else 0
  unsigned track = 0;        // 1-based track number of a track point, else 0
  unsigned segment = 0;      // 1-based segment number within its track, else 0
  unsigned long line = 0;    // where the point's start tag is (1-based)
  unsigned long column = 0;  // 1-based
};

enum class GpxStatus {
  More,       // all fine so far; feed the next block
  Done,       // the document is complete and well formed
  Malformed,  // not well-formed XML (expat's message)
  NotGpx,     // the root is not <gpx> in a GPX namespace or none
  Refused,    // entity declarations or an external entity
  TooLarge,   // more than the byte or point cap
};

struct GpxError {
  GpxStatus status = GpxStatus::More;
  unsigned long line = 0, column = 0;  // 1-based position of the fault
  std::string message;                 // "not well-formed (invalid token)", ...
};

class GpxReader {
 public:
  explicit GpxReader(std::size_t maxBytes = MaxGpxBytes, std::size_t maxPoints = MaxGpxPoints);
  ~GpxReader();
  GpxReader(const GpxReader&) = delete;
  GpxReader& operator=(const GpxReader&) = delete;

  // Parses the next block (last: the input ends after it) and appends the
  // points completed in it to points. After an error every further call
  // returns the same status; Error() says what and where.
  [[nodiscard]] GpxStatus Feed(std::string_view bytes, bool last, std::vector<GpxPoint>& points);

  const GpxError& Error() const noexcept;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace gridwise::records

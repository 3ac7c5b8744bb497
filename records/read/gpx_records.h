// The points, routes and tracks of a GPX file held until the file is read
// whole (see the holding policy in gpx_reader.h), compactly: numbers as
// numbers, and the texts one after another in one string, each after its
// length, some dozens of bytes a point where a GpxPoint takes some hundreds.
// A route's or track's name is held once, not with each of its points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/gpx_reader.h"

namespace gridwise::records {

struct GpxRecord {
  double latitude = 0, longitude = 0;  // degrees, WGS84, when problem is None
  std::uint32_t route = 0, track = 0, segment = 0;  // as GpxPoint has them
  std::uint32_t line = 0;       // of the point's start tag (the file's size caps it)
  std::uint32_t textBegin = 0;  // its texts in the held string (see GpxPointTexts)
  GpxPointKind kind = GpxPointKind::Waypoint;
  GpxPositionProblem problem = GpxPositionProblem::None;
  std::uint8_t cutTexts = 0;  // as GpxPoint has them
};

// A held point's texts, as written.
struct GpxPointTexts {
  std::string_view name, time, elevation, description;
  std::string_view latitude, longitude;  // the attributes, with a position problem
  std::string_view comment;
  // Its other elements as XML text, as GpxPoint holds them.
  std::string_view beforeName, afterDescription, extensions;
};

struct GpxGroupRecord {
  GpxGroupKind kind = GpxGroupKind::Track;
  bool nameCut = false;
  bool otherLeftOut = false;  // as GpxGroup has it
  std::uint32_t number = 0, segments = 0;  // as GpxGroup has them
  std::uint32_t pointsBefore = 0;          // points in the file before it starts
  std::uint32_t line = 0;
  std::uint32_t nameBegin = 0;  // its name, then its other elements, in the held string
};

// One step of a GPX document's shape between two points.
struct GpxShapeStep {
  enum class Kind : std::uint8_t {
    OpenRoute, CloseRoute, OpenTrack, CloseTrack, OpenSegment, CloseSegment,
  };
  Kind kind = Kind::OpenTrack;
  const GpxGroupRecord* group = nullptr;  // the route or track opened (Open*)
  std::string_view name;                  // its name (OpenRoute, OpenTrack)
  std::string_view afterName, extensions;  // its other elements, as GpxGroup holds them
};

class GpxRecords {
 public:
  void Add(const GpxPoint& point);
  void Add(const GpxGroup& group);
  // The file's metadata as GpxReader gives it.
  void SetMetadata(std::string_view metadata, bool leftOut, unsigned long line);
  void Clear() noexcept;

  std::string_view Metadata() const noexcept { return metadata_; }
  bool MetadataLeftOut() const noexcept { return metadataLeftOut_; }
  unsigned long MetadataLine() const noexcept { return metadataLine_; }

  std::size_t Size() const noexcept { return records_.size(); }
  const GpxRecord* Data() const noexcept { return records_.data(); }
  GpxPointTexts Texts(const GpxRecord& record) const noexcept;

  // The route or track of a route or track point; null for a waypoint.
  const GpxGroupRecord* GroupOf(const GpxRecord& record) const noexcept;
  std::string_view Name(const GpxGroupRecord& group) const noexcept;

  // Replaces steps with the file's shape between point next - 1 and point
  // next: the segment, track or route the one ends, routes and tracks without
  // points and segments without points that stand between them, and the
  // route or track and segment the other starts. next = 0 gives what comes
  // before the first point, next = Size() what comes after the last. The
  // steps for every next from 0 to Size(), with the points between them,
  // give the file's routes, tracks and segments, all opened and closed.
  void ShapeBefore(std::size_t next, std::vector<GpxShapeStep>& steps) const;

 private:
  std::string_view TextAt(std::uint32_t& at) const noexcept;
  void AppendText(std::string_view text);

  std::vector<GpxRecord> records_;
  std::vector<GpxGroupRecord> groups_;  // in file order
  // Indexes into groups_ of route n and track n at [n - 1].
  std::vector<std::uint32_t> routes_, tracks_;
  std::string texts_;
  std::string metadata_;
  bool metadataLeftOut_ = false;
  unsigned long metadataLine_ = 0;
};

}  // namespace gridwise::records

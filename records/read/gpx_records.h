// The points of a GPX file held until the file is read whole (see the
// holding policy in gpx_reader.h), compactly: numbers as numbers, and the
// texts one after another in one string, some dozens of bytes a point where
// a GpxPoint takes some hundreds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/gpx_reader.h"

namespace gridwise::records {

struct GpxRecord {
  GpxPointKind kind = GpxPointKind::Waypoint;
  GpxPositionProblem problem = GpxPositionProblem::None;
  double latitude = 0, longitude = 0;  // degrees, WGS84, when problem is None
  unsigned route = 0, track = 0, segment = 0;  // as GpxPoint has them
  unsigned long line = 0;                      // of the point's start tag
  // The texts, in GpxRecords::texts from textBegin on, in this order.
  std::uint32_t textBegin = 0;
  std::uint32_t nameLength = 0, timeLength = 0, elevationLength = 0, problemLength = 0;
};

class GpxRecords {
 public:
  void Add(const GpxPoint& point);
  void Clear() noexcept;

  std::size_t Size() const noexcept { return records_.size(); }
  const GpxRecord* Data() const noexcept { return records_.data(); }

  std::string_view Name(const GpxRecord& r) const noexcept { return Text(r.textBegin, r.nameLength); }
  std::string_view Time(const GpxRecord& r) const noexcept {
    return Text(r.textBegin + r.nameLength, r.timeLength);
  }
  std::string_view Elevation(const GpxRecord& r) const noexcept {
    return Text(r.textBegin + r.nameLength + r.timeLength, r.elevationLength);
  }
  // The lat or lon attribute as written, for a point whose position is bad.
  std::string_view ProblemText(const GpxRecord& r) const noexcept {
    return Text(r.textBegin + r.nameLength + r.timeLength + r.elevationLength, r.problemLength);
  }

 private:
  std::string_view Text(std::uint32_t begin, std::uint32_t length) const noexcept {
    return std::string_view(texts_).substr(begin, length);
  }

  std::vector<GpxRecord> records_;
  std::string texts_;
};

}  // namespace gridwise::records

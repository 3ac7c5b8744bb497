#include "records/read/gpx_records.h"

namespace gridwise::records {

void GpxRecords::Add(const GpxPoint& point) {
  GpxRecord record;
  record.kind = point.kind;
  record.problem = point.problem;
  record.latitude = point.latitude;
  record.longitude = point.longitude;
  record.route = point.route;
  record.track = point.track;
  record.segment = point.segment;
  record.line = point.line;
  // The reader refuses files over MaxGpxBytes, so every offset fits.
  record.textBegin = static_cast<std::uint32_t>(texts_.size());
  record.nameLength = static_cast<std::uint32_t>(point.name.size());
  record.timeLength = static_cast<std::uint32_t>(point.time.size());
  record.elevationLength = static_cast<std::uint32_t>(point.elevation.size());
  record.problemLength = static_cast<std::uint32_t>(point.problemText.size());
  texts_ += point.name;
  texts_ += point.time;
  texts_ += point.elevation;
  texts_ += point.problemText;
  records_.push_back(record);
}

void GpxRecords::Clear() noexcept {
  records_.clear();
  texts_.clear();
}

}  // namespace gridwise::records

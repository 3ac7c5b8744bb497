// A GPX point's row as the writers that keep GPX's shape and types take it
// (GPX, GeoJSON): the held record, its texts and its route's or track's
// name. The other writers write the row's fields as a table row.
#pragma once

#include <string_view>

#include "records/read/gpx_records.h"

namespace gridwise::records {

struct GpxPointRow {
  const GpxRecord* record = nullptr;
  GpxPointTexts texts;
  std::string_view groupName;  // of its route or track; empty for a waypoint
};

}  // namespace gridwise::records

/*
 * Writes each converted line as one tab-separated row into an OutputBuffer: an optional header
 * first, then for each line a blank row, a failed line's message, or its figures. The figures are
 * written straight into space reserved for the longest possible row. The sunrise and sunset
 * columns, when asked for, are appended after that space is committed.
 */
#include "cli/row_writer.h"

#include <cstring>

#include "cli/fixed_format.h"
#include "sun/sun_calculator.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view OutsideGridText = "Outside grid";
constexpr std::string_view MissingText = "-";
constexpr std::string_view SunBelowText = "Sun below horizon";
constexpr std::string_view SunAboveText = "Sun above horizon";

// Grid reference and four numbers, with room for the longest finite doubles.
constexpr std::size_t MaxFiguresRow = 4 * (FixedTextCapacity + 1) + 32;

char* Put(char* p, std::string_view text) noexcept {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

}  // namespace

void TsvWriter::Begin() {
  if (!header_) return;
  out_.Append("grid_reference\teasting\tnorthing\tlatitude\tlongitude");
  if (sunColumns_) out_.Append("\tsunrise_ut\tsunset_ut");
  out_.Append('\n');
}

void TsvWriter::Row(const ConvertedLine& line, std::string_view message) {
  switch (line.kind) {
    case ConvertedLine::Kind::Blank:
      out_.Append('\n');
      return;
    case ConvertedLine::Kind::Failed:
      out_.Append(message);
      out_.Append('\n');
      return;
    case ConvertedLine::Kind::Converted:
      break;
  }
  char* p = out_.Reserve(MaxFiguresRow);
  // The reference text is all but the last byte of its GridRefTextSize buffer.
  p = Put(p, line.inGrid ? std::string_view(line.gridRef, GridRefTextSize - 1)
                         : OutsideGridText);
  *p++ = '\t';
  p = WriteFixed(p, line.easting, MetreDecimals);
  *p++ = '\t';
  p = WriteFixed(p, line.northing, MetreDecimals);
  *p++ = '\t';
  if (line.hasLatLong) {
    p = WriteFixed(p, line.latitude, DegreeDecimals);
    *p++ = '\t';
    p = WriteFixed(p, line.longitude, DegreeDecimals);
  } else {
    p = Put(p, MissingText);
    *p++ = '\t';
    p = Put(p, MissingText);
  }
  if (!sunColumns_) {
    *p++ = '\n';
    out_.Commit(p);
    return;
  }
  // p is committed before any Append, since Append can flush or grow the buffer and leave p
  // pointing at space no longer reserved.
  out_.Commit(p);
  out_.Append('\t');
  if (!line.hasSun) {
    out_.Append(MissingText);
    out_.Append('\t');
    out_.Append(MissingText);
  } else if (line.sunOutcome == SunRisesAndSets) {
    out_.Append(line.sunrise);
    out_.Append('\t');
    out_.Append(line.sunset);
  } else {
    out_.Append(line.sunOutcome == SunAlwaysBelow ? SunBelowText : SunAboveText);
    out_.Append('\t');
    out_.Append(MissingText);
  }
  out_.Append('\n');
}

}  // namespace gridwise::cli

/*
 * Packs each GpxPoint and GpxGroup into a small fixed record plus one shared text string, then
 * rebuilds the file's route, track and segment nesting between points. Add appends a record's
 * texts in a fixed order, and Texts, Name and ShapeBefore's open read them back in that same
 * order, so the writing and reading orders must change together. routes_ and tracks_ map a group's
 * number to its index in groups_, which lets GroupOf find a point's route or track. ShapeBefore
 * compares the groups of the points on either side of a gap to produce close and open steps,
 * including groups and segments that have no points.
 */
#include "records/read/gpx_records.h"

#include <algorithm>

namespace gridwise::records {

// Each text is held after its length, 7 bits a byte, low bits first, the
// high bit set on every byte but the last (an empty text takes one byte).
void GpxRecords::AppendText(std::string_view text) {
  std::size_t length = text.size();
  do {
    // Example: a 300-byte text stores 0xAC (44 with the high bit set), then 0x02, since 300 = 44 +
    // 2 × 128.
    const auto low = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    texts_ += static_cast<char>(length != 0 ? (low | 0x80) : low);
  } while (length != 0);
  texts_ += text;
}

// Assumes at points at a length that AppendText wrote. It decodes that length, returns a view into
// texts_, and leaves at just past the text so the next call reads the following one.
std::string_view GpxRecords::TextAt(std::uint32_t& at) const noexcept {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(texts_[at++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  const std::string_view text = std::string_view(texts_).substr(at, length);
  at += static_cast<std::uint32_t>(length);
  return text;
}

void GpxRecords::Add(const GpxPoint& point) {
  GpxRecord record;
  record.kind = point.kind;
  record.problem = point.problem;
  record.cutTexts = point.cutTexts;
  record.latitude = point.latitude;
  record.longitude = point.longitude;
  record.route = point.route;
  record.track = point.track;
  record.segment = point.segment;
  // The reader refuses files over MaxGpxBytes, so every line and offset fits.
  record.line = static_cast<std::uint32_t>(point.line);
  // Taken before appending, so Texts can start reading here.
  record.textBegin = static_cast<std::uint32_t>(texts_.size());
  AppendText(point.name);
  AppendText(point.time);
  AppendText(point.elevation);
  AppendText(point.description);
  // The order of these calls is the order Texts reads them back; a change to one must be matched
  // in the other.
  AppendText(point.latitudeText);
  AppendText(point.longitudeText);
  AppendText(point.comment);
  AppendText(point.beforeName);
  AppendText(point.afterDescription);
  AppendText(point.extensions);
  records_.push_back(record);
}

void GpxRecords::Add(const GpxGroup& group) {
  // Points number groups from 1, so number 0 would have no slot in routes_ or tracks_.
  if (group.number == 0) return;  // not one a point can name
  GpxGroupRecord record;
  record.kind = group.kind;
  record.nameCut = group.nameCut;
  record.otherLeftOut = group.otherLeftOut;
  record.number = group.number;
  record.segments = group.segments;
  record.pointsBefore = static_cast<std::uint32_t>(group.pointsBefore);
  record.line = static_cast<std::uint32_t>(group.line);
  record.nameBegin = static_cast<std::uint32_t>(texts_.size());
  AppendText(group.name);
  AppendText(group.afterName);
  AppendText(group.extensions);
  std::vector<std::uint32_t>& numbered = group.kind == GpxGroupKind::Route ? routes_ : tracks_;
  // Gaps are filled with UINT32_MAX, which GroupOf rejects because it is never less than
  // groups_.size(). A repeated number overwrites the earlier index.
  if (numbered.size() < group.number) numbered.resize(group.number, UINT32_MAX);
  numbered[group.number - 1] = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back(record);
}

void GpxRecords::SetMetadata(std::string_view metadata, bool leftOut, unsigned long line) {
  metadata_ = metadata;
  metadataLeftOut_ = leftOut;
  metadataLine_ = line;
}

void GpxRecords::Clear() noexcept {
  metadata_.clear();
  metadataLeftOut_ = false;
  records_.clear();
  groups_.clear();
  routes_.clear();
  tracks_.clear();
  texts_.clear();
}

GpxPointTexts GpxRecords::Texts(const GpxRecord& record) const noexcept {
  std::uint32_t at = record.textBegin;
  GpxPointTexts texts;
  texts.name = TextAt(at);
  texts.time = TextAt(at);
  texts.elevation = TextAt(at);
  texts.description = TextAt(at);
  texts.latitude = TextAt(at);
  texts.longitude = TextAt(at);
  texts.comment = TextAt(at);
  texts.beforeName = TextAt(at);
  texts.afterDescription = TextAt(at);
  texts.extensions = TextAt(at);
  return texts;
}

const GpxGroupRecord* GpxRecords::GroupOf(const GpxRecord& record) const noexcept {
  const std::vector<std::uint32_t>* numbered = nullptr;
  std::uint32_t number = 0;
  if (record.kind == GpxPointKind::RoutePoint) numbered = &routes_, number = record.route;
  if (record.kind == GpxPointKind::TrackPoint) numbered = &tracks_, number = record.track;
  // Waypoints leave numbered null. Numbers that point at no slot also give null.
  if (numbered == nullptr || number == 0 || number > numbered->size()) return nullptr;
  const std::uint32_t index = (*numbered)[number - 1];
  return index < groups_.size() ? &groups_[index] : nullptr;
}

std::string_view GpxRecords::Name(const GpxGroupRecord& group) const noexcept {
  std::uint32_t at = group.nameBegin;
  return TextAt(at);
}

void GpxRecords::ShapeBefore(std::size_t next, std::vector<GpxShapeStep>& steps) const {
  using Kind = GpxShapeStep::Kind;
  steps.clear();
  // before is null when next = 0, and after is null when next = Size().
  const GpxRecord* before = next > 0 && next <= records_.size() ? &records_[next - 1] : nullptr;
  const GpxRecord* after = next < records_.size() ? &records_[next] : nullptr;
  const GpxGroupRecord* was = before != nullptr ? GroupOf(*before) : nullptr;
  const GpxGroupRecord* is = after != nullptr ? GroupOf(*after) : nullptr;
  const auto step = [&](Kind kind) {
    GpxShapeStep s;
    s.kind = kind;
    steps.push_back(s);
  };
  const auto emptySegments = [&](std::uint32_t from, std::uint32_t to) {  // from..to-1
    for (std::uint32_t s = from; s < to; ++s) {
      step(Kind::OpenSegment);
      step(Kind::CloseSegment);
    }
  };
  const auto open = [&](const GpxGroupRecord& group) {
    GpxShapeStep s;
    s.kind = group.kind == GpxGroupKind::Route ? Kind::OpenRoute : Kind::OpenTrack;
    s.group = &group;
    std::uint32_t at = group.nameBegin;
    s.name = TextAt(at);
    s.afterName = TextAt(at);
    s.extensions = TextAt(at);
    steps.push_back(s);
  };
  const auto close = [&](const GpxGroupRecord& group) {
    step(group.kind == GpxGroupKind::Route ? Kind::CloseRoute : Kind::CloseTrack);
  };

  if (was != nullptr) {
    const bool same = was == is;
    // The open segment is closed when the next point leaves this track or moves to another
    // segment. Example: going from segment 2 to segment 5 of the same track closes 2 and emits
    // empty segments 3 and 4, and then 5 opens below. Leaving a track that has 4 segments from
    // segment 2 closes 2 and emits empty segments 3 and 4.
    if (was->kind == GpxGroupKind::Track && (!same || after->segment != before->segment)) {
      step(Kind::CloseSegment);
      emptySegments(before->segment + 1, same ? after->segment : was->segments + 1);
    }
    if (!same) close(*was);
  }
  // Routes and tracks without points that stand here, up to the next point's.
  auto group = std::lower_bound(
      groups_.begin(), groups_.end(), next,
      [](const GpxGroupRecord& g, std::size_t points) { return g.pointsBefore < points; });
  // The loop stops at the next point's own group, which is opened below together with its leading
  // segments.
  for (; group != groups_.end() && group->pointsBefore == next && &*group != is; ++group) {
    open(*group);
    if (group->kind == GpxGroupKind::Track) emptySegments(1, group->segments + 1);
    close(*group);
  }
  if (is != nullptr) {
    const bool opens = is != was;
    if (opens) open(*is);
    if (is->kind == GpxGroupKind::Track && (opens || after->segment != before->segment)) {
      // A newly opened track first gets its empty segments numbered below the point's segment,
      // e.g. 1 and 2 before a point in segment 3.
      if (opens) emptySegments(1, after->segment);
      step(Kind::OpenSegment);
    }
  }
}

}  // namespace gridwise::records

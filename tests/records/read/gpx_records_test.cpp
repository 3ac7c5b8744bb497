// GPX points held compactly: their texts come back as read, and the file's
// shape between points (routes, tracks, segments, those without points too)
// comes back whole, every one opened and closed where the file has it.
#include "records/read/gpx_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridwise::records {
namespace {

GpxRecords Hold(const std::string& document) {
  GpxReader reader;
  GpxParts parts;
  EXPECT_EQ(reader.Feed(document, true, parts), GpxStatus::Done) << reader.Error().message;
  GpxRecords records;
  for (const GpxPoint& point : parts.points) records.Add(point);
  for (const GpxGroup& group : parts.groups) records.Add(group);
  return records;
}

// The shape and the points in file order: "T(name)", "/T", "R(name)", "/R",
// "S", "/S", and "p" for a point.
std::string Shape(const GpxRecords& records) {
  std::string shape;
  std::vector<GpxShapeStep> steps;
  const auto put = [&](const std::string& item) {
    if (!shape.empty()) shape += ' ';
    shape += item;
  };
  for (std::size_t next = 0; next <= records.Size(); ++next) {
    records.ShapeBefore(next, steps);
    for (const GpxShapeStep& step : steps) {
      switch (step.kind) {
        case GpxShapeStep::Kind::OpenRoute: put("R(" + std::string(step.name) + ")"); break;
        case GpxShapeStep::Kind::CloseRoute: put("/R"); break;
        case GpxShapeStep::Kind::OpenTrack: put("T(" + std::string(step.name) + ")"); break;
        case GpxShapeStep::Kind::CloseTrack: put("/T"); break;
        case GpxShapeStep::Kind::OpenSegment: put("S"); break;
        case GpxShapeStep::Kind::CloseSegment: put("/S"); break;
      }
    }
    if (next < records.Size()) put("p");
  }
  return shape;
}

TEST(GpxRecords, ShapeComesBackWhole) {
  const std::string p = "<trkpt lat='1' lon='2'/>";
  const struct {
    const char* name;
    std::string body;
    const char* shape;
  } cases[] = {  // body: within <gpx>
      {"waypoints", "<wpt lat='1' lon='2'/><wpt lat='1' lon='2'/>", "p p"},
      {"two_segments_then_a_track",
       "<trk><name>Walk</name><trkseg>" + p + p + "</trkseg><trkseg>" + p +
           "</trkseg></trk><trk><trkseg>" + p + "</trkseg></trk>",
       "T(Walk) S p p /S S p /S /T T() S p /S /T"},
      {"segments_without_points",
       "<trk><trkseg/><trkseg>" + p + "</trkseg><trkseg/><trkseg>" + p +
           "</trkseg><trkseg/></trk>",
       "T() S /S S p /S S /S S p /S S /S /T"},
      {"routes_and_tracks_without_points",
       "<wpt lat='1' lon='2'/><trk><name>e</name><trkseg/></trk><rte><name>r</name></rte>"
       "<trk><trkseg>" + p + "</trkseg></trk><rte/>",
       "p T(e) S /S /T R(r) /R T() S p /S /T R() /R"},
      {"no_points", "<trk><name>x</name></trk>", "T(x) /T"},
      {"routes",
       "<rte><name>a</name><rtept lat='1' lon='2'/><rtept lat='1' lon='2'/></rte>"
       "<rte><rtept lat='1' lon='2'/></rte>",
       "R(a) p p /R R() p /R"},
      // A point whose position is bad stays in its segment: the shape is the file's.
      {"bad_position", "<trk><trkseg><trkpt lat='x' lon='2'/>" + p + "</trkseg></trk>",
       "T() S p p /S /T"},
      {"waypoint_between_tracks",
       "<trk><trkseg>" + p + "</trkseg></trk><wpt lat='1' lon='2'/><trk><trkseg>" + p +
           "</trkseg></trk>",
       "T() S p /S /T p T() S p /S /T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shape(Hold("<gpx>" + c.body + "</gpx>")), c.shape);
  }
}

TEST(GpxRecords, TextsComeBackAsRead) {
  const std::string long_(300, 'n');  // its length takes two bytes
  const GpxRecords records = Hold(
      "<gpx><rte><name>Ridge</name><rtept lat='52.5' lon='-1'><name>" + long_ +
      "</name><time>t</time><ele> 12 </ele><desc>d</desc></rtept>"
      "<rtept lat='x' lon='-1.5'/></rte><wpt lon='3'/></gpx>");
  ASSERT_EQ(records.Size(), 3u);
  const GpxRecord& first = records.Data()[0];
  const GpxPointTexts texts = records.Texts(first);
  EXPECT_EQ(texts.name, long_);
  EXPECT_EQ(texts.time, "t");
  EXPECT_EQ(texts.elevation, " 12 ");
  EXPECT_EQ(texts.description, "d");
  EXPECT_EQ(texts.latitude, "");
  EXPECT_DOUBLE_EQ(first.latitude, 52.5);
  ASSERT_NE(records.GroupOf(first), nullptr);
  EXPECT_EQ(records.Name(*records.GroupOf(first)), "Ridge");
  const GpxPointTexts bad = records.Texts(records.Data()[1]);
  EXPECT_EQ(bad.latitude, "x");
  EXPECT_EQ(bad.longitude, "-1.5");
  EXPECT_EQ(records.Texts(records.Data()[2]).longitude, "3");
  EXPECT_EQ(records.GroupOf(records.Data()[2]), nullptr);
}

}  // namespace
}  // namespace gridwise::records

// GPX input: points of each kind with their texts and numbers, from small
// files fed whole and a few bytes at a time; broken and hostile files refused.
#include "records/read/gpx_reader.h"
#include "records/read/table_messages.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gridwise::records {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GRIDWISE_GPX_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return text.str();
}

struct Parsed {
  GpxStatus status;
  GpxError error;
  std::vector<GpxPoint> points;
};

// Feeds bytes in blocks of blockSize (the last one flagged).
Parsed Parse(const std::string& bytes, std::size_t blockSize = 1 << 20) {
  GpxReader reader;
  Parsed parsed{GpxStatus::More, {}, {}};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(blockSize, bytes.size() - at);
    const bool last = at + n == bytes.size();
    parsed.status = reader.Feed(std::string_view(bytes).substr(at, n), last, parsed.points);
    at += n;
    if (parsed.status != GpxStatus::More) break;
  } while (at < bytes.size());
  parsed.error = reader.Error();
  return parsed;
}

TEST(GpxReader, WaypointsWithTextsAndStrictPositions) {
  const Parsed p = Parse(Fixture("waypoints.gpx"));
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 6u);
  const GpxPoint& snowdon = p.points[0];
  EXPECT_EQ(snowdon.kind, GpxPointKind::Waypoint);
  EXPECT_DOUBLE_EQ(snowdon.latitude, 53.068497);
  EXPECT_DOUBLE_EQ(snowdon.longitude, -4.076231);
  EXPECT_EQ(snowdon.name, "Snowdon & summit");  // not the extension's x:name
  EXPECT_EQ(snowdon.elevation, "1085");
  EXPECT_EQ(snowdon.time, "2024-06-21T04:43:00Z");
  EXPECT_EQ(snowdon.description, "Yr Wyddfa");
  EXPECT_EQ(snowdon.line, 5u);
  EXPECT_EQ(snowdon.column, 3u);
  EXPECT_EQ(snowdon.track + snowdon.segment + snowdon.route, 0u);

  EXPECT_EQ(p.points[1].problem, GpxPositionProblem::None);  // blanks and "+" as xsd:decimal allows
  EXPECT_DOUBLE_EQ(p.points[1].latitude, 51.5);
  // A bad or missing position is a message for its point; the point is kept.
  EXPECT_EQ(p.points[2].problem, GpxPositionProblem::BadLatitude);
  EXPECT_EQ(GpxPositionMessage(p.points[2].problem, p.points[2].problemText), "lat=\"1e2\" is not a decimal number");
  EXPECT_EQ(p.points[2].name, "exponent");
  EXPECT_EQ(p.points[3].problem, GpxPositionProblem::MissingLatitude);
  EXPECT_EQ(p.points[3].name, "no lat");
  EXPECT_EQ(p.points[4].problem, GpxPositionProblem::LatitudeOutOfRange);
  EXPECT_EQ(p.points[5].problem, GpxPositionProblem::BadLongitude);
}

TEST(GpxReader, TwoSegmentTrackNumbersTracksAndSegments) {
  const std::string file = Fixture("track_two_segments.gpx");
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, file.size()}) {
    SCOPED_TRACE(block);
    const Parsed p = Parse(file, block);
    ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
    ASSERT_EQ(p.points.size(), 4u);
    const unsigned expected[][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(p.points[i].kind, GpxPointKind::TrackPoint);
      EXPECT_EQ(p.points[i].track, expected[i][0]) << i;
      EXPECT_EQ(p.points[i].segment, expected[i][1]) << i;
      EXPECT_EQ(p.points[i].name, "") << "the track's name is not a point's";
    }
    EXPECT_EQ(p.points[0].elevation, "100.5");
    EXPECT_EQ(p.points[1].time, "2024-01-01T10:01:00Z");
    EXPECT_DOUBLE_EQ(p.points[2].longitude, -3.22);
  }
}

TEST(GpxReader, RoutesNumberTheirPoints) {
  const Parsed p = Parse(Fixture("route.gpx"));
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 3u);
  EXPECT_EQ(p.points[0].kind, GpxPointKind::RoutePoint);
  EXPECT_EQ(p.points[0].name, "Start");
  EXPECT_EQ(p.points[1].route, 1u);
  EXPECT_EQ(p.points[2].route, 2u);
  EXPECT_EQ(p.points[2].track, 0u);
}

TEST(GpxReader, NoNamespaceAndGpx10) {
  const Parsed plain = Parse(Fixture("no_namespace.gpx"));
  ASSERT_EQ(plain.status, GpxStatus::Done) << plain.error.message;
  ASSERT_EQ(plain.points.size(), 1u);
  EXPECT_EQ(plain.points[0].name, "Land's End");

  const Parsed old = Parse(Fixture("gpx10.gpx"));  // ISO-8859-1, read as UTF-8
  ASSERT_EQ(old.status, GpxStatus::Done) << old.error.message;
  ASSERT_EQ(old.points.size(), 2u);
  EXPECT_EQ(old.points[0].name, "Cairn Gorm caf\xC3\xA9");
  EXPECT_EQ(old.points[0].time, "2002-02-27T17:18:33Z");
  EXPECT_EQ(old.points[1].kind, GpxPointKind::TrackPoint);
  EXPECT_EQ(old.points[1].elevation, "1245");
}

struct RefusedCase {
  const char* file;
  GpxStatus status;
  unsigned long line, column;
  const char* inMessage;
};

TEST(GpxReader, BrokenAndHostileFilesAreRefusedWithWhere) {
  const RefusedCase cases[] = {
      {"broken.gpx", GpxStatus::Malformed, 4, 33,  // at "nam" in </nam>
       "mismatched tag"},
      {"billion_laughs.gpx", GpxStatus::Refused, 3, 16,  // within the first declaration
       "entity \"lol\""},
      {"external_entity.gpx", GpxStatus::Refused, 3, 46,
       "entity \"secret\""},
      {"not_gpx.gpx", GpxStatus::NotGpx, 2, 1, "<kml> in namespace http://www.opengis.net/kml/2.2"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Parsed p = Parse(Fixture(c.file));
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.error.status, c.status);
    EXPECT_EQ(p.error.line, c.line);
    EXPECT_EQ(p.error.column, c.column);
    EXPECT_NE(p.error.message.find(c.inMessage), std::string::npos) << p.error.message;
  }
}

TEST(GpxReader, EmptyTruncatedAndOversizedInput) {
  EXPECT_EQ(Parse("").status, GpxStatus::Malformed);
  const Parsed cut = Parse("<gpx><wpt lat=\"1\" lon=\"2\">");
  EXPECT_EQ(cut.status, GpxStatus::Malformed);
  EXPECT_EQ(GpxErrorMessage(cut.error), "line 1, column 27: no element found");  // just past the end

  GpxReader small(64);
  std::vector<GpxPoint> points;
  EXPECT_EQ(small.Feed(std::string(40, ' '), false, points), GpxStatus::More);
  EXPECT_EQ(small.Feed(std::string(40, ' '), true, points), GpxStatus::TooLarge);
  EXPECT_NE(small.Error().message.find("split"), std::string::npos);
  EXPECT_EQ(small.Feed("", true, points), GpxStatus::TooLarge) << "an error stays";

  GpxReader few(MaxGpxBytes, 2);
  points.clear();
  const std::string three =
      "<gpx>\n<wpt lat='1' lon='2'/><wpt lat='1' lon='2'/>\n<wpt lat='1' lon='2'/></gpx>";
  EXPECT_EQ(few.Feed(three, true, points), GpxStatus::TooLarge);
  EXPECT_EQ(few.Error().line, 3u);
  EXPECT_NE(few.Error().message.find("more than 2 points"), std::string::npos) << few.Error().message;
}

// A DOCTYPE without entity declarations is harmless; its external DTD is
// never fetched, and an undeclared entity is an error, not a lookup.
TEST(GpxReader, DoctypeWithoutEntitiesIsReadAndNothingIsLoaded) {
  const Parsed p = Parse(
      "<?xml version='1.0'?>\n<!DOCTYPE gpx SYSTEM 'http://127.0.0.1:9/gpx.dtd'>\n"
      "<gpx xmlns='http://www.topografix.com/GPX/1/1'><wpt lat='1' lon='2'><name>&#65;&lt;</name></wpt></gpx>");
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 1u);
  EXPECT_EQ(p.points[0].name, "A<");
  const Parsed undeclared = Parse("<gpx><wpt lat='1' lon='2'><name>&nope;</name></wpt></gpx>");
  EXPECT_EQ(undeclared.status, GpxStatus::Malformed);
  EXPECT_NE(undeclared.error.message.find("undefined entity"), std::string::npos) << undeclared.error.message;
}

TEST(GpxReader, LongTextIsCutAtACharacterBoundary) {
  std::string name;
  while (name.size() < MaxGpxTextBytes + 10) name += "\xC3\xA9";  // é
  const Parsed p = Parse("<gpx><wpt lat=\"1\" lon=\"2\"><name>" + name + "</name></wpt></gpx>");
  ASSERT_EQ(p.status, GpxStatus::Done);
  ASSERT_EQ(p.points.size(), 1u);
  EXPECT_TRUE(p.points[0].textCut);
  EXPECT_LE(p.points[0].name.size(), MaxGpxTextBytes);
  EXPECT_EQ(p.points[0].name.size() % 2, 0u);
}

// Behind the refusal of entity declarations, the expat we link has its own
// limit on entity amplification (expat 2.4.0 and later).
TEST(GpxReader, ExpatLimitsEntityAmplificationToo) {
  bool limited = false;
  for (const XML_Feature* f = XML_GetFeatureList(); f->feature != XML_FEATURE_END; ++f) {
    if (f->feature == XML_FEATURE_BILLION_LAUGHS_ATTACK_PROTECTION_MAXIMUM_AMPLIFICATION_DEFAULT) {
      limited = true;
    }
  }
  EXPECT_TRUE(limited) << XML_ExpatVersion();
}

}  // namespace
}  // namespace gridwise::records

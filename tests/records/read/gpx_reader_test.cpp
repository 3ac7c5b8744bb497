// GPX input: points of each kind with their texts and numbers, routes and
// tracks with their names and segments, from small files fed whole and a few
// bytes at a time; broken and hostile files refused, a token over its cap
// refused as it arrives, a text over it cut and said to be.
#include "records/read/gpx_reader.h"
#include "records/read/table_messages.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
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
  std::vector<GpxGroup> groups;
  std::size_t fed;  // bytes fed when the reader stopped
};

// Feeds bytes in blocks of blockSize (the last one flagged).
Parsed Parse(const std::string& bytes, std::size_t blockSize = 1 << 20,
             std::size_t maxToken = MaxGpxTokenBytes) {
  GpxReader reader(MaxGpxBytes, MaxGpxPoints, maxToken);
  Parsed parsed{GpxStatus::More, {}, {}, {}, 0};
  GpxParts parts;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(blockSize, bytes.size() - at);
    const bool last = at + n == bytes.size();
    parsed.status = reader.Feed(std::string_view(bytes).substr(at, n), last, parts);
    at += n;
    if (parsed.status != GpxStatus::More) break;
  } while (at < bytes.size());
  parsed.error = reader.Error();
  parsed.points = std::move(parts.points);
  parsed.groups = std::move(parts.groups);
  parsed.fed = at;
  return parsed;
}

// What one point's elements, between before and after, are held as: the
// elements after its description, and its extensions (GpxPoint).
struct HeldCase {
  const char* point;
  std::string afterDescription, extensions;
};

void ExpectHeld(const std::string& before, const std::string& after,
                std::initializer_list<HeldCase> cases) {
  for (const HeldCase& c : cases) {
    const Parsed p = Parse(before + c.point + after);
    ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0].afterDescription, c.afterDescription) << c.point;
    EXPECT_EQ(p.points[0].extensions, c.extensions) << c.point;
  }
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
  EXPECT_EQ(GpxPositionMessage(p.points[2].problem, p.points[2].latitudeText), "lat=\"1e2\" is not a decimal number");
  EXPECT_EQ(p.points[2].name, "exponent");
  EXPECT_EQ(p.points[3].problem, GpxPositionProblem::MissingLatitude);
  EXPECT_EQ(p.points[3].name, "no lat");
  EXPECT_EQ(p.points[4].problem, GpxPositionProblem::LatitudeOutOfRange);
  EXPECT_EQ(p.points[5].problem, GpxPositionProblem::BadLongitude);
  // Both attributes are kept as written, whichever is at fault.
  const std::pair<std::string, std::string> written[] = {
      {"", ""}, {"", ""}, {"1e2", "0"}, {"", "0"}, {"91", "0"}, {"52", "east"}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(p.points[i].latitudeText, written[i].first) << i;
    EXPECT_EQ(p.points[i].longitudeText, written[i].second) << i;
  }
  EXPECT_TRUE(p.groups.empty());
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
    // The tracks, after their points, with their names and segment counts.
    ASSERT_EQ(p.groups.size(), 2u);
    EXPECT_EQ(p.groups[0].kind, GpxGroupKind::Track);
    EXPECT_EQ(p.groups[0].number, 1u);
    EXPECT_EQ(p.groups[0].name, "Walk");
    EXPECT_EQ(p.groups[0].segments, 2u);
    EXPECT_EQ(p.groups[0].pointsBefore, 0u);
    EXPECT_EQ(p.groups[0].line, 3u);
    EXPECT_EQ(p.groups[1].number, 2u);
    EXPECT_EQ(p.groups[1].name, "");
    EXPECT_EQ(p.groups[1].segments, 1u);
    EXPECT_EQ(p.groups[1].pointsBefore, 3u);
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
  ASSERT_EQ(p.groups.size(), 2u);
  EXPECT_EQ(p.groups[0].kind, GpxGroupKind::Route);
  EXPECT_EQ(p.groups[0].name, "Route one");
  EXPECT_EQ(p.groups[0].segments, 0u);
  EXPECT_EQ(p.groups[1].number, 2u);
  EXPECT_EQ(p.groups[1].pointsBefore, 2u);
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

// A point's elements that no row reads are held as XML text, each ended by
// a NUL, where GPX 1.1 puts them; each keeps its prefix and declares what
// the written file does not bind, so that it means what it meant.
TEST(GpxReader, OtherElementsAreHeldAsTextWhereGpx11PutsThem) {
  const std::string gpx =
      "<gpx xmlns='http://www.topografix.com/GPX/1/1' xmlns:x='urn:x'"
      " xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
      " xmlns:gridwise='https://example.org/gridwise/gpx/1'>"
      "<wpt lat='53' lon='-4'><ele>9</ele><magvar>1.5</magvar><name>A</name>"
      "<cmt>cairn &amp; trig</cmt><desc>d</desc>"
      "<link href='https://e.org/?a=1&amp;b=2'><text>E</text></link><sym>Summit</sym>"
      "<extensions>\n  <x:colour xml:lang='cy' xsi:type='t'>coch <x:b>&lt;</x:b></x:colour>\n"
      "  <gridwise:reference>SH 1 2</gridwise:reference>\n"
      "  <plain xmlns=''>p</plain></extensions></wpt></gpx>";
  for (std::size_t block : {std::size_t{1} << 20, std::size_t{5}}) {
    const Parsed p = Parse(gpx, block);
    ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
    ASSERT_EQ(p.points.size(), 1u);
    const GpxPoint& point = p.points[0];
    EXPECT_EQ(point.comment, "cairn & trig");
    EXPECT_EQ(point.beforeName, std::string("<magvar>1.5</magvar>") + '\0');
    EXPECT_EQ(point.afterDescription,
              std::string("<link href=\"https://e.org/?a=1&amp;b=2\"><text>E</text></link>") +
                  '\0' + "<sym>Summit</sym>" + '\0');
    // Gridwise's own elements are left to be written afresh.
    EXPECT_EQ(point.extensions,
              std::string("<x:colour xmlns:x=\"urn:x\" xml:lang=\"cy\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xsi:type=\"t\">coch <x:b>&lt;</x:b></x:colour>") +
                  '\0' + "<plain xmlns=\"\">p</plain>" + '\0');
    EXPECT_EQ(point.cutTexts, 0);
  }
}

// GPX 1.0 and unnamespaced points: their elements that GPX 1.1 has too are
// written as GPX 1.1's, <url> and <urlname> as one <link> where the <url>
// stood, and what GPX 1.1 has no place for goes into <extensions> as it was.
TEST(GpxReader, Gpx10ElementsBecomeGpx11sOrExtensions) {
  const Parsed p = Parse(
      "<gpx version='1.0' xmlns='http://www.topografix.com/GPX/1/0' xmlns:o='urn:o'>"
      "<wpt lat='54' lon='-3'><cmt>c</cmt><src>GPS</src><url>http://e.org/</url>"
      "<urlname>Top</urlname><sym>Flag</sym><o:colour>red</o:colour></wpt>"
      "<trk><trkseg><trkpt lat='54' lon='-3'><urlname>alone</urlname><course>90</course>"
      "</trkpt></trkseg></trk></gpx>");
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[0].afterDescription,
            std::string("<src>GPS</src>") + '\0' +
                "<link href=\"http://e.org/\"><text>Top</text></link>" + '\0' +
                "<sym>Flag</sym>" + '\0');
  EXPECT_EQ(p.points[0].extensions, std::string("<o:colour xmlns:o=\"urn:o\">red</o:colour>") + '\0');
  EXPECT_EQ(p.points[1].afterDescription, "");
  // A <urlname> without its <url> is no link: kept as it was, after the rest.
  EXPECT_EQ(p.points[1].extensions,
            std::string("<course xmlns=\"http://www.topografix.com/GPX/1/0\">90</course>") +
                '\0' + "<urlname xmlns=\"http://www.topografix.com/GPX/1/0\">alone</urlname>" +
                '\0');

  const Parsed plain = Parse("<gpx><wpt lat='1' lon='2'><sym>S</sym><speed>3</speed></wpt></gpx>");
  ASSERT_EQ(plain.status, GpxStatus::Done) << plain.error.message;
  EXPECT_EQ(plain.points[0].afterDescription, std::string("<sym>S</sym>") + '\0');
  EXPECT_EQ(plain.points[0].extensions, std::string("<speed xmlns=\"\">3</speed>") + '\0');
}

// A file Gridwise wrote, read again: its own figures go wherever they stand
// in a point, and so does the reference it put before the point's comment,
// which then keeps all of its own text up to the cap.
TEST(GpxReader, AGridwiseFilesOwnFiguresLeaveThePoint) {
  constexpr std::size_t cap = 200;  // the <gpx> tag's length, and more
  const std::string own(cap, 'c');
  const Parsed p = Parse(
      "<gpx xmlns='http://www.topografix.com/GPX/1/0' xmlns:gridwise='https://example.org/gridwise/gpx/1'>"
      "<wpt lat='1' lon='2'><cmt>SH 67431 61098; " + own + "</cmt>"
      "<gridwise:reference>SH 67431 61098</gridwise:reference></wpt>"
      "<wpt lat='1' lon='2'><cmt>" + own + "x</cmt></wpt></gpx>", 9, cap);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[0].comment, own);
  EXPECT_EQ(p.points[0].extensions, "");
  EXPECT_EQ(p.points[0].cutTexts, 0);
  EXPECT_EQ(p.points[1].comment, own);  // no reference before it: cut at the cap
  EXPECT_EQ(p.points[1].cutTexts, GpxCommentCut);
}

// A point's other elements are held up to the token cap in all; past it none
// is, and the point says so. A cut <cmt> is cut as the other texts are.
TEST(GpxReader, OtherElementsOverTheCapAreLeftOutAndSaidToBe) {
  constexpr std::size_t cap = 100;
  const std::string long_(cap, 'x');
  const Parsed p = Parse(
      "<gpx><wpt lat='1' lon='2'><cmt>" + long_ + "y</cmt><sym>S</sym><extensions><a>" + long_ +
          "</a></extensions></wpt><wpt lat='1' lon='2'><url>" + long_ + "y</url></wpt></gpx>",
      7, cap);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 2u);
  for (const GpxPoint& point : p.points) {
    EXPECT_EQ(point.afterDescription, "");
    EXPECT_EQ(point.extensions, "");
  }
  EXPECT_EQ(p.points[0].comment, long_);
  EXPECT_EQ(p.points[0].cutTexts, GpxCommentCut | GpxOtherElementsLeftOut);
  EXPECT_EQ(p.points[1].cutTexts, GpxOtherElementsLeftOut);
  EXPECT_EQ(GpxCutTextMessage(p.points[0].cutTexts, cap),
            "the point's <cmt> longer than 100 bytes: cut to its first 100 bytes; the point's "
            "other elements, longer than 100 bytes in all, left out of GPX output");
}

// A route's or track's other elements are held as a point's are: those GPX
// 1.1 puts after the name, and those within <extensions> or with no place.
TEST(GpxReader, RoutesAndTracksKeepTheirOtherElements) {
  const Parsed p = Parse(
      "<gpx xmlns='http://www.topografix.com/GPX/1/1' xmlns:c='urn:c'>"
      "<rte><name>R</name><desc>d</desc><number>3</number><c:x>1</c:x><rtept lat='1' lon='2'/>"
      "</rte><trk><name>T</name><type>running</type><extensions><c:colour>Red</c:colour>"
      "</extensions><trkseg/></trk></gpx>", 6);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.groups.size(), 2u);
  EXPECT_EQ(p.groups[0].afterName, std::string("<desc>d</desc>") + '\0' + "<number>3</number>" + '\0');
  EXPECT_EQ(p.groups[0].extensions, std::string("<c:x xmlns:c=\"urn:c\">1</c:x>") + '\0');
  EXPECT_EQ(p.groups[1].afterName, std::string("<type>running</type>") + '\0');
  EXPECT_EQ(p.groups[1].extensions, std::string("<c:colour xmlns:c=\"urn:c\">Red</c:colour>") + '\0');

  constexpr std::size_t cap = 80;  // the <gpx> tag's length, and more
  const Parsed old = Parse(
      "<gpx version='1.0' xmlns='http://www.topografix.com/GPX/1/0'><trk><name>T</name>"
      "<cmt>c</cmt><url>http://x/</url><urlname>X</urlname><number>2</number></trk>"
      "<trk><url>" + std::string(cap + 1, 'u') + "</url></trk></gpx>", 1 << 20, cap);
  ASSERT_EQ(old.status, GpxStatus::Done) << old.error.message;
  ASSERT_EQ(old.groups.size(), 2u);
  EXPECT_EQ(old.groups[0].afterName, std::string("<cmt>c</cmt>") + '\0' +
                                         "<link href=\"http://x/\"><text>X</text></link>" + '\0' +
                                         "<number>2</number>" + '\0');
  EXPECT_FALSE(old.groups[0].otherLeftOut);
  EXPECT_EQ(old.groups[1].afterName, "");
  EXPECT_TRUE(old.groups[1].otherLeftOut);
  EXPECT_FALSE(old.groups[1].nameCut);
  EXPECT_EQ(GpxGroupCutMessage(GpxGroupKind::Track, false, true, cap),
            "the track's other elements, longer than 80 bytes in all, left out of GPX output");
}

// The file's <metadata> is held as text too; GPX 1.0's fields of the file,
// which stand in <gpx> itself, become one in GPX 1.1's order.
TEST(GpxReader, MetadataIsHeldAndGpx10FieldsMadeOne) {
  GpxReader reader;
  GpxParts parts;
  ASSERT_EQ(reader.Feed("<gpx xmlns='http://www.topografix.com/GPX/1/1'>\n<metadata><name>W</name>"
                        "<time>2024-06-21T04:00:00Z</time></metadata></gpx>", true, parts),
            GpxStatus::Done);
  EXPECT_EQ(reader.Metadata(),
            std::string("<metadata><name>W</name><time>2024-06-21T04:00:00Z</time></metadata>") +
                '\0');
  EXPECT_EQ(reader.MetadataLine(), 2u);

  GpxReader old;
  ASSERT_EQ(old.Feed("<gpx version='1.0' xmlns='http://www.topografix.com/GPX/1/0'>"
                     "<time>2002-02-27T17:18:33Z</time><name>Old</name><author>Bob</author>"
                     "<email>bob@example.org</email><url>http://e.org/</url><urlname>E</urlname>"
                     "<bounds minlat='53' minlon='-4' maxlat='54' maxlon='-3'/><keywords>k</keywords>"
                     "<wpt lat='53' lon='-4'/></gpx>", true, parts),
            GpxStatus::Done);
  EXPECT_EQ(old.Metadata(),
            std::string("<metadata><name>Old</name><author><name>Bob</name>"
                        "<email id=\"bob\" domain=\"example.org\"></email></author>"
                        "<link href=\"http://e.org/\"><text>E</text></link>"
                        "<time>2002-02-27T17:18:33Z</time><keywords>k</keywords>"
                        "<bounds minlat=\"53\" minlon=\"-4\" maxlat=\"54\" maxlon=\"-3\"></bounds>"
                        "</metadata>") + '\0');

  GpxReader none;
  ASSERT_EQ(none.Feed("<gpx><wpt lat='53' lon='-4'/></gpx>", true, parts), GpxStatus::Done);
  EXPECT_EQ(none.Metadata(), "");
  EXPECT_FALSE(none.MetadataLeftOut());
}

// What GPX 1.0 becomes (the file's fields one <metadata>, a <url> and
// <urlname> one <link>, a <urlname> alone) is held as the GPX 1.1 file
// written holds it when read again, so that converting that file again
// gives the same file.
TEST(GpxReader, WhatGpx10BecomesReadsBackAsItIs) {
  // Everything a file's reading holds as text, each held element on a line.
  const auto held = [](const std::string& file) {
    GpxReader reader;
    GpxParts parts;
    EXPECT_EQ(reader.Feed(file, true, parts), GpxStatus::Done) << file;
    std::string all = reader.Metadata();
    for (const GpxPoint& point : parts.points)
      all += "<wpt lat='1' lon='2'>" + point.afterDescription + "<extensions>" +
             point.extensions + "</extensions></wpt>";
    for (const GpxGroup& group : parts.groups)
      all += "<rte>" + group.afterName + "<extensions>" + group.extensions + "</extensions></rte>";
    std::replace(all.begin(), all.end(), '\0', '\n');
    return all;
  };
  const char* texts[] = {"plain", "say \"hi\", it's", "a > b", "x ]]&gt; y", "&amp; &lt;"};
  for (const std::string text : texts) {
    const std::string gpx10 =
        "<gpx version='1.0' xmlns='http://www.topografix.com/GPX/1/0'><name>" + text +
        "</name><author>" + text + "</author><email>" + text + "@example.org</email><url>http://e/"
        "</url><urlname>" + text + "</urlname><keywords>" + text + "</keywords>"
        "<wpt lat='1' lon='2'><url>http://e/</url><urlname>" + text + "</urlname></wpt>"
        "<wpt lat='1' lon='2'><urlname>" + text + "</urlname></wpt>"
        "<rte><url>http://e/</url><urlname>" + text + "</urlname></rte>"
        "<rte><urlname>" + text + "</urlname></rte></gpx>";
    const std::string first = held(gpx10);
    EXPECT_EQ(held("<gpx version='1.1' xmlns='http://www.topografix.com/GPX/1/1'>" + first +
                   "</gpx>"),
              first)
        << text;
  }
}

// A GPX 1.0 file's <email> that GPX 1.1's id and domain cannot hold, and its
// <urlname> without a <url>, are kept as they were in the metadata's
// <extensions>, as a point's <urlname> alone is; the metadata reads back so.
TEST(GpxReader, Gpx10FieldsWithNoPlaceInGpx11AreKeptInTheMetadata) {
  struct Case {
    const char* fields;  // in a GPX 1.0 <gpx>
    std::string metadata;
  };
  const std::string g10 = "xmlns=\"http://www.topografix.com/GPX/1/0\"";
  const Case cases[] = {
      {"<email>ann</email>",
       "<metadata><extensions><email " + g10 + ">ann</email></extensions></metadata>"},
      {"<author>A</author><email>ann@</email>",
       "<metadata><author><name>A</name></author><extensions><email " + g10 +
           ">ann@</email></extensions></metadata>"},
      {"<urlname>U</urlname><bounds minlat='1' minlon='2' maxlat='3' maxlon='4'/>",
       "<metadata><bounds minlat=\"1\" minlon=\"2\" maxlat=\"3\" maxlon=\"4\"></bounds>"
       "<extensions><urlname " + g10 + ">U</urlname></extensions></metadata>"},
      {"<url> </url><urlname>U \"q\"</urlname><email>a@b</email>",
       "<metadata><author><email id=\"a\" domain=\"b\"></email></author><extensions><urlname " +
           g10 + ">U \"q\"</urlname></extensions></metadata>"},
      {"<url>http://e/</url><urlname>U</urlname><email>a@b</email>",
       "<metadata><author><email id=\"a\" domain=\"b\"></email></author>"
       "<link href=\"http://e/\"><text>U</text></link></metadata>"},
  };
  for (const Case& c : cases) {
    GpxParts parts;
    GpxReader old;
    ASSERT_EQ(old.Feed(std::string("<gpx version='1.0' ") + g10 + ">" + c.fields + "</gpx>", true,
                       parts),
              GpxStatus::Done);
    EXPECT_EQ(old.Metadata(), c.metadata + '\0') << c.fields;
    GpxReader again;
    ASSERT_EQ(again.Feed("<gpx version='1.1' xmlns='http://www.topografix.com/GPX/1/1'>" +
                             c.metadata + "</gpx>", true, parts),
              GpxStatus::Done);
    EXPECT_EQ(again.Metadata(), c.metadata + '\0') << c.fields;
  }
}

// GPX 1.0's fields of the file mean nothing in a GPX 1.1 file: one there,
// however long, leaves the file's own <metadata> as it is.
TEST(GpxReader, Gpx10FieldsInAGpx11FileLeaveItsMetadataAlone) {
  constexpr std::size_t cap = 100;
  for (const char* field : {"name", "desc", "email", "url", "urlname", "time", "keywords"}) {
    GpxReader reader(MaxGpxBytes, MaxGpxPoints, cap);
    GpxParts parts;
    ASSERT_EQ(reader.Feed(std::string("<gpx xmlns='http://www.topografix.com/GPX/1/1'>"
                                      "<metadata><name>M</name></metadata><") + field + ">" +
                              std::string(cap + 1, 'x') + "</" + field + "></gpx>",
                          true, parts),
              GpxStatus::Done);
    EXPECT_EQ(reader.Metadata(), std::string("<metadata><name>M</name></metadata>") + '\0')
        << field;
    EXPECT_FALSE(reader.MetadataLeftOut()) << field;
  }
}

// Attribute values held as text keep their tabs and line ends as references
// (written raw, a reader would take them as spaces), and GPX 1.0's <url>
// loses the blanks around it as it becomes an href.
TEST(GpxReader, HeldAttributeValuesReadBackAsTheyWere) {
  ExpectHeld("<gpx version='1.0' xmlns='http://www.topografix.com/GPX/1/0'><wpt lat='54' lon='-3'>",
             "</wpt></gpx>",
             {
                 {"<url>\n  http://e.org/\n</url>",
                  std::string("<link href=\"http://e.org/\"></link>") + '\0', ""},
                 {"<link href='a&#10;b&#9;c&#13;d'/>",
                  std::string("<link href=\"a&#10;b&#9;c&#13;d\"></link>") + '\0', ""},
                 {"<o:x xmlns:o='urn:o' v='1&#10;2&#9;3'>t\tu\n</o:x>", "",
                  std::string("<o:x xmlns:o=\"urn:o\" v=\"1&#10;2&#9;3\">t\tu\n</o:x>") + '\0'},
             });
}

// A file Gridwise wrote, converted again: the grid reference it put first in
// <cmt>, the one its own <reference> holds, is not the point's own comment.
TEST(GpxReader, GridwisesReferenceLeavesTheComment) {
  struct Case {
    const char* comment;
    const char* reference;  // in <gridwise:reference>, in whatever namespace gw is
    const char* gridwise;   // the namespace of the gw prefix
    const char* own;
  };
  const char* ours = "https://example.org/gridwise/gpx/1";
  const Case cases[] = {
      {"TQ 31977 79606; mine", "TQ 31977 79606", ours, "mine"},
      {"TQ 31977 79606", " TQ 31977 79606 ", ours, ""},
      {"TQ 31977 79606; TQ 1 2; mine", "TQ 31977 79606", ours, "TQ 1 2; mine"},
      {"TQ 31977 79606x", "TQ 31977 79606", ours, "TQ 31977 79606x"},
      {"TQ 31977 79606; mine", "TQ 31977 79606", "urn:not-gridwise", "TQ 31977 79606; mine"},
      {"TQ 31977 79606; mine", "", ours, "TQ 31977 79606; mine"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(std::string("<gpx xmlns='http://www.topografix.com/GPX/1/1' xmlns:gw='") +
                           c.gridwise + "'><wpt lat='51' lon='0'><cmt>" + c.comment +
                           "</cmt><extensions><gw:reference>" + c.reference +
                           "</gw:reference></extensions></wpt><wpt lat='51' lon='0'><cmt>" +
                           c.comment + "</cmt></wpt></gpx>");
    ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[0].comment, c.own) << c.comment << " / " << c.reference;
    EXPECT_EQ(p.points[1].comment, c.comment) << "a point of its own";
  }
}

// GPX 1.1's own elements are held without a prefix, as the file written
// binds no prefix to GPX 1.1; a default namespace set between is undone.
TEST(GpxReader, Gpx11ElementsAreHeldUnprefixed) {
  ExpectHeld("<g:gpx xmlns:g='http://www.topografix.com/GPX/1/1'><g:wpt lat='54' lon='-3'>",
             "</g:wpt></g:gpx>",
             {
                 {"<g:sym>S</g:sym>", std::string("<sym>S</sym>") + '\0', ""},
                 {"<g:link href='h'><g:text>T</g:text></g:link>",
                  std::string("<link href=\"h\"><text>T</text></link>") + '\0', ""},
                 {"<g:extensions><o:x xmlns:o='urn:o' xmlns='urn:d'><g:y>1</g:y><z/></o:x>"
                  "</g:extensions>",
                  "", std::string("<o:x xmlns:o=\"urn:o\"><y>1</y><z xmlns=\"urn:d\"></z></o:x>") + '\0'},
             });
}

// The cap is on the elements as read: quotes and '>' in their text take no
// more room held than they did in the file ("]]>" excepted, which XML text
// cannot hold as it is).
TEST(GpxReader, QuotesInHeldTextCountOnce) {
  constexpr std::size_t cap = 120;  // what is held, and less than escaping would make it
  const std::string quotes = std::string(25, '"') + std::string(25, '\'') + std::string(20, '>');
  const Parsed p = Parse("<gpx><wpt lat='1' lon='2'><extensions><a>" + quotes +
                             "</a><b>]]&gt;</b></extensions></wpt></gpx>",
                         7, cap);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 1u);
  EXPECT_EQ(p.points[0].extensions, "<a xmlns=\"\">" + quotes + "</a>" + '\0' +
                                        "<b xmlns=\"\">]]&gt;</b>" + '\0');
  EXPECT_EQ(p.points[0].cutTexts, 0);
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
  GpxParts points;
  EXPECT_EQ(small.Feed(std::string(40, ' '), false, points), GpxStatus::More);
  EXPECT_EQ(small.Feed(std::string(40, ' '), true, points), GpxStatus::TooLarge);
  EXPECT_NE(small.Error().message.find("split"), std::string::npos);
  EXPECT_EQ(small.Feed("", true, points), GpxStatus::TooLarge) << "an error stays";

  GpxReader few(MaxGpxBytes, 2);
  points.Clear();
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

// Texts are kept whole up to the token cap: a 5000-byte name, here read in
// blocks of 100 bytes.
TEST(GpxReader, LongTextsAreKeptWhole) {
  const std::string name(5000, 'n');
  const Parsed p = Parse("<gpx><wpt lat=\"1\" lon=\"2\"><name>" + name + "</name></wpt></gpx>", 100);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 1u);
  EXPECT_EQ(p.points[0].name, name);
  EXPECT_EQ(p.points[0].cutTexts, 0);
}

// A text longer than the cap is cut at a character boundary and flagged;
// a repeated element replaces the text and its flag.
TEST(GpxReader, TextsOverTheCapAreCutAndSaidToBe) {
  constexpr std::size_t cap = 100;
  std::string long_;
  while (long_.size() < cap + 10) long_ += "\xC3\xA9";  // é
  const Parsed p = Parse(
      "<gpx><trk><name>" + long_ + "</name><trkseg>"
      "<trkpt lat='1' lon='2'><ele>" + long_ + "</ele><desc>" + long_ + "</desc>"
      "<name>" + long_ + "</name><name>short</name></trkpt></trkseg></trk></gpx>",
      7, cap);
  ASSERT_EQ(p.status, GpxStatus::Done) << p.error.message;
  ASSERT_EQ(p.points.size(), 1u);
  const GpxPoint& point = p.points[0];
  EXPECT_EQ(point.cutTexts, GpxElevationCut | GpxDescriptionCut);
  EXPECT_EQ(point.name, "short");
  EXPECT_EQ(point.elevation, long_.substr(0, cap));
  EXPECT_EQ(point.description.size(), cap);
  EXPECT_EQ(GpxCutTextMessage(point.cutTexts, cap),
            "the point's <ele> and <desc> longer than 100 bytes: each cut to its first 100 bytes");
  ASSERT_EQ(p.groups.size(), 1u);
  EXPECT_TRUE(p.groups[0].nameCut);
  EXPECT_EQ(p.groups[0].name, long_.substr(0, cap));
  EXPECT_EQ(GpxGroupCutMessage(GpxGroupKind::Track, true, false, MaxGpxTokenBytes),
            "the track's <name> longer than 1 MiB: cut to its first 1 MiB");
  // Text that no row keeps is not held, so it has no cap.
  const Parsed ignored = Parse(
      "<gpx><wpt lat='1' lon='2'><extensions>" + std::string(10 * cap, 'x') +
          "</extensions></wpt></gpx>", 7, cap);
  EXPECT_EQ(ignored.status, GpxStatus::Done) << ignored.error.message;
}

struct TokenCase {
  const char* name;
  std::string document;
  unsigned long line, column;
  const char* message;
  // Checked as it completes too, so also when a block brings it whole.
  bool whole = true;
};

// A token expat must hold whole is refused once it is longer than the cap,
// at its start, in blocks of any size.
TEST(GpxReader, TokensOverTheCapAreRefusedWhereTheyStart) {
  constexpr std::size_t cap = 100;
  const std::string over(cap + 1, 'x');
  const TokenCase cases[] = {
      {"attribute", "<gpx>\n  <wpt lat='1' lon='2' note='" + over + "'/></gpx>", 2, 3,
       "the <wpt> tag is longer than 100 bytes, the most a tag with its attributes, a comment "
       "or a declaration may hold in GPX input"},
      {"many_attributes", "<gpx><x:trkpt xmlns:x='u' " + std::string(60, ' ') + "a='1' " +
                              std::string(60, ' ') + "b='2'/></gpx>", 1, 6, "trkpt> tag"},
      {"end_tag", "<gpx><wpt lat='1' lon='2'></wpt" + std::string(cap, ' ') + "></gpx>", 1, 27,
       "the end tag </wpt>"},
      {"comment", "<gpx>\n\n<!--" + over + "--></gpx>", 3, 1, "a comment"},
      {"instruction", "<?pi " + over + "?><gpx/>", 1, 1, "a processing instruction"},
      {"literal", "<!DOCTYPE gpx [\n<!ATTLIST gpx a CDATA '" + over + over + "'>]><gpx/>", 2, 23,
       "the token \"'xxxxxxxxxxxxxxx...\"", false},
  };
  for (const TokenCase& c : cases) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{13}, c.document.size()}) {
      if (block == c.document.size() && !c.whole) continue;
      SCOPED_TRACE(std::string(c.name) + " in blocks of " + std::to_string(block));
      const Parsed p = Parse(c.document, block, cap);
      EXPECT_EQ(p.status, GpxStatus::TooLarge) << p.error.message;
      EXPECT_EQ(p.error.line, c.line);
      EXPECT_EQ(p.error.column, c.column);
      EXPECT_NE(p.error.message.find(c.message), std::string::npos) << p.error.message;
    }
  }
  // At the cap a token is read.
  const std::string at(cap - std::string_view("<wpt lat='1' lon='2' n=''/>").size(), 'x');
  EXPECT_EQ(Parse("<gpx><wpt lat='1' lon='2' n='" + at + "'/></gpx>", 1, cap).status,
            GpxStatus::Done);
}

// A 32 MiB attribute is refused after about the cap, not read whole: the
// refusal comes with the first block that takes the token past the cap.
TEST(GpxReader, AHugeAttributeIsRefusedAsItArrives) {
  const std::string document =
      "<gpx><wpt lat='1' lon='2' x='" + std::string(std::size_t{32} << 20, 'a') + "'/></gpx>";
  const std::size_t block = 1 << 16;
  const Parsed p = Parse(document, block);
  EXPECT_EQ(p.status, GpxStatus::TooLarge);
  EXPECT_EQ(p.error.column, 6u);
  EXPECT_LE(p.fed, MaxGpxTokenBytes + 2 * block);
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

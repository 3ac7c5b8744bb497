#!/usr/bin/python3
"""gridwise-cli's GPX in and out, read back by the tools people use: Debian's
gpxpy, GDAL's ogr2ogr and python3's xml, json and csv modules.

- GPX in, GPX out keeps the file's shape: as many waypoints, routes, tracks,
  segments (those without points too) and points, with their names, times,
  elevations and descriptions, at any -j (the track is longer than a chunk of
  points), each point with its grid reference in <cmt> and in Gridwise's
  extension elements, as the CSV output has it; ogr2ogr reads the same.
- A point's other elements (symbol, link, type, fix counts, a device's
  extensions such as a heart rate), a track's (its type, its colour) and the
  file's metadata stay in GPX output, in GPX 1.1's order,
  meaning what they meant (their namespaces kept); a GPX 1.0 file's become
  GPX 1.1's; the point's own <cmt> follows the grid reference; converting the
  output again gives the same file.
- GeoJSON of a GPX file: numbers as numbers, times as ISO 8601.
- A point whose position cannot be read keeps both attributes as written in
  its row, and is left out of GPX output with its message.
- The limits: a 5000-byte name is kept whole, a text over 1 MiB is cut and
  said to be (status 1), and a 32 MiB attribute is refused at its line and
  column within 2 s of CPU and under 64 MiB (the child's ru_maxrss, as
  memory_check.py measures it).

usage: gpx_check.py GRIDWISE_CLI [--sanitized]
(--sanitized: the sanitizers keep memory of their own, so the memory cap is
not checked.)
"""
import csv
import datetime
import io
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import gpxpy
import gpxpy.gpx

G = "{http://www.topografix.com/GPX/1/1}"
GW = "{https://example.org/gridwise/gpx/1}"
CAP_KIB = 64 * 1024
csv.field_size_limit(4 << 20)  # a name of 1 MiB


def run(cli, args, cwd):
    done = subprocess.run([cli] + args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def csv_rows(out):
    return list(csv.DictReader(io.StringIO(out.decode("utf-8"), newline="")))


def utc(minute):
    return datetime.datetime(2024, 6, 21, 4, 0, 0, tzinfo=datetime.timezone.utc) + \
        datetime.timedelta(minutes=minute)


def walk():
    """Waypoints, a route, a track of 1500 points in three segments (the
    second without points), a track without segments and a short one."""
    gpx = gpxpy.gpx.GPX()
    gpx.waypoints.append(gpxpy.gpx.GPXWaypoint(53.0685, -4.0763, elevation=1085, name="Summit",
                                               description="Yr Wyddfa & <top>"))
    gpx.waypoints.append(gpxpy.gpx.GPXWaypoint(53.1, -4.1))
    route = gpxpy.gpx.GPXRoute(name="Ranger path")
    for i in range(3):
        route.points.append(gpxpy.gpx.GPXRoutePoint(53.08 + i / 100, -4.1, name="r%d" % i))
    gpx.routes.append(route)
    day = gpxpy.gpx.GPXTrack(name="Day 1")
    for count in (1200, 0, 300):
        segment = gpxpy.gpx.GPXTrackSegment()
        for i in range(count):
            n = sum(len(s.points) for s in day.segments) + i
            point = gpxpy.gpx.GPXTrackPoint(53.0 + n / 10000, -4.0 - n / 20000,
                                            elevation=100 + n * 0.5, time=utc(n))
            segment.points.append(point)
        day.segments.append(segment)
    gpx.tracks.append(day)
    gpx.tracks.append(gpxpy.gpx.GPXTrack(name="Planned"))
    short = gpxpy.gpx.GPXTrack(name="Day 2")
    segment = gpxpy.gpx.GPXTrackSegment()
    segment.points.append(gpxpy.gpx.GPXTrackPoint(54.45, -3.21, elevation=900.25,
                                                  time=utc(2000), name="Top"))
    short.segments.append(segment)
    gpx.tracks.append(short)
    return gpx


def all_points(gpx):
    return list(gpx.waypoints) + [p for r in gpx.routes for p in r.points] + \
        [p for t in gpx.tracks for s in t.segments for p in s.points]


def gpx_at_any_threads(cli, name, tmp):
    """The GPX output of a file, converted without a message, the same at -j1 and -j4."""
    outputs = set()
    for threads in ("-j1", "-j4"):
        status, out, err = run(cli, [threads, "--format", "gpx", name], tmp)
        assert status == 0 and err == "", (status, err)
        outputs.add(out)
    assert len(outputs) == 1, "GPX output of %s differs between -j1 and -j4" % name
    return out


def check_shape(cli, tmp):
    source = walk()
    with open(os.path.join(tmp, "walk.gpx"), "w") as f:
        f.write(source.to_xml())
    out = gpx_at_any_threads(cli, "walk.gpx", tmp)
    with open(os.path.join(tmp, "walk-out.gpx"), "wb") as f:
        f.write(out)

    back = gpxpy.parse(out.decode("utf-8"))
    assert [w.name for w in back.waypoints] == ["Summit", None]
    assert back.waypoints[0].description == "Yr Wyddfa & <top>"
    assert back.waypoints[0].elevation == 1085
    assert [(r.name, len(r.points)) for r in back.routes] == [("Ranger path", 3)]
    assert [p.name for p in back.routes[0].points] == ["r0", "r1", "r2"]
    shape = [(t.name, [len(s.points) for s in t.segments]) for t in back.tracks]
    want = [(t.name, [len(s.points) for s in t.segments]) for t in source.tracks]
    assert shape == want == [("Day 1", [1200, 0, 300]), ("Planned", []), ("Day 2", [1])], shape
    for got, sent in zip(all_points(back), all_points(source)):
        assert (got.latitude, got.longitude) == (sent.latitude, sent.longitude), (got, sent)
        assert (got.elevation, got.time, got.name) == (sent.elevation, sent.time, sent.name), got

    # Each point's grid figures, as the CSV output of the same file has them.
    status, table, _ = run(cli, ["walk.gpx"], tmp)
    rows = csv_rows(table)
    assert status == 0 and len(rows) == len(all_points(source))
    points = ET.fromstring(out).iter()
    points = [e for e in points if e.tag in (G + "wpt", G + "rtept", G + "trkpt")]
    assert len(points) == len(rows)
    for element, row in zip(points, rows):
        assert element.findtext(G + "cmt") == row["grid_reference"], row
        ext = element.find(G + "extensions")
        assert [c.tag for c in ext] == [GW + "reference", GW + "easting", GW + "northing"]
        assert (ext.findtext(GW + "reference"), ext.findtext(GW + "easting"),
                ext.findtext(GW + "northing")) == (row["grid_reference"], row["easting"],
                                                   row["northing"]), row
    assert rows[3]["route_name"] == "Ranger path" and rows[-1]["track_name"] == "Day 2"
    print("gpx out keeps %d tracks, %d segments and %d points, at -j1 and -j4" % (
        len(shape), sum(len(s) for _, s in shape), len(rows)))
    return rows


def ogr_layer(tmp, layer):
    done = subprocess.run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", "walk-out.gpx", layer],
                          cwd=tmp, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return json.loads(done.stdout)["features"]


def check_ogr2ogr(tmp, rows):
    """GDAL reads the GPX output: its layers, the tracks' segments, and the
    extension elements as fields."""
    waypoints, routes = ogr_layer(tmp, "waypoints"), ogr_layer(tmp, "route_points")
    tracks, points = ogr_layer(tmp, "tracks"), ogr_layer(tmp, "track_points")
    assert (len(waypoints), len(routes)) == (2, 3)
    assert [t["properties"]["name"] for t in tracks] == ["Day 1", "Planned", "Day 2"]
    assert [[len(line) for line in t["geometry"]["coordinates"]] for t in tracks] == \
        [[1200, 0, 300], [], [1]], "the tracks' segments as GDAL reads them"
    segments = sorted({(p["properties"]["track_fid"], p["properties"]["track_seg_id"])
                       for p in points})
    assert segments == [(0, 0), (0, 2), (2, 0)], segments
    trkpt_rows = [r for r in rows if r["kind"] == "trkpt"]
    assert len(points) == len(trkpt_rows) == 1501
    for feature, row in zip(waypoints + routes + points, rows):
        p = feature["properties"]
        assert p["gridwise_reference"] == row["grid_reference"], (p, row)
        assert abs(p["gridwise_easting"] - float(row["easting"])) < 5e-4, (p, row)
        lon, lat = feature["geometry"]["coordinates"]  # GDAL writes 15 digits
        assert abs(lon - float(row["lon"])) < 1e-12 and abs(lat - float(row["lat"])) < 1e-12
    assert points[0]["properties"]["ele"] == 100 and points[0]["properties"]["time"] == \
        "2024-06-21T04:00:00Z", points[0]
    print("ogr2ogr reads the gpx output: 3 tracks, 1501 track points, grid fields")


# A point's children in the order GPX 1.1 fixes (wptType).
GPX11_ORDER = ["ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link",
               "sym", "type", "fix", "sat", "hdop", "vdop", "pdop", "ageofdgpsdata", "dgpsid",
               "extensions"]
TPX = "{http://www.garmin.com/xmlschemas/TrackPointExtension/v1}"

DEVICE_GPX = """<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="device" xmlns="http://www.topografix.com/GPX/1/1"
  xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v1"
  xmlns:gpxx="http://www.garmin.com/xmlschemas/GpxExtensions/v3">
  <metadata><name>Morning</name><author><name>Ann</name></author>
    <time>2024-06-21T05:00:00Z</time></metadata>
  <wpt lat="53.0685" lon="-4.0763">
    <ele>1085</ele><magvar>1.5</magvar><name>Summit</name><cmt>Trig point</cmt>
    <link href="https://example.org/snowdon"><text>Snowdon</text></link>
    <sym>Summit</sym><type>peak</type>
    <extensions><gpxx:WaypointExtension><gpxx:DisplayMode>SymbolAndName</gpxx:DisplayMode>
    </gpxx:WaypointExtension></extensions>
  </wpt>
  <trk><name>Run</name><type>running</type><extensions><gpxx:TrackExtension>
    <gpxx:DisplayColor>Red</gpxx:DisplayColor></gpxx:TrackExtension></extensions>
    <trkseg>%s</trkseg></trk>
</gpx>
""" % "".join(
    '<trkpt lat="%.5f" lon="-4.08"><ele>900</ele><time>2024-06-21T05:%02d:00Z</time>'
    '<sat>7</sat><hdop>1.2</hdop><extensions><gpxtpx:TrackPointExtension>'
    '<gpxtpx:hr>%d</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions></trkpt>'
    % (53.07 + i / 1000, i % 60, 120 + i % 50) for i in range(1500))

OLD_GPX = """<?xml version="1.0"?>
<gpx version="1.0" creator="old" xmlns="http://www.topografix.com/GPX/1/0">
  <name>Old walk</name><desc>Ann's "walk" &gt; a run</desc><email>ann@example.org</email>
  <wpt lat="54.45" lon="-3.21"><name>Top</name><src>GPS</src><url>http://e.org/?a=1&amp;b=2</url>
  <urlname>Scafell Pike</urlname><sym>Flag</sym></wpt>
  <trk><trkseg><trkpt lat="54.4" lon="-3.2"><course>90.5</course></trkpt></trkseg></trk>
</gpx>
"""


def check_order(out):
    for element in ET.fromstring(out).iter():
        if element.tag in (G + "wpt", G + "rtept", G + "trkpt"):
            names = [c.tag[len(G):] for c in element if c.tag.startswith(G)]
            assert len(names) == len(element), "only GPX 1.1 children in a point: %s" % names
            ranks = [GPX11_ORDER.index(n) for n in names]
            assert ranks == sorted(ranks), names


def check_kept_elements(cli, tmp):
    with open(os.path.join(tmp, "device.gpx"), "w") as f:
        f.write(DEVICE_GPX)
    out = gpx_at_any_threads(cli, "device.gpx", tmp)
    check_order(out)
    back = gpxpy.parse(out.decode("utf-8"))
    assert (back.name, back.author_name, back.time) == ("Morning", "Ann", utc(60)), back.name
    summit = back.waypoints[0]
    assert (summit.symbol, summit.type, summit.link, summit.link_text, summit.magnetic_variation) \
        == ("Summit", "peak", "https://example.org/snowdon", "Snowdon", 1.5), summit
    assert summit.comment.startswith("SH ") and summit.comment.endswith("; Trig point"), summit
    run_track = back.tracks[0]
    assert run_track.type == "running", run_track.type
    colour = [e for e in run_track.extensions
              if e.tag == "{http://www.garmin.com/xmlschemas/GpxExtensions/v3}TrackExtension"]
    assert [c.findtext("{http://www.garmin.com/xmlschemas/GpxExtensions/v3}DisplayColor")
            for c in colour] == ["Red"], run_track.extensions
    points = run_track.segments[0].points
    assert len(points) == 1500
    heart = [int(e.find(TPX + "hr").text) for p in points for e in p.extensions
             if e.tag == TPX + "TrackPointExtension"]
    assert heart == [120 + i % 50 for i in range(1500)], heart[:5]
    assert all((p.satellites, p.horizontal_dilution) == (7, 1.2) for p in points)
    with open(os.path.join(tmp, "device-out.gpx"), "wb") as f:
        f.write(out)
    status, again, err = run(cli, ["--format", "gpx", "device-out.gpx"], tmp)
    assert status == 0 and again == out, "converting the output again changed it"
    done = subprocess.run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", "device-out.gpx", "waypoints",
                           "-oo", "GPX_USE_EXTENSIONS=YES"], cwd=tmp, check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p = json.loads(done.stdout)["features"][0]["properties"]
    assert (p["sym"], p["link1_href"], p["gridwise_reference"]) == \
        ("Summit", "https://example.org/snowdon", summit.comment.split(";")[0]), p
    assert "SymbolAndName" in p["gpxx_WaypointExtension"], p

    with open(os.path.join(tmp, "old.gpx"), "w") as f:
        f.write(OLD_GPX)
    status, out, err = run(cli, ["--format", "gpx", "old.gpx"], tmp)
    assert status == 0 and err == "", (status, err)
    check_order(out)
    old = gpxpy.parse(out.decode("utf-8"))
    assert (old.name, old.description, old.author_email) == \
        ("Old walk", 'Ann\'s "walk" > a run', "ann@example.org"), old.name
    # What GPX 1.0 became (metadata, links) is read back as it was written.
    with open(os.path.join(tmp, "old-out.gpx"), "wb") as f:
        f.write(out)
    status, again, err = run(cli, ["--format", "gpx", "old-out.gpx"], tmp)
    assert status == 0 and again == out, "converting a GPX 1.0 file's output again changed it"
    # Only the first input's metadata: the output has one.
    status, both, _ = run(cli, ["--format", "gpx", "old.gpx", "device.gpx"], tmp)
    assert status == 0 and both.count(b"<metadata>") == 1 and b"Old walk" in both
    top = old.waypoints[0]
    assert (top.source, top.link, top.link_text, top.symbol) == \
        ("GPS", "http://e.org/?a=1&b=2", "Scafell Pike", "Flag"), out
    course = ET.fromstring(out).find(".//%strkpt/%sextensions/{http://www.topografix.com/GPX/1/0}"
                                     "course" % (G, G))
    assert course is not None and course.text == "90.5", out
    print("gpx out keeps each point's other elements (1500 heart rates), in GPX 1.1's order; "
          "again gives the same file; GPX 1.0's become GPX 1.1's")


def check_geojson(cli, tmp):
    status, out, _ = run(cli, ["--format", "geojson", "walk.gpx"], tmp)
    features = json.loads(out)["features"]
    assert status == 0 and len(features) == 1506
    summit, route, first = features[0]["properties"], features[2]["properties"], \
        features[5]["properties"]
    assert summit["ele"] == 1085 and summit["time"] is None and summit["desc"] == \
        "Yr Wyddfa & <top>" and summit["kind"] == "wpt", summit
    assert route["route"] == 1 and route["route_name"] == "Ranger path" and \
        route["track"] is None, route
    assert first["track"] == 1 and first["track_name"] == "Day 1" and first["segment"] == 1
    assert isinstance(first["ele"], (int, float)) and first["ele"] == 100, first
    assert datetime.datetime.fromisoformat(first["time"].replace("Z", "+00:00")) == utc(0)
    assert features[-1]["properties"]["segment"] == 1 and \
        features[-1]["properties"]["ele"] == 900.25
    print("geojson of gpx: numbers as numbers, ISO times")


def check_bad_positions(cli, tmp):
    with open(os.path.join(tmp, "bad.gpx"), "w") as f:
        f.write('<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>'
                '<trkpt lat="x53" lon="-3.5"/><trkpt lat="53" lon="-3"/>'
                '<trkpt lat="53.5" lon="200"/></trkseg></trk></gpx>')
    status, out, err = run(cli, ["bad.gpx"], tmp)
    rows = csv_rows(out)
    assert status == 1, status
    assert [(r["lat"], r["lon"]) for r in rows] == [("x53", "-3.5"), ("53", "-3"), ("53.5", "200")]
    assert "bad.gpx:1: lat=\"x53\" is not a decimal number" in err, err
    status, out, err = run(cli, ["--format", "gpx", "bad.gpx"], tmp)
    back = gpxpy.parse(out.decode("utf-8"))
    assert status == 1 and err.count("bad.gpx:1:") == 2, err
    assert [len(s.points) for s in back.tracks[0].segments] == [1], "the shape stays"
    print("bad positions keep both attributes; gpx output leaves the point out, with its message")


def write_in_pieces(path, head, filler, count, tail):
    with open(path, "wb") as f:
        f.write(head)
        for _ in range(count):
            f.write(filler)
        f.write(tail)


def check_limits(cli, tmp, sanitized):
    # A 32 MiB attribute: refused where its tag starts, at once.
    path = os.path.join(tmp, "attribute.gpx")
    write_in_pieces(path, b'<gpx>\n  <wpt lat="53" lon="-3" note="', b"a" * (1 << 16), 512,
                    b'"/>\n</gpx>')
    assert os.path.getsize(path) > 32 << 20
    with open(os.devnull, "wb") as sink:
        child = subprocess.Popen([cli, "attribute.gpx"], cwd=tmp, stdout=sink,
                                 stderr=subprocess.PIPE)
        err = child.stderr.read().decode("utf-8")
        _, status, usage = os.wait4(child.pid, 0)
    cpu = usage.ru_utime + usage.ru_stime
    assert os.waitstatus_to_exitcode(status) == 2, status
    assert err == ("gridwise-cli: attribute.gpx: line 2, column 3: the <wpt> tag is longer than "
                   "1 MiB, the most a tag with its attributes, a comment or a declaration may "
                   "hold in GPX input\n"), err
    assert cpu < 2 and (sanitized or usage.ru_maxrss < CAP_KIB), (cpu, usage.ru_maxrss)

    # A 5000-byte name: whole in CSV and in GPX.
    name = "Llanfair" * 625
    with open(os.path.join(tmp, "long.gpx"), "w") as f:
        f.write('<gpx><wpt lat="53" lon="-3"><name>%s</name></wpt></gpx>' % name)
    status, out, err = run(cli, ["long.gpx"], tmp)
    assert status == 0 and csv_rows(out)[0]["name"] == name, (status, err)
    status, out, err = run(cli, ["--format", "gpx", "long.gpx"], tmp)
    assert status == 0 and gpxpy.parse(out.decode("utf-8")).waypoints[0].name == name

    # A name of 2 MiB: cut to 1 MiB, and the row says so.
    write_in_pieces(os.path.join(tmp, "huge-name.gpx"), b'<gpx>\n<wpt lat="53" lon="-3"><name>',
                    b"n" * 1024, 2048, b"</name></wpt></gpx>")
    status, out, err = run(cli, ["huge-name.gpx"], tmp)
    row = csv_rows(out)[0]
    assert status == 1 and len(row["name"]) == 1 << 20 and row["grid_reference"], status
    message = "the point's <name> longer than 1 MiB: cut to its first 1 MiB"
    assert row["message"] == message and err == "gridwise-cli: huge-name.gpx:2: %s\n" % message
    print("limits: 5000-byte name kept, 2 MiB name cut with a message, 32 MiB attribute "
          "refused in %.3f s of CPU and %d KiB" % (cpu, usage.ru_maxrss))


def main():
    cli = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        # First, while this script is small: the child's peak counts the
        # parent's size at the fork.
        check_limits(cli, tmp, "--sanitized" in sys.argv[2:])
        rows = check_shape(cli, tmp)
        check_ogr2ogr(tmp, rows)
        check_kept_elements(cli, tmp)
        check_geojson(cli, tmp)
        check_bad_positions(cli, tmp)
    print("ok")


if __name__ == "__main__":
    main()

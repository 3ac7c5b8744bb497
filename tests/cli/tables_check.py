#!/usr/bin/python3
"""gridwise-cli's tables and GPX files, read back by real parsers: python3's
csv, json and xml modules and Debian's gpxpy. Tables keep every field and gain
the columns the line path gives for the same position; GPX points keep their
names, times and heights; broken and hostile GPX is refused whole; GPX output
loads with the right waypoints; the output is the same for any -j.

usage: tables_check.py GRIDWISE_CLI GPX_FIXTURES
"""
import csv
import datetime
import io
import json
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import gpxpy

CONVERTED = ["grid_reference", "easting", "northing", "latitude", "longitude"]
GPX_NS = "{http://www.topografix.com/GPX/1/1}"


def run(cli, args, stdin=b"", cwd=None):
    done = subprocess.run([cli] + args, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, cwd=cwd)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def read_table(out, delimiter=","):
    return list(csv.reader(io.StringIO(out.decode("utf-8"), newline=""), delimiter=delimiter))


def line_path(cli, positions, args=()):
    """The line path's five columns for each position text."""
    status, out, _ = run(cli, list(args), ("\n".join(positions) + "\n").encode())
    rows = out.decode("utf-8").split("\n")[:-1]
    assert len(rows) == len(positions), (len(rows), len(positions))
    return [r.split("\t") for r in rows]


def check_csv_edge_cases(cli, tmp):
    # (fields of id, name, lat, lon, note; converts?)
    cases = [
        (["1", "Snowdon, summit", "53.06853", "-4.07623", ""], True),        # quoted comma, empty last field
        (["2", 'say "hi"', "53.13024", "-3.98165", "x"], True),             # doubled quotes
        (["3", "two\nlines", "51.5", "-0.12", "a\r\nb"], True),             # line breaks in fields
        (["4", "bad", "SH 12 34", "-3", ""], False),                        # not a latitude
        (["5", "", "", "", ""], False),                                     # empty position
        (["6", "swap?", "54 30 00N", "3 0 0W", ""], True),                  # angles
        (["7", "north", "91", "0", ""], False),                             # out of range
    ]
    text = io.StringIO(newline="")
    writer = csv.writer(text, lineterminator="\r\n")
    writer.writerow(["id", "name", "lat", "lon", "note"])
    for fields, _ in cases:
        writer.writerow(fields)
    data = "\ufeff" + text.getvalue() + "8,ragged,52.0\r\n"
    path = os.path.join(tmp, "sites.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(data)
    status, out, err = run(cli, ["sites.csv"], cwd=tmp)
    assert status == 1, status
    rows = read_table(out)
    assert rows[0] == ["id", "name", "lat", "lon", "note"] + CONVERTED + ["message"], rows[0]
    body = rows[1:]
    assert len(body) == len(cases) + 1, len(body)
    expected = line_path(cli, [f[2] + " " + f[3] for f, _ in cases])
    first_line = 2
    for (fields, converts), row, line_columns in zip(cases, body, expected):
        assert row[:5] == fields, (row, fields)
        if converts:
            assert row[5:10] == line_columns and row[10] == "", (row, line_columns)
        else:
            assert row[5:10] == [""] * 5 and row[10], row
            assert "gridwise-cli: sites.csv:%d: %s\n" % (first_line, row[10]) in err, (first_line, err)
        first_line += 1 + sum(f.count("\n") for f in fields)
    assert body[-1][:3] == ["8", "ragged", "52.0"] and body[-1][-1] == "the row has 3 fields, the header 5"
    assert "sites.csv:%d: the row has 3 fields" % first_line in err, err
    print("csv edge cases:", len(body), "rows")


def check_tsv_and_stdin(cli, tmp):
    tsv = "Name\tGrid_Ref\tNotes\nSummit\tSH 60986 54381\tcairn\n"
    with open(os.path.join(tmp, "refs.tsv"), "w") as f:
        f.write(tsv)
    status, out, _ = run(cli, ["refs.tsv"], cwd=tmp)
    rows = read_table(out, "\t")
    assert status == 0 and rows[1][:3] == ["Summit", "SH 60986 54381", "cairn"], rows
    assert rows[1][3:8] == line_path(cli, ["SH 60986 54381"])[0], rows
    # Standard input: the format and the columns named.
    for args, data in ((["--in-format", "csv", "--columns", "2"], "a,where\nx,SH 60986 54381\n"),
                       (["--in-format", "tsv", "--columns", "P,Q"], "P\tQ\n53.06853\t-4.07623\n"),
                       (["--in-format", "csv", "--columns", "e,n", "--input", "en"],
                        "e,n\n260986,354381\n")):
        status, out, err = run(cli, args, data.encode())
        rows = read_table(out, "\t" if "tsv" in args else ",")
        assert status == 0 and len(rows) == 2 and rows[1][-1] == "", (args, out, err)
    # A header with no position column, or two readings, is a usage error.
    for data in ("id,what\n1,2\n", "lat,lon,gridref\n1,2,SH 1 2\n"):
        status, out, err = run(cli, ["--in-format", "csv"], data.encode())
        assert status == 2 and out == b"" and "column" in err, (data, err)
    print("tsv by name, stdin with --in-format and --columns: ok")


def check_many_rows_any_threads(cli, tmp):
    rng = random.Random(12)
    count = 200000
    path = os.path.join(tmp, "many.csv")
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["id", "name", "lat", "lon"])
        for i in range(count):
            name = rng.choice(["plain", "with, comma", 'with "quote"', "two\nlines"])
            if i % 1000 == 7:
                w.writerow([i, name, "bad", "-3"])
            else:
                w.writerow([i, name, "%.6f" % rng.uniform(50, 58), "%.6f" % rng.uniform(-5, 1.5)])
    one = run(cli, ["-j1", "many.csv"], cwd=tmp)
    rows = read_table(one[1])
    assert len(rows) == count + 1, len(rows)
    assert [r[0] for r in rows[1:]] == [str(i) for i in range(count)]
    assert one[0] == 1
    for threads in ("-j4", "-j2"):
        many = run(cli, [threads, "many.csv"], cwd=tmp)
        assert many == one, threads
    print("200,000 rows in, 200,000 rows out, same for -j1, -j2, -j4")


def check_geojson_keeps_fields(cli):
    data = b'id,name,lat,lon,easting\n1,"a, ""b""",53.06853,-4.07623,e1\n2,x,bad,0,e2\n'
    status, out, _ = run(cli, ["--in-format", "csv", "--format", "geojson"], data)
    features = json.loads(out)["features"]
    assert status == 1 and len(features) == 2
    p = features[0]["properties"]
    assert (p["id"], p["name"], p["lat"], p["lon"], p["easting_input"]) == \
        ("1", 'a, "b"', "53.06853", "-4.07623", "e1"), p
    assert isinstance(p["easting"], float) and features[0]["geometry"]["type"] == "Point"
    assert features[1]["geometry"] is None and features[1]["properties"]["name"] == "x"
    assert features[1]["properties"]["message"]
    print("geojson keeps the fields: ok")


def check_gpx_input(cli, tmp, fixtures):
    # A walk: a track of two segments with names, times and heights.
    gpx = gpxpy.gpx.GPX()
    track = gpxpy.gpx.GPXTrack(name="Walk")
    gpx.tracks.append(track)
    points = []
    for s in range(2):
        segment = gpxpy.gpx.GPXTrackSegment()
        track.segments.append(segment)
        for i in range(3):
            p = gpxpy.gpx.GPXTrackPoint(54.45 + 0.001 * i, -3.21 + 0.002 * s, elevation=900 + i,
                                        name="p%d%d & <x>" % (s, i))
            p.time = datetime.datetime(2024, 5, 1, 10, s, i, tzinfo=datetime.timezone.utc)
            segment.points.append(p)
            points.append((s + 1, p))
    with open(os.path.join(tmp, "walk.gpx"), "w") as f:
        f.write(gpx.to_xml())
    status, out, err = run(cli, ["walk.gpx"], cwd=tmp)
    rows = read_table(out)
    assert status == 0, err
    assert rows[0][:12] == ["kind", "name", "time", "ele", "desc", "route", "route_name", "track",
                            "track_name", "segment", "lat", "lon"]
    assert len(rows) == 1 + len(points)
    wgs = line_path(cli, ["%r %r" % (p.latitude, p.longitude) for _, p in points],
                    ["--datum", "wgs84"])
    for row, (segment, p), expected in zip(rows[1:], points, wgs):
        assert row[0] == "trkpt" and row[1] == p.name and row[7:10] == ["1", "Walk", str(segment)], row
        assert datetime.datetime.fromisoformat(row[2].replace("Z", "+00:00")) == p.time and float(row[3]) == p.elevation, row
        assert row[12:17] == expected, (row, expected)
    # Broken and hostile files are refused whole: nothing on standard output.
    for name in ("broken.gpx", "billion_laughs.gpx", "external_entity.gpx", "not_gpx.gpx"):
        status, out, err = run(cli, [os.path.join(fixtures, name)])
        assert status == 2 and out == b"" and "line " in err and "column " in err, (name, err)
    print("gpx walk read with names, times and heights; broken and hostile refused")


def check_gpx_output(cli, tmp):
    data = b"Name,GridRef\nSummit,SH 60986 54381\n,TQ 30478 79625\nBad,SH 1\n"
    status, out, err = run(cli, ["--in-format", "csv", "--format", "gpx"], data)
    assert status == 1 and "<stdin>:4:" in err, err
    root = ET.fromstring(out)
    wpts = root.findall(GPX_NS + "wpt")
    assert [w.findtext(GPX_NS + "name") for w in wpts] == ["Summit", "TQ 30478 79625"]
    parsed = gpxpy.parse(out.decode("utf-8"))
    expected = line_path(cli, ["SH 60986 54381", "TQ 30478 79625"], ["--datum", "wgs84"])
    for w, e in zip(parsed.waypoints, expected):
        assert abs(w.latitude - float(e[3])) < 1e-7 and abs(w.longitude - float(e[4])) < 1e-7
    # Lines too: each waypoint named by its grid reference.
    status, out, _ = run(cli, ["--format", "gpx", "--datum", "wgs84"], b"53.13 -3.98\nSH 674 610\n")
    parsed = gpxpy.parse(out.decode("utf-8"))
    refs = [r[0] for r in line_path(cli, ["53.13 -3.98", "SH 674 610"], ["--datum", "wgs84"])]
    assert status == 0 and [w.name for w in parsed.waypoints] == refs, refs
    assert (parsed.waypoints[0].latitude, parsed.waypoints[0].longitude) == (53.13, -3.98)
    print("gpx output loads in xml and gpxpy with the right waypoints")


def main():
    cli, fixtures = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        check_csv_edge_cases(cli, tmp)
        check_tsv_and_stdin(cli, tmp)
        check_many_rows_any_threads(cli, tmp)
        check_geojson_keeps_fields(cli)
        check_gpx_input(cli, tmp, fixtures)
        check_gpx_output(cli, tmp)
    print("ok")


if __name__ == "__main__":
    main()

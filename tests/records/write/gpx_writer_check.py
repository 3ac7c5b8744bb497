#!/usr/bin/python3
"""Reads the GPX writer's sample document back with xml.etree and gpxpy and
checks every waypoint: positions to 1e-8 degree, texts escaped and restored,
bytes XML cannot hold replaced by U+FFFD; the grid figures in <cmt> and in
Gridwise's extension elements; and the track with its two segments, its
positions as read to the last digit, never with an exponent."""
import subprocess
import sys
import xml.etree.ElementTree as ET

import gpxpy

out = subprocess.run([sys.argv[1]], check=True, capture_output=True).stdout
text = out.decode("utf-8")  # strict: the writer emits UTF-8 only

G = "{http://www.topografix.com/GPX/1/1}"
GW = "{https://example.org/gridwise/gpx/1}"
root = ET.fromstring(out)
assert root.tag == G + "gpx", root.tag
assert root.get("version") == "1.1"
wpts = root.findall(G + "wpt")
assert len(wpts) == 5, len(wpts)
assert wpts[0].get("lat") == "53.06849720" and wpts[0].get("lon") == "-4.07623060"
assert [c.tag.split("}")[1] for c in wpts[0]] == ["ele", "time", "name", "cmt", "desc", "extensions"]
extensions = wpts[0].find(G + "extensions")
assert [(c.tag, c.text) for c in extensions] == [
    (GW + "reference", "SH 60986 54381"), (GW + "easting", "260986.000"),
    (GW + "northing", "354381.250")], list(extensions)

gpx = gpxpy.parse(text)
w = gpx.waypoints
assert len(w) == 5
expected = [
    (53.0684972, -4.0762306, "SH 60986 54381", "Yr Wyddfa"),
    (51.4778, -0.0014, "Fish & <chips> \"quoted\" 'single'", None),
    (-0.000000001, 0.0, None, None),
    (50.0, -5.0, "ctrl\ufffd\ufffd and tab\t", "bad utf8 \ufffd \ufffd\ufffd end, cr\r\nlf"),
    (57.1, -3.1, "Caf\u00e9 \u20ac \U0001F5FB", None),
]
for got, (lat, lon, name, desc) in zip(w, expected):
    assert abs(got.latitude - lat) < 1e-8 and abs(got.longitude - lon) < 1e-8, (got, lat, lon)
    assert got.name == name, (got.name, name)
    assert got.description == desc, (got.description, desc)
assert w[0].elevation == 1085 and w[0].time.year == 2024 and w[0].comment == "SH 60986 54381"

assert len(gpx.tracks) == 1 and gpx.tracks[0].name == "Walk & talk"
segments = gpx.tracks[0].segments
assert [len(s.points) for s in segments] == [2, 1], segments
trkpts = root.findall(G + "trk/" + G + "trkseg/" + G + "trkpt")
assert [(p.get("lat"), p.get("lon")) for p in trkpts] == [
    ("54.4", "-3.2"), ("54.400000000000006", "-3.2"), ("0.00001", "-30")], trkpts
assert segments[0].points[1].latitude == 54.400000000000006
# Outside the letter squares: figures, but no reference and no <cmt>.
last = trkpts[2]
assert last.find(G + "cmt") is None
assert [c.tag for c in last.find(G + "extensions")] == [GW + "easting", GW + "northing"]
print("gpx writer output read back: %d waypoints, a track of %d segments" % (len(w), len(segments)))

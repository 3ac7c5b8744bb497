#!/usr/bin/env python3
"""gridwise-cli's GeoJSON and CSV read back by real parsers (python3's json and
csv modules), over mixed lines spread across many chunks and threads: a
valid FeatureCollection whatever the input bytes, one feature per line that is
not blank or a comment, failures as features without geometry, coordinates
[longitude, latitude]; CSV rows that split into the columns the header names.

usage: formats_check.py GRIDWISE_CLI
"""
import csv
import io
import json
import math
import random
import subprocess
import sys
import tempfile


def make_input(count, rng):
    """Input bytes, and per line whether it gives a feature."""
    lines, feature = [], []
    for i in range(count):
        r = rng.random()
        if r < 0.35:
            text = "%.7f %.7f" % (rng.uniform(50.0, 58.5), rng.uniform(-6.0, 1.7))
        elif r < 0.50:
            text = "%s %05d %05d" % (rng.choice(["SH", "TQ", "NN", "HU", "SV"]),
                                     rng.randrange(100000), rng.randrange(100000))
        elif r < 0.60:
            text = "53\u00b0%02d'%05.2f\"N 3\u00b0%02d'%05.2f\"W" % (
                rng.randrange(60), rng.uniform(0, 59.99), rng.randrange(60), rng.uniform(0, 59.99))
        elif r < 0.70:
            text = "%d %d" % (rng.randrange(-1000000, 1500000), rng.randrange(-500000, 2000000))
        elif r < 0.80:
            # Junk that the messages quote: quotes, backslashes, control
            # characters, bytes that are not UTF-8.
            junk = bytes(rng.choice(b'"\\\x01\x1f\x7f\xff\xc3\x80\xe2\x82, ab') for _ in range(6))
            lines.append(b"53.1 -3.9 " + junk)
            feature.append(True)
            continue
        elif r < 0.85:
            text = "SH 123"
        elif r < 0.90:
            text = "# comment %d, with \"quotes\" and one \"unclosed" % i
            lines.append(text.encode())
            feature.append(False)
            continue
        elif r < 0.95:
            lines.append(b"")
            feature.append(False)
            continue
        else:
            text = "53\u00b075' -3\u00b0"
        lines.append(text.encode())
        feature.append(True)
    return b"\n".join(lines) + b"\n", feature


def run(cli, args, data):
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        done = subprocess.run([cli] + args + [f.name], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
    return done.returncode, done.stdout


def check_geojson(cli, args, data, feature):
    status, out = run(cli, ["--format", "geojson"] + args, data)
    assert status == 1, (args, status)
    collection = json.loads(out.decode("utf-8"))  # strict: fails on any bad byte
    assert collection["type"] == "FeatureCollection"
    features = collection["features"]
    expected_lines = [i + 1 for i, f in enumerate(feature) if f]
    assert [f["properties"]["line"] for f in features] == expected_lines, args
    for f in features:
        assert f["type"] == "Feature"
        props, geometry = f["properties"], f["geometry"]
        if geometry is None:
            assert "message" in props, f
            continue
        assert geometry["type"] == "Point"
        lon, lat = geometry["coordinates"]
        assert math.isfinite(lon) and math.isfinite(lat)
        # The geometry is WGS84: the GPS figures themselves, or the OSGB36
        # ones (named so) taken through OSTN15, some 100 m away.
        if isinstance(props.get("latitude"), float):
            assert (lon, lat) == (props["longitude"], props["latitude"]), f
        if isinstance(props.get("osgb36_latitude"), float):
            assert "latitude" not in props, f
            apart = (abs(lat - props["osgb36_latitude"]), abs(lon - props["osgb36_longitude"]))
            assert 0 < max(apart) < 0.003, f
        if props["grid_reference"] is not None:
            assert len(props["grid_reference"]) in (6, 8, 10, 12, 14)
    return len(features)


def check_csv(cli, args, data, feature):
    status, out = run(cli, ["--format", "csv", "--header"] + args, data)
    assert status == 1, (args, status)
    text = out.decode("utf-8", errors="surrogateescape")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    header = rows[0]
    body = rows[1:]
    assert len(body) == len(feature), (len(body), len(feature))
    for row, gives_feature in zip(body, feature):
        if not gives_feature:  # blank or comment
            assert row == [] or (len(row) == 1 and row[0].startswith("#")), row
        elif len(row) != len(header):
            assert len(row) == 1, row  # a message alone
    return len(body)


def main():
    cli = sys.argv[1]
    rng = random.Random(7946)
    data, feature = make_input(60000, rng)  # about 30 chunks
    for args in ([], ["-j1"], ["-j3", "--datum", "wgs84", "--angles", "dms", "--sun",
                               "2005-06-21", "--square", "-p", "3"],
                 ["--centre", "--angles", "dd"], ["-j2", "--datum", "osgb36"]):
        n = check_geojson(cli, args, data, feature)
        print("geojson", " ".join(args) or "(default)", n, "features")
    for args in ([], ["--angles", "dms", "--sun", "2005-12-21", "--square"]):
        n = check_csv(cli, args, data, feature)
        print("csv", " ".join(args) or "(default)", n, "rows")
    print("ok")


if __name__ == "__main__":
    main()

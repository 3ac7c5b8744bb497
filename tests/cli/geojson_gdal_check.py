#!/usr/bin/python3
"""GeoJSON written by gridwise-cli on each datum, read with GDAL's ogr2ogr as
a GIS reads it: the layer is WGS 84 and each point's geometry lies within
1 mm of the position's OSTN15 ETRS89 figures, whatever --datum said; a point
outside OSTN15 has a null geometry and a message, never OSGB36 coordinates
standing as WGS84.

usage: geojson_gdal_check.py GRIDWISE_CLI OGR2OGR
"""
import csv
import io
import math
import os
import random
import subprocess
import sys
import tempfile

OUTSIDE = "48.5 -2.0"  # south of OSTN15's nodes on either datum


def cli_rows(cli, options, lines):
    done = subprocess.run([cli, *options], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, check=True)
    return [row.split("\t") for row in done.stdout.splitlines()]


def read_with_gdal(ogr2ogr, path):
    """The features as GDAL reads them: X, Y (empty for no geometry) and properties."""
    done = subprocess.run([ogr2ogr, "-f", "CSV", "/vsistdout/", path, "-lco", "GEOMETRY=AS_XY"],
                          capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(done.stdout)))


def layer_crs(ogr2ogr, path):
    ogrinfo = os.path.join(os.path.dirname(ogr2ogr), "ogrinfo")
    done = subprocess.run([ogrinfo, "-so", "-al", path], capture_output=True, text=True,
                          check=True)
    return done.stdout


def metres_apart(lat1, lon1, lat2, lon2):
    # A degree of latitude is about 111.3 km here, of longitude that times
    # the cosine of the latitude: plenty for millimetres.
    return math.hypot((lat1 - lat2) * 111320,
                      (lon1 - lon2) * 111320 * math.cos(math.radians(lat1)))


def main():
    cli, ogr2ogr = sys.argv[1], sys.argv[2]
    rng = random.Random(7946)
    positions = [f"{rng.uniform(50.0, 58.5):.7f} {rng.uniform(-5.5, 1.5):.7f}" for _ in range(2000)]
    lines = positions + [OUTSIDE]
    with tempfile.TemporaryDirectory() as tmp:
        for datum in ("wgs84", "osgb36"):
            path = os.path.join(tmp, f"{datum}.geojson")
            with open(path, "w") as out:
                done = subprocess.run([cli, "--datum", datum, "--format", "geojson"],
                                      input="".join(l + "\n" for l in lines), stdout=out,
                                      stderr=subprocess.PIPE, text=True)
            assert done.returncode == 1 and "Outside OSTN15" in done.stderr, done.stderr
            assert "WGS 84" in layer_crs(ogr2ogr, path)
            features = read_with_gdal(ogr2ogr, path)
            worst = 0.0
            assert len(features) == len(lines)
            # The OSTN15 ETRS89 position of each: on GPS the position itself;
            # on OSGB36 its grid figures taken back through OSTN15 (as
            # printed, to the millimetre: within 0.7 mm of the exact ones).
            if datum == "wgs84":
                want = [tuple(map(float, p.split())) for p in positions]
            else:
                grid = cli_rows(cli, ["--datum", "osgb36"], positions)
                back = cli_rows(cli, ["--input", "en"], [f"{r[1]} {r[2]}" for r in grid])
                want = [(float(r[3]), float(r[4])) for r in back]
                assert all(f["osgb36_latitude"] for f in features[:-1])
                assert "latitude" not in features[0]
            for feature, (lat, lon) in zip(features, want):
                apart = metres_apart(float(feature["Y"]), float(feature["X"]), lat, lon)
                worst = max(worst, apart)
                assert apart <= 0.001, (datum, feature, lat, lon)
            outside = features[-1]
            assert outside["X"] == "" and outside["Y"] == "", outside
            assert outside["message"].startswith("Outside OSTN15"), outside
            print(f"--datum {datum}: {len(positions)} points within {worst * 1000:.2f} mm of "
                  f"their OSTN15 ETRS89 position; the one outside OSTN15 has no geometry")
    return 0


if __name__ == "__main__":
    sys.exit(main())

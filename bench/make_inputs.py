#!/usr/bin/env python3
"""Writes the benchmark's input files: random positions over Great Britain as
"LAT LON" lines, and the same points as grid references and as eastings and
northings, so every tool converts the same points.

usage: make_inputs.py GRIDWISE_CLI LINES DIR
"""
import random
import subprocess
import sys
from pathlib import Path

# Over the land and sea of Great Britain and its islands (degrees).
LAT_RANGE = (49.9, 60.9)
LON_RANGE = (-8.2, 1.8)
# GeographicLib's TransverseMercatorProj counts from the central meridian
# and the equator: the false easting, and the northing offset of the
# Ordnance Survey's grid (the default; exact, not cut to whole metres).
FALSE_EASTING = 400000.0
NORTHING_OFFSET = 5527063.7958


def well_inside(row):
    """True for a --datum wgs84 output row 2 km or more inside OSTN15's nodes."""
    columns = row.split("\t")
    if len(columns) < 3 or row.startswith("Outside OSTN15"):
        return False
    e, n = float(columns[1]), float(columns[2])
    return 2000 <= e <= 698000 and 2000 <= n <= 1248000


def main():
    cli, lines, out = sys.argv[1], int(sys.argv[2]), Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(53130243)
    positions = out / "positions.txt"
    # Only positions 2 km or more within OSTN15's nodes (the south-west
    # corner of the box lies beyond them), so that every tool and every
    # option converts every line, their grid references read back as GPS
    # positions too (OSGB36 and OSTN15 figures lie about 100 m apart).
    kept = []
    while len(kept) < lines:
        candidates = [f"{rng.uniform(*LAT_RANGE):.7f} {rng.uniform(*LON_RANGE):.7f}"
                      for _ in range(lines - len(kept) + lines // 20 + 10)]
        done = subprocess.run([cli, "--datum", "wgs84", "-"], input="\n".join(candidates) + "\n",
                              capture_output=True, text=True, check=False)
        rows = done.stdout.splitlines()
        assert len(rows) == len(candidates), done.stderr[:500]
        kept += [c for c, row in zip(candidates, rows) if well_inside(row)]
    with positions.open("w") as f:
        f.write("\n".join(kept[:lines]) + "\n")
    # The same positions as a spreadsheet's rows: id,name,lat,lon, some names
    # quoted as a spreadsheet writes them.
    with positions.open() as src, (out / "sites.csv").open("w") as dst:
        dst.write("id,name,lat,lon\n")
        for i, line in enumerate(src):
            lat, lon = line.split()
            name = f'"Site {i}, north"' if i % 4 == 0 else f"Site {i}"
            dst.write(f"{i},{name},{lat},{lon}\n")

    # Project them once with gridwise-cli on OSGB36, as cs2cs and
    # GeographicLib project them: column 1 is the grid reference, columns 2
    # and 3 the easting and northing.
    with positions.open() as src, (out / "projected.tsv").open("w") as dst:
        subprocess.run([cli, "--datum", "osgb36", "-"], stdin=src, stdout=dst, check=True)
    with (out / "projected.tsv").open() as rows, \
            (out / "gridrefs.txt").open("w") as refs, \
            (out / "eastnorth.txt").open("w") as en, \
            (out / "tm_xy.txt").open("w") as xy:
        for row in rows:
            ref, e, n = row.split("\t")[:3]
            refs.write(ref + "\n")
            en.write(f"{e} {n}\n")
            xy.write(f"{float(e) - FALSE_EASTING:.3f} {float(n) + NORTHING_OFFSET:.3f}\n")
    (out / "projected.tsv").unlink()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints the comparison's table from hyperfine's and Google Benchmark's JSON
results, with the throughput ratios against the bars.

usage: report.py DATA_DIR LINES
"""
import json
import sys
from pathlib import Path

data, lines = Path(sys.argv[1]), int(sys.argv[2])


def hyperfine_times(name):
    """Best and mean seconds of each command. On a shared machine the best
    run is the one least disturbed by other work, so ratios use it."""
    results = json.loads((data / name).read_text())["results"]
    return {r["command"]: (r["min"], r["mean"]) for r in results}


def verdict(ok):
    return "met" if ok else "MISSED"


def tool_table(title, times, baseline, bars):
    """Prints each command's times against the baseline, then each bar: a
    command of ours at least so many times the baseline's throughput."""
    print(f"\n{title}\n({lines:,} lines, output to /dev/null; best and mean of the runs)")
    print(f"  {'command':<44} {'best s':>7} {'mean s':>7} {'lines/s':>11} {'x ' + baseline:>9}")
    base = times[baseline][0]
    for name, (best, mean) in times.items():
        print(f"  {name:<44} {best:7.3f} {mean:7.3f} {lines / best:11,.0f} {base / best:9.2f}")
    for ours, bar in bars:
        ratio = base / times[ours][0]
        print(f"  bar: {ours} at least {bar}x {baseline}: {ratio:.2f}x, {verdict(ratio >= bar)}")


def options_bar(title, times, bar):
    """The GPS-to-GeoJSON options against the defaults: within 2 times of
    their throughput, and within 2 times of the bar against cs2cs."""
    gis = "gridwise-cli --datum wgs84 --format geojson"
    slower = times[gis][0] / times["gridwise-cli"][0]
    against = times["cs2cs"][0] / times[gis][0]
    print(f"  bar: {title} with --datum wgs84 --format geojson at most 2x slower than the "
          f"defaults: {slower:.2f}x, {verdict(slower <= 2)}")
    print(f"  bar: the same at least {bar / 2:g}x cs2cs (half the bar of {bar}x): "
          f"{against:.2f}x, {verdict(against >= bar / 2)}")


forward = hyperfine_times("forward.json")
inverse = hyperfine_times("inverse.json")
# The default threads against cs2cs, and one thread (-j1) against it.
tool_table("Forward: latitude/longitude to easting/northing", forward, "cs2cs",
           (("gridwise-cli", 5), ("gridwise-cli -j1", 8)))
options_bar("forward", forward, 5)
tool_table("Inverse: grid references to latitude/longitude "
           "(cs2cs and GeographicLib: from eastings/northings)", inverse, "cs2cs",
           (("gridwise-cli", 3), ("gridwise-cli -j1", 3)))
options_bar("inverse", inverse, 3)

gps = hyperfine_times("gps.json")
tool_table("GPS (WGS84) positions to the grid on one thread", gps, "cs2cs Helmert",
           (("gridwise-cli -j1 --datum wgs84", 5),))
for title, times in (("forward", forward), ("inverse", inverse)):
    slower = times["gridwise-cli -j1"][0] / times["gridwise-cli -j1 --window"][0]
    print(f"  bar: {title} on the Ordnance Survey's grid no slower than --window (-j1): "
          f"{slower:.2f}x the time, {verdict(slower <= 1.05)} (5% for noise)")
tables = hyperfine_times("tables.json")
print(f"\nTables: id,name,lat,lon rows against \"LAT LON\" lines, the same {lines:,} positions")
for threads in ("", " -j1"):
    ratio = tables["csv rows" + threads][0] / tables["lines" + threads][0]
    print(f"  bar: a row at most 1.5x a line{threads or ' (default threads)'}: "
          f"{ratio:.2f}x, {verdict(ratio <= 1.5)}")

print("\nPeak memory (max RSS, KiB)")
rss = json.loads((data / "rss.json").read_text())
for name, kib in rss.items():
    print(f"  {name:<56} {kib:>8}")

core = json.loads((data / "core.json").read_text())
times = {}
for b in core["benchmarks"]:
    if b.get("aggregate_name", "median") == "median":
        times[b["run_name"]] = b["cpu_time"]
print("\nPer point, the core against GeographicLib's TransverseMercator (median, ns)")
# The window's grid (GridwiseForward/Inverse) and the Ordnance Survey's grid,
# the converter's default (OsGridForward/Inverse), under the same bars.
for ours, peer, bar in (("GridwiseForward", "GeographicLibForward", 0.5),
                        ("GridwiseInverse", "GeographicLibInverse", 1.5),
                        ("OsGridForward", "GeographicLibForward", 0.5),
                        ("OsGridInverse", "GeographicLibInverse", 1.5)):
    ratio = times[ours] / times[peer]
    print(f"  {ours:<16} {times[ours]:7.1f}   {peer:<21} {times[peer]:7.1f}   "
          f"ratio {ratio:.2f} (bar <= {bar}: {verdict(ratio <= bar)})")
print("\nPer point, what the GIS options add (median, ns)")
for name in ("DatumShift/ToOsgb36", "DatumShift/ToWgs84", "AngleReaderDms",
             "Ostn15Forward", "Ostn15Inverse"):
    if name in times:
        print(f"  {name:<20} {times[name]:7.1f}")

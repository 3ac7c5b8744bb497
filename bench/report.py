#!/usr/bin/env python3
"""Prints the comparison's table from hyperfine's and Google Benchmark's JSON
results, with the throughput ratios against the bars, and at the end every
bar again with the load average its timings started under.

usage: report.py DATA_DIR LINES
"""
import json
import sys
from pathlib import Path

data, lines = Path(sys.argv[1]), int(sys.argv[2])

# The bars: one thread (-j1) against the peer on the same input.
FORWARD_BAR = 10      # -j1 forward at least 10x cs2cs
INVERSE_BAR = 5       # -j1 grid references in, at least 5x cs2cs -I
GPS_BAR = 8           # -j1 --datum wgs84 at least 8x cs2cs's Helmert pipeline
ROW_BAR = 1.3         # a CSV row at most 1.3x the time of a plain line
MEMORY_BAR_MIB = 5.5  # -j1 peak memory for the full input: about 5 MiB...
FLAT_SLACK = 1.05     # ...and within 5% of that for a tenth of the lines
# With the default threads (the machine's processors, at most 8).
FORWARD_THREADS_BAR = 5
INVERSE_THREADS_BAR = 3

summary = []  # (bar, figure, met, load group)


def hyperfine_times(name):
    """Best and mean seconds of each command, and its mean CPU seconds (user
    and system). On a shared machine the best run is the one least disturbed
    by other work, so ratios use it; the CPU time, which waiting for a
    processor does not add to, is shown beside it."""
    results = json.loads((data / name).read_text())["results"]
    return {r["command"]: (r["min"], r["mean"], r["user"] + r["system"]) for r in results}


def load_averages():
    """The load average (1, 5, 15 minutes) as each group of timings began."""
    path = data / "loadavg.txt"
    if not path.exists():
        return {}
    return {name: rest for name, _, rest in
            (line.partition(" ") for line in path.read_text().splitlines() if line)}


def verdict(ok):
    return "met" if ok else "MISSED"


def ratio_text(ratio, cpu_ratio):
    return f"{ratio:.2f}x (by CPU time {cpu_ratio:.2f}x)"


def tool_table(title, times, baseline, bars, group):
    """Prints each command's times against the baseline, then each bar: a
    command of ours at least so many times the baseline's throughput."""
    print(f"\n{title}\n({lines:,} lines, output to /dev/null; best and mean of the runs, "
          f"mean CPU time)")
    print(f"  {'command':<44} {'best s':>7} {'mean s':>7} {'cpu s':>7} {'lines/s':>11} "
          f"{'x ' + baseline:>9}")
    base, _, base_cpu = times[baseline]
    for name, (best, mean, cpu) in times.items():
        print(f"  {name:<44} {best:7.3f} {mean:7.3f} {cpu:7.3f} {lines / best:11,.0f} "
              f"{base / best:9.2f}")
    for ours, bar in bars:
        ratio = base / times[ours][0]
        cpu_ratio = base_cpu / times[ours][2]
        print(f"  bar: {ours} at least {bar}x {baseline}: {ratio_text(ratio, cpu_ratio)}, "
              f"{verdict(ratio >= bar)}")
        threads = "" if "-j1" in ours else " (default threads)"
        summary.append((f"{ours}{threads} at least {bar}x {baseline}",
                        ratio_text(ratio, cpu_ratio), ratio >= bar, group))


def options_bar(title, times, bar):
    """GPS positions to GeoJSON (the default datum) against OSGB36 lines: within
    2 times of their throughput, and within 2 times of the bar against cs2cs."""
    gis = "gridwise-cli --format geojson"
    slower = times[gis][0] / times[OURS][0]
    against = times["cs2cs"][0] / times[gis][0]
    print(f"  bar: {title} with --format geojson (GPS, OSTN15) at most 2x slower than "
          f"--datum osgb36 lines: {slower:.2f}x, {verdict(slower <= 2)}")
    print(f"  bar: the same at least {bar / 2:g}x cs2cs (half the bar of {bar}x): "
          f"{against:.2f}x, {verdict(against >= bar / 2)}")


# gridwise-cli as timed against cs2cs's Airy projection: on OSGB36.
OURS, OURS_J1 = "gridwise-cli --datum osgb36", "gridwise-cli -j1 --datum osgb36"

loads = load_averages()
forward = hyperfine_times("forward.json")
inverse = hyperfine_times("inverse.json")
# The default threads against cs2cs, and one thread (-j1) against it.
tool_table("Forward: latitude/longitude to easting/northing", forward, "cs2cs",
           ((OURS, FORWARD_THREADS_BAR), (OURS_J1, FORWARD_BAR)), "forward")
options_bar("forward", forward, FORWARD_THREADS_BAR)
tool_table("Inverse: grid references to latitude/longitude "
           "(cs2cs and GeographicLib: from eastings/northings)", inverse, "cs2cs",
           ((OURS, INVERSE_THREADS_BAR), (OURS_J1, INVERSE_BAR)), "inverse")
options_bar("inverse", inverse, INVERSE_THREADS_BAR)

gps = hyperfine_times("gps.json")
tool_table("GPS (WGS84) positions to the grid on one thread", gps, "cs2cs Helmert",
           (("gridwise-cli -j1 --datum wgs84", GPS_BAR),), "gps")
for title, times in (("forward", forward), ("inverse", inverse)):
    slower = times[OURS_J1][0] / times["gridwise-cli -j1 --window"][0]
    print(f"  bar: {title} on the Ordnance Survey's grid no slower than --window (-j1): "
          f"{slower:.2f}x the time, {verdict(slower <= 1.05)} (5% for noise)")
tables = hyperfine_times("tables.json")
print(f"\nTables: id,name,lat,lon rows against \"LAT LON\" lines, the same {lines:,} positions")
for threads in ("", " -j1"):
    ratio = tables["csv rows" + threads][0] / tables["lines" + threads][0]
    cpu_ratio = tables["csv rows" + threads][2] / tables["lines" + threads][2]
    title = f"a CSV row at most {ROW_BAR}x a line{threads or ' (default threads)'}"
    print(f"  bar: {title}: {ratio_text(ratio, cpu_ratio)}, {verdict(ratio <= ROW_BAR)}")
    summary.append((title, ratio_text(ratio, cpu_ratio), ratio <= ROW_BAR, "tables"))

print("\nPeak memory (max RSS, KiB)")
rss = json.loads((data / "rss.json").read_text())
for name, kib in rss.items():
    print(f"  {name:<56} {kib:>8}")
full = rss.get(f"gridwise-cli -j1 forward, {lines} lines")
tenth = rss.get(f"gridwise-cli -j1 forward, {lines // 10} lines")
if full is not None and tenth is not None:
    ok = full <= MEMORY_BAR_MIB * 1024 and full <= tenth * FLAT_SLACK
    title = (f"-j1 peak memory about 5 MiB (at most {MEMORY_BAR_MIB} MiB) for {lines:,} lines, "
             f"flat (within {FLAT_SLACK - 1:.0%} of {lines // 10:,} lines)")
    figure = f"{full / 1024:.1f} MiB, {tenth / 1024:.1f} MiB for a tenth"
    print(f"  bar: {title}: {figure}, {verdict(ok)}")
    summary.append((title, figure, ok, "memory"))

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

python = data / "python.json"
if python.exists():
    result = json.loads(python.read_text())
    print(f"\nThe Python module against pyproj ({result['points']:,} points, "
          f"best of {result['runs']} runs)")
    for key, row in result["rows"].items():
        ratio = row["pyproj_s"] / row["gridwise_s"]
        single = row["pyproj_s"] / row["gridwise_one_thread_s"]
        title = f"Python to_grid {key} at least {row['bar']:g}x pyproj (E, N only)"
        figure = f"{ratio:.2f}x (one thread {single:.2f}x)"
        print(f"  bar: {title}: {figure}, {verdict(ratio >= row['bar'])}")
        if key == "osgb36":
            summary.append((title, figure, ratio >= row["bar"], "python"))

print("\nBars (load average 1/5/15 min as the timings began)")
for title, figure, ok, group in summary:
    load = loads.get(group, "?")
    print(f"  {verdict(ok):<6} {title}: {figure}   [load {load}]")
if "end" in loads:
    print(f"  (load average at the end: {loads['end']})")

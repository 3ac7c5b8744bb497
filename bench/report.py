#!/usr/bin/env python3
"""Prints the comparison's table from hyperfine's and Google Benchmark's JSON
results, with the throughput ratios against the bars.

usage: report.py DATA_DIR LINES
"""
import json
import sys
from pathlib import Path

data, lines = Path(sys.argv[1]), int(sys.argv[2])


def hyperfine_means(name):
    results = json.loads((data / name).read_text())["results"]
    return {r["command"]: r["mean"] for r in results}


def verdict(ok):
    return "met" if ok else "MISSED"


def tool_table(title, means, ours, baseline, bar):
    print(f"\n{title} ({lines:,} lines, mean of the runs, output to /dev/null)")
    print(f"  {'command':<44} {'seconds':>8} {'lines/s':>12} {'x ' + baseline:>12}")
    for name, seconds in means.items():
        ratio = means[baseline] / seconds
        print(f"  {name:<44} {seconds:8.3f} {lines / seconds:12,.0f} {ratio:12.2f}")
    ratio = means[baseline] / means[ours]
    print(f"  bar: {ours} at least {bar}x {baseline}: {ratio:.2f}x, {verdict(ratio >= bar)}")


forward = hyperfine_means("forward.json")
inverse = hyperfine_means("inverse.json")
tool_table("Forward: latitude/longitude to easting/northing", forward, "gridwise-cli", "cs2cs", 5)
tool_table("Inverse: grid references (cs2cs, GeographicLib: eastings/northings) to "
           "latitude/longitude", inverse, "gridwise-cli", "cs2cs", 3)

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
for ours, peer, bar in (("GridwiseForward", "GeographicLibForward", 0.5),
                        ("GridwiseInverse", "GeographicLibInverse", 1.5)):
    ratio = times[ours] / times[peer]
    print(f"  {ours:<16} {times[ours]:7.1f}   {peer:<21} {times[peer]:7.1f}   "
          f"ratio {ratio:.2f} (bar <= {bar}: {verdict(ratio <= bar)})")

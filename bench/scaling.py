#!/usr/bin/env python3
"""Doubles one dimension of gridwise-cli's input at a time and shows the CPU
time it takes: each doubling should about double the time (a ratio near 2),
never square it. The dimensions:

  header width   a table whose header is "gridref" then N empty names (the
                 names the added columns must not take), to csv and geojson;
                 and N names alike ("c,c,c,..."), to geojson; 32 rows as wide
  rows           a CSV of N rows of latitude and longitude
  gpx attribute  one waypoint with an attribute of N bytes

CPU time is the program's user + system time as GNU time gives it (the best
of a few runs, in its two-decimal resolution), with -j1 so that it is one
thread's work; peak memory is its maximum RSS. A dimension is linear when its
last doublings cost at most about twice the time. Exit status 1 when one is
not.

usage: bench/scaling.py [GRIDWISE_CLI] [--quick]
"""
import os
import random
import subprocess
import sys
import tempfile

RUNS = 3


def measure(cli, args, path, tmp):
    """Best CPU seconds and the peak RSS in MiB of `cli args path`.

    GNU time runs it: a child forked from this (large) python would count
    python's pages in its peak RSS."""
    best, peak = None, 0
    report = os.path.join(tmp, "time.txt")
    for _ in range(RUNS):
        with open(os.devnull, "wb") as null:
            done = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", report, cli, "-j1"]
                                  + args + [path], stdout=null, stderr=null)
        assert done.returncode in (0, 1, 2), done.returncode
        user, system, rss = open(report).read().split()[-3:]
        cpu = float(user) + float(system)
        best = cpu if best is None else min(best, cpu)
        peak = max(peak, int(rss) / 1024)
    return best, peak


def header_table(width, name):
    # Rows as wide as the header, enough of them to time it past the clock's
    # tick: the names are made once, every row is as wide.
    rows = ("SH 67431 61098" + "," * width + "\n") * 32
    return "gridref" + ("," + name) * width + "\n" + rows


def rows_table(count):
    rng = random.Random(count)
    lines = ["id,lat,lon"]
    lines += ["%d,%.6f,%.6f" % (i, rng.uniform(50, 58), rng.uniform(-5, 1.5)) for i in range(count)]
    return "\n".join(lines) + "\n"


def gpx_file(size):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gpx version="1.1" creator="bench" xmlns="http://www.topografix.com/GPX/1/1">\n'
            '<wpt lat="53.0685" lon="-4.0763" x="' + "a" * size + '"><name>Top</name></wpt>\n'
            "</gpx>\n")


def series(cli, tmp, title, sizes, make, suffix, args):
    print(f"\n{title}")
    print(f"  {'size':>12}  {'CPU s':>8}  {'ratio':>6}  {'peak MiB':>8}")
    before = None
    ratios = []
    for size in sizes:
        path = os.path.join(tmp, f"input{suffix}")
        with open(path, "w") as f:
            f.write(make(size))
        cpu, peak = measure(cli, args, path, tmp)
        ratio = cpu / before if before and before >= 0.02 else None  # GNU time: 0.01 s
        if ratio is not None:
            ratios.append(ratio)
        shown = f"{ratio:6.2f}" if ratio is not None else "     -"
        print(f"  {size:>12,}  {cpu:8.3f}  {shown}  {peak:8.1f}", flush=True)
        before = cpu
    # The last doublings, where the fixed start-up cost counts least: about 2
    # is linear (a little more as tables outgrow the caches), 4 quadratic.
    last = ratios[-3:]
    if not last:
        verdict = "too fast to tell"
    else:
        mean = 1.0
        for r in last:
            mean *= r
        mean **= 1 / len(last)
        verdict = f"{'about linear' if mean < 3 else 'NOT LINEAR'}: x{mean:.2f} a doubling"
    print(f"  -> {verdict}")
    return verdict


def main():
    args = [a for a in sys.argv[1:] if a != "--quick"]
    quick = "--quick" in sys.argv
    cli = os.path.abspath(args[0] if args else "build/cli/gridwise-cli")
    steps = 4 if quick else 6
    # A header holds at most 1 MiB: 512,000 names of one byte and their commas.
    widths = [16000 * 2**i for i in range(steps)]
    rows = [50000 * 2**i for i in range(steps)]
    attributes = [(1 << 20) * 2**i for i in range(steps - 1)]
    print(f"gridwise-cli: {cli}; load average {os.getloadavg()[0]:.2f}")
    verdicts = []
    with tempfile.TemporaryDirectory() as tmp:
        verdicts.append(series(cli, tmp, "header width: 'gridref' and N empty names, to csv",
                               widths, lambda n: header_table(n, ""), ".csv", []))
        verdicts.append(series(cli, tmp, "header width: 'gridref' and N empty names, to geojson",
                               widths, lambda n: header_table(n, ""), ".csv", ["--format", "geojson"]))
        verdicts.append(series(cli, tmp, "header width: 'gridref' and N names 'c', to geojson",
                               widths, lambda n: header_table(n, "c"), ".csv", ["--format", "geojson"]))
        verdicts.append(series(cli, tmp, "rows: N rows of latitude and longitude, to csv",
                               rows, rows_table, ".csv", []))
        verdicts.append(series(cli, tmp, "gpx attribute: one attribute of N bytes",
                               attributes, gpx_file, ".gpx", []))
    if any(v.startswith("NOT LINEAR") for v in verdicts):
        sys.exit(1)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Speed of the gridwise Python module against pyproj's Transformer on random
positions over Great Britain, measured in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_vs_pyproj.py [POINTS] [RUNS] [--json FILE]

(default 1,000,000 points, best of 5 runs). gridwise.to_grid makes eastings,
northings and grid reference strings; pyproj makes eastings and northings
alone. OSGB36: EPSG:4277 to EPSG:27700; GPS: EPSG:4326 to EPSG:27700
(Debian's PROJ data has no OSTN15 grid, so PROJ takes its Helmert shift).
With --json the best times, ratios and bars are also written to FILE (as
bench/compare does, for bench/report.py).
"""

import argparse
import json
import os
import time

import numpy as np
import pyproj

import gridwise

# Each bar: to_grid (default threads) at least so many times pyproj's throughput.
OSGB36_BAR = 4.0
GPS_BAR = 5.0


def best_seconds(run, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("points", nargs="?", type=int, default=1_000_000)
    parser.add_argument("runs", nargs="?", type=int, default=5)
    parser.add_argument("--json", help="also write the results to this file")
    args = parser.parse_args()
    points, runs = args.points, args.runs
    rng = np.random.default_rng(1)
    lat = rng.uniform(49.95, 60.8, points)
    lon = rng.uniform(-7.5, 1.7, points)

    osgb = pyproj.Transformer.from_crs("EPSG:4277", "EPSG:27700", always_xy=True)
    gps = pyproj.Transformer.from_crs("EPSG:4326", "EPSG:27700", always_xy=True)
    rows = [
        ("osgb36", "OSGB36: to_grid (E, N, refs) vs EPSG:4277->27700 (E, N only)", OSGB36_BAR,
         lambda t: gridwise.to_grid(lat, lon, datum="osgb36", threads=t),
         lambda: osgb.transform(lon, lat)),
        ("gps", "GPS: to_grid(datum='wgs84') (OSTN15) vs EPSG:4326->27700", GPS_BAR,
         lambda t: gridwise.to_grid(lat, lon, datum="wgs84", threads=t),
         lambda: gps.transform(lon, lat)),
    ]
    load = os.getloadavg()
    print(f"{points:,} random points over Great Britain, best of {runs} runs; "
          f"gridwise {gridwise.__version__}, pyproj {pyproj.__version__}, "
          f"PROJ {pyproj.proj_version_str}; load average {load[0]:.1f} "
          f"on {os.cpu_count()} processors")
    results = {"points": points, "runs": runs, "load_average": list(load), "rows": {}}
    for key, title, bar, ours, theirs in rows:
        peer = best_seconds(theirs, runs)
        default = best_seconds(lambda: ours(None), runs)
        single = best_seconds(lambda: ours(1), runs)
        ratio = peer / default
        print(f"{title}\n"
              f"  pyproj {points / peer / 1e6:.2f} M points/s; gridwise {points / default / 1e6:.2f} M/s "
              f"(one thread {points / single / 1e6:.2f} M/s)\n"
              f"  ratio {ratio:.1f}x (one thread {peer / single:.1f}x); bar at least {bar:g}x: "
              f"{'met' if ratio >= bar else 'NOT met'}")
        results["rows"][key] = {"title": title, "bar": bar, "pyproj_s": peer,
                                "gridwise_s": default, "gridwise_one_thread_s": single}
    results["load_average_end"] = list(os.getloadavg())
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()

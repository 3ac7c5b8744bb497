#!/usr/bin/env python3
"""Speed of the gridwise Python module against pyproj's Transformer on random
positions over Great Britain, measured in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_vs_pyproj.py [POINTS] [RUNS]

(default 1,000,000 points, best of 5 runs). gridwise.to_grid makes eastings,
northings and grid reference strings; pyproj makes eastings and northings
alone. OSGB36: EPSG:4277 to EPSG:27700; GPS: EPSG:4326 to EPSG:27700
(Debian's PROJ data has no OSTN15 grid, so PROJ takes its Helmert shift).
"""

import os
import sys
import time

import numpy as np
import pyproj

import gridwise


def best_seconds(run, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    points = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rng = np.random.default_rng(1)
    lat = rng.uniform(49.95, 60.8, points)
    lon = rng.uniform(-7.5, 1.7, points)

    osgb = pyproj.Transformer.from_crs("EPSG:4277", "EPSG:27700", always_xy=True)
    gps = pyproj.Transformer.from_crs("EPSG:4326", "EPSG:27700", always_xy=True)
    rows = [
        ("OSGB36: to_grid (E, N, refs) vs EPSG:4277->27700 (E, N)", 3.0,
         lambda t: gridwise.to_grid(lat, lon, threads=t), lambda: osgb.transform(lon, lat)),
        ("GPS: to_grid(datum='wgs84') (OSTN15) vs EPSG:4326->27700", 5.0,
         lambda t: gridwise.to_grid(lat, lon, datum="wgs84", threads=t),
         lambda: gps.transform(lon, lat)),
    ]
    print(f"{points:,} random points over Great Britain, best of {runs} runs; "
          f"gridwise {gridwise.__version__}, pyproj {pyproj.__version__}, "
          f"PROJ {pyproj.proj_version_str}; load average {os.getloadavg()[0]:.1f} "
          f"on {os.cpu_count()} processors")
    for title, bar, ours, theirs in rows:
        peer = best_seconds(theirs, runs)
        default = best_seconds(lambda: ours(None), runs)
        single = best_seconds(lambda: ours(1), runs)
        ratio = peer / default
        print(f"{title}\n"
              f"  pyproj {points / peer / 1e6:.2f} M points/s; gridwise {points / default / 1e6:.2f} M/s "
              f"(one thread {points / single / 1e6:.2f} M/s)\n"
              f"  ratio {ratio:.1f}x (one thread {peer / single:.1f}x); bar {bar:.0f}x: "
              f"{'met' if ratio >= bar else 'NOT met'}")


if __name__ == "__main__":
    main()

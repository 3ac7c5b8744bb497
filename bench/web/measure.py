#!/usr/bin/env python3
"""Measures the built page in one headless Chromium run: its whole transfer
gzipped, the time to the first figures with a warm cache, and the batch
conversions in a Worker against the proj4 npm package on the same points.

    measure.py SITE [POINTS [RUNS]]      (run by bench/web-compare)
"""
import functools
import gzip
import random
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

site = sys.argv[1]
points = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(Quiet, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
base = f"http://127.0.0.1:{server.server_address[1]}/"

# The page's files as a static server with gzip sends them (the OSTN15
# shifts are stored gzipped already); the benchmark's own files left out.
print("Transfer of the page's files (gzip -9 as a server would send them):")
total = 0
for name in sorted(os.listdir(site)):
    path = os.path.join(site, name)
    if not os.path.isfile(path) or name.startswith("bench"):
        continue
    data = open(path, "rb").read()
    sent = len(data) if name.endswith(".gz") else len(gzip.compress(data, 9))
    total += sent
    print(f"  {name:28} {len(data):9,} bytes, {sent:9,} sent")
print(f"  {'whole transfer':28} {total / 1e6:.3f} MB (goal: at most 1 MB)")

options = webdriver.ChromeOptions()
profile = tempfile.mkdtemp(prefix="gridwise-bench-")
for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
             f"--user-data-dir={profile}"):
    options.add_argument(flag)
driver = webdriver.Chrome(options=options)
driver.set_script_timeout(600)
try:
    # First visit, then with a warm cache (HTTP cache and service worker).
    driver.get(base)
    driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
    times = []
    for _ in range(7):
        driver.get(base + "?q=SH%2067431%2061098")
        driver.execute_async_script("window.gridwiseReady.then(() => arguments[0]())")
        times.append(driver.execute_script("""
            const m = performance.getEntriesByName('gridwise-first-figures');
            return m.length ? m[0].startTime : null;"""))
    times = [t for t in times if t is not None]
    print(f"\nFirst figures with a warm cache, {len(times)} loads: median "
          f"{statistics.median(times):.0f} ms, slowest {max(times):.0f} ms (goal: within 1 s)")

    # A CSV of `points` rows through the page's file box, watching the page's
    # frames meanwhile: the longest gap between two says whether it froze.
    table = os.path.join(profile, "positions.csv")
    rng = random.Random(3)
    with open(table, "w") as f:
        f.write("id,name,lat,lon\n")
        for i in range(points):
            f.write(f'{i},"place {i}",{rng.uniform(50, 58.5):.6f},{rng.uniform(-5.5, 1.5):.6f}\n')
    driver.execute_script("""window.longestFrame = 0; let last = performance.now();
        const frame = () => { const now = performance.now();
          window.longestFrame = Math.max(window.longestFrame, now - last); last = now;
          requestAnimationFrame(frame); };
        requestAnimationFrame(frame);""")
    # The page empties its chooser after each choice (so that the same file
    # can be chosen again): the file is kept as it is chosen, for below.
    driver.execute_script("""document.addEventListener('change', (event) => {
        if (event.target.id === 'file') window.benchFile = event.target.files[0]; }, true);""")
    started = time.perf_counter()
    driver.find_element(By.ID, "file").send_keys(table)
    WebDriverWait(driver, 600).until(lambda d: d.find_element(By.ID, "file-download").is_displayed())
    seconds = time.perf_counter() - started
    size = driver.execute_async_script("""fetch(document.getElementById('file-download').href)
        .then(r => r.blob()).then(b => arguments[0](b.size))""")
    print(f"\nA CSV of {points:,} rows ({os.path.getsize(table) / 1e6:.1f} MB) through the file box: "
          f"{seconds:.1f} s, {size / 1e6:.1f} MB out; longest gap between the page's frames "
          f"{driver.execute_script('return window.longestFrame'):.0f} ms")
    # The same file through convertFile, for the Worker's memory at its peak.
    memory = driver.execute_async_script("""const done = arguments[0];
        window.gridwise.convertFile(window.benchFile, {datum: 'wgs84'})
          .then(r => done(r.memoryBytes), e => done(String(e)));""")
    if isinstance(memory, str):
        raise RuntimeError(f"convertFile failed: {memory}")
    print(f"  the Worker's WebAssembly memory at its peak: {memory / 1e6:.1f} MB (the output goes "
          "out in Blobs of 8 MB, the file is read 4 MB at a time)")

    driver.get(base + f"bench.html?count={points}&runs={runs}")
    report = driver.execute_async_script("window.benchResult.then(arguments[0])")
    print(f"\nBatch conversion in a Worker, {points:,} points, best of {runs}:")
    for name, r in report.items():
        print(f"  {name:38} {r['pointsPerSecond'] / 1e6:6.2f} M points/s  ({r['check']})")
    proj4 = report["proj4 EPSG:4326 to 27700 (Helmert)"]["pointsPerSecond"]
    print("\nRatios against proj4's EPSG:4326 to 27700 on the same points (goal: at least 10):")
    for name, r in report.items():
        if not name.startswith("proj4"):
            print(f"  {name:38} {r['pointsPerSecond'] / proj4:6.1f} x")
    osgb = report["gridwise toGrid, OSGB36"]["pointsPerSecond"]
    print(f"\nOSGB36 latitude/longitude to the grid in the Worker: {osgb / 1e6:.2f} M points/s "
          "(goal: at least 2 M)")
finally:
    driver.quit()
    server.shutdown()

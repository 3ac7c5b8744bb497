#!/usr/bin/env python3
"""gridwise-cli under an address-space limit (ulimit -v): every run either
writes every row, or stops after whole records with "gridwise-cli: out of
memory" and exit status 2; never an abort (status 134) or a cut record.

The issue's own case first: `ulimit -v 60000` with -j8 converts every line
(eight workers once took 64 MiB of stacks). Then a scan of tighter limits,
from where the program cannot start its run to where it runs whole, over
lines, a CSV table and a GPX file, TSV, CSV and GeoJSON out, on one and on
eight threads, so that each way of running short is met: no room for a
worker, for a chunk, or for the calling thread itself.

usage: memory_fallback_check.py GRIDWISE_CLI
"""
import os
import resource
import subprocess
import sys
import tempfile

LINES = 100_000
OOM_MESSAGE = b"gridwise-cli: out of memory\n"


def run(cli, args, limit_kib=None):
    def limit():
        if limit_kib:
            resource.setrlimit(resource.RLIMIT_AS, (limit_kib * 1024, limit_kib * 1024))

    done = subprocess.run([cli] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          preexec_fn=limit)
    return done.returncode, done.stdout, done.stderr


def ends_whole(prefix_length, expected, geojson):
    """True when expected[:prefix_length] ends where a record ends."""
    if geojson:
        rest = expected[prefix_length:]
        return prefix_length in (0, expected.index(b"\n")) or rest.startswith((b",\n", b"\n]}"))
    return prefix_length == 0 or expected[prefix_length - 1:prefix_length] == b"\n"


def write_inputs(scratch):
    lines = os.path.join(scratch, "lines.txt")
    with open(lines, "w") as f:
        for i in range(LINES):
            f.write(f"5{i % 9}.{i % 99991:05d} -{i % 5}.{(i * 7) % 99999:05d}\n"
                    if i % 3 else f"SH {i % 99999:05d} {(i * 3) % 99999:05d}\n")
    table = os.path.join(scratch, "sites.csv")
    with open(table, "w") as f:
        f.write("id,name,lat,lon\n")
        for i in range(LINES):
            f.write(f'{i},"site, {i}",5{i % 9}.{i % 99991:05d},-{i % 5}.{(i * 7) % 99999:05d}\n')
    gpx = os.path.join(scratch, "track.gpx")
    with open(gpx, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                'xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>\n')
        for i in range(20_000):
            f.write(f'<trkpt lat="5{i % 9}.{i:05d}" lon="-{i % 5}.{i * 3 % 99999:05d}">'
                    f'<ele>{i % 900}</ele></trkpt>\n')
        f.write("</trkseg></trk></gpx>\n")
    return lines, table, gpx


def main():
    cli = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        lines, table, gpx = write_inputs(scratch)
        # The case: -j8 within 60,000 KiB converts every line.
        for threads in ("-j6", "-j8"):
            status, out, err = run(cli, [threads, lines], 60000)
            rows = out.count(b"\n")
            if status != 0 or rows != LINES or err:
                failures.append(f"ulimit -v 60000 {threads}: status {status}, "
                                f"{rows} lines, stderr {err[:200]!r}")
        cases = [
            ("lines to tsv", [lines], False),
            ("lines to geojson", ["--datum", "wgs84", "--format", "geojson", lines], True),
            ("csv to csv", [table], False),
            ("gpx to csv", [gpx], False),
        ]
        counts = {"whole": 0, "out of memory": 0}
        for name, args, geojson in cases:
            expected_status, expected, _ = run(cli, ["-j1"] + args)
            for threads in ("-j1", "-j8"):
                for limit in range(8000, 26001, 600):
                    status, out, err = run(cli, [threads] + args, limit)
                    what = f"{name} {threads} ulimit -v {limit}"
                    if status == expected_status and out == expected and OOM_MESSAGE not in err:
                        counts["whole"] += 1
                    elif status == 2 and err.endswith(OOM_MESSAGE):
                        counts["out of memory"] += 1
                        if not expected.startswith(out):
                            failures.append(f"{what}: out of memory, output differs")
                        elif not ends_whole(len(out), expected, geojson):
                            failures.append(f"{what}: out of memory, output ends inside a "
                                            f"record: ...{out[-60:]!r}")
                    elif status == 127 or (status == 1 and not out and b"error while loading" in err):
                        pass  # the limit is below what the program needs to be loaded at all
                    else:
                        failures.append(f"{what}: status {status}, {len(out)} of "
                                        f"{len(expected)} bytes, stderr {err[-200:]!r}")
        print(f"{counts['whole']} runs whole, {counts['out of memory']} out of memory")
        if not counts["whole"] or not counts["out of memory"]:
            failures.append(f"the scan should meet both outcomes: {counts}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

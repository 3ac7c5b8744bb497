#!/usr/bin/env python3
"""A million mixed lines through gridwise-cli: exactly one output line per
input line, in input order, one diagnostic per failed line, and exit status 1
(some lines cannot be read).

The lines mix positions, grid references, garbage, empty lines, lines far
longer than the reader keeps, bytes that are not UTF-8 and CR/LF line ends.
Every position line is unique and its output echoes it, so any loss,
duplication or reordering shows.

usage: volume_check.py GRIDWISE_CLI [LINES]
"""
import os
import random
import subprocess
import sys
import tempfile

LONG_LINE = 3 * 1024 * 1024  # longer than the reader keeps whole


def make_lines(count, rng):
    """Yields (input bytes without line end, kind, expected) tuples."""
    squares = ["SV", "SW", "SX", "SY", "SZ", "SR", "SS", "ST", "SU", "TQ", "TR", "SM", "SN",
               "SO", "SP", "TL", "TM", "SH", "SJ", "SK", "TF", "TG", "SD", "SE", "TA", "NX",
               "NY", "NZ", "NS", "NT", "NU", "NN", "NO", "NH", "NJ", "NC", "ND", "HY", "HU"]
    long_lines_left = 4
    for i in range(count):
        r = rng.random()
        if long_lines_left and i % 250000 == 1000:
            long_lines_left -= 1
            yield b"SH 1 2 " + b"x" * LONG_LINE, "message", None
        elif r < 0.40:
            lat = "%.7f" % rng.uniform(50.0, 58.5)
            lon = "%.7f" % rng.uniform(-6.0, 1.7)
            sep = rng.choice([" ", ",", "\t", " , "])
            yield (lat + sep + lon).encode(), "latlong", (lat, lon)
        elif r < 0.60:
            square = rng.choice(squares)
            e, n = rng.randrange(100000), rng.randrange(100000)
            typed = "%s %05d %05d" % (square, e, n)
            if rng.random() < 0.5:
                typed = typed.lower().replace(" ", "")
            yield typed.encode(), "gridref", "%s %05d %05d" % (square, e, n)
        elif r < 0.75:
            words = ["hello", "Grid SH 1 2", "N/A", "lat lon", "\u00e9t\u00e9"]
            junk = rng.choice(words).encode("utf-8")
            junk += bytes(rng.choice([0xFF, 0xFE, 0xC3, 0x80, 0x00, 0x7F]) for _ in range(3))
            yield junk, "message", None
        elif r < 0.85:
            yield b"", "blank", None
        else:
            # Halves of unequal length: refused, never joined.
            yield b"SH 674 61", "message", "Wrong numbers: the easting and northing digits differ in length"


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    rng = random.Random(20051114)
    lines = list(make_lines(count, rng))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "mixed.txt")
        with open(path, "wb") as f:
            for i, (text, _, _) in enumerate(lines):
                f.write(text)
                f.write(b"\r\n" if i % 7 == 0 else b"\n")
        # On OSGB36, where every grid reference of the squares above has a
        # position (GPS positions end at OSTN15's edge, a few metres into SV).
        result = subprocess.run([cli, "--datum", "osgb36", path], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    failures = []
    out = result.stdout.split(b"\n")
    if out and out[-1] == b"":
        out.pop()
    if len(out) != len(lines):
        failures.append("%d output lines for %d input lines" % (len(out), len(lines)))
    failed_lines = 0
    for i, ((text, kind, expected), got) in enumerate(zip(lines, out)):
        columns = got.split(b"\t")
        ok = True
        if kind == "blank":
            ok = got == b""
        elif kind == "message":
            failed_lines += 1
            ok = len(columns) == 1 and got != b"" and (expected is None or got == expected.encode())
        elif kind == "latlong":
            # Written back with 9 decimals: the 7 read and two zeros.
            ok = len(columns) == 5 and [c.decode() for c in columns[3:5]] == \
                [figure + "00" for figure in expected]
        elif kind == "gridref":
            ok = len(columns) == 5 and columns[0].decode() == expected
        if not ok:
            failures.append("line %d (%s): %r gave %r" % (i + 1, kind, text[:60], got[:80]))
            if len(failures) > 10:
                break
    diagnostics = result.stderr.count(b"\n")
    if diagnostics != failed_lines:
        failures.append("%d diagnostics for %d failed lines" % (diagnostics, failed_lines))
    if result.returncode != 1:
        failures.append("exit status %d, expected 1" % result.returncode)

    if failures:
        print("\n".join(failures))
        print("0 passed, 1 failed")
        return 1
    print("%d lines: one output line each, in order; %d diagnostics; exit 1" % (len(lines), failed_lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())

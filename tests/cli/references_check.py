#!/usr/bin/python3
"""Grid references through gridwise-cli as a user's files take them:

1. A reference survives its round trip: 200,000 random 1 m references, taken
   to latitude/longitude (as printed) and back, come back unchanged, on GPS
   positions (the default) and on OSGB36, read as their corner and with
   --centre as their centre. Two runs of the CLI each: there and back.
2. A reference agrees with the figures printed beside it: over 100,000
   random positions on each datum (7 decimals, as phones and web maps give
   them), every row's reference digits are its printed easting and northing
   cut to the metre.

The references are written here from their eastings and northings by the
letter squares' rule, independently of the CLI.

usage: references_check.py GRIDWISE_CLI [COUNT]
"""
import random
import subprocess
import sys

LETTERS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"  # no I


def reference(e, n):
    """"SH 67431 61098" for whole metres e, n from the grid's false origin."""
    east, north = e // 100000, n // 100000
    first = (19 - north) - (19 - north) % 5 + (east + 10) // 5
    second = (19 - north) * 5 % 25 + east % 5
    return f"{LETTERS[first]}{LETTERS[second]} {e % 100000:05d} {n % 100000:05d}"


def run(cli, options, lines):
    done = subprocess.run([cli, *options], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, (options, done.stderr[:2000])
    rows = [row.split("\t") for row in done.stdout.splitlines()]
    assert len(rows) == len(lines)
    return rows


def round_trips(cli, count, rng):
    # Within OSTN15's nodes, a kilometre from their edges (the way back
    # through OSTN15 needs the cells around the point), for both datums.
    metres = [(rng.randrange(1000, 699000), rng.randrange(1000, 1249000)) for _ in range(count)]
    refs = [reference(e, n) for e, n in metres]
    failures = 0
    for datum in ([], ["--datum", "osgb36"]):
        for centre in ([], ["--centre"]):
            there = run(cli, datum + centre, refs)
            assert all(row[0] == ref for row, ref in zip(there[:1000], refs)), there[:3]
            back = run(cli, datum, [f"{row[3]} {row[4]}" for row in there])
            changed = [(ref, row[0]) for ref, row in zip(refs, back) if row[0] != ref]
            name = " ".join(datum + centre) or "the default (GPS)"
            print(f"round trip, {name}: {count} references, {len(changed)} changed"
                  + (f", first {changed[0]}" if changed else ""))
            failures += len(changed)
    return failures


def agreement(cli, count, rng):
    lines = [f"{rng.uniform(49.95, 60.8):.7f} {rng.uniform(-7.5, 1.7):.7f}" for _ in range(count)]
    failures = 0
    for datum in ([], ["--datum", "osgb36"]):
        rows = run(cli, datum, lines)
        disagree = 0
        for row in rows:
            if row[0] == "Outside grid":
                continue
            _, east, north = row[0].split(" ")
            metres = [int(figure.split(".")[0]) % 100000 for figure in row[1:3]]
            disagree += [int(east), int(north)] != metres
        print(f"agreement, {' '.join(datum) or 'the default (GPS)'}: {count} positions, "
              f"{disagree} references not cut from the figures printed")
        failures += disagree
    return failures


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    rng = random.Random(19)
    assert reference(267431, 361098) == "SH 67431 61098"
    assert reference(0, 0) == "SV 00000 00000" and reference(443942, 1179795) == "HU 43942 79795"
    failures = round_trips(cli, count, rng) + agreement(cli, count // 2, rng)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

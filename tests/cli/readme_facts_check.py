#!/usr/bin/python3
"""Checks the figures the README states in its prose against gridwise-cli of
the same build: each fact is found in the README by a pattern (so a figure
changed there is checked as changed), then computed.

- the distance between the window's GPS and OSGB36 references for one
  position ("gives SH 67512 61064, where ... give SH 67431 61098, 87.8 m away");
- the window's northings lie 0.796 to 0.818 m north of the National Grid's,
  its eastings within 2 mm, over the whole grid;
- the window's inverse turns TQ 44359 80653 into TQ 44358 80652;
- a reference cut from the easting as written ("has the easting 260985.9996,
  written 260986.000, so its reference is SH 60986 54381");
- how far the way back through OSTN15 lies from the OS's published results
  at TP31 and TP32 ("by 4.8 mm (1.6 mm at TP32, under 0.6 mm at the other 38)").

usage: readme_facts_check.py README GRIDWISE_CLI OSTN15_TEST_DIR
"""
import csv
import math
import re
import subprocess
import sys


def run(cli, args, lines):
    done = subprocess.run([cli, *args], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, check=True)
    return [row.split("\t") for row in done.stdout.splitlines()]


def find(text, pattern):
    found = re.search(pattern, re.sub(r"\s+", " ", text))
    assert found, f"the README no longer says: {pattern}"
    return found


def metres_between(cli, first, second):
    (a,), (b,) = run(cli, [], [first]), run(cli, [], [second])
    return math.hypot(float(a[1]) - float(b[1]), float(a[2]) - float(b[2]))


def check_gps_and_osgb36(readme, cli):
    fact = find(readme, r"(\d+\.\d+) (-\d+\.\d+) gives (\w\w \d{5} \d{5}), where the same figures "
                        r"read as OSGB36 give (\w\w \d{5} \d{5}), ([\d.]+) m away")
    position = f"{fact[1]} {fact[2]}"
    assert run(cli, [], [position])[0][0] == fact[3]  # GPS, through OSTN15
    assert run(cli, ["--window"], [position])[0][0] == fact[4]  # the window, on OSGB36
    distance = metres_between(cli, fact[3], fact[4])
    assert f"{distance:.1f}" == fact[5], (distance, fact[5])


def check_window_offset(readme, cli):
    low, high = find(readme, r"every northing ([\d.]+) to ([\d.]+) m north of the Ordnance "
                             r"Survey's").groups()
    assert find(readme, r"northings ([\d.]+) to ([\d.]+) m north of the National Grid").groups() == \
        (low, high)
    assert find(readme, r"northings lie ([\d.]+) to ([\d.]+) m north of the National Grid's").groups() \
        == (low, high)
    easting_mm = float(find(readme, r"eastings within (\d+) mm")[1])
    # Points over the National Grid, its north edge (where the offset is
    # largest) among them.
    points = [f"{49.75 + 0.25 * i} {-9 + 0.5 * j}" for i in range(48) for j in range(25)]
    points += ["61.48 -5.0", "61.48 -2.0", "49.9 -2.0"]
    offsets, eastings = [], []
    for window, grid in zip(run(cli, ["--window"], points), run(cli, ["--datum", "osgb36"], points)):
        if 0 <= float(grid[1]) <= 700000 and 0 <= float(grid[2]) <= 1300000:
            offsets.append(float(window[2]) - float(grid[2]))
            eastings.append(abs(float(window[1]) - float(grid[1])))
    # Figures printed to the millimetre: each difference to within one.
    assert len(offsets) > 500
    assert abs(min(offsets) - float(low)) <= 0.0011, (min(offsets), low)
    assert abs(max(offsets) - float(high)) <= 0.0011, (max(offsets), high)
    assert max(eastings) <= easting_mm / 1000 + 0.0011, max(eastings)


def check_window_round_trip(readme, cli):
    fact = find(readme, r"`(\w\w \d{5} \d{5})` taken to latitude/longitude and back gives "
                        r"`(\w\w \d{5} \d{5})`")
    there = run(cli, ["--window"], [fact[1]])[0]
    back = run(cli, ["--window"], [f"{there[3]} {there[4]}"])[0]
    assert back[0] == fact[2], (there, back)
    there = run(cli, ["--datum", "osgb36"], [fact[1]])[0]
    assert run(cli, ["--datum", "osgb36"], [f"{there[3]} {there[4]}"])[0][0] == fact[1]


def check_cut_as_written(readme, cli):
    fact = find(readme, r"`(\d+\.\d+ -\d+\.\d+)` has the easting (\d+\.\d+), written `(\d+\.\d{3})`, "
                        r"so its reference is `(\w\w \d{5} \d{5})`")
    row = run(cli, [], [fact[1]])[0]
    assert row[0] == fact[4] and row[1] == fact[3], row
    # The easting as it is, not as written: the window's grid cuts it so.
    assert f"{float(fact[2]):.3f}" == fact[3]
    unrounded = run(cli, ["--window", "--datum", "wgs84"], [fact[1]])[0]
    assert unrounded[0].split(" ")[1] == f"{int(float(fact[2])) % 100000:05d}", unrounded


def check_ostn15_test_points(readme, cli, data):
    fact = find(readme, r"at its test point TP31 .*? differs from the published one by ([\d.]+) mm "
                        r"\(([\d.]+) mm at TP32, under ([\d.]+) mm at the other 38\)")
    grid = {row[0]: row for row in csv.reader(open(f"{data}/test_grid_to_etrs89_input.csv"))}
    results = {row[0]: row for row in csv.reader(open(f"{data}/test_grid_to_etrs89_output.csv"))
               if len(row) > 3 and row[1] == "RESULT"}
    ids = sorted(results)
    back = run(cli, ["--input", "en"], [f"{grid[i][1]} {grid[i][2]}" for i in ids])
    apart = {}
    for point, row in zip(ids, back):
        lat, lon = float(results[point][2]), float(results[point][3])
        # A degree of latitude is about 111.3 km here, of longitude that
        # times the cosine of the latitude: plenty for millimetres.
        apart[point] = 1000 * math.hypot((float(row[3]) - lat) * 111320,
                                         (float(row[4]) - lon) * 111320 * math.cos(math.radians(lat)))
    # The 9 decimals printed hold each figure to 0.06 mm: a tenth of a mm.
    assert abs(apart["TP31"] - float(fact[1])) <= 0.1, apart["TP31"]
    assert abs(apart["TP32"] - float(fact[2])) <= 0.1, apart["TP32"]
    others = max(v for k, v in apart.items() if k not in ("TP31", "TP32"))
    assert len(apart) == 40 and others < float(fact[3]), others


def main():
    readme_path, cli, data = sys.argv[1:4]
    readme = open(readme_path, encoding="utf-8").read()
    checks = [check_gps_and_osgb36, check_window_offset, check_window_round_trip,
              check_cut_as_written]
    for check in checks:
        check(readme, cli)
    check_ostn15_test_points(readme, cli, data)
    print(f"{len(checks) + 1} README facts: ok")


if __name__ == "__main__":
    main()

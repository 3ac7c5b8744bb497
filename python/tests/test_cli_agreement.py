"""The module against gridwise-cli of the same build, with the same options,
on many points: the same grid references, and figures within the CLI's
printed precision (3 decimals of a metre, 7 of a degree).

Every grid and datum path: the Ordnance Survey's grid (the default) and the
window's, OSGB36, and GPS positions through OSTN15 and through the Helmert."""

import os
import subprocess

import numpy as np
import pandas as pd
import pytest

import gridwise
from conftest import gb_points

POINTS = int(os.environ.get("GRIDWISE_AGREEMENT_POINTS", "100000"))
HALF_MM = 0.0005 * (1 + 1e-9)  # metres: the CLI prints 3 decimals
HALF_E7 = 0.5e-7 * (1 + 1e-6)  # degrees: the CLI prints 7 decimals


def cli_options(datum, transform, window):
    """The CLI options matching the module's keywords."""
    options = ["--window"] if window else []
    if datum == "wgs84":
        options += ["--datum", "wgs84", "--transform", transform]
    return options


def run_cli(cli, options, lines, failures_allowed=False):
    """The CLI's table; with failures_allowed, rows without a position (a grid
    reference or easting/northing beyond OSTN15) may make the run exit 1."""
    done = subprocess.run([cli, *options], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, check=False)
    assert done.returncode == 0 or (failures_allowed and done.returncode == 1), \
        done.stderr[:2000]
    table = pd.read_csv(pd.io.common.StringIO(done.stdout), sep="\t", header=None, dtype=str,
                        keep_default_na=False, quoting=3)
    assert len(table) == len(lines)
    return table


def figures(column):
    return pd.to_numeric(column.replace("-", np.nan)).to_numpy()


def assert_same_figures(ours, printed, tolerance):
    """Within the printed precision, and NaN exactly where the CLI prints "-"."""
    np.testing.assert_array_equal(np.isnan(ours), np.isnan(printed))
    assert np.nanmax(np.abs(ours - printed)) <= tolerance


def cut_reference(ref, digits):
    """"SH 67431 61098" with `digits` digits a half: "SH 674 610" for 3."""
    letters, east, north = ref.split(" ")
    return f"{letters} {east[:digits]} {north[:digits]}"


CASES = [(datum, transform, window) for datum, transform in
         [("osgb36", "ostn15"), ("wgs84", "ostn15"), ("wgs84", "helmert")]
         for window in (False, True)]


@pytest.fixture(scope="module")
def points():
    lat, lon = gb_points(POINTS, seed=2026)
    # As the CLI reads them: the numbers written with 7 decimals.
    lat, lon = np.round(lat, 7), np.round(lon, 7)
    return lat, lon, [f"{a:.7f} {b:.7f}" for a, b in zip(lat, lon)]


@pytest.mark.parametrize("datum, transform, window", CASES)
def test_to_grid_from_grid_and_to_latlon_equal_the_cli(cli, points, datum, transform, window):
    options = cli_options(datum, transform, window)
    keywords = dict(datum=datum, transform=transform, window=window)
    lat, lon, lines = points

    # Latitude/longitude to the grid, at full and at 3-digit precision.
    table = run_cli(cli, options, lines)
    grid = gridwise.to_grid(lat, lon, errors="raise", **keywords)
    expected_refs = table[0].replace("Outside grid", "").to_numpy()
    mismatched = np.flatnonzero(grid.grid_reference != expected_refs)
    assert mismatched.size == 0, f"{mismatched.size} references differ, first at {lines[mismatched[0]]}"
    assert np.abs(grid.easting - figures(table[1])).max() <= HALF_MM
    assert np.abs(grid.northing - figures(table[2])).max() <= HALF_MM
    short = run_cli(cli, options + ["-p", "3"], lines[:5000])
    np.testing.assert_array_equal(
        gridwise.to_grid(lat[:5000], lon[:5000], precision=3, **keywords).grid_reference,
        short[0].replace("Outside grid", "").to_numpy())

    # Grid references back, at mixed precisions, as corner and as centre.
    refs = [cut_reference(r, 5 - i % 5) if r else "" for i, r in enumerate(expected_refs)]
    refs = [r for r in refs if r]
    # (A coarse square's corner or centre may lie beyond OSTN15 at sea: no
    # position from either.)
    for centre in (False, True):
        table = run_cli(cli, options + (["--centre"] if centre else []), refs,
                        failures_allowed=True)
        back = gridwise.from_grid(refs, centre=centre, **keywords)
        assert np.abs(back.easting - figures(table[1])).max() <= HALF_MM
        assert np.abs(back.northing - figures(table[2])).max() <= HALF_MM
        assert_same_figures(back.latitude, figures(table[3]), HALF_E7)
        assert_same_figures(back.longitude, figures(table[4]), HALF_E7)

    # Eastings/northings back, written with 3 decimals as the CLI reads them.
    e = np.round(grid.easting, 3)
    n = np.round(grid.northing, 3)
    table = run_cli(cli, options + ["--input", "en"], [f"{a:.3f} {b:.3f}" for a, b in zip(e, n)])
    back = gridwise.to_latlon(e, n, errors="raise", **keywords)
    assert np.abs(back.latitude - figures(table[3])).max() <= HALF_E7
    assert np.abs(back.longitude - figures(table[4])).max() <= HALF_E7


def test_sun_times_equal_the_cli(cli, points):
    lat, lon, lines = points
    lines = lines[:20000] + ["78.2 15.6", "-78.2 15.6"]  # Svalbard: polar day, polar night
    lat = np.r_[lat[:20000], 78.2, -78.2]
    lon = np.r_[lon[:20000], 15.6, 15.6]
    for date in ("2005-06-21", "2024-12-21"):
        table = run_cli(cli, ["--sun", date, "--sun-time", "ut"], lines)
        sun = gridwise.sun_times(lat, lon, date, errors="raise")
        texts = {"Sun below horizon": gridwise.SUN_ALWAYS_BELOW,
                 "Sun above horizon": gridwise.SUN_ALWAYS_ABOVE}
        state = table[5].map(lambda t: texts.get(t, gridwise.SUN_RISES_AND_SETS)).to_numpy()
        np.testing.assert_array_equal(sun.state, state)
        rises = sun.state == gridwise.SUN_RISES_AND_SETS
        assert rises[:-2].all() and not rises[-2:].any()
        for column, minutes in ((5, sun.sunrise_ut_minutes), (6, sun.sunset_ut_minutes)):
            clock = table[column][rises].str.split(":", expand=True).astype(int)
            shown = (clock[0] * 60 + clock[1]).to_numpy()
            # The CLI cuts the minutes: the module's minute lies in the minute shown.
            assert ((minutes[rises] >= shown - 1e-6) & (minutes[rises] < shown + 1 + 1e-6)).all()


def test_uk_civil_times_equal_the_cli(cli, points):
    """tz="Europe/London" against the CLI's default: the same clock (GMT or BST)
    on every time, and the minute shown, in each season and on the days the
    clocks change."""
    lat, lon, lines = points
    # Far east the sun rises before 01:00 UT, the hour the clocks change.
    lines = lines[:5000] + ["0 82.5", "78.2 15.6"]
    lat = np.r_[lat[:5000], 0.0, 78.2]
    lon = np.r_[lon[:5000], 82.5, 15.6]
    for date in ("2024-01-15", "2024-03-31", "2024-06-21", "2024-10-27"):
        table = run_cli(cli, ["--window", "--sun", date], lines)  # the window's grid has no edge
        sun = gridwise.sun_times(lat, lon, date, errors="raise")
        rises = sun.state == gridwise.SUN_RISES_AND_SETS
        for column, times in ((5, sun.sunrise), (6, sun.sunset)):
            shown = [f"{t:%H:%M %Z}" if t is not None else None for t in times]
            np.testing.assert_array_equal(np.array(shown)[rises], table[column][rises].to_numpy())
            assert all(t is None for t in times[~rises])

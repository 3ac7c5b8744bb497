"""examples/dask_convert.py on a LocalCluster of two worker processes and
eight partitions gives, row for row, what the module gives in process; the
README's pair of commands, run as written, brings every position back into
its own metre square and leaves the input columns as they were."""

import glob
import os
import re
import runpy
import subprocess
import sys
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import gridwise
from conftest import gb_points, written

dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")
ROOT = Path(__file__).resolve().parents[2]
RECIPE = ROOT / "examples" / "dask_convert.py"
PARTS, ROWS = 8, 2500


def read_parts(folder, **kwargs):
    files = sorted(glob.glob(os.path.join(folder, "*.csv")))
    return pd.concat([pd.read_csv(f, float_precision="round_trip", **kwargs) for f in files], ignore_index=True)


def write_parts(folder, frame, parts):
    folder.mkdir()
    rows = len(frame) // parts
    for p in range(parts):
        frame.iloc[p * rows:(p + 1) * rows].to_csv(folder / f"{p:03d}.csv", index=False)


def test_recipe_on_two_worker_processes_matches_the_module(tmp_path):
    lat, lon = gb_points(PARTS * ROWS, seed=8)
    write_parts(tmp_path / "in", pd.DataFrame({"id": np.arange(PARTS * ROWS), "latitude": lat,
                                               "longitude": lon}), PARTS)

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        def run(source, out, *options):
            subprocess.run([sys.executable, str(RECIPE), str(tmp_path / source),
                            str(tmp_path / out), "--scheduler", cluster.scheduler_address,
                            *options], check=True, timeout=300)
        run("in", "grid")  # GPS positions unless told otherwise
        run("in", "grid36", "--datum", "osgb36")
        run("grid", "back", "--columns", "grid_reference", "--centre")

    grid = read_parts(tmp_path / "grid", keep_default_na=False)
    assert len(sorted(glob.glob(str(tmp_path / "grid" / "*.csv")))) == PARTS
    np.testing.assert_array_equal(grid["id"], np.arange(PARTS * ROWS))  # order kept
    expected = gridwise.to_grid(lat, lon, datum="wgs84")
    np.testing.assert_array_equal(grid["grid_reference"].to_numpy(dtype=str),
                                  expected.grid_reference)
    np.testing.assert_array_equal(grid["easting"], expected.easting)  # CSV keeps every digit
    np.testing.assert_array_equal(grid["northing"], expected.northing)
    np.testing.assert_array_equal(read_parts(tmp_path / "grid36")["grid_reference"],
                                  gridwise.to_grid(lat, lon, datum="osgb36").grid_reference)

    # The input's latitude, longitude, easting and northing stay; the added
    # ones take gridwise-cli's suffix.
    back = read_parts(tmp_path / "back", keep_default_na=False)
    assert list(back.columns) == ["id", "latitude", "longitude", "grid_reference", "easting",
                                  "northing", "latitude_gridwise", "longitude_gridwise",
                                  "easting_gridwise", "northing_gridwise"]
    np.testing.assert_array_equal(back["latitude"], lat)
    expected = gridwise.from_grid(expected.grid_reference, centre=True)
    np.testing.assert_array_equal(back["latitude_gridwise"], expected.latitude)
    np.testing.assert_array_equal(back["longitude_gridwise"], expected.longitude)


def readme_commands():
    """The two commands of the README's Dask section, as written."""
    text = (ROOT / "README.md").read_text(encoding="utf-8")
    section = text[text.index("### Data past one machine: Dask"):]
    section = section[:section.index("\n## ")]
    commands = re.findall(r"^    (PYTHONPATH=build/python .*examples/dask_convert\.py .*)$",
                          section, re.M)
    assert len(commands) >= 2, commands
    return commands[:2]


def test_readme_pair_brings_each_position_back_into_its_metre(tmp_path):
    # GPS positions with a "lat,lon" header, as a phone or a web map gives
    # them, 7 decimals; Snowdon's summit lies 0.4 mm from a metre's edge.
    lat, lon = gb_points(4000, seed=5)
    lat[0], lon[0] = 53.0685429, -4.0762325
    source = pd.DataFrame({"name": [f"p{i}" for i in range(lat.size)],
                           "lat": [f"{a:.7f}" for a in lat], "lon": [f"{b:.7f}" for b in lon]})
    write_parts(tmp_path / "positions", source, 4)
    # The README's paths, from a folder where they lead to this build.
    (tmp_path / "build").mkdir()
    (tmp_path / "build" / "python").symlink_to(os.environ["PYTHONPATH"].split(os.pathsep)[0])
    (tmp_path / "examples").symlink_to(ROOT / "examples")
    for command in readme_commands():
        done = subprocess.run(["/bin/sh", "-c", command], cwd=tmp_path, capture_output=True,
                              text=True, timeout=300)
        assert done.returncode == 0, (command, done.stderr[-2000:])

    grid = read_parts(tmp_path / "grid", dtype=str, keep_default_na=False)
    back = read_parts(tmp_path / "back", dtype=str, keep_default_na=False)
    # The input columns as they were, in both outputs.
    for out in (grid, back):
        pd.testing.assert_frame_equal(out[["name", "lat", "lon"]], source)
    assert grid["grid_reference"][0] == "SH 60986 54381"
    # Every position back lies in the metre square its reference names: the
    # square of the easting and northing as written to the millimetre.
    easting, northing = grid["easting"].astype(float), grid["northing"].astype(float)
    again = gridwise.to_grid(back["latitude"].astype(float), back["longitude"].astype(float))
    np.testing.assert_array_equal(again.grid_reference, grid["grid_reference"])
    np.testing.assert_array_equal(np.floor(written(easting)), np.floor(again.easting))
    np.testing.assert_array_equal(np.floor(written(northing)), np.floor(again.northing))
    assert np.hypot(again.easting - easting, again.northing - northing).max() < 1.5


@pytest.mark.parametrize("header, words", [
    ("x,y", "no position column in the header (names looked for: grid reference"),
    # As gridwise-cli reads it, not as pandas renames it ("lat", "lon", "lat.1").
    ("lat,lon,lat", "the header has several latitude columns: 1 (lat), 3 (lat)"),
])
def test_a_header_without_position_columns_is_named(tmp_path, header, words):
    (tmp_path / "in").mkdir()
    (tmp_path / "in" / "a.csv").write_text(f"{header}\n53,-3,53\n")
    done = subprocess.run([sys.executable, str(RECIPE), str(tmp_path / "in"),
                           str(tmp_path / "out"), "--workers", "1"], capture_output=True,
                          text=True, timeout=300)
    assert done.returncode == 2
    assert words in done.stderr
    assert "Traceback" not in done.stderr


def converted(folder, text, columns=""):
    """The recipe's plan and convert, in this process, over one part file
    holding text: the output's lines."""
    recipe = runpy.run_path(str(RECIPE))  # its functions, without running main()
    (folder / "in").mkdir()
    (folder / "in" / "a.csv").write_text(text)
    with dask.config.set(scheduler="synchronous"):
        job = recipe["plan"](str(folder / "in"), columns=columns)
        recipe["convert"](job, str(folder / "out"))
    return (folder / "out" / "part-00000.csv").read_text().splitlines()


@pytest.mark.parametrize("text, columns, header, row", [
    # A name that comes twice is written back as read, not as pandas renames it.
    ("note,lat,note,lon\na,53.1,b,-3.9\n", "",
     "note,lat,note,lon,grid_reference,easting,northing", "a,53.1,b,-3.9,SH 72885 57552,"),
    # Columns by number: the fourth as latitude, the second as longitude
    # (latitude -3.9, longitude 53.1: beyond OSTN15).
    ("note,lat,note,lon\na,53.1,b,-3.9\n", "4,2", None, "a,53.1,b,-3.9,,,"),
    # By number and name: the third column, not the first of that name.
    ("lat,lon,lat\n1,-3.9,53.1\n", "3,lon", None, "1,-3.9,53.1,SH 72885 57552,"),
])
def test_columns_are_the_ones_named_and_the_header_is_kept(tmp_path, text, columns, header, row):
    lines = converted(tmp_path, text, columns)
    if header:
        assert lines[0] == header
    assert lines[1].startswith(row)

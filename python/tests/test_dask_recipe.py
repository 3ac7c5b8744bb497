"""examples/dask_convert.py on a LocalCluster of two worker processes and
eight partitions gives, row for row, what the module gives in process."""

import glob
import os
import subprocess
import sys
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import gridwise
from conftest import gb_points

distributed = pytest.importorskip("distributed")
RECIPE = Path(__file__).resolve().parents[2] / "examples" / "dask_convert.py"
PARTS, ROWS = 8, 2500


def read_parts(folder, **kwargs):
    files = sorted(glob.glob(os.path.join(folder, "*.csv")))
    return pd.concat([pd.read_csv(f, float_precision="round_trip", **kwargs) for f in files], ignore_index=True)


def test_recipe_on_two_worker_processes_matches_the_module(tmp_path):
    lat, lon = gb_points(PARTS * ROWS, seed=8)
    source = tmp_path / "in"
    source.mkdir()
    for p in range(PARTS):
        rows = slice(p * ROWS, (p + 1) * ROWS)
        pd.DataFrame({"id": np.arange(rows.start, rows.stop), "latitude": lat[rows],
                      "longitude": lon[rows]}).to_csv(source / f"{p:03d}.csv", index=False)

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        env = dict(os.environ)
        for datum, out in (("wgs84", "grid"), ("osgb36", "grid36")):
            subprocess.run([sys.executable, str(RECIPE), str(source), str(tmp_path / out),
                            "--scheduler", cluster.scheduler_address, "--datum", datum],
                           check=True, env=env, timeout=300)
        subprocess.run([sys.executable, str(RECIPE), str(tmp_path / "grid"),
                        str(tmp_path / "back"), "--scheduler", cluster.scheduler_address,
                        "--refs", "grid_reference", "--datum", "wgs84", "--centre"],
                       check=True, env=env, timeout=300)

    grid = read_parts(tmp_path / "grid", keep_default_na=False)
    assert len(sorted(glob.glob(str(tmp_path / "grid" / "*.csv")))) == PARTS
    np.testing.assert_array_equal(grid["id"], np.arange(PARTS * ROWS))  # order kept
    expected = gridwise.to_grid(lat, lon, datum="wgs84")
    np.testing.assert_array_equal(grid["grid_reference"].to_numpy(dtype=str),
                                  expected.grid_reference)
    np.testing.assert_array_equal(grid["easting"], expected.easting)  # CSV keeps every digit
    np.testing.assert_array_equal(grid["northing"], expected.northing)
    np.testing.assert_array_equal(read_parts(tmp_path / "grid36")["grid_reference"],
                                  gridwise.to_grid(lat, lon).grid_reference)

    back = read_parts(tmp_path / "back", keep_default_na=False)
    expected = gridwise.from_grid(expected.grid_reference, datum="wgs84", centre=True)
    np.testing.assert_array_equal(back["latitude"], expected.latitude)
    np.testing.assert_array_equal(back["longitude"], expected.longitude)

"""Shared helpers: the gridwise-cli binary of the same build, random GB points."""

import os
import shutil

import numpy as np
import pytest


def _cli_path():
    path = os.environ.get("GRIDWISE_CLI") or shutil.which("gridwise-cli")
    return path if path and os.access(path, os.X_OK) else None


@pytest.fixture(scope="session")
def cli():
    path = _cli_path()
    if path is None:
        pytest.skip("gridwise-cli not found (set GRIDWISE_CLI)")
    return path


def gb_points(count, seed=13):
    """Random positions over Great Britain's land and near waters, degrees."""
    rng = np.random.default_rng(seed)
    return rng.uniform(49.95, 60.8, count), rng.uniform(-7.5, 1.7, count)


def written(metres):
    """Figures as gridwise-cli writes them to the millimetre ("%.3f", exact
    rounding of the double, a tie to the even millimetre), read back."""
    return np.array([float(f"{m:.3f}") for m in np.ravel(metres)]).reshape(np.shape(metres))

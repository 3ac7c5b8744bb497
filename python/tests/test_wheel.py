"""The package as `pip wheel --no-build-isolation .` and `python3 -m build
--no-isolation` make it from the source tree: each wheel holds the module with
the OSTN15 data, the stubs and py.typed, carries CMake's version, installs into
a fresh virtual environment (--system-site-packages, for Debian's numpy: no
package index is used) and converts as the build tree's module does, figure
for figure.

Builds the module twice more (about a minute each on two processors); pip
builds in the source tree's build-python/, so a second run is quicker."""

import os
import subprocess
import sys
import zipfile
from pathlib import Path

import numpy as np
import pytest

import gridwise
import wheel_figures

SOURCE = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
PYTHON = sys.executable  # the python3 the build tree's module was built for


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    assert done.returncode == 0, f"{command}\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}"
    return done.stdout


def clean_env():
    """This environment without the build tree on the path."""
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME")}
    env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "2")
    return env


def build_with_pip(out):
    run([PYTHON, "-m", "pip", "wheel", "--no-build-isolation", "--no-deps", "--no-index",
         "--wheel-dir", str(out), str(SOURCE)], cwd=out, env=clean_env())


def build_with_build(out):
    # From a source distribution first, as `build` does: the sdist must be whole.
    run([PYTHON, "-m", "build", "--no-isolation", "--outdir", str(out), str(SOURCE)],
        cwd=out, env=clean_env())
    assert len(list(out.glob("gridwise-*.tar.gz"))) == 1


@pytest.fixture(scope="module")
def expected():
    return wheel_figures.figures(gridwise)


@pytest.mark.parametrize("builder", [build_with_pip, build_with_build],
                         ids=["pip_wheel", "python_build"])
def test_wheel_installs_and_converts_as_the_build_tree(builder, expected, tmp_path):
    dist = tmp_path / "dist"
    dist.mkdir()
    builder(dist)
    wheels = list(dist.glob("gridwise-*.whl"))
    assert len(wheels) == 1, wheels
    wheel = wheels[0]
    assert wheel.name.startswith(f"gridwise-{gridwise.__version__}-"), wheel.name

    with zipfile.ZipFile(wheel) as z:
        names = set(z.namelist())
        metadata = z.read(f"gridwise-{gridwise.__version__}.dist-info/METADATA").decode()
        cores = [n for n in names if n.startswith("gridwise/_core.") and n.endswith(".so")]
        assert len(cores) == 1, names
        # The OSTN15 shifts are compiled in: two tables of 1,753,902 bytes.
        assert z.getinfo(cores[0]).file_size > 2 * 1753902
    for name in ("__init__.py", "__init__.pyi", "_core.pyi", "_version.py", "py.typed"):
        assert f"gridwise/{name}" in names
    assert f"\nVersion: {gridwise.__version__}\n" in metadata
    assert any(n.endswith(".dist-info/NOTICE") for n in names), names

    env_dir = tmp_path / "venv"
    run([PYTHON, "-m", "venv", "--system-site-packages", str(env_dir)], env=clean_env())
    python = env_dir / "bin" / "python"
    run([str(python), "-m", "pip", "install", "--no-index", "--no-cache-dir", str(wheel)],
        env=clean_env())
    figures = tmp_path / "figures.npz"
    where = run([str(python), str(HERE / "wheel_figures.py"), str(figures)],
                cwd=tmp_path, env=clean_env())
    assert where.startswith(str(env_dir)), where  # the wheel's module, not the build tree's
    assert where.split()[1] == gridwise.__version__

    with np.load(figures) as got:
        assert sorted(got.files) == sorted(expected)
        for key, values in expected.items():
            np.testing.assert_array_equal(got[key], values, err_msg=key)

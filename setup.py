"""The wheel's build: CMake builds the gridwise module (its C++ over the core
libraries, the OSTN15 data compiled in) and lays the package out in its build
tree, as for the tests and the Debian package; setuptools takes that folder
into the wheel. The settings are in pyproject.toml."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version() -> str:
    """The version as CMakeLists.txt's project(VERSION) writes it: the one place it is written."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(\s*Gridwise\s+VERSION\s+([0-9][0-9.]*)\b", text, re.MULTILINE)
    if not found:
        raise RuntimeError("CMakeLists.txt: no project(Gridwise VERSION x.y.z) line")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds the target gridwise_python_core for the Python running this build."""

    def build_extension(self, ext: Extension) -> None:
        import pybind11

        cmake = os.environ.get("CMAKE", "cmake")
        if shutil.which(cmake) is None:
            raise RuntimeError("building gridwise needs CMake 3.22 or later (Debian: cmake)")
        tree = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            [
                cmake, "-S", str(ROOT), "-B", str(tree),
                "-DCMAKE_BUILD_TYPE=Release",
                "-DGRIDWISE_BUILD_UI=OFF",
                "-DGRIDWISE_BUILD_TESTS=OFF",
                "-DGRIDWISE_BUILD_BENCH=OFF",
                f"-DPython3_EXECUTABLE={sys.executable}",
                f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
            ],
            check=True,
        )
        build = [cmake, "--build", str(tree), "--target", "gridwise_python_core"]
        if self.parallel:
            build += ["--parallel", str(self.parallel)]
        subprocess.run(build, check=True)

        # The package folder as CMake laid it out: the compiled _core, the
        # Python files, the stubs, py.typed and _version.py.
        package = tree / "python" / "gridwise"
        target = Path(self.get_ext_fullpath(ext.name)).parent
        target.mkdir(parents=True, exist_ok=True)
        for path in package.iterdir():
            if path.is_file():
                shutil.copy2(path, target / path.name)
        if not Path(self.get_ext_fullpath(ext.name)).is_file():
            raise RuntimeError(f"CMake left no {Path(self.get_ext_fullpath(ext.name)).name} in {package}")


setup(
    version=project_version(),
    ext_modules=[Extension("gridwise._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Apart from the CMake build folders (build/, build-*/).
    options={"build": {"build_base": "build-python"}},
)

# The compiled half of gridwise; the public functions are in gridwise/__init__.py.
import numpy as np
import numpy.typing as npt

reference_width: int

_Problem = tuple[int, str]  # first failing index (-1: none) and its message

def to_grid(
    latitude: npt.NDArray[np.float64],
    longitude: npt.NDArray[np.float64],
    datum: str,
    transform: str,
    window: bool,
    precision: int,
    threads: int,
) -> tuple[npt.NDArray[np.str_], npt.NDArray[np.float64], npt.NDArray[np.float64], _Problem]: ...
def from_grid(
    refs: npt.NDArray[np.str_] | npt.NDArray[np.bytes_],
    missing: npt.NDArray[np.bool_] | None,
    datum: str,
    transform: str,
    window: bool,
    centre: bool,
    threads: int,
) -> tuple[
    npt.NDArray[np.float64],
    npt.NDArray[np.float64],
    npt.NDArray[np.float64],
    npt.NDArray[np.float64],
    _Problem,
]: ...
def to_latlon(
    easting: npt.NDArray[np.float64],
    northing: npt.NDArray[np.float64],
    datum: str,
    transform: str,
    window: bool,
    threads: int,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.float64], _Problem]: ...
def sun_times(
    latitude: npt.NDArray[np.float64],
    longitude: npt.NDArray[np.float64],
    year: npt.NDArray[np.int32],
    month: npt.NDArray[np.int32],
    day: npt.NDArray[np.int32],
    threads: int,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.float64], npt.NDArray[np.int8], _Problem]: ...

# The compiled half of gridwise; the public functions are in gridwise/__init__.py.
# Each takes its input arrays first, then the settings __init__.py has checked
# (a datum of "" is the core's default: GPS, OSGB36 on the window's grid).
import numpy as np
import numpy.typing as npt

reference_width: int
max_threads: int  # the most threads= may ask for

_Floats = npt.NDArray[np.float64]
_Problem = tuple[int, str]  # first failing index (-1: none) and its message

def to_grid(
    latitude: _Floats, longitude: _Floats,
    datum: str, transform: str, window: bool, precision: int, threads: int,
) -> tuple[npt.NDArray[np.str_], _Floats, _Floats, _Problem]: ...
def from_grid(
    refs: npt.NDArray[np.str_] | npt.NDArray[np.bytes_], missing: npt.NDArray[np.bool_] | None,
    datum: str, transform: str, window: bool, centre: bool, threads: int,
) -> tuple[_Floats, _Floats, _Floats, _Floats, _Problem]: ...
def to_latlon(
    easting: _Floats, northing: _Floats,
    datum: str, transform: str, window: bool, threads: int,
) -> tuple[_Floats, _Floats, _Problem]: ...
def sun_times(
    latitude: _Floats, longitude: _Floats,
    year: npt.NDArray[np.int32], month: npt.NDArray[np.int32], day: npt.NDArray[np.int32],
    threads: int,
) -> tuple[_Floats, _Floats, npt.NDArray[np.int8], _Problem]: ...

position_column_names: list[tuple[str, str]]  # (role, normalised name), gridwise-cli's

def find_position_columns(
    header: list[str], columns: str, input: str,
) -> tuple[str, int, int]: ...
def added_column_names(header: list[str], added: list[str]) -> list[str]: ...
def zoned_times(
    tz: str,
    year: npt.NDArray[np.int32], month: npt.NDArray[np.int32], day: npt.NDArray[np.int32],
    minutes: _Floats,
) -> npt.NDArray[np.object_]: ...  # datetime.datetime, or None for no time
def read_date_texts(
    texts: npt.NDArray[np.str_] | npt.NDArray[np.bytes_],
) -> tuple[npt.NDArray[np.int64], npt.NDArray[np.bool_]]: ...  # days from 1970-01-01, unreadable
def date_text_problem(text: str) -> str: ...

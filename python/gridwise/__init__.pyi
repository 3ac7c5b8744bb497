# Types of gridwise's public functions (the docstrings are in __init__.py).
# Arrays in: anything numpy reads as an array (lists, numpy arrays, pandas
# Series, scalars); arrays out in the inputs' shape.
import datetime
from typing import Final, Iterable, Literal, NamedTuple, Optional, Union

import numpy as np
import numpy.typing as npt

__version__: str
__all__ = [
    "ToGridResult",
    "FromGridResult",
    "LatLonResult",
    "SunTimesResult",
    "to_grid",
    "from_grid",
    "to_latlon",
    "sun_times",
    "SUN_RISES_AND_SETS",
    "SUN_ALWAYS_BELOW",
    "SUN_ALWAYS_ABOVE",
    "SUN_NO_FIGURES",
    "POSITION_COLUMN_NAMES",
    "PositionColumns",
    "find_position_columns",
    "added_column_names",
]

_Datum = Literal["osgb36", "wgs84", "etrs89"]
_Transform = Literal["ostn15", "helmert"]
_Errors = Literal["coerce", "raise"]
_Floats = npt.NDArray[np.float64]
_Dates = Union[str, datetime.date, np.datetime64, npt.ArrayLike]

SUN_RISES_AND_SETS: Final = 0
SUN_ALWAYS_BELOW: Final = -1
SUN_ALWAYS_ABOVE: Final = 1
SUN_NO_FIGURES: Final = -2

class ToGridResult(NamedTuple):
    grid_reference: npt.NDArray[np.str_]  # '<U14', "" where there is none
    easting: _Floats  # metres from the grid's false origin
    northing: _Floats

class FromGridResult(NamedTuple):
    latitude: _Floats  # degrees, north positive
    longitude: _Floats  # degrees, east positive
    easting: _Floats  # metres, the figures read
    northing: _Floats

class LatLonResult(NamedTuple):
    latitude: _Floats
    longitude: _Floats

class SunTimesResult(NamedTuple):
    # datetime.datetime, timezone-aware, on the clock of tz; None for no time
    sunrise: npt.NDArray[np.object_]
    sunset: npt.NDArray[np.object_]
    state: npt.NDArray[np.int8]  # SUN_RISES_AND_SETS, SUN_ALWAYS_BELOW, ...
    sunrise_ut_minutes: _Floats  # minutes from 0h UT of the date, NaN for no time
    sunset_ut_minutes: _Floats

def to_grid(
    lat: npt.ArrayLike,
    lon: npt.ArrayLike,
    datum: Optional[_Datum] = None,  # GPS ("wgs84"); "osgb36" with window=True
    precision: int = 5,
    window: bool = False,
    transform: _Transform = "ostn15",
    errors: _Errors = "coerce",
    threads: Optional[int] = None,
) -> ToGridResult: ...
def from_grid(
    refs: Union[str, bytes, npt.ArrayLike],
    datum: Optional[_Datum] = None,  # GPS ("wgs84"); "osgb36" with window=True
    centre: bool = False,
    window: bool = False,
    transform: _Transform = "ostn15",
    errors: _Errors = "coerce",
    threads: Optional[int] = None,
) -> FromGridResult: ...
def to_latlon(
    easting: npt.ArrayLike,
    northing: npt.ArrayLike,
    datum: Optional[_Datum] = None,  # GPS ("wgs84"); "osgb36" with window=True
    window: bool = False,
    transform: _Transform = "ostn15",
    errors: _Errors = "coerce",
    threads: Optional[int] = None,
) -> LatLonResult: ...
def sun_times(
    lat: npt.ArrayLike,
    lon: npt.ArrayLike,
    date: _Dates,
    tz: str = "Europe/London",  # or "UTC", or another zone of /usr/share/zoneinfo
    errors: _Errors = "coerce",
    threads: Optional[int] = None,
) -> SunTimesResult: ...

# gridwise-cli's header names by role, normalised ("grid ref").
POSITION_COLUMN_NAMES: dict[str, tuple[str, ...]]

class PositionColumns(NamedTuple):
    kind: str  # "grid_reference", "latitude_longitude" or "easting_northing"
    columns: tuple[str, ...]

def find_position_columns(
    header: Iterable[object],
    columns: Optional[str | int] = None,
    pair: Optional[Literal["latlong", "en"]] = None,
) -> PositionColumns: ...
def added_column_names(header: Iterable[object], added: Iterable[object]) -> list[str]: ...

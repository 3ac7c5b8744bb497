"""Latitude/longitude to Ordnance Survey National Grid references and back,
and sunrise and sunset, over numpy arrays.

Every function takes arrays (numpy arrays, plain lists, pandas Series or
scalars) and returns a NamedTuple of numpy arrays of the inputs' shape
(one-dimensional for scalars). The work
runs in compiled code without the GIL, on several threads for large arrays;
the result is the same for any number of threads.

Grids and datums:

* Latitudes and longitudes are GPS positions (WGS84, taken as ETRS89) unless
  ``datum`` says otherwise: ``datum="osgb36"`` takes them on Airy 1830 as they
  are. GPS positions reach the grid by OSTN15 (``transform="ostn15"``, the
  default) or by the 7-parameter Helmert shift (``transform="helmert"``, good
  to about 5 m).
* The Ordnance Survey's own grid is the default; ``window=True`` gives the
  figures of the Gridwise window instead (its northing offset cut to whole
  metres), on OSGB36 unless ``datum`` says otherwise, as the window reads them.
* A grid reference agrees with the easting and northing returned beside it:
  it is cut from them as gridwise-cli writes them, to the millimetre
  (260985.9996 is 260986.000, in the metre 260986).

Failures: an input that cannot be converted gives NaN (and "" for a grid
reference) with ``errors="coerce"``, the default; ``errors="raise"`` raises
ValueError naming the first such position and why. A missing input (NaN,
None, NaT, a masked element of a numpy masked array) gives NaN in either mode.

Settings are checked before any work: a value of the wrong kind raises
TypeError, one out of range ValueError, each saying what is valid
(``threads must be from 1 to 64 (or None: one a processor), not 0``).
``threads`` is None (one thread a processor, at most 8) or 1 to 64; where
the system gives fewer threads the rest of the work runs on the calling
thread, with the same result, and where memory runs out the call raises
MemoryError.
"""

from __future__ import annotations

import datetime as _datetime
from typing import Any, NamedTuple, Optional

import numpy as _np

from . import _arguments as _check
from . import _core
from ._version import __version__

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

#: States of sun_times: the sun rises and sets, stays below or above the
#: horizon all day, or the input had no figures.
SUN_RISES_AND_SETS = 0
SUN_ALWAYS_BELOW = -1
SUN_ALWAYS_ABOVE = 1
SUN_NO_FIGURES = -2

_REFERENCE_DTYPE = _np.dtype(f"<U{_core.reference_width}")


class ToGridResult(NamedTuple):
    """Grid references ('<U14', "" where none) and eastings/northings in metres."""

    grid_reference: _np.ndarray
    easting: _np.ndarray
    northing: _np.ndarray


class FromGridResult(NamedTuple):
    """Latitudes/longitudes in degrees and the eastings/northings read, metres."""

    latitude: _np.ndarray
    longitude: _np.ndarray
    easting: _np.ndarray
    northing: _np.ndarray


class LatLonResult(NamedTuple):
    """Latitudes and longitudes in degrees, north and east positive."""

    latitude: _np.ndarray
    longitude: _np.ndarray


class SunTimesResult(NamedTuple):
    """Sunrise and sunset as timezone-aware datetimes, the day's state, and the
    same times in minutes from 0h UT of the date."""

    sunrise: _np.ndarray
    sunset: _np.ndarray
    state: _np.ndarray
    sunrise_ut_minutes: _np.ndarray
    sunset_ut_minutes: _np.ndarray


def _unmasked(values: Any) -> Any:
    """A numpy masked array (as netCDF4 and rasterio give) with each masked
    element missing: NaN, NaT or None; anything else as it is."""
    if not isinstance(values, _np.ma.MaskedArray):
        return values
    masked = _np.ma.getmaskarray(values)
    kind = values.dtype.kind
    if kind in "fM":
        return _np.where(masked, _np.array("NaT" if kind == "M" else _np.nan, values.dtype),
                         values.data)
    plain = values.data.astype(object)
    plain[masked] = None
    return plain


def _floats(column: Any) -> _np.ndarray:
    """float64, each missing value (None, NaN, pandas' NaT and NA, masked) NaN."""
    column = _unmasked(column)
    if hasattr(column, "to_numpy"):  # pandas Series, including nullable dtypes
        try:
            return _np.asarray(column.to_numpy(dtype=_np.float64, na_value=_np.nan))
        except (TypeError, ValueError):
            column = column.to_numpy(dtype=object)
    try:
        return _np.asarray(column, dtype=_np.float64)
    except (TypeError, ValueError):
        items, missing, shape = _objects(column)
        if not missing.any():
            raise  # a value that is no number and not missing: numpy's own message
        numbers = [_np.nan if gone else v for v, gone in zip(items, missing)]
        return _np.asarray(numbers, dtype=_np.float64).reshape(shape)


def _flat(*arrays: _np.ndarray) -> list:
    """The arrays broadcast together and flattened, contiguous; and their shape."""
    arrays = _np.broadcast_arrays(*arrays)
    return [_np.ascontiguousarray(a).reshape(-1) for a in arrays] + [arrays[0].shape or (1,)]


def _same_index(**columns: Any) -> None:
    """Refuses pandas Series whose indexes differ: numpy pairs their rows by
    position where pandas pairs them by label, so one of the two would be wrong."""
    indexed = [(name, c.index) for name, c in columns.items()
               if hasattr(c, "to_numpy") and hasattr(c, "index")]
    for (name, index), (other, other_index) in zip(indexed, indexed[1:]):
        if not index.equals(other_index):
            raise ValueError(f"{name} and {other} are pandas Series with different indexes: "
                             f"pass {name}.to_numpy() and {other}.to_numpy() to pair their rows "
                             f"by position, or align them by label first")


def _numbers(*columns: Any) -> list:
    """float64 columns, scalars broadcast to the others, flattened; and their shape."""
    return _flat(*(_floats(c) for c in columns))


def _shaped(result_type, arrays, shape):
    """The result, each array in the shape of the input (one-dimensional for scalars)."""
    return result_type(*(a.reshape(shape) for a in arrays))


def _missing_objects(values: _np.ndarray) -> _np.ndarray:
    try:
        import pandas

        return _np.asarray(pandas.isna(values), dtype=bool)
    except ImportError:
        return _np.fromiter(
            (v is None or (isinstance(v, float) and v != v) for v in values),
            dtype=bool,
            count=len(values),
        )


def _objects(values: Any):
    """Any values as a flat list, a mask of the missing ones (None, NaN, NaT,
    NA), and their shape."""
    array = _np.array(values, dtype=object)
    flat = array.reshape(-1)
    return flat.tolist(), _missing_objects(flat), array.shape


# The widest text that shares an array with all the others: a longer one (a
# stray note in a column) goes into an array of the texts of its own width
# class, so that one long text does not widen a million short ones.
_SHARED_WIDTH = 64


def _as_text(value):
    """bytes as str a character a byte, so that a byte beyond ASCII is a
    character no reference or date has (it fails), not a decoding error;
    anything else as str."""
    return value.decode("latin-1") if isinstance(value, bytes) else str(value)


def _text_groups(texts: list) -> list:
    """The texts as (positions, str array) groups, positions None for all."""
    lengths = _np.fromiter(map(len, texts), dtype=_np.int64, count=len(texts))
    if not texts or lengths.max() <= _SHARED_WIDTH:
        return [(None, _np.asarray(texts, dtype=str))]
    # Each long text's width class: the bits of its length (short ones 0).
    widths = _np.zeros(len(texts), dtype=int)
    long = lengths > _SHARED_WIDTH
    widths[long] = [int(n).bit_length() for n in lengths[long]]
    groups = []
    for width in _np.unique(widths):
        where = _np.flatnonzero(widths == width)
        groups.append((where, _np.asarray([texts[i] for i in where], dtype=str)))
    return groups


def _texts(refs: Any):
    """The texts as (positions, flat contiguous str or bytes array) groups
    (_text_groups), a mask of missing elements (or None), the shape."""
    refs = _unmasked(refs)
    if isinstance(refs, (str, bytes)):
        refs = [refs]
    if isinstance(refs, _np.ndarray) and refs.dtype.kind in "US":
        return [(None, _check.text_array(refs))], None, refs.shape or (1,)
    if hasattr(refs, "to_numpy"):
        refs = refs.to_numpy(dtype=object)
    items, missing, shape = _objects(refs)
    texts = ["" if gone else _as_text(v) for v, gone in zip(items, missing)]
    return _text_groups(texts), missing, shape or (1,)


def _raise_if(errors: str, problem, describe) -> None:
    index, message = problem
    if errors == "raise" and index >= 0:
        raise ValueError(f"Unable to convert {describe(index)} at position {index}: {message}")


def to_grid(
    lat: Any,
    lon: Any,
    datum: Optional[str] = None,
    precision: int = 5,
    window: bool = False,
    transform: str = "ostn15",
    errors: str = "coerce",
    threads: Optional[int] = None,
) -> ToGridResult:
    """Latitude/longitude (degrees) to grid references and eastings/northings.

    datum: "wgs84" (or "etrs89"), GPS positions, unless given ("osgb36": Airy
    1830 as it is); None is "wgs84", or "osgb36" with window=True.
    precision: digits a half of the reference, 1 to 5: 3 gives "SH 674 610", the
    100 m square that holds the point (cut toward its south-west corner, never
    rounded into the next square), from the easting/northing to the millimetre,
    so the two agree. A position off the grid's letter squares keeps its
    easting/northing and gets "" as its reference. threads: None for one a
    processor (at most 8), or 1 to 64.
    """
    settings = (_check.datum(datum), _check.transform(transform),
                _check.flag("window", window),
                _check.precision(precision), _check.threads(threads))
    errors = _check.errors(errors)
    _same_index(lat=lat, lon=lon)
    latitude, longitude, shape = _numbers(lat, lon)
    refs, easting, northing, problem = _core.to_grid(latitude, longitude, *settings)
    _raise_if(errors, problem, lambda i: f"latitude {latitude[i]!r}, longitude {longitude[i]!r}")
    return _shaped(ToGridResult, (refs, easting, northing), shape)


def from_grid(
    refs: Any,
    datum: Optional[str] = None,
    centre: bool = False,
    window: bool = False,
    transform: str = "ostn15",
    errors: str = "coerce",
    threads: Optional[int] = None,
) -> FromGridResult:
    """Grid references ("SH 67431 61098", "sh 674 611") to latitude/longitude on `datum`.

    datum: "wgs84" (GPS positions) unless given, as in to_grid.

    refs: str or bytes, in numpy arrays of any text width and either byte
    order (as np.load gives arrays written elsewhere), object arrays, lists,
    pandas Series, or one reference.

    A reference names the south-west corner of its square; centre=True takes the
    square's centre (and two letters alone, "SH", name their 100 km square).
    easting/northing are the figures read. References are read strictly, as
    gridwise-cli reads them: two letters first (no I), then one even run of
    digits or two runs of equal length. A reference that cannot be read gives
    NaN in all four; one that reads but has no latitude/longitude keeps its
    easting/northing.
    """
    settings = (_check.datum(datum), _check.transform(transform),
                _check.flag("window", window),
                _check.flag("centre", centre), _check.threads(threads))
    errors = _check.errors(errors)
    groups, missing, shape = _texts(refs)
    count = sum(len(texts) for _, texts in groups)
    figures = [_np.empty(count) for _ in range(4)] if len(groups) > 1 else []
    problem, culprit = (-1, ""), ""
    for where, texts in groups:
        *found, first = _core.from_grid(
            texts, missing if where is None or missing is None else missing[where], *settings)
        if where is None:
            figures = found
        else:
            for out, part in zip(figures, found):
                out[where] = part
        if first[0] >= 0:
            index = first[0] if where is None else int(where[first[0]])
            if problem[0] < 0 or index < problem[0]:
                text = str(texts[first[0]])
                problem, culprit = (index, first[1]), repr(text[:77] + "..." if len(text) > 80
                                                          else text)
    _raise_if(errors, problem, lambda i: f"grid reference {culprit}")
    return _shaped(FromGridResult, figures, shape)


def to_latlon(
    easting: Any,
    northing: Any,
    datum: Optional[str] = None,
    window: bool = False,
    transform: str = "ostn15",
    errors: str = "coerce",
    threads: Optional[int] = None,
) -> LatLonResult:
    """Eastings/northings (metres from the grid's false origin) to latitude/longitude on `datum`.

    datum: "wgs84" (GPS positions) unless given, as in to_grid.
    """
    settings = (_check.datum(datum), _check.transform(transform),
                _check.flag("window", window),
                _check.threads(threads))
    errors = _check.errors(errors)
    _same_index(easting=easting, northing=northing)
    e, n, shape = _numbers(easting, northing)
    latitude, longitude, problem = _core.to_latlon(e, n, *settings)
    _raise_if(errors, problem, lambda i: f"easting {e[i]!r}, northing {n[i]!r}")
    return _shaped(LatLonResult, (latitude, longitude), shape)


def _object_days(items: list, missing: _np.ndarray):
    """Days from 1970-01-01 of any values (NaT's number where missing or no
    date), and which were no date. Texts go to the compiled reader in one
    array; datetimes give their day on their own clock, not in UTC."""
    kinds = set(map(type, items))
    if str in kinds and kinds <= {str, float, type(None)}:
        # Texts with perhaps missing values (NaN, None) among them: one array.
        texts = _np.array(items, dtype=object)
        texts[missing] = ""
        if set(map(type, texts.tolist())) == {str}:  # no float but NaN
            return _core.read_date_texts(texts.astype(str))
    days = _np.full(len(items), _np.iinfo(_np.int64).min, dtype=_np.int64)
    bad = _np.zeros(len(items), dtype=bool)
    texts, where = [], []
    for i, (value, gone) in enumerate(zip(items, missing)):
        if gone:
            continue
        if isinstance(value, (str, bytes)):
            texts.append(_as_text(value))
            where.append(i)
            continue
        if isinstance(value, _datetime.datetime):
            value = value.date()
        if isinstance(value, (_datetime.date, _np.datetime64)):
            days[i] = _np.datetime64(value, "D").astype(_np.int64)
        else:
            bad[i] = True  # a number or anything else is no date
    if texts:
        days[where], bad[where] = _core.read_date_texts(_np.asarray(texts, dtype=str))
    return days, bad


def _dates(date: Any):
    """datetime64[D], each date as its own clock shows it (a timezone-aware
    datetime's date where it is, not its date in UTC), NaT where missing or
    no date; and a mask of the values that were no date (None for none)."""
    date = _unmasked(date)
    if hasattr(date, "to_numpy") and not isinstance(date, _datetime.date):
        if getattr(date.dtype, "tz", None) is not None:  # timezone-aware pandas: wall dates
            date = date.dt.tz_localize(None) if hasattr(date, "dt") else date.tz_localize(None)
        date = date.to_numpy()
    if isinstance(date, _np.ndarray) and date.dtype.kind == "M":
        return _np.asarray(date, dtype="datetime64[D]"), None
    if isinstance(date, _np.ndarray) and date.dtype.kind in "US":
        days, bad = _core.read_date_texts(_check.text_array(date))
        shape = date.shape
    else:
        items, missing, shape = _objects(date)
        days, bad = _object_days(items, missing)
    days = days.view("datetime64[D]").reshape(shape)
    return days, (bad.reshape(shape) if bad.any() else None)


def _date_problem(value: Any) -> str:
    """Why a value is no date: a text's in the words gridwise-cli gives
    --sun; for any other value, what would be one."""
    if isinstance(value, (str, bytes)):
        return _core.date_text_problem(_as_text(value))
    return (f"{type(value).__name__} {value!s} is no date: give a datetime.date, a datetime, "
            f"a numpy datetime64 or a text YYYY-MM-DD")


def sun_times(
    lat: Any,
    lon: Any,
    date: Any,
    tz: str = "Europe/London",
    errors: str = "coerce",
    threads: Optional[int] = None,
) -> SunTimesResult:
    """Sunrise and sunset on `date` at latitude/longitude (degrees).

    date: one date for all positions or one a position ("2005-06-21",
    datetime.date, numpy datetime64), from 1900-03-01 to 2100-02-28; a
    timezone-aware datetime, or a text with a time and offset
    ("2024-06-22T00:30+01:00"), is the day on its own clock, not in UTC. A
    date that cannot be read has no figures (errors="raise": ValueError).
    tz: the clock of sunrise and sunset: "Europe/London" (the default) for UK
    civil time, GMT or British Summer Time as in force at each time by that
    date's rules; "UTC" for Universal Time; or another name of the system's
    time-zone database (/usr/share/zoneinfo).
    sunrise, sunset: object arrays of timezone-aware datetime.datetime, each
    with a fixed-offset datetime.timezone named as the zone names it ("BST",
    "GMT"; datetime.timezone.utc for "UTC"), to the microsecond; None unless
    the state is SUN_RISES_AND_SETS. pandas.to_datetime(result.sunrise,
    utc=True).tz_convert("Europe/London") makes a datetime64 Series of them.
    state (int8): SUN_RISES_AND_SETS (0), SUN_ALWAYS_BELOW (-1),
    SUN_ALWAYS_ABOVE (+1), or SUN_NO_FIGURES (-2) for missing or unreadable
    input.
    sunrise_ut_minutes, sunset_ut_minutes: the same times in minutes from 0h
    UT of the date (not reduced into the day: far east or west they may fall
    before 0 or after 1440), NaN unless the state is SUN_RISES_AND_SETS.
    """
    tz = _check.zone(tz)
    threads = _check.threads(threads)
    errors = _check.errors(errors)
    _same_index(lat=lat, lon=lon, date=date)
    days, no_date_read = _dates(date)
    dates = _np.asarray(date, dtype=object) if no_date_read is not None else None
    latitude, longitude, days, *unreadable, shape = _flat(
        _floats(lat), _floats(lon), days,
        *([] if no_date_read is None else [no_date_read, dates]))
    no_date = _np.isnat(days)
    if no_date.any():
        latitude = _np.where(no_date, _np.nan, latitude)
    whole = days.astype(_np.int64)
    months = days.astype("datetime64[M]")
    year = _np.clip(months.astype("datetime64[Y]").astype(_np.int64) + 1970, -(2**31), 2**31 - 1)
    month = months.astype(_np.int64) % 12 + 1
    day = whole - months.astype("datetime64[D]").astype(_np.int64) + 1
    ymd = (year.astype(_np.int32), month.astype(_np.int32), day.astype(_np.int32))
    sunrise, sunset, state, problem = _core.sun_times(
        _np.ascontiguousarray(latitude), _np.ascontiguousarray(longitude), *ymd, threads
    )
    if unreadable:  # a value that is no date: no figures, or the first problem
        bad, values = unreadable
        first = int(_np.flatnonzero(bad)[0])
        if problem[0] < 0 or first < problem[0]:
            value = values[first]
            _raise_if(errors, (first, _date_problem(value)), lambda i: f"date {value!r}")
    _raise_if(
        errors,
        problem,
        lambda i: f"latitude {latitude[i]!r}, longitude {longitude[i]!r} on {days[i]}",
    )
    # Datetimes on the clock of `tz` in force at each time (None for no time).
    rise_times = _core.zoned_times(tz, *ymd, sunrise)
    set_times = _core.zoned_times(tz, *ymd, sunset)
    return _shaped(SunTimesResult, (rise_times, set_times, state, sunrise, sunset), shape)


def _position_column_names() -> dict:
    names: dict = {}
    for role, name in _core.position_column_names:
        names.setdefault(role, ())
        names[role] += (name,)
    return names


#: The header names gridwise-cli finds a table's position columns by, by role
#: ("latitude", "longitude", "easting", "northing", "grid_reference"), as it
#: compares them: case folded, each run of blanks, "_" and "-" one space.
POSITION_COLUMN_NAMES = _position_column_names()


class PositionColumns(NamedTuple):
    """A table's position columns: kind "grid_reference" (one column),
    "latitude_longitude" or "easting_northing" (two), and their names."""

    kind: str
    columns: tuple


def find_position_columns(
    header: Any, columns: Optional[str] = None, pair: Optional[str] = None
) -> PositionColumns:
    """The position columns of a table's header, as gridwise-cli finds them.

    header: the column names in order. columns: as gridwise-cli's --columns,
    one name or 1-based number for a grid reference, two ("lat,lon") for a
    pair; None to find them by POSITION_COLUMN_NAMES. pair: "latlong" or "en",
    what two columns hold (gridwise-cli's --input); None for either.
    Raises ValueError with gridwise-cli's message when no column is found, or
    the header could mean two.
    """
    names = _check.header(header)
    columns = _check.columns(columns)
    pair = _check.pair(pair)
    kind, first, second = _core.find_position_columns(names, columns, pair)
    chosen = (names[first],) if kind == "grid_reference" else (names[first], names[second])
    return PositionColumns(kind, chosen)


def added_column_names(header: Any, added: Any) -> list:
    """The names gridwise-cli gives columns added after a header: an added name
    that the header (or an earlier added one) has gets the suffix "_gridwise",
    so no input column is overwritten."""
    return _core.added_column_names(_check.header(header), [str(n) for n in added])

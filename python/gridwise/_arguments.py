"""The checks of gridwise's settings arguments: each takes what the caller
passed and returns the value the compiled part takes, or raises TypeError or
ValueError saying what was passed and what is valid. None of them knows which
value is a function's default.
"""

from __future__ import annotations

import operator
from typing import Any, Optional

import numpy as _np

from . import _core

DATUMS = ("osgb36", "wgs84", "etrs89")
TRANSFORMS = ("ostn15", "helmert")
ERRORS = ("coerce", "raise")
PAIRS = ("latlong", "en")
PRECISIONS = range(1, 6)  # digits a half of a grid reference
MAX_THREADS = _core.max_threads


def _listed(words) -> str:
    quoted = [f'"{w}"' for w in words]
    return ", ".join(quoted[:-1]) + " or " + quoted[-1] if len(quoted) > 1 else quoted[0]


def _shown(value: Any) -> str:
    """The value as a message quotes it, kept short."""
    text = repr(value)
    return text if len(text) <= 60 else text[:57] + "..."


def word(name: str, value: Any, words) -> str:
    """One of `words`, exactly (datum, transform, errors)."""
    if not isinstance(value, str) or value not in words:
        error = ValueError if isinstance(value, str) else TypeError
        raise error(f"{name} must be {_listed(words)}, not {_shown(value)}")
    return str(value)


def datum(value: Any) -> str:
    """A datum's name, or "" for the core's default (None: GPS, OSGB36 on the window's grid)."""
    return "" if value is None else word("datum", value, DATUMS)


def transform(value: Any) -> str:
    return word("transform", value, TRANSFORMS)


def errors(value: Any) -> str:
    return word("errors", value, ERRORS)


def zone(value: Any) -> str:
    """A time zone's name; the compiled part finds it in the system's database."""
    if not isinstance(value, str):
        raise TypeError(f'tz must be the name of a time zone ("Europe/London", "UTC"), '
                        f"not {_shown(value)}")
    if "\0" in value:  # no zone's name holds one, and the system's calls would stop at it
        raise ValueError(f"tz {_shown(value)} is not a zone of the system's time-zone database")
    return str(value)


def pair(value: Any) -> str:
    """find_position_columns' pair: None ("" for the compiled part: either), "latlong" or "en"."""
    return "" if value is None else word("pair", value, PAIRS)


def columns(value: Any) -> str:
    """find_position_columns' columns: None (found by name), a str as
    gridwise-cli's --columns takes, or a 1-based column number."""
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    number = _whole_number(value)
    if number is None:
        raise TypeError(f'columns must be a str ("lat,lon", "gridref", "3") or a column '
                        f"number, not {_shown(value)}")
    return str(number)


def header(value: Any) -> list:
    """A table's column names in order, each as str: a list, tuple, pandas
    Index or DataFrame; a str or bytes is one text, not names."""
    if isinstance(value, (str, bytes)):
        raise TypeError(f"header must be the column names in order (a list, or a DataFrame's "
                        f"columns), not a {type(value).__name__}: {_shown(value)}")
    return [str(name) for name in value]


def _whole_number(value: Any) -> Optional[int]:
    """value as an int when it is a whole number (int, numpy integer), else None; bools are not."""
    if isinstance(value, (bool, _np.bool_)):
        return None
    try:
        return operator.index(value)
    except TypeError:
        return None


def _counted(name: str, value: Any, first: int, last: int, what: str) -> int:
    number = _whole_number(value)
    if number is None:
        raise TypeError(f"{name} must be a whole number from {first} to {last}{what}, "
                        f"not {_shown(value)}")
    if not first <= number <= last:
        raise ValueError(f"{name} must be from {first} to {last}{what}, not {number}")
    return number


def precision(value: Any) -> int:
    return _counted("precision", value, PRECISIONS.start, PRECISIONS.stop - 1, " digits a half")


def threads(value: Any) -> int:
    """None (0 for the compiled part: one a processor, at most 8) or 1 to MAX_THREADS."""
    if value is None:
        return 0
    return _counted("threads", value, 1, MAX_THREADS, " (or None: one a processor)")


def flag(name: str, value: Any) -> bool:
    """True or False (numpy's bools, and 0 and 1, too)."""
    if isinstance(value, (bool, _np.bool_)):
        return bool(value)
    number = _whole_number(value)
    if number in (0, 1):
        return bool(number)
    raise TypeError(f"{name} must be True or False, not {_shown(value)}")


def text_array(refs: _np.ndarray) -> _np.ndarray:
    """A str or bytes array as the compiled part reads it: flat, contiguous and,
    for str, in this machine's byte order (arrays from np.load of files written
    elsewhere may be big-endian); any text width."""
    flat = _np.ascontiguousarray(refs.reshape(-1))
    if not flat.dtype.isnative:
        flat = flat.astype(flat.dtype.newbyteorder("="))
    return flat

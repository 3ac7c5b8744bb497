"""The settings arguments checked with messages that say what is valid, text
arrays in every form numpy holds them, and running short of threads or
memory: fewer threads, or MemoryError."""

import os
import subprocess
import sys
import textwrap
import warnings

import numpy as np
import pytest

import gridwise

# Each function with arguments that convert, so that only the one under test fails.
CALLS = {
    "to_grid": (gridwise.to_grid, (53.1, -3.9)),
    "from_grid": (gridwise.from_grid, ("SH 674 611",)),
    "to_latlon": (gridwise.to_latlon, (267400, 361100)),
    "sun_times": (gridwise.sun_times, (53.1, -3.9, "2005-06-21")),
}

# (functions, keyword, value, exception, message)
BAD = [
    ("all", "threads", 2**40, ValueError,
     r"threads must be from 1 to 64 \(or None: one a processor\), not 1099511627776"),
    ("all", "threads", 0, ValueError, r"threads must be from 1 to 64 .*not 0"),
    ("all", "threads", "x", TypeError,
     r"threads must be a whole number from 1 to 64 \(or None: one a processor\), not 'x'"),
    ("all", "threads", 2.0, TypeError, r"threads must be a whole number .*not 2\.0"),
    ("all", "threads", True, TypeError, r"threads must be a whole number .*not True"),
    ("all", "errors", None, TypeError, r'errors must be "coerce" or "raise", not None'),
    ("all", "errors", "ignore", ValueError, r'errors must be "coerce" or "raise", not \'ignore\''),
    ("to_grid", "precision", 2**40, ValueError,
     r"precision must be from 1 to 5 digits a half, not 1099511627776"),
    ("to_grid", "precision", 6, ValueError, r"precision must be from 1 to 5 .*not 6"),
    ("to_grid", "precision", 2.5, TypeError, r"precision must be a whole number from 1 to 5"),
    ("to_grid", "precision", "3", TypeError, r"precision must be a whole number .*not '3'"),
    ("grids", "datum", 3, TypeError, r'datum must be "osgb36", "wgs84" or "etrs89", not 3'),
    ("grids", "datum", "WGS84", ValueError, r'datum must be .*not \'WGS84\''),
    ("grids", "transform", None, TypeError, r'transform must be "ostn15" or "helmert", not None'),
    ("grids", "window", "yes", TypeError, r"window must be True or False, not 'yes'"),
    ("grids", "window", 2, TypeError, r"window must be True or False, not 2"),
    ("from_grid", "centre", None, TypeError, r"centre must be True or False, not None"),
    ("sun_times", "tz", None, TypeError,
     r'tz must be the name of a time zone \("Europe/London", "UTC"\), not None'),
]
GRID_FUNCTIONS = ("to_grid", "from_grid", "to_latlon")


def _cases():
    for functions, keyword, value, error, message in BAD:
        names = {"all": tuple(CALLS), "grids": GRID_FUNCTIONS}.get(functions, (functions,))
        for name in names:
            yield pytest.param(name, keyword, value, error, message,
                               id=f"{name}-{keyword}-{value!r}"[:60])


@pytest.mark.parametrize("name,keyword,value,error,message", _cases())
def test_bad_settings_say_what_is_valid(name, keyword, value, error, message):
    function, args = CALLS[name]
    with pytest.raises(error, match=message):
        function(*args, **{keyword: value})


def test_numpy_scalars_and_plain_numbers_for_settings():
    want = gridwise.to_grid(53.1, -3.9, precision=3, window=True, threads=2)
    got = gridwise.to_grid(53.1, -3.9, precision=np.int64(3), window=np.bool_(True),
                           threads=np.int32(2))
    assert got.grid_reference[0] == want.grid_reference[0] == "SH 728 575"
    assert gridwise.to_grid(53.1, -3.9, window=1).easting[0] == want.easting[0]
    assert gridwise.from_grid("SH 674 611", centre=0).easting[0] == 267400


REFS = ["SH 674 611", "TQ 44359 80653", "SH 1", "", "sh6743161098"]


@pytest.mark.parametrize("dtype", ["<U14", ">U14", ">U10", "<U1", ">U200", "=U40", "S14",
                                   "S200", "object", "object-bytes"])
def test_text_arrays_in_any_width_and_byte_order(dtype):
    if dtype == "object-bytes":
        refs = np.array([r.encode() for r in REFS], dtype=object)
    else:
        refs = np.array(REFS, dtype=dtype if dtype != "object" else object)
    # The same texts (cut to the array's width), as a plain native str array.
    texts = [r.decode() if isinstance(r, bytes) else r for r in refs.tolist()]
    want = gridwise.from_grid(np.array(texts, dtype="<U14"))
    got = gridwise.from_grid(refs)
    for a, b in zip(got, want):
        np.testing.assert_array_equal(a, b)
    assert (np.isfinite(got.latitude).sum(), dtype) == ({"<U1": 0, ">U10": 2}.get(dtype, 3), dtype)


def test_one_long_text_does_not_widen_every_other():
    # A stray note of a million characters among 200,000 references: one
    # fixed-width array of them all would take 800 GB.
    refs = ["SH 674 611"] * 200_000
    refs[3] = "x" * 1_000_000
    refs[5] = "SH 674 611" + " " * 100  # long, and a reference
    refs[7] = None  # missing, of length 0
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        back = gridwise.from_grid(refs)
    assert np.isnan(back.easting[3]) and back.easting[5] == 267400
    assert np.isfinite(back.easting).sum() == len(refs) - 2
    with pytest.raises(ValueError, match=r"reference 'xxx+\.\.\.' at position 3: Wrong letters"):
        gridwise.from_grid(refs, errors="raise")


def test_big_endian_text_keeps_its_shape_and_strides():
    # As np.load gives an array saved on a big-endian machine.
    refs = np.array([REFS * 2, REFS[::-1] * 2], dtype=">U16")[:, ::2]
    got = gridwise.from_grid(refs, errors="coerce")
    want = gridwise.from_grid(refs.astype("<U16"))
    assert got.latitude.shape == (2, 5)
    np.testing.assert_array_equal(got.easting, want.easting)
    assert gridwise.from_grid(np.array(["SH 674 611"], dtype=">U10")).easting[0] == 267400
    with pytest.raises(ValueError, match="'SH 1' at position 2: Wrong numbers"):
        gridwise.from_grid(np.array(REFS, dtype=">U14"), errors="raise")


def test_compiled_part_refuses_text_in_another_byte_order():
    with pytest.raises(TypeError, match="byte order"):
        gridwise._core.from_grid(np.array(["SH 674 611"], dtype=">U10"), None, "osgb36",
                                 "ostn15", False, False, 1)


# Under an address-space limit that leaves room for the arrays but not for
# eight threads' stacks: the module converts on the threads it gets; with no
# room for the result either, MemoryError.
SHORT_OF_MEMORY = textwrap.dedent("""
    import mmap, re, resource
    import numpy as np
    import gridwise

    def address_space():
        status = open("/proc/self/status").read()
        return int(re.search(r"VmSize:\\s+(\\d+)", status).group(1)) * 1024

    def limited(call):
        # The soft limit alone, lifted again once the call is made.
        limit = address_space() + (40 << 20)
        resource.setrlimit(resource.RLIMIT_AS, (limit, resource.RLIM_INFINITY))
        try:
            try:  # seven more 8 MiB stacks do not fit beside the results
                mmap.mmap(-1, 48 << 20)
                raise SystemExit("the limit leaves room for every thread")
            except OSError:
                pass
            return call()
        finally:
            resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY,) * 2)

    rng = np.random.default_rng(5)
    count = 16384 * 8 * 2
    lat, lon = rng.uniform(50, 58, count), rng.uniform(-5, 1, count)
    want = gridwise.to_grid(lat, lon, threads=1)
    back = gridwise.from_grid(want.grid_reference, threads=1)
    got = limited(lambda: gridwise.to_grid(lat, lon, threads=8))
    for a, b in zip(got, want):
        np.testing.assert_array_equal(a, b)
    got = limited(lambda: gridwise.from_grid(want.grid_reference, threads=8))
    for a, b in zip(got, back):
        np.testing.assert_array_equal(a, b)
    big = np.zeros(4_000_000)
    try:
        limited(lambda: gridwise.to_grid(big, big, threads=8))  # 288 MB of results
        raise SystemExit("no MemoryError")
    except MemoryError:
        pass
    print("fell back")
""")


def test_short_of_threads_or_memory_falls_back_or_raises_memory_error():
    done = subprocess.run([sys.executable, "-c", SHORT_OF_MEMORY], capture_output=True,
                          text=True, env=dict(os.environ), timeout=120)
    assert done.returncode == 0, done.stderr[-2000:]
    assert done.stdout.strip() == "fell back"

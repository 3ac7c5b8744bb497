"""The module's API: result shapes and dtypes, missing and bad input, the
kinds of input accepted, and results independent of the thread count."""

import datetime
import zoneinfo

import numpy as np
import pandas as pd
import pytest

import gridwise
from conftest import gb_points, written


def test_results_are_named_tuples_of_arrays():
    grid = gridwise.to_grid([53.13024, 51.5], [-3.98165, -0.12], window=True)
    assert grid._fields == ("grid_reference", "easting", "northing")
    assert grid.grid_reference.dtype == np.dtype("<U14")
    assert grid.easting.dtype == grid.northing.dtype == np.float64
    assert grid.grid_reference[0] == "SH 67431 61098"  # the window's figures

    back = gridwise.from_grid(grid.grid_reference)
    assert back._fields == ("latitude", "longitude", "easting", "northing")
    assert all(a.dtype == np.float64 and a.shape == (2,) for a in back)

    latlon = gridwise.to_latlon(grid.easting, grid.northing, window=True)
    assert latlon._fields == ("latitude", "longitude")
    np.testing.assert_allclose(latlon.latitude, [53.13024, 51.5], atol=1e-5)

    sun = gridwise.sun_times([53.13024], [-3.98165], "2005-06-21")
    assert sun._fields == ("sunrise", "sunset", "state", "sunrise_ut_minutes",
                           "sunset_ut_minutes")
    assert sun.state.dtype == np.int8
    assert sun.sunrise.dtype == object and sun.sunrise_ut_minutes.dtype == np.float64
    # 03:48 and 20:46 UT, as the window and the batch converter show them (minutes cut).
    assert int(sun.sunrise_ut_minutes[0]) == 3 * 60 + 48
    assert int(sun.sunset_ut_minutes[0]) == 20 * 60 + 46
    # The same instants on the clock of the date, British Summer Time.
    assert f"{sun.sunrise[0]:%Y-%m-%d %H:%M %Z}" == "2005-06-21 04:48 BST"
    assert sun.sunset[0].utcoffset() == datetime.timedelta(hours=1)


@pytest.mark.parametrize("keywords, reference", [
    ({}, "SH 60986 54381"),  # a GPS position (easting 260985.9996, written 260986.000)
    ({"datum": "wgs84"}, "SH 60986 54381"),
    ({"datum": "osgb36"}, "SH 60905 54415"),  # the same figures read on Airy 1830
    ({"window": True}, "SH 60905 54416"),  # the window's grid, OSGB36 as the window reads
    # The window's grid cuts its figures as they are (OSTN15 figures as ever).
    ({"window": True, "datum": "wgs84"}, "SH 60985 54381"),
])
def test_gps_positions_unless_told_otherwise(keywords, reference):
    assert gridwise.to_grid(53.0685429, -4.0762325, **keywords).grid_reference[0] == reference


def test_references_agree_with_the_figures_as_written():
    # Over 100,000 random points on each datum, and points within a rounding
    # of a metre's edge: the reference's digits are the easting and northing
    # as written to the millimetre, cut to the metre.
    lat, lon = gb_points(100_000, seed=19)
    for datum in ("wgs84", "osgb36"):
        grid = gridwise.to_grid(lat, lon, datum=datum, errors="raise")
        edge = gridwise.to_latlon(np.floor(grid.easting[:2000]) + 0.9996,
                                  np.floor(grid.northing[:2000]) - 0.0004, datum=datum)
        for figures in (grid, gridwise.to_grid(edge.latitude, edge.longitude, datum=datum)):
            east = np.array([int(text.split(" ")[1]) for text in figures.grid_reference])
            north = np.array([int(text.split(" ")[2]) for text in figures.grid_reference])
            np.testing.assert_array_equal(east, written(figures.easting).astype(np.int64) % 100_000)
            np.testing.assert_array_equal(north,
                                          written(figures.northing).astype(np.int64) % 100_000)


def test_cli_header_names_and_suffixes():
    names = gridwise.POSITION_COLUMN_NAMES
    assert "lat" in names["latitude"] and "lng" in names["longitude"]
    assert "grid ref" in names["grid_reference"]
    cases = [
        (["name", "lat", "lon"], None, ("latitude_longitude", ("lat", "lon"))),
        (["Latitude", "LNG", "x"], None, ("latitude_longitude", ("Latitude", "LNG"))),
        (["id", "Grid_Ref"], None, ("grid_reference", ("Grid_Ref",))),
        (["E", "easting", "northing"], None, ("easting_northing", ("easting", "northing"))),
        (["lat", "lon", "ngr"], "ngr", ("grid_reference", ("ngr",))),
        (["a", "b", "c"], "3,1", ("latitude_longitude", ("c", "a"))),
    ]
    for header, columns, want in cases:
        assert tuple(gridwise.find_position_columns(header, columns)) == want
    assert gridwise.find_position_columns(["a", "b"], "1,2", pair="en").kind == "easting_northing"
    assert gridwise.find_position_columns(["id", "ngr"], 2).columns == ("ngr",)
    for columns, pair, error, words in [(None, "EN", ValueError, 'pair must be "latlong" or "en"'),
                                        (None, 5, TypeError, "pair must be"),
                                        (2.5, None, TypeError, "columns must be a str")]:
        with pytest.raises(error, match=words):
            gridwise.find_position_columns(["a", "b"], columns, pair=pair)
    for header in ("lat,lon", b"lat,lon"):  # one text, not the names
        with pytest.raises(TypeError, match="header must be the column names in order"):
            gridwise.find_position_columns(header)
    for header, words in [(["a", "b"], "no position column"), (["lat"], "no longitude column"),
                          (["lat", "lon", "ngr"], "choose with --columns")]:
        with pytest.raises(ValueError, match=words):
            gridwise.find_position_columns(header)
    assert gridwise.added_column_names(["lat", "Easting", "easting_gridwise"],
                                       ["grid_reference", "easting", "northing"]) == \
        ["grid_reference", "easting_gridwise2", "northing"]


def test_results_take_the_shape_of_the_input():
    lat = np.full((2, 3), 53.0)
    grid = gridwise.to_grid(lat, -2.0)  # a scalar broadcast to the array
    assert all(a.shape == (2, 3) for a in grid)
    assert all(a.shape == (2, 3) for a in gridwise.from_grid(grid.grid_reference))
    assert all(a.shape == (2, 3) for a in gridwise.to_latlon(grid.easting, grid.northing))
    assert all(a.shape == (2, 3) for a in gridwise.sun_times(lat, 0, "2005-06-21"))
    assert all(a.shape == (1,) for a in gridwise.to_grid(53.0, -2.0))
    assert all(a.shape == (0,) for a in gridwise.from_grid([]))
    assert all(a.shape == (0,) for a in gridwise.sun_times([], [], "2005-06-21"))


@pytest.mark.parametrize(
    "precision, text", [(1, "SH 6 6"), (2, "SH 67 61"), (3, "SH 674 610"), (4, "SH 6743 6109"),
                        (5, "SH 67431 61098")])
def test_precision_cuts_toward_the_south_west_corner(precision, text):
    grid = gridwise.to_grid(53.13024, -3.98165, precision=precision, window=True)
    assert grid.grid_reference[0] == text


def test_every_figure_in_a_square_is_written_as_python_writes_it():
    # Eastings and northings half a metre past each of the 100,000 metres of
    # a 100 km square, east and north in opposite order, so every value of
    # each half is written once.
    metres = np.arange(100_000)
    where = gridwise.to_latlon(300_000 + metres + 0.5, 200_000 + metres[::-1] + 0.5)
    for precision in range(1, 6):
        grid = gridwise.to_grid(where.latitude, where.longitude, precision=precision)
        cut = 10 ** (5 - precision)
        east = (grid.easting.astype(np.int64) % 100_000) // cut
        north = (grid.northing.astype(np.int64) % 100_000) // cut
        expected = [f"SO {e:0{precision}d} {n:0{precision}d}" for e, n in zip(east, north)]
        assert np.array_equal(grid.grid_reference, np.array(expected))
        assert set(east) == set(range(10**precision))


def test_from_grid_reads_squares_and_their_centres():
    refs = ["SH 67431 61098", "sh 674 611", "SH"]
    corner = gridwise.from_grid(refs)
    centre = gridwise.from_grid(refs, centre=True)
    np.testing.assert_array_equal(corner.easting[:2], [267431, 267400])
    np.testing.assert_array_equal(centre.easting, [267431.5, 267450, 250000])
    np.testing.assert_array_equal(centre.northing, [361098.5, 361150, 350000])
    assert np.isnan(corner.latitude[2])  # two letters alone name a square only with centre


# Each row: the call, the index of the first bad input and words of its message.
BAD_INPUT = [
    # The words of gridwise-cli, with the figure at fault.
    (lambda e: gridwise.to_grid([53, 95, -91], [0, 0, 0], errors=e), 1,
     r"Latitude 95 is outside \[-90, 90\] degrees"),
    (lambda e: gridwise.to_grid([53, 53], [0, 181], errors=e), 1,
     r"Longitude 181 is outside \[-180, 180\] degrees"),
    (lambda e: gridwise.to_grid([53, np.inf], [0, 0], errors=e), 1,
     "Latitude inf is not a finite number"),
    (lambda e: gridwise.to_grid([53, 53], [0, 30], datum="osgb36", errors=e), 1,
     "Too far from the grid"),
    (lambda e: gridwise.to_grid([53, 53], [0, 30], errors=e), 1,
     "Outside OSTN15: GPS positions convert only within its cover"),
    (lambda e: gridwise.from_grid(["SH 1 2", "SH 123", "S 12"], errors=e), 1, "Wrong numbers"),
    (lambda e: gridwise.from_grid(["SH 12 34", "HELLO 12"], errors=e), 1, "Wrong letters"),
    # Read strictly, as gridwise-cli reads them: what could mean two things is refused.
    (lambda e: gridwise.from_grid(["SH 1 2", "SI 12 34"], errors=e), 1, "Wrong letters"),
    (lambda e: gridwise.from_grid(["SH 1 2", "67431 SH 61098"], errors=e), 1, "Wrong letters"),
    (lambda e: gridwise.from_grid(["SH 1 2", "TG 5 140"], errors=e), 1,
     "Wrong numbers: the easting and northing digits differ in length"),
    (lambda e: gridwise.from_grid(["SH 1 2", "SH 674.3 611.0"], errors=e), 1,
     "Not a grid reference"),
    (lambda e: gridwise.from_grid(["SH 1 2", "SH 1 2 3"], errors=e), 1, "Not a grid reference"),
    (lambda e: gridwise.to_latlon([4e5, 1e12], [4e5, 1e12], datum="osgb36", errors=e), 1,
     "No position found: the easting and northing lie too far off the grid"),
    (lambda e: gridwise.to_latlon([4e5, np.inf], [4e5, 0], errors=e), 1,
     "Easting inf is not a finite number"),
    (lambda e: gridwise.to_latlon([4e5, 4e5], [4e5, -np.inf], errors=e), 1,
     "Northing -inf is not a finite number"),
    (lambda e: gridwise.to_latlon([4e5, -100], [4e5, 5e5], errors=e), 1,
     "Outside OSTN15: GPS positions convert only within its cover"),
    (lambda e: gridwise.sun_times([53, 53], [0, 0], ["2005-06-21", "1800-01-01"], errors=e), 1,
     "1800-01-01 is outside 1900-03-01 to 2100-02-28, the span of the sun model's calendar"),
    # A date that cannot be read, in the words gridwise-cli gives --sun.
    (lambda e: gridwise.sun_times([53, 53], [0, 0], ["2005-06-21", "21/06/2005"], errors=e), 1,
     "'21/06/2005' is not a date of the form YYYY-MM-DD"),
    (lambda e: gridwise.sun_times([53] * 3, 0, np.array(["2005-06-21", "", "2005-02-30"]),
                                  errors=e), 2, "'2005-02-30' is not a day of the calendar"),
    (lambda e: gridwise.sun_times([53, 53], [0, 200], "2005-06-21", errors=e), 1,
     r"Longitude 200 is outside \[-180, 180\] degrees"),
]


@pytest.mark.parametrize("call, index, words", BAD_INPUT)
def test_bad_input_gives_nan_or_raises_naming_the_first(call, index, words):
    result = call("coerce")
    figures = next(a for a in result if a.dtype == np.float64)
    assert np.isnan(figures[index]) and not np.isnan(figures[0])
    if isinstance(result, gridwise.ToGridResult):
        assert result.grid_reference[index] == ""
    with pytest.raises(ValueError, match=f"at position {index}: .*{words}"):
        call("raise")


def test_missing_input_is_nan_without_raising():
    grid = gridwise.to_grid([np.nan, 53.0], [0.0, np.nan], errors="raise")
    assert list(grid.grid_reference) == ["", ""] and np.isnan(grid.easting).all()
    refs = pd.Series(["SH 67431 61098", None, np.nan, pd.NA], dtype=object)
    back = gridwise.from_grid(refs, errors="raise")
    assert not np.isnan(back.latitude[0]) and np.isnan(back.latitude[1:]).all()
    sun = gridwise.sun_times([53, 53], [0, 0], np.array(["2005-06-21", "NaT"], "datetime64[D]"),
                             errors="raise")
    assert list(sun.state) == [gridwise.SUN_RISES_AND_SETS, gridwise.SUN_NO_FIGURES]
    for date in (pd.NaT, None, ""):
        assert gridwise.sun_times(53, 0, date, errors="raise").state[0] == gridwise.SUN_NO_FIGURES


def test_pandas_missing_values_are_nan_too():
    lat = [pd.NaT, pd.NA, None, 53.0]
    grid = gridwise.to_grid(lat, -1.5, errors="raise")
    assert list(grid.grid_reference[:3]) == ["", "", ""] and grid.grid_reference[3]
    back = gridwise.to_latlon([pd.NA, 400000.0], pd.Series([300000.0, None], dtype="string"))
    assert np.isnan(back.latitude[0]) and np.isnan(back.latitude[1])
    assert gridwise.to_grid(pd.Series(["53", None], dtype="string"), -1.5).grid_reference[1] == ""
    with pytest.raises(ValueError):  # no number and not missing: still an error
        gridwise.to_grid(["north", pd.NA], -1.5)


def test_masked_elements_are_missing_values():
    # As netCDF4 and rasterio give columns: a masked element holds a fill
    # value (here one that would fail), never a figure to convert.
    def masked(values, dtype=None):
        return np.ma.masked_array(values, mask=[False, True], dtype=dtype)

    for lat in (masked([53.0, -9999.0]), masked([53.0, -9999.0], np.float32), masked([53, -9999])):
        grid = gridwise.to_grid(lat, -3.0, errors="raise")
        assert grid.grid_reference[0] and grid.grid_reference[1] == "", lat.dtype
    back = gridwise.to_latlon(masked([4e5, -9e9]), 3e5, errors="raise")
    assert np.isfinite(back.latitude[0]) and np.isnan(back.latitude[1])
    for refs in (masked(["SH 674 611", "SH 1"]), masked([b"SH 674 611", b"SH 1"])):
        assert np.isnan(gridwise.from_grid(refs, errors="raise").easting).tolist() == [False, True]
    for date in (masked(["2005-06-21", "1800-01-01"]),
                 masked(np.array(["2005-06-21", "1800-01-01"], "datetime64[D]"))):
        sun = gridwise.sun_times(53.0, 0.0, date, errors="raise")
        assert list(sun.state) == [gridwise.SUN_RISES_AND_SETS, gridwise.SUN_NO_FIGURES]


def test_bytes_beyond_ascii_fail_as_references_in_any_form():
    good = "SH 67431 61097"
    for refs in ([b"SH \xa3", good.encode()], np.array([b"SH \xa3", good.encode()], dtype=object),
                 pd.Series([b"SH \xa3", good.encode()]), np.array([b"SH \xa3", good.encode()])):
        back = gridwise.from_grid(refs)
        assert np.isnan(back.latitude[0]) and not np.isnan(back.latitude[1]), refs
    with pytest.raises(ValueError, match="position 0"):
        gridwise.from_grid([b"\xa3"], errors="raise")


@pytest.mark.parametrize("form", [
    list, np.array, pd.Series, lambda refs: np.array(refs, dtype=object),
    lambda refs: np.array([r.encode() for r in refs]),
], ids=["list", "str_array", "series", "object_array", "bytes_array"])
def test_a_nul_inside_a_reference_fails_as_in_the_cli(form):
    # Only the zeros numpy pads with end a text: "SH 674 611\0junk" is not "SH 674 611".
    back = gridwise.from_grid(form(["SH 674 611\0junk", "SH 674 611"]))
    assert np.isnan(back.easting[0]) and back.easting[1] == 267400
    with pytest.raises(ValueError, match="position 0: Not a grid reference"):
        gridwise.from_grid(form(["SH 674 611\0junk"]), errors="raise")


def test_off_the_letter_squares_keeps_figures_without_a_reference():
    grid = gridwise.to_grid([80.0], [0.0], datum="osgb36", errors="raise")
    assert grid.grid_reference[0] == "" and np.isfinite(grid.easting[0])


def test_lists_series_scalars_and_bytes_give_the_same():
    lat, lon = gb_points(50)
    expected = gridwise.to_grid(lat, lon)
    for a, b in [(list(lat), list(lon)), (pd.Series(lat), pd.Series(lon)),
                 (pd.Series(lat, dtype="Float64"), pd.Series(lon, dtype="Float64"))]:
        got = gridwise.to_grid(a, b)
        np.testing.assert_array_equal(got.grid_reference, expected.grid_reference)
        np.testing.assert_array_equal(got.easting, expected.easting)
    refs = expected.grid_reference
    want = gridwise.from_grid(refs)
    for form in (list(refs), pd.Series(refs), refs.astype("S14"), pd.Series(refs, dtype="string")):
        np.testing.assert_array_equal(gridwise.from_grid(form).latitude, want.latitude)
    assert gridwise.from_grid("SH 674 611").easting[0] == 267400
    np.testing.assert_array_equal(gridwise.to_grid(53.13024, [-3.98165, -3.9]).easting,
                                  gridwise.to_grid([53.13024] * 2, [-3.98165, -3.9]).easting)


def test_series_with_different_indexes_are_refused_not_paired_by_position():
    frame = pd.DataFrame({"lat": [53.0, 54.0, 55.0], "lon": [-3.0, -2.0, -1.0],
                          "date": ["2005-06-21"] * 3}, index=[10, 20, 30])
    np.testing.assert_array_equal(gridwise.to_grid(frame.lat, frame.lon).easting,
                                  gridwise.to_grid([53, 54, 55], [-3, -2, -1]).easting)
    shuffled = frame.sort_values("lon", ascending=False)  # the same labels, other rows
    for call, names in [
        (lambda: gridwise.to_grid(shuffled.lat, frame.lon), "lat and lon"),
        (lambda: gridwise.to_latlon(frame.lat * 1e4, shuffled.lon * -1e5), "easting and northing"),
        (lambda: gridwise.sun_times(frame.lat, frame.lon, shuffled.date), "lon and date"),
        (lambda: gridwise.sun_times(frame.lat, 0, pd.Series(["2005-06-21"] * 3)), "lat and date"),
    ]:
        with pytest.raises(ValueError, match=f"{names} are pandas Series with different indexes"):
            call()


def test_unknown_options_are_refused():
    for kwargs in ({"datum": "nad27"}, {"transform": "ntv2"}, {"precision": 6},
                   {"errors": "ignore"}, {"threads": 0}):
        with pytest.raises(ValueError):
            gridwise.to_grid([53], [0], **kwargs)
    with pytest.raises(ValueError, match="shape"):
        gridwise.to_latlon([1, 2, 3], [1, 2])


def test_wgs84_and_etrs89_are_one_datum_and_differ_from_osgb36():
    lat, lon = gb_points(100)
    wgs = gridwise.to_grid(lat, lon, datum="wgs84")
    etrs = gridwise.to_grid(lat, lon, datum="etrs89")
    np.testing.assert_array_equal(wgs.easting, etrs.easting)
    osgb = gridwise.to_grid(lat, lon, datum="osgb36")
    shift = np.hypot(wgs.easting - osgb.easting, wgs.northing - osgb.northing)
    assert (shift > 50).all() and (shift < 150).all()  # metres between the datums in Britain


def test_round_trip_lands_in_the_square_named():
    lat, lon = gb_points(2000)
    for datum in ("osgb36", "wgs84"):
        for window in (False, True):
            grid = gridwise.to_grid(lat, lon, datum=datum, window=window, errors="raise")
            back = gridwise.to_latlon(grid.easting, grid.northing, datum=datum, window=window)
            # The window's inverse stops within a metre (about 1e-5 degree).
            np.testing.assert_allclose(back.latitude, lat, atol=1e-8 if not window else 2e-5)
            read = gridwise.from_grid(grid.grid_reference, datum=datum, window=window)
            # The reference names the metre that holds the easting as written
            # to the millimetre (the window's, the easting as it is).
            easting = grid.easting if window else written(grid.easting)
            assert ((easting - read.easting >= 0) & (easting - read.easting < 1)).all()


def test_same_result_for_any_thread_count():
    lat, lon = gb_points(150_000, seed=7)
    lat[::997] = np.nan  # failures spread over the chunks
    lat[100_001] = 99.0
    runs = [gridwise.to_grid(lat, lon, threads=t, precision=4) for t in (1, 2, 5)]
    for other in runs[1:]:
        for a, b in zip(runs[0], other):
            np.testing.assert_array_equal(a, b)
    refs = runs[0].grid_reference
    back = [gridwise.from_grid(refs, centre=True, threads=t) for t in (1, 3)]
    for a, b in zip(*back):
        np.testing.assert_array_equal(a, b)
    # The first bad index is the lowest one whichever chunk found it.
    for t in (1, 4):
        with pytest.raises(ValueError, match="at position 0"):
            gridwise.to_latlon(np.r_[np.inf, np.zeros(100_000)], np.zeros(100_001), threads=t,
                               errors="raise")
        with pytest.raises(ValueError, match="at position 100001"):
            gridwise.to_grid(np.where(np.isnan(lat), 50, lat), lon, threads=t, errors="raise")


def test_sun_states_and_date_forms():
    lat = [53.13024, 80.0, 80.0]
    lon = [-3.98165, 0.0, 0.0]
    summer = gridwise.sun_times(lat, lon, datetime.date(2005, 6, 21))
    winter = gridwise.sun_times(lat, lon, np.datetime64("2005-12-21"))
    assert list(summer.state) == [0, gridwise.SUN_ALWAYS_ABOVE, gridwise.SUN_ALWAYS_ABOVE]
    assert list(winter.state) == [0, gridwise.SUN_ALWAYS_BELOW, gridwise.SUN_ALWAYS_BELOW]
    assert np.isnan(summer.sunrise_ut_minutes[1:]).all()
    assert np.isnan(winter.sunset_ut_minutes[1:]).all()
    assert list(summer.sunrise[1:]) == [None, None] and list(winter.sunset[1:]) == [None, None]
    per_row = gridwise.sun_times(lat[:1] * 2, lon[:1] * 2,
                                 pd.Series(pd.to_datetime(["2005-06-21", "2005-12-21"])))
    assert per_row.sunrise[0] == summer.sunrise[0] and per_row.sunrise[1] == winter.sunrise[0]
    assert gridwise.sun_times(53, 0, datetime.datetime(2005, 6, 21, 23, 0)).sunrise[0] == \
        gridwise.sun_times(53, 0, "2005-06-21").sunrise[0]


SNOWDON = (53.0685, -4.0763)


@pytest.mark.parametrize("date, lat, lon, sunrise, sunset", [
    # A date in each season: GMT or BST by the date's rules.
    ("2024-01-15", *SNOWDON, "08:22 GMT", "16:28 GMT"),
    ("2024-04-15", *SNOWDON, "06:15 BST", "20:16 BST"),
    ("2024-06-21", *SNOWDON, "04:49 BST", "21:46 BST"),
    ("2024-10-15", *SNOWDON, "07:43 BST", "18:20 BST"),
    # The last Sundays of March and October: the clocks change at 01:00 UT,
    # before sunrise here; far east the sunrise comes before the change.
    ("2024-03-31", *SNOWDON, "06:50 BST", "19:49 BST"),
    ("2024-10-27", *SNOWDON, "07:05 GMT", "16:54 GMT"),
    ("2024-03-31", 0.0, 82.5, "00:30 GMT", "13:37 BST"),
    ("2024-10-27", 0.0, 82.5, "01:10 BST", "12:17 GMT"),
    # Past the zone file's last listed change (2037), and wartime double summer time.
    ("2050-06-21", *SNOWDON, "04:49 BST", "21:46 BST"),
    ("1944-06-06", 50.0, -1.0, "05:56 BDST", "22:08 BDST"),
])
def test_sun_times_in_uk_civil_time(date, lat, lon, sunrise, sunset):
    sun = gridwise.sun_times(lat, lon, date)
    assert [f"{sun.sunrise[0]:%H:%M %Z}", f"{sun.sunset[0]:%H:%M %Z}"] == [sunrise, sunset]
    utc = gridwise.sun_times(lat, lon, date, tz="UTC")
    assert utc.sunrise[0].tzinfo is datetime.timezone.utc
    # The same instants: an aware datetime compares by its instant.
    assert utc.sunrise[0] == sun.sunrise[0] and utc.sunset[0] == sun.sunset[0]
    # And the minutes from 0h UT of the date, to the microsecond.
    midnight = datetime.datetime.fromisoformat(date).replace(tzinfo=datetime.timezone.utc)
    expected = midnight + datetime.timedelta(minutes=float(sun.sunrise_ut_minutes[0]))
    assert abs(sun.sunrise[0] - expected) <= datetime.timedelta(microseconds=1)


def test_aware_dates_are_days_on_their_own_clock_in_every_form():
    london = zoneinfo.ZoneInfo("Europe/London")
    early = datetime.datetime(2024, 6, 22, 0, 30, tzinfo=london)  # 23:30 on the 21st in UTC
    want = gridwise.sun_times(*SNOWDON, "2024-06-22").sunrise[0]
    stamp = pd.Timestamp("2024-06-22 00:30", tz="Europe/London")
    for date in (early, [early], np.array([early], dtype=object), pd.Series([stamp]),
                 pd.DatetimeIndex([stamp]), [stamp, pd.NaT], "2024-06-22T00:30+01:00"):
        assert gridwise.sun_times(*SNOWDON, date).sunrise[0] == want, date
    assert gridwise.sun_times(*SNOWDON, [early, pd.NaT]).state[1] == gridwise.SUN_NO_FIGURES


def test_date_texts_read_as_the_cli_reads_them():
    """Texts are YYYY-MM-DD (or that with a time after it), in a str or bytes
    array, a list or a Series alike; anything else is no date."""
    want = gridwise.sun_times(*SNOWDON, datetime.date(2024, 6, 21)).sunrise[0]
    dates = ["2024-06-21", " 2024-06-21\t", "2024-06-21T23:59:59.5Z", "2024-06-21 00:30",
             "2024-06-21T00:30+0100", b"2024-06-21"]
    refused = ["2024", "2024-06", "20240621", "2024-06-21T25:00", "2024-06-21T10:60",
               "2024-06-21T24:00", "2024-06-21T10:00+15:00", "2024-06-21Tnoon", "2024-6-21",
               b"2024-06-2\xe9", 20240621, 3.5, pd.Period("2024-06-21", "D")]
    for form in (list, lambda v: np.array(v, dtype=object), pd.Series):
        sun = gridwise.sun_times(SNOWDON[0], SNOWDON[1], form(dates + refused))
        assert list(sun.sunrise[:len(dates)]) == [want] * len(dates), form
        assert (sun.state[len(dates):] == gridwise.SUN_NO_FIGURES).all(), form
    texts = np.array(["2024-06-21", "2024", "", "NaT"])
    assert list(gridwise.sun_times(*SNOWDON, texts).state) == [0, -2, -2, -2]
    with pytest.raises(ValueError, match="'2024' is not a date of the form YYYY-MM-DD"):
        gridwise.sun_times(*SNOWDON, texts, errors="raise")
    with pytest.raises(ValueError, match="int 20240621 is no date: give a datetime.date"):
        gridwise.sun_times(*SNOWDON, [20240621], errors="raise")
    with pytest.raises(ValueError, match="Period 2024-06-21 is no date: give"):
        gridwise.sun_times(*SNOWDON, [pd.Period("2024-06-21", "D")], errors="raise")


def test_sun_time_zones_per_row_and_for_pandas():
    days = ["2024-03-30", "2024-03-31", "2024-10-26", "2024-10-27"]
    sun = gridwise.sun_times(*SNOWDON, days)
    assert [t.tzname() for t in sun.sunrise] == ["GMT", "BST", "BST", "GMT"]
    column = pd.to_datetime(sun.sunrise, utc=True).tz_convert("Europe/London")
    assert [f"{t:%H:%M}" for t in column] == ["05:53", "06:50", "08:03", "07:05"]
    # Another zone of the database, and one it does not have.
    dublin = gridwise.sun_times(*SNOWDON, "2024-06-21", tz="Europe/Dublin")
    assert f"{dublin.sunrise[0]:%H:%M %Z}" == "04:49 IST"
    with pytest.raises(ValueError, match="Nowhere/Atall"):
        gridwise.sun_times(*SNOWDON, "2024-06-21", tz="Nowhere/Atall")
    with pytest.raises(ValueError, match="Nowhere/Atall"):  # even with nothing to convert
        gridwise.sun_times([], [], "2024-06-21", tz="Nowhere/Atall")
    with pytest.raises(ValueError, match=r"'UTC\\x00junk' is not a zone"):  # the whole name
        gridwise.sun_times(*SNOWDON, "2024-06-21", tz="UTC\x00junk")

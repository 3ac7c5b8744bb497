"""Every figure the module gives for a fixed set of 100,000 positions, for
comparing two builds of it; run as a script it writes them to an .npz file
with whichever gridwise it imports:

    python3 wheel_figures.py OUT.npz
"""

import sys

import numpy as np

POINTS = 100_000


def figures(gridwise):
    """Each function on each path: the OS grid and the window's, OSGB36 and
    GPS through OSTN15 and the Helmert, references back, sun times."""
    rng = np.random.default_rng(2024)
    # Over Great Britain and past OSTN15's cover, so failures are compared too.
    lat, lon = rng.uniform(49.0, 61.5, POINTS), rng.uniform(-9.5, 3.0, POINTS)
    out = {}
    for name, options in {
        "os": {},
        "window": {"window": True},
        "ostn15": {"datum": "wgs84"},
        "helmert": {"datum": "wgs84", "transform": "helmert"},
    }.items():
        grid = gridwise.to_grid(lat, lon, **options)
        back = gridwise.from_grid(grid.grid_reference, **options)
        centre = gridwise.from_grid(grid.grid_reference, centre=True, **options)
        latlon = gridwise.to_latlon(grid.easting, grid.northing, **options)
        for result, label in ((grid, "to_grid"), (back, "from_grid"), (centre, "centre"),
                              (latlon, "to_latlon")):
            for field, values in result._asdict().items():
                out[f"{name}.{label}.{field}"] = values
    out["p3.grid_reference"] = gridwise.to_grid(lat, lon, precision=3).grid_reference
    days = np.datetime64("2005-01-01") + rng.integers(0, 365, POINTS).astype("timedelta64[D]")
    for label, tz in (("uk", "Europe/London"), ("ut", "UTC")):
        for field, values in gridwise.sun_times(lat, lon, days, tz=tz)._asdict().items():
            if values.dtype == object:  # datetimes with their zone, as text for the .npz
                values = np.array([f"{t} {t.tzname()}" if t else "" for t in values])
            out[f"sun.{label}.{field}"] = values
    return out


if __name__ == "__main__":
    import gridwise

    np.savez(sys.argv[1], **figures(gridwise))
    print(gridwise.__file__, gridwise.__version__)

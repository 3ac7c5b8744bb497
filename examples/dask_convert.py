#!/usr/bin/env python3
"""Convert a folder of CSV part files with Dask: positions to grid references
(or grid references, or eastings and northings, to positions), one part file
out per part file in.

    dask_convert.py IN_DIR OUT_DIR [--scheduler tcp://host:8786] [options]

The position columns are found by their header names as gridwise-cli finds
them (lat/latitude, lon/lng/long/longitude, gridref/grid ref/ngr, easting,
northing, ...), or named with --columns as gridwise-cli names them. Latitudes
and longitudes are GPS positions (WGS84) unless --datum osgb36. Every input
column is written back as it was read; the added columns take gridwise-cli's
names, with its "_gridwise" suffix where an input column has the name.

Without --scheduler a LocalCluster starts on this machine. With one, the work
goes to that cluster's workers, which need gridwise installed (the .deb, or
PYTHONPATH pointing at a build tree) and IN_DIR/OUT_DIR on a shared file
system (or URLs Dask can read, such as s3://...).
"""

import argparse
import csv
import io
import sys
from typing import NamedTuple

import dask.dataframe as dd
import fsspec
import numpy as np
import pandas as pd

import gridwise

# What each kind of position column gives, by gridwise-cli's column names.
ADDED = {
    "latitude_longitude": ["grid_reference", "easting", "northing"],
    "grid_reference": ["latitude", "longitude", "easting", "northing"],
    "easting_northing": ["latitude", "longitude"],
}


def numbers(column: pd.Series) -> np.ndarray:
    """A column of texts as numbers: NaN (no figures) where a field is empty or not a number.

    Each number is read as Python reads it, the nearest double to its text
    (pandas' own fast parser may miss that by a last bit).
    """
    readable = pd.to_numeric(column, errors="coerce").notna().to_numpy()
    values = np.full(len(column), np.nan)
    values[readable] = column.to_numpy(dtype=object)[readable].astype(np.float64)
    return values


def convert_part(part: pd.DataFrame, kind: str, columns: tuple, names: list, datum,
                 precision: int, centre: bool, threads: int) -> pd.DataFrame:
    """One partition: its columns as read, then the converted ones under `names`."""
    if kind == "latitude_longitude":
        grid = gridwise.to_grid(numbers(part[columns[0]]), numbers(part[columns[1]]),
                                datum=datum, precision=precision, threads=threads)
        figures = (grid.grid_reference, grid.easting, grid.northing)
    elif kind == "grid_reference":
        back = gridwise.from_grid(part[columns[0]], datum=datum, centre=centre, threads=threads)
        figures = (back.latitude, back.longitude, back.easting, back.northing)
    else:
        back = gridwise.to_latlon(numbers(part[columns[0]]), numbers(part[columns[1]]),
                                  datum=datum, threads=threads)
        figures = (back.latitude, back.longitude)
    return part.assign(**dict(zip(names, figures)))


class Plan(NamedTuple):
    """The partitions as read and what to add to them."""

    frame: dd.DataFrame
    kind: str        # "latitude_longitude", "grid_reference" or "easting_northing"
    columns: tuple   # the position columns, as the frame names them
    names: list      # the added columns' names
    header: list     # the output's header line: the input's names as written, then `names`


def header_line(pattern: str) -> list:
    """The column names of the first part file as written. pandas gives a name
    that comes twice a suffix ("note", "note.1"); gridwise-cli, and the
    output, keep them as they are."""
    with fsspec.open_files(pattern, mode="rb")[0] as raw:
        text = io.TextIOWrapper(raw, encoding="utf-8-sig", newline="")
        return next(csv.reader(text), [])


def plan(in_dir: str, columns: str = "", pair: str = "") -> Plan:
    """Reads IN_DIR/*.csv lazily (one partition a file) and finds its position columns.

    columns, pair: as gridwise-cli's --columns and --input ("" to find the
    columns by their header names). Raises ValueError with gridwise-cli's
    message when the header names no position column, or could mean two.
    """
    # Every field as text, exactly as read, so that each input column is
    # written back as it was; the position columns become numbers only for
    # the conversion.
    pattern = f"{in_dir.rstrip('/')}/*.csv"
    frame = dd.read_csv(pattern, blocksize=None, dtype=str, keep_default_na=False,
                        na_filter=False)
    header = header_line(pattern)
    if len(header) != len(frame.columns):
        header = list(frame.columns)
    kind, chosen = gridwise.find_position_columns(header, columns or None, pair or None)
    # The frame's name of each chosen column: the column at its place in the
    # header. A number names its place; a name found is the only column
    # called so (gridwise-cli refuses one that several columns have), though
    # another may share it where a number chose ("3,lon" of lat,lon,lat).
    given = [c.strip() for c in columns.split(",")] if columns else [""] * len(chosen)
    places = [int(c) - 1 if c.isascii() and c.isdigit() else header.index(name)
              for c, name in zip(given, chosen)]
    names = gridwise.added_column_names(header, ADDED[kind])
    return Plan(frame, kind, tuple(frame.columns[i] for i in places), names, header + names)


def convert(job: Plan, out_dir: str, *, datum=None, precision: int = 5, centre: bool = False,
            threads: int = 1) -> list:
    """Converts the partitions and writes OUT_DIR/part-NNNNN.csv, one for each.

    Runs on the Dask client current when called. threads: the module's threads
    in each task (Dask already runs one task a worker thread).
    """
    meta = job.frame._meta.assign(**{
        name: pd.Series(dtype=object if added == "grid_reference" else np.float64)
        for name, added in zip(job.names, ADDED[job.kind])})
    out = job.frame.map_partitions(convert_part, job.kind, job.columns, job.names, datum,
                                   precision, centre, threads, meta=meta)
    # Figures written in full (the shortest text that reads back as the same double).
    return out.to_csv(f"{out_dir.rstrip('/')}/part-*.csv", index=False, header=job.header,
                      name_function=lambda i: f"{i:05d}")


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("in_dir", help="folder of CSV part files with a header line")
    parser.add_argument("out_dir", help="folder for the converted part files")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler, "
                        "tcp://host:8786; without it a LocalCluster starts here")
    parser.add_argument("--workers", type=int, default=None,
                        help="worker processes of the LocalCluster (default: Dask's choice)")
    parser.add_argument("--columns", default="",
                        help="the position columns, by header name or number from 1, as "
                        "gridwise-cli takes them: one for a grid reference, two for "
                        "latitude,longitude (easting,northing with --input en); default: "
                        "found by their header names")
    parser.add_argument("--input", default="", choices=["latlong", "en"],
                        help="what two columns hold (default: by their names; latlong)")
    parser.add_argument("--datum", default=None, choices=["wgs84", "etrs89", "osgb36"],
                        help="the datum of latitudes and longitudes (default: wgs84, GPS)")
    parser.add_argument("--precision", type=int, default=5, choices=range(1, 6))
    parser.add_argument("--centre", action="store_true",
                        help="a reference stands for its square's centre")
    parser.add_argument("--threads", type=int, default=1,
                        help="the module's threads in each task (default 1)")
    args = parser.parse_args(argv)

    try:
        job = plan(args.in_dir, args.columns, args.input)
    except ValueError as problem:
        print(f"{parser.prog}: {args.in_dir}: {problem}", file=sys.stderr)
        return 2

    from distributed import Client, LocalCluster

    cluster = None
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, processes=True)
        client = Client(cluster)
    try:
        written = convert(job, args.out_dir, datum=args.datum, precision=args.precision,
                          centre=args.centre, threads=args.threads)
        print(f"{len(written)} part files written to {args.out_dir}", file=sys.stderr)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

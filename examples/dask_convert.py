#!/usr/bin/env python3
"""Convert a folder of CSV part files with Dask: positions to grid references
(or grid references to positions), one part file out per part file in.

    dask_convert.py IN_DIR OUT_DIR [--scheduler tcp://host:8786] [options]

Without --scheduler a LocalCluster starts on this machine. With one, the work
goes to that cluster's workers, which need gridwise installed (the .deb, or
PYTHONPATH pointing at a build tree) and IN_DIR/OUT_DIR on a shared file
system (or URLs Dask can read, such as s3://...).
"""

import argparse
import sys

import dask.dataframe as dd
import numpy as np
import pandas as pd

import gridwise


def add_grid(part: pd.DataFrame, lat: str, lon: str, datum: str, precision: int,
             threads: int) -> pd.DataFrame:
    """One partition: grid_reference, easting, northing added to its columns."""
    grid = gridwise.to_grid(part[lat], part[lon], datum=datum, precision=precision,
                            threads=threads)
    return part.assign(grid_reference=grid.grid_reference, easting=grid.easting,
                       northing=grid.northing)


def add_latlon(part: pd.DataFrame, refs: str, datum: str, centre: bool,
               threads: int) -> pd.DataFrame:
    """One partition: latitude, longitude, easting, northing of its references added."""
    back = gridwise.from_grid(part[refs], datum=datum, centre=centre, threads=threads)
    return part.assign(latitude=back.latitude, longitude=back.longitude,
                       easting=back.easting, northing=back.northing)


def convert(in_dir: str, out_dir: str, *, lat: str = "latitude", lon: str = "longitude",
            refs: str = "", datum: str = "osgb36", precision: int = 5, centre: bool = False,
            threads: int = 1) -> list:
    """Reads IN_DIR/*.csv (one partition a file), converts, writes OUT_DIR/part-NNNNN.csv.

    Runs on the Dask client current when called. threads: the module's threads in
    each task (Dask already runs one task a worker thread).
    """
    # round_trip: every figure read back exactly as written, nothing lost.
    frame = dd.read_csv(f"{in_dir.rstrip('/')}/*.csv", blocksize=None,
                        dtype={refs: str} if refs else None, keep_default_na=bool(not refs),
                        float_precision="round_trip")
    if refs:
        meta = frame._meta.assign(latitude=np.float64(), longitude=np.float64(),
                                  easting=np.float64(), northing=np.float64())
        out = frame.map_partitions(add_latlon, refs, datum, centre, threads, meta=meta)
    else:
        meta = frame._meta.assign(grid_reference=pd.Series(dtype=object),
                                  easting=np.float64(), northing=np.float64())
        out = frame.map_partitions(add_grid, lat, lon, datum, precision, threads, meta=meta)
    return out.to_csv(f"{out_dir.rstrip('/')}/part-*.csv", index=False,
                      name_function=lambda i: f"{i:05d}")


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("in_dir", help="folder of CSV part files with a header line")
    parser.add_argument("out_dir", help="folder for the converted part files")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler, "
                        "tcp://host:8786; without it a LocalCluster starts here")
    parser.add_argument("--workers", type=int, default=None,
                        help="worker processes of the LocalCluster (default: Dask's choice)")
    parser.add_argument("--lat", default="latitude", help="latitude column (degrees)")
    parser.add_argument("--lon", default="longitude", help="longitude column (degrees)")
    parser.add_argument("--refs", default="",
                        help="convert this column of grid references to positions instead")
    parser.add_argument("--datum", default="osgb36", choices=["osgb36", "wgs84", "etrs89"])
    parser.add_argument("--precision", type=int, default=5, choices=range(1, 6))
    parser.add_argument("--centre", action="store_true",
                        help="a reference stands for its square's centre")
    parser.add_argument("--threads", type=int, default=1,
                        help="the module's threads in each task (default 1)")
    args = parser.parse_args(argv)

    from distributed import Client, LocalCluster

    cluster = None
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, processes=True)
        client = Client(cluster)
    try:
        written = convert(args.in_dir, args.out_dir, lat=args.lat, lon=args.lon, refs=args.refs,
                          datum=args.datum, precision=args.precision, centre=args.centre,
                          threads=args.threads)
        print(f"{len(written)} part files written to {args.out_dir}", file=sys.stderr)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

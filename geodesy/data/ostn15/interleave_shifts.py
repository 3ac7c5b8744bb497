#!/usr/bin/env python3
"""Writes the OSTN15 nodes as the library holds them: for each node in turn
its east shift, then its north shift (unsigned 16-bit little-endian, as the
two files hold them), so that a cell's four nodes lie in two runs of eight
bytes, not four runs in two arrays.

usage: interleave_shifts.py EAST_FILE NORTH_FILE OUT_FILE
"""
import sys
from array import array


def main():
    east_file, north_file, out_file = sys.argv[1:4]
    east, north = array("H"), array("H")
    with open(east_file, "rb") as f:
        east.frombytes(f.read())
    with open(north_file, "rb") as f:
        north.frombytes(f.read())
    if len(east) != len(north):
        sys.exit(f"{east_file} and {north_file} hold {len(east)} and {len(north)} nodes")
    # Each 16-bit unit is moved whole, so the bytes keep the files' order
    # (little-endian) on any host.
    nodes = array("H", bytes(4 * len(east)))
    nodes[0::2] = east
    nodes[1::2] = north
    with open(out_file, "wb") as f:
        f.write(nodes.tobytes())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the OSTN15 node shifts as the page loads them (see ostn15_nodes.cpp):
per array, the differences between row neighbours modulo 2^16, low bytes then
high bytes, the east array then the north, gzipped (no name or time in the
header, so the same data give the same bytes).

    encode_ostn15.py EAST.u16le NORTH.u16le OUT.bin.gz
"""
import array
import gzip
import sys

COLUMNS, ROWS = 701, 1251


def encode(path):
    values = array.array("H")
    with open(path, "rb") as f:
        values.frombytes(f.read())
    if sys.byteorder != "little":
        values.byteswap()
    if len(values) != COLUMNS * ROWS:
        sys.exit(f"{path}: {len(values)} values, expected {COLUMNS * ROWS}")
    low, high = bytearray(len(values)), bytearray(len(values))
    for row in range(ROWS):
        before = 0
        for node in range(row * COLUMNS, (row + 1) * COLUMNS):
            difference = (values[node] - before) & 0xFFFF
            low[node], high[node] = difference & 0xFF, difference >> 8
            before = values[node]
    return bytes(low + high)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    data = encode(sys.argv[1]) + encode(sys.argv[2])
    with open(sys.argv[3], "wb") as out:
        out.write(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()

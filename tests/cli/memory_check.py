#!/usr/bin/env python3
"""gridwise-cli's peak memory stays under 64 MiB at any -j, for inputs whose
output is many times larger than they are: a million lines of "1e308 1e308"
(each row writes two 309-digit numbers) and CSV comment lines of 1 MiB of
double quotes (each doubled in the output). The peak is the child's maximum
resident set size, as the kernel reports it on wait4; it counts the parent's
size at the fork too, so this script writes its inputs in small pieces and
stays small itself.

The same holds for tables: rows of "1e308,1e308", records of 1 MiB, and
records of the widest header (half a million fields each).

usage: memory_check.py GRIDWISE_CLI
"""
import os
import resource
import subprocess
import sys
import tempfile

CAP_KIB = 64 * 1024


def peak_kib(cli, args, path):
    with open(path, "rb") as stdin, open(os.devnull, "wb") as sink:
        child = subprocess.Popen([cli] + args, stdin=stdin, stdout=sink, stderr=sink)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = status
    return usage.ru_maxrss  # KiB on Linux


def main():
    cli = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        far = os.path.join(scratch, "far.txt")
        with open(far, "wb") as f:
            block = b"1e308 1e308\n" * 10000
            for _ in range(100):
                f.write(block)
        quotes = os.path.join(scratch, "quotes.txt")
        with open(quotes, "wb") as f:
            line = b"#" + b'"' * ((1 << 20) - 1) + b"\n"
            for _ in range(40):
                f.write(line)
            del line
        # The same as table rows, and records of 1 MiB quoted fields of
        # doubled quotes (each written back doubled again in TSV).
        far_table = os.path.join(scratch, "far.csv")
        with open(far_table, "wb") as f:
            f.write(b"e,n\n")
            block = b"1e308,1e308\n" * 10000
            for _ in range(100):
                f.write(block)
        quoted_table = os.path.join(scratch, "quoted.csv")
        with open(quoted_table, "wb") as f:
            f.write(b"note,ngr\n")
            record = b'"' + b'""' * ((1 << 19) - 8) + b'",SH 1 2\n'
            for _ in range(40):
                f.write(record)
            del record
        # The widest table a 1 MiB header allows: 512,000 empty names, and
        # records as wide (each field a place held, and a GeoJSON property).
        wide_table = os.path.join(scratch, "wide.csv")
        with open(wide_table, "wb") as f:
            f.write(b"gridref" + b"," * 512000 + b"\n")
            for _ in range(16):
                f.write(b"SH 67431 61098" + b"," * 512000 + b"\n")
        runs = [(["--input", "en", "-j%d" % j], far) for j in (1, 2, 8, 64)]
        runs += [(["--in-format", "csv", "--input", "en", "-j%d" % j], far_table) for j in (1, 8)]
        runs += [(["--in-format", "csv", "--format", "tsv", "-j%d" % j], quoted_table)
                 for j in (1, 8)]
        runs += [(["--format", "csv", "-j%d" % j], quotes) for j in (1, 64)]
        runs += [(["--in-format", "csv", "--format", fmt, "-j%d" % j], wide_table)
                 for fmt in ("csv", "geojson") for j in (1, 8)]
        print("this script: %d KiB" % resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
        for args, path in runs:
            kib = peak_kib(cli, args, path)
            print("%-30s %6d KiB" % (" ".join(args), kib))
            if kib >= CAP_KIB:
                failures.append("%s: %d KiB, over the 64 MiB cap" % (" ".join(args), kib))
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()

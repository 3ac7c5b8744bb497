#!/usr/bin/env python3
"""The progress line under a pseudo-terminal (Python's pty): shown on
standard error once a run passes about two seconds, with the rows done, their
rate, and the share of a file of known size read; redrawn in place and
cleared at the end; a diagnostic written whole across it; never on standard
output; off when standard error is not a terminal, and --progress and
--no-progress force it either way.

Each run lasts a little over two seconds because the test makes it wait (its
input fed slowly, or its output read late), not because of its size. The
runs go side by side.

usage: progress_check.py GRIDWISE_CLI
"""
import os
import pty
import re
import subprocess
import sys
import tempfile
import threading
import time

WAIT = 2.6  # seconds each run is held up, past the line's two
LINE = re.compile(rb"\rgridwise-cli: ([\d,]+) rows?, ([\d,]+) rows/s(?:, (\d+)%)? *")


def read_all(fd, into):
    while True:
        try:
            piece = os.read(fd, 65536)
        except OSError:  # EIO: the terminal's other side has closed
            return
        if not piece:
            return
        into += piece


def run(cli, args, stdin_kind, stderr_terminal, scratch, name):
    """Returns (stdout, stderr, status). stdin_kind: 'slow pipe' (lines fed
    over WAIT seconds) or a path (read whole; the output is then read only
    after WAIT seconds, so the run waits on its output)."""
    errors = bytearray()
    if stderr_terminal:
        master, slave = pty.openpty()
        stderr = slave
    else:
        stderr = subprocess.PIPE
    out_path = os.path.join(scratch, name + ".out")
    slow_pipe = stdin_kind == "slow pipe"
    with open(out_path, "wb") as out:
        child = subprocess.Popen(
            [cli] + args + ([] if slow_pipe else [stdin_kind]),
            stdin=subprocess.PIPE if slow_pipe else subprocess.DEVNULL,
            stdout=out if slow_pipe else subprocess.PIPE,
            stderr=stderr)
    if stderr_terminal:
        os.close(slave)
        reader = threading.Thread(target=read_all, args=(master, errors))
    else:
        reader = threading.Thread(target=lambda: errors.extend(child.stderr.read()))
    reader.start()
    if slow_pipe:
        start = time.monotonic()
        n = 0
        failed = False
        while time.monotonic() < start + WAIT:
            lines = "".join(f"5{i % 9}.{i % 9973} -{i % 5}.{i % 991}\n" for i in range(n, n + 500))
            if not failed and time.monotonic() > start + 2.3:
                lines += "SH 123\n"  # one failure, once the line shows
                failed = True
            child.stdin.write(lines.encode())
            child.stdin.flush()
            n += 500
            time.sleep(0.02)
        child.stdin.close()
        child.wait(timeout=60)
        with open(out_path, "rb") as f:
            output = f.read()
    else:
        time.sleep(WAIT)
        output = child.stdout.read()
        child.wait(timeout=60)
    reader.join()
    if stderr_terminal:
        os.close(master)
    return output, bytes(errors), child.returncode


def main():
    cli = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        table = os.path.join(scratch, "sites.csv")
        with open(table, "w") as f:
            f.write("id,lat,lon\n")
            for i in range(300_000):
                f.write(f"{i},5{i % 9}.{i % 99991:05d},-{i % 5}.{(i * 7) % 99999:05d}\n")
        cases = {
            # name: (args, stdin, stderr a terminal, shown, with a percentage)
            "pipe_terminal": ([], "slow pipe", True, True, False),
            "file_terminal": (["-j2"], table, True, True, True),
            "pipe_not_terminal": ([], "slow pipe", False, False, False),
            "forced_on": (["--progress"], table, False, True, True),
            "forced_off": (["--no-progress"], "slow pipe", True, False, False),
        }
        results = {}

        def one(name):
            args, stdin, terminal, _, _ = cases[name]
            results[name] = run(cli, args, stdin, terminal, scratch, name)

        threads = [threading.Thread(target=one, args=(name,)) for name in cases]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

        for name, (args, stdin, terminal, shown, percent) in cases.items():
            output, errors, status = results[name]
            lines = LINE.findall(errors)
            if b"rows/s" in output or b"\r" in output:
                failures.append(f"{name}: the progress line reached standard output")
            if not shown:
                if lines or b"rows/s" in errors:
                    failures.append(f"{name}: a progress line where none belongs: {errors[:200]!r}")
                continue
            if not lines:
                failures.append(f"{name}: no progress line on standard error: {errors[:300]!r}")
                continue
            rows = [int(r.replace(b",", b"")) for r, _, _ in lines]
            if rows != sorted(rows) or rows[0] <= 0:
                failures.append(f"{name}: rows not counting up: {rows}")
            if any((p != b"") != percent for _, _, p in lines):
                failures.append(f"{name}: percentage {'missing' if percent else 'shown'}: {lines}")
            if percent and any(int(p) > 100 for _, _, p in lines):
                failures.append(f"{name}: percentage past 100: {lines}")
            # Cleared at the end: the last thing written blanks the line out.
            if not re.search(rb"\r +\r$", errors):
                failures.append(f"{name}: the line is not cleared at the end: {errors[-120:]!r}")
            if stdin == "slow pipe":
                # The diagnostic whole, after the line is blanked out.
                if not re.search(rb"\r +\rgridwise-cli: <stdin>:\d+: Wrong numbers\r?\n", errors):
                    failures.append(f"{name}: the diagnostic is not whole: {errors[:600]!r}")
                if status != 1:
                    failures.append(f"{name}: status {status}")
            elif status != 0:
                failures.append(f"{name}: status {status}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(cases)} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

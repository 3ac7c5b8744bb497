#!/usr/bin/env python3
"""An interrupted run leaves whole records: gridwise-cli is fed 10,000,000
lines and interrupted part way, by SIGINT, SIGTERM or SIGHUP while its
output goes to a pipe that is read slowly (so that the signal comes while a
write is under way) or to a file, and by SIGPIPE when the reader goes. The
run must end by that signal (the shell's 130, 143, 129, 141), and what it
wrote must end at the end of a record: every TSV and CSV row whole and as a
complete run gives it, the last GeoJSON feature whole JSON.

usage: interrupt_check.py GRIDWISE_CLI
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

LINES = 10_000_000
# The input repeats one block of distinct lines, so each output row is known.
BLOCK = [f"5{i % 9}.{i:05d} -{i % 5}.{(i * 7) % 99999:05d}" for i in range(1000)]
BLOCK_BYTES = ("\n".join(BLOCK) + "\n").encode()
INTERRUPT_AFTER = 4 << 20  # output bytes read before the signal


def feed(stdin):
    """Writes the 10M lines; stops quietly when the program has gone."""
    try:
        for _ in range(LINES // len(BLOCK)):
            stdin.write(BLOCK_BYTES)
        stdin.close()
    except (BrokenPipeError, ValueError, OSError):
        pass


def expected_rows(cli, args):
    done = subprocess.run([cli] + args, input=BLOCK_BYTES, stdout=subprocess.PIPE, check=True)
    return done.stdout.splitlines(keepends=True)


def check_rows(output, rows, what):
    """output: whole rows of the block's output, repeated, and nothing cut."""
    if not output.endswith(b"\n"):
        return [f"{what}: output ends inside a row: ...{output[-80:]!r}"]
    whole = b"".join(rows)
    full, rest = divmod(len(output), len(whole))
    if output != whole * full + whole[:rest]:
        return [f"{what}: output differs from the uninterrupted rows"]
    if whole[:rest] and not whole[:rest].endswith(b"\n"):
        return [f"{what}: output stops inside a row"]
    return []


def check_geojson(output, what):
    text = output.decode()
    head, _, features = text.partition("\n")
    if head != '{"type":"FeatureCollection","features":[':
        return [f"{what}: unexpected start {head[:60]!r}"]
    problems = []
    lines = features.split("\n")
    for number, line in enumerate(lines, start=1):
        try:
            feature = json.loads(line.rstrip(","))
        except json.JSONDecodeError:
            return [f"{what}: feature {number} is cut: ...{line[-80:]!r}"]
        if feature["properties"]["line"] != number:
            problems.append(f"{what}: feature {number} has line {feature['properties']['line']}")
            break
    return problems


def run_to_pipe(cli, args, signum):
    """Output read in small pieces until INTERRUPT_AFTER, then the signal."""
    child = subprocess.Popen([cli] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    threading.Thread(target=feed, args=(child.stdin,), daemon=True).start()
    got = bytearray()
    while len(got) < INTERRUPT_AFTER:
        piece = child.stdout.read1(4096)
        if not piece:
            break
        got += piece
    if signum == signal.SIGPIPE:
        child.stdout.close()  # the reader goes: the next write meets a closed pipe
        child.wait(timeout=60)
        return bytes(got), child.returncode, child.stderr.read()
    child.send_signal(signum)
    # Read slowly, so that the program is inside a write when the signal comes
    # if it had not stopped at once.
    while True:
        piece = child.stdout.read1(4096)
        if not piece:
            break
        got += piece
    child.wait(timeout=60)
    return bytes(got), child.returncode, child.stderr.read()


def run_to_file(cli, args, signum, scratch):
    path = os.path.join(scratch, "out")
    with open(path, "wb") as out:
        child = subprocess.Popen([cli] + args, stdin=subprocess.PIPE, stdout=out,
                                 stderr=subprocess.PIPE)
        threading.Thread(target=feed, args=(child.stdin,), daemon=True).start()
        deadline = time.monotonic() + 60
        while os.path.getsize(path) < INTERRUPT_AFTER and time.monotonic() < deadline:
            time.sleep(0.005)
        child.send_signal(signum)
        child.wait(timeout=60)
    with open(path, "rb") as f:
        return f.read(), child.returncode, child.stderr.read()


def main():
    cli = sys.argv[1]
    failures = []
    formats = {
        "tsv": [],
        "csv": ["--format", "csv"],
        "geojson": ["--datum", "wgs84", "--format", "geojson"],
    }
    cases = [
        ("tsv", signal.SIGINT, "pipe"),
        ("csv", signal.SIGINT, "pipe"),
        ("geojson", signal.SIGINT, "pipe"),
        ("tsv", signal.SIGTERM, "pipe"),
        ("csv", signal.SIGHUP, "pipe"),
        ("geojson", signal.SIGTERM, "file"),
        ("tsv", signal.SIGINT, "file"),
        ("tsv", signal.SIGPIPE, "pipe"),
    ]
    rows = {name: expected_rows(cli, args) for name, args in formats.items() if name != "geojson"}
    with tempfile.TemporaryDirectory() as scratch:
        for name, signum, where in cases:
            for threads in ("-j1", "-j4"):
                args = formats[name] + [threads]
                what = f"{name} {threads} {signal.Signals(signum).name} to a {where}"
                if where == "pipe":
                    output, status, errors = run_to_pipe(cli, args, signum)
                else:
                    output, status, errors = run_to_file(cli, args, signum, scratch)
                if status != -signum:
                    failures.append(f"{what}: status {status}, not killed by the signal;"
                                    f" stderr {errors[:200]!r}")
                if errors:
                    failures.append(f"{what}: stderr {errors[:200]!r}")
                if signum == signal.SIGPIPE:
                    continue  # nobody reads what it wrote
                if len(output) < INTERRUPT_AFTER // 2:
                    failures.append(f"{what}: only {len(output)} bytes before the signal")
                if name == "geojson":
                    failures += check_geojson(output, what)
                else:
                    failures += check_rows(output, rows[name], what)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(cases) * 2} interrupted runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Runs the README's gridwise-cli recipes as written and compares what they
print with what the README shows.

In the section "## The batch converter" (the sun times, GIS work, tables and
GPS tracks), each indented block that starts with "$ " is a session: "$ cat
FILE" with FILE not yet made shows the file (the test writes it); any other
"$ COMMAND" runs through /bin/sh in a scratch folder with gridwise-cli first
on PATH, and the lines after it are its standard output, those ending in
"(on standard error)" its standard error.

usage: readme_recipes_check.py README GRIDWISE_CLI
"""
import os
import re
import subprocess
import sys
import tempfile

SECTION = "## The batch converter"
STDERR_MARK = re.compile(r"\s+\(on standard error\)$")


def sessions(readme):
    text = open(readme, encoding="utf-8").read()
    start = text.index(SECTION)
    end = text.find("\n## ", start)
    blocks, current = [], []
    for line in text[start:end].split("\n"):
        if line.startswith("    "):
            current.append(line[4:])
        elif line.strip() == "" and current:
            blocks.append(current)
            current = []
    if current:
        blocks.append(current)
    return [block for block in blocks if block[0].startswith("$ ")]  # not the synopsis


def steps(block):
    """(command, stdout lines, stderr lines) for each "$ " line of a block."""
    out = []
    for line in block:
        if line.startswith("$ "):
            out.append((line[2:], [], []))
        elif STDERR_MARK.search(line):
            out[-1][2].append(STDERR_MARK.sub("", line))
        else:
            out[-1][1].append(line)
    return out


def main():
    readme, cli = sys.argv[1], os.path.abspath(sys.argv[2])
    env = dict(os.environ, PATH=os.path.dirname(cli) + os.pathsep + os.environ["PATH"])
    ran = 0
    with tempfile.TemporaryDirectory() as tmp:
        for block in sessions(readme):
            for command, out, err in steps(block):
                cat = re.fullmatch(r"cat (\S+)", command)
                if cat and not os.path.exists(os.path.join(tmp, cat.group(1))):
                    with open(os.path.join(tmp, cat.group(1)), "w", encoding="utf-8") as f:
                        f.write("".join(l + "\n" for l in out))
                    continue
                done = subprocess.run(["/bin/sh", "-c", command], cwd=tmp, env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                got_out = done.stdout.decode("utf-8").split("\n")[:-1]
                got_err = done.stderr.decode("utf-8").split("\n")[:-1]
                assert got_out == out, (command, got_out, out)
                assert got_err == err, (command, got_err, err)
                ran += 1
    assert ran >= 10, ran
    print("ran", ran, "README commands: ok")


if __name__ == "__main__":
    main()

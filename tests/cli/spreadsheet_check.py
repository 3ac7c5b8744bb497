#!/usr/bin/python3
"""gridwise-cli's tables as spreadsheets write and open them.

Each case writes an input table with python3's csv module as a spreadsheet
saves it (commas; semicolons with decimal commas, as where the decimal mark
is a comma; tabs; with or without a UTF-8 byte-order mark and CRLF line
ends), converts it, and reads the output back with the csv module: every
field as it was, the converted figures those of the line path, and the
separator, byte-order mark and line ends the output should have.

LibreOffice (headless, --convert-to fods) then opens the input and the output
with the same import settings, as a spreadsheet opens a file the way it
opened the one before: every input cell comes back as it went in (Cafe with
its accent, the figures as numbers), each added cell as the csv module read
it, and a byte-order mark is taken as one, not as text of the first cell.

usage: spreadsheet_check.py GRIDWISE_CLI SOFFICE
"""
import csv
import io
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CONVERTED = ["grid_reference", "easting", "northing", "latitude", "longitude"]
BOM = b"\xef\xbb\xbf"
# name, lat, lon, note; lat and lon with decimal points (the table's own
# decimal mark is put in when it is written).
ROWS = [
    ("Café", "53.0685", "-4.0763", "summit, with cairn"),
    ('Say "hi"', "53.13024", "-3.98165", "two\nlines"),
    ("Tryfan", "53.1145", "-3.9974", ""),
    ("", "51.5", "-0.12", "no name"),
    ("Bad", "north", "-3.1", "not a latitude"),
]
HEADER = ["Name", "Lat", "Lon", "Note"]

# LibreOffice's CSV import: separator, text delimiter ("), character set
# (empty: its default, UTF-8, which a byte-order mark confirms), first line,
# column formats, language (1031 German: decimal comma; 1033 US English).
LO_LANGUAGE = {";": 1031, ",": 1033, "\t": 1033}
NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


class Case:
    def __init__(self, name, sep, bom, crlf, args, out_sep, out_bom, out_crlf):
        self.name, self.sep, self.bom, self.crlf, self.args = name, sep, bom, crlf, args
        self.out_sep, self.out_bom, self.out_crlf = out_sep, out_bom, out_crlf


CASES = [
    # Excel "CSV" where the decimal mark is a comma: it converts without
    # options and comes back as it went.
    Case("semicolon_decimal_commas_bom_crlf", ";", True, True, [], ";", True, True),
    Case("semicolon_excel", ";", False, False, ["--excel"], ";", True, True),
    Case("semicolon_no_excel", ";", True, True, ["--no-excel"], ";", False, False),
    Case("semicolon_as_comma_csv", ";", True, True, ["--format", "csv"], ",", True, True),
    Case("comma_plain", ",", False, False, [], ",", False, False),
    Case("comma_excel_utf8", ",", True, True, [], ",", True, True),
    Case("comma_excel", ",", False, False, ["--excel"], ",", True, True),
    Case("tab_in_a_csv_excel", "\t", False, False, ["--excel"], "\t", True, True),
]


def run(cli, args, stdin=b"", cwd=None):
    done = subprocess.run([cli] + args, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, cwd=cwd)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def decimal(text, sep):
    return text.replace(".", ",") if sep == ";" else text


def input_table(case):
    text = io.StringIO(newline="")
    writer = csv.writer(text, delimiter=case.sep, lineterminator="\r\n" if case.crlf else "\n")
    writer.writerow(HEADER)
    for name, lat, lon, note in ROWS:
        writer.writerow([name, decimal(lat, case.sep), decimal(lon, case.sep), note])
    return (BOM if case.bom else b"") + text.getvalue().encode("utf-8")


def line_path(cli):
    """The line path's five columns for each row that converts."""
    lines = [f"{lat} {lon}" for _, lat, lon, _ in ROWS]
    _, out, _ = run(cli, [], ("\n".join(lines) + "\n").encode())
    return [row.split("\t") if "\t" in row else None for row in out.decode().split("\n")[:-1]]


def check_with_csv_module(cli, tmp, case, expected):
    data = input_table(case)
    path = os.path.join(tmp, case.name + ".csv")
    with open(path, "wb") as f:
        f.write(data)
    status, out, err = run(cli, case.args + [path])
    assert status == 1 and err.count("\n") == 1 and ":7: " in err, (case.name, status, err)
    assert out.startswith(BOM) == case.out_bom, (case.name, out[:20])
    first_line = out.split(b"\n", 1)[0]
    assert first_line.endswith(b"\r") == case.out_crlf, (case.name, first_line)
    assert out.endswith(b"\r\n" if case.out_crlf else b"\n") and b"\r\r" not in out, case.name
    rows = list(csv.reader(io.StringIO(out.decode("utf-8-sig"), newline=""),
                           delimiter=case.out_sep))
    assert rows[0] == HEADER + CONVERTED + ["message"], (case.name, rows[0])
    assert len(rows) == 1 + len(ROWS), (case.name, len(rows))
    for (name, lat, lon, note), row, figures in zip(ROWS, rows[1:], expected):
        # Fields as read: the input's decimal commas stay commas.
        assert row[:4] == [name, decimal(lat, case.sep), decimal(lon, case.sep), note], (case.name, row)
        if figures is None:
            assert row[4:9] == [""] * 5 and row[9], (case.name, row)
        else:
            # Figures in the output's decimal mark: commas in a semicolon table.
            assert [f.replace(",", ".") for f in row[4:9]] == figures and row[9] == "", (case.name, row)
            assert all(("," in f) == (case.out_sep == ";") for f in row[5:9]), (case.name, row)
    return path, out, rows


def read_fods(path):
    """The used cells of the first sheet: rows of (type, value, text)."""
    rows = []
    sheet = ET.parse(path).getroot().find(".//table:table", NS)
    for row in sheet.iter("{%s}table-row" % NS["table"]):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            repeat = int(cell.get("{%s}number-columns-repeated" % NS["table"], "1"))
            kind = cell.get("{%s}value-type" % NS["office"])
            value = cell.get("{%s}value" % NS["office"])
            text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
            cells += [(kind, value, text)] * min(repeat, 64)
        while cells and cells[-1] == (None, None, ""):
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def libreoffice(soffice, tmp, files_by_sep):
    """Each file opened as a spreadsheet opens it: its cells, by path."""
    profile = "file://" + os.path.join(tmp, "lo-profile")
    cells = {}
    for sep, paths in files_by_sep.items():
        outdir = os.path.join(tmp, "lo-%d" % ord(sep))
        options = "CSV:%d,34,,1,,%d" % (ord(sep), LO_LANGUAGE[sep])
        done = subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless",
                               "--infilter=" + options, "--convert-to", "fods", "--outdir", outdir]
                              + paths, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
        for path in paths:
            fods = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".fods")
            assert os.path.exists(fods), (path, done.stdout.decode(errors="replace"))
            cells[path] = read_fods(fods)
    return cells


def check_in_libreoffice(case, given, taken, rows):
    """given, taken: LibreOffice's cells of the input and the output."""
    assert taken[0][0] == ("string", None, "Name"), (case.name, taken[0][0])  # no stray mark
    assert [c[2] for c in taken[0]] == rows[0], (case.name, taken[0])
    assert len(taken) == len(given) == len(rows), (case.name, len(taken), len(given))
    for before, after, row in zip(given[1:], taken[1:], rows[1:]):
        # The input's cells come back as they went in: text as text, figures
        # as the numbers they were.
        assert after[:4] == before + [(None, None, "")] * (4 - len(before)), (case.name, before, after)
        # The added figures are numbers to it too, of the values written (a
        # "260901.210" in a German sheet would be 260901210, or text).
        if row[4]:
            assert [c[0] for c in after[5:9]] == ["float"] * 4, (case.name, after)
        for cell, field in zip(after[4:], row[4:]):
            if cell[0] == "float":
                assert float(cell[1]) == float(field.replace(",", ".")), (case.name, cell, field)
            else:
                assert cell[2] == field, (case.name, cell, field)
    assert given[1][0] == ("string", None, "Café") and given[1][1][0] == "float", (case.name, given[1])


def main():
    cli, soffice = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not os.path.exists(soffice):
        sys.exit("LibreOffice (soffice) not found: scripts/install-deps installs libreoffice-calc-nogui")
    expected = line_path(cli)
    assert expected[-1] is None and all(expected[:-1])
    with tempfile.TemporaryDirectory() as tmp:
        outputs = []
        for case in CASES:
            path, out, rows = check_with_csv_module(cli, tmp, case, expected)
            out_path = os.path.join(tmp, case.name + "-out.csv")
            with open(out_path, "wb") as f:
                f.write(out)
            outputs.append((case, path, out_path, rows))
        print(len(CASES), "tables read back by python3's csv module: ok")
        # Each output whose separator is its input's, opened as the input was.
        kept = [o for o in outputs if o[0].out_sep == o[0].sep]
        files = {}
        for case, path, out_path, _ in kept:
            files.setdefault(case.sep, []).extend([path, out_path])
        cells = libreoffice(soffice, tmp, files)
        for case, path, out_path, rows in kept:
            check_in_libreoffice(case, cells[path], cells[out_path], rows)
        print(len(kept), "outputs opened by LibreOffice with their inputs' cells: ok")


if __name__ == "__main__":
    main()

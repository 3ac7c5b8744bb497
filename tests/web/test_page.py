"""The page in headless Chromium against the native gridwise-cli: the same
bytes for the same lines, files and options."""
import csv
import math
import os
import random
import re
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from conftest import cli, figures, open_page

OSTN15_TESTS = os.environ["GRIDWISE_OSTN15_TEST_DIR"]
SHOTS = os.environ.get("GRIDWISE_WEB_SHOTS", ".")


def convert_text(driver, text, options):
    return driver.execute_script(
        "return window.gridwise.convertText(arguments[0], arguments[1])", text, options)


def type_position(driver, text):
    box = driver.find_element(By.ID, "position")
    box.clear()
    box.send_keys(text)
    return box


def shown_message(driver):
    return driver.find_element(By.ID, "position-message").text


# --- The same figures as gridwise-cli -------------------------------------

def random_positions(count, seed):
    """Latitude/longitude lines over Great Britain and its seas, some beyond
    OSTN15's cover so that messages are compared too."""
    rng = random.Random(seed)
    return [f"{rng.uniform(49.8, 61.0):.8f} {rng.uniform(-8.5, 2.0):.8f}" for _ in range(count)]


def arrays(driver, function, first, second, datum, names):
    """window.gridwise.toGrid or toLatLong over two lists: its result's arrays, by name."""
    return driver.execute_script(
        f"const r = window.gridwise.{function}(arguments[0], arguments[1], {{datum: arguments[2]}});"
        "return arguments[3].map((name) => Array.from(r[name]));", first, second, datum, names)


@pytest.mark.parametrize("datum", ["osgb36", "wgs84"])
def test_random_points_both_ways_match_cli(page, datum):
    lines = random_positions(1000, seed=21)
    forward_args = ["-j", "1", "--datum", datum]
    text = "\n".join(lines)
    expected, status, diagnostics = cli([*forward_args, "--input-string", text])
    got = convert_text(page, text, {"datum": datum})
    assert got["output"].encode() == expected
    assert got["diagnostics"].encode() == diagnostics
    assert got["status"] == status
    # toGrid, the core over arrays: the figures printed, failing where the rows do.
    rows = [row.split("\t") for row in expected.decode().splitlines()]
    latitudes, longitudes = zip(*((float(a) for a in line.split()) for line in lines))
    for row, easting, northing, converted in zip(rows, *arrays(
            page, "toGrid", latitudes, longitudes, datum, ["easting", "northing", "ok"])):
        assert converted == (len(row) > 1), row
        if converted:
            assert (f"{easting:.3f}", f"{northing:.3f}") == (row[1], row[2]), row
    # Back from the grid: the references just written, and the eastings and
    # northings read with --input en (and by toLatLong).
    references = "\n".join(r[0] for r in rows if len(r) > 1 and r[0] != "Outside grid")
    printed = [r for r in rows if len(r) > 1]
    en = "\n".join(f"{r[1]} {r[2]}" for r in printed)
    for back, options, args in [(references, {}, []), (en, {"input": "en"}, ["--input", "en"])]:
        expected, status, diagnostics = cli([*forward_args, *args, "--input-string", back])
        got = convert_text(page, back, {"datum": datum, **options})
        assert got["output"].encode() == expected
        assert got["status"] == status
    back_rows = [row.split("\t") for row in expected.decode().splitlines()]
    assert len(back_rows) == len(printed) > 900
    for row, latitude, longitude, converted in zip(back_rows, *arrays(
            page, "toLatLong", [float(r[1]) for r in printed], [float(r[2]) for r in printed],
            datum, ["latitude", "longitude", "ok"])):
        assert converted == (row[3] != "-"), row
        if converted:
            assert (f"{latitude:.9f}", f"{longitude:.9f}") == (row[3], row[4]), row
    # One line at a time, as a script on another page would ask.
    for line in lines[:25]:
        expected = cli([*forward_args, "--input-string", line])[0].decode().rstrip("\n")
        assert page.execute_script("return window.gridwise.convertLine(arguments[0], arguments[1])",
                                   line, {"datum": datum}) == expected


def test_convert_line_options_and_usage_errors(page):
    cases = [  # (line, options, CLI arguments)
        ("53.13024 -3.98165", {"datum": "wgs84", "sun": "2005-06-21"}, ["--datum", "wgs84", "--sun", "2005-06-21"]),
        ("SH 674 611", {"datum": "wgs84", "centre": True, "precision": 3}, ["--datum", "wgs84", "--centre", "-p", "3"]),
        ("53.13024 -3.98165", {"datum": "wgs84", "transform": "helmert", "window": True},
         ["--datum", "wgs84", "--transform", "helmert", "--window"]),
        ("SH 60 54", {"datum": "osgb36", "angles": "dms", "format": "csv"},
         ["--datum", "osgb36", "--angles", "dms", "--format", "csv"]),
        # No datum on either side: both take GPS positions.
        ("53.0685429 -4.0762325", {}, []),
        ("267431 361098", {"input": "en", "datum": "osgb36"}, ["--input", "en", "--datum", "osgb36"]),
    ]
    for line, options, args in cases:
        expected = cli([*args, "--input-string", line])[0].decode().rstrip("\n")
        assert page.execute_script("return gridwise.convertLine(arguments[0], arguments[1])",
                                   line, options) == expected, line
    error = page.execute_script("""
        try { gridwise.convertLine('53 -3', {datum: 'nad27'}); return null; }
        catch (e) { return e.message; }""")
    assert error == cli(["--datum", "nad27", "--input-string", "53 -3"])[2].decode().splitlines()[0]


# Numbers that leave the CLI's fast decimal reader for its general one (the
# WebAssembly build's own from_chars and to_chars stand behind those paths).
NUMBER_FORMS = [
    "5.313024e1 -3.98165E0",
    "53.130240000000000000001 -3.981649999999999999999",
    "1e400 2",
    "1e-400 -3",
    "53.1302400000000000000000000000000000000000000001e0 -3.98165",
    "267431.4219e0 361097.6990",
    "0.000000000000000000001 0",
]
GPX_NUMBERS = [  # latitude and longitude attributes as files write them
    ("53.0685", "-4.0763"), ("0053.06850000", "-04.0763"), ("+53.1", "-4.0000000000000001"),
    ("53.123456789012345678", "-4.1"), (" 53.2 ", "-4.2"), ("5e1", "-4"), ("53.", "-.5"),
    ("0.00001", "-0.000123"), ("0", "-0"), ("10", "100.0"),
]


def test_number_forms_match_cli(page, tmp_path):
    text = "\n".join(NUMBER_FORMS)
    for options, args in [({"datum": "osgb36"}, ["--datum", "osgb36"]),
                          ({"input": "en", "datum": "osgb36"}, ["--input", "en", "--datum", "osgb36"]),
                          ({"datum": "wgs84"}, ["--datum", "wgs84"])]:
        expected, status, diagnostics = cli([*args, "--input-string", text])
        got = convert_text(page, text, options)
        assert (got["output"].encode(), got["diagnostics"].encode(), got["status"]) == \
            (expected, diagnostics, status)
    points = "".join(f'<wpt lat="{lat}" lon="{lon}"/>' for lat, lon in GPX_NUMBERS)
    gpx = f'<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">{points}</gpx>'
    (tmp_path / "numbers.gpx").write_text(gpx)
    expected, status, diagnostics = cli(["numbers.gpx"], cwd=tmp_path)
    got = page.execute_script("""
        const bytes = new Uint8Array(arguments[0]);
        const file = {name: 'numbers.gpx', read: (at, n) => bytes.subarray(at, at + n)};
        return window.gridwise.run(['numbers.gpx'], {file});""",
                              list(gpx.encode()))
    assert got["output"].encode() == expected
    assert got["diagnostics"].encode() == diagnostics


POSITIONS = [  # (typed text, the CLI's reading of it)
    ("53.13024, -3.98165", []),
    ("53°07'48.9\"N 3°58'53.9\"W", []),
    ("N 53 07.81 W 3 58.90", []),
    ("SH 67431 61098", []),
    ("sh6743161098", []),
    ("SH 674 611", []),
    ("267431 361098", ["--input", "en"]),
]


@pytest.mark.parametrize("text,reading", POSITIONS, ids=[p[0] for p in POSITIONS])
def test_typed_positions_show_the_cli_figures(page, text, reading):
    type_position(page, text)
    shown = figures(page)
    args = ["--datum", "wgs84", *reading, "--input-string", text]
    row = cli(args)[0].decode().rstrip("\n").split("\t")
    assert shown["Grid reference"] == row[0]
    assert shown["Easting, northing (m)"] == f"{row[1]} {row[2]}"
    assert shown["Latitude, longitude (degrees)"] == f"{row[3]}, {row[4]}"
    for digits, label in [(4, "8 figures"), (3, "6 figures"), (2, "4 figures")]:
        assert shown[label] == cli([*args, "-p", str(digits)])[0].decode().split("\t")[0]
    dms = cli([*args, "--angles", "dms"])[0].decode().rstrip("\n").split("\t")
    assert shown["Degrees, minutes, seconds"] == f"{dms[3]}, {dms[4]}"
    assert shown_message(page) == ""
    # The state is in the URL: the same link shows the same figures.
    page.get(page.current_url)
    WebDriverWait(page, 20).until(lambda d: figures(d).get("Grid reference") == row[0])


def test_pasted_position_and_osgb36(page):
    page.find_element(By.CSS_SELECTOR, "input[name=datum][value=osgb36]").click()
    page.execute_script("""
        const box = document.getElementById('position');
        box.value = arguments[0];
        box.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}));""",
                        "53.13024, -3.98165")
    row = cli(["--datum", "osgb36", "--input-string", "53.13024, -3.98165"])[0].decode().split("\t")
    assert figures(page)["Grid reference"] == row[0]
    assert "datum=osgb36" in page.current_url


# The last two keep their fields in the CLI's row (a reference, an easting
# and northing beyond OSTN15's cover): the message is the CLI's diagnostic.
@pytest.mark.parametrize("text", ["SH 6743 611", "95 -3", "SH", "hello", "HP 99 99",
                                  "5313024 -398165"])
def test_bad_input_gets_the_cli_message_and_no_figure(page, text):
    type_position(page, "SH 67431 61098")
    type_position(page, text)
    diagnostic = cli(["--datum", "wgs84", "--input", "auto", "--input-string", text])[2]
    expected = diagnostic.decode().rstrip("\n").removeprefix("gridwise-cli: <input-string>:1: ")
    assert shown_message(page) == expected
    assert figures(page) == {}
    assert page.find_element(By.ID, "position").get_attribute("aria-invalid") == "true"


@pytest.mark.parametrize("date,clock", [
    ("2005-06-21", "BST"), ("2024-03-31", "BST"), ("2024-10-27", "GMT"),
    ("1900-03-01", "GMT"),
    ("1944-06-06", "BDST"),  # wartime double summer time
    ("1970-01-15", "BST"),   # British Standard Time, 1968 to 1971
])
def test_sun_times_in_uk_time_and_ut(page, date, clock):
    page.execute_script("""const d = document.getElementById('date');
        d.value = arguments[0]; d.dispatchEvent(new Event('change'));""", date)
    type_position(page, "53.13024 -3.98165")
    def sun(clock):
        row = cli(["--datum", "wgs84", "--sun", date, "--sun-time", clock,
                   "--input-string", "53.13024 -3.98165"])[0]
        return ", ".join(row.decode().rstrip("\n").split("\t")[5:7])
    shown = figures(page)
    assert shown["Sunrise, sunset (UT)"] == sun("ut")
    assert shown["Sunrise, sunset (UK time)"] == sun("local")
    assert shown["Sunrise, sunset (UK time)"].endswith(f" {clock}")


# --- The OS's OSTN15 test points, typed into the page ---------------------

def read_rows(name):
    with open(os.path.join(OSTN15_TESTS, name), newline="") as f:
        return [row for row in list(csv.reader(f))[1:] if row]


def test_ostn15_test_points_to_the_millimetre(page):
    outputs = {r[0]: r for r in read_rows("test_etrs89_to_grid_output.csv")}
    for point, latitude, longitude, _ in read_rows("test_etrs89_to_grid_input.csv"):
        type_position(page, f"{latitude} {longitude}")
        easting, northing = figures(page)["Easting, northing (m)"].split()
        assert abs(float(easting) - float(outputs[point][1])) <= 0.001, point
        assert abs(float(northing) - float(outputs[point][2])) <= 0.001, point
    results = {r[0]: r for r in read_rows("test_grid_to_etrs89_output.csv") if r[1] == "RESULT"}
    for point, easting, northing, _ in read_rows("test_grid_to_etrs89_input.csv"):
        type_position(page, f"{easting} {northing}")
        latitude, longitude = figures(page)["Latitude, longitude (degrees)"].split(", ")
        # Printed to 9 decimals: within half a unit of the last, and 5e-8
        # degree: the OS's results for the way back follow its inverse series
        # alone, which misses by 4.8 mm (4.9e-8 degree) at TP31; the page, as
        # gridwise-cli, settles its answer.
        assert abs(float(latitude) - float(results[point][2])) <= 0.5e-9 + 5e-8, point
        assert abs(float(longitude) - float(results[point][3])) <= 0.5e-9 + 5e-8, point


# --- Files ----------------------------------------------------------------

SITES_CSV = (
    'id,name,grid ref,note\r\n'
    '1,"Snowdon, summit",SH 60986 54381,"said ""hello"""\r\n'
    '2,"Two\nlines",SH 66410 59370,\r\n'
    '3,typo,SH 123,\r\n'
    '4,short row\r\n'
    '5,Glyder Fach,SH 656 583,x\r\n'
)
WALK_GPX = """<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="phone" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="53.0685" lon="-4.0763"><name>Summit &amp; cairn</name></wpt>
  <trk><name>Snowdon</name><trkseg>
    <trkpt lat="53.0721" lon="-4.0706"><ele>980.5</ele><time>2024-06-21T04:31:00Z</time></trkpt>
    <trkpt lat="53.0685" lon="-4.0763"><ele>1085</ele><time>2024-06-21T04:43:00Z</time></trkpt>
    <trkpt lat="95" lon="-4.0763"></trkpt>
  </trkseg></trk>
</gpx>
"""


def downloaded(driver, before=None):
    """The bytes behind the download link once a conversion has finished."""
    WebDriverWait(driver, 60).until(lambda d: d.execute_script(
        "const a = document.getElementById('file-download');"
        "return !a.hidden && a.href !== arguments[0];", before))
    return bytes(driver.execute_async_script("""
        const done = arguments[0];
        fetch(document.getElementById('file-download').href)
          .then(r => r.arrayBuffer()).then(b => done(Array.from(new Uint8Array(b))));"""))


def drop_files(driver, files):
    """Drops files at once, each a (name, content) pair (content text, or bytes)."""
    driver.execute_script("""
        const transfer = new DataTransfer();
        for (const [name, content] of arguments[0])
          transfer.items.add(new File(
              [typeof content === 'string' ? content : new Uint8Array(content)], name));
        document.getElementById('drop-zone').dispatchEvent(
            new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                          [[name, content if isinstance(content, str) else list(content)]
                           for name, content in files])


def drop_file(driver, name, content):
    """Drops a file of that name holding content (text, or bytes)."""
    drop_files(driver, [(name, content)])


@pytest.mark.parametrize("name,content,output,how", [
    ("sites.csv", SITES_CSV, "", "choose"),
    ("sites.csv", SITES_CSV, "geojson", "drop"),
    ("walk.gpx", WALK_GPX, "", "drop"),
    ("walk.gpx", WALK_GPX, "gpx", "choose"),
])
def test_files_give_the_cli_bytes(page, tmp_path, name, content, output, how):
    path = tmp_path / name
    path.write_bytes(content.encode())
    page.execute_script("document.getElementById('file-format').value = arguments[0]", output)
    if how == "choose":
        page.find_element(By.ID, "file").send_keys(str(path))
    else:
        drop_file(page, name, content)
    got = downloaded(page)
    args = ["-j", "1", "--datum", "wgs84"] + (["--format", output] if output else [])
    expected, _, diagnostics = cli([*args, name], cwd=tmp_path)
    assert got == expected
    problems = page.find_element(By.ID, "file-problems")
    shown = problems.get_attribute("textContent") if problems.get_attribute("hidden") is None else ""
    assert shown.strip() == diagnostics.decode().strip()
    assert name in page.find_element(By.ID, "file-status").text


@pytest.mark.parametrize("name,content,output", [
    ("broken.gpx", '<gpx><wpt lat="53" lon="-4"></gpx>', ""),
    ("broken.gpx", '<gpx><wpt lat="53" lon="-4"></gpx>', "geojson"),  # an empty collection written
    ("no-columns.csv", "site,note\nSnowdon,summit\n", ""),
    ("excel.csv", "name,grid ref\nA,SH 60986 54381\n".encode("utf-16"), "gpx"),
])
def test_file_refused_whole_says_so_with_no_download(page, tmp_path, name, content, output):
    drop_file(page, "first.csv", "grid ref\nSH 60986 54381\n")
    downloaded(page)
    page.execute_script("document.getElementById('file-format').value = arguments[0]", output)
    drop_file(page, name, content)
    status = page.find_element(By.ID, "file-status")
    WebDriverWait(page, 30).until(lambda d: not d.find_element(By.ID, "file-cancel").is_displayed())
    assert status.text == f"{name} could not be converted: the message below says why."
    assert not page.find_element(By.ID, "file-download").is_displayed()
    (tmp_path / name).write_bytes(content if isinstance(content, bytes) else content.encode())
    _, code, diagnostics = cli(["--datum", "wgs84", name], cwd=tmp_path)
    assert code == 2
    assert page.find_element(By.ID, "file-problems").text == diagnostics.decode().strip()


def test_several_files_dropped_ask_for_one(page, tmp_path):
    # After a file converted: none of the dropped files is picked, and the
    # download shown stays, named.
    path = tmp_path / "sites.csv"
    path.write_bytes(SITES_CSV.encode())
    before = page.find_element(By.ID, "file-download").get_attribute("href")
    page.find_element(By.ID, "file").send_keys(str(path))
    downloaded(page, before)
    drop_files(page, [(name, "grid ref\nSH 60986 54381\n") for name in ("a.csv", "b.csv")])
    status = page.find_element(By.ID, "file-status")
    WebDriverWait(page, 20).until(lambda d: status.text.startswith("2 files were dropped"))
    assert status.text == ("2 files were dropped: drop or choose one file at a time. "
                           "The download below is still sites.csv's.")
    assert page.find_element(By.ID, "file-download").is_displayed()
    assert not page.find_element(By.ID, "file-progress").is_displayed()  # nothing converts


def test_same_file_chosen_again_converts_again(page, tmp_path):
    # After a conversion (here to change the output's form), choosing the same
    # file again converts it again.
    path = tmp_path / "sites.csv"
    path.write_bytes(SITES_CSV.encode())
    chooser = page.find_element(By.ID, "file")
    chooser.send_keys(str(path))
    first = downloaded(page)
    page.execute_script("document.getElementById('file-format').value = 'geojson'")
    before = page.find_element(By.ID, "file-download").get_attribute("href")
    chooser.send_keys(str(path))
    assert downloaded(page, before) == cli(["-j", "1", "--datum", "wgs84", "--format", "geojson",
                                            "sites.csv"], cwd=tmp_path)[0] != first


def test_file_progress_and_cancel(page):
    # Lines enough to take a while: the progress bar moves; a second file
    # dropped meanwhile takes the first one's place; Cancel stops it.
    # The lines are made in the page: 140 MB through WebDriver would take long.
    for name in ("many.txt", "more.txt"):
        page.execute_script("""
            const text = '53.1302400 -3.9816500\\n'.repeat(6000000);
            const transfer = new DataTransfer();
            transfer.items.add(new File([text], arguments[0]));
            document.getElementById('drop-zone').dispatchEvent(
                new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                            name)
        progress = page.find_element(By.ID, "file-progress")
        WebDriverWait(page, 30).until(lambda d: float(progress.get_attribute("value")) > 0)
    status = page.find_element(By.ID, "file-status")
    assert status.text == "Converting more.txt…"
    page.find_element(By.ID, "file-cancel").click()
    WebDriverWait(page, 10).until(lambda d: status.text.startswith("Cancelled"))
    assert status.text == "Cancelled: more.txt was not converted."
    assert not progress.is_displayed()
    assert not page.find_element(By.ID, "file-download").is_displayed()


# --- My position ----------------------------------------------------------

def test_my_position_from_the_browser(browser, site):
    open_page(browser, site)
    origin = site.url().rstrip("/")
    browser.execute_cdp_cmd("Browser.grantPermissions",
                            {"origin": origin, "permissions": ["geolocation"]})
    browser.execute_cdp_cmd("Emulation.setGeolocationOverride",
                            {"latitude": 53.13024, "longitude": -3.98165, "accuracy": 12})
    browser.find_element(By.ID, "locate").click()
    box = browser.find_element(By.ID, "position")
    WebDriverWait(browser, 20).until(lambda d: box.get_attribute("value") == "53.1302400, -3.9816500")
    assert "12 m" in browser.find_element(By.ID, "locate-status").text
    row = cli(["--datum", "wgs84", "--input-string", "53.13024 -3.98165"])[0].decode().split("\t")
    assert figures(browser)["Grid reference"] == row[0]


def test_my_position_refused(browser, site):
    open_page(browser, site)
    browser.execute_cdp_cmd("Browser.setPermission", {
        "origin": site.url().rstrip("/"), "permission": {"name": "geolocation"}, "setting": "denied"})
    browser.find_element(By.ID, "locate").click()
    status = browser.find_element(By.ID, "locate-status")
    WebDriverWait(browser, 20).until(lambda d: "not shared" in status.text)
    assert browser.find_element(By.ID, "position").get_attribute("value") == ""


def test_starts_without_decompression_stream(browser, site):
    """A browser without DecompressionStream (older Safari and Firefox)
    still gunzips the OSTN15 shifts, and GPS positions get their figures."""
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                            {"source": "delete window.DecompressionStream;"})
    open_page(browser, site, "?q=53.13024%20-3.98165")
    assert browser.execute_script("return typeof DecompressionStream") == "undefined"
    row = cli(["--datum", "wgs84", "--input-string", "53.13024 -3.98165"])[0].decode()
    assert figures(browser)["Grid reference"] == row.split("\t")[0]


# --- Offline, the map -----------------------------------------------------

def grid_drawn(driver):
    return driver.execute_script("""return [
        document.querySelectorAll('.leaflet-overlay-pane path').length,
        Array.from(document.querySelectorAll('.square-letters')).map(e => e.textContent)]""")


def test_offline_after_first_load(browser, site):
    open_page(browser, site)
    browser.execute_async_script("""const done = arguments[0];
        navigator.serviceWorker.ready.then(() => done());""")
    site.stop()
    try:
        open_page(browser, site, "?q=SH%2060986%2054381&datum=osgb36")
        assert figures(browser)["Grid reference"] == "SH 60986 54381"
        type_position(browser, "53.13024 -3.98165")
        row = cli(["--datum", "osgb36", "--input-string", "53.13024 -3.98165"])[0].decode()
        assert figures(browser)["Grid reference"] == row.split("\t")[0]
        browser.execute_script("document.getElementById('position').value = ''")
        paths, letters = grid_drawn(browser)
        assert paths >= 20 and {"SH", "TQ", "NN", "HP"} <= set(letters)
        WebDriverWait(browser, 20).until(
            lambda d: "not available" in d.find_element(By.ID, "map-note").text)
    finally:
        site.start()


def click_at(driver, x, y):
    """A mouse click at page pixel x, y (fractions kept), as a person's."""
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def test_map_click_gives_the_reference_there(page):
    type_position(page, "SH 67431 61098")
    time.sleep(1.0)  # the map's move and zoom animation
    # Click where the marker's centre is: the typed position.
    x, y = page.execute_script("""
        const marker = document.querySelector('.leaflet-overlay-pane path.leaflet-marker');
        marker.scrollIntoView({block: 'center'});
        const r = marker.getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];""")
    click_at(page, x, y)
    status = page.find_element(By.ID, "map-status")
    WebDriverWait(page, 10).until(lambda d: status.text.startswith("Clicked: "))
    match = re.fullmatch(r"Clicked: SH (\d{5}) (\d{5})", status.text)
    assert match, status.text
    # The map zooms to 13 for a position: a pixel is 156,543 m x cos(latitude) / 2^13;
    # the reference is cut to the metre.
    pixel = 156543.034 * math.cos(math.radians(53.13)) / 2 ** 13
    assert abs(int(match[1]) - 67431) <= pixel + 1
    assert abs(int(match[2]) - 61098) <= pixel + 1
    assert figures(page)["Grid reference"] == status.text.removeprefix("Clicked: ")


# --- For every person -----------------------------------------------------

def test_keyboard_and_names(page):
    box = page.find_element(By.ID, "position")
    assert box.accessible_name == "Position"
    page.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
    page.switch_to.active_element.send_keys(Keys.ENTER)  # the skip link
    assert page.switch_to.active_element == box
    page.switch_to.active_element.send_keys("SH 60 54")
    assert figures(page)["Grid reference"] == "SH 60000 54000"
    for element in page.find_elements(By.CSS_SELECTOR, "input, button, select"):
        if element.get_attribute("hidden") is None:
            assert element.accessible_name.strip(), element.get_attribute("outerHTML")


def test_copy_buttons(browser, site):
    open_page(browser, site, "?q=SH%2067431%2061098")
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": site.url().rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    shown = figures(browser)
    status = browser.find_element(By.ID, "copy-status")
    for label in ["Grid reference", "Degrees, minutes, seconds"]:
        browser.find_element(By.CSS_SELECTOR, f"button[aria-label^='Copy {label}:']").send_keys(Keys.ENTER)
        WebDriverWait(browser, 5).until(lambda d: status.text == f"Copied {shown[label]}")
        assert browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0])") == shown[label]
    # Other figures: the word about the copy goes with the ones it was about.
    type_position(browser, "SH 60 54")
    assert status.text == ""


def relative_luminance(rgb):
    channels = [c / 255 for c in rgb]
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def test_text_contrast(page):
    type_position(page, "SH 6743 611")  # the message shows too
    pairs = page.execute_script("""
        const colour = s => s.match(/[\\d.]+/g).slice(0, 3).map(Number);
        const background = e => {
          for (; e; e = e.parentElement) {
            const c = getComputedStyle(e).backgroundColor;
            if (c !== 'rgba(0, 0, 0, 0)' && c !== 'transparent') return colour(c);
          }
          return [255, 255, 255];
        };
        return Array.from(document.querySelectorAll(
            'h1, h2, label, legend, p, dt, button, a, output, .message'))
          .filter(e => e.offsetParent !== null && e.textContent.trim())
          .map(e => [e.tagName + '#' + e.id, colour(getComputedStyle(e).color), background(e)]);""")
    assert pairs
    for name, fg, bg in pairs:
        light, dark = sorted([relative_luminance(fg), relative_luminance(bg)], reverse=True)
        assert (light + 0.05) / (dark + 0.05) >= 4.5, name


@pytest.mark.parametrize("width,height", [(360, 740), (1280, 800)])
def test_screenshots(page, width, height):
    page.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    type_position(page, "SH 67431 61098")
    time.sleep(0.5)
    assert page.execute_script("return document.documentElement.scrollWidth") <= width
    os.makedirs(SHOTS, exist_ok=True)
    page.save_screenshot(os.path.join(SHOTS, f"page-{width}x{height}.png"))
    page.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

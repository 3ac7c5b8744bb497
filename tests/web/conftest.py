"""Fixtures of the page's browser tests: the built site served on localhost,
and headless Chromium driven by Selenium that reaches nothing else.

Environment (set by CTest): GRIDWISE_WEB_SITE, the built site;
GRIDWISE_CLI, the native gridwise-cli the page must agree with;
GRIDWISE_WEB_SHOTS, where screenshots go; GRIDWISE_OSTN15_TEST_DIR.
"""
import functools
import http.server
import os
import shutil
import subprocess
import tempfile
import threading

import pytest
from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SITE = os.environ["GRIDWISE_WEB_SITE"]
CLI = os.environ["GRIDWISE_CLI"]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """The site on a port of 127.0.0.1 that can be stopped and started
    again, to take the network away from a page that has loaded."""

    def __init__(self):
        self.port = 0
        self.server = None
        self.start()

    def start(self):
        handler = functools.partial(Quiet, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"


@pytest.fixture(scope="session")
def site():
    served = Site()
    yield served
    served.stop()


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage",
                 # Nothing beyond this machine: every other host fails to resolve
                 # (the map's tile host among them).
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    if os.path.exists("/usr/bin/chromium"):
        options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(options=options)
    driver.set_script_timeout(60)
    driver.set_window_size(1280, 800)
    return driver


class Chromium:
    """Chromium with a profile of its own, removed with it."""

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="gridwise-web-")
        self.driver = start_chromium(self.profile)
        return self.driver

    def __exit__(self, *exc):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


@pytest.fixture
def browser():
    """A fresh Chromium (no service worker, no permission left over from
    another test)."""
    with Chromium() as driver:
        yield driver


@pytest.fixture(scope="session")
def shared_browser():
    """One Chromium for the tests that only load the page and use it."""
    with Chromium() as driver:
        yield driver


def open_page(driver, site, query=""):
    """Loads the page and waits for window.gridwiseReady and the first figures."""
    driver.get(site.url(query))
    driver.execute_async_script(
        "window.gridwiseReady.then(() => arguments[0](), e => arguments[0](String(e)))")
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script("return document.body.classList.contains('ready')"))


def cli(args, cwd=None):
    """The native gridwise-cli's standard output, status and standard error."""
    run = subprocess.run([CLI, *args], cwd=cwd, capture_output=True)
    return run.stdout, run.returncode, run.stderr


@pytest.fixture
def page(shared_browser, site):
    open_page(shared_browser, site)
    return shared_browser


def figures(driver):
    """The figures shown: {label: value}."""
    terms = driver.find_elements(By.CSS_SELECTOR, "#figures dt")
    values = driver.find_elements(By.CSS_SELECTOR, "#figures dd output")
    return {t.text: v.text for t, v in zip(terms, values)}

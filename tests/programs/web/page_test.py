"""What the web version's browser tests share: Debian's chromium, headless, through the DevTools
protocol, the built site (VELMARIN_WEB_SITE) and the recorder (VELMARIN_RECORD) to compare it
with byte for byte. Without chromium or a built site the tests skip, with exit code 77 so that
ctest reports them as skipped.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from devtools import Browser, StaticSite  # noqa: E402,F401 (the tests take both from here)

SKIPPED = 77
SITE = Path(os.environ.get("VELMARIN_WEB_SITE", ""))
RECORDER = os.environ.get("VELMARIN_RECORD", "")
FAREWELL = Path(os.environ.get("VELMARIN_FAREWELL_FILE", ""))
CHROMIUM = os.environ.get("VELMARIN_CHROMIUM") or shutil.which("chromium") or ""

SCREEN_BYTES = 320 * 200

def missing_prerequisite():
    if not CHROMIUM:
        return "chromium is not installed (scripts/install-dependencies --tests installs it)"
    if not (SITE / "velmarin.wasm").is_file():
        return f"no web version in {SITE} (emscripten is not installed)"
    if not Path(RECORDER).is_file():
        return f"no recorder at {RECORDER}"
    return None


def record(*args, directory=None):
    """Runs the recorder on the site's picture files; returns (exit code, stdout, stderr)."""
    result = subprocess.run(
        [RECORDER, *args], cwd=directory or SITE, capture_output=True, text=True, timeout=120
    )
    return result.returncode, result.stdout, result.stderr


def recorded_frames(frames, *keys, more=(), exit_code=0):
    """The recorder's raw frames and trace for a frame list: ({frame: bytes}, trace text)."""
    with tempfile.TemporaryDirectory() as out:
        args = ["--dump", out, "--frames", frames, "--format", "raw", "--trace", f"{out}/trace"]
        for key in keys:
            args += ["--key", key]
        code, _, err = record(*args, *more)
        if code != exit_code:
            raise AssertionError(f"the recorder failed ({code}): {err}")
        dumps = {
            int(path.stem.split("-")[1]): path.read_bytes()
            for path in Path(out).glob("frame-*.raw")
        }
        return dumps, Path(f"{out}/trace").read_text()


def dac_to_8bit(value):
    return (value * 255 + 31) // 63


def rgba_of(raw):
    """A raw frame as the canvas should show it: each screen byte through the DAC, opaque."""
    dac = raw[SCREEN_BYTES:]
    colours = [
        bytes((dac_to_8bit(dac[i * 3]), dac_to_8bit(dac[i * 3 + 1]),
               dac_to_8bit(dac[i * 3 + 2]), 255))
        for i in range(256)
    ]
    return b"".join(colours[index] for index in raw[:SCREEN_BYTES])


def farewell_screen():
    """The farewell text as the 80 x 25 text screen shows it, rows without trailing blanks."""
    rows = FAREWELL.read_text().split("\n")
    if rows and rows[-1] == "":
        rows.pop()
    return [row.rstrip() for row in rows] + [""] * (25 - len(rows))


DONE = "document.title.startsWith('velmarin: ') && document.title"


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(CHROMIUM)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, site, query=""):
        self.browser.navigate(site.url + "index.html" + query)

    def wait_done(self, timeout):
        title = self.browser.wait_for(DONE, timeout)
        self.assertIsNotNone(title, "the run did not end in time")
        return title

    def text(self, element):
        return self.browser.evaluate(f"document.getElementById('{element}').textContent")

    def visible(self, element):
        return self.browser.evaluate(f"!document.getElementById('{element}').hidden")

    def bar_shown(self):
        """Whether the control bar is in sight (out of sight it is still in the page)."""
        return self.browser.evaluate("""(() => {
            const bar = document.getElementById('controls');
            return !bar.hidden && getComputedStyle(bar).opacity === '1'; })()""")

    def wait_mapped(self, timeout=20):
        """Until the page has the plain run's map: the timeline, the chapters, the seeks."""
        self.assertTrue(self.browser.wait_for("window.velmarin && window.velmarin.mapped", timeout),
                        "the page did not map the run")

    def text_screen_rows(self):
        return [row.rstrip() for row in self.text("text-screen").split("\n")[:25]]


def main():
    """Runs the cases named on the command line (all without), or skips them all."""
    why = missing_prerequisite()
    if why:
        print(f"skipped: {why}")
        sys.exit(SKIPPED)
    program = unittest.main(module="__main__", exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)

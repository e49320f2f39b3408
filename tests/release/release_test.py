"""The release's files as a user takes them home: the DOS zip by the scene's rules, the Debian
package and the tarball installed into scratch folders and played there, the web zip unpacked
and run in the page's check mode, and the sums.

Without VELMARIN_RELEASE_FILES the files are made from the build in VELMARIN_BUILD (CPack into a
temporary folder, then packaging/release_files.py); with it, that folder is checked, as
scripts/release does. The web case skips without chromium or a web build (exit code 77 when
every case skipped).
"""
import gzip
import hashlib
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "tests" / "programs" / "web"))
from devtools import Browser, StaticSite  # noqa: E402

SKIPPED = 77
VERSION = os.environ["VELMARIN_VERSION"]
BUILD = Path(os.environ.get("VELMARIN_BUILD", ""))
GIVEN_FILES = os.environ.get("VELMARIN_RELEASE_FILES", "")
PIECES = Path(os.environ.get("VELMARIN_PIECES", BUILD / "bin"))  # VELMARIN.COM and pictures
WEB_SITE = Path(os.environ.get("VELMARIN_WEB_SITE", BUILD / "web"))
FAREWELL = Path(os.environ.get("VELMARIN_FAREWELL_FILE", SOURCE / "content" / "farewell.txt"))
CHROMIUM = os.environ.get("VELMARIN_CHROMIUM") or shutil.which("chromium") or ""
PICTURES = [f"velmarin.{number:03d}" for number in range(1, 12)]

DOS_ZIP = f"velmarin-{VERSION}-dos.zip"
WEB_ZIP = f"velmarin-{VERSION}-web.zip"
DEB = f"velmarin_{VERSION}_amd64.deb"
TARBALL = f"velmarin-{VERSION}-linux-x86_64.tar.gz"


def farewell_text():
    return FAREWELL.read_text().replace("\r\n", "\n")


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"{command[0]} failed ({result.returncode}): {result.stderr}")


def release_files(packages, out):
    return subprocess.run([sys.executable, str(SOURCE / "packaging" / "release_files.py"),
                           "--version", VERSION, "--dos", str(PIECES), "--packages",
                           str(packages), "--web", str(WEB_SITE), "--out", str(out),
                           "--date", "0"], capture_output=True, text=True)


def make_release(into):
    packages = into / "packages"
    run(["cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(packages)])
    result = release_files(packages, into / "release")
    if result.returncode != 0:
        raise AssertionError(f"release_files.py failed ({result.returncode}): {result.stderr}")
    return into / "release"


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not GIVEN_FILES and not (WEB_SITE / "velmarin.wasm").is_file():
            raise unittest.SkipTest(f"no web version in {WEB_SITE} (emscripten is not installed)")
        cls.scratch = tempfile.TemporaryDirectory()
        cls.files = Path(GIVEN_FILES) if GIVEN_FILES else make_release(Path(cls.scratch.name))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def folder(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        return Path(folder.name)

    def play(self, program, where):
        """Runs an unpacked recorder to its end in `where`, without --dir."""
        result = subprocess.run([str(program)], cwd=where, capture_output=True, text=True,
                                timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, farewell_text())

    def test_the_folder_holds_the_five_files_and_their_sums(self):
        names = {DOS_ZIP, WEB_ZIP, DEB, TARBALL}
        self.assertEqual({path.name for path in self.files.iterdir()}, names | {"SHA256SUMS"})
        sums = {}
        for line in (self.files / "SHA256SUMS").read_text().splitlines():
            digest, name = line.split("  ")
            sums[name] = digest
        self.assertEqual(set(sums), names)
        for name, digest in sums.items():
            self.assertEqual(hashlib.sha256((self.files / name).read_bytes()).hexdigest(), digest,
                             name)

    def test_a_new_release_replaces_an_old_one_but_no_other_file(self):
        if GIVEN_FILES:
            self.skipTest("checks a given release folder")
        packages = Path(self.scratch.name) / "packages"
        out = self.folder() / "release"
        out.mkdir()
        (out / "velmarin-0.9.0-dos.zip").write_bytes(b"old")
        self.assertEqual(release_files(packages, out).returncode, 0)
        self.assertFalse((out / "velmarin-0.9.0-dos.zip").exists())
        self.assertEqual((out / DOS_ZIP).read_bytes(), (self.files / DOS_ZIP).read_bytes())
        (out / "notes.txt").write_text("mine")
        result = release_files(packages, out)
        self.assertEqual(result.returncode, 1)
        self.assertIn("holds other files (notes.txt)", result.stderr)
        self.assertEqual((out / "notes.txt").read_text(), "mine")
        self.assertTrue((out / DOS_ZIP).is_file())

    def test_the_dos_zip_holds_the_program_its_pictures_and_two_dos_texts(self):
        with zipfile.ZipFile(self.files / DOS_ZIP) as archive:
            names = archive.namelist()
            self.assertEqual(sorted(names), sorted(["VELMARIN.COM", "FILE_ID.DIZ", "VELMARIN.NFO"]
                                                   + [name.upper() for name in PICTURES]))
            if not GIVEN_FILES:
                for name in ["VELMARIN.COM"] + PICTURES:
                    self.assertEqual(archive.read(name.upper()), (PIECES / name).read_bytes(),
                                     name)
            texts = {name: archive.read(name) for name in ("FILE_ID.DIZ", "VELMARIN.NFO")}
        for name, most_lines, most_columns in (("FILE_ID.DIZ", 10, 45),
                                               ("VELMARIN.NFO", None, 80)):
            data = texts[name]
            self.assertTrue(data.endswith(b"\r\n"), name)
            self.assertNotIn(b"\n", data.replace(b"\r\n", b""), f"{name}: a bare line end")
            lines = data.decode("cp437").split("\r\n")[:-1]
            if most_lines:
                self.assertLessEqual(len(lines), most_lines, name)
            for number, line in enumerate(lines, 1):
                self.assertLessEqual(len(line), most_columns, f"{name}:{number}")
                self.assertTrue(all(c >= " " for c in line), f"{name}:{number}: a control byte")
            text = "\n".join(lines)
            self.assertIn(VERSION, text, name)
            self.assertIn("Escape", text, name)
        nfo = texts["VELMARIN.NFO"].decode("cp437")
        for topic in ("386", "VGA", "Escape", "VELMARIN.COM", "the Velmarin authors",
                      "MIT License", "Permission is hereby granted"):
            self.assertIn(topic, nfo)

    def test_the_debian_package_installs_into_a_scratch_root_and_plays_there(self):
        root = self.folder()
        subprocess.run(["dpkg-deb", "-x", str(self.files / DEB), str(root)], check=True)
        fields = subprocess.run(["dpkg-deb", "-f", str(self.files / DEB), "Package", "Version",
                                 "Architecture"], capture_output=True, text=True, check=True)
        self.assertEqual(fields.stdout.split("\n")[:3],
                         ["Package: velmarin", f"Version: {VERSION}", "Architecture: amd64"])
        usr = root / "usr"
        for name in PICTURES:
            self.assertTrue((usr / "share" / "velmarin" / name).is_file(), name)
        for page in ("velmarin.6.gz", "velmarin-record.6.gz"):
            text = gzip.decompress((usr / "share" / "man" / "man6" / page).read_bytes()).decode()
            self.assertTrue(text.startswith(".TH VELMARIN"), page)
            self.assertIn(VERSION, text.splitlines()[0], page)
        desktop = (usr / "share" / "applications" / "velmarin.desktop").read_text()
        self.assertIn("\nExec=velmarin\n", desktop)
        self.assertIn("\nIcon=velmarin\n", desktop)
        icon = usr / "share" / "icons" / "hicolor" / "128x128" / "apps" / "velmarin.png"
        self.assertEqual(icon.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        help_text = subprocess.run([str(usr / "bin" / "velmarin"), "--help"],
                                   capture_output=True, text=True)
        self.assertEqual(help_text.returncode, 0, help_text.stderr)
        self.play(usr / "bin" / "velmarin-record", self.folder())

    def test_the_tarball_plays_from_wherever_it_is_unpacked(self):
        place = self.folder()
        with tarfile.open(self.files / TARBALL) as archive:
            archive.extractall(place, filter="data")
        top = place / f"velmarin-{VERSION}-linux-x86_64"
        self.assertEqual(sorted(path.name for path in top.iterdir()), ["bin", "share"])
        self.play(top / "bin" / "velmarin-record", self.folder())

    def test_the_web_zip_unpacks_into_a_site_that_passes_the_check_mode(self):
        if not CHROMIUM:
            self.skipTest("chromium is not installed")
        place = self.folder()
        with zipfile.ZipFile(self.files / WEB_ZIP) as archive:
            archive.extractall(place)
        site = place / f"velmarin-{VERSION}-web"
        for name in ["index.html", "velmarin.js", "velmarin.wasm"] + PICTURES:
            self.assertTrue((site / name).is_file(), name)
        browser = Browser(CHROMIUM)
        try:
            with StaticSite(site) as served:
                browser.navigate(served.url + "index.html?clock=virtual&frames=1,700,17600,last")
                title = browser.wait_for(
                    "document.title.startsWith('velmarin: ') && document.title", 120)
                frames = browser.evaluate("document.getElementById('frames').textContent")
        finally:
            browser.close()
        self.assertEqual(title, "velmarin: done")
        self.assertEqual(frames, self.recorded_digests(site, "1,700,17600,last"))

    def recorded_digests(self, site, frames):
        """The check mode's lines for `frames` as the tarball's recorder makes them."""
        place = self.folder()
        with tarfile.open(self.files / TARBALL) as archive:
            archive.extractall(place, filter="data")
        recorder = place / f"velmarin-{VERSION}-linux-x86_64" / "bin" / "velmarin-record"
        dumps = self.folder()
        subprocess.run([str(recorder), "--dump", str(dumps), "--frames", frames, "--format",
                        "raw"], cwd=site, check=True, capture_output=True)
        return "".join(f"{int(path.stem.split('-')[1])} "
                       f"{hashlib.sha256(path.read_bytes()).hexdigest()}\n"
                       for path in sorted(dumps.glob("frame-*.raw")))


if __name__ == "__main__":
    result = unittest.main(exit=False).result
    ran = result.testsRun - len(result.skipped)
    sys.exit(0 if result.wasSuccessful() and ran else SKIPPED if result.wasSuccessful() else 1)

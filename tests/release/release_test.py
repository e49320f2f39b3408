"""The release's files as a user takes them home: the DOS zip by the scene's rules, the Debian
package and the tarball installed into scratch folders and played there, the web zip unpacked
and run in the page's check mode, and the sums.

Without VELMARIN_RELEASE_FILES the files are made from the build in VELMARIN_BUILD
(packaging/make_packages.py into a temporary folder, then packaging/release_files.py), and made
a second time under another umask and temporary folder to show that the packaging makes the same
bytes; with it, that folder is checked, as scripts/release does. Every archive is checked for
entries that do not belong, modes other than 0644 and 0755, and its licence; the package passes
lintian and its man pages and AppStream file their own checkers. The web case skips without
chromium or a web build (exit code 77 when every case skipped).
"""
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import types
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


LICENSE = (SOURCE / "LICENSE").read_text()
# The folders the package installs into; anything else in it does not belong there.
PACKAGE_FOLDERS = ("usr/games/", "usr/share/velmarin/", "usr/share/man/man6/",
                   "usr/share/doc/velmarin/", "usr/share/applications/",
                   "usr/share/icons/hicolor/", "usr/share/metainfo/", "usr/share/lintian/overrides/")
# lintian's pedantic information that a build may carry, and why: a debug build is not
# optimised, so the fortified calls are not used, nor are the immediate-operand string pieces
# the package's override speaks of made (the release's package is optimised, has both, and
# shows no information at all).
LINTIAN_ALLOWED = {"Debug": {"hardening-no-fortify-functions", "unused-override"}}


def last_commit_time():
    """The last commit's time, as scripts/release dates a release (read once: a commit made
    while the test runs must not date its two makings differently)."""
    result = subprocess.run(["git", "-C", str(SOURCE), "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "1766692463"


RELEASE_DATE = last_commit_time()


def release_date():
    return RELEASE_DATE


def release_files(packages, out):
    return subprocess.run([sys.executable, str(SOURCE / "packaging" / "release_files.py"),
                           "--version", VERSION, "--dos", str(PIECES), "--packages",
                           str(packages), "--web", str(WEB_SITE), "--out", str(out),
                           "--date", release_date()], capture_output=True, text=True)


def make_release(into, umask=0o022):
    """The release of this build in `into`/release, made under `umask` with `into` as the
    temporary folder."""
    packages = into / "packages"
    environment = dict(os.environ, TMPDIR=str(into))
    previous = os.umask(umask)
    try:
        made = subprocess.run([sys.executable, str(SOURCE / "packaging" / "make_packages.py"),
                               "--build", str(BUILD), "--out", str(packages), "--date",
                               release_date()], capture_output=True, text=True, env=environment)
        if made.returncode != 0:
            raise AssertionError(f"make_packages.py failed ({made.returncode}): {made.stderr}")
        result = release_files(packages, into / "release")
    finally:
        os.umask(previous)
    if result.returncode != 0:
        raise AssertionError(f"release_files.py failed ({result.returncode}): {result.stderr}")
    return into / "release"


def ar_members(data):
    """(name, bytes) of each member of an ar archive, as a .deb is."""
    if not data.startswith(b"!<arch>\n"):
        raise AssertionError("not an ar archive")
    members, at = [], 8
    while at < len(data):
        header = data[at:at + 60]
        name, size = header[:16].decode().strip().rstrip("/"), int(header[48:58])
        members.append((name, data[at + 60:at + 60 + size]))
        at += 60 + size + (size % 2)
    return members


def tar_entries(data):
    """{name: TarInfo} of a (compressed) tar archive, with the bytes of each file."""
    entries = {}
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for info in archive.getmembers():
            entries[info.name] = types.SimpleNamespace(
                mode=info.mode, uid=info.uid, gid=info.gid, uname=info.uname, gname=info.gname,
                isfile=info.isfile, data=archive.extractfile(info).read() if info.isfile() else None)
    return entries


def wrong_modes(modes):
    """The (name, mode) pairs whose mode is not 0644 for a file or 0755 for a folder or program."""
    return [(name, oct(mode)) for name, mode in modes if mode not in (0o644, 0o755)]


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not GIVEN_FILES and not (WEB_SITE / "velmarin.wasm").is_file():
            raise unittest.SkipTest(f"no web version in {WEB_SITE} (emscripten is not installed)")
        cls.scratch = tempfile.TemporaryDirectory()
        cls.files = Path(GIVEN_FILES) if GIVEN_FILES else make_release(Path(cls.scratch.name))
        # lintian takes a while and needs nothing else: it runs beside the other cases.
        cls.lintian = None
        if shutil.which("lintian"):
            cls.lintian = subprocess.Popen(
                ["lintian", "-I", "--pedantic", "--no-tag-display-limit", str(cls.files / DEB)],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    @classmethod
    def tearDownClass(cls):
        if cls.lintian and cls.lintian.poll() is None:
            cls.lintian.kill()
            cls.lintian.wait()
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

    def test_a_second_making_under_another_umask_gives_the_same_bytes(self):
        if GIVEN_FILES:
            self.skipTest("checks a given release folder")
        again = make_release(self.folder(), umask=0o077)
        # SHA256SUMS last, so that a difference names its file.
        names = sorted(path.name for path in self.files.iterdir())
        for name in sorted(names, key=lambda name: name == "SHA256SUMS"):
            self.assertEqual((again / name).read_bytes(), (self.files / name).read_bytes(), name)

    def test_every_archive_holds_only_its_own_entries_with_plain_modes_and_its_licence(self):
        with zipfile.ZipFile(self.files / DOS_ZIP) as archive:
            self.assertEqual(wrong_modes((i.filename, i.external_attr >> 16 & 0o7777)
                                         for i in archive.infolist()), [], DOS_ZIP)
            self.assertIn(LICENSE.split("\n\n")[2].split("\n")[0],
                          archive.read("VELMARIN.NFO").decode("cp437"))
        with zipfile.ZipFile(self.files / WEB_ZIP) as archive:
            self.assertEqual(wrong_modes((i.filename, i.external_attr >> 16 & 0o7777)
                                         for i in archive.infolist()), [], WEB_ZIP)
            folder = f"velmarin-{VERSION}-web/"
            self.assertEqual([n for n in archive.namelist() if not n.startswith(folder)], [])
            self.assertEqual(archive.read(folder + "LICENSE.txt").decode(), LICENSE)
        top = f"velmarin-{VERSION}-linux-x86_64"
        entries = tar_entries((self.files / TARBALL).read_bytes())
        self.assertEqual([n for n in entries if n != top and not n.startswith(top + "/")], [])
        self.assertEqual(wrong_modes((n, i.mode) for n, i in entries.items()), [], TARBALL)
        self.assertEqual({(i.uid, i.gid, i.uname, i.gname) for i in entries.values()},
                         {(0, 0, "root", "root")})
        self.assertEqual(entries[f"{top}/share/doc/velmarin/LICENSE"].data.decode(), LICENSE)
        readme = entries[f"{top}/README"].data.decode()
        for topic in (VERSION, "bin/velmarin", "What it needs", "prefix", "share/velmarin"):
            self.assertIn(topic, readme)

    def test_the_debian_package_holds_nothing_foreign(self):
        members = ar_members((self.files / DEB).read_bytes())
        self.assertEqual([name for name, _ in members],
                         ["debian-binary", "control.tar.xz", "data.tar.xz"])
        control = tar_entries(members[1][1])
        self.assertEqual(sorted(control), [".", "./control", "./md5sums"])
        data = tar_entries(members[2][1])
        foreign = []
        for name, entry in data.items():
            path = name[2:] + ("" if entry.isfile() else "/")
            if not (path in ("/", "usr/", "usr/share/") or path.startswith(PACKAGE_FOLDERS) or
                    not entry.isfile() and any(f.startswith(path) for f in PACKAGE_FOLDERS)):
                foreign.append(name)
        self.assertEqual(foreign, [])
        self.assertEqual(wrong_modes((n, i.mode) for n, i in data.items()), [], DEB)
        self.assertEqual({(i.uid, i.gid) for i in data.values()}, {(0, 0)})
        sums = dict(reversed(line.split("  ", 1))
                    for line in control["./md5sums"].data.decode().splitlines())
        files = {name[2:]: info.data for name, info in data.items() if info.isfile()}
        self.assertEqual(set(sums), set(files))
        for name, digest in sums.items():
            self.assertEqual(hashlib.md5(files[name]).hexdigest(), digest, name)
        copyright_text = files["usr/share/doc/velmarin/copyright"].decode()
        self.assertIn("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                      copyright_text)
        self.assertIn(" " + LICENSE.split("\n\n")[2].split("\n")[0], copyright_text)

    def test_lintian_finds_no_error_warning_or_unexplained_information(self):
        if not self.lintian:
            self.skipTest("lintian is not installed")
        out, err = self.lintian.communicate(timeout=300)
        build_type = ""
        if not GIVEN_FILES:
            cache = (BUILD / "CMakeCache.txt").read_text()
            build_type = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache, re.M).group(1)
        allowed = LINTIAN_ALLOWED.get(build_type, set())
        tags = [line for line in out.splitlines() if re.match(r"^[EWIPX]: ", line)]
        unexplained = [line for line in tags if line.split()[2] not in allowed
                       or line.startswith(("E:", "W:"))]
        self.assertEqual(unexplained, [], out + err)

    def test_the_man_pages_and_the_appstream_file_pass_their_checkers(self):
        root = self.folder()
        subprocess.run(["dpkg-deb", "-x", str(self.files / DEB), str(root)], check=True)
        share = root / "usr" / "share"
        for program in ("velmarin", "velmarin-record"):
            page = root / f"{program}.6"
            page.write_bytes(gzip.decompress((share / "man" / "man6" / f"{program}.6.gz")
                                             .read_bytes()))
            if shutil.which("mandoc"):
                lint = subprocess.run(["mandoc", "-T", "lint", "-W", "style", str(page)],
                                      capture_output=True, text=True)
                self.assertEqual(lint.stdout + lint.stderr, "", program)
            groff = subprocess.run(["groff", "-ww", "-man", "-z", str(page)],
                                   capture_output=True, text=True)
            self.assertEqual(groff.stderr, "", program)
            # Every option of --help is in the page, none lost on the way.
            help_text = subprocess.run([str(root / "usr" / "games" / program), "--help"],
                                       capture_output=True, text=True).stdout
            text = page.read_text().replace("\\-", "-")
            for option in sorted(set(re.findall(r"^  (--[a-z-]+)", help_text, re.M))):
                self.assertIn(f"\\fB{option}\\fR", text, f"{program}: {option}")
        if not shutil.which("appstreamcli"):
            self.skipTest("appstreamcli is not installed")
        metainfo = share / "metainfo" / "velmarin.metainfo.xml"
        result = subprocess.run(["appstreamcli", "validate", "--no-net", str(metainfo)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(f'<release version="{VERSION}"', metainfo.read_text())
        self.assertIn("<launchable type=\"desktop-id\">velmarin.desktop</launchable>",
                      metainfo.read_text())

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
        fields = subprocess.run(["dpkg-deb", "-f", str(self.files / DEB), "Maintainer",
                                 "Section"], capture_output=True, text=True, check=True).stdout
        self.assertEqual(fields, "Maintainer: Velmarin developers <velmarin@velmarin.invalid>\n"
                         "Section: games\n")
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
        help_text = subprocess.run([str(usr / "games" / "velmarin"), "--help"],
                                   capture_output=True, text=True)
        self.assertEqual(help_text.returncode, 0, help_text.stderr)
        self.play(usr / "games" / "velmarin-record", self.folder())

    def test_the_tarball_plays_from_wherever_it_is_unpacked(self):
        place = self.folder()
        with tarfile.open(self.files / TARBALL) as archive:
            archive.extractall(place, filter="data")
        top = place / f"velmarin-{VERSION}-linux-x86_64"
        self.assertEqual(sorted(path.name for path in top.iterdir()), ["README", "bin", "share"])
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

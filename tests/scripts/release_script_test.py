"""scripts/release in a stand-in repository (a git repository with the real release scripts and
stand-ins for the builds and the check): the files reach build/release-files only once checked,
a failed check leaves the earlier release as it was, one release at a time holds the tree, and
uncommitted changes are said."""
import fcntl
import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]

CMAKE = """#!/bin/sh
# --preset P -B FOLDER ...: a configured folder; --build FOLDER: the pieces a build makes.
if [ "$1" = --preset ]; then
  mkdir -p "$4"
  printf 'CMAKE_GENERATOR:INTERNAL=Ninja\\nCMAKE_PROJECT_VERSION:STATIC=1.0.0\\n' >"$4/CMakeCache.txt"
elif [ "$1" = --build ]; then
  mkdir -p "$2/bin"
  echo program >"$2/bin/VELMARIN.COM"
  for n in 001 002 003 004 005 006 007 008 009 010 011; do echo "$n" >"$2/bin/velmarin.$n"; done
fi
"""
WEB = "#!/bin/sh\nmkdir -p build/web && echo page >build/web/index.html && " \
    "echo wasm >build/web/velmarin.wasm\n"
PACKAGES = """#!/usr/bin/env python3
import sys
from pathlib import Path
out = Path(sys.argv[sys.argv.index("--out") + 1])
out.mkdir(parents=True, exist_ok=True)
(out / "velmarin_1.0.0_amd64.deb").write_text("deb " + open("version.txt").read())
(out / "velmarin-1.0.0-linux-x86_64.tar.gz").write_text("tarball")
"""
# Passes when CHECK says so, after noting the folder it was given.
CHECK = """import os, sys
open(os.environ["CHECKED_LOG"], "a").write(os.environ["VELMARIN_RELEASE_FILES"] + "\\n")
sys.exit(0 if os.environ.get("CHECK", "pass") == "pass" else 1)
"""


class ReleaseScript(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = Path(scratch.name) / "repo"
        for name in ("scripts/release", "scripts/configure-build", "packaging/release_files.py",
                     "packaging/dos/FILE_ID.DIZ", "packaging/dos/VELMARIN.NFO", "LICENSE"):
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(SOURCE / name, self.root / name)
        self.stand_in("scripts/install-dependencies", "#!/bin/sh\n")
        self.stand_in("scripts/web", WEB)
        self.stand_in("packaging/make_packages.py", PACKAGES)
        self.stand_in("tests/release/release_test.py", CHECK)
        self.tools = Path(scratch.name) / "tools"
        self.tools.mkdir()
        (self.tools / "cmake").write_text(CMAKE)
        (self.tools / "cmake").chmod(0o755)
        self.checked = Path(scratch.name) / "checked.log"
        (self.root / "version.txt").write_text("one")
        (self.root / ".gitignore").write_text("/build/\n")
        for command in (["init", "-q"], ["add", "-A"],
                        ["-c", "user.name=t", "-c", "user.email=t@t.invalid", "commit", "-qm",
                         "a commit"]):
            subprocess.run(["git", *command], cwd=self.root, check=True)
        self.out = self.root / "build" / "release-files"

    def stand_in(self, name, text):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        path.chmod(0o755)

    def release(self, check="pass"):
        env = dict(os.environ, PATH=f"{self.tools}:{os.environ['PATH']}", CHECK=check,
                   CHECKED_LOG=str(self.checked))
        return subprocess.run([str(self.root / "scripts" / "release")], cwd=self.root, env=env,
                              capture_output=True, text=True, timeout=120)

    def release_files(self):
        return {p.name: p.read_bytes() for p in self.out.iterdir()} if self.out.exists() else {}

    def leftovers(self):
        return sorted(p.name for p in (self.root / "build").iterdir()
                      if p.name.startswith((".release-files-", ".release-work.")))

    def test_checked_files_replace_the_release_and_unchecked_ones_never_do(self):
        first = self.release()
        self.assertEqual(first.returncode, 0, first.stderr)
        released = self.release_files()
        self.assertEqual(sorted(released), sorted(
            ["SHA256SUMS", "velmarin-1.0.0-dos.zip", "velmarin-1.0.0-web.zip",
             "velmarin_1.0.0_amd64.deb", "velmarin-1.0.0-linux-x86_64.tar.gz"]))
        for line in released["SHA256SUMS"].decode().splitlines():
            digest, name = line.split("  ")
            self.assertEqual(hashlib.sha256(released[name]).hexdigest(), digest, name)
        # It was checked where it was written, not in build/release-files.
        self.assertNotEqual(Path(self.checked.read_text().split()[0]), self.out)
        self.assertNotIn("warning", first.stderr)

        # A later commit whose files fail their check: the first release stays, whole.
        (self.root / "version.txt").write_text("two")
        subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t.invalid", "commit",
                        "-qam", "two"], cwd=self.root, check=True)
        failed = self.release(check="fail")
        self.assertEqual(failed.returncode, 1)
        self.assertIn("failed their check", failed.stderr)
        self.assertEqual(self.release_files(), released)
        self.assertEqual(self.leftovers(), [])

    def test_uncommitted_changes_are_said(self):
        (self.root / "version.txt").write_text("changed")
        result = self.release()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("release: warning: the work tree has changes that are not committed",
                      result.stderr)

    def test_one_release_at_a_time_in_a_tree(self):
        (self.root / "build").mkdir()
        with open(self.root / "build" / ".release.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            result = self.release()
        self.assertEqual(result.returncode, 1)
        self.assertIn("another scripts/release is running in this tree", result.stderr)
        self.assertEqual(self.release_files(), {})
        self.assertFalse(self.checked.exists())


if __name__ == "__main__":
    unittest.main()

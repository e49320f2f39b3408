"""scripts/play in a copy of the repository's layout whose build steps and window are stand-ins:
it answers --help without building, and plays in the caller's folder with the pictures of the
build's bin folder."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "play"

# Prints where it runs and its arguments, one a line.
WINDOW = '#!/bin/sh\nif [ "$1" = --help ]; then echo "usage: velmarin"; exit 0; fi\n' \
    'pwd\nfor a in "$@"; do echo "$a"; done\n'


class PlayScript(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = Path(scratch.name) / "repo"
        self.caller = Path(scratch.name) / "caller"
        self.caller.mkdir()
        (self.root / "scripts").mkdir(parents=True)
        for name in ("play", "configure-build"):
            shutil.copy(SCRIPT.parent / name, self.root / "scripts" / name)
        self.tools = Path(scratch.name) / "tools"
        self.tools.mkdir()
        self.bin = self.root / "build" / "release" / "bin"

    def stand_in(self, path, text):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        path.chmod(0o755)

    def play(self, *args):
        env = dict(os.environ, PATH=f"{self.tools}:{os.environ['PATH']}")
        return subprocess.run([str(self.root / "scripts" / "play"), *args], cwd=self.caller,
                              env=env, capture_output=True, text=True, timeout=60)

    def test_help_answers_without_building(self):
        for built in (False, True):
            if built:
                self.stand_in(self.bin / "velmarin", WINDOW)
            result = self.play("--help")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Usage: scripts/play", result.stdout)
            self.assertEqual("usage: velmarin" in result.stdout, built)
            self.assertEqual(sorted(p.name for p in self.root.iterdir()),
                             ["build", "scripts"] if built else ["scripts"])

    def test_the_window_plays_in_the_callers_folder_on_the_builds_pictures(self):
        self.stand_in(self.root / "scripts" / "install-dependencies", "#!/bin/sh\n")
        self.stand_in(self.tools / "cmake", "#!/bin/sh\n")
        self.stand_in(self.bin / "velmarin", WINDOW)
        cases = [
            ((), ["--dir", str(self.bin)]),
            (("--fullscreen",), ["--dir", str(self.bin), "--fullscreen"]),
            (("--dir", "/pictures"), ["--dir", "/pictures"]),
        ]
        for args, expected in cases:
            result = self.play(*args)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.splitlines(), [str(self.caller), *expected], args)


if __name__ == "__main__":
    unittest.main()

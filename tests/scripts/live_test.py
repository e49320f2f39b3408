"""scripts/live in a copy of the repository's layout whose build steps, file watcher and window
are stand-ins: a command line the window refuses ends it with 2 instead of waiting for edits, and
a window closed ends it with 0."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"

# Refuses a moment named bogus and any option it does not know, as velmarin does; else shows
# the demo until it is closed (here at once).
WINDOW = """#!/bin/sh
previous=
for argument in "$@"; do
  if [ "$previous" = --start ] && [ "$argument" = bogus ]; then
    echo "velmarin: unknown moment 'bogus'" >&2; exit 2
  fi
  case "$argument" in
    --dir|--save-place|--start|--paused|--fullscreen) ;;
    -*) echo "velmarin: unknown option '$argument'" >&2; exit 2 ;;
  esac
  previous=$argument
done
exit 0
"""


class LiveScript(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = Path(scratch.name) / "repo"
        for name in ("live", "configure-build"):
            self.stand_in(self.root / "scripts" / name, (SCRIPTS / name).read_text())
        self.stand_in(self.root / "scripts" / "install-dependencies", "#!/bin/sh\n")
        for folder in ("content", "frame", "video", "scenes", "platform", "programs"):
            (self.root / folder).mkdir()
        self.tools = Path(scratch.name) / "tools"
        self.stand_in(self.tools / "cmake", "#!/bin/sh\n")
        self.stand_in(self.tools / "inotifywait", "#!/bin/sh\nexec sleep 600\n")
        self.stand_in(self.root / "build" / "release" / "bin" / "velmarin", WINDOW)

    def stand_in(self, path, text):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        path.chmod(0o755)

    def test_the_first_windows_ending_decides(self):
        # (arguments, exit code, what it says last)
        cases = [(("bogus",), 2, "live: velmarin refused the command line (its message is above)"),
                 (("-5",), 2, "live: velmarin refused the command line (its message is above)"),
                 (("television", "--bogus"), 2, "live: velmarin refused the command line (its message is above)"),
                 (("television",), 0, "live: showing television, paused")]
        for args, code, last in cases:
            env = dict(os.environ, PATH=f"{self.tools}:{os.environ['PATH']}")
            result = subprocess.run([str(self.root / "scripts" / "live"), *args], env=env,
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, code, (args, result.stderr))
            self.assertEqual(result.stderr.strip().splitlines()[-1], last, args)


if __name__ == "__main__":
    unittest.main()

"""Each program's --help is the one list of its options (its man page is written from it); the
docs' option tables are held to it here: every option --help names is in the program's docs."""
import os
import re
import subprocess
import sys
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("VELMARIN_BIN", SOURCE / "build" / "test" / "bin"))
DOCS = {"velmarin": ["docs/window.md"], "velmarin-record": ["docs/recorder.md", "docs/video.md"]}


class OptionDocs(unittest.TestCase):
    def test_every_option_of_help_is_in_the_docs(self):
        for program, pages in DOCS.items():
            if not (BIN / program).is_file():
                continue
            help_text = subprocess.run([str(BIN / program), "--help"], capture_output=True,
                                       text=True, timeout=60).stdout
            options = sorted(set(re.findall(r"^  (--[a-z][a-z-]*)", help_text, re.M)))
            self.assertTrue(options, f"{program} --help names no option")
            docs = "".join((SOURCE / page).read_text() for page in pages)
            missing = [o for o in options if not re.search(re.escape(o) + r"(?![a-z-])", docs)]
            self.assertEqual(missing, [], f"{program}'s options missing from {', '.join(pages)}")


if __name__ == "__main__":
    sys.exit(unittest.main())

"""The art tools still make every committed picture and font: each picture a tool lists is drawn
into a scratch folder and compared byte for byte with its file in content/, and every file there
is one that a tool makes. The committed files are the reference, so art that changes with its
tool passes and a tool that drifts from its art fails."""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("VELMARIN_BIN", SOURCE / "build" / "test" / "bin"))
CONTENT = SOURCE / "content"
TOOLS = ["velmarin-art-opening", "velmarin-art-finale", "velmarin-art-television",
         "velmarin-art-fonts"]


def listed(tool):
    """(name, number or None) of each picture `tool --list` names."""
    text = subprocess.run([str(BIN / tool), "--list"], capture_output=True, text=True,
                          check=True).stdout
    pictures = []
    for line in text.split("pictures:\n", 1)[1].splitlines():
        match = re.match(r"^  (\S+)\s.*?(?:\(velmarin-(\d{3})\))?", line)
        number = re.search(r"\(velmarin-(\d{3})\)", line)
        if match:
            pictures.append((match.group(1), number.group(1) if number else None))
    return pictures


def committed_file(tool, name, number):
    """The file in content/ that `tool`'s picture `name` is kept as."""
    if tool == "velmarin-art-fonts":
        return CONTENT / "fonts" / f"{name}.png"
    pictures = sorted((CONTENT / "pictures").glob("velmarin-[0-9][0-9][0-9]-*.png"))
    found = [p for p in pictures if (number and p.name.startswith(f"velmarin-{number}-")) or
             (not number and re.fullmatch(rf"velmarin-\d{{3}}-(.*-)?{re.escape(name)}\.png",
                                          p.name))]
    return found[0] if len(found) == 1 else None


@unittest.skipUnless(all((BIN / tool).is_file() for tool in TOOLS), f"no art tools in {BIN}")
class ArtTools(unittest.TestCase):
    def test_every_picture_and_font_is_what_its_tool_draws(self):
        table = [(tool, name, committed_file(tool, name, number))
                 for tool in TOOLS for name, number in listed(tool)]
        for tool, name, kept in table:
            self.assertIsNotNone(kept, f"{tool} {name}: no single committed file")
        kept_files = {kept for _, _, kept in table}
        committed = set((CONTENT / "pictures").glob("*.png")) | set((CONTENT / "fonts").glob("*.png"))
        self.assertEqual(sorted(p.name for p in committed - kept_files), [],
                         "committed pictures no tool makes")
        with tempfile.TemporaryDirectory() as scratch:
            def draw(row):
                tool, name, kept = row
                out = Path(scratch) / f"{tool}-{name}.png"
                result = subprocess.run([str(BIN / tool), name, str(out)], capture_output=True,
                                        text=True, timeout=240)
                return row, result, out
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                for (tool, name, kept), result, out in pool.map(draw, table):
                    with self.subTest(picture=kept.name):
                        self.assertEqual(result.returncode, 0, f"{tool} {name}: {result.stderr}")
                        self.assertTrue(out.read_bytes() == kept.read_bytes(),
                                        f"{tool} {name} no longer makes {kept.relative_to(SOURCE)}")


if __name__ == "__main__":
    sys.exit(unittest.main())

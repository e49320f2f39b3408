"""packaging/man_page.py on small --help texts of the shapes the programs print: every entry kept
whole, headings made sections, the exit codes their own section, roff's special characters
escaped; and the page it writes passes mandoc's and groff's checks."""
import shutil
import subprocess
import sys
import tempfile
import types
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
man_page = types.ModuleType("man_page")
exec(compile((SOURCE / "packaging" / "man_page.py").read_text(), "man_page.py", "exec"),
     man_page.__dict__)

HELP = """\
usage: demo [options]
Plays a demo.
  --dir DIR           folder holding the pictures (default: the current one
                      when it holds them)
  --video-from MOMENT the video starts after MOMENT
  --key FRAME:NAME    NAME is esc, a-z, or a make code 0xNN
  --stats             report on exit
Keys (the demo itself only answers Escape, and no other key
reaches it):
  Escape              ends the demo
  Page Down, Page Up  the next scene; back
Without --key ...:esc, Escape is pressed late.

.starts with a dot and has a \\backslash
Exit code: 0; 2 for a bad command
line.
"""
EXTRA = """[NAME]
plays a demo
[SEE ALSO]
.BR other (6)
"""


class ManPage(unittest.TestCase):
    def test_help_texts_become_sections(self):
        text = man_page.page(HELP, EXTRA, "9.9", "2026-12-25")
        # (what, a piece the page must hold)
        cases = [
            ("title", '.TH DEMO 6 "2026-12-25" "Velmarin 9.9" "Games"'),
            ("name", "demo \\- plays a demo"),
            ("an option and its continued text",
             ".TP\n\\fB\\-\\-dir\\fR \\fIDIR\\fR\nfolder holding the pictures (default: the "
             "current one when it holds them)"),
            ("a term one space short of the column",
             ".TP\n\\fB\\-\\-video\\-from\\fR \\fIMOMENT\\fR\nthe video starts after MOMENT"),
            ("spaces kept in a sentence", "NAME is esc, a\\-z, or a make code 0xNN"),
            ("a heading's remark over two lines",
             ".SH KEYS\nThe demo itself only answers Escape, and no other key reaches it."),
            ("a key", ".TP\n\\fBPage Down, Page Up\\fR\nthe next scene; back"),
            ("a free line in the description", "Without \\-\\-key ...:esc, Escape is pressed"),
            ("a leading dot and a backslash", "\\&.starts with a dot and has a \\ebackslash"),
            ("the exit codes", '.SH "EXIT STATUS"\n0; 2 for a bad command line.'),
            ("an extra section", ".SH \"SEE ALSO\"\n.BR other (6)"),
        ]
        for what, piece in cases:
            self.assertIn(piece, text, what)
        order = [text.index(f"\n.SH {title}") for title in
                 ("DESCRIPTION", "OPTIONS", "KEYS", '"EXIT STATUS"', '"SEE ALSO"')]
        self.assertEqual(order, sorted(order))

    def test_bad_inputs_are_refused_with_a_reason(self):
        cases = [("no usage line", "Plays a demo.\n", EXTRA, "usage: NAME"),
                 ("no name", HELP, "[SEE ALSO]\nx\n", "[NAME]"),
                 ("an unknown section", HELP, EXTRA + "[BUGS AND MORE]\nx\n", "unknown section"),
                 ("text before a section", HELP, "stray\n" + EXTRA, "before the first")]
        for what, help_text, extra, words in cases:
            with self.assertRaises(man_page.HelpError, msg=what) as raised:
                man_page.page(help_text, extra, "9.9", "2026-12-25")
            self.assertIn(words, str(raised.exception), what)

    @unittest.skipUnless(shutil.which("mandoc"), "mandoc is not installed")
    def test_the_page_passes_mandoc_and_groff(self):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "demo.6"
            page.write_text(man_page.page(HELP, EXTRA, "9.9", "2026-12-25"))
            for command in (["mandoc", "-T", "lint", "-W", "style", str(page)],
                            ["groff", "-ww", "-man", "-z", str(page)]):
                result = subprocess.run(command, capture_output=True, text=True)
                self.assertEqual(result.stdout + result.stderr, "", command[0])

    def test_the_date_is_the_changelogs_newest(self):
        changelog = (SOURCE / "packaging" / "debian" / "changelog").read_text()
        date = man_page.changelog_date(changelog)
        metainfo = (SOURCE / "packaging" / "velmarin.metainfo.xml").read_text()
        version = changelog.split("(", 1)[1].split(")", 1)[0]
        # The AppStream file's newest release is the changelog's.
        self.assertIn(f'<release version="{version}" date="{date}"/>', metainfo)
        self.assertRegex(date, r"^\d{4}-\d\d-\d\d$")


if __name__ == "__main__":
    sys.exit(unittest.main())

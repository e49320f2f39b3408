"""The README and docs/ render as Markdown as they read: every code fence closed by a fence of
its own kind, every table's rows as wide as its header, with its separator row beneath it."""
import re
import sys
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})(.*)$")
SEPARATOR = re.compile(r"^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$")


def cells(row):
    """The cells of a table row: split at pipes that no backslash escapes."""
    row = row.strip()
    row = row[1:] if row.startswith("|") else row
    row = row[:-1] if row.endswith("|") and not row.endswith("\\|") else row
    return re.split(r"(?<!\\)\|", row)


def problems(text):
    """Lines (numbered from 1) where the Markdown does not render as written."""
    found, fence, table = [], None, None
    lines = text.split("\n")
    for number, line in enumerate(lines, 1):
        match = FENCE.match(line)
        if fence:
            # Closed by a fence of the same character at least as long, with nothing after it.
            if match and match.group(1)[0] == fence[1][0] and len(match.group(1)) >= len(
                    fence[1]) and not match.group(2).strip():
                fence = None
            elif match and match.group(2).strip() and match.group(1)[0] == fence[1][0]:
                found.append(f"{number}: a code fence opened inside the one of line {fence[0]}, "
                             "which is not closed before it")
            continue
        if match and not (match.group(1)[0] == "`" and "`" in match.group(2)):
            fence = (number, match.group(1))
            table = None
            continue
        if line.lstrip().startswith("|"):
            if table is None:
                table = (number, len(cells(line)))
                following = lines[number] if number < len(lines) else ""
                if not SEPARATOR.match(following):
                    found.append(f"{number}: a table header without a separator row under it")
            elif len(cells(line)) != table[1]:
                found.append(f"{number}: {len(cells(line))} cells in a table of {table[1]} "
                             f"columns (its header at line {table[0]})")
        else:
            table = None
    if fence:
        found.append(f"{fence[0]}: a code fence that is never closed")
    return found


class Markdown(unittest.TestCase):
    def test_the_checker_finds_what_breaks_rendering(self):
        cases = [
            ("```sh\ncode\n```\ntext\n", []),
            ("```sh\ncode\n", ["1: a code fence that is never closed"]),
            ("````\n```\nstill code\n````\n", []),
            ("~~~\n```\n~~~\n", []),
            ("```sh\nstep\n\n```sh\nmore\n```\n",
             ["4: a code fence opened inside the one of line 1, which is not closed before it"]),
            ("| a | b |\n|---|:-:|\n| 1 | 2 |\n", []),
            ("| a | b |\n|---|---|\n| 1 | 2 | 3 |\n",
             ["3: 3 cells in a table of 2 columns (its header at line 1)"]),
            ("| a | b |\n| 1 | 2 |\n", ["1: a table header without a separator row under it"]),
            ("| a `x\\|y` | b |\n|---|---|\n| 1 | 2 |\n", []),
        ]
        for text, expected in cases:
            self.assertEqual(problems(text), expected, text)

    def test_the_readme_and_the_docs_render(self):
        files = [SOURCE / "README.md", SOURCE / "content" / "README.md",
                 *sorted((SOURCE / "docs").glob("*.md"))]
        for path in files:
            with self.subTest(file=path.name):
                self.assertEqual(problems(path.read_text()), [], path.relative_to(SOURCE))


if __name__ == "__main__":
    sys.exit(unittest.main())

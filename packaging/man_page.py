#!/usr/bin/env python3
"""Writes a program's manual page from its --help, with hand-written sections from a file beside it.

  man_page.py --program PATH --extra FILE --version V --changelog FILE --out FILE

The page's options, keys and exit codes are the program's own --help, so that an option added to
the program is in its page at the next build. --help is read in its usual shape:

  usage: NAME [options]
  One or more lines of description.
  <2 spaces>TERM<2 or more spaces>TEXT       an entry (an option, or a key under a heading)
  <spaces to TEXT's column>MORE TEXT          the entry goes on
  Heading (a remark):                         a section of entries of its own, e.g. the keys
  Exit code: ...                              the EXIT STATUS section
  Any other line                              a paragraph of the description

--extra holds sections in help2man's include format: a line "[SECTION NAME]" and roff text after
it; NAME's text is the page's one-line summary. The date is that of the changelog's newest entry,
the day this version was made, so that the same sources make the same page.
"""
import argparse
import email.utils
import re
import subprocess
import sys
from pathlib import Path

# Sections in the order man-pages(7) gives them.
ORDER = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "ENVIRONMENT", "FILES",
         "EXIT STATUS", "EXAMPLES", "SEE ALSO"]
ENTRY = re.compile(r"^  (\S.*?)(?:\s{2,}|$)(.*)$")
HEADING = re.compile(r"^(\S[^:]*?)(?: \((.*)\))?:\s*$")
WIDTH = 78


class HelpError(Exception):
    pass


def roff_text(text):
    """Plain text as roff: backslashes and hyphens escaped, no line taken for a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def roff_lines(text):
    """`text` as roff lines of at most WIDTH characters, split between words."""
    lines, line = [], ""
    for word in roff_text(text).split():
        if line and len(line) + 1 + len(word) > WIDTH:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(line)
    # A line that a word turned into a request or a control line stays text.
    return "\n".join("\\&" + l if l.startswith((".", "'")) else l for l in lines)


def option_term(term):
    """'--dir DIR' as bold name, italic argument; a key's name as bold."""
    if not term.startswith("-"):
        return f"\\fB{roff_text(term)}\\fR"
    words = []
    for word in term.split(" "):
        name, equals, value = word.partition("=")
        if word.startswith("-"):
            words.append(f"\\fB{roff_text(name)}\\fR" + (f"=\\fI{roff_text(value)}\\fR" if equals else ""))
        else:
            words.append(f"\\fI{roff_text(word)}\\fR")
    return " ".join(words)


def text_column(lines):
    """The column where entries' texts begin: the most common one after a term and a gap."""
    columns = {}
    for line in lines:
        match = ENTRY.match(line)
        if match and match.group(2):
            columns[match.start(2)] = columns.get(match.start(2), 0) + 1
    return max(columns, key=lambda c: (columns[c], -c)) if columns else None


def parse_help(text):
    """{'name', 'synopsis', 'description': [paragraphs], 'sections': [(title, remark, entries)],
    'exit': paragraph}; an entry is [term, text]."""
    lines = text.rstrip("\n").split("\n")
    usage = re.match(r"^[Uu]sage: (\S+)(.*)$", lines[0]) if lines else None
    if not usage:
        raise HelpError("--help does not begin with 'usage: NAME ...'")
    column = text_column(lines)
    # A heading whose remark runs on to the next line ('Keys (the player's; ...\n these):') is
    # one line here.
    joined = lines[:1]
    for line in lines[1:]:
        previous = joined[-1]
        if (len(joined) > 1 and previous[:1].strip() and line[:1].strip()
                and previous.count("(") > previous.count(")")):
            joined[-1] = previous + " " + line
        else:
            joined.append(line)
    lines = joined
    result = {"name": usage.group(1), "synopsis": usage.group(2).strip(), "description": [],
              "sections": [("OPTIONS", "", [])], "exit": ""}
    entries = result["sections"][0][2]
    paragraph = None  # the list of lines a free line goes on
    for line in lines[1:]:
        if not line.strip():
            paragraph = None
            continue
        entry = ENTRY.match(line)
        indent = len(line) - len(line.lstrip(" "))
        if column and entries and indent >= column and paragraph is None:
            entries[-1][1] += " " + line.strip()
            continue
        if entry:
            # A term one space short of the column ('--video-from MOMENT the ...') is split there.
            if column and len(line) > column and line[column - 1] == " " and line[2:column].strip():
                term, rest = line[2:column].strip(), line[column:].strip()
            else:
                term, rest = entry.group(1), entry.group(2)
            entries.append([term, rest])
            paragraph = None
            continue
        heading = HEADING.match(line)
        if heading:
            entries = []
            result["sections"].append((heading.group(1).upper(), heading.group(2) or "", entries))
            paragraph = None
            continue
        if line.startswith("Exit code:") or line.startswith("Exit status:"):
            result["exit"] = line.split(":", 1)[1].strip()
            paragraph = "exit"
            continue
        if paragraph == "exit":
            result["exit"] += " " + line.strip()
        elif paragraph is not None:
            paragraph.append(line.strip())
        else:
            paragraph = [line.strip()]
            result["description"].append(paragraph)
    result["description"] = [" ".join(p) for p in result["description"]]
    return result


def parse_extra(text):
    """{SECTION: roff text} from an include file."""
    sections, name = {}, None
    for line in text.split("\n"):
        match = re.match(r"^\[([^\]]+)\]\s*$", line)
        if match:
            name = match.group(1).strip().upper()
            sections[name] = ""
        elif name is not None:
            sections[name] += line + "\n"
        elif line.strip() and not line.startswith(".\\\""):
            raise HelpError(f"text before the first [SECTION]: {line!r}")
    return {name: body.strip("\n") for name, body in sections.items()}


def changelog_date(changelog):
    """The newest entry's date, as YYYY-MM-DD, from a Debian changelog's first trailer line."""
    for line in changelog.split("\n"):
        if line.startswith(" -- "):
            stamp = email.utils.parsedate_to_datetime(line.split(">", 1)[1].strip())
            return stamp.strftime("%Y-%m-%d")
    raise HelpError("the changelog has no ' -- NAME <ADDRESS>  DATE' line")


def page(help_text, extra_text, version, date):
    parsed = parse_help(help_text)
    extra = parse_extra(extra_text)
    name = parsed["name"]
    if "NAME" not in extra:
        raise HelpError("the extra sections have no [NAME] line")
    unknown = sorted(set(extra) - set(ORDER))
    if unknown:
        raise HelpError(f"unknown section [{unknown[0]}] (known: {', '.join(ORDER)})")
    body = {"NAME": f"{roff_text(name)} \\- {roff_text(extra['NAME'])}",
            "SYNOPSIS": f".B {roff_text(name)}\n" + "\n".join(
                f".RI {word}" if word.startswith("[") else roff_text(word)
                for word in parsed["synopsis"].split())}
    description = [roff_lines(p) for p in parsed["description"]]
    if "DESCRIPTION" in extra:
        description.append(extra["DESCRIPTION"])
    body["DESCRIPTION"] = "\n.PP\n".join(description)
    for title, remark, entries in parsed["sections"]:
        if not entries:
            continue
        parts = [roff_lines(remark[0].upper() + remark[1:] + ".")] if remark else []
        parts += [f".TP\n{option_term(term)}\n{roff_lines(text)}" for term, text in entries]
        body[title] = "\n".join(parts)
    if parsed["exit"]:
        body["EXIT STATUS"] = roff_lines(parsed["exit"][0].upper() + parsed["exit"][1:])
    for title, text in extra.items():
        if title in ("NAME", "DESCRIPTION"):
            continue
        body[title] = f"{body[title]}\n.PP\n{text}" if title in body else text
    titles = [t for t in ORDER if t in body] + [t for t in body if t not in ORDER]
    out = [f'.TH {roff_text(name.upper())} 6 "{date}" "Velmarin {version}" "Games"']
    for title in titles:
        out.append(f'.SH {title}' if " " not in title else f'.SH "{title}"')
        out.append(body[title])
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for option in ("--program", "--extra", "--version", "--changelog", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    try:
        run = subprocess.run([args.program, "--help"], capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            raise HelpError(f"{args.program} --help ended with {run.returncode}: {run.stderr}")
        text = page(run.stdout, Path(args.extra).read_text(), args.version,
                    changelog_date(Path(args.changelog).read_text()))
    except (HelpError, OSError, subprocess.TimeoutExpired) as error:
        print(f"man_page: {args.program}: {error}", file=sys.stderr)
        return 1
    out = Path(args.out)
    scratch = out.with_name(f".{out.name}.new")
    scratch.write_text(text)
    scratch.replace(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())

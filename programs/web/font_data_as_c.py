#!/usr/bin/env python3
"""Rewrites the generated font data (C++) as C for the web build.

Its glyphs initialise the flexible array member of video/glyph.h, a GNU extension that the clang
of Debian's emscripten accepts in C only. The record types come from glyph.h and the table sizes
from content/fonts.h, so the C file lays out the same bytes under the same symbol names.

Usage: font_data_as_c.py FONT_DATA_CPP GLYPH_HEADER FONTS_HEADER OUTPUT_C
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "files"))
from whole_file import write_whole  # noqa: E402


def fail(message):
    sys.exit("font_data_as_c: " + message)


def prelude(glyph_header, fonts_header):
    glyph = re.search(r"struct Glyph \{[^}]*\};", glyph_header)
    table = re.search(r"template <int (\w+)>\s*struct FontTable \{([^}]*)\};", glyph_header)
    sizes = re.findall(r"constexpr int (\w+) = (\d+);", fonts_header)
    if not glyph or not table or not sizes:
        fail("the glyph records or the font sizes are not where they were")
    members = " ".join(table.group(2).split())
    lines = ["#include <stdint.h>", "", "/* From video/glyph.h. */"]
    lines.append("typedef " + glyph.group(0)[:-1] + " Glyph;")
    lines.append(f"#define FontTable({table.group(1)}) struct {{ {members} }}")
    lines += ["", "/* From content/fonts.h. */"]
    lines += [f"enum {{ {name} = {value} }};" for name, value in sizes]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 5:
        fail("usage: font_data_as_c.py FONT_DATA_CPP GLYPH_HEADER FONTS_HEADER OUTPUT_C")
    data_path, glyph_path, fonts_path, output = sys.argv[1:]
    with open(data_path) as f:
        data = f.read()
    with open(glyph_path) as f:
        glyph_header = f.read()
    with open(fonts_path) as f:
        fonts_header = f.read()
    include = '#include "content/fonts.h"\n'
    if include not in data:
        fail(data_path + " does not include content/fonts.h")
    data = data.replace(include, prelude(glyph_header, fonts_header))
    data = re.sub(r"FontTable<(\w+)>", r"FontTable(\1)", data)
    try:
        write_whole(output, data)
    except OSError as error:
        fail(f"cannot write {output}: {error.strerror}")


if __name__ == "__main__":
    main()

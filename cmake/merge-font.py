#!/usr/bin/python3
"""Joins the files a face is shipped in, one per script, into one font file:

    merge-font.py OUTPUT.ttf INPUT.woff...

The font database takes one file of a family and style, so a face split by script draws only the
script of the file it took. Run with Debian's Python, whose fontTools package scripts/setup installs.
"""
import os
import sys
import tempfile

from fontTools import merge
from fontTools.ttLib import TTFont


def main(output, inputs):
    with tempfile.TemporaryDirectory() as folder:
        plain = []
        for number, path in enumerate(inputs):
            font = TTFont(path)
            font.flavor = None
            target = os.path.join(folder, "%d.ttf" % number)
            font.save(target)
            plain.append(target)
        merged = merge.Merger().merge(plain)
        merged.save(output + ".new")
    os.replace(output + ".new", output)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))

#!/usr/bin/python3
"""Joins the files a face is shipped in, one per script, into one font file:

    merge-font.py [--line-height EM] OUTPUT.ttf INPUT.woff...

The font database takes one file of a family and style, so a face split by script draws only the
script of the file it took. Each weight is named as a style of one family (the typographic
family and style names), where the packages name each weight a family of its own ("Ubuntu
Medium"): so a text of that family at weight 500 finds the medium face, not the regular one.
--line-height sets the joined face's line height (ascent and descent
scaled alike) for a face whose own lines are far taller than the faces beside it. Run with
Debian's Python, whose fontTools package scripts/setup installs.
"""
import os
import sys
import tempfile

from fontTools import merge
from fontTools.ttLib import TTFont


def set_line_height(font, em):
    units = font["head"].unitsPerEm
    hhea, os2 = font["hhea"], font["OS/2"]
    share = hhea.ascent / float(hhea.ascent - hhea.descent)
    ascent = round(em * units * share)
    descent = round(em * units) - ascent
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent


# The words that make a weight's own family name out of the face's, heaviest spelling first.
WEIGHT_WORDS = ("ExtraLight", "ExtraBold", "SemiBold", "Thin", "Light", "Medium", "Black")


def name_as_style_of_one_family(font):
    names = font["name"]
    family = names.getDebugName(1) or ""
    for word in WEIGHT_WORDS:
        if family.endswith(" " + word):
            names.setName(family[: -len(word) - 1], 16, 3, 1, 0x409)
            names.setName(word, 17, 3, 1, 0x409)
            return


def main(output, inputs, line_height=None):
    with tempfile.TemporaryDirectory() as folder:
        plain = []
        for number, path in enumerate(inputs):
            font = TTFont(path)
            font.flavor = None
            target = os.path.join(folder, "%d.ttf" % number)
            font.save(target)
            plain.append(target)
        merged = merge.Merger().merge(plain)
        name_as_style_of_one_family(merged)
        if line_height:
            set_line_height(merged, line_height)
        merged.save(output + ".new")
    os.replace(output + ".new", output)
    return 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    line_height = None
    if arguments[:1] == ["--line-height"] and len(arguments) >= 2:
        line_height = float(arguments[1])
        arguments = arguments[2:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    sys.exit(main(arguments[0], arguments[1:], line_height))

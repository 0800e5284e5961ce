#!/usr/bin/env python3
"""Splits a face into faces of the same design under a family name of the module's own: the
letters and punctuation of the Latin, Greek and Cyrillic scripts under the family itself, the
combining marks in "<family> Marks", every other character of the face (phonetic letters, symbols,
maths, shapes) in "<family> Other". Each part keeps every layout feature of the original for its
glyphs.

Why: Qt lays each text out against the whole of its face's layout tables, and the marks' positioning
against every base letter and the rarely used glyphs made a Latin text cost about 1.8 times the
platform face's; the main part costs about the same as the platform face. The module puts the other
parts first among the family's fallbacks, so every glyph of the design is still drawn. A letter
written decomposed (a base and a combining mark as two characters) takes its mark from the marks
part, placed by Qt after the base rather than on its anchor; precomposed letters, as hosts' texts
are written, are whole glyphs of the main part. A family name of its own keeps the module on its
embedded files where the machine or the game has another Inter.

Usage: split_face.py FACE FAMILY OUT_DIR: writes OUT_DIR/<name>.otf and <name>-<part>.otf for each
part, where <name> is FACE's file name without its extension.
       split_face.py --parts: prints the parts' names as a CMake list."""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The characters of the main part: Latin (with its precomposed letters and Vietnamese), Greek,
# Cyrillic, and the punctuation, currency signs, letterlike symbols and arrows texts use with them.
MAIN = [(0x0000, 0x024F), (0x0370, 0x03FF), (0x0400, 0x052F), (0x1E00, 0x1EFF), (0x1F00, 0x1FFF),
        (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x2122), (0x2190, 0x2199)]
MARKS = [(0x0300, 0x036F), (0x1AB0, 0x1AFF), (0x1DC0, 0x1DFF), (0x20D0, 0x20FF), (0xFE20, 0xFE2F)]
PARTS = ["Marks", "Other"]
# The name records that carry the family: family, unique name, full name, PostScript name,
# typographic family.
FAMILY_NAMES = (1, 3, 4, 6, 16)


def within(code, ranges):
    return any(first <= code <= last for first, last in ranges)


def rename_family(face, family):
    """Puts family where the face's own family name stands ("Inter SemiBold" becomes
    "<family> SemiBold"; the PostScript name without spaces)."""
    name = face["name"]
    original = name.getDebugName(16) or name.getDebugName(1)
    for record in name.names:
        if record.nameID in FAMILY_NAMES:
            new = family.replace(" ", "") if record.nameID == 6 else family
            record.string = record.toUnicode().replace(original, new, 1)


def write_part(path, codes, family, out_path):
    options = subset.Options()
    options.layout_features = ["*"]
    options.layout_scripts = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    face = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(face)
    rename_family(face, family)
    face.save(out_path)


def main(path, family, out_dir):
    stem = os.path.splitext(os.path.basename(path))[0]
    codes = set(TTFont(path).getBestCmap())
    main_codes = {code for code in codes if within(code, MAIN)}
    marks = {code for code in codes if within(code, MARKS)}
    parts = {"Marks": marks, "Other": codes - main_codes - marks}
    write_part(path, main_codes, family, os.path.join(out_dir, stem + ".otf"))
    for part in PARTS:
        write_part(path, parts[part], "%s %s" % (family, part),
                   os.path.join(out_dir, "%s-%s.otf" % (stem, part)))


if __name__ == "__main__":
    if sys.argv[1:] == ["--parts"]:
        print(";".join(PARTS))
        sys.exit(0)
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

#!/usr/bin/env python3
"""Splits a face into faces of the same design under a family name of the module's own: Greek,
Cyrillic and the combining marks each in a face of its own ("<family> Greek", ...), every other
character (Latin, its precomposed letters, figures and symbols) under the family itself. Each keeps
every layout feature of the original for its glyphs.

Laying a text out costs in proportion to the glyphs and lookups of its face: the marks' positioning
against every base letter, and the Greek and Cyrillic glyphs, made a Latin text's layout about
1.8 times the platform face's. The module puts the other parts first among the family's
fallbacks, so every glyph of the design is still drawn. A family name of its own keeps the module
on its embedded files where the machine or the game has another Inter of the same name.

Usage: split_face.py FACE FAMILY OUT_DIR. Writes OUT_DIR/<name>.otf and <name>-<part>.otf for
each part, where <name> is FACE's file name without its extension.
       split_face.py --parts: prints the parts' names as a CMake list."""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

PARTS = {
    "Greek": [(0x0370, 0x03FF), (0x1F00, 0x1FFF)],
    "Cyrillic": [(0x0400, 0x052F), (0x1C80, 0x1C8F), (0x2DE0, 0x2DFF), (0xA640, 0xA69F)],
    "Marks": [(0x0300, 0x036F), (0x1AB0, 0x1AFF), (0x1DC0, 0x1DFF), (0x20D0, 0x20FF),
              (0xFE20, 0xFE2F)],
}
# The name records that carry the family: family, unique name, full name, PostScript name,
# typographic family.
FAMILY_NAMES = (1, 3, 4, 6, 16)


def in_part(code, part):
    return any(first <= code <= last for first, last in PARTS[part])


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
    parts = {part: {code for code in codes if in_part(code, part)} for part in PARTS}
    rest = codes - set().union(*parts.values())
    write_part(path, rest, family, os.path.join(out_dir, stem + ".otf"))
    for part, part_codes in parts.items():
        write_part(path, part_codes, "%s %s" % (family, part),
                   os.path.join(out_dir, "%s-%s.otf" % (stem, part)))


if __name__ == "__main__":
    if sys.argv[1:] == ["--parts"]:
        print(";".join(PARTS))
        sys.exit(0)
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

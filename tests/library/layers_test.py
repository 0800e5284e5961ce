#!/usr/bin/env python3
"""The module's folders are floors, each built only on the ones below it: core (standard C++
only), host, widgets, screens, app. The four above core are one target (one QML module), so the
compiler would let an upward include among them through; this test does not. It fails on a C++ include of a higher floor, a Qt
header in core, and a QML view that names a type (a view, an attached type or a singleton) that a
higher floor defines."""

import re
import sys
from pathlib import Path

FLOORS = ["core", "host", "widgets", "screens", "app"]

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>", re.MULTILINE)
QML_CLASS = re.compile(
    r"class\s+(\w+)[^;{]*\{[^}]*?QML_(?:ELEMENT|SINGLETON)", re.DOTALL)
QML_NAMED = re.compile(r"QML_NAMED_ELEMENT\((\w+)\)")


def qml_types(folder: Path) -> set[str]:
    """The QML type names a floor defines: its views and its registered C++ classes."""
    names = {view.stem for view in folder.glob("*.qml")}
    for header in folder.glob("*.h"):
        text = header.read_text(encoding="utf-8")
        names.update(QML_CLASS.findall(text))
        names.update(QML_NAMED.findall(text))
    return names


def without_comments(qml: str) -> str:
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", qml, flags=re.DOTALL)


def violations(root: Path) -> list[str]:
    found = []
    types_by_floor = {floor: qml_types(root / floor) for floor in FLOORS}
    for level, floor in enumerate(FLOORS):
        above = FLOORS[level + 1:]
        for source in sorted((root / floor).glob("*")):
            if source.suffix not in (".h", ".cpp", ".qml"):
                continue
            text = source.read_text(encoding="utf-8")
            where = source.relative_to(root)
            if source.suffix == ".qml":
                view = without_comments(text)
                for higher in above:
                    for name in sorted(types_by_floor[higher]):
                        if re.search(rf"(?<![\w.]){name}\s*[{{.]", view):
                            found.append(f"{where}: uses {name} of {higher}/")
                continue
            for included in LOCAL_INCLUDE.findall(text):
                if included in above:
                    found.append(f"{where}: includes from {included}/")
            if floor == "core":
                for header in QT_INCLUDE.findall(text):
                    found.append(f"{where}: includes Qt's <{header}> (core is standard C++ only)")
    return found


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} upward uses; floors from the bottom: {', '.join(FLOORS)}")
        return 1
    print("every floor builds only on the ones below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The module's folders are floors, each built only on the ones below it: core (standard C++
only), host, widgets, screens, app. The four above core are one target (one QML module), so the
compiler would let an upward use among them through; this test does not. It fails on a C++
include of a higher floor in any form (quoted with its folder, in angle brackets, bare through the
target's include folders, or relative), a Qt header in core (also Qt's lower-case ones), and a QML
view that names a type a higher floor defines (a view, an attached type or singleton, a property's
or a parameter's type, an "as" cast), in every file of a floor's folders. Before it reads the
tree, it plants each kind of upward use in a tree of its own and fails unless each is reported."""

import re
import sys
import tempfile
from pathlib import Path

FLOORS = ["core", "host", "widgets", "screens", "app"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z]*|Qt[A-Za-z]*(/.*)?|q[a-z0-9_]+\.h)$")
QML_CLASS = re.compile(
    r"class\s+(\w+)[^;{]*\{[^}]*?QML_(?:ELEMENT|SINGLETON|VALUE_TYPE|ANONYMOUS)", re.DOTALL)
QML_NAMED = re.compile(r"QML_(?:NAMED_ELEMENT|VALUE_TYPE)\((\w+)\)")


def sources(folder: Path):
    return sorted(path for path in folder.rglob("*")
                  if path.suffix in (".h", ".cpp", ".qml") and path.is_file())


def qml_types(folder: Path) -> set[str]:
    """The QML type names a floor defines: its views and its registered C++ classes and value
    types."""
    names = {view.stem for view in folder.rglob("*.qml")}
    for header in folder.rglob("*.h"):
        text = header.read_text(encoding="utf-8")
        names.update(QML_CLASS.findall(text))
        names.update(QML_NAMED.findall(text))
    return names


def without_comments(code: str) -> str:
    """The code with its comments blanked and its strings kept: a "//" inside a string starts
    no comment."""
    return re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/',
                  lambda m: m.group(0) if m.group(0)[0] in "\"'" else " ", code, flags=re.DOTALL)


def included_floor(root: Path, source: Path, bracket: str, name: str):
    """The floor an include names, or None for the standard library, Qt and public headers."""
    parts = Path(name).parts
    if parts and parts[0] in FLOORS:
        return parts[0]
    if bracket == '"':
        beside = (source.parent / name).resolve()
        if beside.exists():
            try:
                return beside.relative_to(root.resolve()).parts[0]
            except ValueError:
                return None
        # A bare name found through the target's include folders.
        for floor in FLOORS:
            if (root / floor / name).exists():
                return floor
    return None


def qml_uses(view: str, name: str) -> bool:
    return re.search(
        rf"(?<![\w.]){name}\s*[{{.]"            # a view, or an attached type or singleton
        rf"|\bproperty\s+(?:list<\s*)?{name}\b"  # a property's type
        rf"|:\s*{name}\s*[,)]"                  # a parameter's type
        rf"|\)\s*:\s*{name}\b"                  # a function's result
        rf"|\bas\s+{name}\b", view) is not None


def violations(root: Path) -> list[str]:
    found = []
    types_by_floor = {floor: qml_types(root / floor) for floor in FLOORS}
    for level, floor in enumerate(FLOORS):
        above = FLOORS[level + 1:]
        for source in sources(root / floor):
            text = without_comments(source.read_text(encoding="utf-8"))
            where = source.relative_to(root)
            if source.suffix == ".qml":
                for higher in above:
                    for name in sorted(types_by_floor[higher]):
                        if qml_uses(text, name):
                            found.append(f"{where}: uses {name} of {higher}/")
                continue
            for bracket, name in INCLUDE.findall(text):
                included = included_floor(root, source, bracket, name)
                if included in above:
                    found.append(f"{where}: includes {name} from {included}/")
                if floor == "core" and bracket == "<" and QT_HEADER.match(name):
                    found.append(f"{where}: includes Qt's <{name}> (core is standard C++ only)")
    return found


# Each kind of upward use, planted in a tree of its own: (file, its text, what must be reported).
PLANTED = [
    ("core/quoted.cpp", '#include "host/key_table.h"\n', "core/quoted.cpp: includes host/"),
    ("core/angled.cpp", "#include <widgets/button.h>\n", "core/angled.cpp: includes widgets/"),
    ("host/bare.cpp", '#include "page_stack.h"\n', "host/bare.cpp: includes page_stack.h from app/"),
    ("host/relative.cpp", '#include "../screens/notice_screen.h"\n',
     "host/relative.cpp: includes ../screens/notice_screen.h from screens/"),
    ("widgets/deep/nested.cpp", '#include "app/module.h"\n', "widgets/deep/nested.cpp: includes"),
    ("core/qt.cpp", "#include <QString>\n", "core/qt.cpp: includes Qt's <QString>"),
    ("core/qt_module.cpp", "#include <QtCore/qobject.h>\n", "core/qt_module.cpp: includes Qt's"),
    ("core/qt_lower.cpp", "#include <qglobal.h>\n", "core/qt_lower.cpp: includes Qt's <qglobal.h>"),
    ("widgets/View.qml", "Item { NoticeScreen {} }\n", "widgets/View.qml: uses NoticeScreen"),
    ("widgets/Attached.qml", "Item { Shell.x: 1 }\n", "widgets/Attached.qml: uses Shell of app/"),
    ("widgets/Typed.qml", "Item { required property NoticeScreenState state }\n",
     "widgets/Typed.qml: uses NoticeScreenState of screens/"),
    ("widgets/Parameter.qml", "Item { function f(s: NoticeScreenState) {} }\n",
     "widgets/Parameter.qml: uses NoticeScreenState"),
    ("widgets/Cast.qml", "Item { x: (parent as NoticeScreen).x }\n",
     "widgets/Cast.qml: uses NoticeScreen of screens/"),
    ("widgets/AfterString.qml", 'Item { property string u: "http://x"; NoticeScreen {} }\n',
     "widgets/AfterString.qml: uses NoticeScreen"),
    ("host/Commented.qml", "Item {} // NoticeScreen {} is a comment, not a use\n", None),
    ("core/standard.cpp", "#include <string>\n#include \"codec.h\"\n", None),
]
PLANTED_TYPES = {
    "app/page_stack.h": "class PageStack {};\n",
    "app/module.h": "",
    "app/Shell.qml": "Item {}\n",
    "core/codec.h": "",
    "host/key_table.h": "",
    "widgets/button.h": "",
    "screens/NoticeScreen.qml": "Item {}\n",
    "screens/notice_screen.h": "class NoticeScreenState : public QObject {\n    QML_ELEMENT\n};\n",
}


def planted_missed() -> list[str]:
    """The planted uses this test does not report, and what it reports that was not planted."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in list(PLANTED_TYPES.items()) + [(n, t) for n, t, _ in PLANTED]:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = violations(root)
    missed = []
    for name, _, expected in PLANTED:
        reported = [line for line in found if line.startswith(name + ":")]
        if expected is None and reported:
            missed.append(f"reported what is no upward use: {reported}")
        elif expected is not None and not any(line.startswith(expected) for line in reported):
            missed.append(f"missed {name}: expected {expected!r}, reported {reported}")
    return missed


def main() -> int:
    missed = planted_missed()
    for line in missed:
        print("the layers check itself: " + line)
    if missed:
        return 1
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} upward uses; floors from the bottom: {', '.join(FLOORS)}")
        return 1
    print(f"every floor builds only on the ones below it ({len(PLANTED)} planted kinds caught)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The library exports exactly the functions its public headers declare: every C function of
sdkui.h, every function of the exported C++ classes and every free function of the sdkui
namespace that has no inline body, and nothing else.

exports_test.py <nm> <libsdkui.so> <folder of the public headers>
"""

import pathlib
import re
import subprocess
import sys


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def declared_functions(header_text):
    """Qualified names of the out-of-line functions a header declares."""
    text = strip_comments(header_text)
    text = re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)
    # Braces of a default argument or initializer ("= {}") open no scope.
    text = re.sub(r"=\s*\{\s*\}", "= braced", text)
    names = set()
    scopes = []  # (kind, name): "namespace", "class", or "skip" for bodies, enums and templates
    statement = ""
    for char in text:
        if char == "{":
            head = " ".join(statement.split())
            statement = ""
            inside_skip = any(kind == "skip" for kind, _ in scopes)
            namespace = re.fullmatch(r"namespace (\w+)", head)
            record = re.match(r"(?:class|struct)(?: \w+)* (\w+)(?: final)?(?: :.*)?$", head)
            if inside_skip:
                scopes.append(("skip", ""))
            elif namespace:
                scopes.append(("namespace", namespace.group(1)))
            elif head == 'extern "C"':
                scopes.append(("namespace", ""))
            elif record and not head.startswith(("template", "enum")):
                scopes.append(("class", record.group(1)))
            else:
                scopes.append(("skip", ""))
        elif char == "}":
            scopes.pop()
            statement = ""
        elif char == ";":
            head = " ".join(statement.split())
            statement = ""
            if any(kind == "skip" for kind, _ in scopes):
                continue
            head = re.sub(r"^(public|private|protected):\s*", "", head)
            if head.startswith(("using", "typedef", "friend", "template", "enum")):
                continue
            if re.search(r"=\s*(delete|default)$", head) or "(" not in head:
                continue
            if not re.search(r"\)\s*(const)?\s*&?$", head):
                continue
            name = re.search(r"(~?\w+)\s*\(", head).group(1)
            qualified = [scope for _, scope in scopes if scope] + [name]
            names.add("::".join(qualified))
        else:
            statement += char
    return names


def cxx_name(demangled):
    """sdkui::Module::start from sdkui::Module::start(std::basic_string_view<...>)."""
    depth = 0
    for index, char in enumerate(demangled):
        if char == "<":
            depth += 1
        elif char == ">":
            depth -= 1
        elif char == "(" and depth == 0:
            return demangled[:index].replace("[abi:cxx11]", "")
    return demangled


def exported_symbols(nm, library):
    """The global symbols the library defines, C++ ones demangled."""
    listing = subprocess.run([nm, "-D", "--defined-only", "--demangle", library],
                             check=True, capture_output=True, text=True).stdout
    mangled = subprocess.run([nm, "-D", "--defined-only", library],
                             check=True, capture_output=True, text=True).stdout
    symbols = set()
    for line, raw in zip(listing.splitlines(), mangled.splitlines()):
        parts = line.split(" ", 2)
        if len(parts) < 3 or not (parts[1].isupper() or parts[1] == "u"):
            continue
        raw_name = raw.split(" ", 2)[2]
        symbols.add(cxx_name(parts[2]) if raw_name.startswith("_Z") else parts[2])
    return symbols


def main():
    nm, library, include = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    declared = set()
    for header in sorted(include.glob("*.h")):
        declared |= declared_functions(header.read_text())
    exported = exported_symbols(nm, library)

    failures = []
    for name in sorted(exported - declared):
        failures.append(f"exported but not declared in a public header: {name}")
    for name in sorted(declared - exported):
        failures.append(f"declared in a public header but not exported: {name}")
    for failure in failures:
        print(failure)
    if not any(name.startswith("sdkui_") for name in declared) or "sdkui::Module::start" not in declared:
        failures.append("the headers' declarations were not found")
        print(failures[-1])
    print(f"{len(exported)} exported symbols, {len(declared)} declared functions")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

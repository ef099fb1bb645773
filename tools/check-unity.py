#!/usr/bin/env python3
"""Fails when two units of one target's unity build (LX_UNITY) could change each other's meaning once compiled
in one batch: both define a helper, a constant or a type of the same name with internal linkage (in an unnamed namespace,
`static` or `const`), or both define the same macro. Same-signature helpers would not compile; helpers of the same name with other
parameters would compile and could silently take each other's calls. Units join other batches as files are added,
so every two units of a target are checked, not only those of one batch today. Keep such a unit apart with
lx_unity_apart() in its folder's CMakeLists.txt, or give one helper a name of its own.

usage: check-unity.py <build>/compile_commands.json   (passes when the build has no unity batches)
"""
import json
import os
import re
import sys

DEFINITION = re.compile(
    r"^\s*(?:template\s*<[^>]*>\s*)?(?:(?:static|inline|constexpr|\[\[nodiscard\]\]|\[\[maybe_unused\]\])\s+)*"
    r"(?:const\s+)?[A-Za-z_][\w:<>,\s*&]*?[\s*&]+([A-Za-z_]\w*)\s*\(")
NOT_A_DEFINITION = ("return", "else", "if", "for", "while", "switch", "case", "using", "typedef", "#", "delete")
CLASS = re.compile(r"^\s*(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)\b")
MACRO = re.compile(r"^\s*#\s*define\s+(\w+)")
CONSTANT = re.compile(r"^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+(?:[\w:]+(?:<[^;=]*>)?[\s*&]+)+(\w+)\s*(?:\[[^\]]*\]\s*)*[=({]")


def strip(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def local_names(path):
    """The helpers with internal linkage a unit defines at namespace scope, and the macros it defines."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    helpers, macros = set(), set()
    scopes = []  # per open brace: "unnamed", "namespace" or "other"
    for line in text.split("\n"):
        m = MACRO.match(line)
        if m:
            macros.add(m.group(1))
        opening = re.match(r"\s*namespace(\s+[\w:]+)?\s*\{", line)
        if opening:  # a namespace opened on the line of its first declaration
            scopes.append("namespace" if opening.group(1) else "unnamed")
            line = line[opening.end():]
        stripped = line.strip()
        if all(s in ("unnamed", "namespace") for s in scopes):
            m = CONSTANT.match(line)
            if m:  # a constant at namespace scope has internal linkage
                helpers.add(m.group(1))
            m = CLASS.match(line)
            if m and "unnamed" in scopes and ("{" in line or not stripped.endswith(";")):
                helpers.add(m.group(1))
            m = DEFINITION.match(line)
            if (m and not stripped.startswith(NOT_A_DEFINITION) and not stripped.endswith(";")
                    and ("unnamed" in scopes or re.match(r"^\s*(?:template\s*<[^>]*>\s*)?static\b", line))):
                helpers.add(m.group(1))
        for token in re.findall(r"namespace\s*\{|namespace\s+[\w:]+\s*\{|[{}]", line):
            if token == "}":
                if scopes:
                    scopes.pop()
            elif token.startswith("namespace"):
                scopes.append("unnamed" if re.match(r"namespace\s*\{", token) else "namespace")
            else:
                scopes.append("other")
    return helpers, macros


def main(path):
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    targets = {}  # the units of each target's unity batches
    for e in entries:
        batch = os.path.normpath(os.path.join(e["directory"], e["file"]))
        m = re.search(r"CMakeFiles/([^/]+)\.dir/Unity/unity_\d+_cxx\.cxx$", batch)
        if m:
            with open(batch, encoding="utf-8") as f:
                targets.setdefault(m.group(1), []).extend(re.findall(r'#include "([^"]+)"', f.read()))
    found = 0
    for target, units in sorted(targets.items()):
        where = {}
        for unit in units:
            helpers, macros = local_names(unit)
            for name in helpers:
                where.setdefault(("name", name), []).append(unit)
            for name in macros:
                where.setdefault(("macro", name), []).append(unit)
        for (kind, name), files in sorted(where.items()):
            if len(files) > 1:
                found += 1
                print(f"{target}: {kind} {name} in {', '.join(files)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

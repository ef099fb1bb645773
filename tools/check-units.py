#!/usr/bin/env python3
"""Fails when one source file is compiled for two targets (a program's unit compiled again into its tests or a
benchmark): such a unit belongs in a library the targets link, e.g. the program's <name>_units.

usage: check-units.py <build>/compile_commands.json
"""
import json
import os
import re
import sys


def target_of(entry):
    out = entry.get("output") or re.search(r"\s-o\s+(\S+)", entry["command"]).group(1)
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", out)
    return m.group(1) if m else out


def main(path):
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    targets = {}
    for e in entries:
        source = os.path.normpath(os.path.join(e["directory"], e["file"]))
        targets.setdefault(source, []).append(target_of(e))
    twice = {s: t for s, t in targets.items() if len(t) > 1}
    for source, names in sorted(twice.items()):
        print(f"{source}: compiled for {', '.join(sorted(names))}")
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

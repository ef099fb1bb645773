#!/usr/bin/env python3
"""Lists the test cases that did not run: every case that GoogleTest reported skipped in the XML reports of a
test run (the folder GTEST_OUTPUT named and the folders in it, one report per test process), and every ctest
test that ctest itself marked Not Run. Prints each with its reason; exits 1 under CI (CI=true or 1, as
platform/TestNeeds.h reads it) when any did not run.

    tools/skipped.py REPORT_FOLDER [CTEST_LOG]
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET


def gtest_skips(folder):
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.xml"), recursive=True)):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            continue  # a report cut short by a killed child process
        for case in root.iter("testcase"):
            skipped = case.find("skipped")
            if skipped is None and case.get("result") != "skipped":
                continue
            reason = (skipped.get("message") if skipped is not None else "") or ""
            # GoogleTest puts the file and line first; the reason follows the last line break.
            reason = reason.strip().splitlines()[-1] if reason.strip() else "(no reason given)"
            found.append((os.path.basename(path)[:-4], f"{case.get('classname')}.{case.get('name')}", reason))
    return found


def ctest_not_run(log):
    if not log or not os.path.exists(log):
        return []
    out = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.search(r"Test\s+#\d+:\s+(\S+)\s+\.+\s*\*+\s*(Skipped|Not Run)", line)
            if m:
                out.append(m.group(1))
    return out


def main():
    folder = sys.argv[1]
    log = sys.argv[2] if len(sys.argv) > 2 else None
    skips = gtest_skips(folder)
    not_run = ctest_not_run(log)
    # One process may be reported twice (a test that runs its own binary again); list each case once.
    seen = set()
    unique = []
    for program, case, reason in skips:
        if (case, reason) not in seen:
            seen.add((case, reason))
            unique.append((program, case, reason))
    print(f"Skipped test cases: {len(unique)}; ctest tests not run: {len(not_run)}")
    for program, case, reason in unique:
        print(f"  skipped  {program}: {case} — {reason}")
    for name in not_run:
        print(f"  not run  {name}")
    if os.environ.get("CI") in ("true", "1") and (unique or not_run):
        print("Under CI every test must run: the cases above could not.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

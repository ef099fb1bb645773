#!/usr/bin/env python3
"""The unity-batch check finds the file-local names two units of one target share, and nothing else."""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
check_unity = __import__("check-unity")

UNITS = {
    "a.cpp": """namespace lx {
namespace {
QString Trim(const QString& s) { return s; }
struct Row { int a; };
constexpr int kWidth = 4;
}  // namespace
int Public(int x) {
  auto f = [](int y) { return y; };
  return f(x);
}
}  // namespace lx
""",
    # Another Trim with other parameters would compile and could take a.cpp's calls; "kWidth" in a function
    # body and a declared class are not file-local definitions.
    "b.cpp": """namespace lx {
static QString Trim(const QByteArray& s)
{
  return {};  // "namespace { int Fake() {"
}
class Row;
const QStringList kWidth2 = {"a"};
void Other() { int kWidth = 3; }
}  // namespace lx
#define LX_NAME(w) w
""",
    "c.cpp": """#define LX_NAME(w) w
namespace { enum class Row { A }; }
""",
    "apart.cpp": "namespace { QString Trim(const QString& s) { return s; } }\n",
}


class CheckUnityTest(unittest.TestCase):
    def test_reports_the_shared_file_local_names_of_one_target(self):
        with tempfile.TemporaryDirectory() as root:
            for name, text in UNITS.items():
                with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                    f.write(text)
            batches = os.path.join(root, "CMakeFiles", "lx_x.dir", "Unity")
            os.makedirs(batches)
            entries = []
            for i, units in enumerate([["a.cpp", "b.cpp"], ["c.cpp"]]):
                with open(os.path.join(batches, f"unity_{i}_cxx.cxx"), "w", encoding="utf-8") as f:
                    f.write("".join(f'#include "{os.path.join(root, u)}"\n' for u in units))
                entries.append({"directory": root, "file": f"CMakeFiles/lx_x.dir/Unity/unity_{i}_cxx.cxx"})
            # apart.cpp is compiled on its own: it is no batch's unit.
            entries.append({"directory": root, "file": "apart.cpp"})
            commands = os.path.join(root, "compile_commands.json")
            with open(commands, "w", encoding="utf-8") as f:
                json.dump(entries, f)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                result = check_unity.main(commands)
        lines = [line.replace(root + os.sep, "") for line in out.getvalue().splitlines()]
        self.assertEqual(result, 1)
        self.assertEqual(lines, ["lx_x: macro LX_NAME in b.cpp, c.cpp",
                                 "lx_x: name Row in a.cpp, c.cpp",
                                 "lx_x: name Trim in a.cpp, b.cpp"])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Fails when a file includes a folder of a layer above its own, a program includes another program's files, or
a data library (a folder other than ui/, windows/, programs/ and tools/) includes a widget.

The layers, lowest first. A file may include its own folder and the folders before it in this list; the
folders of one line are ordered too (left before right). A folder under programs/ may include any library but
no other program. Tests may also use the demonstration school of tools/demo. docs/ARCHITECTURE.md shows the
same order as a map.
"""
import os
import re
import sys

LAYERS = """
platform
printing
ui
frame
store/collection store/users store/lending store/orders store/reservations store/registration
backup weblookup index search menus
overdue circulation kiosk inventory correction holdinglists exporting diary budget barcodes importing
windows/frame windows/backup windows/webholdings windows/synonyms windows/users windows/counter
windows/registration windows/inventory windows/overdue windows/lendingviews
programs
tools
""".split()

RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Q\w+|QtWidgets/\w+)>')
WIDGET_HEADERS = set("""
QtWidgets QApplication QWidget QDialog QMainWindow QLabel QPushButton QToolButton QAbstractButton QLineEdit
QTextEdit QPlainTextEdit QComboBox QListWidget QTableWidget QTreeWidget QTableView QListView QHeaderView
QCheckBox QRadioButton QButtonGroup QGroupBox QFrame QSpinBox QDateEdit QDateTimeEdit QCalendarWidget QTabWidget
QTabBar QStackedWidget QScrollArea QScrollBar QSplitter QMenu QMenuBar QStatusBar QProgressBar QMessageBox
QFileDialog QSystemTrayIcon QLayout QBoxLayout QHBoxLayout QVBoxLayout QGridLayout QFormLayout QSlider
QProgressDialog QInputDialog QColorDialog QFontDialog QStyle QStyleOption QStyledItemDelegate QGraphicsView
""".split())
WIDGET_FREE_LAYERS = [name for name in LAYERS if name != "ui" and not name.startswith("windows/")
                      and name not in ("programs", "tools")]


def folder_of(path):
    """The layer folder a path lies in: the longest entry of LAYERS that is a prefix of it."""
    parts = path.split("/")
    for n in (2, 1):
        key = "/".join(parts[:n])
        if key in RANK:
            return key
    return None


def program_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "programs" else None


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    for layer in LAYERS:
        base = os.path.join(top, layer)
        if not os.path.isdir(base):
            continue
        for dirpath, dirnames, filenames in os.walk(base):
            rel_dir = os.path.relpath(dirpath, top)
            dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
            for name in filenames:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.join(rel_dir, name)
                own = folder_of(rel)
                if own != layer:
                    continue  # a sub-folder that is a layer of its own is checked under that layer
                with open(os.path.join(top, rel), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        w = SYSTEM_INCLUDE.match(line)
                        if w and own in WIDGET_FREE_LAYERS and w.group(1).split("/")[-1] in WIDGET_HEADERS:
                            faults.append(f"{rel}:{number}: {own} holds no widgets, but includes <{w.group(1)}>")
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue
                        target = folder_of(m.group(1))
                        if target is None:
                            continue
                        if target == "tools" and "/tests/" in rel:
                            continue  # a test may stand on the demonstration school (tools/demo)
                        if RANK[target] > RANK[own]:
                            faults.append(f"{rel}:{number}: {own} includes {m.group(1)}, a layer above it")
                        elif own == "programs" and target == "programs" and program_of(rel) != program_of(m.group(1)):
                            faults.append(f"{rel}:{number}: includes another program's file {m.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (tools/check-layers.py)")
        return 1
    print("layers: no include runs upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())

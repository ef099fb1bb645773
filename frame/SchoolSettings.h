#pragma once
// The school settings file \LXBASEGYO\LXI\school.txt and the per-library code tables beside it.
//
// school.txt: comma-text lines "<code>,<value>", one per code that has a value, ascending:
//   0 school number (text kept as written, also read as a number)   1 school name
//   2 grades   3 classes per grade   4 pupils per class   10 user number on the message service
//   11 web operation mode   12 web ID   13 web server address   14 group name   15 web confirmation (1 on)
//   16 user group shared through the web server
// Code tables (\LXBASEGYO\LXI\<file>): one item per line, its fields each followed by a comma; field 0 the
// code, field 1 the name. Bookshop lines (MISE.csv) add the discount rate, the discount computation and the
// tax computation, of which readers use the leading number ("1:切り捨て" is 1).
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kSchoolSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
inline constexpr char kSchoolSettingsLock[] = "school";

// Reads the school values into session.school. 0 when read, -1 when the file is missing.
int ReadSchoolSettings(Session& session);

// A code table as the per-library settings program numbers them (1..9).
struct CodeTableInfo {
  int table;
  const char* file;  // in \LXBASEGYO\LXI
  const char* lock;  // lock name while the table is edited (lock mode 2 or 3)
};
// Tables 1..9: MISE.csv, SYUBETU.csv, HIMOKU.csv, BETU.csv, TANA.csv, KYOUKA.csv, KUMI.csv, SIRYOU.csv,
// TIIKI.txt. Null for any other number.
const CodeTableInfo* CodeTableByNumber(int table);
// The suite path of a code table file.
QString CodeTablePath(const QString& file);

// A code table's lines, each split as comma text, in line order (an empty line gives no field). 0 read, -2
// empty file, -1 missing file.
int ReadCodeTable(const QString& file, QList<QStringList>& lines);
// The entry of a split code-table line: its code and its name (fields 0 and 1) joined by `separator`, empty
// for a line without fields. The comma the code-table editor writes after the name is no part of the entry.
QString CodeTableEntry(const QStringList& fields, QChar separator);

// Replaces code table `table` (1..9) whole by `lines`, under the table's lock (lock mode 2 or 3), written
// through a new file renamed over the old one. \LXBASEGYO\LXI is not created. 0 written, -1 no such
// table, -2 the file could not be written (the table stays as it was), -999 lock not obtained.
int ReplaceCodeTable(Session& session, int table, const QStringList& lines);

// Bookshop tables indexed by bookshop code 0..500.
inline constexpr int kMaxBookshopCode = 500;
struct MiseTable {
  QStringList list;  // "<code>:<name>" entries, first "0:書店未設定"
  std::array<int, kMaxBookshopCode + 1> discountRate{};
  std::array<int, kMaxBookshopCode + 1> discountComputation{};
  std::array<int, kMaxBookshopCode + 1> taxComputation{};
};

// Fills the bookshop list and tables from MISE.csv. 0 read, -2 empty file, -1 missing file.
int LoadMiseTable(MiseTable& table);

// Fills list n (1 acquisition kinds SYUBETU, 2 expense items HIMOKU, 3 separate shelving BETU, 4 shelves TANA,
// 5 subjects KYOUKA, 6 material types SIRYOU) with its built-in first items and "<code>:<name>" per line.
// 0 read, -2 empty file, -1 missing file or n outside 1..6.
int LoadCodeTables(int n, QStringList& list);

}  // namespace lx::frame

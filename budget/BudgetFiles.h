#pragma once
// The budget program's files.
//
// \LXBASEGYO\KAIKEI\<year>\yosan<year>.csv, bunrui<year>.csv, mise<year>.csv: the expense-item budget and
// tally, the books per class and per bookshop of one fiscal year (year 0: the cumulative total). CP932 (a
// byte-order mark selects another encoding on reading), CR LF, comma lines, amounts as plain integers:
//   yosan   per item "<code>,<name>,<budget>,<executed>,<remaining>,<count>", last "　費目不明,<4 numbers>"
//   bunrui  12 lines "<label>,<count>,<amount>": 分類不明, 0:総記 … 9:文学, 分類合計
//   mise    "書店不明,<count>,<amount>", then per bookshop "<code>,<name>,<count>,<amount>"
// \LXBASEGYO\KAIKEI\<current fiscal year>\購入予定.txt: one line, the planned number of books as typed.
// \LXBASEGYO\LXI\HAIBUN.csv: ten lines, the target share of classes 0 to 9 in whole percent.
//
// A year's file is written under its lock ("yosan<year>", "bunrui<year>", "mise<year>"; "haibun") whenever the
// lock mode asks for any lock. The writer reads the file again under the lock and changes only the lines the
// window changed since it read them (a line is known by its label), so another terminal's change to other
// lines stays; the file is replaced through a new file renamed over it.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"

namespace lx::budget {

inline const QString kKaikeiFolder = QStringLiteral("\\LXBASEGYO\\KAIKEI");
inline const QString kHaibunPath = QStringLiteral("\\LXBASEGYO\\LXI\\HAIBUN.csv");
inline const QString kUnknownItemLabel = QStringLiteral("　費目不明");
inline const QString kUnknownShopLabel = QStringLiteral("書店不明");
inline const QString kLockRefusedText = QStringLiteral("排他抑制の為に更新できません！");

// The fiscal year of a date (1 April to 31 March, named by the year it begins in).
int FiscalYearOf(const QDate& date);
QString YearFolder(int year);
// yosan / bunrui / mise
enum class YearFile { Yosan, Bunrui, Mise };
QString YearFilePath(YearFile kind, int year);
QString YearFileLock(YearFile kind, int year);
QString KounyuYoteiPath(int currentYear);
// Creates \LXBASEGYO\KAIKEI, its folder 0 and the folder of `currentYear`.
void MakeBudgetFolders(int currentYear);

// A year file's lines. 0 read; -1 missing; -2 no line.
int ReadYearFile(YearFile kind, int year, QStringList& lines);
// Writes `lines` (the window's lines; `seen` those it read last from the file) as told above. 0 written;
// -999 lock refused; -2 nothing to write; -3 not written.
int WriteYearFile(frame::Session& session, YearFile kind, int year, const QStringList& lines, const QStringList& seen);
// The label of a year file line: its first two fields for an item or bookshop line, its first field for the
// unidentified lines and class lines.
QString LineLabel(YearFile kind, const QString& line);

// The code tables (\LXBASEGYO\LXI), read by the code tables' own reader (frame/SchoolSettings.h): one entry
// per line, "<code>,<name>" ("1,図書費" from the editor's "1,図書費,"). 0 loaded, -1 missing, -2 no line.
// A MISE.csv line without a name gives an empty entry, keeping the positions.
int LoadItemTable(QStringList& list);
int LoadShopTable(QStringList& list);
int LoadMaterialTable(QStringList& list);
int LoadAcquisitionTable(QStringList& list);

// 購入予定.txt: the first line, or empty. Saving writes one line (no lock). 0 / -1.
QString ReadKounyuYotei(int currentYear);
int SaveKounyuYotei(int currentYear, const QString& text);

inline constexpr std::array<int, 10> kDefaultTargets = {7, 8, 15, 11, 16, 5, 5, 7, 6, 20};
// LoadHaibunFile: 0 loaded (targets of the lines there; further lines ignored); -1 missing (the built-in
// targets); -2 no line (`targets` unchanged).
int LoadHaibunFile(std::array<int, 10>& targets);
// SaveHaibunFile: the ten cells (empty cells "0") under the lock "haibun". 0 saved; -999 lock refused; -2 not
// written. `targets` gets the saved values.
int SaveHaibunFile(frame::Session& session, const QStringList& cells, std::array<int, 10>& targets);

}  // namespace lx::budget

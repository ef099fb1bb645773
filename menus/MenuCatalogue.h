#pragma once
// The menu catalogue of the start menu: the menu list, the purpose index and the program table.
//
// Menu list \LX4\Bin\lx4menulist.csv (CP932, CR LF), one menu per line, comma text:
//   f0 state mark: "+" implemented, "-" suppressed, "*" not implemented
//   f1 menu number (program code), three digits; the table keeps 1..699
//   f2 menu name           f3 program file in \LX4\Bin       f4 latest build published by the maker
//   f5 explanation         f6 latest build as a number       f7 installed build found by the last menu check
//                                                               (0 no marker, -1 absent or unreadable)
// The first line also carries the list date: its text begins with yyyy/mm/dd. The menu check writes exactly
// 199 lines, each the eight values followed by a comma; unused lines are eight commas.
//
// Purpose index \LX4\Bin\menuindex.csv: f0 a purpose phrase, f1.. the menu numbers that serve it.
//
// Summary files written by the start-up fallback, read by no program:
//   \LXBASEGYO\LXI\lx4selectedmenu.csv  menu number, name, program file of every installed menu
//   \LXBASEGYO\LXI\lx4menuindex.csv     the seven table columns of every row with a program file
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace lx::menus {

inline const QString kMenuListPath = QStringLiteral("\\LX4\\Bin\\lx4menulist.csv");
inline const QString kMenuIndexPath = QStringLiteral("\\LX4\\Bin\\menuindex.csv");
inline const QString kProgramFolder = QStringLiteral("\\LX4\\Bin");
inline const QString kSelectedMenuPath = QStringLiteral("\\LXBASEGYO\\LXI\\lx4selectedmenu.csv");
inline const QString kMenuIndexSummaryPath = QStringLiteral("\\LXBASEGYO\\LXI\\lx4menuindex.csv");

inline constexpr int kProgramTableRows = 700;  // menu numbers 0..699; row 0 is never a menu
inline constexpr int kMenuCheckLines = 199;

// The menu list's lines, for every reader of the list (it comes from the maker's web service, or is saved into
// the folder by hand). 0, or -1 when it is missing, unreadable or past its bounds: 2 MB or 100,000 lines, many
// times the list the maker publishes (a list of one 64 MB line took 345 MB as lines).
inline constexpr qint64 kMaxMenuListFileBytes = qint64(2) << 20;
inline constexpr qsizetype kMaxMenuListFileLines = 100000;
int LoadMenuListLines(QStringList& lines);

// Program names by menu number 0..999 from the menu list: the third field of every line of more than three
// fields whose second and third fields are not empty, under the number of the second. 0, or -1 when the menu
// list is missing (every name then empty).
int LoadProgramNames(std::vector<QString>& names);

// One row of the program table; every cell is text, as the list gave it.
struct ProgramRow {
  QString number;          // 0 menu number
  QString name;            // 1 menu name
  QString file;            // 2 program file name
  QString state;           // 3 state mark, or "0"/"1"/"2" after the start-up fallback
  QString explanation;     // 4
  QString latestBuild;     // 5
  QString installedBuild;  // 6
};

struct MenuCatalogue {
  std::vector<ProgramRow> rows = std::vector<ProgramRow>(kProgramTableRows);
  QStringList purposeIndex;    // lines of menuindex.csv
  bool purposeIndexLoaded = false;
  QStringList assignmentList;  // "number,name,latest,installed" of every assignable menu
  bool menuListPresent = false;
  int listDate = 0;            // yyyymmdd of the local list, -2 when its first line holds no date

  const ProgramRow* Row(int menuNumber) const {
    return menuNumber >= 0 && menuNumber < kProgramTableRows ? &rows[static_cast<size_t>(menuNumber)] : nullptr;
  }
  QString FileOf(int menuNumber) const { const ProgramRow* r = Row(menuNumber); return r ? r->file : QString(); }
  QString NameOf(int menuNumber) const { const ProgramRow* r = Row(menuNumber); return r ? r->name : QString(); }
};

// The list date of a first line: year*10000 + month*100 + day, -2 when the line holds no date (also for a
// year outside 0..9999 or a month outside 0..99).
int MenuListDate(const QString& firstLine);

// Reads the menu list (and, unless skipped, the purpose index) into the catalogue. 0, or -1 when the list is
// missing or has no lines (a list without lines leaves the table as it was).
int LoadMenuIndex(MenuCatalogue& catalogue, bool skipPurposeIndex);

// Start-up fallback: fills the table from the list and from the program files present in \LX4\Bin, reads
// their build markers and writes the two summary files. 0, or -1 when the list is missing. `writeFailed`
// (when given) tells whether a summary file could not be written.
int RefreshMenuFiles(MenuCatalogue& catalogue, bool* writeFailed = nullptr);

// The menu check: rewrites the list with the latest and the installed build of each program. 0 (also on a
// read-only terminal, which computes but does not save), -1 when the list is missing, -3 when the list could
// not be written.
int BuildMenuBuildList(bool readOnly);

// The 199 lines the menu check writes for the given list lines; a short head line is kept as it stands.
QStringList MenuCheckLines(const QStringList& listLines);

// The explanation under the mouse for a menu: "BLD=" + installed build + line feed + explanation.
QString MenuExplanation(const MenuCatalogue& catalogue, int menuNumber);

}  // namespace lx::menus

#pragma once
// The program list's project unit: its description for the frame, the program grid and the operations on it
// (fill from the local menu list, merge of the web list, recount, choices, the list rebuild) and the web
// requests of the menu list.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "menus/WebBuildList.h"

namespace lx::menu {

inline const QString kMenuCaption = QStringLiteral("LXBASEV4・メニュー管理");
inline const QString kMenuList2Path = QStringLiteral("\\LX4\\Bin\\lx4menulist2.csv");
inline const QString kBuildListName = QStringLiteral("lx4bldlist.txt");
inline const QString kNeeded = QStringLiteral("必要");
inline const QString kDone = QStringLiteral("終了");
inline const QString kChosen = QStringLiteral("実行");
inline const QString kNotImplemented = QStringLiteral("未実装");
inline const QString kAbsent = QStringLiteral("不在");
inline const QString kFileAbsent = QStringLiteral("　不在");

// `buildCheck` false: without the build check at start (the start from the start menu, "w").
const frame::ProgramInfo& MenuProgramInfo(bool buildCheck = true);

inline constexpr int kGridRows = 200;  // row 0 headings, rows 1..199 programs
inline constexpr int kGridColumns = 30;
using GridRow = std::array<QString, kGridColumns>;

// The installed build of a program file: the marker's three characters and its date.
struct InstalledBuild {
  QString text;
  QString date;
};

// Scans program `fileName` in \LX4\Bin for its build marker: the build number, 0 without a valid marker (text
// "不在", date empty), -1 when the file is missing, unreadable or the name is not a plain file name (`b`
// unchanged).
int ReadBuildMarker(const QString& fileName, InstalledBuild& b);

struct MenuGrid {
  std::vector<GridRow> rows = std::vector<GridRow>(kGridRows);
  QStringList lines;     // the local list as loaded
  QString listDate;      // shown as the list date
  int downloadIndex = 0;
  int updateCount = 0;

  // The end of every pass over the rows: the first row from 1 whose state is empty.
  int PassEnd() const;
  QString& At(int row, int col) { return rows[size_t(row)][size_t(col)]; }
  const QString& At(int row, int col) const { return rows[size_t(row)][size_t(col)]; }
};

// 0, or -1 when \LX4\Bin\lx4menulist.csv is missing.
int LoadMenuList(MenuGrid& g);
void FillMenuGrid(MenuGrid& g);
// `fetched` 0: nothing fetched. Reloads and refills; with a web list merges it and writes lx4menulist2.csv.
// 0, or -3 when the comparison copy could not be written.
int MergeWebMenuList(MenuGrid& g, int fetched, const QStringList& webLines);
void RecountUpdates(MenuGrid& g);
// A click on a row: a row marked "必要" toggles "実行". True when it changed.
bool ToggleChoice(MenuGrid& g, int row);
// Every row marked "必要" chosen (`on`) or unchosen.
void MarkAllUpdates(MenuGrid& g, bool on);
int CountChosenUpdates(const MenuGrid& g);
// The list rebuild from the installed programs: rewrites the local list with `today` ("yyyy/mm/dd") and
// writes lx4bldlist.txt into `currentFolder`. 0, -1 the list, -2 the build list could not be written.
int RebuildMenuList(MenuGrid& g, const QString& today, const QString& currentFolder);

// True when the lines hold at least one program line of the web list (more than seven fields; a line is
// split only as far as that).
bool IsMenuList(const QStringList& lines);
// The largest web menu list taken (its few hundred programs take some kilobytes); a larger answer is no list.
inline constexpr qsizetype kMaxMenuListBytes = 1 << 20;

// The web menu list's address and a program's download address (empty for a name that is not a plain file
// name or an index outside 0..3).
QString WebMenuListAddress();
QString ProgramDownloadAddress(int index, const QString& fileName);
QString PackAllAddress();
QString FullInstallAddress();
QString SharingPageAddress();

// 1 fetched (a valid list in `webLines`), 0 failed, -1 maker web disabled.
int FetchWebMenuList(const menus::HttpGet& get, bool makerWebDisabled, QStringList& webLines);
// Replaces the local list by the web list (status 200 and a valid list only, through a temporary file).
// 0 written, -1 nothing usable received, -3 the file could not be written.
int DownloadMenuList(const menus::HttpGet& get);

struct CMenu {
  frame::Session session;
  bool webMode = false;   // started by the start menu with "w"
  int returnPage = 0;     // start-menu page to return to
  QString startFolder;
  int httpTimeoutMs = 15000;
  menus::HttpGet get;     // set by the form when empty
  std::function<int(const QString&)> openAddress;
  std::function<int(const QString& program, const QString& argument)> startInPlace;
};

// The start mode of the first argument: "w…" the start menu's start, else the page to return to.
void ReadStartArguments(const QStringList& args, CMenu& p);

}  // namespace lx::menu

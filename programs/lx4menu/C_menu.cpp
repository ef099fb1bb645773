/*
 * Keeps the menu's program list as a grid of text cells, compares listed builds with those found
 * in the program files, and fetches or rewrites the list. LoadMenuList must come before
 * FillMenuGrid, which works from the loaded lines; MergeWebMenuList runs both and lays the web
 * list over the result. It leaves the update marks in column 6 alone, so RecountUpdates has to
 * follow before choices are toggled or counted. Columns 10 to 15 carry the raw list fields from
 * loading to saving.
 */
#include "C_menu.h"

#include <QDir>

#include "menus/BuildMarker.h"
#include "menus/MakerPages.h"
#include "menus/MenuCatalogue.h"
#include "menus/ProgramFiles.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"

extern const char kLxBuildText[];

namespace lx::menu {
namespace {

frame::ProgramInfo MakeInfo(bool buildCheck) {
  frame::ProgramInfo i;
  i.code = 404;
  i.fileName = QStringLiteral("lx4menu");
  i.caption = kMenuCaption;
  i.mutexName = QStringLiteral("lx4nenu004");
  i.buildText = kLxBuildText;
  i.windowStateNames = {QStringLiteral("lxz_menu")};
  i.checksBuildAtStart = buildCheck;
  i.startEvent = 1;
  i.logsEndLine = false;
  i.updateAtStartEvent = 888;
  i.updateFromMenuEvent = 888;
  i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
  i.helpItems.remember = QStringLiteral("終了時の状態を保存");
  // Manual, download, the window submenu, the sharing site and the update history, then the version.
  i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                       frame::HelpItem::ProgramItems, frame::HelpItem::ProgramItems, frame::HelpItem::Version};
  menus::SetMakerAddresses(i);
  return i;
}

// An unknown mark gives an empty text, and PassEnd takes an empty state as the end of the used
// rows.
QString StateText(const QString& mark) {
  if (mark == QLatin1String("+")) return QStringLiteral("実装");
  if (mark == QLatin1String("-")) return QStringLiteral("抑制");
  if (mark == QLatin1String("*")) return kNotImplemented;
  return QString();
}

// The second field of the list head, when there is one, is the download index.
void TakeDownloadIndex(const QString& head, int& index) {
  // A head of one field leaves the index as it was: "2026/12/21,1" sets 1, "2026/12/21" changes
  // nothing.
  const QStringList f = platform::SplitCommaText(head);
  if (f.size() >= 2) index = platform::FieldInt(f[1]);
}

QString Join(const GridRow& r, std::initializer_list<int> cols) {
  QStringList out;
  for (int c : cols) out << r[size_t(c)];
  return out.join(QLatin1Char(','));
}

}  // namespace

// Each variant is built once and lives until the program ends, so callers may keep the reference.
const frame::ProgramInfo& MenuProgramInfo(bool buildCheck) {
  static const frame::ProgramInfo with = MakeInfo(true);
  static const frame::ProgramInfo without = MakeInfo(false);
  return buildCheck ? with : without;
}

// Returns -1 and leaves b untouched when the file can't be read, so the caller's initial text
// shows that case. Otherwise b is filled, with kAbsent and no date if no build of 1 or more was
// found.
int ReadBuildMarker(const QString& fileName, InstalledBuild& b) {
  const QString native = menus::ProgramFilePath(fileName);
  QByteArray bytes;
  if (native.isEmpty() || !platform::ReadWholeFile(native, bytes)) return -1;
  // The first marker followed by three characters and a blank; the whole file is searched at once.
  const QByteArray marker = menus::BuildMarkerBytes();
  int result = 0;
  for (qsizetype at = bytes.indexOf(marker); at >= 0; at = bytes.indexOf(marker, at + 1)) {
    // In "Bld.040 2017/01/15" the build is at offset 4, the blank at 7 and the date from 8. A hit
    // without that blank, or too near the end of the file, is passed over and the search goes on
    // one byte later.
    if (at + 7 >= bytes.size() || bytes[at + 7] != ' ') continue;
    QByteArray text = bytes.mid(at + 4, 3);
    QByteArray date = bytes.mid(at + 8, 10);
    for (char& c : text) if (c == '\0') c = '*';
    const qsizetype lf = date.indexOf('\n');
    if (lf >= 0) date.truncate(lf);
    // Dates written with dots get slashes, so 2017.01.15 becomes 2017/01/15.
    for (char& c : date) if (c == '\0') c = '*'; else if (c == '.') c = '/';
    b.text = QString::fromLatin1(text);
    b.date = QString::fromLatin1(date);
    result = platform::FieldInt(b.text);
    break;
  }
  if (result < 1) {
    b.text = kAbsent;
    b.date.clear();
  }
  return result;
}

// Gives the row after the last used one, or kGridRows when the grid is full, so loops below it
// stay inside. Counting starts at 1 because row 0 holds no program.
int MenuGrid::PassEnd() const {
  int r = 1;
  while (r < kGridRows && !At(r, 0).isEmpty()) ++r;
  return r;
}

// On failure the old lines are already gone, while the list date and the download index keep their
// values.
int LoadMenuList(MenuGrid& g) {
  g.lines.clear();
  if (menus::LoadMenuListLines(g.lines) != 0) return -1;
  if (!g.lines.isEmpty()) {
    g.listDate = g.lines.first();
    TakeDownloadIndex(g.lines.first(), g.downloadIndex);
  }
  return 0;
}

void FillMenuGrid(MenuGrid& g) {
  for (int r = 1; r < kGridRows; ++r) g.rows[size_t(r)].fill(QString());
  g.updateCount = 0;
  if (!g.lines.isEmpty()) TakeDownloadIndex(g.lines.first(), g.downloadIndex);
  int row = 1;
  for (const QString& line : g.lines) {
    if (row >= kGridRows) break;
    const QStringList f = platform::SplitCommaText(line);
    // Skips short lines, such as a head that is only a date, without using up a row.
    if (f.size() < 5) continue;
    GridRow& c = g.rows[size_t(row)];
    for (int i = 0; i < 6; ++i) c[size_t(10 + i)] = platform::FieldAt(f, i);
    c[0] = StateText(f[0]);
    for (int i = 1; i <= 4; ++i) c[size_t(i)] = f[i];
    // Must be read before column 4 gets its second part appended below.
    const int latest = platform::FieldInt(c[4]);
    c[8] = QString::number(latest);
    InstalledBuild b{kFileAbsent, QString()};
    const int installed = ReadBuildMarker(f[3], b);
    c[4] = f[4] + QLatin1Char(' ') + platform::FieldAt(f, 6);
    c[5] = b.text + QLatin1Char(' ') + b.date;
    c[9] = b.text;
    // An unreadable program file counts as -1 and so needs the update whenever the list names a
    // build: -1 < 41, just as 40 < 41.
    if (c[0] != kNotImplemented && latest > 0 && installed < latest) {
      c[6] = kNeeded;
      ++g.updateCount;
    }
    c[16] = c[8];
    c[17] = c[9];
    ++row;
  }
}

// Starts again from the local list, so an earlier merge leaves no traces. Returns 0 also when
// there is nothing to merge, and -3 when the merged list can't be saved.
int MergeWebMenuList(MenuGrid& g, int fetched, const QStringList& webLines) {
  if (LoadMenuList(g) == 0) FillMenuGrid(g);
  if (fetched == 0 || webLines.isEmpty()) return 0;
  g.listDate = webLines.first();
  TakeDownloadIndex(webLines.first(), g.downloadIndex);
  for (const QString& line : webLines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 7) continue;
    // Web programs with no row of the same number are not added; the web list only changes rows
    // already there.
    for (int r = 1; r < kGridRows; ++r) {
      GridRow& c = g.rows[size_t(r)];
      if (c[1] != f[1]) continue;
      if (f[0] == QLatin1String("*")) {
        c[0] = kNotImplemented;
        c[4] = QStringLiteral("不在 0");
        c[17] = kAbsent;
      } else {
        c[0] = f[0] == QLatin1String("-") ? QStringLiteral("抑制") : QStringLiteral("実装");
        c[4] = f[4] + QLatin1Char(' ') + f[6];
        c[17] = f[4];
      }
      // The mark reaches the saved line through column 10. The web build goes only to columns 4
      // and 17, which are not among the columns joined below.
      c[10] = f[0];
    }
  }
  QStringList out{g.listDate};
  for (int r = 1, end = g.PassEnd(); r < end; ++r) out << Join(g.rows[size_t(r)], {10, 11, 12, 13, 14, 15, 8, 9});
  return platform::SaveTextLines(kMenuList2Path, out) == 0 ? 0 : -3;
}

// Also drops the user's choices in column 7, since they hold only for the marks they were made on.
void RecountUpdates(MenuGrid& g) {
  g.updateCount = 0;
  for (int r = 1; r < kGridRows; ++r) {
    g.At(r, 6).clear();
    g.At(r, 7).clear();
  }
  for (int r = 1, end = g.PassEnd(); r < end; ++r) {
    if (g.At(r, 0) == kNotImplemented) continue;
    const int latest = platform::FieldInt(g.At(r, 4));
    const int installed = platform::FieldInt(g.At(r, 5));
    if (installed < latest) {
      g.At(r, 6) = kNeeded;
      ++g.updateCount;
    }
  }
}

// Returns true only if the choice changed; rows outside the used range or without an update mark
// are refused.
bool ToggleChoice(MenuGrid& g, int row) {
  if (row < 1 || row >= g.PassEnd() || g.At(row, 6) != kNeeded) return false;
  g.At(row, 7) = g.At(row, 7) == kChosen ? QString() : kChosen;
  return true;
}

void MarkAllUpdates(MenuGrid& g, bool on) {
  for (int r = 1, end = g.PassEnd(); r < end; ++r)
    if (g.At(r, 6) == kNeeded) g.At(r, 7) = on ? kChosen : QString();
}

int CountChosenUpdates(const MenuGrid& g) {
  int n = 0;
  for (int r = 1, end = g.PassEnd(); r < end; ++r)
    if (g.At(r, 7) == kChosen) ++n;
  return n;
}

// Makes the installed builds the listed ones: a row showing "040 2017/01/15" in column 5 is saved
// with 040 as its fifth field.
int RebuildMenuList(MenuGrid& g, const QString& today, const QString& currentFolder) {
  const int end = g.PassEnd();
  for (int r = 1; r < end; ++r) {
    GridRow& c = g.rows[size_t(r)];
    InstalledBuild b;
    const QString first3 = c[5].left(3);
    const int n = platform::FieldInt(first3);
    if (n < 0 || n > 999) continue;
    c[14] = first3;
    ReadBuildMarker(c[3], b);
    // The text is still empty only if the program file could not be read; a file without a marker
    // gives kAbsent.
    if (b.text.isEmpty()) {
      c[4] = QStringLiteral("-1");
    } else {
      c[4] = b.text + QLatin1Char(' ') + b.date;
      c[8] = b.date;
      c[18] = b.date;
      c[16] = b.text;
    }
  }
  QStringList list{today};
  QStringList builds;
  for (int r = 1; r < end; ++r) {
    list << Join(g.rows[size_t(r)], {10, 11, 12, 13, 14, 15, 8, 9});
    builds << Join(g.rows[size_t(r)], {1, 16});
  }
  if (platform::SaveTextLines(menus::kMenuListPath, list) != 0) return -1;
  // At -2 the menu list on disk is already replaced, though listDate still holds the old value.
  if (platform::SaveTextLines(QDir(currentFolder).filePath(kBuildListName), builds) != 0) return -2;
  g.listDate = today;
  return 0;
}

// One line of eight or more fields is enough. This turns away other text, such as an error page
// sent with a success status.
bool IsMenuList(const QStringList& lines) {
  for (const QString& l : lines)
    if (platform::SplitCommaText(l, 8).size() > 7) return true;
  return false;
}

QString WebMenuListAddress() { return menus::WebMenuListAddress(menus::MakerWebBase()); }

// Index 1 and lx4counter.exe give the base followed by lx4/bin2/lx4counter.exe. The index can come
// from a list head, so values outside 0 to 3 give an empty address instead of reading past the
// table.
QString ProgramDownloadAddress(int index, const QString& fileName) {
  if (index < 0 || index > 3 || !platform::IsSafeName(fileName)) return QString();
  static const char* const kBases[4] = {"lx4/bin/", "lx4/bin2/", "lx4/bin3/", "lx4/bin4/"};
  return menus::MakerWebBase() + QLatin1String(kBases[index]) + platform::EncodeAddressValue(fileName);
}

QString PackAllAddress() { return ProgramDownloadAddress(0, QStringLiteral("lx4packall.EXE")); }
QString FullInstallAddress() { return menus::MakerWebBase() + QStringLiteral("share/lx4/lx4setupall.exe"); }
QString SharingPageAddress() { return menus::MakerWebBase() + QStringLiteral("share/lx4/"); }

// Returns 1 with the lines, 0 when no usable list came, and -1 when web access is switched off.
// Except at 1, webLines is empty.
int FetchWebMenuList(const menus::HttpGet& get, bool makerWebDisabled, QStringList& webLines) {
  webLines.clear();
  if (makerWebDisabled) return -1;
  QByteArray body;
  const int status = get ? get(WebMenuListAddress(), body) : 0;
  if (status < 200 || status > 299 || body.size() > kMaxMenuListBytes) return 0;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(body, platform::Encoding::Cp932));
  if (!IsMenuList(lines)) return 0;
  webLines = lines;
  return 1;
}

// Everything is checked before saving, so a failed or unusable answer leaves the present list in
// place. Unlike FetchWebMenuList it accepts status 200 alone.
int DownloadMenuList(const menus::HttpGet& get) {
  QByteArray body;
  if (!get || get(WebMenuListAddress(), body) != 200 || body.size() > kMaxMenuListBytes) return -1;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(body, platform::Encoding::Cp932));
  if (!IsMenuList(lines)) return -1;
  platform::MakeFolders(platform::MapPath(menus::kProgramFolder));
  return platform::SaveTextLines(menus::kMenuListPath, lines) == 0 ? 0 : -3;
}

// Looks at the first argument only: "w" turns on web mode with page 0, while "3" sets return page
// 3.
void ReadStartArguments(const QStringList& args, CMenu& p) {
  p.webMode = false;
  p.returnPage = 0;
  if (args.isEmpty()) return;
  if (args.first().startsWith(QLatin1Char('w'))) p.webMode = true;
  else p.returnPage = platform::FieldInt(args.first());
}

}  // namespace lx::menu

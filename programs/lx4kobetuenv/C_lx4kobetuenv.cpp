/*
 * Reads a code table file into a grid of strings, applies the table's rules and writes it back,
 * and exchanges the region table with the group's web copy. Loading keeps a second copy of the
 * rows as read; saving compares the file with that copy, so another terminal's changes can be
 * merged. When the lock mode is above 1, a load takes the table's lock and keeps it for the
 * editing, and a save gives it back. The lock's name is looked up from the table number in
 * CKobetuenv, so that number must stay the same until the release.
 */
#include "C_lx4kobetuenv.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::kobetuenv {

namespace {
const QString kTableFolder = QStringLiteral("\\LXBASEGYO\\LXI");
}

const frame::ProgramInfo& KobetuProgramInfo() {
  // The full terminal settings and the school settings are read at start.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i =
        menus::ToolProgramInfo(7, QStringLiteral("lx4kobetuenv"), kKobetuCaption, QStringLiteral("lx4kobetuenv007"),
                               {QStringLiteral("lxz_kenv_1")}, kLxBuildText);
    i.helpItems.manual = QStringLiteral("ＷＥＢのマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.manualName = "N3";
    i.helpItems.downloadName = "N4";
    i.helpItems.resetName = "orizinarunimozosu1";
    i.helpItems.rememberName = "N9";
    i.helpItems.versionName = "N8";
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                         frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    return i;
  }();
  return info;
}

// The pointer leads into a static array and stays valid while the program runs. Table 7 is
// texts[6], so the order of the entries is the table numbering.
const TableText* TableTextByNumber(int table) {
  static const TableText texts[kTableCount] = {
      {QStringLiteral("受入書店の設定"), QStringLiteral("　　書店名"),
       QStringLiteral("書店名とともに、割引率、割引計算処理方法、消費税計算処理方法を設定します。")},
      {QStringLiteral("受入種別の設定"), QStringLiteral("　　種別名"),
       QStringLiteral("受入種別は、登録する資料が、どのような方法で受け入れたかを記録する情報です。購入・寄贈・"
                      "保管転換などを設定します。「1.購入」は固定項目のため変更できません。")},
      {QStringLiteral("支出費目の設定"), QStringLiteral("　　費目名"),
       QStringLiteral("資料の支出区分（費目）を設定します。支出費目は、会計処理や図書原簿に必要な項目です。")},
      {QStringLiteral("別置の設定"), QStringLiteral("　　別置名"),
       QStringLiteral("固定的に別置処理する別置項目を設定します。")},
      {QStringLiteral("書棚の設定"), QStringLiteral("　　書棚名"),
       QStringLiteral("蔵書検索時に、本の所在を示す書棚名を登録します。書誌データとして書棚を登録しておくと、"
                      "本の所在をナビゲートできます。")},
      {QStringLiteral("教科の設定"), QStringLiteral("　　教科名"),
       QStringLiteral("職員の教科や所属を設定します。職員のグループ化や教科図書の所属指定に利用します。")},
      {QStringLiteral("クラス名の設定"), QStringLiteral("　　クラス名"),
       QStringLiteral("クラス名を、番号以外で表示する場合に設定します。クラス名を使用しない場合は、登録情報を"
                      "全て削除して下さい。")},
      {QStringLiteral("資料種別の設定"), QStringLiteral("　　資料種別名"),
       QStringLiteral("資料の種別を設定します。「１．図書、２．AV資料、３．雑誌」は固定項目のため変更できません。")},
      {QStringLiteral("学校地域の設定"), QStringLiteral("　　学校地域名"), QString()},
  };
  if (table < 1 || table > kTableCount) return nullptr;
  return &texts[table - 1];
}

// The leading digit is also the position in the list; NormalizeMiseRows and the form pick an item
// by that digit, so neither may change alone.
QStringList SekisanItems() {
  return {QStringLiteral("0:税と一括計算"), QStringLiteral("1:切り捨て"), QStringLiteral("2:四捨五入")};
}
QStringList SikiItems() { return {QStringLiteral("0:切り捨て"), QStringLiteral("1:四捨五入")}; }

QStringList FixedNames(int table) {
  if (table == 2) return {QStringLiteral("購入")};
  if (table == 8) return {QStringLiteral("図書"), QStringLiteral("AV資料"), QStringLiteral("雑誌")};
  return {};
}

// The whole text must be a number: " 3 " and "03" give 3, while "3x", "0" and "12" give 0.
int TableNumberFromArguments(const QStringList& args) {
  if (args.isEmpty()) return 0;
  bool ok = false;
  const int n = args.first().trimmed().toInt(&ok, 10);
  return ok && n >= 1 && n <= kTableCount ? n : 0;
}

CKobetuenv::CKobetuenv() : info(KobetuProgramInfo()), grid(kGridRows), loaded(kGridRows) {}

QString CleanCellText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char(',')) out += QChar(0xFF0C);        // ，
    else if (c == QLatin1Char(' ')) out += QChar(0x3000);   // full-width blank
    else if (c == QLatin1Char('"')) out += QChar(0xFF02);   // ＂
    else if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    else out += c;
  }
  return out;
}

namespace {

void ClearGrid(Grid& grid) {
  for (Row& r : grid)
    for (QString& c : r) c.clear();
}

// Reads a table file into the (cleared) grid: 0 read, -2 empty, -1 missing or unreadable.
int ReadTableFile(const QString& path, Grid& grid) {
  ClearGrid(grid);
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  const int n = static_cast<int>(std::min<qsizetype>(lines.size(), kGridRows - 1));
  for (int r = 0; r < n; ++r) {
    const QStringList f = platform::SplitCommaText(lines[r]);
    for (int k = 0; k < kGridCols && k < f.size(); ++k) grid[static_cast<size_t>(r + 1)][static_cast<size_t>(k)] = f[k];
  }
  return 0;
}

// With a lock mode of 1 or less nothing is taken and lockHeld stays as it is. Otherwise the call
// may be repeated while the lock is held: it asks again and replaces the keeper, so a save need
// not know whether the lock is still there.
bool TakeLock(CKobetuenv& p, const frame::CodeTableInfo& t) {
  if (p.session.lockMode <= 1) return true;
  if (frame::AcquireHaitaLock(p.session, QString::fromLatin1(t.lock), p.session.terminalNumber, 1) != 1)
    return false;
  p.lockHeld = true;
  p.lockKeeper = std::make_unique<frame::HaitaLockKeeper>(p.session, QString::fromLatin1(t.lock),
                                                          p.session.terminalNumber);
  return true;
}

}  // namespace

int LoadCodeTable(CKobetuenv& p) {
  ClearGrid(p.grid);
  ClearGrid(p.loaded);
  const frame::CodeTableInfo* t = frame::CodeTableByNumber(p.table);
  if (!t) return p.lastLoad = -1;
  // The lock comes before the reading, so no terminal that respects it can write between the two.
  // A refusal leaves both grids empty, and the recorded -999 later keeps SaveCodeTable from
  // writing that emptiness over the file.
  if (!TakeLock(p, *t)) return p.lastLoad = -999;
  const QString path = frame::CodeTablePath(QString::fromLatin1(t->file));
  const QString native = platform::MapPath(path);
  if (!QFileInfo::exists(native)) {
    QStringList defaults;
    if (p.table == 2) defaults = {QStringLiteral("1,購入")};
    if (p.table == 8) defaults = {QStringLiteral("1,図書"), QStringLiteral("2,AV資料"), QStringLiteral("3,雑誌")};
    if (defaults.isEmpty()) return p.lastLoad = -1;
    platform::MakeFolders(platform::MapPath(kTableFolder));
    if (platform::SaveTextLines(path, defaults) != 0) return p.lastLoad = -1;
  }
  const int rc = ReadTableFile(path, p.grid);
  // Copied before proposed codes or fixed names are filled in: a later save uses it to tell edited
  // rows from untouched ones.
  p.loaded = p.grid;
  return p.lastLoad = rc;
}

void ReleaseTableLock(CKobetuenv& p) {
  if (!p.lockHeld) return;
  // The keeper goes first so that it cannot refresh a lock that has just been given back.
  p.lockKeeper.reset();
  if (const frame::CodeTableInfo* t = frame::CodeTableByNumber(p.table))
    frame::AcquireHaitaLock(p.session, QString::fromLatin1(t->lock), p.session.terminalNumber, 9);
  p.lockHeld = false;
}

void ApplyFixedRows(int table, Grid& grid) {
  const QStringList names = FixedNames(table);
  for (int i = 0; i < names.size(); ++i) grid[static_cast<size_t>(i + 1)][1] = names[i];
}

// Codes 1, 2 and 5 followed by an unnamed row give that row 6. With a higher starting row, named
// rows above it still count towards the highest code, while unnamed ones there are passed over.
int PrepareNextEntry(Grid& grid, int from) {
  int highest = 0;
  for (int r = 1; r < kGridRows; ++r) {
    Row& row = grid[static_cast<size_t>(r)];
    if (r >= from && row[1].isEmpty()) {
      row[0] = QString::number(highest + 1);
      return r;
    }
    if (!row[1].isEmpty()) highest = std::max(highest, platform::FieldInt(row[0]));
  }
  return 0;
}

void NormalizeMiseRows(Grid& grid) {
  const QStringList sekisan = SekisanItems();
  const QStringList siki = SikiItems();
  for (int r = 1; r < kGridRows; ++r) {
    Row& row = grid[static_cast<size_t>(r)];
    if (row[0].isEmpty()) continue;
    if (row[1].isEmpty()) {
      for (int k = 2; k < kGridCols; ++k) row[static_cast<size_t>(k)].clear();
      continue;
    }
    // Leading ASCII digits count: "10%" gives 10, "12.5" gives 12, and an empty cell or full-width
    // digits give 0. At most nine digits are converted, which always fits an int.
    qsizetype digits = 0;
    while (digits < row[2].size() && row[2][digits] >= QLatin1Char('0') && row[2][digits] <= QLatin1Char('9')) ++digits;
    row[2] = QString::number(digits == 0 ? 0 : row[2].left(std::min<qsizetype>(digits, 9)).toInt());
    const QChar m = row[3].isEmpty() ? QChar() : row[3][0];
    // The first character decides, so both "2" and the list text beginning with 2 end as the list
    // text. Empty cells get the item for 0; left empty, the first of them would end the line in
    // CodeTableLines and drop the fields after it.
    row[3] = m == QLatin1Char('1') ? sekisan[1] : m == QLatin1Char('2') ? sekisan[2] : sekisan[0];
    const QChar t = row[4].isEmpty() ? QChar() : row[4][0];
    row[4] = t == QLatin1Char('1') ? siki[1] : siki[0];
  }
}

QStringList CodeTableLines(const Grid& grid, int maxFields) {
  QStringList lines;
  for (int r = 1; r < kGridRows; ++r) {
    const Row& row = grid[static_cast<size_t>(r)];
    // A row holding just a proposed code has no name, so the list ends before it and the code is
    // not saved. A row with code 4 and name 寄贈 gives "4,寄贈,".
    if (CleanCellText(row[1]).isEmpty()) break;
    QString line;
    for (int k = 0; k < maxFields && k < kGridCols; ++k) {
      const QString v = CleanCellText(row[static_cast<size_t>(k)]);
      if (v.isEmpty()) break;
      line += v + QLatin1Char(',');
    }
    lines << line;
  }
  return lines;
}

int SaveCodeTable(CKobetuenv& p) {
  ApplyFixedRows(p.table, p.grid);
  const TableText* text = TableTextByNumber(p.table);
  const frame::CodeTableInfo* t = frame::CodeTableByNumber(p.table);
  if (!t || !text) {
    frame::AppendOpLog(p.session, 1, frame::EventCode(7, 5), QStringLiteral("個別館保存失敗"),
                       (text ? text->title : QString()) + QStringLiteral("/項目番号範囲外"));
    return -1;
  }
  // A table opened without its lock (another terminal had it) is not written; otherwise the lock is held
  // (or taken again) from here to the write.
  if (p.session.lockMode > 1 && (p.lastLoad == -999 || !TakeLock(p, *t))) return -999;
  platform::MakeFolders(platform::MapPath(kTableFolder));
  const QString path = frame::CodeTablePath(QString::fromLatin1(t->file));
  // Rows are matched by position, not by code. If a line read 3,A at loading and reads 3,B now, an
  // untouched row becomes 3,B, whereas a row changed here to 3,C stays 3,C and replaces the other
  // terminal's entry.
  if (p.session.lockMode > 1 && p.loaded.size() == p.grid.size()) {
    Grid current(kGridRows);
    ReadTableFile(path, current);
    if (current != p.loaded)
      for (size_t r = 1; r < p.grid.size(); ++r)
        // A row not edited here (the proposed code of an unnamed row is no edit) takes the file's row.
        if (p.grid[r] == p.loaded[r] || (p.grid[r][1].isEmpty() && p.loaded[r][1].isEmpty()))
          p.grid[r] = current[r];
  }
  // Done after the comparison: normalising first would fill empty rates and modes, and rows nobody
  // touched would count as edited here.
  if (p.table == 1) NormalizeMiseRows(p.grid);
  const int written = platform::SaveTextLines(path, CodeTableLines(p.grid));
  ReleaseTableLock(p);
  if (written == 0) {
    Grid saved(kGridRows);
    // Read back, since a line can hold less than its grid row: loaded has to equal what the next
    // comparison finds in the file.
    ReadTableFile(path, saved);
    p.loaded = saved;
  }
  if (written == 0 && QFileInfo::exists(platform::MapPath(path))) {
    frame::AppendOpLog(p.session, 0, frame::EventCode(7, 6), QStringLiteral("個別館保存"), text->title);
    return 0;
  }
  frame::AppendOpLog(p.session, 1, frame::EventCode(7, 7), QStringLiteral("個別館保存失敗"),
                     text->title + QStringLiteral("/ファイル保存失敗"));
  return -2;
}

int DeleteClassTable(CKobetuenv& p) {
  const frame::CodeTableInfo* t = frame::CodeTableByNumber(7);
  if (!t) return -1;
  // The delete writes the table as a save does: under its lock, held since the table was opened (or taken
  // again), never while another terminal has it.
  if (p.session.lockMode > 1 && (p.lastLoad == -999 || !TakeLock(p, *t))) return -999;
  // Column 0 keeps its codes. The emptied loaded copy matches the removed file, so the next save
  // sees no foreign change. The lock stays held; it has to be released while the table number is
  // still 7.
  for (int r = 1; r < kGridRows; ++r)
    for (int k = 1; k <= 4; ++k) p.grid[static_cast<size_t>(r)][static_cast<size_t>(k)].clear();
  ClearGrid(p.loaded);
  QFile::remove(platform::MapPath(frame::CodeTablePath(QString::fromLatin1(t->file))));
  return 0;
}

}  // namespace lx::kobetuenv

namespace lx::kobetuenv {

void ReadWebPriority(CKobetuenv& p) {
  p.webPriority = false;
  QStringList lines;
  if (platform::LoadTextLines(frame::kSchoolSettingsPath, lines) != 0) return;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= 2 && f[0] == QLatin1String("16")) p.webPriority = platform::FieldInt(f[1]) == 1;
  }
}

static QString EncodedGroup(const frame::Session& s) {
  // Percent-encoding leaves plain ASCII, あ becoming %E3%81%82, so fromLatin1 loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(s.school.groupName));
}

QString GroupRegionAddress(const frame::Session& s) {
  return s.school.webAddress + QStringLiteral("user/") + EncodedGroup(s) + QStringLiteral("_TIIKI.txt");
}

QString RegionUploadAddress(const frame::Session& s) {
  return s.school.webAddress + QStringLiteral("upldtiikifile.php?gpname=") + EncodedGroup(s);
}

int DownloadGroupRegions(CKobetuenv& p, int* lineCount) {
  if (lineCount) *lineCount = 0;
  // Checked first, so without a group name the open table and its lock stay untouched; from the
  // clearing on, a failed fetch leaves an empty grid.
  if (p.session.school.groupName.isEmpty()) return -9;
  ClearGrid(p.grid);
  ClearGrid(p.loaded);
  ReleaseTableLock(p);
  platform::HttpRequest request;
  request.url = GroupRegionAddress(p.session);
  request.reload = true;
  const platform::HttpResponse r = p.web.Get(request);
  if (r.result != platform::kHttpOk || r.status != 200) return 9;
  if (!platform::WriteFileAtomic(platform::MapPath(kWebTiikiPath), r.body)) return 9;
  QStringList lines;
  if (platform::LoadTextLines(kWebTiikiPath, lines) != 0) return 9;
  // A save writes this grid whole: what the local file holds now is what the save compares with.
  ReadTableFile(frame::CodeTablePath(QStringLiteral("TIIKI.txt")), p.loaded);
  if (lineCount) *lineCount = static_cast<int>(lines.size());
  if (lines.isEmpty()) return -1;
  const int n = static_cast<int>(std::min<qsizetype>(lines.size(), kGridRows - 1));
  for (int i = 0; i < n; ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (f.size() != 2 && f.size() != 3) continue;
    Row& row = p.grid[static_cast<size_t>(i + 1)];
    row[0] = f[0];
    row[1] = f[1];
  }
  return 0;
}

int PrepareRegionUpload(CKobetuenv& p) {
  if (p.session.school.groupName.isEmpty()) return -9;
  const QString native = platform::MapPath(kUploadTiikiPath);
  platform::MakeFolders(QFileInfo(native).path());
  const QStringList lines = CodeTableLines(p.grid, 5);
  if (lines.isEmpty()) return -1;
  platform::SaveTextLines(kUploadTiikiPath, lines);
  return QFileInfo::exists(native) ? 0 : -2;
}

}  // namespace lx::kobetuenv

#include "C_kidoutan.h"

#include <QFileInfo>

#include "frame/KidouRecord.h"
#include "menus/MenuCatalogue.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::kidoutan {
namespace {

bool LeadsWithDigit(const QString& field) {
  return !field.isEmpty() && field[0].unicode() >= '0' && field[0].unicode() <= '9';
}

// The displayed lines of one launch record, after the cleaning.
QStringList CleanedLines(const QStringList& lines) {
  QStringList out = lines;
  for (qsizetype i = out.size() - 1; i >= 1; --i)
    if (out[i].isEmpty() || out[i] == out[i - 1]) out.removeAt(i);
  return out;
}

}  // namespace

const frame::ProgramInfo& KidoutanProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kKidoutanCode;
    i.fileName = QStringLiteral("lx4kidoutan");
    i.caption = kKidoutanCaption;
    i.mutexName = QStringLiteral("lx4kidoutanmatu000");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_kidoutan_1")};
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    return i;
  }();
  return info;
}

QStringList KidoutanTanmatuDefaultSet() {
  return {"0,0",  "1,101", "2,102", "3,103", "4,605", "5,201", "6,202", "7,204", "8,302", "9,401",
          "10,6", "11,501", "12,301", "19,0", "20,0", "21,0", "22,0,0", "23,0,0,0,0",
          "24,0,0,0,0,0,0,0,", "25,0,0,0,0,0,0,0,",
          "31,1", "32,1", "33,1", "34,1", "35,1", "36,0", "37,1,1,1"};
}

int LoadMenuNames(MenuNames& names) {
  const int r = menus::LoadProgramNames(names);
  names[0] = QStringLiteral("　　休止");
  return r;
}

QString MenuName(const MenuNames& names, int number) {
  return number >= 0 && number < static_cast<int>(names.size()) ? names[number] : QString();
}

bool IsShownKidouLine(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() == 2 && LeadsWithDigit(f[0].trimmed()) && platform::FieldInt(f[0]) != 0;
}

QList<TerminalColumn> ReadTerminalGrid() {
  QList<TerminalColumn> grid;
  for (int n = 0; n < kTerminals; ++n) {
    QStringList lines;
    if (platform::LoadTextLines(frame::KidouRecordPath(n), lines) != 0) continue;
    TerminalColumn column;
    column.terminal = n;
    column.running = !lines.isEmpty();
    for (const QString& line : CleanedLines(lines)) {
      if (!IsShownKidouLine(line) || column.entries.size() >= kGridRows - kFirstProgramRow) continue;
      const QStringList f = platform::SplitCommaText(line);
      column.entries.append(KidouEntry{platform::FieldInt(f[0]), f[1], false});
    }
    grid.append(column);
  }
  return grid;
}

QString CellText(const QList<TerminalColumn>& grid, const MenuNames& names, int column, int row) {
  if (column < 0 || column >= grid.size() || row < 0) return QString();
  const TerminalColumn& c = grid[column];
  if (row == 0) return QStringLiteral("端末 ") + QString::number(c.terminal);
  if (row == 1) return c.running ? kRunningText : kIdleText;
  const qsizetype i = row - kFirstProgramRow;
  if (i >= c.entries.size() || c.entries[i].blanked) return QString();
  return QString::number(c.entries[i].number) + QLatin1Char(':') + MenuName(names, c.entries[i].number);
}

ClickResult ClickCell(const QList<TerminalColumn>& grid, const MenuNames& names, int column, int row,
                      Selection& selection) {
  const QString text = CellText(grid, names, column, row);
  if (text.isEmpty()) {
    selection = Selection{};
    return ClickResult::Cleared;
  }
  if (row == 1 && column == 0) {
    selection = Selection{};
    return ClickResult::MainTerminal;
  }
  // The header names the terminal and selects nothing; "休止中" has nothing to stop.
  if (text == kIdleText || row == 0) return ClickResult::Unchanged;
  Selection s;
  s.valid = true;
  s.terminal = grid[column].terminal;
  if (text == kRunningText) {
    s.request = frame::ShutdownRequest();
  } else {
    const KidouEntry& e = grid[column].entries[row - kFirstProgramRow];
    s.request = frame::CloseRequest{QString::number(e.number), MenuName(names, e.number), e.caption};
  }
  selection = s;
  return ClickResult::Selected;
}

int SendSelectedRequest(frame::Session& session, const Selection& selection) {
  if (!selection.valid) return -1;
  return frame::AppendCloseRequest(session, selection.terminal, selection.request);
}

QString RequestSentText(const Selection& selection) {
  const QString n = QString::number(selection.terminal);
  if (selection.request.IsShutdown())
    return QStringLiteral("端末 ") + n +
           QStringLiteral(" に、シャットダウンコードコードを送信しました。指定した端末の実行状態によっては、シャットダウンできない場合があります。");
  return QStringLiteral("端末 ") + n + QStringLiteral(" に、{") + selection.request.menuName +
         QStringLiteral("} の終了コードを送信しました。指定したメニューの、実行状態によっては、終了できない場合があります。");
}

int RewriteKidouRecords(frame::Session& session, const QList<TerminalColumn>& grid) {
  int result = 0;
  for (const TerminalColumn& column : grid) {
    // The lines to take out by their text, as often as their cells were blanked.
    QStringList blanked;
    for (const KidouEntry& e : column.entries)
      if (e.blanked) blanked.append(QString::number(e.number) + QLatin1Char(',') + e.caption);
    const int rc = frame::FilterKidouRecord(session, column.terminal, [&blanked](const QString& line, const QString& previous) {
      if (!IsShownKidouLine(line) || line == previous) return false;
      const QStringList f = platform::SplitCommaText(line);
      const qsizetype i = blanked.indexOf(QString::number(platform::FieldInt(f[0])) + QLatin1Char(',') + f[1]);
      if (i < 0) return true;
      blanked.removeAt(i);
      return false;
    });
    if (rc == -999 || (rc == -1 && result == 0)) result = rc;
  }
  return result;
}

QString NextAnimeText(const QString& current) {
  static const QString cycle[] = {QStringLiteral("／"), QStringLiteral("｜"), QStringLiteral("＼"), QStringLiteral("―")};
  for (int i = 0; i < 4; ++i)
    if (current == cycle[i]) return cycle[(i + 1) % 4];
  return cycle[0];
}

}  // namespace lx::kidoutan

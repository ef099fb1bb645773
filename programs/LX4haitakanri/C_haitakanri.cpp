/*
 * Gathers what the lock file window shows and changes. ListRunningMenus turns the launch records
 * into one row per terminal, and ListHaitaFiles joins that table with the lock files and the name
 * list, so the two run in that order. The lock mode and the wait time are read from and saved to
 * record 3 of the system settings.
 */
#include "C_haitakanri.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "menus/MenuCatalogue.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

extern const char kLxBuildText[];

namespace lx::haitakanri {

const frame::ProgramInfo& HaitakanriProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kHaitakanriCode;
    i.fileName = QStringLiteral("LX4haitakanri");
    i.caption = kHaitakanriCaption;
    i.mutexName = QStringLiteral("lx4haitakanri000");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_haita_1")};
    i.rememberSwitchName = QStringLiteral("lxz_start1");  // no menu of its own changes the option
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = -1;  // neither update offer writes a line
    i.updateFromMenuEvent = -1;
    return i;
  }();
  return info;
}

// Gives the fixed start of a file name pattern. A star is looked for first, then "_H":
// "abc*_H1.txt" and "abc_H1.txt" both give "abc", and a pattern with neither is kept whole.
QString HaitaNamePrefix(const QString& pattern) {
  const int star = pattern.indexOf(QLatin1Char('*'));
  if (star >= 0) return pattern.left(star);
  const int h = pattern.indexOf(QLatin1String("_H"));
  return h >= 0 ? pattern.left(h) : pattern;
}

QList<HaitaNameEntry> LoadHaitaNameList() {
  QList<HaitaNameEntry> list;
  QStringList lines;
  if (platform::LoadTextLines(kHaitaNameListPath, lines) != 0) return list;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4) continue;
    list.append({f[0], HaitaNamePrefix(f[1]), f[3]});
  }
  return list;
}

QString LockNumber(const QList<HaitaNameEntry>& list, const QString& fileName) {
  for (const HaitaNameEntry& e : list)
    if (!e.prefix.isEmpty() && fileName.startsWith(e.prefix)) return e.number;
  return QStringLiteral("???");
}

QString LockExplanation(const QList<HaitaNameEntry>& list, const QString& number) {
  for (const HaitaNameEntry& e : list)
    if (e.number == number) return e.explanation;
  return {};
}

TerminalTable ListRunningMenus(const ProgramNames& names) {
  TerminalTable table;
  for (int n = 0; n < kTerminals; ++n) {
    QStringList lines;
    const QString path = frame::KidouRecordPath(n);
    // A terminal without a readable record keeps its default row, unlike one whose record is
    // empty, which is shown as idle.
    if (!QFileInfo::exists(platform::MapPath(path)) || platform::LoadTextLines(path, lines) != 0) continue;
    TerminalRow& row = table[static_cast<size_t>(n)];
    if (lines.isEmpty()) {
      row.status = kIdleText;
      continue;
    }
    std::sort(lines.begin(), lines.end(), platform::ListTextLess);
    QStringList seen;
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() < 2) continue;
      row.status = kRunningText;
      const int number = platform::FieldInt(f[0]);
      // A program started twice has two lines with the same code but is listed once, as
      // "206:name/".
      if (seen.contains(f[0])) continue;
      seen << f[0];
      // The code is the index into names; one outside the table is still listed, with an empty
      // name.
      const QString name = number >= 0 && number < static_cast<int>(names.size()) ? names[static_cast<size_t>(number)] : QString();
      row.menus += f[0] + QLatin1Char(':') + name + QLatin1Char('/');
    }
  }
  return table;
}

QList<LockRow> ListHaitaFiles(const QList<HaitaNameEntry>& list, const TerminalTable& terminals, int ownTerminal) {
  QList<LockRow> rows;
  // Read once before the loop, so that all rows are judged against the same launch records.
  const QList<frame::RunningProgram> running = frame::ReadAllKidouRecords();
  for (const QString& name : frame::ListHaitaFolder()) {
    if (!name.contains(QLatin1String(".txt"), Qt::CaseInsensitive)) continue;
    if (rows.size() >= kLockRows) break;
    LockRow row;
    row.name = name;
    row.number = LockNumber(list, name);
    row.file = frame::ReadHaitaLockFile(name);
    // The file can be deleted between the folder listing and this read; the row stays, marked as
    // gone and not live.
    if (!row.file.present) {
      row.holder = kLockGoneText;
    } else {
      row.holder = row.file.terminal;
      bool ok = false;
      const int holder = row.file.terminal.toInt(&ok);
      // toInt gives 0 for text that is no number, so without ok such a holder would get the status
      // of terminal 0.
      if (ok && holder >= 0 && holder < kTerminals) {
        row.status = terminals[static_cast<size_t>(holder)].status;
        row.menus = terminals[static_cast<size_t>(holder)].menus;
      }
      row.live = frame::HaitaLockLive(row.file, running, ownTerminal, kHaitakanriCode);
    }
    rows.append(row);
  }
  return rows;
}

// Only -2 is passed on. After another read failure, or for a field the record lacks, the caller's
// values stay, so settings must hold its defaults before the call.
int ReadLockSettings(LockSettings& settings) {
  QStringList fields;
  const int r = frame::ReadSystemRecord(3, fields);
  if (r == -2) return -2;
  if (r != 0) return 0;
  if (fields.size() > 1) {
    const int mode = platform::FieldInt(fields[1]);
    settings.mode = mode >= 0 && mode <= 3 ? mode : 0;
  }
  if (fields.size() > 2) {
    const int wait = platform::FieldInt(fields[2]);
    // Keeps the wait between 1 and 30: 0 or less becomes 5, and 45 becomes 30.
    settings.wait = wait <= 0 ? 5 : std::min(wait, 30);
  }
  return 0;
}

// Returns 0 when saved, -2 when record 3 cannot be read, -99 when the rewrite answers -999, and -1
// for other write failures. The change is logged only after it is written.
int SaveLockSettings(frame::Session& session, int mode, const QString& waitText) {
  // The settings file must exist before record 3 can be read, so a missing one is first created
  // with defaults.
  if (!QFileInfo::exists(platform::MapPath(frame::kSystemSettingsPath))) {
    if (frame::WriteSystemSettingsDefault() < 0) return -1;
    frame::AppendOpLog(session, 1, frame::EventCode(kHaitakanriCode, 11),
                       QStringLiteral("システム設定ファイルを初期化しました。"), QStringLiteral("－"));
  }
  QStringList fields;
  if (frame::ReadSystemRecord(3, fields) != 0) return -2;
  bool ok = false;
  const int wait = waitText.trimmed().toInt(&ok);
  // Mode 1 and "5" give "1,5,". Text that is no number is stored as 0, which ReadLockSettings
  // turns into 5.
  const QString values = QString::number(mode) + QLatin1Char(',') + QString::number(ok ? wait : 0) + QLatin1Char(',');
  const int r = frame::RewriteSystemRecord(session, 3, values);
  if (r == -999) return -99;
  if (r != 0) return r == -2 ? -2 : -1;
  frame::AppendOpLog(session, 0, frame::EventCode(kHaitakanriCode, 2), QStringLiteral("システム設定"),
                     QStringLiteral("Web検索モード変更"));
  return 0;
}

// A live lock gets a longer question naming the terminal and its menus, since deleting it could
// let two terminals write the same file.
QString DeleteQuestion(const LockRow& row) {
  if (!row.live) return kDeleteQuestion;
  return QStringLiteral("この排他制御ファイルは、起動中の端末") + row.file.terminal + QStringLiteral("（") +
         row.menus + QStringLiteral("）が使用中です。\n削除すると、２つの端末が同じファイルを書き換えてデータが壊れる恐れがあります。\n") +
         row.name + QStringLiteral(" を削除しますか?");
}

QString NextAnimeText(const QString& current) {
  static const QStringList cycle{QStringLiteral("／"), QStringLiteral("｜"), QStringLiteral("＼"), QStringLiteral("―")};
  const int i = cycle.indexOf(current);
  // The last sign wraps to the first. An unknown text has index -1, so it starts the cycle at 0.
  return cycle[(i + 1) % cycle.size()];
}

}  // namespace lx::haitakanri

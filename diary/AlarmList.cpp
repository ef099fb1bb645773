#include "diary/AlarmList.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include "diary/MemoRecord.h"
#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::diary {
namespace {

bool FileThere() { return QFileInfo::exists(platform::MapPath(kAlarmListPath)); }

// Under the lock: reads the file again, lets `change` edit its lines and writes them (an empty list deletes
// the file when `deleteWhenEmpty`).
int Rewrite(frame::Session& session, bool deleteWhenEmpty, const std::function<void(QStringList&)>& change,
            QStringList& list) {
  frame::ScopedHaitaLock lock(session, kAlarmListLock, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  const bool there = FileThere();
  if (there && platform::LoadTextLines(kAlarmListPath, lines) != 0) return -1;
  change(lines);
  if (lines.isEmpty() && deleteWhenEmpty && there) {
    // Deleted only while the lock is still this terminal's: another terminal that took it over from a holder
    // that stood still may have set an alarm in the file since.
    if (!lock.Confirm() || !QFile::remove(platform::MapPath(kAlarmListPath))) return -1;
  } else {
    platform::MakeFolders(QFileInfo(platform::MapPath(kAlarmListPath)).absolutePath());
    if (platform::SaveTextLines(kAlarmListPath, lines) != 0) return -1;
  }
  list = lines;
  return 0;
}

}  // namespace

int LoadAlarmList(QStringList& lines) {
  lines.clear();
  if (!FileThere()) return -1;
  return platform::LoadTextLines(kAlarmListPath, lines) == 0 ? 0 : -1;
}

qsizetype FindAlarmLine(const QStringList& lines, const QString& dateKey) {
  if (dateKey.isEmpty()) return -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The key as the line's first item, not as a prefix: "20161210" is not the alarm of "201612101".
    if (!lines[i].startsWith(dateKey)) continue;
    QString head;
    MemoLines(lines[i], &head);
    if (head == dateKey) return i;
  }
  return -1;
}

QStringList AlarmMessage(const QString& line) { return MemoLines(line); }

QString AlarmLine(const QString& dateKey, const QStringList& message) { return MemoRecord(dateKey, message); }

QString EditedAlarmLine(const QString& dateText, const QStringList& message) {
  return OpenMemoRecord(MemoItem(dateText), message);
}

int SetAlarm(frame::Session& session, const QString& dateKey, const QStringList& message, QStringList& list) {
  const QString line = AlarmLine(dateKey, message);
  return Rewrite(session, false, [&](QStringList& lines) {
    const qsizetype i = FindAlarmLine(lines, dateKey);
    if (i >= 0)
      lines[i] = line;
    else
      lines.append(line);
  }, list);
}

int ClearAlarm(frame::Session& session, const QString& dateKey, QStringList& list) {
  return Rewrite(session, true, [&](QStringList& lines) {
    const qsizetype i = FindAlarmLine(lines, dateKey);
    if (i >= 0) lines.removeAt(i);
  }, list);
}

int SaveEditedAlarms(frame::Session& session, const QStringList& before, const QStringList& after, QStringList& list) {
  return Rewrite(session, true, [&](QStringList& lines) {
    lines = frame::MergeEditedEntries(lines, before, after);
  }, list);
}

}  // namespace lx::diary

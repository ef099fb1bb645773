#pragma once
// The schedule alarm file \LXBASEGYO\Dialy\alarmlist.txt: one alarm per line, in the order the lines were
// added, a settings text file (CP932, CR LF). A line is a memo record (MemoRecord.h) whose head is the date
// key yyyymmdd of its day; its memo lines are the message. The alarm dialog writes the closed form (every
// line followed by a comma), the alarm list dialog the open form; both read back to the same message.
//
// The line of a date is the first line whose first item is the date key; later lines of the same key stay
// untouched. The diary (any terminal) and the alarm viewer change the file; every change re-reads the file
// under the lock "alarmlist" (lock mode above 0), changes only its own line or lines and writes the file
// whole through a renamed new file, so an alarm another terminal set meanwhile stays. The start menu only
// asks whether the file exists.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::diary {

inline const QString kAlarmListPath = QStringLiteral("\\LXBASEGYO\\Dialy\\alarmlist.txt");
inline const QString kAlarmListLock = QStringLiteral("alarmlist");

// Reads the file. 0 read, -1 no file (the list is empty).
int LoadAlarmList(QStringList& lines);
// The index of the line of `dateKey`, -1 when there is none.
qsizetype FindAlarmLine(const QStringList& lines, const QString& dateKey);
// The message of an alarm line.
QStringList AlarmMessage(const QString& line);
// The line the alarm dialog writes: the closed form.
QString AlarmLine(const QString& dateKey, const QStringList& message);
// The line the alarm list dialog's "変更" makes: the date box's text as typed, then the open form.
QString EditedAlarmLine(const QString& dateText, const QStringList& message);

// Sets the alarm of a date: the date's line replaced, or appended when it has none. `list` receives the file
// as written. 0 written; -999 the lock was not obtained; -1 the file could not be read or written (it stays).
int SetAlarm(frame::Session& session, const QString& dateKey, const QStringList& message, QStringList& list);
// Clears the alarm of a date: its line removed (nothing when there is none); a file left without lines is
// deleted, a missing file with nothing left is written empty. Codes as SetAlarm.
int ClearAlarm(frame::Session& session, const QString& dateKey, QStringList& list);
// Saves the list dialog's edits of `before` (the list it started from) into `after`: the lines it removed go,
// the lines it added (edited lines included) are appended, every line of the file it did not touch stays. A
// file left without lines is deleted. Codes as SetAlarm.
int SaveEditedAlarms(frame::Session& session, const QStringList& before, const QStringList& after, QStringList& list);

}  // namespace lx::diary

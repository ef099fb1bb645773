#pragma once
// The system settings file \LXBASEGYO\LXI\lsysenv.txt.
//
// A settings text file (CP932, CR LF) of comma-text lines, one line per record type: field 0 is the record
// type 0..99 as a decimal number, fields 1, 2, ... follow. The settings program writes every field followed
// by a comma ("3,0,5,"); single-record rewrites write none ("6,2"); readers accept both and ignore fields
// they do not use. A writer keeps the lines of types it does not use.
//
//   type 3  f1 lock mode 0..3, f2 lock wait (one-second retries; read as 5 when below 1, 30 when above 30)
//   type 7  f1 "1": no communication with the maker's web service
//   type 9  f1 "1": no build check at program start
//   type 6  f1 range of web lookups (see WebLookupRange)
#include <QMap>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kSystemSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
inline constexpr char kSystemSettingsLock[] = "lsysenv";

// The eight lines the system settings program and the lock manager write into a missing file.
QStringList SystemSettingsDefaultSet();

// Reads types 3, 7 and 9 into the session. 0 when read, -2 when the file does not exist, -1 when it is there
// but cannot be read (no rights, a folder in its place): values unchanged, the file left as it is. Takes no
// lock.
int ReadSystemSettings(Session& session);

// Shown at a program's start when the file is there but cannot be read: the program runs on defaults.
inline const QString kSystemSettingsUnreadableText = QStringLiteral(
    "システム設定ファイル（\\LXBASEGYO\\LXI\\lsysenv.txt）を読み込めません！\n"
    "ファイルはそのままにして、既定の設定で続けます。");

// The fields of the first line of record type `type` (field 0 included). 0 when found, -1 when the file has
// no such line, -2 when the file does not exist.
int ReadSystemRecord(int type, QStringList& fields);
// The same through the session's memo of settings files (one stat when the file is unchanged since).
int ReadSystemRecord(Session& session, int type, QStringList& fields);

// The record type of a split line, or -1 when field 0 is empty or not a number.
int SystemRecordType(const QStringList& fields);

// Range of web lookups from type 6 f1: 0..3 as written, 4 reads as 0, any other value as 2.
int WebLookupRange(int value);

// Rewrites one record: replaces the first line of `type` (every line of it with `everyLine`) with
// "<type>,<values>" or appends it, keeping every other line. Under the lock "lsysenv" (lock mode above 0) from
// the read to the write; the file is replaced by a renamed new file.
// 0 written, -2 file missing (nothing written), -999 lock not obtained, or taken over by another terminal
// before the write and held by it when taken again (nothing written), -1 the file could not be written.
int RewriteSystemRecord(Session& session, int type, const QString& values, bool everyLine = false);

// A line of a whole-file writer: the code, a comma, then the fields in order, each followed by a comma,
// stopping at the first empty field (and after `maxFields` fields when that is above 0). Empty when the
// first field is empty (the code has no value).
QString FormatSettingsLine(int code, const QStringList& fields, int maxFields = 0);

// Saves the records the system settings program edited: one line per type 0..99 that has a value. Under the
// lock "lsysenv" (lock mode above 0) the file is read again and only the types whose line differs between
// `loaded` (the records as read at start) and `records` are changed; lines another terminal changed meanwhile
// stay. 0 written, -999 lock not obtained (nothing written), -1 the file could not be read or written (the
// old file stays).
int SaveSystemSettings(Session& session, const QMap<int, QStringList>& loaded, const QMap<int, QStringList>& records);

// Writes the default set into a missing file (creating \LXBASEGYO\LXI). 0 written, 1 the file exists
// already (left as it is), -1 failure.
int WriteSystemSettingsDefault();

}  // namespace lx::frame

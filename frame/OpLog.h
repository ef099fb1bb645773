#pragma once
// The operation log.
//
// Log settings \LXBASEGYO\LXI\logenv.txt (comma-text lines):
//   two fields            master switch: "0,9" switches logging off for every program, any other pair on
//   four fields           <program code>,<name>,<column mask>,<level>   e.g. "101,書誌登録,10111000,1"
// Column mask: character n (1-based) "1" fills column n; a mask shorter than n counts as "0" there.
// Level: 0 nothing, 1 kinds 0..7, 2 and above every kind (8 and 9 are step-by-step trace lines).
//
// Daily log \LXBASEGYO\LXLGS\<yyyymmdd>.log (C:\LX4LGS\<yyyymmdd>.log for the programs of read-only
// terminals when the PC's read-only flag is set), CP932, each line appended whole with CR LF:
//   <hh:mm:ss>,<program code>,<message>,<event code>,<detail>,<computer name>,<user name>
// A column whose mask character is not "1" stays empty; the six commas always stand.
#include <QByteArray>
#include <QString>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kLogSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt");
inline const QString kLogFolder = QStringLiteral("\\LXBASEGYO\\LXLGS");
inline const QString kLocalLogFolder = QStringLiteral("C:\\LX4LGS");

// The built-in column mask of most programs.
inline const QString kFullLogMask = QStringLiteral("11111111");

// Reads the log settings for `programCode`: logging on, level 1 and `builtInMask` unless the file says
// otherwise; creates \LXBASEGYO\LXLGS (when \LXBASEGYO exists); takes the user and computer names and today's date.
void ReadLogSettings(Session& session, int programCode, const QString& builtInMask = kFullLogMask);

// Appends one line when the settings admit `kind`. A line that cannot be written is dropped.
// The file is chosen by the date at the moment of writing, so a program left running past midnight writes
// into the new day's file.
void AppendOpLog(Session& session, int kind, const QString& eventCode, const QString& message, const QString& detail);

// A detail that holds a path or a message, made one field of the line: half-width blanks, commas and line
// breaks become full-width blanks and commas, as in every other record text of the suite, so that a reader
// that splits the line as comma text still finds the computer and the user in their columns.
QString LogDetail(const QString& text);

// The six-digit event code: the program code in three digits and a three-digit serial ("101005").
QString EventCode(int programCode, int serial);

// The bytes of one log line (CP932, CR LF) as AppendOpLog writes them.
QByteArray FormatOpLogLine(const LogState& log, const QString& time, const QString& eventCode,
                           const QString& message, const QString& detail);

// Whether the settings admit a line of `kind`.
bool LogAdmits(const LogState& log, int kind);

// The suite path of the log file for `date` (yyyymmdd) as this session writes it.
QString OpLogFilePath(const Session& session, const QString& date);

// Appends log line `bytes` to the log file for `date` (yyyymmdd). The log tells of a lock found lost too:
// its line goes in whatever the locks of this process are (platform::UncheckedWrites).
void AppendToOpLog(const Session& session, const QString& date, const QByteArray& bytes);

}  // namespace lx::frame

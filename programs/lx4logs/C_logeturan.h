#pragma once
// The log viewer's project unit: its identity and the rules of the viewer, owned by main() and handed to the
// main form.
//
// Daily logs \LXBASEGYO\LXLGS\<yyyymmdd>.log (frame/OpLog.h): seven comma fields time, program code, message,
// event code, detail, computer, user. Setup logs \LXBASEGYO\LXLGS\SETUP_<yyyymmdd>.log: five fields time,
// event, detail, computer, user. A line that splits into fewer fields, or whose first three fields are
// empty, is not shown.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::logs {

inline const QString kLogsCaption = QStringLiteral("LXBASEV4・ログ閲覧");
inline constexpr int kLogsCode = 407;
inline constexpr int kLogGridRows = 5000;  // row 0 the headings
inline const QString kLogMissingText = QStringLiteral("ログファイルが見つかりません！");
inline const QString kDeleteCaption = QStringLiteral("削除の確認");
inline const QString kDeleteQuestion = QStringLiteral("削除してよろしいか？");

// Program code 407, no single instance, window states lxz_log_1 (viewer) and lxz_log_2 (settings dialog).
const frame::ProgramInfo& LogsProgramInfo();

struct CLogs {
  frame::Session session;
  std::vector<QString> names;  // program names by code
};

// Program names from the menu list (logged 407006 when it is missing); 407 is "ログ閲覧" when unnamed.
void LoadMenuNames(CLogs& program);

// The minimum field count of a kind.
inline int MinimumFields(bool setup) { return setup ? 5 : 7; }
// The log files of a kind, newest first (by name, descending).
QStringList ListLogFiles(bool setup);
// The name a first activation shows: the first that does not begin with "S" (else the first); empty for none.
QString NewestLogFile(const QStringList& files);
// Reads a log's shown lines. 0 read; -2 the file is missing; -1 a name that is not a plain file name.
int LoadLogFile(const QString& name, bool setup, QStringList& lines);
// The grid rows (seven cells each) of the lines sorted by field `sortColumn` (0..6, then the fields in
// order), at most 4999. Daily logs: column 1 "<code>:<name>"; setup logs: fields 0..4 in columns 0, 1, 4, 5, 6.
QList<QStringList> LogRows(const QStringList& lines, bool setup, int sortColumn, const std::vector<QString>& names);
// The rows whose cell in `column` equals `value` exactly (column 0: all of them, unchanged).
QList<QStringList> NarrowRows(const QList<QStringList>& rows, int column, const QString& value);
// Deletes a log file (logged 407003). 0 deleted, -1 not a plain name or not deleted, 1 already gone.
int DeleteLogFile(frame::Session& session, const QString& name);
// Writes the name and the lines to `nativePath` (CP932, CR LF). 0 written, -1 not.
int ExportLog(const QString& nativePath, const QString& name, const QStringList& lines);

}  // namespace lx::logs

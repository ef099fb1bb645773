#pragma once
// The installer's work without windows: the setup log, the installation checks, the folder table, the
// transfer of the shipped files, the first settings files, the setup-information file and the finish rules.
//
// Setup log \LXBASEGYO\LXLGS\SETUP_<yyyymmdd>.log (the day the installer started), CP932, one line appended
// per event: <hh:mm:ss>,<event>,<detail>,<computer name>,<user name> CR LF.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::setup {

// Close codes of the installer.
inline constexpr int kCloseNone = 0;
inline constexpr int kCloseExisting = 999;
inline constexpr int kCloseCancelled = -9;
inline constexpr int kCloseNoLx4 = -1;
inline constexpr int kCloseNoBin = -2;

struct SetupLog {
  QString date;      // yyyymmdd of the start
  QString computer;  // at most 49 bytes, "----" when unknown
  QString user;
  // Fills the record from the clock and the system.
  static SetupLog Start();
  QString Path() const;  // suite path
  // Appends one line. False when it could not be written (the caller reports it).
  bool Append(const QString& event, const QString& detail) const;
  QByteArray Line(const QString& time, const QString& event, const QString& detail) const;
};

// 0 \LX4 and \LX4\Bin there; -1 \LX4 missing; -2 \LX4\Bin missing.
int CheckSystemFolders();
// An installation is there: A the folder \LXBASEDAT\ZBDATA, B the file \LXBASEGYO\LXI\school.txt.
bool HasCollectionFolder();
bool HasSchoolFile();
bool HasFirstBasicFile();  // \LXBASEDAT\ZBDATA\BSYOSI0

// The 30 folders, parents first.
QStringList FolderTable();
// Makes one folder (its parent must be there); an existing one is no error.
void MakeOneFolder(const QString& suitePath);

// The eight shipped files: source under \LX4, destination, the name in the log events.
struct Transfer {
  QString source;
  QString destination;
  QString logName;
};
QList<Transfer> TransferTable();
// What became of one transfer.
enum class TransferResult { Copied, Kept, Failed, MarkerWithheld };
// Copies one shipped file when the destination is missing. A file there already (a school's edited
// dictionary) is kept; the lending-folder marker is never placed while \LXBASEDAT\KASIDASI holds loans
// (they would be hidden under the moved lending root).
TransferResult TransferFile(const Transfer& t);
// The log event and detail of a transfer's result.
QString TransferEvent(const Transfer& t, TransferResult r);
QString TransferDetail(const Transfer& t, TransferResult r);

// The school panel's values.
struct SchoolValues {
  QString number, name, grades, classes, classSize;
  bool makerWeb = false;   // "QVN-WEB通信：" 利用する
  bool buildCheck = true;  // "メニューBldチェック：" する
};
// The school number check: 1..999 gives the three digits, else an empty text.
QString CheckSchoolNumber(const QString& text);
// The value of a settings line after its code: read whole (a name with blanks stays one value), quoted or
// not, without a trailing comma.
QString WholeValue(const QString& line);
// Applies an existing school file's codes 0..4 to the values. -1 when there is no school file.
int LoadExistingSchoolSettings(SchoolValues& values, QStringList* loadedLines = nullptr);

QStringList SchoolLines(const SchoolValues& v);  // the six lines (codes 0..4, "11,0")
QStringList SystemLines(const SchoolValues& v);  // the nine lines
QStringList TerminalLines();                     // the 36 lines

// Writes the school file: a new one with the six lines; an existing one gets codes 0..4 changed in place
// under its lock (its other lines, such as the web settings, stay). 0 written; negative when not.
int WriteSchoolFile(frame::Session& session, const SchoolValues& v, const QStringList& loadedLines);
// Writes the system or terminal settings when the file is missing; an existing file is kept. 1 kept;
// 0 written; -1 not written.
int WriteSystemFileIfMissing(const SchoolValues& v);
int WriteTerminalFileIfMissing();

// Setup-information file \LXBASEGYO\setupinfo[_<name>].txt.
struct SetupInfo {
  QString number, name, grades, classes, classSize;
  bool webOperation = false;
  QString account, server, group;
};
// The suite path for a name part; empty when the name part is not a safe file name.
QString SetupInfoPath(const QString& namePart);
QStringList SetupInfoLines(const SetupInfo& info);
// Applies the lines of a setup-information file to the school panel's values (codes 0..4, 15, 16).
void ApplySetupInfo(const QStringList& lines, SchoolValues& v);

// What closing the installer does.
struct FinishPlan {
  QString message;
  QString event;
  QString detail;
  bool logFirst = false;    // the log line before the message
  bool startMenu = false;   // start lx4start in place (from the program folder)
};
FinishPlan Finish(int closeCode, bool foldersMade, bool settingsWritten);

}  // namespace lx::setup

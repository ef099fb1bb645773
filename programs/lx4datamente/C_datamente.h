#pragma once
// The data maintenance program lx4datamente (program code 402): checks and repairs of the collection's record,
// entry and place files, the entry-file tools, the lending statistics correction and the image backup of the
// two data folders. The program's own state: the session, the start folder and the school's run values.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::datamente {

inline const QString kDatamenteCaption = QStringLiteral("LXBASEV4・データメンテナンス");
inline const QString kHaitaText =
    QStringLiteral("このメニューの処理は排他制御を行いません。他の端末を停止し、必ずメイン端末で実行して下さい。");
inline const QString kHimokuPath = QStringLiteral("\\LXBASEGYO\\LXI\\HIMOKU.csv");

const frame::ProgramInfo& DatamenteProgramInfo();

// One entry of the user-group list of the statistics correction.
struct UserGroup {
  QString name;    // "一般", "職員", "1 年" ...
  QString folder;  // "E00", "T00", "S24" ...
  int kind = 0;    // 3 general users, 2 staff, 1 pupils
};

// The school values read once at start.
struct SchoolRunValues {
  int currentSchoolYear = 0;
  QString schoolNumber;
  QString schoolName;
  int grades = 0;
  int classes = 0;
  int pupilsPerClass = 0;
  QList<UserGroup> groups;  // "一般", "職員", then one per grade
};

// The school year of a date: the calendar year, one less in January to March.
int SchoolYearOf(const QDate& date);

// Reads \LXBASEGYO\LXI\school.txt into `out` (codes 0 to 4, the groups). 0 read; -1 the file is missing (only
// the current school year and the two fixed groups are set).
int ReadSchoolGradesAndClasses(SchoolRunValues& out);

// The save list file of the image backup: kind 9 ("9,貸出統計統計データのバックアップ"). 0 written, else
// the code of backup::WriteBackupList.
int BackupToukeiData(int kind, const QString& path);

// Whether this terminal may change the collection or the statistics now: only the main terminal (terminal
// number 0), and only while no program other than a start menu runs on another terminal (the launch
// records). Empty when allowed, else the message that says why.
QString MaintenanceRefusal(const frame::Session& session);

// Reads HIMOKU.csv: true when the file is there with at least one line.
bool HimokuPresent();

class CDatamente {
 public:
  CDatamente() { session.programCode = 402; }
  frame::Session session;
  QString startFolder;  // the current folder at start (Lsyspath)
  SchoolRunValues school;
};

}  // namespace lx::datamente

#pragma once
// LX4gakunen's project unit: the school-year progression's state (settings, the folder shown in the user
// grid) and the rules of its windows. A pupil's file never moves and its ID never changes: moving up a year
// rewrites the grade, class and seat lines, one user at a time here or many from a roster file.
//
// Every user file is written through the store's owner routines: an update changes only its lines (4, 5, 6,
// 7; for general users 7, 8, 9) under the user's lock, a new user's file is created exclusively, so a user
// another terminal registered meanwhile is never replaced.
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/users/IzitaiTable.h"
#include "store/users/RosterRuns.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "store/users/UserProgramState.h"

namespace lx::gakunen {

inline const QString kGakunenCaption = QStringLiteral("ＬＸＢＡＳＥＶ４　学年更新");
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\LX4FPUSERDATA.$$$");
inline const QString kNoFreeIdMessage = QStringLiteral("登録できる空きＩＤが見つかりませんでした！");
inline const QString kNoLockWarning =
    QStringLiteral("このメニューの処理は排他制御しません。他の端末を停止してメイン端末のみで作業してさい。");

// Program code 206, single instance "lx4user204" (shared with the user management and the simple user
// registration).
const frame::ProgramInfo& GakunenProgramInfo();

struct CGakunen {
  frame::Session session;
  store::users::UserProgramState state;
  store::users::IzitaiTable izitai;  // not used here (names are not replaced)
  store::users::UserGrid grid;
  QStringList folders;       // CBuserfnm
  QStringList affiliations;  // CBkyouka: "0:教科不明（未設定）", then "<n>:<line n of kyouka.csv>"

  int kind = 1;              // 1 pupils, 2 staff, 3 general users (from the folder's name)
  QString folderName;        // "S16"
  QString yearText;          // the folder name without its letter ("16")
  int nextNumber = 0;        // the next free user number of the folder, 0 none
  int selectedRow = -1;
};

// Reads the school and system settings, the affiliation list, today's text and the user folders. Returns
// the system settings' result; `message` is the digit-setting message when it is missing (else empty).
int LoadGakunenSettings(CGakunen& program, QString& message);
// LoadKyoukaChoices: "0:教科不明（未設定）", then "<i>:<line i>" for each line of kyouka.csv.
QStringList KyoukaChoices(const QStringList& kyoukaLines);
using store::users::KindOfFolderName;

// CBuserfnm: reads a folder into the grid (ScanGakunenUserFolder, one listing). The next free number (≥ 1),
// 0 none free, -1 no folder.
int OpenGakunenFolder(CGakunen& program, const QString& folderName);
// The ID of a new user of the current kind and folder by the ID form of the settings: 0 kind digit, school
// number, year text, four digits; 1 kind digit, year text, four digits; 2 "9" + year text + three digits for
// pupils, "988"/"989" + three digits for staff and general users; 3 the custom layout for pupils ("*" where
// no part is written), "****" for the others.
QString MakeGakunenUserId(const CGakunen& program, int number);
// NextNumberFromGrid: the user number after the last listed ID (0 when none).
int NextNumberFromGrid(const CGakunen& program);

// One user typed into the entry panel of the kind shown.
struct GakunenEntry {
  QString id, grade, className, seat, name, address, contact;  // staff: grade holds the affiliation text
};
struct GakunenSaved {
  int result = 0;     // 0 saved; -1 not written; -2 an ID that is no ID of this folder (IsGakunenIdOfFolder);
                      // -999 lock not granted
  bool added = false; // a new user's file was created (the grid got a row)
  QString nextId;     // after a new user: the next free ID, empty when none (kNoFreeIdMessage)
  QString message;
};
// An ID a user of the folder shown may have: a standard ID of the folder, or the ID this folder gives out
// under the card layout in force (MakeGakunenUserId) for the number the ID carries.
bool IsGakunenIdOfFolder(const CGakunen& program, const QString& id);
// Badd / Badd2 / Badd3: an existing user's lines of the kind are changed in place (every other line, the
// account and the counters among them, stays); a new user's file is created exclusively and listed.
GakunenSaved SaveGakunenUser(CGakunen& program, const GakunenEntry& entry);
// SBdelU: takes the selected row off the list (the file stays) and closes the gap. 0, -1 no row.
int RemoveListedUser(CGakunen& program, int row);

// Bexport: the roster the bulk update reads back: "ID,氏名,年,組,席", then the listed pupils (fields quoted
// where needed). 0 written; -1 not written.
QStringList RosterExportLines(const CGakunen& program);
int ExportRoster(const CGakunen& program, const QString& path);
// WriteUserListFile: the title, the heading and the listed users; with the date line "0,<today>" first for
// the print data. 0 written; -1 not written.
QStringList UserListLines(const CGakunen& program, bool withDate);
int WriteUserListFile(const CGakunen& program, bool withDate, const QString& path);

// ListStudentFilesForTidy: the full paths of the folder's pupil files (standard IDs of the folder's year),
// from one listing.
QStringList ListStudentFilesForTidy(const CGakunen& program, const QString& folderName);

// ---- The bulk update.
// The run of the roster dialog. Before anything is written in an ID run every ID of the range is checked:
// an ID that names no pupil or staff member of the form refuses the run (`message` names its line).
struct BulkOutcome {
  int result = 0;   // 0 run; -1 refused, nothing written
  QString message;  // the refusal, or the closing message
  QStringList notices;  // shown one by one before the closing message: the ID that ended the run, name mismatches
  store::users::KousinOutcome run;
  bool gridFilled = false;  // the main grid shows the processed lines
};
BulkOutcome RunBulkUpdate(CGakunen& program, const QStringList& lines, const store::users::KousinRun& run);

}  // namespace lx::gakunen

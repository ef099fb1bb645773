#pragma once
// LX4user's project unit: the program's own state (settings, the user grid of the main window, the folder
// being shown) and the rules of its windows, each a function a test can call. The forms only move texts
// between their controls and these routines and show the messages.
//
// The user grid is store::users::UserGrid (15 columns, rows 0..1999 users): the main window shows it, and
// every routine here changes it together with the files, so that grid and folder stay in step.
#include <QString>

#include "platform/CommaText.h"
#include <QStringList>

#include <array>
#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/users/IzitaiTable.h"
#include "store/users/RosterRuns.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "store/users/UserProgramState.h"

namespace lx::luser {

inline const QString kUserCaption = QStringLiteral("LXBASEV4・利用者管理");
using store::users::kExplanationSwitchPath;
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpuserdata.$$$");
inline const QString kPrintWorkbook = QStringLiteral("LX4fpuser");
using store::users::kRosterMappingPath;

inline const QString kNoFreeIdMessage = QStringLiteral("登録できる空きＩＤが見つかりませんでした！");
using store::users::kRestartMessage;

// Program code 204, single instance "lx4user204" (shared with the simple user registration and the
// school-year progression), window states lxz_user_1 .. lxz_user_4.
const frame::ProgramInfo& UserProgramInfo();

struct CUser {
  frame::Session session;
  store::users::UserProgramState state;
  store::users::IzitaiTable izitai;
  store::users::UserGrid grid;
  QStringList folders;        // the user folders listed at start (CBuserfnm)
  QStringList folderChoices;  // the new-folder entries (CBnewfile)

  // The folder being shown.
  int kind = 1;               // 1 pupils, 2 staff, 3 general users
  QString folderName;         // "S17"
  QString folderPath;         // \LXBASEGYO\KASIDASI\S17\ (with the closing backslash)
  QString yearText;           // "17"
  int folderGrade = 0;
  int nextNumber = 0;
  int userCount = 0;
  int selectedRow = -1;
};

// The maker's download page of the print workbook (.ods for terminal setting 49 = 1, else .xls).
QString MacroDownloadAddress(int spreadsheetCode);

// Reads the settings the main window is created with: school settings, class names, system settings (into the
// session and the state), the affiliation list, the new-folder choices, the user folders and the variant
// table. Returns LoadSystemSettings' result; `message` receives what the window shows (empty for none).
int LoadUserSettings(CUser& program, QString& message);

using store::users::KindOfFolderName;
// What reading a folder of the current kind needs.
store::users::UserFolderContext FolderContext(const CUser& program);
// The ID of a user number in the folder shown (the kind's prefix, the year text, four digits).
QString ProposedId(const CUser& program, int number);

// Opens a user folder: kind, year text, grade of the folder, the grid emptied and filled. The next free user
// number (ScanUserFolders: -1 no folder, 0 none free, kScanOverCapacity more users than the grid holds).
int OpenUserFolder(CUser& program, const QString& folderName);
// A new-folder entry ("S25::1年生", "T00::職員"): the folder is created when missing and opened. The next user
// number (1 for a new folder); 0 when the entry has no "::" or the folder name is not one (nothing opened
// beyond the emptied grid); -1 when the folder could not be created.
int OpenNewFolderEntry(CUser& program, const QString& entry);

// One user typed into the registration panel of the kind shown.
struct HandEntry {
  QString id, grade, className, seat, name, address, contact;
};
// What a registration or update by hand did.
struct HandResult {
  int result = 0;        // 0 done; -999 lock not granted (nothing written); -1 the file could not be written;
                         // -2 no folder open or an ID that is not a user file name; -3 the grid is full;
                         // -4 a new user whose ID another terminal registered meanwhile (nothing written)
  QString id;            // the ID entered
  bool registered = false;  // a new file was written (else an existing one was updated)
  QString name;          // the name in use (code 7), as the name field shows it afterwards
  QString nameAsTyped;   // code 10
  QString nextId;        // after a registration: the next free ID, empty when none up to 2001
};
// Registers or updates the user of the kind shown: under the user's lock (lock mode 2 or above); a new file
// gets the kind's new-user lines, an existing one its kind's lines rewritten (pupils: missing lines
// appended). The grid row (the selected row for an update) changes with it. Logs 204003/5/6 when no free
// ID follows a registration.
HandResult SaveUserByHand(CUser& program, const HandEntry& entry);
// The message for result -4: the user another terminal registered is kept.
QString AlreadyRegisteredMessage(const QString& id);
using store::users::NextFreeIdAfter;
// Deletes the user of a grid row (the state line "0,0"), logs 204004 and closes the gap in the grid.
// 0, -1 the file could not be written (the row stays), -2 no user in that row.
int DeleteListedUser(CUser& program, int row);

// The lines of the user list: mode 0 the list file, 1..4 the print data ("0,0,", "0,1,", "1,0,", "1,1,").
QStringList UserListLines(const CUser& program, int mode);
// Writes the list (CP932, CR LF) over `path` (suite or native path). 0 written; -1 no folder open; -2 the
// file is not there afterwards.
int OutputUserList(const CUser& program, int mode, const QString& path);
using store::users::CleanRecordValue;
// A CSV field for a list people open: quoted (inner quotes doubled) when it holds a comma, a quote or a line
// break.
using platform::CsvField;

using store::users::NavigatedTopRow;

// ---- Roster runs: registering users from a roster file, updating enrolled pupils from one.
using store::users::KousinDoneMessage;
using store::users::KousinOutcome;
using store::users::KousinRun;
using store::users::LoadRosterFile;
using store::users::RosterMapping;
using store::users::RosterOutcome;
using store::users::RosterRefusalMessage;
using store::users::RosterRegistration;
RosterOutcome RegisterFromRoster(CUser& program, const QStringList& lines, const RosterRegistration& run);
KousinOutcome UpdateFromRoster(CUser& program, const QStringList& lines, const KousinRun& run);
// Lists the handled user files in the grid (columns 0..5), the grid emptied first.
void ShowHandledFiles(CUser& program, const QStringList& files);
using store::users::LoadKousinMapping;
using store::users::SaveKousinMapping;

// ---- The user search panel.
struct LookupFields {
  QString state, id, oldId, kind, grade, className, seat, name, address, contact, nameAsTyped;
};
// Reads one user file for the lookup. The number of its lines, -1 when missing.
int ReadUserForLookup(const QString& userId, LookupFields& f);
// The result line of a found user (twelve fields), or "<ID>,利用者情報を取得できません！".
QString UserSearchLine(const QString& userId);
inline const QString kNoIndexMessage =
    QStringLiteral("利用者検索データが作成されていません！\nメニューバー「メニュー」から作成して下さい。");
// Searches the index by name; `lines` receives the result lines. Count, -1 no index, -2 empty text.
int SearchUsersByName(const CUser& program, const QString& text, const QString& filter, QStringList& lines);
// The detail texts of one result line or of a user looked up by ID.
struct UserDetails {
  QString id, name, affiliation, kind, state, oldId, address, contact, nameAsTyped;
};
UserDetails DetailsOfSearchLine(const CUser& program, const QString& line);
// -1 empty ID, -2 no user file, 1 shown.
int ShowUserDetails(const CUser& program, const QString& userId, UserDetails& details);

// ---- Not-updated pupils.
// Every listed row whose mark holds "*" (grade correction, with `grade`) or "?" (marked as processed): the
// user file updated, the row's column 7 "更新済み" / "更新失敗" / "ID不正". The number updated.
int CorrectNotUpdatedGrades(CUser& program, const QString& grade);
int MarkNotUpdatedProcessed(CUser& program);
// The not-updated pupils of the grid: the rows whose column 6 holds a mark.
QStringList NotUpdatedIds(const CUser& program);
// Deletes the user files of a folder with their my pages, then every other file of it. The number of files
// deleted; `mypageErrors` the my pages that could not be deleted.
int DeleteUserFolderFiles(const QString& folderName, int* mypageErrors);

}  // namespace lx::luser

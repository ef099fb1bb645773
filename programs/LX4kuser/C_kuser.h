#pragma once
// LX4kuser's project unit: the simple user registration's state (settings, the folder opened, its lists, the
// user being edited, the list dialog's table) and the rules of its windows, each a function a test can call.
// The forms move texts between their controls and these routines and show the messages.
//
// Pupils (S folders) and staff (T folders) only. A user is edited whole-file-safe: the file is kept as it was
// loaded, and a save changes only the lines the window holds (state, ID, kind, grade or affiliation, class,
// seat, name), re-reading the file under the user's lock, so the my-page account (81) and every other line
// stay, and a change another program made meanwhile to a line the operator did not touch is kept.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/users/IzitaiTable.h"
#include "store/users/RosterRuns.h"
#include "store/users/UserProgramState.h"

namespace lx::kuser {

inline const QString kKuserCaption = QStringLiteral("LXBASEV4・簡単利用者登録");
using store::users::kExplanationSwitchPath;
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpkuserdata.$$$");
inline const QString kPrintWorkbook = QStringLiteral("LX4fpkuser");
using store::users::kRosterMappingPath;

inline const QString kTakenIdMessage = QStringLiteral("既登録のIDです！\n確認して下さい。");
inline const QString kBadUserDataMessage = QStringLiteral("この利用者データに問題があります！\n（ファイルリード失敗）\n");
inline const QString kBadListRowMessage = QStringLiteral("指定したデータに問題があります！");
using store::users::kRestartMessage;
inline const QString kPrintDataFailedText = QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=");
inline const QStringList kStateItems = {QStringLiteral("0,無効"), QStringLiteral("1,通常"), QStringLiteral("2,未更新")};

// Program code 604, single instance "lx4user204" (shared with the user management and the school-year
// progression), window states lxz_kuser_1 .. lxz_kuser_4.
const frame::ProgramInfo& KuserProgramInfo();
// The maker's download page of the print workbook (.ods for terminal setting 49 = 1, else .xls).
QString MacroDownloadAddress(int spreadsheetCode);

// One row of the list dialog: pupils 0 number, 1 ID, 2 grade, 3 class, 4 seat, 5 name, 6 state word;
// staff 0 number, 1 ID, 2 affiliation code, 3 affiliation, 4 name, 5 state word.
using ListRow = std::array<QString, 7>;

struct CKuser {
  frame::Session session;
  store::users::UserProgramState state;
  store::users::IzitaiTable izitai;  // not used by this edition (names are kept as typed)
  QStringList folderList;      // LBtouroku: "S16,1年", "T00,職員", "S2001"
  QStringList admissionYears;  // CBnnendo after its first item "職員": "2016,1年生"

  // The folder opened.
  int folderKind = 0;   // 0 none, 1 pupils, 2 staff
  QString folderName;   // "S16"
  QString folderPath;   // \LXBASEGYO\KASIDASI\S16\ (with the closing backslash)
  int folderGrade = 0;  // the current grade of a pupils' folder, 0 none
  std::array<int, 3> orders{};  // by kind: 0 ID, 1 grade-class-seat or affiliation, 2 name (the sort buttons)
  QStringList working;  // LBdata
  QStringList listed;   // LBtourokuuser, in the order shown

  // The user being edited.
  int editIndex = -1;        // position in `listed`, -1 a new user
  QString targetFile;        // the user file (suite path), empty when none
  QStringList loadedLines;   // the file as it was loaded for correction, whole

  // The list dialog.
  QStringList dialogLines;   // LBidata
  std::vector<ListRow> rows; // the grid rows shown, from row 0
};

// Reads the settings the main window is created with (school, class names, system settings, affiliations,
// grade table, folder lists). Returns the system settings' result; `message` what the window shows (the
// digit-setting or custom-layout message, empty for none).
int LoadKuserSettings(CKuser& program, QString& message);
// ListGradeFolders: the folder list and the admission-year items, from the folders that exist.
void ListGradeFolders(CKuser& program);

// LBtourokuClick: opens a folder-list item. The folder kind (0 nothing opened).
int OpenFolderItem(CKuser& program, const QString& item);
// SelectAdmissionYear: "職員" opens T00; "2016,1年生" (or "2016") opens S16 when 16 is a current grade's year.
// False when nothing was opened (an admission year of no current grade).
bool SelectAdmissionYear(CKuser& program, const QString& text, int* grade = nullptr);
// Reads the folder opened and lists it in the remembered order (after a save or a roster run as well).
void RefreshFolder(CKuser& program);
// The sort buttons: lists the folder again in `order`.
void SortFolder(CKuser& program, int order);
// Closes the folder (kind 0, lists emptied).
void CloseFolder(CKuser& program);

// The entry fields of the main window.
struct EntryFields {
  int gradeIndex = -1;        // pupils: the grade choice item (grade − 1)
  int affiliationIndex = -1;  // staff: the affiliation choice item
  QString className, seat, name, id;
  int stateIndex = 1;         // 0 無効, 1 通常, 2 未更新
  QString stateText;          // the state choice's text ("2,*未更新" for a pupil not moved up)
};
// LoadUserToEntry: a list line into the entry fields; the target file and the loaded lines with it.
// 0; -1 a line that is no user's; -2 the user file cannot be read (kBadUserDataMessage; the fields stay
// filled, the loaded lines empty).
int LoadUserToEntry(CKuser& program, const QString& line, EntryFields& entry);
// ClearUserEntry's state part: edit index −1, no target file, nothing loaded.
void ClearUserEntry(CKuser& program);
// NextUserNumber: the highest listed ID + 1, modulo 10000 (1 for an empty list).
int NextUserNumber(const CKuser& program);
// BnewuserClick: the ID of the next user number in the folder opened (empty when no folder is open); the
// entry becomes a new user's.
QString NewUserId(CKuser& program);
// IsUserIdTaken: true when the folder opened holds a file of the ID.
bool IsUserIdTaken(const CKuser& program, const QString& id);

// What the window holds when the register button is pressed.
struct HandEntry {
  QString id, grade, className, seat, name;
  QString stateText = QStringLiteral("1,通常");  // the state choice's text
  QString affiliationText;                      // staff: the affiliation choice's text ("3:国語")
};
struct HandResult {
  int result = 0;   // 0 saved; -999 the lock was not granted; -2 no folder or an ID that cannot name a file;
                    // -4 a new user's ID is taken; -5 the loaded user's file is gone; -1 not written
  QString message;  // what the window shows (empty when saved)
};
// BaddClick: registers a new user (created exclusively: an ID that is taken is refused) or saves the user
// loaded (only the window's lines change, under the lock named by the user's ID when the lock mode is above
// 1; the file is read again under the lock). Refreshes the folder lists when saved.
HandResult SaveUserByHand(CKuser& program, const HandEntry& entry);
// The lines a save writes over `current` (the file as it is now; empty for a new user): the window's lines
// that differ from `loaded` (the file when it was opened; empty for a new user: every window line) replace
// the file's lines of their codes or go in before the first line of a higher code; pupils get the missing
// counter lines 11..14.
QStringList MergeEntryLines(int kind, const HandEntry& entry, const QStringList& loaded, const QStringList& current);

// NextEntryInSeries after a save with "連続して処理する": a new user gets the next ID and the seat + 1
// (`series.id`, `series.seat`); a correction loads the next listed user (`series.entry`); after the last
// one the entry is cleared (-1).
struct SeriesStep {
  int result = 0;      // 0 a new user proposed, 1 the next user loaded, -1 the entry cleared
  QString id, seat;
  EntryFields entry;
};
SeriesStep NextEntryInSeries(CKuser& program, const QString& seat);

// ---- The list dialog.
// CopyListToDialog: the listed users into the dialog's work list. The number copied.
int CopyListToDialog(CKuser& program);
// FillListGrids: the rows of the dialog sorted by order 0 ID, 1 grade-class-seat or affiliation, 2 name.
// The number of rows.
int FillListGrids(CKuser& program, int kind, int order);
// FitToWidth: cut to `width` characters, or padded with "0" up to it (11 at most).
QString FitToWidth(const QString& text, int width);
// The list dialog's title: staff "職員" (from the button) or the admission-year text; pupils
// "<grade>・<year>年度入学生" for "2016,1年生", "<text> 年度入学生" for a text without a comma.
QString ListDialogTitle(int kind, const QString& admissionText, bool fromButton);
// SGsdataClick / SGtdataClick: the user of a grid row into the main window's entry. 0, -1 no such user
// (kBadListRowMessage).
int TakeListRow(CKuser& program, int row, EntryFields& entry);
// SaveUserListFile: the list file (CSV, fields quoted where needed). 0; -1 not there afterwards.
int SaveUserListFile(const CKuser& program, int kind, const QString& path, const QString& title);
// WriteUserPrintData: the print data file of the workbook LX4fpkuser. 0; -1 not there afterwards.
int WriteUserPrintData(const CKuser& program, int kind, const QString& path, const QString& title, bool barcode,
                       bool preview);
// The lines of the two files (what the writers save).
QStringList UserListFileLines(const CKuser& program, int kind, const QString& title);
QStringList UserPrintDataLines(const CKuser& program, int kind, const QString& title, bool barcode, bool preview);
// The dialog's arrows: 0 "∧∧", 1 "∧", 2 "∨", 3 "∨∨" → the new top row.
int ListTopRow(int arrow, int top, int rowCount);

// ---- Roster runs.
// Registers users from a loaded file (no log lines; the name on line 7 only, blanks trimmed).
store::users::RosterOutcome RegisterFromFile(CKuser& program, const QStringList& lines,
                                             const store::users::RosterRegistration& run);
using store::users::RegistrationDoneMessages;
// Updates pupils from a roster by ID or by name in one folder (no log lines, names not replaced).
store::users::KousinOutcome UpdateFromFile(CKuser& program, const QStringList& lines, const store::users::KousinRun& run);
// The message after an update run: "更新結果を確認して下さい。" when the start line has exactly six fields,
// else "更新した生徒情報を表示します。結果を確認して下さい。" (the main window's folder is read again).
QString KousinFinishMessage(const QStringList& marked, int start, bool* refresh);
// The mode choice's items: "IDで更新", then the admission-year items; the folder of an item ("ID" or "S16").
QStringList KousinModeItems(const CKuser& program);
QString KousinFolderOfItem(const QString& item);

}  // namespace lx::kuser

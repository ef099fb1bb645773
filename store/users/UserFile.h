#pragma once
// User files: \LXBASEGYO\KASIDASI\<S|T|E><yy>\<user ID>, one text file per user, named by the ID without an
// extension (see UserPaths.h for the folders).
//
// A settings text file: CP932 with CR LF (a byte-order mark selects another encoding on reading), written
// whole. Each line is "<code>,<value>[,<value>...]", split as comma text; a half-width blank ends a field, so
// names separate family and given name by one full-width blank (U+3000).
//   0  state: "1" current, "2" not yet carried into this school year ("0,2,未更新"), "0" deleted
//   1  user ID (the file name)       2  "0" at creation, carried unchanged
//   3  kind digit 1 pupil, 2 staff, 3 general user
//   4  pupils: grade; staff: affiliation ("3:国語", or the number alone as the counter writes it)
//   5  class (number or class name), pupils    6  seat number, pupils
//   7  name in use (variants replaced by their standard characters when the variant mode is on)
//   8  address, general users                  9  contact, general users
//   10 name as typed                          11, 12  "0";  13  five "0";  14  eleven "0" (carried unchanged)
//   81 my-page account name (appended at the end; at most one)
// New users: pupils 0,1,2,3,4,5,6,7,10,11,12,13,14; staff 0,1,2,3,4,7,10,...; general 0,1,2,3,7,8,9,10,...
// A deleted user keeps its file (state "0,0"), so its user number is never given out again.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

#include "frame/Session.h"

namespace lx::store::users {

// The values of a loaded user file by code: for each line of two fields or more whose field 0 is a code,
// its fields after the code (a later line of the same code wins). Lines are split as comma text as they are.
class UserValues {
 public:
  explicit UserValues(const QStringList& lines);
  // Field 1 of the code's line; empty when the file has none.
  QString value(int code) const { return fields(code).value(0); }
  // The fields after the code ("13,0,0,0,0,0" gives five).
  QStringList fields(int code) const;
  bool has(int code) const;
  bool deleted() const { return value(0) == QLatin1String("0"); }

 private:
  std::vector<std::pair<int, QStringList>> codes_;
};

// Loads a user file (suite path) into lines. 0 read, -1 missing or unreadable.
int LoadUserFile(const QString& path, QStringList& lines);
// Writes a user file whole (CP932, CR LF, renamed over the old one). 0 written, -1 failure (the old file stays).
int SaveUserFile(const QString& path, const QStringList& lines);

// The fields a new user's file is made of.
struct NewUser {
  int kind = 1;          // 1 pupil, 2 staff, 3 general user
  QString id;
  QString grade;         // pupils: grade; staff: affiliation entry
  QString className;     // pupils
  QString seat;          // pupils
  QString name;          // name in use (code 7)
  QString nameAsTyped;   // code 10; left out when empty (a user registered at the counter)
  QString address;       // general users
  QString contact;       // general users
};
// The lines of a new user file in the order above.
QStringList NewUserLines(const NewUser& user);

// The main window's user grid: at most 2000 users (rows 0..1999) of 15 columns.
//   0 row number from 1   1 ID   2 name   3 grade / affiliation entry   4 class   5 seat
//   6 pupils: not-updated mark; others: address   7 account (code 81) when set, else contact
//   12 name   13 name as typed   14 account
class UserGrid {
 public:
  static constexpr int kUserRows = 2000;
  static constexpr int kRows = 2010;
  static constexpr int kColumns = 15;
  using Row = std::array<QString, kColumns>;

  UserGrid() : rows_(kRows) {}
  Row& row(int r) { return rows_[static_cast<size_t>(r)]; }
  const Row& row(int r) const { return rows_[static_cast<size_t>(r)]; }
  QString cell(int r, int c) const { return rows_[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  // Empties every cell (what switching the kind shown does).
  void Clear();
  // Number of rows from the top whose ID column is filled, up to the first empty one.
  int CountListed() const;
  // Closes gaps: every row (of all 2010) whose ID column is filled moves up, in order; the rows after them
  // are emptied and column 0 is renumbered 1, 2, ... (what removing a user from the list does).
  void CopyGridRow();

 private:
  std::vector<Row> rows_;
};

// What the reading of one folder needs from the program state.
struct UserFolderContext {
  QString idPrefix;           // ID prefix of the kind shown ("1" and the three-digit school number)
  QString yearText;           // the folder's two year characters
  int folderGrade = 0;        // the grade the folder's admission year has this school year; 0 for T and E
  QStringList affiliations;   // the staff affiliation list (entry n at position n)
  int classes = 0, seats = 0; // school settings: the free-number search covers classes × seats, at least 5000
};

// Not-updated marks of pupils.
inline const QString kMarkUpdatedNotAdvanced = QStringLiteral("*未更新");
inline const QString kMarkGradeAlreadyRight = QStringLiteral("?未更新");
inline const QString kMarkNotUpdated = QStringLiteral("未更新");
inline const QString kMarkNone = QStringLiteral("　");

// Turns the lines of one user file into a grid row at the first empty row at or after `startRow`.
// Returns the 1-based row number, 0 when the user is deleted (no row), -1 when no row up to 1999 is free.
int ReadUserFile(const QStringList& lines, const UserFolderContext& context, UserGrid& grid, int startRow);

// Results of ScanUserFolders besides a free number.
inline constexpr int kScanNoFolder = -1;
inline constexpr int kScanOverCapacity = -3;
// Reads every user file of one folder whose name begins with the ID prefix and year (four characters follow,
// with or without an extension) into the grid, in name order, and returns the first free user number:
// the lowest n from 1 to the limit with no file named prefix + year + n in four digits; 1 when the folder
// holds no such file; 0 when every number up to the limit is taken. -1 when the folder does not exist.
// kScanOverCapacity when the folder holds more users than the grid's 2000 rows: the grid is then emptied
// (a folder is shown whole or not at all). *shown receives the number of users shown.
int ScanUserFolders(const QString& folderPath, const UserFolderContext& context, UserGrid& grid,
                    int* shown = nullptr);
// The limit of the free-number search: classes × seats, at least 5000, at most 9999 (four-digit numbers).
int FreeNumberLimit(int classes, int seats);

// The next free ID after a registered one: the ID's last four digits counted upward to 2001, the first whose
// file the folder does not hold (one listing of the folder). Empty when none.
QString NextFreeIdAfter(const QString& folderPath, const QString& id);

// The top row of the grid after a navigation label: 0 Ltop (row 0), 1 Lup (16 rows up, not above 0), 2 Ldown
// (16 rows down, not below 2000), 3 Lbtm (the sixth row with an empty ID column less 20, not below 0; 0 when
// fewer than six are empty).
int NavigatedTopRow(int label, int top, const UserGrid& grid);

// A user typed into the entry fields of the main window.
struct UserEntry {
  QString id, name, grade, className, seat;  // pupils; staff use grade for the affiliation choice
  QString address, contact;                  // general users
  QString nameAsTyped;
};
// Puts the user into the first row whose ID column is empty. Kind 2 staff, 3 general, other pupils.
// Returns the 1-based row number, -1 when rows 0..1999 are all used.
int AddUserRowFromForm(int kind, const UserEntry& entry, UserGrid& grid);
// The user number after the last ID listed in the grid (NextUserNumberFromId with the layout mode), 0 when
// the grid is empty or the number cannot be read.
int PrepareNewUserRow(const UserGrid& grid, int kind, int barcodeMode);

// Marks the user of a file as deleted (its first "0," line becomes "0,0"); a file without a state line is
// removed. The caller holds the user's lock when the lock mode asks for it. 0; -1 when the file exists but
// could not be written or removed (nothing changed). A missing file gives 0.
int DeleteUserFile(const QString& path);

// Writes the file of a user registered at the counter (lines as NewUserLines makes them) for a standard user
// ID, under the lock named by the ID when the lock mode is above 2. An existing file is never replaced (a
// deleted user keeps its file, so its number is never given out again). 0 written; kUserFileExists the ID
// already has a file, nothing written; -1 not a standard ID; -4 the file could not be written (or is missing
// afterwards); -999 the lock was not granted, nothing written.
inline constexpr int kUserFileExists = -5;
int CreateUserFile(frame::Session& session, const QString& userId, const QStringList& lines);
// The same for a user of a given folder whose ID may be of any card layout (a name IsUserFileName admits);
// -1 for an ID or folder that cannot name the file.
int CreateUserFileIn(frame::Session& session, const QString& folderName, const QString& userId,
                     const QStringList& lines);

// Changes single lines of an existing user file and keeps every other line as it is (the name as typed, the
// my-page account, the counters): the line of each code becomes "<code>,<value>" in place; a code the file
// lacks is inserted before the first line of a higher code (the account line 81 stays last). Under the lock
// named by the user ID when the lock mode is above 2, held from the read to the write.
// 0 saved; -1 not a standard ID, or the file does not exist; -2 a code to change is in the file more than
// once, nothing saved; -3 the file could not be written (the old one stays); -999 the lock was not granted.
// With `kPresentLines` a code the file lacks stays missing (a pupil's file without a class line keeps none)
// and every line of a code the file holds twice is replaced, so -2 does not occur.
enum class LineUpdate { kInsertMissing, kPresentLines };
int UpdateUserFileLines(frame::Session& session, const QString& userId, const QList<QPair<int, QString>>& values,
                        LineUpdate rule = LineUpdate::kInsertMissing);
// The same for a user of a given folder whose ID may be of any card layout; -1 also for an ID or folder
// that cannot name the file.
int UpdateUserFileLinesIn(frame::Session& session, const QString& folderName, const QString& userId,
                          const QList<QPair<int, QString>>& values, LineUpdate rule = LineUpdate::kInsertMissing);

// Sets a pupil's state to current ("0,1"), with the grade variant also the grade line ("4,<grade>").
// Under the lock named by the user ID when the lock mode is above 2, held from the read to the write.
// 0 saved; -1 the file does not exist (also for an ID that is not a pupil's standard ID); -2 the state line
// (and the grade line) not found exactly once, nothing saved; -3 the file could not be written (the old one
// stays); -999 the lock was not granted, nothing saved.
int MarkUserUpdated(frame::Session& session, const QString& userId);
int MarkUserUpdatedWithGrade(frame::Session& session, const QString& userId, const QString& grade);

}  // namespace lx::store::users

#pragma once
// The login of the start menu: the per-menu levels and the users.
//
// Levels, for users and menus alike: 0 disabled / no login needed, 1 pupils, 2 staff, 3 administrators.
// A user passes a menu when the user's level is at least the menu's level; a user of level 0 never passes.
//
// \LXBASEGYO\LXI\ninsyou.lxi  one line per menu: <program code>,<menu name>,<required level>; a line counts
//                             with at least three fields and a program code other than 0. Code 1 is the
//                             start menu's own level. A code given twice is damaged: its higher level counts.
// \LXBASEGYO\LXI\scrt.lxi     one line per user: <level>,<user name>,<password>; the password field holds the
//                             salted slow hash of store/users/PasswordHash.h. Only the first 100 lines count.
//                             Written only through RewriteScrtFile, under the lock "ninsyouuser" (the
//                             authentication settings program's users and the school settings program's
//                             master line alike).
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "frame/Session.h"

namespace lx::menus {

inline const QString kNinsyouPath = QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi");
inline const QString kScrtPath = QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi");
inline constexpr int kMaxLoginUsers = 100;
// Larger than any login file (the system settings file included); a larger one is damaged and unreadable.
inline constexpr qint64 kLoginFileMaxBytes = 1 << 20;

struct NinsyouTable {
  std::array<QString, 700> levels;  // required level per program code as text; empty: no level
  int ownLevel = 0;                 // level of program code 1
  QList<int> givenTwice;            // program codes with more than one line (show kNinsyouGivenTwiceText)
  int LevelOf(int code) const;
};
inline const QString kNinsyouGivenTwiceText = QStringLiteral(
    "認証ファイル（\\LXBASEGYO\\LXI\\ninsyou.lxi）に、同じメニューの行が複数あります！\n"
    "それらのメニューには高い方の認証レベルを使います。「認証設定」で設定し直して下さい。");

struct LoginUser {
  QString level;
  QString name;
  QString passwordHash;
};

using ScrtUsers = std::vector<LoginUser>;  // at most kMaxLoginUsers rows, row n = line n+1

// 1 loaded (`givenTwice` lists the codes of more than one line); -1 file missing, unreadable or past
// kLoginFileMaxBytes; -3 no menu's line (an empty file, or only lines like ",,").
int LoadNinsyouTable(NinsyouTable& table);
// 0 loaded; -1 file missing, unreadable or past kLoginFileMaxBytes; -2 no lines.
int LoadScrtUsers(ScrtUsers& users);

// 1 accepted; -1 user empty; -2 password empty; -3 no row with that name, password and a high enough level.
// When `ownLevel` is above 0 it is the level asked for (the start menu's own login). A password is hashed
// whatever the name, so an unknown name takes as long to refuse as a wrong password.
int CheckMenuLogin(const ScrtUsers& users, int ownLevel, int requiredLevel, const QString& user,
                   const QString& password);

// A user line as the authentication settings program writes it (the password hashed).
QString ScrtLine(int level, const QString& name, const QString& password);
// A user line whose password field is already in the stored form (a hash kept from the file).
QString ScrtHashLine(const QString& level, const QString& name, const QString& passwordHash);
// The lock of the login user file.
inline constexpr char kScrtLock[] = "ninsyouuser";

// The one writer of the login user file: under the lock "ninsyouuser" (lock mode above 0) it reads the file
// as it is now (a missing file has no lines), lets `change` edit the lines and writes them, creating
// \LXBASEGYO\LXI. 0 written; -999 the lock was not obtained; -1 the file is there but could not be read, or
// could not be written (the old file stays); a negative result of `change` is returned as it is, with
// nothing written.
int RewriteScrtFile(frame::Session& session, const std::function<int(QStringList& lines)>& change);

// A rights line: <program code>,<menu name>,<required level>.
QString NinsyouLine(const QString& code, const QString& name, const QString& level);

// The system settings file \LXBASEGYO\LXI\lsysenv.txt as the login reads it, within kLoginFileMaxBytes:
// 0 read, -1 missing or unreadable, -2 past the bound.
int LoadSystemSettingsLines(QStringList& lines);
// The login switch of system settings record 1 (field 1 "1" on, "0" off): off only when the lines hold
// exactly one record 1 and its field 1 is "0"; on for "1" and for lines without a valid switch (no record 1,
// an empty or other value such as "01", the record given twice). The start menu and the tools read it so.
bool SystemLoginSwitch(const QStringList& lines);
// Record 1 of the file; on also when the file is missing, empty or cannot be read.
bool SystemLoginOn();
// Whether the login is in force on this PC: SystemLoginOn and frame::TanmatuLoginOn.
bool LoginInForceHere();

// The login a tool asks at its own start, for tools that must not run behind the start menu's back (the
// login settings, the lock manager, the initialisation, backup and restore, the entry repair). The level
// asked for: the level of menu `programCode` when the login is in force on this PC (LoginInForceHere), else
// 0 (no login). kLoginFilesUnreadable when the
// login is in force but a login file is missing, empty or unreadable (a deleted file must not remove it).
// `givenTwice` (optional) tells whether the rights file gives a menu twice (show kNinsyouGivenTwiceText).
inline constexpr int kLoginFilesUnreadable = -1;
int ToolLoginLevel(int programCode, bool* givenTwice = nullptr);
// The login of a staff switch inside a program that pupils use (the kiosk's staff mode): kStaffLoginLevel
// when the login is in force on this PC, kLoginFilesUnreadable when it is but a login file cannot be read,
// else 0.
inline constexpr int kStaffLoginLevel = 2;
int StaffSwitchLoginLevel();
// 1 when `user` with `password` passes level `level` (the start menu's check), else its negative result.
int CheckStartLogin(int level, const QString& user, const QString& password);

// A refused login (CheckMenuLogin below 0 for a name and a password typed): one line in the operation log of
// `programCode` ("ログイン失敗", the user name typed, never the password) and a wait of a second before the
// next try, so that names and passwords cannot be guessed quickly.
inline constexpr int kLoginFailureWaitMs = 1000;
void NoteLoginFailure(frame::Session& session, int programCode, const QString& user);
// CheckStartLogin for a tool's own login, noting each refusal of program `programCode`.
std::function<int(int level, const QString& user, const QString& password)> LoginChecker(frame::Session& session,
                                                                                        int programCode);

// What an administration tool checks at its own start, before it reads, logs or records anything: the login
// of its menu line (`askLogin` is called with the level when one is required and says whether a user passed)
// and, for a tool of the main terminal only, that this PC is terminal 0 (read into the session). With the
// login in force and a login file missing or unreadable the tool does not start (LoginUnavailable; the
// program shows kLoginFilesUnreadableText). A rights file with a menu given twice is said so
// (kNinsyouGivenTwiceText through the session) before the login is asked.
enum class ToolStart { Passed, LoginRefused, NotMainTerminal, LoginUnavailable };
ToolStart CheckToolStart(frame::Session& session, int programCode, bool mainTerminalOnly,
                         const std::function<bool(int level)>& askLogin);
inline const QString kMainTerminalOnlyText = QStringLiteral("このメニューはメイン端末のみで起動可能です。");
inline const QString kLoginFilesUnreadableText = QStringLiteral(
    "ログイン認証が設定されていますが、認証ファイル（ninsyou.lxi、scrt.lxi）を読み込めません！\n"
    "このメニューは起動できません。認証ファイルを元に戻すか、システム管理者に連絡して下さい。");

}  // namespace lx::menus

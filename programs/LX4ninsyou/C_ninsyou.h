#pragma once
// The login users and menu rights program's project unit: its identity, the two grids as data and the rules
// of the form, owned by main() and handed to the main form.
//
// The files are those of menus/Login.h (\LXBASEGYO\LXI\scrt.lxi, \LXBASEGYO\LXI\ninsyou.lxi), written with
// its line writers. Passwords never appear here in the clear except while a newly typed one waits for the
// save, which stores its salted hash; a stored hash is kept as it is and never shown.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::ninsyou {

inline const QString kNinsyouCaption = QStringLiteral("LXBASEV4・認証設定");
inline const QString kRightsTemplatePath = QStringLiteral("\\LX4\\ninsyou.lxi");
inline const QString kLockRefusedText = QStringLiteral("排他抑制の為に更新できません！");
inline const QString kTemplateMissingText = QStringLiteral(
    "不足するファイルを、QVNのWEBサイトからダウンロードします。\n保存先は、＜LXBASEセットアップドライブ＞＜LXBASEGYOフォルダー＞の\n＜LXIフォルダー＞内です。");
inline const QString kRightsUnavailableText =
    QStringLiteral("メニューリストを取得できませんでした！\nメニューの認証設定を行うことはできません。");

inline constexpr int kUserRows = 100;       // rows of the user grid
inline constexpr int kSavedUserRows = 50;   // rows 0..49 are saved
inline constexpr int kRightsRows = 100;
inline constexpr char kRightsLock[] = "ninsyou";

// Columns of the two grids.
enum UserColumn { kUserName = 0, kUserPassword, kUserLevel, kUserLevelName, kUserMark };
enum RightsColumn { kMenuNumber = 0, kMenuName, kMenuLevel, kMenuLevelName, kMenuMark };

// Program code 3, single instance "lx4ninsyou003", window state lxz_ninsyou_1.
const frame::ProgramInfo& NinsyouProgramInfo();

// Level names: users "無効", "生徒", "職員", "管理者"; menus "なし", "生徒", "職員", "管理者"; empty for any
// level text other than 0..3.
QString UserLevelName(const QString& level);
QString MenuLevelName(const QString& level);
// The cycle 0 -> 1 -> 2 -> 3 -> 0; any other text stays.
QString NextLevel(const QString& level);

struct UserRow {
  QString name;
  QString level;
  QString levelName;
  QString mark;
  QString storedHash;   // the password field as read; never shown, never put into an edit
  QString newPassword;  // typed since the load; empty keeps the stored hash
  QString loadedName;   // the name the row had in the file (rows read from the file)
  bool fromFile = false;
  bool edited = false;
  bool deleted = false; // every cell shows "="
  // What the password column shows: one mark per typed character, a fixed mask for a stored password.
  QString PasswordText() const;
};

struct RightsRow {
  QString number;
  QString name;
  QString level;
  QString levelName;
  QString mark;
  bool edited = false;
};

struct CNinsyou {
  frame::Session session;
  std::array<UserRow, kUserRows> users;
  std::array<RightsRow, kRightsRows> rights;
  bool usersChanged = false;
  bool rightsChanged = false;
  int userMode = -1;    // level-setting mode of the user side, -1 none
  int rightsMode = -1;
  int rightsLoadResult = 0;
  bool rightsRetried = false;
  // This program edits who may start which menu, so it asks for the login its own menu line requires even
  // when it was started by another program than the start menu (menus::ToolLoginLevel). Asks for a user
  // name and a password (false: the user gave up). Unset: the login dialog.
  std::function<bool(QString& user, QString& password)> askLogin;
  // The login is in force but its files cannot be read: opened on the main terminal only, to set the login
  // again; the user file is then written whole from the grid.
  bool resettingLogin = false;
};

inline const QString kLoginResetText = QStringLiteral(
    "ログイン認証が設定されていますが、認証ファイル（ninsyou.lxi、scrt.lxi）を読み込めません！\n"
    "ログインを設定し直して下さい。保存すると、認証ファイルは表示されている内容で全て書き直されます。");
inline const QString kLoginResetMainOnlyText = QStringLiteral(
    "ログイン認証が設定されていますが、認証ファイル（ninsyou.lxi、scrt.lxi）を読み込めません！\n"
    "ログインの再設定は、メイン端末でのみ行えます。");

inline const QString kUserCapacityText = QStringLiteral("登録できるユーザーは50人までです。");

// Fills the user grid from the login user file (lines of fewer than three fields skipped).
void LoadLoginUsers(CNinsyou& program);
// Writes the users of rows 0..49 under the lock "ninsyouuser" (lock mode above 0) and reloads the grid.
// The file is read again under the lock and only the rows edited here change in it (by the name they were
// loaded with); new rows are appended; unedited lines stay as another terminal may have left them. Every
// password field written is a hash: a typed password is hashed, a stored hash kept, an old password in the
// clear hashed. 0 written, -1 lock not obtained, -2 the file could not be written, -3 no hash could be made
// (nothing written in both cases).
int SaveLoginUsers(CNinsyou& program);
// The save's change of the file's lines as they are now (through menus::RewriteScrtFile, under the lock
// "ninsyouuser"): lines of users the grid did not touch stay, edited and new users are written, deleted ones
// go (while resetting the login, the file is the grid's users alone). 0, or -3 when no hash could be made.
int MergeLoginUsers(const CNinsyou& program, QStringList& current);

// Fills the rights grid, copying the template \LX4\ninsyou.lxi when the file is missing. 1 loaded, 0 empty
// file, -1 file and template missing, -2 the file could not be read.
int LoadMenuRights(CNinsyou& program);
// Writes the levels of the edited rows under the lock "ninsyou": the file is read again under the lock and
// the level of each edited menu changed in it (a file that is gone gets the grid); lines of fewer than three
// fields go, lines past the grid's 100 rows stay. Then reloads the grid. 0 written, -1 lock not obtained, -2 the file could not be written.
int SaveMenuRights(CNinsyou& program);

// Enter in a user cell after typing `text`. In the level column only 0, 1 and 2 are taken (with their name);
// any other value empties the cell and the cursor stays (-1). Rows from 50 on are not saved, so nothing is
// taken there (-2). The password column takes a non-empty text as
// the new password (an empty one keeps the old). 0 taken: the side is changed and the cursor moves on
// (`nextRow`, `nextCol`).
int EnterUserCell(CNinsyou& program, int row, int col, const QString& text, int& nextRow, int& nextCol);

// A click on a grid row. Results: 1 the row was marked (its buttons enabled), 0 it was unmarked (buttons
// disabled), 2 its level was set by the level-setting mode, -1 nothing happened.
int ClickUserRow(CNinsyou& program, int row, int col);
int ClickRightsRow(CNinsyou& program, int row, int col);
// A legend label of level `level`: the mode becomes that level, or ends when it was that level already.
void LegendClick(int& mode, int level);

// The cycle buttons: the current user row, the current rights row, every menu after row 0's level.
void CycleUserLevel(CNinsyou& program, int row);
void CycleMenuLevel(CNinsyou& program, int row);
void CycleAllMenus(CNinsyou& program);
// "削除": every marked row among rows 0..49 shows "=" and goes at the next save.
void DeleteMarkedUsers(CNinsyou& program);

}  // namespace lx::ninsyou

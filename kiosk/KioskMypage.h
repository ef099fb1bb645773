#pragma once
// A pupil's my page on the kiosk: opened with the user ID, the account name and the password typed at a
// login panel, changed in the my-page dialog, and saved back under the page's lock so that reading records
// the counter or the kiosk's loans added meanwhile are kept.
//
// The password is checked against the stored salted hash (store/users PasswordHash.h); a page of an earlier
// version that still holds its password in the clear opens when the typed text equals it and is written
// with the hash at the next save. The typed password is kept only in memory, never shown or logged.
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "search/KioskRecords.h"

namespace lx::kiosk {

inline const QString kMypageNotCreated = QStringLiteral("あなたのアカウントはまだ作成されていません！\n管理者に連絡して下さい。");
inline const QString kMypageDamaged = QStringLiteral("マイページデータが破損しています！\n管理者に連絡して下さい。");
inline const QString kMypageWrongAccount =
    QStringLiteral("アカウント情報が正しくありません！\n正しいアカウント情報でアクセスして下さい。");
inline const QString kMypageUserDeleted = QStringLiteral("このアカウントは利用できません！\n管理者に連絡して下さい。");
inline const QString kMypageNoAccess = QStringLiteral("マイページにアクセスできません！ err=");
inline const QString kMypageInitialPassword =
    QStringLiteral("パスワードが初期設定のままです！　このままではプライバシーが保護できません。　必ず変更して下さい。");

// The open page.
struct KioskMypage {
  QString userId, account, nickname, path;
  QString passwordField;       // the stored password field (a hash)
  QString password;            // as typed
  QString newPassword;         // set by the dialog when the pupil chose a new password
  int state = 0;               // the page-state line: 0 never saved at the kiosk
  bool nicknameLine = false;   // the file had a nickname line ("2,…"); a page saved later always has one
  QStringList records;         // "<k>,<date>,<registration number>,<title>,<memo>..." with running numbers
  QStringList openedRecords;   // the reading record lines as they were at opening
  QString message;             // what the opening has to show (empty when opened)
};

// OpenMypage: 1 opened, never saved by the pupil; 2 opened, saved before; -1 no \LXBASEMYPG; -2 empty
// account name or no folder of it; -3 no file, or damaged (no account line, or one without exactly four
// fields); -4 an account line does not match the typed values (an empty password, or a password field that
// is no hash, matches nothing); -5 the account matched, but the pupil is
// deleted in user management (his user file's state "0"), so he is no user any more. `page.message` gets the
// message to show.
int OpenMypage(const QString& userId, const QString& account, const QString& password, KioskMypage& page);
// OpenMypage as the kiosk's window opens a page: a failed attempt (a negative result) is logged in the
// operation log (event <program>099 "マイページ認証失敗", with the ID and the account name as typed, cut and
// without commas, never the password) and is followed by a wait of kMypageFailureWaitMs, so that guesses at a
// page's password or at which account goes with an ID are slowed. The results and messages stay OpenMypage's.
inline constexpr int kMypageFailureWaitMs = 1000;
int OpenMypageAtKiosk(frame::Session& session, int programCode, const QString& userId, const QString& account,
                      const QString& password, KioskMypage& page);

// The page's lines as saved: "0,1", the account line (its password hashed), "2,<nickname>", then the
// reading record lines "9,..." (records without their running number). Empty when no hash could be made.
QStringList MypagePageLines(const KioskMypage& page, const QStringList& recordLines);

// SaveMypagePage: under the page's lock the file is read again; reading records added since the page was
// opened (by the counter or a kiosk loan) stay, records the pupil deleted stay deleted, and the page is
// written through a temporary file. 0 saved; -2 the file no longer exists (nothing written); -1 it could not
// be read or written; -3 no password hash; -999 the lock was not obtained.
int SaveMypagePage(frame::Session& session, KioskMypage& page);

// DeleteMypagePage: the pupil's own deletion of the page file, under the page's lock. 0 deleted (or already
// gone); -1 the file is still there; -999 the lock was not obtained.
int DeleteMypagePage(frame::Session& session, const KioskMypage& page);
// CopyMypageFile: the page file as last saved, byte for byte, to a native path (a file there is replaced).
// True when the copy was made.
bool CopyMypageFile(const KioskMypage& page, const QString& target);

// The memo as stored in a reading record: every comma becomes ";", every blank "/", every CR and LF "_" (a
// line break is "__"); half-width commas, blanks or quotes can then never split the record's fields.
QString MypageMemoForm(const QString& memo);
// The memo of a record's fields 4 onward, as shown: joined, "__" back to CR LF.
QString MypageMemoShown(const QStringList& fields);

// A typed field (nickname, date, title): half-width comma, blank and quote become full-width.
QString MypageFieldText(const QString& text);

// A material to add as a reading record, by the registration number typed (its integer value modulo
// 1,000,000): `number` gets the six-digit form, `detail` the title, author and contents of its basic record.
// False when its entry gives no place or the place holds no readable basic record.
bool MypageMaterial(const QString& typed, QString& number, search::KioskDetail& detail);

// The lock name of one page (also taken by the kiosk's loans when they add a reading record).
QString MypageLockName(const QString& account, const QString& userId);

}  // namespace lx::kiosk

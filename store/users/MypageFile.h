#pragma once
// My page files and my-page accounts of pupils.
//
// File \LXBASEMYPG\<n>\<account name><user ID> (no separator, no extension); n is the first UTF-16 unit of
// the account name modulo 512, in decimal ("abc" lies in folder 97). Account names are half-width letters
// and digits only (at most kMaxAccountNameLength); two pupils may share one, their files differ by the ID.
//
// Stored form: UTF-16LE units, no byte-order mark. Each line is cut to its first 989 units (never inside a
// surrogate pair), every unit but the comma and the low line is scrambled (ScrambleMypageText), and one
// unscrambled line feed ends it. Empty lines are not written. A reader ends a line at CR or LF (taking at
// most 989 units at a time), unscrambles it and keeps only lines longer than 2 units.
//
// Lines (comma text):
//   0  "0,0" written at creation; "0,1" once the pupil has saved the page at the kiosk
//   1  "1,<user ID>,<account name>,<password>": exactly four fields; the password field holds the salted
//      hash of PasswordHash.h (the initial password is the account name itself), marked with whether it is
//      still the initial one (HashMypagePassword), so the account state needs no hash to be told
//   2  "2,<nickname>" (the account name at creation)
//   9  "9,<date>,<registration number>,<title>,<memo>": reading records (kiosk and counter)
// The pupil's user file holds the account as one line "81,<account name>" at its end.
// No lock: each file is read and written whole within one operation.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "frame/Session.h"

namespace lx::store::users {

inline const QString kMypageRoot = QStringLiteral("\\LXBASEMYPG");
inline const QString kAccountWordsPath = QStringLiteral("\\LX4\\mpword.txt");
inline constexpr int kMypageLineUnits = 989;
inline constexpr int kMaxAccountNameLength = 64;
inline constexpr int kMaxAccountWords = 500;

// Texts of the account state column.
inline const QString kAccountStateInitial = QStringLiteral("作成済／無効");
inline const QString kAccountStateOwn = QStringLiteral("作成済／有効");
inline const QString kAccountStateNew = QStringLiteral("作成済／新規");
inline const QString kAccountStateError = QStringLiteral("エラー！");
inline const QString kAccountStateDuplicate = QStringLiteral("エラー！重複");
// Messages the my-page dialog shows for these routines' results.
inline const QString kMypageMissingMessage = QStringLiteral("指定のマイページデータが見つかりません！");
inline const QString kAccountExistsMessage =
    QStringLiteral("同名のアカウントが既に存在します！\n作業を継続すると、現在のアカウントファイルは初期化されます。");
inline const QString kAccountOverwriteQuestion = QStringLiteral("現在のアカウントを初期化して新しいアカウントを作成しますか？");
inline const QString kAccountOverwriteCaption = QStringLiteral("初期化の確認");

// True for a name of 1 to kMaxAccountNameLength half-width letters and digits.
bool IsAccountName(const QString& name);
// The suite path of the numbered folder of an account name; empty when the name is not an account name.
QString MypageFolderOf(const QString& accountName);
// The suite path of a my page file; empty when the account name or the user ID would not make a safe name.
QString MypageFilePath(const QString& accountName, const QString& userId);

// The scrambling of the stored form, one unit for one unit; comma and low line stay, no unit becomes a
// comma, a low line, CR or LF.
QString ScrambleMypageText(const QString& text);
QString UnscrambleMypageText(const QString& text);
// The bytes of the stored form of lines, and the lines of stored bytes.
QByteArray EncodeMypageLines(const QStringList& lines);
QStringList DecodeMypageBytes(const QByteArray& bytes);

// Reads a my page file. 0 read, -1 cannot be opened (lines emptied).
int LoadMypageFile(const QString& path, QStringList& lines);
// Writes lines in the stored form (whole file, renamed over the old one). 0; -1 the list is empty (nothing
// written); -2 the file could not be written.
int SaveMypage(const QString& path, const QStringList& lines);
// The lock of one page: every writer that changes a page another program may change at the same time (the
// counter's and the kiosk's reading records, the kiosk's save of the page) re-reads it under this lock.
QString MypageLockName(const QString& accountName, const QString& userId);

// The password field of an account line for `password`: its hash, marked initial when it is the account
// name. Every writer of a my-page password uses it. Empty when no hash could be made.
QString HashMypagePassword(const QString& password, const QString& accountName);

// 1 the pupil has set a password of his own; 0 the password is still the account name; -1 no usable
// account (empty or unsafe name, missing or unreadable file, no account line of exactly four fields). A
// marked hash answers at once; only an unmarked one (a file of an earlier version) is verified.
int ReadAccountState(const QString& userId, const QString& accountName);

// The state column's text of a ReadAccountState result: kAccountStateOwn, kAccountStateInitial or empty.
inline QString AccountStateText(int state) {
  return state == 1 ? kAccountStateOwn : state == 0 ? kAccountStateInitial : QString();
}

// A my page loaded for a change: its lines and path, kept for the following SaveMypage.
struct MypageWork {
  QStringList lines;
  QString path;
};
// Mode 0 prepares a password reset (the account line becomes "1,<ID>,<account>,<hash of the account name>",
// inserted as the second line when missing; a file without lines gets the three lines of a new account);
// the caller then saves work.lines to work.path. Mode 1 removes every reading record ("9,..." lines) from
// work.lines and returns how many it removed (the caller saves). Modes 2 and 3 delete the file (mode 3 is the
// folder deletion's: the caller shows no message when it is missing); any other mode only reads the page into
// work.lines. 0; -1 empty or unsafe user ID; -2 empty or unsafe account name; -9 the file is missing; -8 it
// cannot be read; -7 it still exists after deletion; -3 no password hash could be made.
int EditMypageRecords(int mode, const QString& userId, const QString& accountName, MypageWork& work);
// Mode 0 and the save in one call: 0, the results of mode 0 above, or -6 when the page could not be written.
int ResetMypagePassword(const QString& userId, const QString& accountName);

// One row of the my-page dialog's grid.
struct MypageRow {
  bool selected = false;  // the "*" before the row number
  QString userId;
  QString accountName;
  QString state;
};
// Creates the accounts of the selected rows (at most the first 5000) for pupils of the user folder `folder`.
// A row without user ID, or with an account name that is not one, gets kAccountStateError and stays selected.
// When the my page file exists, `confirmOverwrite` is asked (the window shows kAccountExistsMessage and
// kAccountOverwriteQuestion); unless it answers true the row gets kAccountStateDuplicate and stays selected.
// The file gets "0,0", the account line with the hash of the account name and "2,<account>"; then the
// pupil's user file loses every "81" line and gets "81,<account>" at its end, and the row is unselected with
// kAccountStateNew. A row whose user file cannot be read or written gets kAccountStateError. Always 0.
int CreateMypageAccounts(std::vector<MypageRow>& rows, const QString& folder,
                         const std::function<bool()>& confirmOverwrite);
// Puts the account names of an import file ("<user ID>,<account name>" per line) into the rows of those IDs
// that have none yet, and selects them. 0, -1 when the file does not exist, -2 when it is past the bounds of
// a chosen file (platform/ChosenFile.h; nothing is read).
int ImportAccountNames(const QString& path, std::vector<MypageRow>& rows);
// Removes every account line ("81,...") from a user file. 0 removed and saved; -2 none (file unchanged);
// -1 file missing; -3 the file could not be written.
int RemoveAccountLine(const QString& userFilePath);
// RemoveAccountLine under the lock named by the user ID (the file's name) when the lock mode is above 2,
// held from the read to the write: the same results, and -999 when the lock was not granted.
int DeleteMypageLines(frame::Session& session, const QString& userFilePath);
// The files of a user folder that may be users' files: every plain file in the order the file system
// returns them, without the folder's own files (names containing ".lxi", such as userkasi.lxi). Empty for
// a name that is not a user folder's.
QStringList ListUserFolderFiles(const QString& folderName);
// Loads \LX4\mpword.txt. The number of lines, or -1 when missing.
int LoadAccountWords(QStringList& words, const QString& path = kAccountWordsPath);

// Deals the first (at most 500) words of the list to the rows that have a user ID and no account name, in a
// random order that gives every word once before any repeats; each row dealt to is selected. The generator
// is seeded from the clock when the dealer is made (the dialog makes one when it is created).
class AccountWordDealer {
 public:
  AccountWordDealer();
  explicit AccountWordDealer(std::uint64_t seed) : rng_(seed) {}
  void Assign(const QStringList& words, std::vector<MypageRow>& rows);

 private:
  std::mt19937_64 rng_;
};

}  // namespace lx::store::users

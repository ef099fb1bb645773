/*
 * Opens a pupil's my page file, checks the typed login against it and writes the edited page back.
 * OpenMypage fills a KioskMypage with numbered records for editing and an untouched copy of their
 * lines; SaveMypagePage compares that copy with the file as it is by then, to tell added lines
 * from deleted ones. Saving and deleting take the page's lock, the same one a kiosk loan takes
 * before it adds a record. The text functions replace commas, blanks and quotes in typed values,
 * since commas separate the fields of a line.
 */
#include "kiosk/KioskMypage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "search/KioskSearch.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::kiosk {

namespace {

// The reading record line of a shown record: "9" and the fields after the running number.
QString RecordLine(const QString& record) {
  // "3,2025/04/18,000123,ももたろう" becomes "9,2025/04/18,000123,ももたろう". OpenMypage puts the number in
  // the same way, so an unedited record goes back as the line it came from.
  const qsizetype comma = record.indexOf(QLatin1Char(','));
  return QStringLiteral("9") + (comma < 0 ? QString() : record.mid(comma));
}

// A pupil whom user management deleted (the state line of his user file "0,0"). A page whose user file is
// not there reads as the page says.
bool PupilDeleted(const QString& userId) {
  const QString path = store::users::UserFilePathOfId(userId);
  QStringList lines;
  return !path.isEmpty() && store::users::LoadUserFile(path, lines) == 0 && store::users::UserValues(lines).deleted();
}

// Only a typed password against a stored hash: an empty password, or a field that is no hash (empty, or a
// clear text), never opens a page.
bool PasswordMatches(const QString& typed, const QString& stored) {
  return !typed.isEmpty() && store::users::IsPasswordHash(stored) && store::users::VerifyPassword(typed, stored);
}

}  // namespace

int DeleteMypagePage(frame::Session& session, const KioskMypage& page) {
  if (page.path.isEmpty()) return -1;
  frame::ScopedHaitaLock lock(session, MypageLockName(page.account, page.userId), frame::kLockSettings);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(page.path);
  // The result of remove is not used, because it also fails for a file that is already gone; the
  // test below decides.
  QFile::remove(native);
  return QFile::exists(native) ? -1 : 0;
}

bool CopyMypageFile(const KioskMypage& page, const QString& target) {
  if (page.path.isEmpty() || target.isEmpty()) return false;
  const QString source = platform::MapPath(page.path);
  if (!QFile::exists(source)) return false;
  // QFile::copy does not overwrite, so an existing target has to go first. The source is tested
  // before that, so a missing page does not cost the user the old copy.
  if (QFileInfo::exists(target) && !QFile::remove(target)) return false;
  return QFile::copy(source, target);
}

QString MypageMemoForm(const QString& memo) {
  QString t = memo;
  t.replace(QLatin1Char(','), QLatin1Char(';'));
  t.replace(QLatin1Char(' '), QLatin1Char('/'));
  t.replace(QLatin1Char('"'), QChar(0xFF02));
  // A line break (CR LF, or the LF of an edit field) is stored as "__".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\n'), QStringLiteral("__"));
  return t;
}

QString MypageMemoShown(const QStringList& fields) {
  // Fields 0 to 3 are number, date, registration number and title. With no field 4 the memo is
  // empty.
  QString t = fields.mid(4).join(QString());
  t.replace(QStringLiteral("__"), QStringLiteral("\r\n"));
  return t;
}

QString MypageFieldText(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QChar(0xFF0C));
  t.replace(QLatin1Char(' '), QChar(0x3000));
  t.replace(QLatin1Char('"'), QChar(0xFF02));
  return t;
}

bool MypageMaterial(const QString& typed, QString& number, search::KioskDetail& detail) {
  // 1234567 gives 234567. For -12 `number` becomes "000012", but the test of n below still returns
  // false, so `number` is filled even when no material is found.
  const int n = platform::FieldInt(typed) % 1000000;
  number = QStringLiteral("%1").arg(n < 0 ? -n : n, 6, 10, QLatin1Char('0'));
  detail = search::KioskDetail{};
  search::SearchSlot slot;
  if (n <= 0 || search::ReadKioskSlot(n, slot) != 1 || slot.place < 0) return false;
  QString basic;
  if (store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, basic) != 0) return false;
  return search::ShowBsyosiDetail(store::RecordBody(basic), detail) == 0;
}

QString MypageLockName(const QString& account, const QString& userId) {
  // Every user of the page's lock must get its name from here or from the store's function; two
  // different names would not exclude each other.
  return store::users::MypageLockName(account, userId);
}

int OpenMypage(const QString& userId, const QString& account, const QString& password, KioskMypage& page) {
  page = KioskMypage{};
  if (!QDir(platform::MapPath(store::users::kMypageRoot)).exists()) {
    page.message = kMypageNotCreated;
    return -1;
  }
  const QString folder = store::users::MypageFolderOf(account);
  if (account.isEmpty() || folder.isEmpty() || !QDir(platform::MapPath(folder)).exists()) {
    page.message = kMypageNotCreated;
    return -2;
  }
  const QString path = store::users::MypageFilePath(account, userId);
  if (path.isEmpty() || !QFile::exists(platform::MapPath(path))) {
    page.message = kMypageNotCreated;
    return -3;
  }
  QStringList lines;
  // The result is not tested: if no lines come back, accountSeen stays false and the page is
  // reported as damaged.
  store::users::LoadMypageFile(path, lines);
  bool accountSeen = false;
  int k = 0;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    // Guarantees that f[1] exists below. An account line without any comma is passed over here and
    // so ends as damaged.
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) {
      page.state = platform::FieldInt(f[1]);
    } else if (f[0] == QLatin1String("1")) {
      if (f.size() != 4) {
        page = KioskMypage{};
        page.message = kMypageDamaged;
        return -3;
      }
      if (f[1] != userId || f[2] != account || !PasswordMatches(password, f[3])) {
        // State, nickname or records standing above the account line may already be in the page,
        // so it is emptied before the refusal.
        page = KioskMypage{};
        page.message = kMypageWrongAccount;
        return -4;
      }
      page.passwordField = f[3];
      accountSeen = true;
    } else if (f[0] == QLatin1String("2")) {
      page.nickname = f.value(1);
      page.nicknameLine = true;
    } else if (f[0] == QLatin1String("9") && f.size() >= 4) {
      // Needs the same minimum of four fields as SaveMypagePage. If saving accepted shorter lines,
      // it would not find them in openedRecords and would take them for additions.
      ++k;
      page.records << QString::number(k) + line.mid(1);
      page.openedRecords << line;
    }
  }
  if (!accountSeen) {
    page = KioskMypage{};
    page.message = kMypageDamaged;
    return -3;
  }
  // Only once the account matched, so that a guess learns nothing of the pupil.
  if (PupilDeleted(userId)) {
    page = KioskMypage{};
    page.message = kMypageUserDeleted;
    return -5;
  }
  page.userId = userId;
  page.account = account;
  page.password = password;
  page.path = path;
  // State 0 gives 1, any other state gives 2. The caller can therefore test for r >= 0.
  return page.state != 0 ? 2 : 1;
}

int OpenMypageAtKiosk(frame::Session& session, int programCode, const QString& userId, const QString& account,
                      const QString& password, KioskMypage& page) {
  const int r = OpenMypage(userId, account, password, page);
  if (r >= 0) return r;
  // The typed values cut and without commas, so that they can neither split nor grow the log line.
  const auto typed = [](const QString& text) {
    QString t = text.left(40);
    t.replace(QLatin1Char(','), QChar(0xFF0C));
    return t;
  };
  // Logged before the wait, so the attempt is on record even if the program ends during it.
  frame::AppendOpLog(session, 1, frame::EventCode(programCode, 99), QStringLiteral("マイページ認証失敗"),
                     QStringLiteral("id=") + typed(userId) + QStringLiteral(" user=") + typed(account) +
                         QStringLiteral(" result=") + QString::number(r));
  platform::Sleep(kMypageFailureWaitMs);
  return r;
}

QStringList MypagePageLines(const KioskMypage& page, const QStringList& recordLines) {
  QString field = page.passwordField;
  // Without a new password the stored field is written back unchanged. A field that is no hash
  // gives an empty list, and SaveMypagePage then stops before it writes.
  if (!page.newPassword.isEmpty()) field = store::users::HashMypagePassword(page.newPassword, page.account);
  if (!store::users::IsPasswordHash(field)) return {};
  // "0,1" makes the next opening return 2 and lets RecordKioskLoanOnMypage add loans to this page.
  QStringList lines = {QStringLiteral("0,1"),
                       QStringLiteral("1,") + page.userId + QLatin1Char(',') + page.account + QLatin1Char(',') + field,
                       QStringLiteral("2,") + page.nickname};
  lines << recordLines;
  return lines;
}

int SaveMypagePage(frame::Session& session, KioskMypage& page) {
  frame::ScopedHaitaLock lock(session, MypageLockName(page.account, page.userId), frame::kLockSettings);
  if (!lock.held()) return -999;
  if (page.path.isEmpty() || !QFile::exists(platform::MapPath(page.path))) return -2;
  QStringList now;
  if (store::users::LoadMypageFile(page.path, now) != 0) return -1;

  // The pupil's records, then those added to the file since the page was opened.
  QStringList records;
  for (const QString& r : page.records) records << RecordLine(r);
  // Counts how often each line stood in the file at opening, because two records can be identical.
  // If a line was there twice and is there three times now, just one is new.
  QHash<QString, int> opened;
  for (const QString& l : page.openedRecords) ++opened[l];
  for (const QString& line : now) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4 || f[0] != QLatin1String("9")) continue;
    // A line known from the opening is left out here: it is already in `records`, or the pupil
    // deleted it. Opened with A and B, A deleted, and C added meanwhile gives B and C.
    if (opened.value(line) > 0) {
      --opened[line];
      continue;
    }
    records << line;
  }
  const QStringList lines = MypagePageLines(page, records);
  if (lines.isEmpty()) return -3;
  if (store::users::SaveMypage(page.path, lines) != 0) return -1;
  // Emptied only after a successful save, so a failed one keeps the edits for another try. After
  // success the page has to be opened again.
  page = KioskMypage{};
  return 0;
}

}  // namespace lx::kiosk

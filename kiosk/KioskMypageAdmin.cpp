/*
 * Ties a pupil's user ID to the account name stored in the user file, and uses the pair to change
 * or delete that pupil's page. LookUpMypagePupil yields the account and the user file path that
 * the edit and delete calls take as arguments, so it comes before them. Edits run under the page's
 * lock from reading to writing back. The year deletion reads the user files itself and sends every
 * pupil with an account through the same page-then-account deletion that serves a single pupil.
 */
#include "kiosk/KioskMypageAdmin.h"

#include <QDir>
#include <QFile>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/users/FolderListing.h"
#include "store/users/MypageFile.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::kiosk {

namespace su = store::users;

namespace {

// The name (code 7) and the last account name (code 81) of a user file's lines.
void ReadPupilLines(const QStringList& lines, MypagePupil& pupil, bool fromLast) {
  // The first match in reading order wins. With two lines of code 81, reading forward keeps the
  // upper one and fromLast the lower one. A line "81," still counts as found and leaves the
  // account empty, which the callers treat as having no account.
  bool name = false, account = false;
  for (qsizetype k = 0; k < lines.size() && !(name && account); ++k) {
    const QString& line = lines[fromLast ? lines.size() - 1 - k : k];
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (!name && f[0] == QLatin1String("7")) {
      pupil.name = f[1];
      name = true;
    } else if (!account && f[0] == QLatin1String("81")) {
      pupil.account = f[1];
      account = true;
    }
  }
}

bool UsableNames(const QString& userId, const QString& account) {
  return su::IsUserFileName(userId) && su::IsAccountName(account);
}

}  // namespace

QStringList ListMypageYears() {
  const QString business = platform::MapPath(su::kBusinessRoot);
  const QString users = platform::MapPath(su::kUserRoot);
  if (!QDir(business).exists()) QDir().mkdir(business);
  // QDir::mkdir makes a single level, so the business folder has to exist before the user folder
  // inside it.
  if (!QDir(users).exists()) QDir().mkdir(users);
  const QSet<QString> there =
      su::UpperNameSet(QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted));
  QStringList years;
  for (int n = 0; n <= 99; ++n) {
    const QString name = QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0'));
    if (there.contains(name)) years << name;
  }
  for (int y = 2001; y <= 2049; ++y) {
    const QString name = QStringLiteral("S%1").arg(y);
    if (there.contains(name)) years << name;
  }
  return years;
}

int LookUpMypagePupil(const QString& userId, MypagePupil& pupil, QString& message) {
  // Cleared first so that a refused ID does not leave the previous pupil's data. On -4 the path
  // and the name are already filled in.
  pupil = MypagePupil{};
  if (userId.size() != 10) {
    message = kAdminIdForm;
    return -1;
  }
  if (userId[0] != QLatin1Char('1')) {
    message = kAdminPupilsOnly;
    return -2;
  }
  // Only a standard ID makes a path; any other ten characters name no user file.
  const QString path = su::UserFilePathOfId(userId);
  QStringList lines;
  if (path.isEmpty() || !QFile::exists(platform::MapPath(path)) || su::LoadUserFile(path, lines) != 0) {
    message = kAdminNoUser;
    return -3;
  }
  pupil.userFile = path;
  ReadPupilLines(lines, pupil, false);
  if (pupil.account.isEmpty()) {
    message = kAdminNoAccount;
    return -4;
  }
  message.clear();
  return 0;
}

int EditAndSaveMypage(frame::Session& session, int mode, const QString& userId, const QString& account) {
  su::MypageWork work;
  // Unusable names skip the lock. The store's result is returned and nothing is written back here.
  if (!UsableNames(userId, account)) return su::EditMypageRecords(mode, userId, account, work);
  frame::ScopedHaitaLock lock(session, su::MypageLockName(account, userId), frame::kLockSettings);
  if (!lock.held()) return -999;
  // The lock lives until the function returns, so reading, editing and saving form one step for
  // others who take the same lock.
  const int r = su::EditMypageRecords(mode, userId, account, work);
  if (r < 0) return r;
  // The page is written over the existing file only: a page deleted meanwhile is not made again.
  if (!QFile::exists(platform::MapPath(work.path))) return -6;
  if (work.lines.isEmpty()) return r;  // nothing is left to write: the page stays as it is
  return su::SaveMypage(work.path, work.lines) == 0 ? r : -6;
}

int DeleteMypageAndAccount(frame::Session& session, const QString& userId, const QString& account,
                           const QString& userFile, int* page) {
  su::MypageWork work;
  const int r = su::EditMypageRecords(2, userId, account, work);
  // Handed out before the early return, so the caller can see why the account line was kept.
  if (page) *page = r;
  // The account line goes only once the page is gone (or was never there): a page that stays keeps it.
  if (r != 0 && r != -9 && r != -8) return 1;
  return su::DeleteMypageLines(session, userFile);
}

YearDeletion DeleteMypagesOfYear(frame::Session& session, const QStringList& entries, const QList<bool>& checked,
                                 const std::function<void(const QString& userId)>& missing) {
  YearDeletion result;
  // Going downwards gives removedEntries in falling order, for example 5 then 2, so a caller can
  // take rows out one by one without shifting those still to go.
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    // QList::value gives false past the end, so entries without a check mark are skipped.
    if (!checked.value(i)) continue;
    const QString& id = entries[i];
    if (id.size() != 10 || id[0] != QLatin1Char('1')) continue;
    const QString path = su::UserFilePathOfId(id);
    QStringList lines;
    if (path.isEmpty() || !QFile::exists(platform::MapPath(path)) || su::LoadUserFile(path, lines) != 0) continue;
    MypagePupil pupil;
    ReadPupilLines(lines, pupil, true);
    if (pupil.account.isEmpty()) {
      ++result.withoutPage;
      continue;
    }
    int page = 0;
    DeleteMypageAndAccount(session, id, pupil.account, path, &page);
    // Results -8 and -9 count as deleted as well, and are also reported through `missing` when one
    // was given.
    if (page == 0 || page == -8 || page == -9) {
      if (page != 0 && missing) missing(id);
      result.removedEntries << static_cast<int>(i);
      ++result.deleted;
    } else {
      ++result.withoutPage;
    }
  }
  return result;
}

}  // namespace lx::kiosk

/*
 * Copies the two lending folders into a backup folder made for this call alone, and reports the
 * folder and both exit codes.
 */
#include "store/lending/LendingBackup.h"

#include <QDate>
#include <QDir>

#include "platform/Clock.h"
#include "platform/XCopy.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {

// The sum is no unique time: 10:20:30 and 10:30:20 both give 60, so the caller must handle a taken
// name.
QString MakeBackupFolderName(const QString& dateDigits, const QTime& t) {
  return u'_' + dateDigits + u'_' + QString::number(t.hour() + t.minute() + t.second());
}

// Without padding, 11 January and 1 November 2017 both give 2017111.
QString DateDigits(const QDate& d) {
  return QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day());
}

BackupResult BackupLendingData(const QString& dateDigits) {
  BackupResult out;
  EnsureFolder(kBackupArea);
  const QString base = kBackupArea + QStringLiteral("\\BK") + MakeBackupFolderName(dateDigits, platform::Now().time());
  // A new folder, made here: mkdir fails for a name that is taken, so two backups never share one.
  for (int n = 1; n < 1000 && out.folder.isEmpty(); ++n) {
    const QString candidate = n == 1 ? base : base + u'-' + QString::number(n);
    const QString native = Native(candidate);
    if (QDir(native).exists()) continue;
    if (QDir().mkdir(native)) out.folder = candidate;
  }
  if (out.folder.isEmpty()) {
    out.code = -1;
    return out;
  }
  const QString switches = QStringLiteral(" /D /S /C /I /Y");
  out.kasidasiExit = platform::XCopy(kGyoKasidasi, out.folder + QStringLiteral("\\KASIDASI"), switches);
  out.kasitoukeiExit = platform::XCopy(kKasitoukeiFolder, out.folder + QStringLiteral("\\KASITOUKEI"), switches);
  // An empty source folder is no failure. Both copies run before this check, so -2 can still leave
  // a partly filled folder, named in the result.
  auto failed = [](int exit) { return exit != platform::kXCopyOk && exit != platform::kXCopyNoFiles; };
  if (failed(out.kasidasiExit) || failed(out.kasitoukeiExit)) out.code = -2;
  return out;
}

}  // namespace lx::store::lending

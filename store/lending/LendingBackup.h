#pragma once
// The image backup of the lending folders before statistics are replaced: \LXBASEGYO\KASIDASI and
// \LXBASEGYO\KASITOUKEI with all their subfolders copied (platform/XCopy.h, "/D /S /C /I /Y") into a new
// folder \LXBASEGYO\BKdata\kasidasi_bk\BK<stamp>. The stamp (MakeBackupFolderName) is "_", the date digits of
// the program's start, "_" and the sum of hour, minute and second; a stamp that is taken already gets "-2",
// "-3", ... so that no backup ever writes into an earlier one.
#include <QString>
#include <QTime>

namespace lx::store::lending {

inline const QString kBackupArea = QStringLiteral("\\LXBASEGYO\\BKdata\\kasidasi_bk");

// "_" + date digits + "_" + (hour + minute + second).
QString MakeBackupFolderName(const QString& dateDigits, const QTime& time);
// The date digits of a date: year, month and day without leading zeros, joined (4 January 2017: 201714).
QString DateDigits(const QDate& date);

struct BackupResult {
  int code = 0;             // 0 copied; -1 no new backup folder could be made; -2 a copy failed
  QString folder;           // the suite path of the backup folder
  int kasidasiExit = 0, kasitoukeiExit = 0;  // the copies' xcopy exit codes
};
BackupResult BackupLendingData(const QString& dateDigits);

}  // namespace lx::store::lending

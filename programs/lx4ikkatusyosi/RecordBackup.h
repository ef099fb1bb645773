#pragma once
// The backup before a correction: the basic and holding record files (1000 records each) of every place
// file that holds a listed material, copied to <drive>:\SYOSIBK<yyyymmdd>.
//
// The folder name carries the date zero-padded (2016/1/11 and 2016/11/1 give different folders); a second
// backup on the same day to the same drive replaces that day's copies. Each file is copied under its record
// lock (as the lock mode asks), so a record being written elsewhere is copied whole.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "CorrectionTargets.h"
#include "frame/Session.h"

namespace lx::ikkatu {

// The place files of the listed materials (ticked or not, failed entries "-" left out), each once, in text
// order of their numbers. Reads each entry file once.
QList<int> CollectBackupEntries(const CorrectionTargets& targets);

// "SYOSIBK" + yyyyMMdd.
QString BackupFolderName(const QDate& date);

struct BackupResult {
  int failedEntries = 0;
  QStringList failedFiles;  // suite paths of the sources that could not be copied
};

// Copies the two files of each entry into <drive>:\SYOSIBK<date>, creating the folder. -1 when the folder
// cannot be made (nothing copied), else 0 with the failures in `result`.
int RunRecordBackup(frame::Session& session, QChar drive, const QList<int>& entries, const QDate& date,
                    BackupResult& result);

}  // namespace lx::ikkatu

/*
 * Counts items out from two sources: the lent flags inside a lending file's bytes, and the loan
 * files present in the loan folder.
 */
#include "store/lending/ItemsOut.h"


#include "platform/FolderListings.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"

namespace lx::store::lending {

int ItemsOutOfKasiFile(const QByteArray& bytes) {
  // Integer division drops an incomplete record at the end, and records past the used range are
  // not looked at.
  const int records = static_cast<int>(qMin<qsizetype>(bytes.size() / kKasiRecordSize, kKasiRecordsUsed));
  int out = 0;
  for (int i = 0; i < records; ++i)
    if (IsLentFlagOut(static_cast<quint8>(bytes[static_cast<qsizetype>(i) * kKasiRecordSize + kasi::kLent]))) ++out;
  return out;
}

int CountSougoLoans(bool rootMoved) {
  int n = 0;
  for (const QString& name : platform::ListedFiles(Native(SougoFolder(rootMoved))))
    if (IsSougoLoanFileName(name)) ++n;
  return n;
}

}  // namespace lx::store::lending

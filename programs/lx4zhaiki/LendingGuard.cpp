#include "LendingGuard.h"

#include "store/collection/RecordFile.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"

namespace lx::zhaiki {

namespace lending = store::lending;

LendingGuard::LendingGuard(frame::Session& session, bool rootMoved, int placeFile, int placeRecord)
    : session_(session), rootMoved_(rootMoved), placeFile_(placeFile), placeRecord_(placeRecord) {}

int LendingGuard::Check() {
  if (!lock_) lock_.emplace(session_, QStringLiteral("counter") + QString::number(placeFile_), frame::kLockFull);
  if (!lock_->held()) {
    lock_.reset();
    return kLendingLockRefused;
  }
  // Every mark confirms the item's lock first, and a loss is met by putting back what was written.
  frame::LeaveLeasesToHolder(session_, {lock_->name()});
  QByteArray bytes;
  const int rc = store::ReadRangeOf(lending::KasiFilePath(rootMoved_, placeFile_),
                                    qint64(placeRecord_) * lending::kKasiRecordSize, lending::kKasiRecordSize, bytes);
  // No lending file, or a file that ends before the record: the item was never lent.
  if (rc == -1 || rc == -4) return 0;
  if (rc != 0) return kLendingUnreadable;
  const lending::KasiRecord record = lending::DecodeKasiRecord(bytes);
  if (record.lent == 1) return kItemLent;
  return record.mark == 1 || record.mark == 2 ? kItemReserved : 0;
}

QString LendingRefusalReason(int code) {
  switch (code) {
    case kItemLent:
      return QStringLiteral("貸出中");
    case kItemReserved:
      return QStringLiteral("予約中");
    case kLendingLockRefused:
      return QStringLiteral("貸出データ使用中");
    default:
      return QStringLiteral("貸出データ読込失敗");
  }
}

}  // namespace lx::zhaiki

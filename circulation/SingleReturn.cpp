#include "circulation/SingleReturn.h"

#include "circulation/CommitSteps.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterHukuhon.h"

namespace lx::circulation {

namespace lending = store::lending;

QString RegistrationNumberOf(const QString& text) {
  return text.size() >= 6 ? text.right(6) : text.rightJustified(6, QLatin1Char('0'));
}

QString UserIdText(qint64 userId) {
  return userId <= 0 ? QString() : QString::number(userId).rightJustified(10, QLatin1Char('0'));
}

int ExecuteReturn(CirculationDesk& desk, int userKind, int placeFile, int placeRecord, qint64 userId) {
  return ExecuteReturn(desk, userKind, placeFile, placeRecord, userId, desk.Ekasisiryoubar);
}

int ExecuteReturn(CirculationDesk& desk, int userKind, int placeFile, int placeRecord, qint64 userId,
                  const QString& registrationText) {
  lending::LendingContext& lc = *desk.lending;
  const QString place = QString::number(placeFile * 1000 + placeRecord);
  const CounterLogCodes& codes = desk.codes();
  desk.Log(codes.returnStart, place);
  // The return's locks in a commit's set: every one of them is held before the record is written, so a
  // terminal standing still in a wait for one has written nothing; once the record is written, the history
  // line and the counts are written under them taken again where another terminal took one over since, so
  // the summary and the totals are never left counting a loan the record no longer holds.
  CounterCommitLocks locks(*desk.session);
  if (!locks.Take(LendingFileLock(placeFile), frame::kLockFull)) return -999;

  lending::ReadKasiinfo(lc);
  lc.registrationNumber.clear();
  lc.userId.clear();
  lc.currentCopyGroup = 0;
  lc.currentCopyNumber = 0;
  desk.Log(codes.returnData, QStringLiteral("%1/%2//%3//%4").arg(placeFile).arg(placeRecord).arg(userId).arg(userKind));
  lc.userIdMemo = QString::number(userId);
  lc.registrationNumber = RegistrationNumberOf(registrationText);

  // The record as it is now, under its lock: a loan returned meanwhile is not returned again, and a loan
  // is always returned for the borrower the record names.
  lending::KasiFile kasi;
  const int lentNow = lending::ReadKasiRecord(lc, kasi, placeFile, placeRecord);
  if (lentNow < 0) return lentNow;
  if (lentNow != 1) return 0;
  userId = lc.currentUserId;
  if (lc.currentUserKind >= 1 && lc.currentUserKind <= 3) userKind = lc.currentUserKind;
  lc.userIdMemo = QString::number(userId);
  // Every lock the return writes under, each waited for as long as the lock wait: one not obtained returns
  // nothing.
  const QStringList lineLocks = ReturnLineLocks(desk, placeFile, userKind, UserIdText(userId));
  if (!locks.TakeLine(lineLocks)) return -999;
  // A lock is a lease (frame/HaitaLock.h): one taken over since the record was read returns nothing.
  if (!locks.Confirm()) return -999;
  const QByteArray before = kasi.record;
  int kind = -1;
  const int written =
      lending::WriteKasiRecordOnly(lc, kasi, userKind, 0, placeFile, placeRecord, lending::kKasiLendOrReturn, 0, 0, &kind);
  desk.Log(codes.returnRecord, codes.returnRecordNamesPlace
                                   ? QStringLiteral("%1//%2/%3").arg(written).arg(placeFile).arg(placeRecord)
                                   : QString::number(written));
  if (written < 0 && written != -9) return written;  // nothing was returned: nothing is counted
  // The record is cleared: the return is finished under its locks held again, unless the person stops that
  // wait (the loan is then written back and nothing is returned, as for a lock not obtained).
  const ReturnLineEnd end = FinishReturnLine(desk, locks, lineLocks, kasi, placeFile, placeRecord, before, written);
  if (end == ReturnLineEnd::kTakenBack) return -999;
  if (kind >= 0 && end == ReturnLineEnd::kFinished) lending::AppendKasiHistory(lc, kind);
  // An item another terminal lent again meanwhile is that loan's copy in its group.
  if (!desk.simpleEdition && end == ReturnLineEnd::kFinished && lc.currentCopyGroup > 0 && lc.currentCopyNumber > 0)
    store::reservations::UpdateHukuhonGroup(*desk.counter, 0, -1, -1, lc.currentCopyGroup, lc.currentCopyNumber);
  if (written == -9) return 0;
  // The school's totals and the borrower's summary count the return while the record's lock is held, so a
  // loan of the same item on another terminal is always counted after it.
  const int summary = lending::WriteUserkasiOnReturn(lc, userKind, UserIdText(userId), 1, 0, 0, 0,
                                                     platform::Today().month());
  lending::KasiinfoChange change;
  change.returns = 1;
  const int totals = lending::WriteKasiinfo(lc, change);
  locks.FinishWrites(false);
  locks.ReleaseAll();
  desk.Log(codes.returnSummary, QString::number(summary));
  desk.Log(codes.returnTotals, codes.returnTotalsNameBorrower ? QStringLiteral("%1//%2").arg(totals).arg(userId)
                                                               : QString::number(totals));
  desk.Log(codes.returnEnd, place);
  return 0;
}

}  // namespace lx::circulation

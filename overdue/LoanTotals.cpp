/*
 * Reads the lending totals of the current school year, books returns into them and brings them
 * back into line. ShowKasiinfoTotals resets counters that have left their range, while
 * CorrectKasiinfoTotals leaves the recount to the lending store and needs an earlier successful
 * read. After a change through the store both read the file again, so that the caller's state
 * follows what is on disk.
 */
#include "overdue/LoanTotals.h"

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LoanCountCheck.h"

namespace lx::overdue {
namespace {

namespace lend = store::lending;

// A file that is missing (-1) or too short (-2) leaves the totals as they were, including the read
// flag of an earlier success.
int ReadTotals(TotalsState& totals) {
  const int year = lend::SchoolYearOf(platform::Today());
  const QString path = platform::MapPath(lend::KasiinfoPath(year));
  QByteArray bytes;
  if (!platform::ReadWholeFile(path, bytes)) return -1;
  if (bytes.size() < lend::kKasiinfoSize) return -2;
  totals.record = lend::DecodeKasiinfo(bytes);
  totals.read = true;
  return 0;
}

bool OutOfRange(const lend::KasiinfoRecord& r) { return r.kasirui < 0 || r.kasirui > 999999 || r.nkasi < 0; }

}  // namespace

int ShowKasiinfoTotals(frame::Session& session, TotalsState& totals, int returned, const OpLogSink& log,
                       const TotalsEvents& events) {
  const int rc = ReadTotals(totals);
  if (rc != 0) return rc;
  bool writeFailed = false;
  if (returned > 0) {
    lend::LendingContext ctx(session);
    lend::KasiinfoChange change;
    change.returns = returned;
    writeFailed = lend::WriteKasiinfo(ctx, change) != 0;
    ReadTotals(totals);
  }
  if (OutOfRange(totals.record)) {
    const int year = lend::SchoolYearOf(platform::Today());
    frame::ScopedHaitaLock lock(session, QStringLiteral("kasiinfo") + QString::number(year), frame::kLockFull);
    // Read and tested again under the lock, since another PC may have changed or reset the file
    // after the first look. If the record is now in range, nothing is written.
    if (lock.held() && ReadTotals(totals) == 0 && OutOfRange(totals.record)) {
      lend::KasiinfoRecord& r = totals.record;
      // 999999 is the last value kept; 1000000 or a negative one starts again from 0. The
      // school-year counter is reset only when negative.
      if (r.kasirui < 0 || r.kasirui > 999999) {
        r.kasirui = 0;
        if (log) log(1, events.allTime, QStringLiteral("通算貸出累計"), QStringLiteral("オーバーフロー"));
      }
      if (r.nkasi < 0) {
        r.nkasi = 0;
        if (log) log(1, events.schoolYear, QStringLiteral("年度内貸出累計"), QStringLiteral("オーバーフロー"));
      }
      // The write stands on the left of the "or", so it is carried out even when booking the
      // returns has failed, and that earlier failure is still reported.
      writeFailed = !platform::WriteFileAtomic(platform::MapPath(lend::KasiinfoPath(year)), lend::EncodeKasiinfo(r)) ||
                    writeFailed;
    } else if (!lock.held()) {
      writeFailed = true;
    }
  }
  if (writeFailed && log) log(1, events.writeFailed, QStringLiteral("貸出情報ファイル書込"), QStringLiteral("失敗"));
  return writeFailed ? -3 : 0;
}

int CorrectKasiinfoTotals(frame::Session& session, TotalsState& totals, const ScanResult&, const OpLogSink& log) {
  if (!totals.read) return -1;
  // The lending store's own recount, under the locks its commits take: the scan read the records without
  // them, and counts by other rules (every lent flag, every mark).
  lend::LendingContext ctx(session);
  ctx.rootMoved = totals.rootMoved;
  const lend::LoanCountResult check = lend::VerifyLoanCounts(ctx);
  // Tested before the log lines, so a correction is logged only when the store reports no write
  // error.
  if (check.writeResult != 0) return -1;
  if (check.itemsOutCorrected && log)
    log(1, QStringLiteral("202011"), QStringLiteral("貸出状況取得（現在貸出数）"), QStringLiteral("不一致・自動修正"));
  if (check.reservationsCorrected && log)
    log(1, QStringLiteral("202011"), QStringLiteral("貸出状況取得（現在予約数）"), QStringLiteral("不一致・自動修正"));
  ReadTotals(totals);
  return check.itemsOutCorrected || check.reservationsCorrected ? 1 : 0;
}

}  // namespace lx::overdue

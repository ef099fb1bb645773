#pragma once
// The lending totals the overdue program shows (the lending summary kasiinfo.<school year>, always under
// \LXBASEGYO): loans of all time, of the school year, items lent now and reservations now.
//
// Every change is made to the file as it is on disk, under the lock "kasiinfo<school year>" when the lock
// mode asks for it: a batch return's count and the scan's corrections go through the lending store's summary
// writer, the repair of totals out of range reads the record again under the lock.
#include "overdue/LoanStatusScan.h"
#include "frame/Session.h"
#include "store/lending/KasiinfoFormat.h"

namespace lx::overdue {

struct TotalsState {
  store::lending::KasiinfoRecord record;
  bool read = false;  // the record was read from the file at least once
  bool rootMoved = false;  // the lending root (CheckKasiDirIdou)
};

// ShowKasiinfoTotals: reads this school year's record; with `returned` above 0 the items lent now go down
// by it (not below 0) and today's returns up; loans of all time outside 0..999999 and loans of the year
// below 0 become 0 with a log line each. 0 read; -1 the file is missing or cannot be opened; -2 short;
// -3 read, but a change of the totals could not be written (logged; the window tells the operator).
// The event codes of the log lines of the repair: loans of all time, loans of the year, a failed write.
struct TotalsEvents {
  QString allTime = QStringLiteral("202009"), schoolYear = QStringLiteral("202010"), writeFailed = QStringLiteral("202012");
};
int ShowKasiinfoTotals(frame::Session& session, TotalsState& totals, int returned, const OpLogSink& log,
                       const TotalsEvents& events = {});

// The correction after the scan: items lent now and reservations now are recounted and written by the
// lending store's count check (store/lending/LoanCountCheck.h: its definition, under its commits' locks),
// with a log line for each that differed. Nothing is written when the totals were never read: a missing or
// damaged summary is not replaced by one made of zeros.
// 1 corrected and written, 0 nothing to correct, -1 not written.
int CorrectKasiinfoTotals(frame::Session& session, TotalsState& totals, const ScanResult& scan, const OpLogSink& log);

}  // namespace lx::overdue

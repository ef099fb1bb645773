#include "store/lending/Kasiinfo.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/YoyakuFiles.h"

namespace lx::store::lending {
namespace {

// A new year's record from last year's: only kasirui stays.
KasiinfoRecord NewYearFrom(const KasiinfoRecord& last) {
  KasiinfoRecord r;
  r.kasirui = last.kasirui;
  return r;
}

enum class Loaded { ThisYear, FromLastYear, None, Unreadable };

// Reads this year's record, or last year's turned into a new year's.
Loaded LoadRecord(int schoolYear, KasiinfoRecord& out) {
  QByteArray bytes;
  const QString thisYear = Native(KasiinfoPath(schoolYear));
  if (FileExists(thisYear)) {
    if (!platform::ReadWholeFile(thisYear, bytes)) return Loaded::Unreadable;
    bytes.resize(kKasiinfoSize, '\0');  // a short file reads as zeros beyond its end
    out = DecodeKasiinfo(bytes);
    return Loaded::ThisYear;
  }
  const QString lastYear = Native(KasiinfoPath(schoolYear - 1));
  if (FileExists(lastYear) && platform::ReadWholeFile(lastYear, bytes)) {
    bytes.resize(kKasiinfoSize, '\0');
    out = NewYearFrom(DecodeKasiinfo(bytes));
    return Loaded::FromLastYear;
  }
  out = KasiinfoRecord{};
  return Loaded::None;
}

void Show(LendingContext& ctx, int slot) {
  ctx.itemsOutShown = ctx.kasiinfo.ckasi;
  ctx.todayLoansShown = ctx.kasiinfo.tkasi[static_cast<size_t>(slot)];
  ctx.reservationsNowShown = ctx.kasiinfo.cyoyaku;
}

}  // namespace

int CurrentReservationCount(bool rootMoved) { return ListYoyakuFiles(rootMoved).total(); }

int ReadKasiinfo(LendingContext& ctx) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  ctx.itemsOutShown = ctx.todayLoansShown = ctx.reservationsNowShown = 0;
  EnsureFolder(kGyoKasidasi);
  KasiinfoRecord r;
  switch (LoadRecord(year, r)) {
    case Loaded::ThisYear:
      ctx.kasiinfo = r;
      Show(ctx, DaySlotOf(today));
      break;
    case Loaded::FromLastYear:
      ctx.kasiinfo = r;
      // Created only when still missing, so a terminal that starts the year late loses nothing written since.
      CreateFileExclusive(Native(KasiinfoPath(year)), EncodeKasiinfo(r));
      break;
    case Loaded::None:
    case Loaded::Unreadable:
      break;
  }
  return 0;
}

int WriteKasiinfo(LendingContext& ctx, const KasiinfoChange& c) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  const size_t slot = static_cast<size_t>(DaySlotOf(today));
  EnsureFolder(kGyoKasidasi);
  frame::ScopedHaitaLock lock(*ctx.session, QStringLiteral("kasiinfo") + QString::number(year), frame::kLockFull);
  if (!lock.held()) return -999;
  KasiinfoRecord r;
  if (LoadRecord(year, r) == Loaded::Unreadable) return -1;  // never written over with zeros
  r.kasirui += c.loans + c.loansAgain;
  r.nkasi += c.loans + c.loansAgain;
  r.ckasi += c.loans;
  r.tkasi[slot] = static_cast<qint16>(r.tkasi[slot] + c.loans + c.loansAgain);
  r.then[slot] = static_cast<qint16>(r.then[slot] + c.returns);
  r.ckasi = qMax(0, r.ckasi - c.returns);
  r.yearReservations += c.reservations;
  r.dayReservations[slot] = static_cast<qint16>(r.dayReservations[slot] + c.reservations);
  r.cyoyaku = qMax(0, r.cyoyaku + c.reservations + c.reservationsNowDelta);
  if (c.itemsOut) r.ckasi = *c.itemsOut;
  if (c.reservationsNow) r.cyoyaku = *c.reservationsNow;
  if (c.recountReservationsNow) r.cyoyaku = CurrentReservationCount(ctx.rootMoved);
  // A whole record file: written in place, as every record file is (a missing or short one is replaced
  // whole).
  const QString native = Native(KasiinfoPath(year));
  const QByteArray bytes = EncodeKasiinfo(r);
  const bool ok = QFileInfo(native).size() >= bytes.size() ? WriteRecordAt(native, 0, bytes) == RecordIo::Done
                                                           : platform::WriteFileAtomic(native, bytes);
  if (!ok) return -1;
  ctx.kasiinfo = r;
  Show(ctx, static_cast<int>(slot));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].kasirui"), QString::number(r.kasirui));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].nkasi"), QString::number(r.nkasi));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].ckasi"), QString::number(r.ckasi));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].cyoyaku"), QString::number(r.cyoyaku));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].tkasi[]"),
                 QStringLiteral("%1/%2").arg(slot).arg(r.tkasi[slot]));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KASIINFO[].then[]"),
                 QStringLiteral("%1/%2").arg(slot).arg(r.then[slot]));
  return 0;
}

}  // namespace lx::store::lending

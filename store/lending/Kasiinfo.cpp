#include "store/lending/Kasiinfo.h"

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/Clock.h"
#include "platform/DataFile.h"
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

// Reads this year's record, or last year's turned into a new year's. `file` is this year's file, opened for
// reading (and writing, with `update`) when it is there; a short file reads as zeros beyond its end, and
// *whole (when given) tells whether it held a whole record.
Loaded LoadRecord(int schoolYear, KasiinfoRecord& out, platform::DataFile& file, bool update, bool* whole = nullptr) {
  QByteArray bytes;
  if (whole) *whole = false;
  if (file.Open(KasiinfoPath(schoolYear), update ? platform::DataFile::kReadWrite : platform::DataFile::kRead)) {
    if (!file.ReadAt(0, kKasiinfoSize, bytes)) return Loaded::Unreadable;
    if (whole) *whole = bytes.size() == kKasiinfoSize;
    bytes.resize(kKasiinfoSize, '\0');
    out = DecodeKasiinfo(bytes);
    return Loaded::ThisYear;
  }
  out = KasiinfoRecord{};
  if (!file.missing()) return Loaded::Unreadable;
  const platform::DataFile lastYear(KasiinfoPath(schoolYear - 1), platform::DataFile::kRead);
  if (lastYear.isOpen() && lastYear.ReadAll(bytes)) {
    bytes.resize(kKasiinfoSize, '\0');
    out = NewYearFrom(DecodeKasiinfo(bytes));
    return Loaded::FromLastYear;
  }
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
  KasiinfoRecord r;
  platform::DataFile file;
  switch (LoadRecord(year, r, file, false)) {
    case Loaded::ThisYear:
      ctx.kasiinfo = r;
      Show(ctx, DaySlotOf(today));
      break;
    case Loaded::FromLastYear:
      ctx.kasiinfo = r;
      // Created only when still missing, so a terminal that starts the year late loses nothing written since.
      EnsureFolder(kGyoKasidasi);
      CreateFileExclusive(file.native(), EncodeKasiinfo(r));
      break;
    case Loaded::None:
    case Loaded::Unreadable:
      break;
  }
  return 0;
}

QString KasiinfoLockName(int schoolYear) { return QStringLiteral("kasiinfo") + QString::number(schoolYear); }

namespace {

int WriteKasiinfoOnce(LendingContext& ctx, const KasiinfoChange& c) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  const size_t slot = static_cast<size_t>(DaySlotOf(today));
  frame::ScopedHaitaLock lock(*ctx.session, KasiinfoLockName(year), frame::kLockFull);
  if (!lock.held()) return -999;
  KasiinfoRecord r;
  platform::DataFile file;
  bool whole = false;
  const Loaded loaded = LoadRecord(year, r, file, true, &whole);
  if (loaded == Loaded::Unreadable) return -1;  // never written over with zeros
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
  if (c.dayLoansFound) {
    int added = 0;
    for (int d = 0; d < kKasiinfoDays; ++d) {
      const int missing = (*c.dayLoansFound)[static_cast<size_t>(d)] - r.tkasi[static_cast<size_t>(d)];
      if (missing <= 0) continue;
      r.tkasi[static_cast<size_t>(d)] = static_cast<qint16>(r.tkasi[static_cast<size_t>(d)] + missing);
      added += missing;
    }
    r.kasirui += added;
    r.nkasi += added;
    if (c.loansAdded) *c.loansAdded = added;
  }
  // A whole record file: written in place through the file read above, as every record file is (a missing
  // or short one is replaced whole).
  const QByteArray bytes = EncodeKasiinfo(r);
  if (!lock.Confirm()) return -999;  // taken over since the read: nothing is written (HaitaLock.h, the lease)
  bool ok;
  if (file.isOpen() && whole) {
    ok = file.WriteAt(0, bytes) && file.Close();
  } else {
    file.Close();
    if (loaded != Loaded::ThisYear) EnsureFolder(kGyoKasidasi);
    ok = platform::WriteFileAtomic(file.native(), bytes);
  }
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

}  // namespace

int WriteKasiinfo(LendingContext& ctx, const KasiinfoChange& c) {
  return frame::WriteUnderSetAgain(*ctx.session, [&] { return WriteKasiinfoOnce(ctx, c); });
}

}  // namespace lx::store::lending

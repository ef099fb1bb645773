/*
 * Counts loans into the school year's statistics files by rewriting one fixed-size record in
 * place. Each public counting function hands a "Once" function to frame::WriteUnderSetAgain; that
 * function takes the year's lock, opens the file, reads the record, raises one counter in memory,
 * confirms the lock and only then writes. The day counters and the items' monthly counters share
 * that one lock. OpenKtoukei takes no lock: it creates a missing day file and reads today's
 * record.
 */
#include "store/lending/LendingStatistics.h"

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/Clock.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {
namespace {

// An existing file is accepted whatever its size. A new one gets its full length at once, 373 x
// 13,112 = 4,890,776 bytes, so a day's record can be read before its first loan is counted.
bool EnsureKtoukei(int schoolYear, const QString& native) {
  if (FileExists(native)) return true;
  EnsureFolder(kKasitoukeiFolder);
  EnsureFolder(KasitoukeiYearFolder(schoolYear));
  return CreateZeroFile(native, static_cast<qint64>(kKtoukeiRecords) * kKtkSize);
}

// Raises a counter that is reset past `limit`; returns the old value when it overflowed, else -1.
int Raise(int& counter, int limit) {
  int old = -1;
  // The test comes before the raise, so a counter can stand one above its limit: with limit 200,
  // 200 becomes 201, and the next loan finds 201, returns it as the old value and leaves 1.
  if (counter < 0 || counter > limit) {
    old = counter;
    counter = 0;
  }
  ++counter;
  return old;
}

}  // namespace

QString StatisticsLockName(int schoolYear) { return QStringLiteral("kasitoukei") + QString::number(schoolYear); }

int OpenKtoukei(LendingContext& ctx, QByteArray* dayRecord) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  const int slot = DaySlotOf(today);
  const QString native = Native(KtoukeiPath(year));
  const QString detail = QString::number(slot);
  const auto fail = [&](int code) {
    ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("年度別貸出統計：リード失敗(%1)").arg(code), detail);
    return code;
  };
  if (!EnsureKtoukei(year, native)) return fail(-1);
  QByteArray bytes;
  const RecordIo io = ReadRecordAt(native, static_cast<qint64>(slot - 1) * kKtkSize, kKtkSize, bytes);
  if (io == RecordIo::CannotOpen) return fail(-3);
  if (io != RecordIo::Done) return fail(-4);
  // Set only after a whole read; on a failure the caller's buffer keeps what it had.
  if (dayRecord) *dayRecord = bytes;
  return 0;
}

namespace {

int AddKtoukeiLoanOnce(LendingContext& ctx, int userKind, int group, int grade, int klass) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  const int slot = DaySlotOf(today);
  const QString detail = QStringLiteral("%1/%2/%3/%4").arg(userKind).arg(group).arg(grade).arg(klass);
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("年度別貸出統計：記録開始"), detail);
  const auto fail = [&](int code) {
    ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("年度別貸出統計：記録失敗"),
                   detail + QLatin1Char('/') + QString::number(code));
    return code;
  };
  const bool pupil = userKind != 2 && userKind != 3;
  // Every check runs; a later one overrides the code of an earlier one.
  int refused = 0;
  if (pupil && (grade < 1 || grade > 12)) refused = -2;
  if (pupil && (klass < 1 || klass > 99)) refused = -3;
  if (refused != 0) return fail(refused);
  // Must come before the offsets are built: for staff, group 11 would give byte 22, which is the
  // general users' counter of group 0.
  if (group < 0 || group > 10) group = 10;

  frame::ScopedHaitaLock lock(*ctx.session, StatisticsLockName(year), frame::kLockFull);
  if (!lock.held()) return fail(-999);
  platform::DataFile file;
  if (OpenRecordFile(KtoukeiPath(year), static_cast<qint64>(kKtoukeiRecords) * kKtkSize, file) != 0) return fail(-4);
  const qint64 at = static_cast<qint64>(slot - 1) * kKtkSize;
  QByteArray rec;
  if (ReadRecord(file, at, kKtkSize, rec) != RecordIo::Done) return fail(-5);

  int overflow = -1;
  QString ofMessage;
  if (userKind == 2) {
    int v = GetI16(rec, ktk::kTkt + 2 * group);
    overflow = Raise(v, 200);
    PutI16(rec, ktk::kTkt + 2 * group, v);
    ofMessage = QStringLiteral("年度別貸出統計：職員ＯＦ");
  } else if (userKind == 3) {
    int v = GetI16(rec, ktk::kGkt + 2 * group);
    overflow = Raise(v, 50);
    PutI16(rec, ktk::kGkt + 2 * group, v);
    ofMessage = QStringLiteral("年度別貸出統計：一般ＯＦ");
  } else {
    // The checks above keep this inside the record: group 10, grade 12, class 99 gives 44 + 11,880
    // + 1,089 + 98 = 13,111, the last byte of 13,112.
    const int off = ktk::SktOffset(group, grade, klass);
    int v = GetU8(rec, off);
    overflow = Raise(v, 100);
    PutU8(rec, off, v);
    ofMessage = QStringLiteral("年度別貸出統計：生徒ＯＦ");
  }
  if (overflow >= 0)
    ctx.log.Op(9, QStringLiteral("201999"), ofMessage, detail + QLatin1Char('/') + QString::number(overflow));
  if (!lock.Confirm()) return fail(-999);  // taken over since the read: nothing is written (the lease)
  // The loan counts as written only when the close succeeds too. The result is tested after the
  // three log lines below, so the counters are logged even when the write failed.
  const bool written = WriteRecord(file, at, rec) == RecordIo::Done && file.Close();
  // The group's counters of the day as they stand now; a pupil's counter only for a grade and class it has.
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KTK[].Tkt[bun]"),
                 QString::number(GetI16(rec, ktk::kTkt + 2 * group)));
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KTK[].Gkt[bun]"),
                 QString::number(GetI16(rec, ktk::kGkt + 2 * group)));
  // Staff and general users come here with grade and class unchecked, so this test keeps the read
  // below inside the record.
  const bool inClass = grade >= 1 && grade <= 12 && klass >= 1 && klass <= 99;
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("KTK[].Skt[bun][gr-1][cl-1]"),
                 QStringLiteral("%1/%2/%3//").arg(group).arg(grade).arg(klass) +
                     (inClass ? QString::number(GetU8(rec, ktk::SktOffset(group, grade, klass))) : QString()));
  if (!written) return fail(-6);
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("年度別貸出統計：記録終了"), detail);
  return 0;
}

}  // namespace

// The callable covers the whole count, from the date to the close, so a repeated call reads the
// record afresh instead of raising one read under an earlier lock.
int AddKtoukeiLoan(LendingContext& ctx, int userKind, int group, int grade, int klass) {
  return frame::WriteUnderSetAgain(*ctx.session, [&] { return AddKtoukeiLoanOnce(ctx, userKind, group, grade, klass); });
}

namespace {

int AddTtkLoanOnce(LendingContext& ctx, int fileNumber, int index) {
  const QDate today = platform::Today();
  const int year = SchoolYearOf(today);
  const QString detail = QStringLiteral("%1/%2").arg(fileNumber).arg(index);
  ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("貸統計ttk記録：開始"), detail);
  // A negative file number shares the code of a bad index. Index 999 starts at byte 11,988, the
  // last record of the 12,000-byte file.
  if (fileNumber < 0 || index < 0 || index >= kTtkRecords) return -5;
  frame::ScopedHaitaLock lock(*ctx.session, StatisticsLockName(year), frame::kLockFull);
  if (!lock.held()) return -999;
  platform::DataFile file;
  const int opened = OpenRecordFile(TtkPath(year, fileNumber), static_cast<qint64>(kTtkRecords) * kTtkSize, file);
  if (opened == -1) return -1;
  const qint64 at = static_cast<qint64>(index) * kTtkSize;
  QByteArray rec;
  if (opened < 0 || ReadRecord(file, at, kTtkSize, rec) != RecordIo::Done) return -3;
  // The calendar month, not the position in the school year: April is index 3.
  const int m = today.month() - 1;
  int v = GetU8(rec, m);
  // The counter is one byte, so 255 cannot be raised: 254 becomes 255, and the next loan is logged
  // as an overflow and leaves 1.
  if (v == 255) {
    ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("図書統計：ＯＦ"), detail + QStringLiteral("/255"));
    v = 0;
  }
  PutU8(rec, m, v + 1);
  if (!lock.Confirm()) return -999;  // taken over since the read: nothing is written (the lease)
  if (WriteRecord(file, at, rec) != RecordIo::Done || !file.Close()) return -4;
  ctx.log.Detail(9, QStringLiteral("201047"), QStringLiteral("TTK[].nendo[Tmonth-1]"), QString::number(v + 1));
  ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("貸統計ttk記録：終了"), detail);
  return 0;
}

}  // namespace

int AddTtkLoan(LendingContext& ctx, int fileNumber, int index) {
  return frame::WriteUnderSetAgain(*ctx.session, [&] { return AddTtkLoanOnce(ctx, fileNumber, index); });
}

}  // namespace lx::store::lending

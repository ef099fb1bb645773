/*
 * Reads the fixed-size records stored for one item and can force its return. ReadItemEntrySlot
 * turns a material number into a file and record pair; the other readers and ForceItemReturn take
 * such a pair and compute a byte offset from it. The readers reset their outputs first and answer
 * 0 or a negative code whose meaning differs by function. Only ForceItemReturn writes, and it does
 * so under locks.
 */
#include "ItemCheck.h"

#include <QFile>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/WriteOpen.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/lending/LendingPaths.h"

namespace lx::zdkobetu {

namespace lend = store::lending;

namespace {
// The codes of a range read: -1 missing, -2 cannot be opened, -3 short.
int RangeRead(const QString& suitePath, qint64 offset, int size, QByteArray& out) {
  // ReadRange numbers its failures differently: its -3 becomes -2 here, and whatever is neither 0,
  // -1 nor -3 becomes -3.
  const int rc = store::ReadRange(platform::MapPath(suitePath), offset, size, out);
  return rc == 0 ? 0 : rc == -1 ? -1 : rc == -3 ? -2 : -3;
}
// Both bounds are inclusive, so 1000 passes; the -1 that ReadItemEntrySlot leaves in its outputs
// on failure does not.
bool InPlace(int zfn, int zdn) { return zfn >= 0 && zfn <= 1000 && zdn >= 0 && zdn <= 1000; }
}  // namespace

// A result of -2 means either an invalid material number or an entry file that cannot be opened.
// With -4 the slot was read, and the outputs hold its values, at least one of them negative.
int ReadItemEntrySlot(int n, int* zfn, int* zdn) {
  *zfn = *zdn = -1;
  if (!store::ValidMaterialNumber(n)) return -2;
  QByteArray b;
  // Slots are 8 bytes each, so slot 3 starts at byte 24.
  const int rc = RangeRead(store::ZentoryPath(store::EntryFileOf(n)), qint64(store::EntrySlotOf(n)) * 8, 8, b);
  if (rc != 0) return rc;
  const store::ZentorySlot s = store::DecodeZentorySlot(b.constData());
  *zfn = s.placeFile;
  *zdn = s.placeRecord;
  return s.placeFile < 0 || s.placeRecord < 0 ? -4 : 0;
}

int ReadItemBsyosi(int zfn, int zdn, QString* text) {
  text->clear();
  if (!InPlace(zfn, zdn)) return -1;
  QByteArray b;
  const int rc = RangeRead(store::BsyosiPath(zfn), qint64(zdn) * store::kBsyosiRecordSize, store::kBsyosiRecordSize, b);
  if (rc != 0) return rc;
  *text = store::RecordUnitsText(b.constData(), store::kBsyosiUnits);
  return 0;
}

int ReadItemKasi(bool rootMoved, int zfn, int zdn, lend::KasiRecord* record) {
  *record = lend::KasiRecord{};
  if (!InPlace(zfn, zdn)) return -1;
  QByteArray b;
  const int rc = RangeRead(lend::KasiFilePath(rootMoved, zfn), qint64(zdn) * lend::kKasiRecordSize, lend::kKasiRecordSize, b);
  if (rc != 0) return rc;
  *record = lend::DecodeKasiRecord(b);
  return 0;
}

// Folds the RangeRead codes into two: -1 for a pair out of range or a missing file, -2 for a file
// that cannot be opened or is short.
int ReadPlaceSentory(int zfn, int zdn, qint32* number) {
  *number = 0;
  if (!InPlace(zfn, zdn)) return -1;
  QByteArray b;
  const int rc = RangeRead(store::SentoryPath(zfn), qint64(zdn) * 4, 4, b);
  if (rc == -1) return -1;
  if (rc != 0) return -2;
  *number = store::GetLe32(b.constData());
  return 0;
}

QString KasiLabel(const lend::KasiRecord& r) { return QStringLiteral("%1/%2").arg(r.lent).arg(r.mark); }

// The year is the fiscal one, starting in April, and the month has no leading zero: 2016/02/10
// gives 2015\2.txt, 2016/04/01 gives 2016\4.txt.
QString MonthFileOf(const QDate& date) {
  const int year = date.month() < 4 ? date.year() - 1 : date.year();
  return QStringLiteral("%1\\%2.txt").arg(year).arg(date.month());
}

int ForceItemReturn(frame::Session& session, bool rootMoved, int zfn, int zdn, const QString& registrationNumber,
                    const QDate& today) {
  if (!InPlace(zfn, zdn)) return -1;
  const QString native = platform::MapPath(lend::KasiFilePath(rootMoved, zfn));
  if (!QFile::exists(native)) return -1;
  // Held until the function returns, so the read, change and write of the loan record are one step
  // for other holders of this lock.
  frame::ScopedHaitaLock counter(session, QStringLiteral("counter") + QString::number(zfn), frame::kLockFull);
  if (!counter.held()) return -7;
  QFile kasi(native);
  if (!platform::OpenFileForWrite(kasi, QIODevice::ReadWrite)) return -2;  // never through a link
  const qint64 offset = qint64(zdn) * lend::kKasiRecordSize;
  if (!kasi.seek(offset)) return -3;
  const QByteArray bytes = kasi.read(lend::kKasiRecordSize);
  if (bytes.size() != lend::kKasiRecordSize) return -3;
  lend::KasiRecord r = lend::DecodeKasiRecord(bytes);
  // Kept before ClearKasiLoan changes the record, because the KIROKU-B line needs it.
  const QString userId = QString::number(r.userId);
  // The history first: both month files open for appending under their locks, or nothing is written.
  frame::ScopedHaitaLock lockA(session, QStringLiteral("kasikirokuA"), frame::kLockFull);
  frame::ScopedHaitaLock lockB(session, QStringLiteral("kasikirokuB"), frame::kLockFull);
  if (!lockA.held() || !lockB.held()) return -8;
  const QString month = MonthFileOf(today);
  // A link in a month file's place is not followed: the return would be written into whatever it points at.
  QFile a;
  const int fa = platform::OpenForAppend(platform::MapPath(lend::kGyoKasidasi + QStringLiteral("\\KIROKU-A\\") + month));
  // AutoCloseHandle gives the descriptor to the QFile, which closes it on every return below.
  if (fa < 0 || !a.open(fa, QIODevice::Append, QFileDevice::AutoCloseHandle)) return -5;
  QFile b;
  const int fb = platform::OpenForAppend(platform::MapPath(lend::kGyoKasidasi + QStringLiteral("\\KIROKU-B\\") + month));
  if (fb < 0 || !b.open(fb, QIODevice::Append, QFileDevice::AutoCloseHandle)) return -6;
  lend::ApplyKasiSanityLimits(r);
  lend::ClearKasiLoan(r);
  // The read moved the position past this record; without seeking back, the write would land on
  // the next one.
  if (!kasi.seek(offset) || kasi.write(lend::EncodeKasiRecord(r)) != lend::kKasiRecordSize || !kasi.flush()) return -4;
  const QString date = today.toString(QStringLiteral("yyyyMMdd"));
  // Registration number 123 on 2016/05/10 gives 0,123,20160510 for KIROKU-A; KIROKU-B gets the
  // same with the user id appended.
  const QString line = QStringLiteral("0,") + registrationNumber + QLatin1Char(',') + date;
  if (a.write(platform::ToUtf16Le(line + QStringLiteral("\r\n"))) < 0 || !a.flush()) return -5;
  if (b.write(platform::ToUtf16Le(line + QLatin1Char(',') + userId + QStringLiteral("\r\n"))) < 0 || !b.flush()) return -6;
  return 0;
}

}  // namespace lx::zdkobetu

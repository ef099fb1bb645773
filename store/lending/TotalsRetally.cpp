/*
 * Reads, corrects and recounts the totals of a school year's lending summary, and reads and
 * corrects single KASI_ and ttk records. Each correction reads the stored values again under a
 * lock and refuses when they no longer match what the operator was shown. RetallyLendingTotals
 * writes nothing: it builds a new summary image from the history text and the current lending
 * files, and keeps the stored bytes it started from. CommitRetally writes that image only while
 * the stored file still holds those bytes. Summaries are replaced as whole files, KASI_ and ttk
 * records are overwritten in place.
 */
#include "store/lending/TotalsRetally.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Wildcard.h"
#include "store/collection/RecordFile.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/ItemsOut.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {

namespace {

QString KasiinfoLock(int year) { return QStringLiteral("kasiinfo") + QString::number(year); }

// The stored summary: 1 read whole, 0 missing, -1 cannot be read.
int ReadStored(int year, QByteArray& bytes) {
  const QString native = Native(KasiinfoPath(year));
  // Emptied first, so that a missing file leaves no bytes and RecordOf turns it into a record of
  // zeros.
  bytes.clear();
  if (!FileExists(native)) return 0;
  return platform::ReadWholeFile(native, bytes) ? 1 : -1;
}

// Brings any length to exactly kKasiinfoSize before decoding: a longer file is cut, a shorter or
// empty one filled up with zeros.
KasiinfoRecord RecordOf(const QByteArray& stored) {
  QByteArray b = stored.left(kKasiinfoSize);
  b.append(QByteArray(kKasiinfoSize - b.size(), '\0'));
  return DecodeKasiinfo(b);
}

// Writes the school year's summary `r` read under `lock`, the lock confirmed before the rename: 0, or -1 not
// written.
int WriteSummary(int year, const KasiinfoRecord& r, frame::ScopedHaitaLock& lock) {
  return platform::WriteFileAtomic(Native(KasiinfoPath(year)), EncodeKasiinfo(r), [&lock] { return lock.Confirm(); })
             ? 0
             : -1;
}

bool Fits16(qint64 v) { return v >= 0 && v <= 32767; }

// CorrectKasiinfoTotals's read, comparison and write under the summary's lock `lock`, held.
int CorrectTotalsUnder(frame::ScopedHaitaLock& lock, int year, const KasiinfoTotals& shown,
                       const KasiinfoTotals& typed) {
  QByteArray stored;
  // A missing summary is no error: it is compared as zeros and created by the write.
  if (ReadStored(year, stored) < 0) return -1;
  KasiinfoRecord r = RecordOf(stored);
  struct Field {
    qint64 shown, typed;
    qint64 stored;
    std::function<void(qint64)> set;
  };
  // `stored` is a copy made when the table is built, while `set` writes into r; setting one field
  // therefore does not disturb the comparison of another.
  const Field fields[] = {
      {shown.kasirui, typed.kasirui, r.kasirui, [&](qint64 v) { r.kasirui = static_cast<qint32>(v); }},
      {shown.ckasi, typed.ckasi, r.ckasi, [&](qint64 v) { r.ckasi = static_cast<int>(v); }},
      {shown.cyoyaku, typed.cyoyaku, r.cyoyaku, [&](qint64 v) { r.cyoyaku = static_cast<int>(v); }},
      {shown.nkasi, typed.nkasi, r.nkasi, [&](qint64 v) { r.nkasi = static_cast<int>(v); }},
  };
  // Only fields the operator changed have to match. Shown 10, typed 12, stored 11 is refused;
  // shown 10, typed 10, stored 11 passes and keeps 11.
  for (const Field& f : fields)
    if (f.typed != f.shown && f.stored != f.shown) return kCorrectionChanged;
  for (const Field& f : fields)
    if (f.typed != f.shown) f.set(f.typed);
  EnsureFolder(kGyoKasidasi);
  return WriteSummary(year, r, lock);
}

}  // namespace

int ReadKasiinfoTotals(int year, KasiinfoTotals& out) {
  const QString native = Native(KasiinfoPath(year));
  if (!FileExists(native)) return -1;
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly)) return -3;
  const QByteArray b = f.read(kKasiinfoSize);
  const KasiinfoRecord r = RecordOf(b);
  out.kasirui = r.kasirui;
  out.ckasi = r.ckasi;
  out.cyoyaku = r.cyoyaku;
  out.nkasi = r.nkasi;
  // A short file still fills `out`, with zeros for what is missing, so -2 comes with usable values
  // while -1 and -3 leave `out` untouched.
  return b.size() < kKasiinfoSize ? -2 : 0;
}

int CorrectKasiinfoTotals(frame::Session& session, int year, const KasiinfoTotals& shown,
                          const KasiinfoTotals& typed) {
  // Checked as 64-bit values before any lock is taken, so that the narrowing casts in
  // CorrectTotalsUnder cannot change a number.
  if (typed.kasirui < 0 || typed.kasirui > 2147483647 || !Fits16(typed.ckasi) || !Fits16(typed.cyoyaku) ||
      !Fits16(typed.nkasi))
    return kCorrectionOutOfRange;
  // Renamed only while the lock is still this terminal's (a lock is a lease, frame/HaitaLock.h): taken over
  // meanwhile, the lock is taken again and the summary compared and corrected as the other terminal left it.
  const auto correct = [&](frame::ScopedHaitaLock& lock) { return CorrectTotalsUnder(lock, year, shown, typed); };
  // `correct` can run more than once, which is why it reads the summary afresh on every run and
  // keeps nothing between runs.
  return frame::RewriteUnderLeaseAnswer(session, KasiinfoLock(year), frame::kLockFull, correct, kCorrectionLockRefused);
}

RetallyResult RetallyLendingTotals(bool rootMoved, int schoolYear, const std::function<void(const QString&)>& log) {
  RetallyResult out;
  out.storedExisted = ReadStored(schoolYear, out.storedBefore) > 0;
  // Counted in 64 bits, so the counting itself cannot overflow; the 16-bit limit is applied at the
  // end.
  std::array<qint64, kKasiinfoDays> loans{}, returns{}, reservations{};
  for (int y = 1950; y <= 2049; ++y) {
    const QString folder = Native(KirokuFolder(u'B', y));
    if (!QFileInfo(folder).isDir()) continue;
    // Other years add only to the all-time loans; the year's totals and the day counts come from
    // the folder of `schoolYear` alone.
    const bool current = y == schoolYear;
    for (int m = 1; m <= 12; ++m) {
      QByteArray bytes;
      if (!platform::ReadWholeFile(folder + u'/' + QString::number(m) + QStringLiteral(".txt"), bytes)) continue;
      const QString text = platform::FromUtf16Le(bytes);
      for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        line.truncate(199);
        if (line.size() < 2) continue;
        const QChar first = line[0];
        const bool lend10 = line.startsWith(QLatin1String("10"));
        if (!lend10 && first != u'0' && first != u'1' && first != u'2') continue;
        // Lines starting with "10" are left out of the all-time and year loans, but further down
        // they do count as a loan of their day.
        if (first == u'1' && !lend10) {
          ++out.allTimeLoans;
          if (current) ++out.yearLoans;
        }
        if (first == u'2' && current) ++out.yearReservations;
        if (!current) continue;
        // The totals above are already raised here. A line dropped below for its number of fields
        // or its date is therefore in the totals but in no day.
        const QStringList f = platform::SplitCommaText(line);
        if (f.size() != 4) continue;
        const int date = platform::FieldInt(f[2]);
        // The date is read as year, month, day in one number: 20240415 gives 20240415 / 100 % 100
        // = 4 and 20240415 % 100 = 15.
        const int month = date / 100 % 100, day = date % 100;
        if (month < 1 || month > 12 || day < 1 || day > 31) {
          ++out.skippedDates;
          if (log) log(line);
          continue;
        }
        // Day slots start at 1, with 31 for every month: 15 April is 3 * 31 + 15 = 108, 31
        // December is 372. Nothing is counted into slot 0.
        const int slot = (month - 1) * 31 + day;
        if (first == u'0') ++returns[slot];
        else if (first == u'2') ++reservations[slot];
        else ++loans[slot];
      }
    }
  }
  // Lending records, each file read whole.
  const QString kasiFolder = Native(KasidasiFolder(rootMoved));
  const QHash<int, QString> kasiFiles = ListNumberedFiles(kasiFolder, QStringLiteral("KASI_"));
  for (auto it = kasiFiles.cbegin(); it != kasiFiles.cend(); ++it) {
    if (it.key() < 0 || it.key() > 999) continue;
    QByteArray b;
    if (!platform::ReadWholeFile(kasiFolder + u'/' + it.value(), b)) continue;
    out.itemsOut += ItemsOutOfKasiFile(b);
  }
  // Items out and reservations now as the summary's owner defines them (ItemsOut.h: records lent and the
  // current loans of borrowed items, never the history files of returned ones; the reservation lists), so
  // the recount does not undo what the counters and their start-up check write.
  out.reservationsNow = CurrentReservationCount(rootMoved);
  out.itemsOut += CountSougoLoans(rootMoved);

  KasiinfoRecord& img = out.image;
  // The summary's unused words (at byte 12, and the 401st reservation entry) stay as stored.
  img = RecordOf(out.storedBefore);
  // Tested on the full counts, because the values put into the image below are capped and would no
  // longer show the overflow. CommitRetally refuses a result marked this way.
  out.tooLarge = out.allTimeLoans > 2147483647 || !Fits16(out.yearLoans) || !Fits16(out.yearReservations) ||
                 !Fits16(out.itemsOut) || !Fits16(out.reservationsNow);
  // kasirui and nkasi come from the history lines, ckasi and cyoyaku from the present state of the
  // lending and reservation files.
  img.kasirui = static_cast<qint32>(std::min<qint64>(out.allTimeLoans, 2147483647));
  img.ckasi = static_cast<int>(std::min<qint64>(out.itemsOut, 32767));
  img.cyoyaku = static_cast<int>(std::min<qint64>(out.reservationsNow, 32767));
  img.nkasi = static_cast<int>(std::min<qint64>(out.yearLoans, 32767));
  img.yearReservations = static_cast<int>(std::min<qint64>(out.yearReservations, 32767));
  for (int d = 0; d < kKasiinfoDays; ++d) {
    if (!Fits16(loans[d]) || !Fits16(returns[d]) || !Fits16(reservations[d])) out.tooLarge = true;
    img.tkasi[d] = static_cast<qint16>(std::min<qint64>(loans[d], 32767));
    img.then[d] = static_cast<qint16>(std::min<qint64>(returns[d], 32767));
    img.dayReservations[d] = static_cast<qint16>(std::min<qint64>(reservations[d], 32767));
  }
  return out;
}

int CommitRetally(frame::Session& session, int year, const RetallyResult& retally) {
  if (retally.tooLarge) return kCorrectionOutOfRange;
  // As the typed totals: the summary is compared and written under its lock confirmed before the rename.
  const auto commit = [&](frame::ScopedHaitaLock& lock) {
    QByteArray stored;
    const int rc = ReadStored(year, stored);
    if (rc < 0) return -1;
    // The whole file is compared, so a change to any field since the recount refuses the commit.
    // The existence flag is needed as well, since a missing and an empty file both give no bytes.
    if ((rc > 0) != retally.storedExisted || stored != retally.storedBefore) return kCorrectionChanged;
    KasiinfoRecord img = retally.image;
    img.unused2414 = RecordOf(stored).unused2414;
    EnsureFolder(kGyoKasidasi);
    return WriteSummary(year, img, lock);
  };
  return frame::RewriteUnderLeaseAnswer(session, KasiinfoLock(year), frame::kLockFull, commit, kCorrectionLockRefused);
}

namespace {

// The record readers and correctors below pass these codes on unchanged: -1 missing, -2 cannot be
// opened, -3 the record cannot be read whole.
int ReadAt(const QString& native, qint64 at, int size, QByteArray& out) {
  if (!FileExists(native)) return -1;
  const RecordIo io = ReadRecordAt(native, at, size, out);
  if (io == RecordIo::CannotOpen) return -2;
  return io == RecordIo::Done ? 0 : -3;
}

// Writes a record read with ReadAt back in place: 0, -2 cannot be opened, -3 short.
int WriteBack(const QString& native, qint64 at, const QByteArray& b) {
  // Writes only this record's bytes, so the other records of the file are not touched.
  const RecordIo io = WriteRecordAt(native, at, b);
  return io == RecordIo::Done ? 0 : io == RecordIo::CannotOpen ? -2 : -3;
}

}  // namespace

int ReadKasiCounters(bool rootMoved, int f, int r, KasiCounters& out) {
  if (f < 0 || r < 0 || r >= kKasiRecordsUsed) return -1;
  QByteArray b;
  const int rc = ReadAt(Native(KasiFilePath(rootMoved, f)), static_cast<qint64>(r) * kKasiRecordSize,
                        kKasiRecordSize, b);
  if (rc < 0) return rc;
  out.timesLent = GetI16(b, kasi::kTimesLent);
  out.timesReserved = GetI16(b, kasi::kTimesReserved);
  // The four bytes are taken as unsigned before they are widened; a value with the top bit set
  // would otherwise come out negative.
  out.lastLendDate = static_cast<quint32>(GetI32(b, kasi::kLastLendDate));
  return 0;
}

int CorrectKasiRecord(frame::Session& session, bool rootMoved, int f, int r, const KasiCounters& shown,
                      const KasiCounters& typed) {
  if (f < 0 || r < 0 || r >= kKasiRecordsUsed) return -1;
  if (!Fits16(typed.timesLent) || !Fits16(typed.timesReserved) || typed.lastLendDate < 0 ||
      typed.lastLendDate > 4294967295LL)
    return kCorrectionOutOfRange;
  // One lock per KASI_ file, not per record. It is held from the read to the write, so the
  // comparison still holds when the record goes back.
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter") + QString::number(f), frame::kLockFull);
  if (!lock.held()) return kCorrectionLockRefused;
  const QString native = Native(KasiFilePath(rootMoved, f));
  const qint64 at = static_cast<qint64>(r) * kKasiRecordSize;
  QByteArray b;
  const int rc = ReadAt(native, at, kKasiRecordSize, b);
  if (rc < 0) return rc;
  const KasiCounters stored{GetI16(b, kasi::kTimesLent), GetI16(b, kasi::kTimesReserved),
                            static_cast<quint32>(GetI32(b, kasi::kLastLendDate))};
  // All three counters must be as shown, even those the operator left alone; this is stricter than
  // the field by field check of the summary.
  if (!(stored == shown)) return kCorrectionChanged;
  // The new values go into the record just read, so its other fields are written back as they
  // were.
  PutI16(b, kasi::kTimesLent, typed.timesLent);
  PutI16(b, kasi::kTimesReserved, typed.timesReserved);
  // Keeps the bits of an unsigned value in a signed field: 4294967295 is stored as -1 and read
  // back by ReadKasiCounters as 4294967295.
  PutI32(b, kasi::kLastLendDate, static_cast<qint32>(static_cast<quint32>(typed.lastLendDate)));
  return WriteBack(native, at, b);
}

int ReadTtkCounters(int year, int f, int r, TtkCounts& out) {
  if (f < 0 || r < 0 || r >= kTtkRecords) return -1;
  QByteArray b;
  const int rc = ReadAt(Native(TtkPath(year, f)), static_cast<qint64>(r) * kTtkSize, kTtkSize, b);
  if (rc < 0) return rc;
  // One byte per month, January first, read as 0..255.
  for (int i = 0; i < 12; ++i) out[i] = GetU8(b, i);
  return 0;
}

int CorrectTtkRecord(frame::Session& session, int year, int f, int r, const TtkCounts& shown,
                     const TtkCounts& typed) {
  if (f < 0 || r < 0 || r >= kTtkRecords) return -1;
  for (int v : typed)
    if (v < 0 || v > 255) return kCorrectionOutOfRange;
  // The same lock name as in the commits of recounted day statistics and titles, so none of them
  // can replace the file between this read and write.
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasitoukei") + QString::number(year), frame::kLockFull);
  if (!lock.held()) return kCorrectionLockRefused;
  const QString native = Native(TtkPath(year, f));
  const qint64 at = static_cast<qint64>(r) * kTtkSize;
  QByteArray b;
  const int rc = ReadAt(native, at, kTtkSize, b);
  if (rc < 0) return rc;
  // All twelve months are compared, so a loan counted in one month also refuses a correction of
  // another.
  for (int i = 0; i < 12; ++i)
    if (GetU8(b, i) != shown[i]) return kCorrectionChanged;
  for (int i = 0; i < 12; ++i) PutU8(b, i, typed[i]);
  return WriteBack(native, at, b);
}

}  // namespace lx::store::lending

/*
 * Packs discard archive texts, record-book entries and yearly statistics into fixed-size
 * little-endian records, unpacks them again and moves them to and from disk. Both appends run
 * through one locked helper, which tells the caller where the bytes landed, and TakeBackAppended
 * uses that note to undo a discard. A statistics count is a read-modify-write: make sure the file
 * exists, then read, decode, add, encode and write one record within a single lock. The bulk
 * readers take no lock and hand out the whole records even when the file length is odd.
 */
#include "HaikiFiles.h"

#include <QFile>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/WriteOpen.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/collection/RecordFile.h"

namespace lx::zhaiki {

using platform::GetLe16;
using platform::GetLe32;
using platform::PutLe16;
using platform::PutLe32;

// A text's position is its code on disk, and BuildToukeiTable uses the same order for its columns,
// so entries must not be reordered. Code 4, none chosen, has no text here.
const QStringList kReasonTexts{QStringLiteral("破損・修復不能"), QStringLiteral("旧版"), QStringLiteral("所在不明"),
                               QStringLiteral("その他")};
const QStringList kProcessTexts{QStringLiteral("自館で破棄"), QStringLiteral("業者委託破棄"),
                                QStringLiteral("他所に寄贈"), QStringLiteral("その他")};

QString HaikiHozonPath() { return platform::JoinPath(kHaikiFolder, QStringLiteral("廃棄保存")); }
QString HaikiKirokuPath() { return platform::JoinPath(kHaikiFolder, QStringLiteral("廃棄記録")); }
QString HaikiToukeiPath() { return platform::JoinPath(kHaikiFolder, QStringLiteral("廃棄統計")); }

namespace {

// Makes the folder before mapping the path, so that a first append or the creation of the
// statistics file finds its directory. The readers call MapPath directly and create nothing.
QString Native(const QString& suitePath) {
  platform::MakeFolders(platform::MapPath(kHaikiFolder));
  return platform::MapPath(suitePath);
}

// The field is ten bytes but takes at most eight digits, so its last two bytes are NUL and end the
// text for GetDigits. "20240401" at 22 fills bytes 22 to 29 and leaves 30 and 31 NUL.
void PutDigits(QByteArray& b, int at, const QByteArray& digits) {
  const QByteArray d = digits.left(8);
  for (int i = 0; i < 10; ++i) b[at + i] = i < d.size() ? d[i] : '\0';
}

// Stops at the first NUL or after ten bytes, so a field filled to its end does not run into the
// next one.
QByteArray GetDigits(const char* data, int at) {
  QByteArray out;
  for (int i = 0; i < 10 && data[at + i] != '\0'; ++i) out.append(data[at + i]);
  return out;
}

// Appends `bytes` under `lock` at the file's real end and notes where they went. The end is the size the
// server gives now: a share's client may still hold the size from before another terminal's append, and a
// record written there would overwrite that terminal's. The lock is confirmed before the write; found taken
// over, nothing is written and the record is appended anew under the lock taken again.
int AppendLocked(frame::Session& session, const QString& suitePath, const QString& lock, const QByteArray& bytes,
                 Appended* where, int openFailure) {
  // The lambda can run more than once when the lock changes hands, so the file is opened and its
  // end asked for inside it; neither may be carried over from an earlier run.
  return frame::RewriteUnderLeaseAnswer(session, lock, frame::kLockFull, [&](frame::ScopedHaitaLock& held) {
    QFile f(Native(suitePath));
    // ReadWrite keeps the records already there; in Qt, WriteOnly by itself would truncate the
    // file.
    if (!platform::OpenFileForWrite(f, QIODevice::ReadWrite)) return openFailure;  // never through a link
    const qint64 offset = platform::SizeNow(f.handle());
    if (offset < 0 || !held.Confirm()) return openFailure;
    // A short write counts as a failure, and the flush brings out a write error here, while the
    // partial record can still be cut off, instead of at close.
    if (!f.seek(offset) || f.write(bytes) != bytes.size() || !f.flush()) {
      if (held.Confirm()) f.resize(offset);  // no half record stays; a lock lost leaves the file to its holder
      return openFailure;
    }
    // Filled in only after success. After a failed append a fresh Appended still has offset -1,
    // which TakeBackAppended answers with 1.
    if (where) *where = Appended{offset, bytes};
    return 0;
  });
}

}  // namespace

HozonText BuildHaikiHozonText(const QString& header, const QString& holdingUnits) {
  HozonText out;
  // Commas separate the pieces of the archive text, so the header's own commas must go for it to
  // stay one "$n" piece. "1,旧版,0,自館で破棄,2024/05/10" is stored as "$n1_旧版_0_自館で破棄_2024/05/10", which
  // ParseRirekiText later cuts at the underscores.
  QString text = QStringLiteral("$n") + QString(header).replace(QLatin1Char(','), QLatin1Char('_'));
  bool groupSeen = false;
  bool copySeen = false;
  for (const QString& piece : platform::SplitCommaText(holdingUnits)) {
    if (!piece.startsWith(QLatin1Char('$')) || piece.size() <= 2) continue;
    text += QLatin1Char(',') + piece;
    // The first "$R" and the first "$r" give the numbers; later ones still go into the text. They
    // are read before the text is cut, so a long holding record does not lose them. "$R00012"
    // gives group 12.
    if (!groupSeen && piece.startsWith(QLatin1String("$R"))) {
      out.group = platform::FieldInt(piece.mid(2, 5));
      groupSeen = true;
    } else if (!copySeen && piece.startsWith(QLatin1String("$r"))) {
      out.copy = platform::FieldInt(piece.mid(2, 5));
      copySeen = true;
    }
  }
  // The text keeps its closing ",$$" even when it is long: cut to 507 units first.
  if (text.size() > kHozonTextUnits - 3) text.truncate(kHozonTextUnits - 3);
  // The cut can fall between the two halves of a surrogate pair. The lone first half is dropped,
  // and the closed text is then 509 units instead of 510.
  if (text.size() && text.back().isHighSurrogate()) text.chop(1);
  out.text = text + QStringLiteral(",$$");
  return out;
}

// Whatever the text does not fill stays NUL and so ends it for HaikiHozonRecordText. At most 510
// units, bytes 0 to 1019, are text, which keeps the last two units free for CR LF.
QByteArray EncodeHaikiHozonRecord(const QString& text, bool rewritten) {
  QByteArray b(kHozonRecordSize, '\0');
  const QString t = text.left(kHozonTextUnits);
  for (int i = 0; i < t.size(); ++i) PutLe16(b.data() + i * 2, t[i].unicode());
  if (rewritten) {
    PutLe16(b.data() + 510 * 2, 0x0D);
    PutLe16(b.data() + 511 * 2, 0x0A);
  }
  return b;
}

// A text of the full 510 units has no terminator, so the loop bound ends it. Units are appended
// one by one, and surrogate pairs come together again by their order.
QString HaikiHozonRecordText(const char* data) {
  QString out;
  for (int i = 0; i < kHozonTextUnits; ++i) {
    const char16_t u = static_cast<char16_t>(static_cast<quint16>(GetLe16(data + i * 2)));
    if (u == 0 || u == 0x0D) break;
    out.append(QChar(u));
  }
  return out;
}

QByteArray EncodeHaikiKiroku(const HaikiKirokuRecord& r) {
  QByteArray b(kKirokuRecordSize, '\0');
  // The pointer stays valid through the PutDigits calls and the b[] writes because b is not shared
  // and does not detach. A copy of b taken in between would make those later writes go to another
  // buffer.
  char* d = b.data();
  PutLe32(d + 0, r.materialNumber);
  PutLe32(d + 4, r.price);
  PutLe16(d + 8, r.discardYear);
  PutLe16(d + 10, r.acceptYear);
  PutLe16(d + 12, r.publicationYear);
  PutLe16(d + 14, r.placeFile);
  PutLe16(d + 16, r.placeRecord);
  d[20] = static_cast<char>(r.classCode);
  d[21] = static_cast<char>(r.himokuCode);
  PutDigits(b, 22, r.acceptDate);
  PutDigits(b, 32, r.discardDate);
  PutDigits(b, 42, r.processDate);
  b[52] = static_cast<char>(r.reason);
  b[53] = static_cast<char>(r.process);
  b[62] = '\r';
  b[63] = '\n';
  return b;
}

HaikiKirokuRecord DecodeHaikiKiroku(const char* d) {
  HaikiKirokuRecord r;
  // The casts to signed types restore negative values: 0xFFFF in a 16-bit field comes back as -1.
  r.materialNumber = static_cast<qint32>(GetLe32(d + 0));
  r.price = static_cast<qint32>(GetLe32(d + 4));
  r.discardYear = static_cast<qint16>(GetLe16(d + 8));
  r.acceptYear = static_cast<qint16>(GetLe16(d + 10));
  r.publicationYear = static_cast<qint16>(GetLe16(d + 12));
  r.placeFile = static_cast<qint16>(GetLe16(d + 14));
  r.placeRecord = static_cast<qint16>(GetLe16(d + 16));
  r.classCode = static_cast<qint8>(d[20]);
  r.himokuCode = static_cast<qint8>(d[21]);
  r.acceptDate = GetDigits(d, 22);
  r.discardDate = GetDigits(d, 32);
  r.processDate = GetDigits(d, 42);
  r.reason = static_cast<qint8>(d[52]);
  r.process = static_cast<qint8>(d[53]);
  return r;
}

QByteArray EncodeHaikiToukei(const HaikiToukeiRecord& r) {
  QByteArray b(kToukeiRecordSize, '\0');
  char* d = b.data();
  PutLe32(d, r.year);
  // The four counter blocks lie end to end: 4 + 2 * 101 = 206, 206 + 2 * 11 = 228, 228 + 2 * 5 =
  // 238, and 238 + 2 * 5 = 248. Raising one of the code counts would run its block into the next,
  // so the offsets here and in DecodeHaikiToukei must change with it.
  for (int i = 0; i < kHimokuCodes; ++i) PutLe16(d + 4 + 2 * i, r.himoku[i]);
  for (int i = 0; i < kClassCodes; ++i) PutLe16(d + 206 + 2 * i, r.bunrui[i]);
  for (int i = 0; i < kReasonCodes; ++i) PutLe16(d + 228 + 2 * i, r.riyuu[i]);
  for (int i = 0; i < kProcessCodes; ++i) PutLe16(d + 238 + 2 * i, r.syori[i]);
  return b;
}

HaikiToukeiRecord DecodeHaikiToukei(const char* d) {
  HaikiToukeiRecord r;
  r.year = static_cast<qint32>(GetLe32(d));
  for (int i = 0; i < kHimokuCodes; ++i) r.himoku[i] = static_cast<qint16>(GetLe16(d + 4 + 2 * i));
  for (int i = 0; i < kClassCodes; ++i) r.bunrui[i] = static_cast<qint16>(GetLe16(d + 206 + 2 * i));
  for (int i = 0; i < kReasonCodes; ++i) r.riyuu[i] = static_cast<qint16>(GetLe16(d + 228 + 2 * i));
  for (int i = 0; i < kProcessCodes; ++i) r.syori[i] = static_cast<qint16>(GetLe16(d + 238 + 2 * i));
  return r;
}

// Folds a code outside its range into a catch-all slot, so that each of the four groups changes by
// exactly delta and no index leaves its array. Cost item 250 counts under 0, class 11 under 10.
// Taking back with the same codes and delta -1 reaches the same slots.
void AddHaikiCount(HaikiToukeiRecord& r, const HaikiCount& c, int delta) {
  const int himoku = c.himoku < 0 || c.himoku >= kHimokuCodes ? 0 : c.himoku;
  r.himoku[himoku] = static_cast<qint16>(r.himoku[himoku] + delta);
  const int bunrui = c.bunrui < 0 || c.bunrui >= kClassCodes ? 10 : c.bunrui;
  r.bunrui[bunrui] = static_cast<qint16>(r.bunrui[bunrui] + delta);
  const int riyuu = c.riyuu < 0 || c.riyuu >= kReasonCodes ? 4 : c.riyuu;
  r.riyuu[riyuu] = static_cast<qint16>(r.riyuu[riyuu] + delta);
  const int syori = c.syori < 0 || c.syori >= kProcessCodes ? 4 : c.syori;
  r.syori[syori] = static_cast<qint16>(r.syori[syori] + delta);
}

int AppendHaikiHozon(frame::Session& session, const QString& text, Appended* where) {
  return AppendLocked(session, HaikiHozonPath(), kHaikiHozonLock, EncodeHaikiHozonRecord(text), where, -1);
}

int AppendHaikiKiroku(frame::Session& session, const HaikiKirokuRecord& r, Appended* where) {
  return AppendLocked(session, HaikiKirokuPath(), kHaikiKirokuLock, EncodeHaikiKiroku(r), where, -2);
}

int TakeBackAppended(frame::Session& session, const QString& suitePath, const QString& lockName, int recordSize,
                     const Appended& where) {
  // An append that was not carried out, or bytes of another record size, is answered before any
  // lock is taken.
  if (where.offset < 0 || where.bytes.size() != recordSize) return 1;
  const QString native = platform::MapPath(suitePath);
  // A rewrite without the line is renamed only while the lock is still this terminal's (a lock is a lease,
  // frame/HaitaLock.h); taken over meanwhile, the lock is taken again and the line taken back from the file
  // as it is then.
  return frame::RewriteUnderLeaseAnswer(session, lockName, frame::kLockFull, [&](frame::ScopedHaitaLock& held) {
    QByteArray all;
    if (!platform::ReadWholeFile(native, all)) return -1;
    qint64 at = -1;
    if (where.offset + recordSize <= all.size() && all.mid(where.offset, recordSize) == where.bytes) {
      at = where.offset;
    } else {
      // Searches backwards on record boundaries. With 200 bytes and 64-byte records it starts at
      // (3 - 1) * 64 = 128; an empty file gives a negative start and the loop does not run.
      for (qint64 o = (all.size() / recordSize - 1) * recordSize; o >= 0; o -= recordSize) {
        if (all.mid(o, recordSize) == where.bytes) {
          at = o;
          break;
        }
      }
    }
    if (at < 0) return 1;
    // With a partial record at the end this test fails even for the last whole record, and the
    // rewrite below keeps those trailing bytes.
    if (at + recordSize == all.size()) {
      QFile f(native);
      return held.Confirm() && f.resize(at) ? 0 : -1;
    }
    // Later records move up by one record size, so offsets noted for them no longer fit; the
    // search by bytes above finds them all the same.
    all.remove(at, recordSize);
    return platform::WriteFileAtomic(native, all, [&] { return held.Confirm(); }) ? 0 : -1;
  });
}

int EnsureHaikiToukeiFile() {
  const QString native = Native(HaikiToukeiPath());
  // Zero bytes decode to year 0, which BuildToukeiTable takes as nothing counted.
  return store::CreateFileNoReplaceWith(native, [] { return QByteArray(kToukeiFileSize, '\0'); }) < 0 ? -1 : 0;
}

// School year 2024 is record 24 and starts at byte 24 * 256 = 6144. On failure out is left as it
// was.
int ReadHaikiToukeiRecord(int schoolYear, HaikiToukeiRecord& out) {
  QByteArray b;
  const int rc = store::ReadRange(platform::MapPath(HaikiToukeiPath()),
                                  qint64(ToukeiRecordIndex(schoolYear)) * kToukeiRecordSize, kToukeiRecordSize, b);
  if (rc != 0) return rc;
  out = DecodeHaikiToukei(b.constData());
  return 0;
}

int CountHaikiToukei(frame::Session& session, int schoolYear, const HaikiCount& count, int delta) {
  // Done before the lock is taken, which is possible because creation keeps a file that is already
  // there.
  if (EnsureHaikiToukeiFile() != 0) return -1;
  const QString native = platform::MapPath(HaikiToukeiPath());
  const qint64 offset = qint64(ToukeiRecordIndex(schoolYear)) * kToukeiRecordSize;
  // Read and written under one lock, confirmed before the write: a lock taken over since the read writes
  // nothing (the other terminal may have counted meanwhile), and the record is read again and counted under
  // the lock taken again.
  return frame::RewriteUnderLeaseAnswer(session, kHaikiToukeiLock, frame::kLockFull, [&](frame::ScopedHaitaLock& held) {
    QByteArray b;
    const int rc = store::ReadRange(native, offset, kToukeiRecordSize, b);
    if (rc == -4) return -4;
    if (rc != 0) return -2;
    HaikiToukeiRecord r = DecodeHaikiToukei(b.constData());
    // A fresh record has year 0 and would be passed over in the table, counts and all, if the year
    // were not set along with them.
    r.year = schoolYear;
    AddHaikiCount(r, count, delta);
    if (!held.Confirm()) return -999;
    return store::WriteRange(native, offset, EncodeHaikiToukei(r)) == 0 ? 0 : -2;
  });
}

// A text's place in the list is its record number, which the history uses to name the records it
// leaves out. A file of 2100 bytes gives two texts and -2 for the 52 bytes left over.
int ReadHaikiHozonFile(QList<QString>& texts) {
  texts.clear();
  QByteArray all;
  const int rc = store::ReadWhole(platform::MapPath(HaikiHozonPath()), all);
  if (rc != 0) return rc;
  const int n = all.size() / kHozonRecordSize;
  texts.reserve(n);
  for (int i = 0; i < n; ++i) texts.append(HaikiHozonRecordText(all.constData() + qint64(i) * kHozonRecordSize));
  return all.size() % kHozonRecordSize ? -2 : 0;
}

int ReadHaikiToukeiFile(QList<HaikiToukeiRecord>& records) {
  records.clear();
  QByteArray all;
  const int rc = store::ReadWhole(platform::MapPath(HaikiToukeiPath()), all);
  if (rc != 0) return rc;
  // A file that is too long gives its first 101 records, a short one the whole records it has;
  // both are answered with -2.
  const int n = std::min<int>(all.size() / kToukeiRecordSize, kToukeiRecords);
  for (int i = 0; i < n; ++i) records.append(DecodeHaikiToukei(all.constData() + i * kToukeiRecordSize));
  return all.size() != kToukeiFileSize ? -2 : 0;
}

}  // namespace lx::zhaiki

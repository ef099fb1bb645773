/*
 * Keeps two files of fixed-size records, the new arrivals and the materials to be registered
 * again, which several terminals change. Appends, rewrites and saves first take the list's own
 * lock and return 0, -1 for a file failure or -999 for a lock refused or lost. A save merges three
 * states: the records as loaded, as edited here and as the file holds them now. The second list
 * reaches its panel as comma-separated lines, which the save parses back.
 */
#include "store/registration/RegistrationLists.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/CommaText.h"
#include "platform/LittleEndian.h"
#include "store/collection/LayoutFields.h"

namespace lx::store {
namespace {

QString Detail(std::initializer_list<qint64> parts) {
  QStringList s;
  for (qint64 p : parts) s << QString::number(p);
  return s.join(QLatin1Char('/'));
}

// Appends one record under the list's lock. 0, -1 not written, -999 lock refused.
int AppendRecord(frame::Session& session, const QString& suitePath, const QString& lockName,
                 const QByteArray& record) {
  frame::ScopedHaitaLock lock(session, lockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  // Appended as spelt, the folder made only when it is missing (a folder of that name is refused by the open).
  return platform::AppendToDataFile(suitePath, record) ? 0 : -1;
}

// Writes a list file read and merged under `lock`, confirming the lock before the rename (a lock is a lease,
// frame/HaitaLock.h). 0, -1 not written, -999 the lock was taken over meanwhile (nothing written).
int WriteListUnderLock(frame::ScopedHaitaLock& lock, const QString& native, const QByteArray& bytes) {
  // Set only when the confirmation fails, which tells a lost lock (-999) from a plain write
  // failure (-1).
  bool lost = false;
  if (platform::WriteFileAtomic(native, bytes, [&] { return !(lost = !lock.Confirm()); })) return 0;
  return lost ? -999 : -1;
}

// The records of a list file. False when it exists and cannot be read; a short last record is dropped.
bool ReadRecords(const QString& native, QList<SaitourokuRecord>& out, bool* exists) {
  out.clear();
  const QFileInfo info(native);
  *exists = info.exists();
  // A missing file is an empty list, not a failure; `exists` lets the caller tell the two apart.
  if (!*exists) return true;
  QByteArray bytes;
  if (!info.isFile() || !platform::ReadWholeFile(native, bytes)) return false;
  const qsizetype n = bytes.size() / kListRecordSize;
  out.reserve(n);
  for (qsizetype i = 0; i < n; ++i) out.append(DecodeSaitourokuRecord(bytes.constData() + i * kListRecordSize));
  return true;
}

// The encoded bytes serve as hash key, so two records match only when every encoded field agrees.
QByteArray Key(const SaitourokuRecord& r) { return EncodeSaitourokuRecord(r); }

}  // namespace

QByteArray EncodeSintyakuRecord(const SintyakuRecord& r) { return EncodeRecord(kListRecordSize, r, kSintyakuFields); }
SintyakuRecord DecodeSintyakuRecord(const char* data) { return DecodeRecord(data, kSintyakuFields); }

QByteArray EncodeSaitourokuRecord(const SaitourokuRecord& r) {
  return EncodeRecord(kListRecordSize, r, kSaitourokuFields);
}
SaitourokuRecord DecodeSaitourokuRecord(const char* data) { return DecodeRecord(data, kSaitourokuFields); }

// Each flag owns one decimal digit, so one code holds several reasons: missing holding data and no
// bibliography give 1000 + 10 = 1010.
int SaitourokuReasonCode(bool holdingDataMissing, bool forthcoming, bool noBibliography, bool research) {
  return (holdingDataMissing ? 1000 : 0) + (forthcoming ? 100 : 0) + (noBibliography ? 10 : 0) + (research ? 1 : 0);
}

// Reads digits up to the first other character, skipping hyphens and spaces; empty text gives 0.
// "4-06-123456-X" stops at the X and gives 406123456.
qint64 IsbnNumber(const QString& isbnText) {
  qint64 v = 0;
  int digits = 0;
  for (QChar c : isbnText) {
    if (c == QLatin1Char('-') || c == QLatin1Char(' ')) continue;
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    if (++digits > 18) break;  // an int64 holds 18 digits whole
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

// Reads the digits set by SaitourokuReasonCode; a class above 9 adds its own word. 1010 with class
// 10 gives "/個別館不足/書誌なし/分類不明/", 0 with class 5 just "/".
QString SaitourokuReasonWords(int reasonCode, int ndcClass) {
  QString s = QStringLiteral("/");
  if ((reasonCode / 1000) % 10 > 0) s += QStringLiteral("個別館不足/");
  if ((reasonCode / 100) % 10 > 0) s += QStringLiteral("近刊/");
  if ((reasonCode / 10) % 10 > 0) s += QStringLiteral("書誌なし/");
  if (reasonCode % 10 > 0) s += QStringLiteral("NDL再検索/");
  if (ndcClass > 9) s += QStringLiteral("分類不明/");
  return s;
}

QString SaitourokuListLine(const SaitourokuRecord& r) {
  return QStringList{QString::number(r.materialNumber), SaitourokuReasonWords(r.reasonCode, r.ndcClass),
                     QString::number(r.reasonCode),     QString::number(r.placeFile),
                     QString::number(r.placeRecord),    QString::number(r.ndcClass),
                     QString::number(r.isbn)}
      .join(QLatin1Char(','));
}

// Without exactly seven fields *r stays as it was. The words in f[1] are ignored, and skip becomes
// 0 because only unskipped records are turned into lines.
bool ParseSaitourokuListLine(const QString& line, SaitourokuRecord* r) {
  const QStringList f = line.split(QLatin1Char(','));
  if (f.size() != 7) return false;
  *r = SaitourokuRecord{};
  r->materialNumber = f[0].trimmed().toInt();
  r->reasonCode = f[2].trimmed().toInt();
  r->placeFile = static_cast<qint16>(f[3].trimmed().toInt());
  r->placeRecord = static_cast<qint16>(f[4].trimmed().toInt());
  r->ndcClass = static_cast<qint16>(f[5].trimmed().toInt());
  r->isbn = f[6].trimmed().toLongLong();
  r->skip = 0;
  return true;
}

int AppendSintyakuList(frame::Session& session, const SintyakuRecord& r) {
  const int rc = AppendRecord(session, kSintyakuListPath, kSintyakuLockName, EncodeSintyakuRecord(r));
  if (rc != 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("101036"), QStringLiteral("新着記録失敗"),
                       Detail({r.materialNumber, r.placeFile, r.placeRecord, r.ndcClass}));
  }
  return rc;
}

int AppendSaitourokuList(frame::Session& session, qint32 materialNumber, qint16 placeFile, qint16 placeRecord,
                         qint16 ndcClass, bool holdingDataMissing, int forthcomingMark, int noBibliographyMark,
                         int researchMark, const QString& isbnText) {
  SaitourokuRecord r;
  r.materialNumber = materialNumber;
  r.reasonCode =
      SaitourokuReasonCode(holdingDataMissing, forthcomingMark > 0, noBibliographyMark > 0, researchMark > 0);
  r.isbn = IsbnNumber(isbnText);
  r.placeFile = placeFile;
  r.placeRecord = placeRecord;
  r.ndcClass = ndcClass;
  const int rc = AppendRecord(session, kSaitourokuListPath, kSaitourokuLockName, EncodeSaitourokuRecord(r));
  if (rc != 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("101037"), QStringLiteral("再登録図書記録失敗"),
                       Detail({materialNumber, placeFile, placeRecord}));
  }
  return rc;
}

// Returns the record count, 0 for an empty file. A missing file is -1, like an unreadable one, so
// callers that accept a missing list test for it first.
int ReadSintyakuList(QList<SintyakuRecord>& out) {
  out.clear();
  const QString native = platform::MapPath(kSintyakuListPath);
  const QFileInfo info(native);
  QByteArray bytes;
  if (!info.isFile() || !platform::ReadWholeFile(native, bytes)) return -1;
  const qsizetype n = bytes.size() / kListRecordSize;
  out.reserve(n);
  for (qsizetype i = 0; i < n; ++i) out.append(DecodeSintyakuRecord(bytes.constData() + i * kListRecordSize));
  return static_cast<int>(n);
}

// The lock is held over reading, `rebuild` and writing, to keep another terminal's append from
// being overwritten. Without a readable list `rebuild` is not called.
int RewriteSintyakuList(frame::Session& session,
                        const std::function<QList<SintyakuRecord>(const QList<SintyakuRecord>&)>& rebuild) {
  frame::ScopedHaitaLock lock(session, kSintyakuLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QList<SintyakuRecord> current;
  if (ReadSintyakuList(current) < 0) return -1;
  const QList<SintyakuRecord> out = rebuild(current);
  QByteArray bytes;
  bytes.reserve(out.size() * kListRecordSize);
  for (const SintyakuRecord& r : out) bytes += EncodeSintyakuRecord(r);
  return WriteListUnderLock(lock, platform::MapPath(kSintyakuListPath), bytes);
}

int AppendSintyakuRecords(frame::Session& session, const QList<SintyakuRecord>& records) {
  if (records.isEmpty()) return 0;
  QByteArray bytes;
  bytes.reserve(records.size() * kListRecordSize);
  for (const SintyakuRecord& r : records) bytes += EncodeSintyakuRecord(r);
  return AppendRecord(session, kSintyakuListPath, kSintyakuLockName, bytes);
}

// Writes `records` plus what other terminals have appended since. `loaded` must be the list as
// last read or saved, as it decides which file records count as new.
int SaveSintyakuList(frame::Session& session, QList<SintyakuRecord>& loaded, const QList<SintyakuRecord>& records) {
  frame::ScopedHaitaLock lock(session, kSintyakuLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(kSintyakuListPath);
  QList<SintyakuRecord> current;
  // A missing file counts as empty. One that exists but cannot be read stops the save, or the
  // rewrite would lose its records.
  if (QFileInfo::exists(native) && ReadSintyakuList(current) < 0) return -1;
  QHash<QByteArray, int> before;
  for (const SintyakuRecord& r : loaded) ++before[EncodeSintyakuRecord(r)];
  QList<SintyakuRecord> out = records;
  QHash<QByteArray, int> seen;
  for (const SintyakuRecord& r : current) {
    const QByteArray k = EncodeSintyakuRecord(r);
    // Counts copies, as equal records may occur twice: with one copy loaded and two in the file,
    // the second has seen = 2 > 1 and is added.
    if (++seen[k] > before.value(k)) out.append(r);
  }
  if (out.isEmpty()) {
    // The removal does not pass through WriteListUnderLock, so the lock is confirmed here first.
    if (QFileInfo::exists(native) && !lock.Confirm()) return -999;
    if (QFileInfo::exists(native) && !platform::RemoveFile(native)) return -1;
  } else {
    QByteArray bytes;
    bytes.reserve(out.size() * kListRecordSize);
    for (const SintyakuRecord& r : out) bytes += EncodeSintyakuRecord(r);
    if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
    if (const int rc = WriteListUnderLock(lock, native, bytes); rc != 0) return rc;
  }
  // Set only after success; the next save must know the merged records, or it would take the
  // appended ones for new again.
  loaded = out;
  return 0;
}

int LoadSaitourokuList(SaitourokuListState& state) {
  state.lines.clear();
  state.loadedRecords.clear();
  bool exists = false;
  if (!ReadRecords(platform::MapPath(kSaitourokuListPath), state.loadedRecords, &exists)) return -1;
  if (!exists) return -9;
  for (const SaitourokuRecord& r : state.loadedRecords) {
    // Skipped records get no line but stay in loadedRecords, so the next save knows them and
    // leaves them out of the file.
    if (r.skip > 0) continue;
    state.lines << SaitourokuListLine(r);
  }
  return static_cast<int>(state.lines.size());
}

// Merges by counting copies of each record. A line taken off the panel leaves the file, a record
// another terminal removed stays gone, and one it appended is kept. On failure the state is
// untouched.
int SaveSaitourokuList(frame::Session& session, SaitourokuListState& state) {
  frame::ScopedHaitaLock lock(session, kSaitourokuLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(kSaitourokuListPath);
  QList<SaitourokuRecord> current;
  bool exists = false;
  if (!ReadRecords(native, current, &exists)) return -1;

  // Multisets of the records at loading and now.
  QHash<QByteArray, int> loaded;
  QHash<QByteArray, int> now;
  for (const SaitourokuRecord& r : state.loadedRecords) ++loaded[Key(r)];
  for (const SaitourokuRecord& r : current) ++now[Key(r)];

  QList<SaitourokuRecord> out;
  QHash<QByteArray, int> kept;  // panel records matched against the loaded ones
  for (const QString& line : state.lines) {
    SaitourokuRecord r;
    if (!ParseSaitourokuListLine(line, &r)) continue;
    const QByteArray k = Key(r);
    // A record that was in the file at loading and has gone since (another terminal removed it) stays gone.
    if (loaded.value(k) > kept.value(k)) {
      ++kept[k];
      // Loaded once, still on the panel but no longer in the file: kept = 1 > now = 0, so the line
      // is not written back.
      if (kept.value(k) > now.value(k)) continue;
    }
    out.append(r);
  }
  // Records appended by other terminals since the list was loaded.
  QHash<QByteArray, int> seen;
  for (const SaitourokuRecord& r : current) {
    const QByteArray k = Key(r);
    // Copies up to the loaded count were settled by the panel lines above. Loaded once and now in
    // the file twice, the second copy is appended even if the panel dropped the first.
    if (++seen[k] > loaded.value(k)) out.append(r);
  }

  QByteArray bytes;
  bytes.reserve(out.size() * kListRecordSize);
  for (const SaitourokuRecord& r : out) bytes += EncodeSaitourokuRecord(r);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  if (const int rc = WriteListUnderLock(lock, native, bytes); rc != 0) return rc;
  // The merged list becomes the new base, and the rebuilt lines also show other terminals'
  // records.
  state.loadedRecords = out;
  state.lines.clear();
  for (const SaitourokuRecord& r : out) {
    if (r.skip <= 0) state.lines << SaitourokuListLine(r);
  }
  return 0;
}

// Zero and the negative results of LoadSaitourokuList get the same refusal; an empty string means
// none.
QString SaitourokuPanelRefusal(int loaded, bool numberOpen) {
  if (loaded <= 0) return QStringLiteral("再登録が必要なデータはありません。");
  if (numberOpen) return QStringLiteral("既に登録番号が指定されています。\n番号指定前に、この機能を選択して下さい。");
  return {};
}

// Takes the line off the panel list only; the record leaves the file at the next
// SaveSaitourokuList, which finds it loaded but without a line. A bad row or field count changes
// nothing.
bool TakeSaitourokuLine(SaitourokuListState& state, int row, SaitourokuChoice& choice) {
  if (row < 0 || row >= state.lines.size()) return false;
  const QStringList fields = platform::SplitCommaText(state.lines.at(row));
  if (fields.size() != 7) return false;
  choice.number = fields.at(0);
  const QString isbn = fields.at(6);
  // IsbnNumber drops a final X, so 9 or 12 digits get it back: 406123456 becomes 406123456X. 10 or
  // 13 digits stay, and another length such as "0" gives an empty lookup code.
  choice.lookupCode = isbn.size() == 9 || isbn.size() == 12    ? isbn + QLatin1Char('X')
                      : isbn.size() == 10 || isbn.size() == 13 ? isbn
                                                               : QString();
  state.lines.removeAt(row);
  return true;
}

}  // namespace lx::store

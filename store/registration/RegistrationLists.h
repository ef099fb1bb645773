#pragma once
// The registration lists under \LXBASEDAT: sequences of 32-byte records, little-endian, appended at the
// end, no header and no count.
//
// 新着.lxi, new arrivals (SintyakuRecord)
//   +0 int32 material number   +4 int16 place file   +6 int16 place record
//   +8 int16 NDC main class 0-9, 10 none   +10 int16 shelving code (別置)   +12 int16 material kind (資料種別)
//   +14..31 zero
// 再登録.lxi, materials to register again (SaitourokuRecord)
//   +0 int32 material number   +4 int32 reason code   +8 int64 ISBN as a number
//   +16 int16 place file   +18 int16 place record   +20 int16 NDC main class 0-9, 10 none
//   +22 int16 skip flag (a record above 0 is passed over)   +24..31 zero
//
// Reason code: four decimal flag digits, thousands holding data missing ("個別館不足/"), hundreds
// 近刊図書 ("近刊/"), tens 書誌なし図書 ("書誌なし/"), units NDL再検索 ("NDL再検索/"). The list shows
// "分類不明/" besides for a class above 9.
// List line of the re-registration panel: seven comma fields
//   material number, reason words ("/" then each reason word), reason code, place file, place record,
//   NDC main class, ISBN number
//
// Appends and the save of the re-registration list hold the lock "saitouroku" (re-registration list) or
// "sintyaku" (new arrivals) when the lock mode is 1 or above, so that a save, which reloads the file and
// keeps what other terminals appended since it was loaded, never races an append.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

#include "frame/Session.h"
#include "store/collection/LayoutFields.h"

namespace lx::store {

inline const QString kSintyakuListPath = QStringLiteral("\\LXBASEDAT\\新着.lxi");
inline const QString kSaitourokuListPath = QStringLiteral("\\LXBASEDAT\\再登録.lxi");
inline const QString kSintyakuLockName = QStringLiteral("sintyaku");
inline const QString kSaitourokuLockName = QStringLiteral("saitouroku");
inline constexpr int kListRecordSize = 32;

struct SintyakuRecord {
  qint32 materialNumber = 0;
  qint16 placeFile = 0;
  qint16 placeRecord = 0;
  qint16 ndcClass = 10;
  qint16 shelvingCode = 0;
  qint16 kindCode = 0;
  bool operator==(const SintyakuRecord&) const = default;
};
// The fields at their offsets, as above.
inline constexpr LayoutField<SintyakuRecord> kSintyakuFields[] = {
    {0, &SintyakuRecord::materialNumber}, {4, &SintyakuRecord::placeFile}, {6, &SintyakuRecord::placeRecord},
    {8, &SintyakuRecord::ndcClass}, {10, &SintyakuRecord::shelvingCode}, {12, &SintyakuRecord::kindCode}};

struct SaitourokuRecord {
  qint32 materialNumber = 0;
  qint32 reasonCode = 0;
  qint64 isbn = 0;
  qint16 placeFile = 0;
  qint16 placeRecord = 0;
  qint16 ndcClass = 10;
  qint16 skip = 0;
  bool operator==(const SaitourokuRecord&) const = default;
};
inline constexpr LayoutField<SaitourokuRecord> kSaitourokuFields[] = {
    {0, &SaitourokuRecord::materialNumber}, {4, &SaitourokuRecord::reasonCode}, {8, &SaitourokuRecord::isbn},
    {16, &SaitourokuRecord::placeFile}, {18, &SaitourokuRecord::placeRecord}, {20, &SaitourokuRecord::ndcClass},
    {22, &SaitourokuRecord::skip}};

QByteArray EncodeSintyakuRecord(const SintyakuRecord& r);
SintyakuRecord DecodeSintyakuRecord(const char* data);
QByteArray EncodeSaitourokuRecord(const SaitourokuRecord& r);
SaitourokuRecord DecodeSaitourokuRecord(const char* data);

// 1000 × missing + 100 × forthcoming + 10 × no bibliography + research (each flag 1 or 0).
int SaitourokuReasonCode(bool holdingDataMissing, bool forthcoming, bool noBibliography, bool research);
// The ISBN as a number: hyphens removed, blanks left out, then the leading digits (0 when none).
qint64 IsbnNumber(const QString& isbnText);
// "/" and the words of the reasons ("/近刊/NDL再検索/").
QString SaitourokuReasonWords(int reasonCode, int ndcClass);
QString SaitourokuListLine(const SaitourokuRecord& r);
// The record of a list line; false unless the line has exactly seven comma fields.
bool ParseSaitourokuListLine(const QString& line, SaitourokuRecord* r);

// Appends one record. 0, or -1 when the file could not be written (logged: kind 1, 101036 "新着記録失敗" /
// 101037 "再登録図書記録失敗", with the detail material number/place file/place record[/class]), or -999
// when the list's lock was not obtained (logged likewise).
int AppendSintyakuList(frame::Session& session, const SintyakuRecord& r);
int AppendSaitourokuList(frame::Session& session, qint32 materialNumber, qint16 placeFile, qint16 placeRecord,
                         qint16 ndcClass, bool holdingDataMissing, int forthcomingMark, int noBibliographyMark,
                         int researchMark, const QString& isbnText);

// The records of the new-arrivals list, read whole in one piece (a short last record is dropped). The number
// of records; -1 when the file does not exist or cannot be read.
int ReadSintyakuList(QList<SintyakuRecord>& out);
// Rewrites the new-arrivals list under its lock: the file is read again under the lock (so that no append
// of another terminal is lost), `rebuild` makes the new records from those, and they are written through a
// temporary file renamed over the list. 0 written; -1 the file does not exist or cannot be read or written
// (it stays as it was); -999 the lock was not obtained.
int RewriteSintyakuList(frame::Session& session,
                        const std::function<QList<SintyakuRecord>(const QList<SintyakuRecord>&)>& rebuild);

// Appends several records at once under the list's lock (the import of an older list). 0; -1 not written
// (nothing appended); -999 lock refused.
int AppendSintyakuRecords(frame::Session& session, const QList<SintyakuRecord>& records);
// Saves an edited new-arrivals list: under the lock the file is read again, and records that are in it now but
// were not among `loaded` (appended by other terminals since the editor loaded it) are kept after `records`.
// Written through a temporary file renamed over the list; a list left with no record is removed. 0 saved
// (`loaded` then holds what the file holds); -1 the file cannot be read or written (it stays as it was);
// -999 the lock was not obtained.
int SaveSintyakuList(frame::Session& session, QList<SintyakuRecord>& loaded, const QList<SintyakuRecord>& records);

// The re-registration list as the panel loaded it: its lines, and the records the file held then (the
// save keeps what other terminals appended after this).
struct SaitourokuListState {
  QStringList lines;
  QList<SaitourokuRecord> loadedRecords;  // every record of the file at loading, skipped ones included
};
// Fills the state. Returns the number of lines, -9 when the file does not exist, -1 when it cannot be read.
// A short last record ends the reading.
int LoadSaitourokuList(SaitourokuListState& state);
// Rewrites the file from the panel's lines (lines of other than seven fields are dropped), under the lock:
// the file is read again, and records that are in it now but were not when the list was loaded (appended by
// other terminals since) are kept after the panel's records; records that another terminal removed in the
// meantime stay removed. Written through a temporary file renamed over the list. 0; -1 when the file
// cannot be read or written (it stays as it was); -999 when the lock is not obtained. On success the state
// holds the new content.
int SaveSaitourokuList(frame::Session& session, SaitourokuListState& state);

// Why the re-registration panel does not open: no line to register again, or a number already open on the
// form. Empty when it opens.
QString SaitourokuPanelRefusal(int loaded, bool numberOpen);
// A chosen re-registration line taken off the panel's list: its material number and the code for the lookup
// field (the ISBN; a short one gets its check character "X"; any other length none). False, with the list
// untouched, for a line of other than seven fields.
struct SaitourokuChoice {
  QString number;
  QString lookupCode;
};
bool TakeSaitourokuLine(SaitourokuListState& state, int row, SaitourokuChoice& choice);
inline const QString kSaitourokuLineInvalidText = QStringLiteral("選択したデータが不正です！");

}  // namespace lx::store

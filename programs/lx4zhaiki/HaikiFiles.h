#pragma once
// The discarding program's own files in \LXBASEDAT\廃棄. No other program reads or writes them.
//
// <name>.hik   planned-discard list (HaikiYotei.h): CP932 text, CR LF; a header line then material numbers.
//
// 廃棄保存     archive: one 1024-byte record per discarded item, in the order of discarding.
//   units 0-509   the archive text, NUL units after it
//   units 510-511 NUL NUL (appended at a discard) or CR LF (written by the history's rewrite)
//   archive text: "$n" + the planned-discard header with every "," turned into "_", then ",<piece>" for each
//   comma-text piece of the holding record (stamp, text and line end) that begins with "$" and is longer than
//   two characters, then ",$$". A text over 507 units is cut to 507 and closed with ",$$".
//   A reader takes a record's text up to its first NUL, CR or unit 510.
//
// 廃棄記録     record book: 64-byte records, appended, never rewritten. Little-endian.
//   +0 int32 material number   +4 int32 purchase price (holding field c)   +8 int16 discard school year
//   +10 int16 acceptance school year   +12 int16 publication year   +14 int16 place file   +16 int16 place record
//   +18 2 zero   +20 int8 class code 0-10   +21 int8 cost item code   +22 10 bytes acceptance date digits
//   +32 10 bytes discard date yyyymmdd   +42 10 bytes processing date yyyymmdd (dates NUL-filled, at most 8)
//   +52 int8 reason code 0-4   +53 int8 process code 0-4   +54 0   +55 7 zero   +62 CR   +63 LF
//
// 廃棄統計     statistics: exactly 101 records of 256 bytes (25,856 bytes). School year Y is record Y mod 100;
//   record 100 holds the discards of unknown year (year 9999), written only by the history's rebuild.
//   +0 int32 school year (0 while nothing is counted)   +4 101 int16 per cost item code 0-100
//   +206 11 int16 per class code 0-10   +228 5 int16 per reason code 0-4   +238 5 int16 per process code 0-4
//   +248 8 zero
//
// Locks (lock mode 3 only): "haikihozon" for every archive append and rewrite, "haikikiroku" for the record
// book, "haikitoukei" for a statistics record's read-modify-write and the rebuild.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

#include "frame/Session.h"

namespace lx::zhaiki {

inline const QString kHaikiFolder = QStringLiteral("\\LXBASEDAT\\廃棄");
QString HaikiHozonPath();   // \LXBASEDAT\廃棄\廃棄保存
QString HaikiKirokuPath();  // \LXBASEDAT\廃棄\廃棄記録
QString HaikiToukeiPath();  // \LXBASEDAT\廃棄\廃棄統計
inline const QString kHaikiHozonLock = QStringLiteral("haikihozon");
inline const QString kHaikiKirokuLock = QStringLiteral("haikikiroku");
inline const QString kHaikiToukeiLock = QStringLiteral("haikitoukei");

inline constexpr int kHozonRecordSize = 1024;
inline constexpr int kHozonTextUnits = 510;
inline constexpr int kKirokuRecordSize = 64;
inline constexpr int kToukeiRecordSize = 256;
inline constexpr int kToukeiRecords = 101;
inline constexpr int kToukeiFileSize = kToukeiRecordSize * kToukeiRecords;
inline constexpr int kHimokuCodes = 101;
inline constexpr int kClassCodes = 11;
inline constexpr int kReasonCodes = 5;   // 0-3 from the list, 4 none chosen
inline constexpr int kProcessCodes = 5;

// The reasons and processes of the lists, by code 0-3.
extern const QStringList kReasonTexts;   // 破損・修復不能, 旧版, 所在不明, その他
extern const QStringList kProcessTexts;  // 自館で破棄, 業者委託破棄, 他所に寄贈, その他

// The school year of a date: the year, less one when the month is below 4.
inline int SchoolYearOf(int year, int month) { return month < 4 ? year - 1 : year; }

// ---- archive ---------------------------------------------------------------------------------------------
struct HozonText {
  QString text;    // as stored (at most 510 units)
  int group = 0;   // the first $R piece's five characters after the tag, as a number
  int copy = 0;    // the same for $r
};
HozonText BuildHaikiHozonText(const QString& header, const QString& holdingUnits);
QByteArray EncodeHaikiHozonRecord(const QString& text, bool rewritten = false);
QString HaikiHozonRecordText(const char* data);

// ---- record book -----------------------------------------------------------------------------------------
struct HaikiKirokuRecord {
  qint32 materialNumber = 0;
  qint32 price = 0;
  qint16 discardYear = 0;
  qint16 acceptYear = 0;
  qint16 publicationYear = 0;
  qint16 placeFile = 0;
  qint16 placeRecord = 0;
  qint8 classCode = 0;
  qint8 himokuCode = 0;
  QByteArray acceptDate;   // digits, at most 8 written
  QByteArray discardDate;
  QByteArray processDate;
  qint8 reason = 4;
  qint8 process = 4;
};
QByteArray EncodeHaikiKiroku(const HaikiKirokuRecord& r);
HaikiKirokuRecord DecodeHaikiKiroku(const char* data);

// ---- statistics ------------------------------------------------------------------------------------------
struct HaikiToukeiRecord {
  qint32 year = 0;
  std::array<qint16, kHimokuCodes> himoku{};
  std::array<qint16, kClassCodes> bunrui{};
  std::array<qint16, kReasonCodes> riyuu{};
  std::array<qint16, kProcessCodes> syori{};
};
QByteArray EncodeHaikiToukei(const HaikiToukeiRecord& r);
HaikiToukeiRecord DecodeHaikiToukei(const char* data);
inline int ToukeiRecordIndex(int schoolYear) { return schoolYear == 9999 ? 100 : ((schoolYear % 100) + 100) % 100; }

// The four counters one discarded item raises.
struct HaikiCount {
  int himoku = 0;   // outside 0-100 counts under 0
  int bunrui = 10;
  int riyuu = 4;
  int syori = 4;
};
void AddHaikiCount(HaikiToukeiRecord& r, const HaikiCount& c, int delta);

// ---- writers ---------------------------------------------------------------------------------------------
// Where an append went, so that it can be taken back.
struct Appended {
  qint64 offset = -1;
  QByteArray bytes;
};
// The appends write at the file's real end, its size asked of the server, and confirm their lock first (a
// lock taken over meanwhile: the record is appended under the lock taken again).
// Appends one archive record under "haikihozon". 0; -1 cannot be opened or written; -999 lock refused.
int AppendHaikiHozon(frame::Session& session, const QString& text, Appended* where = nullptr);
// Appends one record-book record under "haikikiroku". 0; -2 cannot be opened or written; -999 lock refused.
int AppendHaikiKiroku(frame::Session& session, const HaikiKirokuRecord& r, Appended* where = nullptr);
// Takes an append back (a discard that did not go through): under the file's lock the record is found at its
// offset (or, should the file have been rewritten meanwhile, as the last record with the same bytes) and
// removed, the file cut when it was the last record, else rewritten through a new file. 0 removed; 1 not
// found (nothing changed); -1 cannot be read or written; -999 lock refused.
int TakeBackAppended(frame::Session& session, const QString& suitePath, const QString& lockName, int recordSize,
                     const Appended& where);

// Creates the statistics file (101 zero records) when it is missing; a file another terminal made meanwhile
// is kept. 0 there or created; -1 cannot be created.
int EnsureHaikiToukeiFile();
// Reads the record of a school year. 0 read; -1 the file is missing; -3 cannot be opened; -4 short.
int ReadHaikiToukeiRecord(int schoolYear, HaikiToukeiRecord& out);
// Counts one item (delta 1) or takes a count back (delta -1) in the record of `schoolYear`, under
// "haikitoukei" from the read to the write, confirmed before the write (a lock taken over since the read:
// read and counted again under the lock taken again); the year field becomes `schoolYear`. A missing file is
// created first. 0 written; -1 the file cannot be created; -2 cannot be opened or written; -4 the record is not
// there whole; -999 lock refused.
int CountHaikiToukei(frame::Session& session, int schoolYear, const HaikiCount& count, int delta);
// Bulk readers: the whole file in one read. 0 read; -1 missing; -3 cannot be read; -2 damaged (a length
// that is no whole number of records: the whole records are given).
int ReadHaikiHozonFile(QList<QString>& texts);
int ReadHaikiToukeiFile(QList<HaikiToukeiRecord>& records);

}  // namespace lx::zhaiki

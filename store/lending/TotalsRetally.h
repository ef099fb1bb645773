#pragma once
// The corrections of the lending statistics program: the recount of the lending summary from the lending
// history and the lending records ("再集計" and "修正登録"), the four totals typed by the librarian, and one
// item's lending counters and monthly counts.
//
// Every correction re-reads what it changes under the lock the counters take for it (lock mode above 2):
// "kasiinfo<school year>" for the summary, "counter<place file>" for a lending record, "kasitoukei<school
// year>" for a monthly-counter record. It changes only what the librarian changed, and refuses when the file
// holds other values than the ones the librarian saw (a counter counted a loan meanwhile); the summary is
// written through a new file renamed over it, a record in place. Values that do not fit their field are refused.
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

#include "frame/Session.h"
#include "store/lending/KasiinfoFormat.h"

namespace lx::store::lending {

inline constexpr int kCorrectionChanged = -5;     // the stored values are no longer the ones shown
inline constexpr int kCorrectionOutOfRange = -4;  // a value does not fit its field
inline constexpr int kCorrectionLockRefused = -999;
inline const QString kCorrectionChangedText = QStringLiteral(
    "表示した後に、他の端末で貸出などがあり、統計値が変わりました。\n変更していません。表示し直してから修正して下さい。");
inline const QString kCorrectionRangeText =
    QStringLiteral("値が大きすぎます（１ヶ月の回数は255まで、その他は32767まで）。変更していません。");
// Any other failure of a correction (the lock refused or lost, the file not written).
inline const QString kCorrectionFailedText = QStringLiteral("変更できませんでした！");

// ---- the four totals ------------------------------------------------------------------------------------
struct KasiinfoTotals {
  qint64 kasirui = 0;  // loans since the records began (Etkasirui)
  qint64 ckasi = 0;    // items on loan now (Eckasinum)
  qint64 cyoyaku = 0;  // reservations now (Ecyoyakunum)
  qint64 nkasi = 0;    // loans in the school year (Enkasirui)
  bool operator==(const KasiinfoTotals&) const = default;
};
// Reads the school year's summary (LoadKasiinfoTotals). 0 read; -1 missing; -2 short (the values read are
// given); -3 cannot be opened.
int ReadKasiinfoTotals(int schoolYear, KasiinfoTotals& out);
// Sets the totals the librarian typed (SaveKasiinfoTotals with source 0): a missing file is made as a zero
// record. 0 written; -1 the file cannot be written; kCorrectionChanged a changed total is no longer the value
// shown; kCorrectionOutOfRange a total outside 0..32767 (0..2147483647 for loans since the records began).
int CorrectKasiinfoTotals(frame::Session& session, int schoolYear, const KasiinfoTotals& shown,
                          const KasiinfoTotals& typed);

// ---- the recount -------------------------------------------------------------------------------------------
struct RetallyResult {
  KasiinfoRecord image;     // the re-tally image
  qint64 allTimeLoans = 0;  // the 64-bit counts before they are put into the image
  qint64 yearLoans = 0, yearReservations = 0, itemsOut = 0, reservationsNow = 0;
  bool tooLarge = false;    // a count does not fit its field: the commit is refused
  int skippedDates = 0;     // lines whose date names no day slot
  bool storedExisted = false;
  QByteArray storedBefore;  // the summary as it was before the history was read
};
// Recounts (RetallyLendingTotals): loans of all years of KIROKU-B (1950..2049), the loans, reservations and
// per-day counts of the current school year's folder, items on loan as the count check counts them
// (ItemsOut.h: records with lent flag 1 and the current loans of borrowed items), reservations now as the
// reservation lists; the summary's unused words stay as stored. A line whose date has a
// month outside 1..12 or a day outside 1..31 adds no day count and is logged through `log` (when given).
// Writes nothing.
RetallyResult RetallyLendingTotals(bool rootMoved, int schoolYear,
                                   const std::function<void(const QString&)>& log = {});
// Stores the image as the school year's summary ("修正登録"), keeping the last unused field as stored.
// 0 written; -1 cannot be written; kCorrectionChanged the summary changed since the recount began;
// kCorrectionOutOfRange the recount is too large.
int CommitRetally(frame::Session& session, int schoolYear, const RetallyResult& retally);

// ---- one item ------------------------------------------------------------------------------------------------
struct KasiCounters {
  int timesLent = 0;
  int timesReserved = 0;
  qint64 lastLendDate = 0;  // yyyymmdd, unsigned 32-bit
  bool operator==(const KasiCounters&) const = default;
};
// Reads the item's lending record (ReadKasiRecordAt). 0 read; -1 missing; -2 cannot be opened; -3 short.
int ReadKasiCounters(bool rootMoved, int placeFile, int placeRecord, KasiCounters& out);
// Rewrites the three counters (CorrectKasiRecord); the other 26 bytes stay as stored. 0 written; -1 missing;
// -2 cannot be opened; -3 short; kCorrectionOutOfRange; kCorrectionChanged.
int CorrectKasiRecord(frame::Session& session, bool rootMoved, int placeFile, int placeRecord,
                      const KasiCounters& shown, const KasiCounters& typed);

using TtkCounts = std::array<int, 12>;  // index calendar month - 1
// Reads the item's monthly counters of the school year (ReadTtkRecordAt); the codes of ReadKasiCounters.
int ReadTtkCounters(int schoolYear, int placeFile, int placeRecord, TtkCounts& out);
// Rewrites them (CorrectTtkRecord); a count outside 0..255 is refused. The codes of CorrectKasiRecord.
int CorrectTtkRecord(frame::Session& session, int schoolYear, int placeFile, int placeRecord,
                     const TtkCounts& shown, const TtkCounts& typed);

}  // namespace lx::store::lending

#pragma once
// Self-service loans and returns on the kiosk: the pupil's card and user file, the scanned item and its item
// line, and one loan or one return written to the shared lending files through the lending store's writers
// (each under its owner's lock, re-read under that lock): the lending record with its history line, the
// day's and the item's statistics, the lending summary and the pupil's loan summary.
//
// The kiosk's own counting rules: pupils only (user kind 1); no loan limit; an item the same pupil already
// has is lent again (new dates, times lent + 1, counted as a loan) without counting it again as out, neither
// in the summary nor in the pupil's record; a grade outside 1..12 or a class outside 1..99 counts in the day's
// statistics as kind 2; the day's statistics file is never created by the kiosk; returns count in the
// summaries only, never in the statistics. An item reserved or held (reservation mark 1 or 2) is not lent.
#include <QString>

#include "circulation/CirculationDesk.h"
#include "kiosk/KioskLendingDay.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingContext.h"
#include "store/reservations/CounterContext.h"
#include "store/users/ClassField.h"

namespace lx::kiosk {

// The pupil of the card scanned last.
struct KioskUser {
  QString idText;
  qint64 id = 0;
  int kind = 0, school = 0, year = 0, number = 0;
  QString status, gradeText, classText, seat, name, account;
  int grade = 0, classNumber = 0;
};

// The ten-digit text: its kind digit 1-3; -1 not 10 long; -2 first digit not 1-3; -3 another school.
int CheckStudentId(const QString& text, int schoolNumber, KioskUser& user);
// The user file \LXBASEGYO\KASIDASI\S<yy>\<id>: 0 accepted, 8 accepted (status "2"); -1 id not 10 long;
// -2 kind not 1; -4 the file is missing; -5 fewer than 8 lines; -6 status "0". The fields of `user` from the
// file start empty for each card. The class number is the class field's by the suite's one class rule
// (store/users/ClassField.h: digits are the number, a name is looked up in `classes`).
int ReadKioskUserFile(int kind, const QString& id, const store::users::ClassNameList& classes, KioskUser& user);

// The book scanned last.
struct KioskItem {
  QString serial;              // the scanned six-digit serial (empty for a loan's item line)
  int materialNumber = 0;
  int placeFile = -1, placeRecord = -1, place = -1;
  int state = 0;
  QString holdingText;
  QString title, classNumber;
  int classGroup = 10;
  QString line;                // the item line the screen shows
};
// The class group of a class number: its first character as a digit, 7 for "E", 10 for "K", none or any other.
int KioskClassGroup(const QString& classNumber);
// Looks the item up (entry slot, holding record) and builds its item line with `serialText`. The result of
// the entry lookup (1 found; -1, -2, -4 as search/KioskSearch.h ReadKioskSlot).
int LookUpKioskItem(int materialNumber, const QString& serialText, KioskItem& item);
// The item line from the item's holding text: "<serial>//<title>//<class>", "<serial>//<title>//---" or
// "<serial>なまえのわからない本//", then ",<place file>,<place record>,,".
void BuildLoanItemLine(KioskItem& item, const QString& serialText);

// The lending record at the place: 1 lent, 0 not lent; -1 KASI file missing; -2 cannot be opened; -3 short.
int ReadKioskKasiRecord(store::lending::LendingContext& lc, int placeFile, int placeRecord,
                        store::lending::KasiRecord* record = nullptr);
// What the detail dialog says of an item's loan: "貸し出し中！" (with " 返却予定日：y/m/d" when the later of
// lend and due date is a date), "予約中！ しばらく利用できません。", "予約引当中！ しばらく利用できません。" or
// "貸し出されていません。".
QString KioskLendingStatusText(int status, const store::lending::KasiRecord& record);

// The lending page's three figures from the school year's summary file: items out now, the loans and the
// returns of the day. False when the file is missing or short (the page keeps what it shows).
struct KioskTotals {
  int itemsOut = 0, todayLoans = 0, todayReturns = 0;
};
bool ReadKioskTotals(int schoolYear, int dayIndex, KioskTotals& totals);

// Results of the loan beyond the lending record's own codes.
inline constexpr int kKioskNoItem = -1;
inline constexpr int kKioskReserved = 8;           // reserved or held: not lent
inline constexpr int kKioskLentElsewhere = -10;    // lent to another user since the scan: not lent
inline constexpr int kKioskNoPlace = -9;           // the item has no record place
inline constexpr int kKioskItemGone = -11;         // discarded or renumbered since the look-up: not lent
inline constexpr int kKioskLockRefused = -999;

// The kiosk's lending state: the store's contexts and the figures the lending page shows.
struct KioskLending {
  explicit KioskLending(frame::Session& session) : lending(session), counter(lending), desk(counter) {}
  store::lending::LendingContext lending;
  store::reservations::CounterContext counter;
  circulation::CirculationDesk desk;
  // The operation log of the kiosk: kind, event, message, detail.
  store::lending::LogSink opLog;
  KioskLendingDay day;  // the day of the last loan or return
  store::users::ClassNameList classes;  // the class-name list, read when the lending page is made
};

// One loan to `user` (CommitKioskLoan), under the lock "counter<place file>" from the look at the item's entry
// slot to the last count: 0 lent; kKioskNoItem; kKioskReserved; kKioskLentElsewhere; kKioskNoPlace;
// kKioskItemGone; kKioskLockRefused; the negative code of the lending-record write. Every refusal and failure
// writes a log line (kind 1: "501005" 貸出記録失敗, "501006" 貸出中止：予約資料); nothing else is written then.
int CommitKioskLoan(KioskLending& k, const KioskUser& user, const KioskItem* item);
// A loan on the pupil's my page: when the pupil has an account (user file code 81) whose page keeps reading
// records (first line "0,1"), the counter's reading record of the loan ("9,<date>,<registration number>,
// <title>") is added. True when added.
// Taken under the page's lock (KioskMypage.h MypageLockName), as the kiosk's save of the page.
bool RecordKioskLoanOnMypage(frame::Session& session, const KioskUser& user, const KioskItem& item, int dateNumber);
// The return of the item at the place for its borrower (ReturnKioskItem, 501005 on failure): 0 returned, or
// the item was not lent; 8 returned and the item has a reservation mark (someone waits for it); the negative
// code of the write when it failed.
// `materialNumber` names the item in the history line.
int ReturnKioskItem(KioskLending& k, int placeFile, int placeRecord, qint64 borrowerId, int materialNumber);

}  // namespace lx::kiosk

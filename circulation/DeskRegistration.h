#pragma once
// The registration of unregistered books at the counters' desks (the counter's and the simple counter's):
// the panel Popac opens for a scanned material number that has no record place, on a record place reserved
// for it; a JAN or ISBN is looked up on the web (weblookup/), the basic and holding record texts are built
// from the result and the per-library defaults, and the store registers them with its rollback
// (store/registration/TextRegistration.h). What the page does with the new book is the program's.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "store/registration/CounterKobetu.h"
#include "weblookup/WebSyosiResult.h"

namespace lx::circulation {

struct CounterState;

inline const QString kEntryFileFaultText = QStringLiteral("書誌エントリーファイルの不正です！");
inline const QString kEmptyRecordTitle = QStringLiteral("未登録資料（空の書誌で登録済み／再登録必要）");
inline const QString kNothingFoundCaption = QStringLiteral("コードの確認");
inline const QString kNothingFoundQuestion = QStringLiteral(
    "Webからデータを取得できませんでした！\nISNM(JAN)コードは正しいですか?\n検索し直す場合は＜いいえ＞を選んで下さい。");
inline const QString kEditLockedText = QStringLiteral(
    "この資料は、他の端末で登録・修正中の可能性があります。\n他の端末を確認して作業の重複があれば、\n登録（修正）を中止して下さい。");
inline const QString kEditLockedCaption = QStringLiteral("登録（修正）の継続確認");
inline const QString kEditLockedQuestion = QStringLiteral("作業を継続しますか?");
inline const QString kRecordNotWrittenText = QStringLiteral("書誌データを記録できませんでした！");
inline const QString kEntryNotWrittenText = QStringLiteral("蔵書エントリーデータを記録できませんでした！");
inline const QString kNumberTakenText =
    QStringLiteral("この資料番号は、他の端末で登録されたか、廃棄・除籍されています！\n登録を中止しました。");
inline const QString kCannotLendUnregisteredText =
    QStringLiteral("この資料は、未登録です！（書誌なし図書として登録）\nこの資料はkasidasiできません！");
inline const QString kNotRegisteredLendText =
    QStringLiteral("この資料を登録できませんでした！\nコンピュータでは貸出できません。\nメモ記録で貸出手下さい。");
inline const QString kNewOnReturnText = QStringLiteral("この資料は、新規登録です！（未貸出）");
inline const QString kNewOnReservationText = QStringLiteral("この資料は、新規登録です！（予約不可）");
inline const QString kEmptyRecordNote = QStringLiteral("\n「書誌なし図書」として登録しました。");
inline const QString kDiscardedItemText =
    QStringLiteral("この資料は、廃棄された資料です！\n同じ資料番号で新たに登録することはできません。");
inline const QString kNoFreePlaceText = QStringLiteral("書誌データの空きが見つかりません！\n登録できません。");

// The one registration in progress.
struct CounterRegistration {
  QString materialNumberText;
  QString basicText;    // Mbsyosi
  QString holdingText;  // Mlsyosi
  int classDigit = 10;  // main class 0-9; 10 none
  int provisionalFlag = 0;
  int expenseItemCode = 0;
  int acceptanceYear = 0;
  int emptyRecordFlag = 0;
  int discountFormula = 0, taxFormula = 0;
  int purchasePrice = 0, taxedPrice = 0;
  QString purchasePriceText, taxedPriceText;
  int listPrice = 0;  // the integer list price of the result
  bool empty = false;  // registered as "書誌なし図書"
  // The record place the page reserved for the number (released when the panel closes without a
  // registration), and the record-edit lock.
  int materialNumber = 0;
  int placeFile = -1, placeRecord = -1;
  int editLockHeld = 0;
  int editLockMaterialNumber = 0;
  // The last result of the web lookup: its fields are used again by "検索中止" after a declined entry.
  weblookup::WebSyosiResult web;
};

// A value from outside made safe for a record text: markup removed, no line breaks, half-width commas and
// blanks full width, so that it can add no field and no record.
QString RecordValue(const QString& webText);
// The basic record text from the result; the used fields are left cleaned, `classDigit` set.
void BuildBsyosiText(CounterRegistration& reg, weblookup::WebSyosiResult& web);
// The holding record text from the per-library defaults and the result; prices, formulas, the expense
// item, the acceptance year and the provisional flag set.
void BuildLsyosiText(CounterRegistration& reg, const weblookup::WebSyosiResult& web, const store::KobetuValues& kobetu);
// The main class of a classification text (K913 9, E 7, C12 7, 913.6 9, a lone K 0), 10 when empty.
int ClassDigitOf(const QString& classification);

// Questions and messages in the middle of a registration.
struct RegistrationAsker {
  std::function<void(const QString&)> tell;
  std::function<bool(const QString& caption, const QString& question)> ask;  // Yes
};

// The page found a scanned number without record place while both switches are on: the panel opens on a free
// place reserved for the number. 1 opened; -1 the entry file is damaged (kEntryFileFaultText), -2 the number
// was discarded (kDiscardedItemText), -3 no place is free (kNoFreePlaceText); the message is in `messages`.
int OpenDeskRegistration(CounterState& program, QStringList& messages);
// The note of the place a desk's open panel holds: C:\LX4LENV\desk_place.<process id>.txt (see
// store/registration/PlaceInHand.h). It is written before the allocation and removed once the place is
// registered or given back.
inline const QString kDeskPlaceNoteName = QStringLiteral("desk_place");
// At a counter's start: gives back the places noted by desks of this PC whose counter has ended (killed with
// the panel open), unless the entry slot shows the book registered there; a running counter's is left.
// Returns how many were given back.
int GiveBackDeskPlacesOfEndedCounters(frame::Session& session);
// Gives the reserved place back (every exit that registers nothing) and forgets it.
void ReleaseRegistrationPlace(CounterState& program);

struct DeskRegistrationResult {
  enum Kind {
    kClosed,          // an empty code or one beginning "888": nothing registered, the place given back
    kLookupDeclined,  // nothing found and the operator types the code again: the panel stays
    kEditDeclined,    // another terminal may be editing the record and the operator stops: the panel stays
    kWritten,         // the store ran: `stored` tells how
  };
  Kind kind = kClosed;
  int stored = 0;  // store::kTextRegistered, or the store's failure
  bool empty = false;  // registered as "書誌なし図書"
  int materialNumber = 0;
  QStringList messages;  // what the operator is told after the panel closes (a failed write)
};
// Enter in Eisbn: the lookup through the cascade by the search depth, the record-edit lock, the texts and the
// store's registration, the control record, the new-arrivals and re-registration lists.
DeskRegistrationResult RegisterLookedUpBook(CounterState& program, const QString& typed, const RegistrationAsker& asker);
// "検索中止": the registration with an empty record.
DeskRegistrationResult RegisterEmptyBook(CounterState& program);
// "登録中止": the panel closes, the place is given back.
void CancelDeskRegistration(CounterState& program);

}  // namespace lx::circulation

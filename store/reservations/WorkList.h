#pragma once
// The counter's work list: one text line per scanned item, which the lend and return runs later take their
// data from. Fields, in this order:
//   <registration number as scanned>//
//   <title>//<classification>, <title>//---, or 書誌情報なし//---
//   returns only: the borrower: //職員･<name>, //一般･<name> or //<grade>年<class>組<seat>席･<name>; then ,<user ID>
//   ,<lending-record file number>,<record index>,
//   the mark: "," alone, ",予約あり" (a returned item with reservations) or ",引当" (a held item being lent)
//   for a copy of a duplicate-copy group: ,複本/<group>/<copy number>
// e.g. "123//はらぺこあおむし//933,5,17,," or "45//星の王子さま//953//2年3組15席･山田　花子,1001160025,0,44,,予約あり"
#include <QString>

#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

// Item modes.
enum WorkListMode : int {
  kWorkLend = 0,
  kWorkReturn = 1,
  kWorkReturnReserved = 2,  // a returned item with reservations
  kWorkReservation = 3,
  kWorkReservationCheck = 4,
  kWorkLendHeld = 5,        // the lend of an item held for this user
};

// Where the counter shows the line.
enum class WorkListPlace {
  LendList,         // CLBkasisiryou
  ReturnList,       // CLBhensiryou
  ReservationItem,  // the caption of Lyoyakusiryouinfo
};

struct WorkListLine {
  int mode = kWorkLend;  // a return of a copy whose group has waiting reservations becomes kWorkReturnReserved
  WorkListPlace place = WorkListPlace::LendList;
  QString text;          // the line
  QString borrowerText;  // reservation check: the borrower for Lyoyakukasiinfo
  QString title;
  QString classification;
  int classificationGroup = 10;
  int copyGroup = 0;
  int copyNumber = 0;
};

// Turns the item in ctx (scannedNumber, materialNumber, the holding-record text Mlsyosi, and for mode 4 the
// reservation text) into its work-list line. The borrower of a return is the user read last (ctx.user) with
// the given kind and ID. Also sets ctx.copyGroup / ctx.copyNumber. Log lines go to the detailed lending log.
WorkListLine AddItemToWorkList(CounterContext& ctx, int mode, int userKind, const QString& userId, int placeFile,
                               int placeRecord);

// The borrower text without the leading "//": 職員･<name>, 一般･<name> or <grade>年<class>組<seat>席･<name>,
// then "," and the user ID.
QString WorkListBorrowerText(const CounterUser& user, int userKind, const QString& userId);

}  // namespace lx::store::reservations

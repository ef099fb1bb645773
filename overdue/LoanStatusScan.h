#pragma once
// The loan-status scan: every lending record of the collection and every loan file of a borrowed item.
//
// One listing of <lending root>\KASIDASI names the lending files KASI_<n> (n 0..999) and each is read once,
// whole; per file its place entries (SENTORY\Sentory<n>) are read once and its holding records
// (ZLDATA\LSYOSI<n>) once, when the file holds a listed record. Copy-group files and user files are read
// once per scan each. Borrowed items: <lending root>\KASIDASI\SOUGO\*.txt (names without "sumi") in the
// nine-line layout (line 1 material number, 4 user ID, 8 lend date, 9 due date), in name order.
//
// Every loan is listed (at most maxRows rows); the counts go on over every record, so they are always whole.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

#include "overdue/LoanReaders.h"
#include "overdue/LoanTable.h"

namespace lx::overdue {

using OpLogSink = std::function<void(int kind, const QString& event, const QString& message, const QString& detail)>;

struct ScanInput {
  bool rootMoved = false;
  int today = 0;                  // yyyymmdd
  bool withReservations = false;  // CByohiki: list reserved and held items that are not lent too
  ClassTable classes;
  OpLogSink log;
  // Loans listed at most: every loan, unless a caller bounds the list (the grids take any number of rows).
  int maxRows = std::numeric_limits<int>::max();
  // The simple edition's rows: state "貸出中" (+ "/遅延", + "/予約" for any reservation mark), "不明" as the
  // user ID of a loan whose user file cannot be read, a due date of 0 overdue, borrowed users' affiliation
  // written out, and a row number taken by every borrowed-item loan file, listed or not.
  bool simpleEdition = false;
};

struct ScanResult {
  QList<LoanStatusRow> table;
  UserLoanIndex index;
  int currentLoanCount = 0;  // items out as the lending summary counts them (store/lending/ItemsOut.h)
  int reservationCount = 0;
  int holdCount = 0;
  QStringList reservedItemList, heldItemList;
  bool truncated = false;  // more than maxRows rows would have been listed
};

// CollectLoanStatus.
ScanResult CollectLoanStatus(const ScanInput& in);

// The three-part state text: "貸出"/"未貸", "/遅延", and "/予約", "/引当" or "/副予" (own items).
QString LoanStateText(bool lent, bool overdue, int mark, int groupStatus);
// The simple edition's state text: "貸出中", "/遅延", "/予約".
QString SimpleLoanStateText(bool overdue, bool reserved);
inline const QString kUnknownUserText = QStringLiteral("不明");

}  // namespace lx::overdue

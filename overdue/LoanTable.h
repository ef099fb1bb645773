#pragma once
// The overdue program's loan table: one row per current loan (and, on request, per reserved or held item),
// rebuilt by every loan-status scan, and the per-user index of the loans.
//
// A row holds 22 text fields; the loan grid shows field k in column k (column 0 is the tick):
//    1 row number      2 material number   3 title            4 user ID        5 class ("1年2組3席")
//    6 user name       7 state             8 lend date        9 due date      10 times lent
//   11 times reserved 12 source ("1" own item, "3" borrowed item)            13 grade-class-seat number
//   14 user kind      15 material kind    16 classification  17 lending file 18 record index
//   19 list price     20 price without tax 21 price with tax  22 spare
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace lx::overdue {

inline constexpr int kGridColumns = 25;
inline const QString kTick = QStringLiteral("ﾚ");

namespace col {
inline constexpr int kTick = 0;
inline constexpr int kRowNumber = 1;
inline constexpr int kMaterialNumber = 2;
inline constexpr int kTitle = 3;
inline constexpr int kUserId = 4;
inline constexpr int kUserClass = 5;
inline constexpr int kUserName = 6;
inline constexpr int kState = 7;
inline constexpr int kLendDate = 8;
inline constexpr int kDueDate = 9;
inline constexpr int kTimesLent = 10;
inline constexpr int kTimesReserved = 11;
inline constexpr int kSource = 12;
inline constexpr int kGradeClassSeat = 13;
inline constexpr int kUserKind = 14;
inline constexpr int kMaterialKind = 15;
inline constexpr int kClassification = 16;
inline constexpr int kFileNumber = 17;
inline constexpr int kFileIndex = 18;
inline constexpr int kListPrice = 19;
inline constexpr int kPriceExTax = 20;
inline constexpr int kPriceInTax = 21;
inline constexpr int kSpare = 22;
}  // namespace col

struct LoanStatusRow {
  std::array<QString, 23> field;  // field[1..22]; field[0] unused
  const QString& operator[](int k) const { return field[static_cast<size_t>(k)]; }
  QString& operator[](int k) { return field[static_cast<size_t>(k)]; }
};

// One line per user, kept in ascending order of its text "<gradeClassSeat>,<user ID>,<ref>[,<ref>...]"; a
// ref is the source digit ("0" own, "2" borrowed) followed by the row number.
struct UserLoanLine {
  QString gradeClassSeat;
  QString userId;
  QStringList refs;
  QString Text() const;
};

class UserLoanIndex {
 public:
  void Clear();
  bool IsEmpty() const { return kept_.isEmpty(); }
  const QList<UserLoanLine>& Lines() const;
  // AddUserLoanRef: a new user's line goes to its sorted place; a known user's line gets one more ref.
  void AddUserLoanRef(const QString& sourceDigit, const QString& userId, int rowNumber,
                      const QString& gradeClassSeat);

 private:
  // The lines in the order their users came, found by user ID; `order_` gives their sorted order, `lines_`
  // the lines in it, made again when asked for after a change.
  QList<UserLoanLine> kept_;
  QHash<QString, qsizetype> byUser_;
  QList<qsizetype> order_;
  mutable QList<UserLoanLine> lines_;
  mutable bool linesStale_ = false;
};

// The loan grid as the window shows it: row 0 the header, data rows from 1; kGridColumns cells per row.
using LoanGrid = QList<QStringList>;
QStringList LoanGridHeader();
// A grid of the header and the table's rows in table order, ticks empty, followed by four empty rows.
LoanGrid GridOfTable(const QList<LoanStatusRow>& table);
// Rows from row 1 up to the first whose row number is empty.
int DataRowCount(const LoanGrid& grid);
int CountTickedRows(const LoanGrid& grid);

}  // namespace lx::overdue

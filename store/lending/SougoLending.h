#pragma once
// Lending a borrowed item (SougoFiles.h) to one of the school's users and taking it back. The loan is the
// item's loan file; the lend and the return are also counted, like a loan of the collection, in the lending
// summary of the school year (Kasiinfo.h), the user's summary (Userkasi.h), the lending history (kind 3 a
// lend, 4 a return) and, for a lend, the day's lending statistics (LendingStatistics.h), each through its
// owner under its lock. Every lend and return of a borrowed item holds the lock "sougokasi" from the look at
// the loan file to the last count, so the counts always follow the loan files. History lines of borrowed
// items carry the date with slashes:
//   KIROKU-A  <kind>,<material>,<yyyy/mm/dd>
//   KIROKU-B  <kind>,<material>,<yyyy/mm/dd>,<user ID>
// A missing summary or statistics file is not created and is skipped; the loan stands.
#include <QString>

#include <functional>

#include "store/lending/LendingContext.h"
#include "store/lending/SougoFiles.h"

namespace lx::store::lending {

// The lock of every lend and return of a borrowed item (and of the count check's count of them).
inline const QString kSougoLoanLock = QStringLiteral("sougokasi");

struct SougoLendRequest {
  QString materialNumber;
  QString receivingNumber;
  QString userId;
  QString userText;
  QString dueBack;      // register field 7
  QString dueDate;      // register field 8
  QString classNumber;  // register field 5 (913.6), for the classification group
  int grade = 0;        // the pupil's grade and class numbers (0: unknown)
  int classNumberOfUser = 0;
  SougoLoanForm form = SougoLoanForm::kTen;
};

// Classification group of a class number: its integer value divided by 100 (913.6 gives 9), 10 when empty
// or outside 0..10.
int SougoClassDigit(const QString& classNumber);
// The user kind digit of an ID (1 pupil, 2 staff, 3 general user).
int SougoUserKindNumber(const QString& userId);

// 0 lent and counted; -1 the material number cannot be a file name; -2 already on loan (nothing written);
// -3 the loan file could not be written.
int LendSougoItem(LendingContext& ctx, const SougoLendRequest& request);
// What the window says of a loan LendSougoItem refused: `lentText` for an item already on loan, else that the
// loan file could not be made; empty for a loan made.
inline const QString kSougoLoanFileFailedText = QStringLiteral("貸出ファイルが作成できません！");
QString SougoLendRefusal(int result, const QString& lentText);
// 0 returned and counted (*historyName: the loan file's new name); -1 not on loan; -2 the loan file could not
// be renamed: it is kept and nothing is counted.
int ReturnSougoItem(LendingContext& ctx, const QString& materialNumber, QString* historyName = nullptr);

// The loan as a list read earlier showed it: the borrower and the lend date (either form, slashes or not).
struct SougoLoanSeen {
  QString userId;
  QString lendDate;
};
// The overdue program's batch return of a borrowed item: under "sougokasi" the loan file is read again and
// deleted only when it is still the loan seen; `counted` then writes the history line and the counts, under
// the same lock. 0 returned; 1 returned or lent again elsewhere since the list was read (nothing written);
// -1 unsafe name; -2 the file could not be deleted; -999 the lock was not obtained.
int ReturnSougoLoanAsSeen(LendingContext& ctx, const QString& materialNumber, const SougoLoanSeen& seen,
                          const std::function<void()>& counted);

}  // namespace lx::store::lending

/*
 * Lends a borrowed item to a user and takes it back, with the loan file as the deciding record.
 * Under one lock, a lend creates the file and a return renames it, and only when that succeeds are
 * the summaries and the history written. A failed file step therefore leaves all counts alone.
 * ReturnSougoLoanAsSeen is the variant for a list read earlier: it checks that the loan is
 * unchanged, deletes the file and leaves the counting to the caller's function.
 */
#include "store/lending/SougoLending.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/Userkasi.h"

namespace lx::store::lending {
namespace {

void AppendSougoKiroku(LendingContext& ctx, int kind, const QString& material, const QString& userId) {
  const QString head = QString::number(kind) + QLatin1Char(',') + material + QLatin1Char(',') +
                       platform::Today().toString(QStringLiteral("yyyy/MM/dd"));
  AppendKirokuTexts(ctx, head, head + QLatin1Char(',') + userId);
}

// An empty path counts as missing, so the count that depends on it is skipped.
bool Exists(const QString& suitePath) { return !suitePath.isEmpty() && QFileInfo::exists(Native(suitePath)); }

// Lets "2024/05/01" from one loan form compare equal to "20240501" from the other.
QString Digits(const QString& date) {
  QString d;
  for (const QChar c : date)
    if (c.isDigit()) d += c;
  return d;
}

const QString& kSougoLock = kSougoLoanLock;

}  // namespace

int SougoClassDigit(const QString& classNumber) {
  const QString t = classNumber.trimmed();
  if (t.isEmpty()) return 10;
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Text that is not a number as a whole is judged by its leading ASCII digits: "913.6A" is read
  // as "913" and gives group 9.
  if (!ok) {
    int digits = 0;
    while (digits < t.size() && t[digits].isDigit() && t[digits].unicode() < 128) ++digits;
    if (digits == 0) return 10;
    return SougoClassDigit(t.left(digits));
  }
  // The fraction is cut before the division: 913.6 becomes 913, then 9. 1050 still gives 10, and
  // 1100 gives 11, which falls back to 10.
  const int d = static_cast<int>(v) / 100;
  return d >= 0 && d <= 10 ? d : 10;
}

int SougoUserKindNumber(const QString& userId) { return SougoUserKind(userId).toInt(); }

int LendSougoItem(LendingContext& ctx, const SougoLendRequest& r) {
  SougoLoan loan;
  loan.materialNumber = r.materialNumber;
  loan.receivingNumber = r.receivingNumber;
  loan.userId = r.userId;
  loan.userText = r.userText;
  loan.userKind = SougoUserKind(r.userId);
  loan.dueBack = r.dueBack;
  loan.lendDate = platform::Today().toString(QStringLiteral("yyyyMMdd"));
  loan.dueDate = r.dueDate;
  EnsureFolder(KasidasiFolder(ctx.rootMoved));
  // Held until the function returns, so the counts below belong to the same locked step as the
  // loan file. A lock that is not obtained is reported like a file that could not be written.
  frame::ScopedHaitaLock lock(*ctx.session, kSougoLock, frame::kLockFull);
  if (!lock.held()) return -3;
  // This must come before any count: an item already on loan is refused here, and nothing has been
  // counted for it yet.
  const int rc = CreateSougoLoanFile(ctx.rootMoved, loan, r.form);
  if (rc != 0) return rc;

  const int kind = SougoUserKindNumber(r.userId);
  const int group = SougoClassDigit(r.classNumber);
  if (Exists(KasiinfoPath(SchoolYearOf(platform::Today())))) {
    KasiinfoChange change;
    change.loans = 1;
    WriteKasiinfo(ctx, change);
  }
  if (Exists(UserkasiPath(kind, r.userId))) WriteUserkasiOnLend(ctx, kind, r.userId, 0, group, r.grade);
  AppendSougoKiroku(ctx, 3, r.materialNumber, r.userId);
  if (Exists(KtoukeiPath(SchoolYearOf(platform::Today())))) {
    // A pupil whose grade is outside 1 to 12 or class outside 1 to 99, such as the unknown grade
    // 0, is counted in these statistics as kind 2. The user's own summary above still uses kind 1.
    const bool pupilInRange = r.grade >= 1 && r.grade <= 12 && r.classNumberOfUser >= 1 && r.classNumberOfUser <= 99;
    AddKtoukeiLoan(ctx, kind == 1 && !pupilInRange ? 2 : kind, group, r.grade, r.classNumberOfUser);
  }
  return 0;
}

int ReturnSougoItem(LendingContext& ctx, const QString& material, QString* historyName) {
  frame::ScopedHaitaLock lock(*ctx.session, kSougoLock, frame::kLockFull);
  if (!lock.held()) return -2;
  SougoLoan loan;
  // The loan is read before the rename because the borrower's ID is needed for the summary and
  // history afterwards, when the file no longer has its current name.
  if (ReadSougoLoan(ctx.rootMoved, material, &loan) != 1) return -1;
  const int rc = CloseSougoLoanFile(ctx.rootMoved, material, platform::Now(), historyName);
  if (rc != 0) return rc;
  if (Exists(KasiinfoPath(SchoolYearOf(platform::Today())))) {
    KasiinfoChange change;
    change.returns = 1;
    WriteKasiinfo(ctx, change);
  }
  const int kind = SougoUserKindNumber(loan.userId);
  if (Exists(UserkasiPath(kind, loan.userId))) WriteUserkasiOnReturn(ctx, kind, loan.userId, 0, 0, 0, 0, 0);
  AppendSougoKiroku(ctx, 4, material, loan.userId);
  return 0;
}

int ReturnSougoLoanAsSeen(LendingContext& ctx, const QString& material, const SougoLoanSeen& seen,
                          const std::function<void()>& counted) {
  frame::ScopedHaitaLock lock(*ctx.session, kSougoLock, frame::kLockFull);
  if (!lock.held()) return -999;
  SougoLoan loan;
  const int on = ReadSougoLoan(ctx.rootMoved, material, &loan);
  if (on < 0) return -1;
  // Borrower and lend date must both match what the list showed; otherwise the item was returned,
  // or lent anew, in the meantime and that newer loan must not be deleted.
  if (on == 0 || loan.userId != seen.userId || Digits(loan.lendDate) != Digits(seen.lendDate)) return 1;
  if (DeleteSougoLoanFile(ctx.rootMoved, material) != 0) return -2;
  // Runs after the deletion and still inside the lock, so nothing is counted for a loan file that
  // could not be removed.
  if (counted) counted();
  return 0;
}

QString SougoLendRefusal(int result, const QString& lentText) {
  if (result == 0) return QString();
  // Only -2 means already on loan; a refused material number and a failed write share the other
  // text.
  return result == -2 ? lentText : kSougoLoanFileFailedText;
}

}  // namespace lx::store::lending

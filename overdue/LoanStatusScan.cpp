/*
 * Builds the loan table, the per-user index and the counts in one pass over the lending files,
 * followed by one over the borrowed items' loans. ScanFiles supplies records, place numbers,
 * items, users and group states; CollectLoanStatus turns them into rows and gives each indexed
 * row's number to the index through AddRef. One row counter runs through both passes, so borrowed
 * items are numbered on from the own items. A row's cells are filled before AddRef, which reads
 * the user ID and the grade-class-seat number from them.
 */
#include "overdue/LoanStatusScan.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

#include "overdue/ScanFiles.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Paths.h"
#include "store/lending/ItemsOut.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"

namespace lx::overdue {
namespace {

// A result code other than 0 leaves the user cells empty, and AddRef relies on the empty ID to
// pass over an own item's row. Staff and general users get a fixed number in place of the one from
// their file.
void FillUser(LoanStatusRow& row, int kind, const QString& id, int rc, const LoanUser& u) {
  if (rc != 0) return;
  row[col::kUserId] = id;
  row[col::kUserName] = u.name;
  if (kind == 2) {
    row[col::kUserClass] = QStringLiteral("職員");
    row[col::kGradeClassSeat] = QStringLiteral("88888");
  } else if (kind == 3) {
    row[col::kUserClass] = QStringLiteral("一般");
    row[col::kGradeClassSeat] = QStringLiteral("99999");
  } else {
    row[col::kUserClass] = u.grade + QStringLiteral("年") + u.klass + QStringLiteral("組") + u.seat + QStringLiteral("席");
    row[col::kGradeClassSeat] = u.gradeClassSeat;
  }
}

void AddRef(ScanResult& out, const QString& digit, const LoanStatusRow& row, int rowNumber) {
  // A row without a readable user has no user ID; it gets no line, so no user is given another's loan.
  if (row[col::kUserId].isEmpty()) return;
  out.index.AddUserLoanRef(digit, row[col::kUserId], rowNumber, row[col::kGradeClassSeat]);
}

// The lending files present, by number, from one listing.
QList<int> ListKasiFiles(const QString& nativeFolder) {
  QList<int> numbers;
  static const QRegularExpression re(QStringLiteral("^KASI_(\\d{1,3})$"), QRegularExpression::CaseInsensitiveOption);
  for (const QString& name : QDir(nativeFolder).entryList(QDir::Files)) {
    const auto m = re.match(name);
    if (m.hasMatch()) numbers.append(m.captured(1).toInt());
  }
  // Sorted as numbers, so file 2 comes before file 10. KASI_1 and KASI_001 both match and give 1,
  // and the duplicate is dropped so that its records are not counted twice.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

QString LoanStateText(bool lent, bool overdue, int mark, int groupStatus) {
  QString s = lent ? QStringLiteral("貸出") : QStringLiteral("未貸");
  if (overdue) s += QStringLiteral("/遅延");
  // The item's own mark goes before its copy group: "/副予" appears only when the mark is neither 1
  // nor 2. Lent, overdue, mark 0 and group status 1 give "貸出/遅延/副予".
  if (mark == 1) s += QStringLiteral("/予約");
  else if (mark == 2) s += QStringLiteral("/引当");
  else if (groupStatus == 1) s += QStringLiteral("/副予");
  return s;
}

QString SimpleLoanStateText(bool overdue, bool reserved) {
  QString s = QStringLiteral("貸出中");
  if (overdue) s += QStringLiteral("/遅延");
  if (reserved) s += QStringLiteral("/予約");
  return s;
}

ScanResult CollectLoanStatus(const ScanInput& in) {
  namespace lend = store::lending;
  ScanResult out;
  const auto log = [&in](const QString& event, const QString& message, const QString& detail) {
    if (in.log) in.log(1, event, message, detail);
  };
  int rowCounter = 0;
  const QString kasiFolder = platform::MapPath(lend::KasidasiFolder(in.rootMoved));
  // On a share every file read is a few round trips: all the files are read side by side from the start
  // (ScanFiles); the rows are made meanwhile one after another, in the files' order, as on local disk.
  platform::FileWork work(kasiFolder);
  ScanFiles reads(in.rootMoved, in.withReservations, in.classes, ListKasiFiles(kasiFolder));
  if (work.sideBySide()) reads.ReadAhead(work, kasiFolder);
  for (qsizetype x = 0; x < reads.FileCount(); ++x) {
    const KasiFile& f = reads.File(x);
    if (!f.read) continue;
    const int n = f.n;
    for (int i = 0; i < f.records; ++i) {
      const lend::KasiRecord r = lend::DecodeKasiRecord(f.bytes, i * lend::kKasiRecordSize);
      // The places may be fewer than the records; a record past their end gets 0 and is shown as
      // "---".
      const qint32 number = i < f.places.size() ? f.places[i] : 0;
      const int group = r.copyGroup > 0 && r.copyNumber > 0 ? reads.GroupStatus(r.copyGroup) : 0;
      // The flag is read as a signed byte here, so a value of 128 or more does not read as lent in
      // the state text. The count below goes by the lending store's own rule on the unsigned byte.
      const bool lent = static_cast<qint8>(r.lent) > 0;
      if (lend::IsLentFlagOut(static_cast<quint8>(r.lent))) ++out.currentLoanCount;
      // Each record adds to one of the two counts at most, and its own mark decides first: a held
      // item in a reserved group counts as held, not as reserved.
      if (r.mark == 1) {
        out.reservedItemList.append(QString::number(number));
        ++out.reservationCount;
      } else if (r.mark == 2) {
        out.heldItemList.append(QString::number(number));
        ++out.holdCount;
      } else if (group == 1) {
        out.reservedItemList.append(QString::number(number));
        ++out.reservationCount;
      }
      // Counting is finished above this line. Records that make no row, or come after the limit,
      // must still pass through it, which is why the limit below goes on with the next record and
      // does not leave the loop.
      if (!MayMakeRow(r, in.withReservations)) continue;
      if (rowCounter >= in.maxRows) {
        out.truncated = true;
        continue;
      }
      ++rowCounter;
      LoanStatusRow row;
      // Padded to four digits, so that 2 ("0002") comes before 10 ("0010") when own items' row
      // numbers are compared as text.
      row[col::kRowNumber] = QStringLiteral("%1").arg(rowCounter, 4, 10, QLatin1Char('0'));
      const QString detail = QString::number(n) + QLatin1Char('/') + QString::number(i);
      if (number >= 1) {
        row[col::kMaterialNumber] = QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
      } else if (number == -9 && !in.simpleEdition) {
        row[col::kMaterialNumber] = QStringLiteral("廃棄破棄");
        log(QStringLiteral("202010"), QStringLiteral("貸出資料廃棄破棄資料:sf/zn="), detail);
      } else {
        row[col::kMaterialNumber] = QStringLiteral("---");
        if (!in.simpleEdition) log(QStringLiteral("202010"), QStringLiteral("貸出資料登録番号不在:sf/zn="), detail);
      }
      const QString id = QString::number(r.userId);
      const auto user = reads.User(r.userKind, id);
      FillUser(row, r.userKind, id, user.first, user.second);
      if (in.simpleEdition && user.first != 0) row[col::kUserId] = kUnknownUserText;
      if (const auto item_ = f.items.constFind(i); item_ != f.items.cend()) {
        const ItemFields& item = item_.value();
        row[col::kTitle] = item.title;
        row[col::kMaterialKind] = QString::number(item.kindDigit);
        // The simple edition shows a missing classification as nothing.
        row[col::kClassification] = in.simpleEdition && item.classificationMissing ? QString() : item.classification;
        row[col::kListPrice] = item.listPrice;
        row[col::kPriceExTax] = item.priceExTax;
        row[col::kPriceInTax] = item.priceInTax;
      }
      // An item due today is not overdue yet. A due date of 0 is less than any real date, so the
      // full edition has to rule it out first, while the simple one lets it count.
      const bool overdue = in.simpleEdition ? r.dueDate < in.today : r.dueDate != 0 && r.dueDate < in.today;
      row[col::kState] = in.simpleEdition ? SimpleLoanStateText(overdue, r.mark > 0) : LoanStateText(lent, overdue, r.mark, group);
      row[col::kLendDate] = FormatYmdText(QString::number(r.lendDate));
      row[col::kDueDate] = FormatYmdText(QString::number(r.dueDate));
      row[col::kTimesLent] = QString::number(r.timesLent);
      row[col::kTimesReserved] = QString::number(r.timesReserved);
      row[col::kSource] = QStringLiteral("1");
      row[col::kUserKind] = QString::number(r.userKind);
      row[col::kFileNumber] = QString::number(n);
      row[col::kFileIndex] = QString::number(i);
      // Clears columns 5 to 14, from the affiliation to the user kind, state and dates included.
      // It has to follow the assignments above, or they would fill the cells again.
      if (in.simpleEdition && user.first != 0)
        for (int k = col::kUserClass; k <= col::kUserKind; ++k) row[k].clear();
      // The simple edition has written "不明" as the user ID, which AddRef's test for an empty ID
      // would let through; without this condition such loans would share one index line.
      if (user.first == 0 || !in.simpleEdition) AddRef(out, QStringLiteral("0"), row, rowCounter);
      out.table.append(std::move(row));
    }
  }

  // Borrowed items lent to own users, in both forms of their loan files.
  const QList<lend::SougoLoan>& sougoLoans = reads.SougoLoans();
  out.currentLoanCount += static_cast<int>(sougoLoans.size());  // items out count every borrowed item's loan
  for (const lend::SougoLoan& loan : sougoLoans) {
    const QString id = loan.userId;
    const bool kindOk = !id.isEmpty() && (id[0] == QLatin1Char('1') || id[0] == QLatin1Char('2') || id[0] == QLatin1Char('3'));
    if (in.simpleEdition) {
      // Counted before the ID is looked at, so a skipped loan leaves a gap in the row numbers. The
      // full edition counts only the loans it lists.
      ++rowCounter;
      if (!kindOk) continue;
    } else {
      if (!kindOk) continue;
      if (rowCounter >= in.maxRows) {
        out.truncated = true;
        // Leaving the loop is enough here, as the loans were added to the count before it began.
        break;
      }
      ++rowCounter;
    }
    const int kind = id[0].unicode() - '0';
    LoanStatusRow row;
    row[col::kRowNumber] = QString::number(rowCounter);
    row[col::kMaterialNumber] = loan.materialNumber;
    row[col::kTitle] = QStringLiteral("(*他館)") + reads.SougoTitle(loan.materialNumber);
    const auto user = reads.User(kind, id);
    FillUser(row, kind, id, user.first, user.second);
    const bool overdue = platform::FieldInt(loan.dueDate) < in.today;
    if (in.simpleEdition && user.first != 0) {
      row[col::kUserId] = kUnknownUserText;
    } else {
      // FillUser leaves the ID empty when the user file cannot be read; the full edition writes it
      // all the same, so AddRef accepts the row and the index line begins with an empty
      // grade-class-seat number.
      row[col::kUserId] = id;
      if (!in.simpleEdition && user.first != 0 && kind == 1) row[col::kUserClass] = QStringLiteral("年組席");
      row[col::kUserName] = user.second.name;
      row[col::kState] = in.simpleEdition ? SimpleLoanStateText(overdue, false) : LoanStateText(true, overdue, 0, 0);
      row[col::kLendDate] = FormatYmdText(loan.lendDate);
      row[col::kDueDate] = FormatYmdText(loan.dueDate);
      row[col::kSource] = QStringLiteral("3");
      row[col::kUserKind] = QString(id[0]);
    }
    row[col::kMaterialKind] = QStringLiteral("1");
    row[col::kClassification] = QStringLiteral("000");
    // The index marks a borrowed item with "2", although the row's source cell holds "3".
    if (user.first == 0 || !in.simpleEdition) AddRef(out, QStringLiteral("2"), row, rowCounter);
    out.table.append(std::move(row));
  }
  return out;
}

}  // namespace lx::overdue

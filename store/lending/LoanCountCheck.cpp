#include "store/lending/LoanCountCheck.h"

#include <QDir>

#include <functional>
#include <map>
#include <memory>
#include <array>
#include <vector>

#include "frame/HaitaLock.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "store/collection/PlaceSlots.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/HistoryExtraction.h"
#include "store/lending/ItemsOut.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/SougoLending.h"
#include "store/lending/Userkasi.h"
#include "store/lending/UserkasiFormat.h"
#include "store/lending/YoyakuFiles.h"

namespace lx::store::lending {

QString LoanCountResult::MismatchText() const {
  return QStringLiteral("予約ファイル数と貸出記録データの予約数が一致しません！\n    予約ファイル数=%1\n    "
                        "予約データ数=%2\n複本に予約がある場合、予約ファイル数と予約データ数が一致しない場合があります。")
      .arg(files)
      .arg(reserved);
}

namespace {

// Items out (by borrower), reservation marks and holds of every lending file, each read once, whole; the holds
// ending today and those past their deadline listed ("<file>,<record>,<holder>,<deadline>").
void CountLendingFiles(const QString& folder, const QList<QPair<int, QString>>& files, int today, LoanCountResult& res,
                       std::map<qint64, int>& outByUser, std::map<int, QList<int>>& heldPlaces) {
  QByteArray bytes;
  for (const auto& [fileNumber, name] : files) {
    if (!platform::ReadWholeFile(folder + QLatin1Char('/') + name, bytes)) {
      ++res.filesSkipped;
      continue;
    }
    ++res.filesRead;
    const int records = static_cast<int>(qMin<qsizetype>(bytes.size() / kKasiRecordSize, kKasiRecordsUsed));
    const char* data = bytes.constData();
    for (int i = 0; i < records; ++i) {
      const char* rec = data + static_cast<qsizetype>(i) * kKasiRecordSize;
      if (IsLentFlagOut(static_cast<quint8>(rec[kasi::kLent]))) {
        ++res.itemsOut;
        ++outByUser[qFromLittleEndian<qint64>(rec + kasi::kUserId)];
      }
      const quint8 mark = static_cast<quint8>(rec[kasi::kMark]);
      if (mark == 1) {
        ++res.reserved;
      } else if (mark == 2) {
        ++res.held;
        heldPlaces[fileNumber] << i;
        const int deadline = qFromLittleEndian<qint32>(rec + kasi::kDueDate);
        if (deadline <= today) {
          const QString line = QStringLiteral("%1,%2,%3,%4")
                                   .arg(fileNumber)
                                   .arg(i)
                                   .arg(qFromLittleEndian<qint64>(rec + kasi::kUserId))
                                   .arg(deadline);
          (deadline == today ? res.holdsEndingToday : res.expiredHolds) << line;
        }
      }
    }
  }
}

// The held items whose reservation list is still there: a hold that took the last reserver deleted the list.
int CountHeldWithList(const std::map<int, QList<int>>& heldPlaces, const QSet<int>& listed) {
  int n = 0;
  for (const auto& [placeFile, records] : heldPlaces) {
    QList<qint32> entries;
    store::ReadSentoryFile(placeFile, entries);  // a damaged file gives the entries it holds, a missing one none
    for (const int r : records)
      if (r < entries.size() && listed.contains(entries[r])) ++n;
  }
  return n;
}

// The lend lines (kinds 1 and 10) of `schoolYear`'s lending history (tree B), each given as its date's month
// and day and its user ID, as the lending statistics' recount reads them.
void ForEachHistoryLend(int schoolYear, const std::function<void(int, int, const QString&)>& lend) {
  const QString folder = Native(KirokuFolder(u'B', schoolYear));
  for (int m = 1; m <= 12; ++m) {
    QByteArray bytes;
    if (!platform::ReadWholeFile(folder + u'/' + QString::number(m) + QStringLiteral(".txt"), bytes)) continue;
    for (const QString& line : platform::FromUtf16Le(bytes).split(u'\n')) {
      if (!line.startsWith(u'1')) continue;
      const QStringList f = line.trimmed().split(u',');
      if (f.size() != 4) continue;
      const int date = f[2].toInt();
      const int month = date / 100 % 100, day = date % 100;
      if (month < 1 || month > 12 || day < 1 || day > 31) continue;
      lend(month, day, f[3]);
    }
  }
}

// The loans of each day slot of `schoolYear` in its lending history.
std::array<qint16, kKasiinfoDays> DayLoansOfHistory(int schoolYear) {
  std::array<qint16, kKasiinfoDays> loans{};
  ForEachHistoryLend(schoolYear, [&loans](int month, int day, const QString&) {
    qint16& n = loans[static_cast<size_t>((month - 1) * 31 + day)];
    if (n < 32767) ++n;
  });
  return loans;
}

// The row of a borrower's summary his loans of this school year count in: a pupil's grade (from his user file),
// 1 for staff and general users; 0 when it cannot be told.
int SummaryGrade(const QString& userId) {
  QString grade, klass;
  const int rc = UserGradeAndClass(userId, grade, klass);
  if (rc == 20 || rc == 30) return 1;
  const int g = grade.toInt();
  return rc == 0 && g >= 1 && g <= 12 ? g : 0;
}

// A lend cut off between its record (with its history lines) and the borrower's summary left that loan out of
// the summary, its items out too. For each borrower the records show with more items out than his summary, the
// loans of this school year's history his summary's months are short of are added, at most as many as his items
// out are short: to the month, to his loans in all and to the unknown classification (the history names none),
// each summary file changed under its folder's lock, each borrower's change logged. The loans added; -1 when a
// summary could not be read or written (the others are still corrected).
int AddUncountedUserLoans(LendingContext& ctx, const std::map<qint64, int>& outByUser) {
  std::map<QString, std::array<int, 13>> lendsByUser;  // by user ID, by calendar month
  ForEachHistoryLend(SchoolYearOf(platform::Today()), [&](int month, int, const QString& id) {
    const auto out = outByUser.find(id.toLongLong());
    if (out != outByUser.end() && out->second > 0) ++lendsByUser[id][static_cast<size_t>(month)];
  });
  std::map<QString, QStringList> byLock;  // the borrowers of each summary file
  for (const auto& [id, months] : lendsByUser) {
    const int kind = id.left(1).toInt();
    if (!UserkasiPath(kind, id).isEmpty() && UserkasiNumber(id) >= kUserkasiFirstUser &&
        UserkasiNumber(id) <= kUserkasiLastUser)
      byLock[UserkasiLockName(kind, id)] << id;
  }
  int added = 0;
  bool failed = false;
  for (const auto& [lockName, ids] : byLock) {
    const int kind = ids.first().left(1).toInt();
    const QString native = Native(UserkasiPath(kind, ids.first()));
    if (!FileExists(native)) continue;
    frame::ScopedHaitaLock lock(*ctx.session, lockName, frame::kLockFull);
    if (!lock.held()) {
      failed = true;
      continue;
    }
    for (const QString& id : ids) {
      const qint64 offset = static_cast<qint64>(UserkasiNumber(id)) * kUserkasiRecordSize;
      QByteArray bytes;
      if (ReadRecordAt(native, offset, kUserkasiRecordSize, bytes) != RecordIo::Done) {
        failed = true;
        continue;
      }
      UserkasiRecord r = DecodeUserkasi(bytes);
      int shortOut = outByUser.at(id.toLongLong()) - r.out();
      const int grade = shortOut > 0 ? SummaryGrade(id) : 0;
      if (grade == 0) continue;
      const int before = r.loans();
      for (int m = 1; m <= 12 && shortOut > 0; ++m) {
        qint16& cell = r.words[static_cast<size_t>(userkasi::GradeMonthWord(grade, m))];
        const int d = qMin(lendsByUser[id][static_cast<size_t>(m)] - cell, shortOut);
        if (d <= 0) continue;
        cell = static_cast<qint16>(cell + d);
        r.words[userkasi::kLoans] = static_cast<qint16>(qMin(32767, r.loans() + d));
        qint16& unknown = r.words[static_cast<size_t>(userkasi::kGroup0 + 10)];
        unknown = static_cast<qint16>(qMin(32767, unknown + d));
        shortOut -= d;
      }
      if (r.loans() == before) continue;
      if (WriteRecordAt(native, offset, EncodeUserkasi(r)) != RecordIo::Done) {
        failed = true;
        continue;
      }
      added += r.loans() - before;
      ctx.log.Op(1, QStringLiteral("201125"), QStringLiteral("利用者の貸出累計を修正"),
                 QStringLiteral("%1 %2→%3").arg(id).arg(before).arg(r.loans()));
    }
  }
  return failed ? -1 : added;
}

}  // namespace

LoanCountResult VerifyLoanCounts(LendingContext& ctx, LoanCountLog log) {
  LoanCountResult res;
  std::map<qint64, int> outByUser;
  const int today = DateNumber(platform::Today());

  // Every commit holds its lending file's lock from the record to its last count: with all of them held, the
  // records and the totals read here are never between a commit's record and its counts. Loans of borrowed
  // items are counted as items out too, under the lock their lends and returns take.
  const LendingLocks locks(*ctx.session, ctx.rootMoved);
  const QString& folder = locks.folder();
  const QList<QPair<int, QString>>& files = locks.files();
  ReadKasiinfo(ctx);
  if (!locks.held()) {
    res.writeResult = -999;
    ctx.log.Detail(9, QStringLiteral("201125"), QStringLiteral("貸INFO更新:検査"), QString::number(res.writeResult));
    return res;
  }
  std::map<int, QList<int>> heldPlaces;
  CountLendingFiles(folder, files, today, res, outByUser, heldPlaces);

  for (const SougoLoan& loan : ListSougoLoans(ctx.rootMoved)) {
    ++res.itemsOut;
    bool ok = false;
    const qint64 id = loan.userId.toLongLong(&ok);
    if (ok) ++outByUser[id];
  }

  const YoyakuFileCount yoyaku = ListYoyakuFiles(ctx.rootMoved);
  res.files = yoyaku.total();
  res.groupFiles = yoyaku.groupFiles;
  res.itemsOutBefore = ctx.itemsOutShown;
  res.reservationsBefore = ctx.reservationsNowShown;

  // A figure counted under locks another terminal has taken over meanwhile is not written.
  if (!locks.StillHeld()) {
    res.writeResult = -999;
    ctx.log.Detail(9, QStringLiteral("201125"), QStringLiteral("貸INFO更新:検査"), QString::number(res.writeResult));
    return res;
  }
  KasiinfoChange change;
  change.itemsOut = res.itemsOut;
  change.recountReservationsNow = true;  // the lists as they are under the summary's lock
  // Items out that were wrong mean a commit may have been cut off before the totals (they are written last):
  // its loan is in the history, and the loans the summary is short of are added, day by day. Under every
  // lending file's lock no commit is between its history line and its totals, so the history read here and
  // the summary read under its own lock count the same loans.
  std::array<qint16, kKasiinfoDays> history{};
  if (res.itemsOut != res.itemsOutBefore) {
    history = DayLoansOfHistory(SchoolYearOf(platform::Today()));
    change.dayLoansFound = &history;
    change.loansAdded = &res.loansAdded;
  }
  res.writeResult = WriteKasiinfo(ctx, change);
  if (res.writeResult != 0) res.loansAdded = 0;
  if (res.writeResult != 0) {
    // The figures shown still follow the count.
    ctx.itemsOutShown = res.itemsOut;
    ctx.reservationsNowShown = res.files;
  } else {
    res.files = ctx.reservationsNowShown;
  }
  res.itemsOutCorrected = res.itemsOutBefore != res.itemsOut;
  res.reservationsCorrected = res.reservationsBefore != ctx.reservationsNowShown;
  if (log == LoanCountLog::SimpleCounter) {
    if (res.itemsOutCorrected) ctx.log.Detail(1, QStringLiteral("602039"), QStringLiteral("貸出数修正"), QStringLiteral("--"));
    if (res.reservationsCorrected)
      ctx.log.Detail(1, QStringLiteral("602040"), QStringLiteral("予約数修正"), QStringLiteral("--"));
    ctx.log.Detail(8, QStringLiteral("602041"), QStringLiteral("Kasiinfo記録結果"), QString::number(res.writeResult));
  } else {
    // A corrected figure is a count some writer lost or added: the operation log keeps what was changed.
    const auto logCorrection = [&ctx](const QString& message, int before, int after) {
      ctx.log.Op(1, QStringLiteral("201125"), message, QStringLiteral("%1→%2").arg(before).arg(after));
    };
    if (res.itemsOutCorrected) logCorrection(QStringLiteral("現在の貸出数を修正"), res.itemsOutBefore, res.itemsOut);
    if (res.loansAdded > 0)
      logCorrection(QStringLiteral("貸出累計を修正"), ctx.kasiinfo.kasirui - res.loansAdded, ctx.kasiinfo.kasirui);
    if (res.reservationsCorrected)
      logCorrection(QStringLiteral("現在の予約数を修正"), res.reservationsBefore, ctx.reservationsNowShown);
    ctx.log.Detail(9, QStringLiteral("201125"), QStringLiteral("貸INFO更新:検査"), QString::number(res.writeResult));
  }
  // Totals that were wrong mean a commit may have been cut off between a lending record and the totals, so
  // the borrowers' summaries are recounted too (a commit writes the totals last).
  if (res.itemsOutCorrected && locks.StillHeld()) {
    res.userLoansAdded = AddUncountedUserLoans(ctx, outByUser);
    res.summariesCorrected = RepairUserkasiItemsOut(ctx, outByUser);
  }

  // Every reserved item has its list, and a held item one only while reservers wait behind the hold; group
  // lists stand for several items, so with one of them the figures are not compared.
  res.heldWithList = res.groupFiles == 0 ? CountHeldWithList(heldPlaces, yoyaku.itemNumbers) : 0;
  res.mismatch = res.groupFiles == 0 && res.reserved + res.heldWithList != yoyaku.itemFiles;
  return res;
}

}  // namespace lx::store::lending

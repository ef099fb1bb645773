#include "circulation/LendCommit.h"

#include <QFileInfo>

#include <optional>

#include "circulation/LendReservation.h"
#include "circulation/WorkLines.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/Userkasi.h"
#include "store/lending/YoyakuFiles.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/ReservationFiles.h"
#include "store/users/MypageFile.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

namespace {

enum Pass { kNormal = 0, kCopy = 1, kHold = 2, kCopyHold = 3 };

struct PassTexts {
  const char* headEvent;
  const char* head;
  const char* writeEvent;
  const char* write;
  const char* failEvent;
  const char* fail;
  const char* ktoukeiEvent;
  const char* ktoukei;
  const char* ttkEvent;
  const char* ttk;
  const char* mypageEvent;
  const char* mypage;
  const char* hukuEvent;
};

// The simple counter's one pass (it has no copies or holds of its own).
const PassTexts kSimplePass = {"", "", "201030", "貸出記録結果", "602032", "貸出記録失敗", "201048", "利用者貸出統計結果",
                               "201049", "図書貸出統計結果", "602035", "マイページ記録", ""};

const PassTexts kPass[4] = {
    {"201131", "貸出処理：通常処理", "201076", "貸出記録結果", "201080", "貸出記録失敗", "201077", "利用者統計記録結果",
     "201078", "図書統計記録結果", "201079", "マイページ記録", ""},
    {"201132", "貸出処理：副本処理", "201081", "貸出記録結果(副本)", "201086", "貸出記録失敗(副本)", "201082",
     "利用者統計記録結果(副本)", "201083", "図書統計記録結果(副本)", "201085", "マイページ記録(副本)", "201084"},
    {"201133", "貸出処理：引当処理", "201087", "貸出記録結果(引当)", "201091", "貸出記録失敗", "201088",
     "利用者統計記録結果(引当)", "201089", "図書統計記録結果(引当)", "201090", "マイページ記録(引当)", ""},
    {"201134", "貸出処理：複本引当処理", "201092", "貸出記録結果", "201097", "貸出記録失敗", "201093",
     "利用者統計記録結果(副本引当)", "201094", "図書統計記録結果(副本引当)", "201096", "マイページ記録(副本引当)",
     "201095"},
};

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString BuildMypageNote(const QString& line) {
  const qsizetype b = line.indexOf(QStringLiteral("//"));
  if (b < 0) return line + QStringLiteral(",--");
  const QString head = line.left(b);
  const QString rest = line.mid(b + 2);
  const qsizetype c = rest.indexOf(QStringLiteral("//"));
  if (c < 0) return line + QLatin1Char(',') + head;
  return rest.left(c) + QLatin1Char(',') + head;
}

QString MypageReadingRecord(const QString& dateText, const QString& line) {
  const QString note = BuildMypageNote(line);
  const qsizetype comma = note.lastIndexOf(QLatin1Char(','));
  return QStringLiteral("9,") + dateText + QLatin1Char(',') + note.mid(comma + 1) + QLatin1Char(',') +
         note.left(comma);
}

namespace {

// Why the commit refused a line: the item changed on another terminal since it was scanned.
QString RefusalText(const QString& text, int materialNumber) {
  return text + QStringLiteral("\n資料番号：") + QString::number(materialNumber).rightJustified(6, QLatin1Char('0'));
}

}  // namespace

LendCommitResult CommitLendBatch(CirculationDesk& desk) {
  lending::LendingContext& lc = *desk.lending;
  resv::CounterContext& cc = *desk.counter;
  LendCommitResult out;
  LendBatch& batch = desk.CLBkasisiryou;
  // Every loan of the batch goes to the borrower the batch was started for.
  const LendBorrower borrower = batch.borrower;

  lc.userId = borrower.idText;
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, QStringLiteral("201074"), QStringLiteral("④貸出処理：開始"), QString::number(batch.size()));
  if (batch.isEmpty()) {
    desk.privacy.enabled = false;
    desk.privacy.ticks = 0;
    desk.privacy.pageMark = 0;
    return out;
  }
  lending::ReadKasiinfo(lc);

  // The my page of the borrower, when reading records are kept for him.
  // The reading records of this commit, added to the borrower's my page at the end.
  QStringList mypageRecords;
  bool mypageOn = false;
  QString mypagePath;
  if (!borrower.account.isEmpty()) {
    mypagePath = store::users::MypageFilePath(borrower.account, borrower.idText);
    if (!mypagePath.isEmpty() && QFileInfo::exists(platform::MapPath(mypagePath))) {
      // Only whether reading records are kept: the records of this commit are added to the page at the end.
      QStringList page;
      store::users::LoadMypageFile(mypagePath, page);
      mypageOn = !page.isEmpty() && page.front() == QLatin1String("0,1");
    }
  }

  int userkasiWorst = 0;
  int kasiinfoWorst = 0;
  for (int pass = kNormal; pass <= kCopyHold; ++pass) {
    if (pass > kNormal && batch.isEmpty()) break;
    const PassTexts& t = desk.simpleEdition ? kSimplePass : kPass[pass];
    if (!desk.simpleEdition) desk.Log(1, Q(t.headEvent), Q(t.head), QString::number(batch.size()));
    for (qsizetype i = batch.size() - 1; i >= 0; --i) {
      lc.registrationNumber.clear();
      const LendLine item = batch.lines[i];
      const QString& line = item.text;
      if (pass == kNormal)
        desk.Log(9, QStringLiteral("201075"), QStringLiteral("処理：データ ") + QString::number(i), WorkLineLogHead(line));
      const int linePass = desk.simpleEdition ? kNormal
                           : item.held ? (item.copyGroup > 0 ? kCopyHold : kHold)
                                       : (item.copyGroup > 0 ? kCopy : kNormal);
      if (linePass != pass) continue;
      const int classGroup = WorkLineClassGroup(line);
      const int placeFile = item.placeFile;
      const int placeRecord = item.placeRecord;
      const QString place = QString::number(placeFile * 1000 + placeRecord);
      if (placeFile < 0 || placeRecord < 0) {
        // An unregistered book lent without registration has no lending record to write.
        desk.Log(1, Q(t.failEvent), Q(t.fail), place);
        ++out.failed;
        batch.removeAt(i);
        continue;
      }

      frame::ScopedHaitaLock lock(*desk.session, QStringLiteral("counter") + QString::number(placeFile),
                                  frame::kLockFull);
      if (!lock.held()) continue;
      const QString head = WorkLineHead(line);
      lc.registrationNumber = head;
      int group = item.copyGroup;
      int copy = item.copyNumber;

      // The material as the collection holds it now, under the lock a discard takes to check that the item
      // is not lent: one discarded or renumbered on another terminal since the scan is not lent. A slot that
      // cannot be read leaves the line.
      const int registered = store::RegisteredAt(item.materialNumber, placeFile, placeRecord);
      if (registered < 0) continue;
      if (registered == 0) {
        desk.Log(1, QStringLiteral("201145"), QStringLiteral("貸出処理：他端末で変更"), place);
        out.refusals << RefusalText(kLendDiscardedElsewhereText, item.materialNumber);
        ++out.refused;
        batch.removeAt(i);
        continue;
      }
      // The lending record as it is now, under its lock: the item must still be free, and a reservation
      // made or a hold placed since the scan must still let this borrower have it.
      const int lent = lending::ReadKasiRecord(lc, placeFile, placeRecord);
      if (lent == 1) {
        desk.Log(1, QStringLiteral("201145"), QStringLiteral("貸出処理：他端末で変更"), place);
        if (lc.currentUserId != borrower.id) out.refusals << RefusalText(kLendTakenElsewhereText, item.materialNumber);
        ++out.refused;
        batch.removeAt(i);
        continue;
      }
      LendReservationCheck check;
      if (!desk.simpleEdition)
        check = CheckLendReservation(desk, item.materialNumber, borrower.id, lent >= 0, lent < 0 ? 0 : lent);
      if (!check.allowed) {
        desk.Log(1, QStringLiteral("201145"), QStringLiteral("貸出処理：他端末で変更"), place);
        out.refusals << RefusalText(kLendReservedElsewhereText, item.materialNumber);
        ++out.refused;
        batch.removeAt(i);
        continue;
      }
      // The reservation list of a reserved item changes under its own lock, taken after the item's.
      std::optional<frame::ScopedHaitaLock> listLock;
      if (check.reserved) {
        listLock.emplace(*desk.session, resv::YoyakuLockName(check.listKind, check.listNumber), frame::kLockFull);
        if (!listLock->held()) continue;
      }
      if (check.reserved && check.waiting > 0 && check.firstWaiting == borrower.id) {
        // The borrower's own reservation leaves the queue (nothing is taken while a hold exists: the
        // clean-up below ends the hold).
        if (resv::UpdateYoyakuEntry(cc, check.listNumber, check.listKind, 1) == 0) {
          // The list ended: the summary counts the lists again now, while the item's lock keeps a backup and
          // the count check from seeing the list gone and the summary not yet changed.
          lending::KasiinfoChange change;
          change.recountReservationsNow = true;
          const int totals = lending::WriteKasiinfo(lc, change);
          if (totals < 0 && kasiinfoWorst == 0) kasiinfoWorst = totals;
        }
      }

      // The simple counter keeps the copy fields the lending record holds (the counter's copy groups).
      if (desk.simpleEdition && lent >= 0) {
        group = lc.currentCopyGroup;
        copy = lc.currentCopyNumber;
      }
      // A reserved item goes to its reserver: its mark is cleared before the loan is written (the holder and
      // dates stay until the loan replaces them).
      if (check.reserved) lending::ForceKasiRecord(lc, 0, 0, 0, placeFile, placeRecord);
      const int written = lending::WriteKasiRecord(lc, borrower.kind, borrower.id, placeFile, placeRecord,
                                                   lending::kKasiLendOrReturn, group, copy);
      desk.Log(9, Q(t.writeEvent), Q(t.write), QString::number(written));
      if (written < 0) {
        desk.Log(1, Q(t.failEvent), Q(t.fail), place);
        ++out.failed;
        continue;  // the line stays, so the operator is told
      }
      ++out.written;

      if (check.reserved) {
        int left = 0, summary = 0;
        if (resv::LoadYoyakuFile(cc, check.listKind, check.listNumber) == 0) left = resv::ClearFulfilledYoyaku(cc, &summary);
        if (summary < 0 && kasiinfoWorst == 0) kasiinfoWorst = summary;
        lending::ForceKasiRecord(lc, -1, check.listKind == resv::kYoyakuItemKind && left > 0 ? 1 : 0, 0, placeFile,
                                 placeRecord);
        resv::RemoveHikiateNotice(cc, head, borrower.idText);
      }

      const QDate today = platform::Today();
      const int daySlot = lending::DaySlotOf(today);
      const int ktoukei = lending::AddKtoukeiLoan(lc, borrower.kind, classGroup, borrower.grade, borrower.classNumber);
      desk.Log(9, Q(t.ktoukeiEvent), Q(t.ktoukei),
               QStringLiteral("%1//%2/%3/%4/%5/%6")
                   .arg(ktoukei).arg(borrower.kind).arg(daySlot).arg(classGroup).arg(borrower.grade)
                   .arg(borrower.classNumber));
      const int ttk = lending::AddTtkLoan(lc, placeFile, placeRecord);
      const QString ttkDetail = QStringLiteral("%1//%2/%3").arg(ttk).arg(placeFile).arg(placeRecord);
      desk.Log(9, Q(t.ttkEvent), Q(t.ttk), ttkDetail);

      // The borrower's summary counts the loan as the file holds it now (under its folder's lock).
      const int userkasi = lending::WriteUserkasiOnLend(lc, borrower.kind, borrower.idText, 0, classGroup, borrower.grade);
      if (userkasi < 0 && userkasiWorst == 0) userkasiWorst = userkasi;
      // The school's totals count the loan last, while the record's lock is still held: a return of the same
      // item on another terminal is always counted after it, and a commit cut off before this line leaves
      // totals the start-up count check finds wrong, which then also corrects the summaries.
      lending::KasiinfoChange one;
      one.loans = 1;
      const int totals = lending::WriteKasiinfo(lc, one);
      if (totals < 0 && kasiinfoWorst == 0) kasiinfoWorst = totals;

      if (!desk.simpleEdition && (pass == kCopy || pass == kCopyHold) && group > 0 && copy > 0) {
        const int huku = resv::UpdateHukuhonGroup(cc, 1, -1, 0, group, copy);
        if (huku < 0)
          desk.Log(1, Q(t.hukuEvent), QStringLiteral("複本貸出記録失敗"), QString::number(group - 10000 * huku));
      }

      if (mypageOn) {
        mypageRecords << MypageReadingRecord(lending::MakeCounterToday(today).dateText, line);
        if (pass == kNormal) desk.OpLog(9, Q(t.mypageEvent), Q(t.mypage), ttkDetail);
        else desk.Log(9, Q(t.mypageEvent), Q(t.mypage), ttkDetail);
      }
      batch.removeAt(i);
    }
  }

  out.kasiinfoResult = kasiinfoWorst;
  out.userkasiResult = userkasiWorst;
  if (desk.simpleEdition) {
    desk.Log(8, QStringLiteral("602033"), QStringLiteral("Kasiinfo記録結果"), QString::number(out.kasiinfoResult));
    desk.Log(8, QStringLiteral("602034"), QStringLiteral("userkasi記録結果"), QString::number(userkasiWorst));
  } else {
    desk.Log(9, QStringLiteral("201098"), QStringLiteral("貸INFO更新:貸出"), QString::number(out.kasiinfoResult));
    desk.Log(9, QStringLiteral("201099"), QStringLiteral("USERkasi記録:貸出"), QString::number(userkasiWorst));
  }
  if (out.written > 0 && desk.userId == borrower.id) desk.userLoanCount = lc.userkasi[0].out();

  if (!mypageRecords.isEmpty()) {
    // The page as it is now, under its lock: what the kiosk or another terminal wrote since it was read stays.
    frame::ScopedHaitaLock pageLock(*desk.session, store::users::MypageLockName(borrower.account, borrower.idText),
                                    frame::kLockSettings);
    QStringList page;
    if (pageLock.held() && store::users::LoadMypageFile(mypagePath, page) == 0 && !page.isEmpty() &&
        page.front() == QLatin1String("0,1")) {
      page << mypageRecords;
      store::users::SaveMypage(mypagePath, page);
    }
    desk.Log(9, QStringLiteral("201100"), QStringLiteral("マイページ記録更新"), mypagePath);
  }
  if (out.kasiinfoResult < 0 || userkasiWorst < 0)
    out.refusals << kLendCountsFailedText.arg(out.kasiinfoResult < 0 ? out.kasiinfoResult : userkasiWorst);
  out.left = static_cast<int>(batch.size());
  if (out.left > 0) {
    out.message = kLendLeftOverText;
    desk.Log(1, desk.simpleEdition ? QStringLiteral("201046") : QStringLiteral("201140"),
             QStringLiteral("貸出処理：未処理あり"), QString::number(out.left));
  }
  desk.Log(1, QStringLiteral("201101"), QStringLiteral("貸出処理：終了"), QString());
  return out;
}

}  // namespace lx::circulation

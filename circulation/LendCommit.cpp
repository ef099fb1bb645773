#include "circulation/LendCommit.h"

#include <QFileInfo>

#include "circulation/WorkLines.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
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

int PassOf(const WorkLineMarks& m) {
  if (m.held) return m.copy() ? kCopyHold : kHold;
  return m.copy() ? kCopy : kNormal;
}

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

LendCommitResult CommitLendBatch(CirculationDesk& desk) {
  lending::LendingContext& lc = *desk.lending;
  resv::CounterContext& cc = *desk.counter;
  LendCommitResult out;
  QStringList& list = desk.CLBkasisiryou;

  lc.userId = desk.Ekasiuserbar;
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, QStringLiteral("201074"), QStringLiteral("④貸出処理：開始"), QString::number(list.size()));
  desk.CopyGroupNumber = 0;
  desk.CopyNumberInGroup = 0;
  if (list.isEmpty()) {
    desk.privacy.enabled = false;
    desk.privacy.ticks = 0;
    desk.privacy.pageMark = 0;
    return out;
  }
  lending::ReadKasiinfo(lc);

  // The my page of the user, when reading records are kept for him.
  desk.LBmypage.clear();
  desk.mypageOn = false;
  desk.mypageCount = 0;
  QString mypagePath;
  const QString account = cc.user.account;
  if (!account.isEmpty()) {
    mypagePath = store::users::MypageFilePath(account, desk.Ekasiuserbar);
    if (!mypagePath.isEmpty() && QFileInfo::exists(platform::MapPath(mypagePath))) {
      store::users::LoadMypageFile(mypagePath, desk.LBmypage);
      desk.mypageOn = !desk.LBmypage.isEmpty() && desk.LBmypage.front() == QLatin1String("0,1");
    }
  }

  // Taken when each item is lent, so a commit running past midnight counts the new day.
  int userkasiWorst = 0;
  bool holdLineWritten = false;
  for (int pass = kNormal; pass <= kCopyHold; ++pass) {
    if (pass > kNormal && list.isEmpty()) break;
    const PassTexts& t = kPass[pass];
    desk.Log(1, Q(t.headEvent), Q(t.head), QString::number(list.size()));
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
      lc.registrationNumber.clear();
      const QString line = list[i];
      if (line.isEmpty()) continue;
      if (pass == kNormal)
        desk.Log(9, QStringLiteral("201075"), QStringLiteral("処理：データ ") + QString::number(i), WorkLineLogHead(line));
      const QStringList fields = platform::SplitCommaText(line);
      const WorkLineMarks marks = ReadWorkLineMarks(fields, 3);
      if (PassOf(marks) != pass) continue;
      const int classGroup = WorkLineClassGroup(line);
      if (fields.size() < 3 || fields[1].isEmpty() || fields[2].isEmpty()) continue;
      const int placeFile = platform::FieldInt(fields[1]);
      const int placeRecord = platform::FieldInt(fields[2]);
      const QString place = QString::number(placeFile * 1000 + placeRecord);

      frame::ScopedHaitaLock lock(*desk.session, QStringLiteral("counter") + QString::number(placeFile),
                                  frame::kLockFull);
      if (!lock.held()) continue;
      const QString head = WorkLineHead(line);
      lc.registrationNumber = line.contains(QStringLiteral("//"))
                                  ? head
                                  : QStringLiteral("%1/%2").arg(placeFile).arg(placeRecord);
      int group = 0, copy = 0;
      if (marks.copy() && ParseCopyGroupRef(marks.copyField, group, copy) != 0) group = copy = 0;
      desk.CopyGroupNumber = group;
      desk.CopyNumberInGroup = copy;

      const int written = lending::WriteKasiRecord(lc, desk.userKind, desk.userId, placeFile, placeRecord,
                                                   lending::kKasiLendOrReturn, group, copy);
      desk.Log(9, Q(t.writeEvent), Q(t.write), QString::number(written));
      if (written < 0) {
        desk.Log(1, Q(t.failEvent), Q(t.fail), place);
        ++out.failed;
        // A line without a record place can never be written (an unregistered book lent without
        // registration): it leaves the list. Any other failure keeps the line, so the operator is told.
        if (placeFile < 0 || placeRecord < 0) list.removeAt(i);
        continue;
      }
      ++out.written;

      if (pass == kHold || pass == kCopyHold) {
        holdLineWritten = true;
        const int listKind = pass == kHold ? resv::kYoyakuItemKind : resv::kYoyakuGroupKind;
        const int listNumber = pass == kHold ? platform::FieldInt(head) : group;
        int left = 0;
        if (resv::LoadYoyakuFile(cc, listKind, listNumber) == 0) left = resv::ClearFulfilledYoyaku(cc);
        lending::ForceKasiRecord(lc, -1, pass == kHold && left > 0 ? 1 : 0, 0, placeFile, placeRecord);
        resv::RemoveHikiateNotice(cc, head, desk.Ekasiuserbar);
      }

      const QDate today = platform::Today();
      const int daySlot = lending::DaySlotOf(today);
      const int ktoukei = lending::AddKtoukeiLoan(lc, desk.userKind, classGroup, desk.userGrade, desk.userClassNumber);
      desk.Log(9, Q(t.ktoukeiEvent), Q(t.ktoukei),
               QStringLiteral("%1//%2/%3/%4/%5/%6")
                   .arg(ktoukei).arg(desk.userKind).arg(daySlot).arg(classGroup).arg(desk.userGrade)
                   .arg(desk.userClassNumber));
      const int ttk = lending::AddTtkLoan(lc, placeFile, placeRecord);
      const QString ttkDetail = QStringLiteral("%1//%2/%3").arg(ttk).arg(placeFile).arg(placeRecord);
      desk.Log(9, Q(t.ttkEvent), Q(t.ttk), ttkDetail);

      // The borrower's summary counts the loan as the file holds it now (under its folder's lock).
      const int userkasi = lending::WriteUserkasiOnLend(lc, desk.userKind, desk.Ekasiuserbar, 0, classGroup,
                                                        desk.userGrade);
      if (userkasi < 0 && userkasiWorst == 0) userkasiWorst = userkasi;

      if ((pass == kCopy || pass == kCopyHold) && group > 0 && copy > 0) {
        const int huku = resv::UpdateHukuhonGroup(cc, 1, -1, 0, group, copy);
        if (huku < 0)
          desk.Log(1, Q(t.hukuEvent), QStringLiteral("複本貸出記録失敗"), QString::number(group - 10000 * huku));
      }

      if (desk.mypageOn) {
        desk.mypageNote = BuildMypageNote(line);
        desk.LBmypage << MypageReadingRecord(lending::MakeCounterToday(today).dateText, line);
        ++desk.mypageCount;
        if (pass == kNormal) desk.OpLog(9, Q(t.mypageEvent), Q(t.mypage), ttkDetail);
        else desk.Log(9, Q(t.mypageEvent), Q(t.mypage), ttkDetail);
      }
      list.removeAt(i);
    }
  }

  lending::KasiinfoChange change;
  change.loans = out.written;
  if (holdLineWritten || desk.reservationCountChanged)
    change.reservationsNow = lending::ListYoyakuFiles(lc.rootMoved).total();
  out.kasiinfoResult = lending::WriteKasiinfo(lc, change);
  desk.reservationCountChanged = false;
  desk.Log(9, QStringLiteral("201098"), QStringLiteral("貸INFO更新:貸出"), QString::number(out.kasiinfoResult));
  out.userkasiResult = userkasiWorst;
  desk.Log(9, QStringLiteral("201099"), QStringLiteral("USERkasi記録:貸出"), QString::number(userkasiWorst));
  if (out.written > 0) desk.userLoanCount = lc.userkasi[0].out();

  if (desk.mypageCount > 0) {
    store::users::SaveMypage(mypagePath, desk.LBmypage);
    desk.LBmypage.clear();
    desk.Log(9, QStringLiteral("201100"), QStringLiteral("マイページ記録更新"), mypagePath);
  }
  out.left = static_cast<int>(list.size());
  if (out.left > 0) {
    out.message = kLendLeftOverText;
    desk.Log(1, QStringLiteral("201140"), QStringLiteral("貸出処理：未処理あり"), QString::number(out.left));
  }
  desk.Log(1, QStringLiteral("201101"), QStringLiteral("貸出処理：終了"), QString());
  return out;
}

}  // namespace lx::circulation

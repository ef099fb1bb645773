#include "circulation/ReturnCommit.h"

#include <QSet>

#include "circulation/WorkLines.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

namespace {

enum Pass { kNormal = 0, kCopy = 1, kReserved = 2, kCopyReserved = 3 };

struct PassTexts {
  const char* headEvent;
  const char* head;
  const char* writeEvent;
  const char* write;
  const char* summaryEvent;
  const char* summary;
};
const PassTexts kPass[4] = {
    {"201135", "返却処理：通常処理", "201104", "貸出記録結果", "201105", "貸出残変更:返却"},
    {"201136", "返却処理：複本処理", "201106", "貸出記録結果(副本)", "201109", "貸出残変更:返却(副本)"},
    {"201137", "返却処理：予約処理", "201110", "貸出記録結果(予約)", "201113", "貸出残変更:返却(予約)"},
    {"201138", "返却処理：複本予約処理", "201114", "貸出記録結果(副本予約１)", "201120", "貸出残変更:返却(副本予約)"},
};
const PassTexts kSimplePass = {"", "", "201035", "貸出記録結果", "602036", "userkasi記録結果"};
QString Q(const char* s) { return QString::fromUtf8(s); }

int PassOf(const CirculationDesk& desk, const WorkLineMarks& m) {
  // The simple counter returns reserved items and copies like any other, in one pass.
  if (desk.simpleEdition) return kNormal;
  if (m.reserved) return m.copy() ? kCopyReserved : kReserved;
  return m.copy() ? kCopy : kNormal;
}

struct LineWork {
  CirculationDesk& desk;
  ReturnCommitResult& out;
  const HoldDialogOpener& open;
  QString number;  // the registration number
  int placeFile = 0, placeRecord = 0;
};

// The returned item's own reservation list (the record carried a reservation mark and names no copy group).
void HandOverItem(LineWork& w) {
  lending::LendingContext& lc = *w.desk.lending;
  HoldDialogRequest req;
  req.notice = kItemReservedNotice;
  req.readResult = resv::ReadYoyakuFile(*w.desk.counter, platform::FieldInt(w.number), resv::kYoyakuItemKind, req.data);
  if (req.readResult < 0) {
    w.out.messages << kItemReservedNotice;
    const int cleared = lending::WriteKasiRecord(lc, 0, 0, w.placeFile, w.placeRecord, lending::kKasiReturnClear, 0, 0);
    w.desk.Log(9, QStringLiteral("201111"), QStringLiteral("貸出記録結果(予約)"), QString::number(cleared));
    w.desk.Log(1, QStringLiteral("201112"), QStringLiteral("予約ファイル不在エラー"), w.number);
    w.out.messages << kReservationFileMissingText;
    return;
  }
  req.Lsiryounum = QStringLiteral("登録番号：");
  req.Lhikiatesiryounum = w.number;
  req.Lznum = platform::FieldInt(w.number);
  req.Lzfni = w.placeFile;
  req.Lzdni = w.placeRecord;
  if (w.open) w.open(req);
}

// A reserved copy: the group's reservation list.
void HandOverCopy(LineWork& w, int group, int copy, int waiting) {
  lending::LendingContext& lc = *w.desk.lending;
  const auto clearMark = [&] {
    return lending::WriteKasiRecord(lc, 0, 0, w.placeFile, w.placeRecord, lending::kKasiReturnClear, 0, 0);
  };
  if (waiting < 0) {
    w.desk.Log(9, QStringLiteral("201115"), QStringLiteral("貸出記録結果(副本予約２)"), QString::number(clearMark()));
    w.desk.Log(1, QStringLiteral("201116"), QStringLiteral("複本返却記録失敗"), QString::number(group - waiting * 10000));
    return;
  }
  if (waiting == 0) {
    w.desk.Log(9, QStringLiteral("201117"), QStringLiteral("貸出記録結果(副本予約３)"), QString::number(clearMark()));
    w.desk.Log(1, QStringLiteral("201118"), QStringLiteral("複本予約不整合"), QString::number(group));
    return;
  }
  HoldDialogRequest req;
  req.notice = kCopyReservedNotice;
  req.readResult = resv::ReadYoyakuFile(*w.desk.counter, group, resv::kYoyakuGroupKind, req.data);
  if (req.readResult < 0) {
    w.out.messages << kCopyReservedNotice;
    w.desk.Log(9, QStringLiteral("201119"), QStringLiteral("貸出記録結果(副本予約４)"), QString::number(clearMark()));
    resv::UpdateHukuhonGroup(*w.desk.counter, -1, -1, -1, group, copy);
    w.out.messages << kReservationFileMissingText;
    return;
  }
  req.Lsiryounum = QStringLiteral("複本番号：");
  req.LsiryounumTag = 1;
  req.Lhikiatesiryounum = QString::number(group);
  req.Lzfni = w.placeFile;
  req.Lzdni = w.placeRecord;
  req.Lznum = platform::FieldInt(w.number);
  req.Lhgri = group;
  req.Lhnumi = copy;
  req.Lhyzan = req.readResult;
  if (w.open) w.open(req);
}

}  // namespace

ReturnCommitResult CommitReturnBatch(CirculationDesk& desk, const HoldDialogOpener& openHoldDialog) {
  lending::LendingContext& lc = *desk.lending;
  resv::CounterContext& cc = *desk.counter;
  ReturnCommitResult out;
  QStringList& list = desk.CLBhensiryou;

  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, QStringLiteral("201102"), QStringLiteral("③返却処理：開始"), QString::number(list.size()));
  if (list.isEmpty()) return out;
  lending::ReadKasiinfo(lc);
  int summaryWorst = 0;
  // The places returned by this commit: a repeated scan of the same item is dropped, not taken for a change
  // on another terminal.
  QSet<qint64> returnedHere;

  for (int pass = kNormal; pass <= kCopyReserved; ++pass) {
    if (pass > kNormal && list.isEmpty()) break;
    const PassTexts& t = desk.simpleEdition ? kSimplePass : kPass[pass];
    if (!desk.simpleEdition) desk.Log(1, Q(t.headEvent), Q(t.head), QString::number(list.size()));
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
      lc.registrationNumber.clear();
      lc.userId.clear();
      const QString line = list[i];
      if (pass == kNormal)
        desk.Log(9, QStringLiteral("201103"), QStringLiteral("処理：データ ") + QString::number(i), WorkLineLogHead(line));
      // Return lines are split at commas only: a blank in a title or a name belongs to its field.
      const QStringList fields = line.split(QLatin1Char(','));
      const WorkLineMarks marks = ReadWorkLineMarks(fields, 4);
      if (PassOf(desk, marks) != pass) continue;
      if (fields.size() < 4) continue;
      if (fields[2].isEmpty() || fields[3].isEmpty()) {
        list.removeAt(i);
        continue;
      }
      LineWork w{desk, out, openHoldDialog, WorkLineHead(fields[0]), platform::FieldInt(fields[2]),
                 platform::FieldInt(fields[3])};
      const QString userId = fields[1];
      const int userKind = userId.startsWith(QLatin1Char('2')) ? 2 : userId.startsWith(QLatin1Char('3')) ? 3 : 1;
      lc.registrationNumber = w.number;
      lc.userId = userId;

      const qint64 place = qint64(w.placeFile) * 100000 + w.placeRecord;
      if (returnedHere.contains(place)) {
        list.removeAt(i);
        continue;
      }
      frame::ScopedHaitaLock lock(*desk.session, QStringLiteral("counter") + QString::number(w.placeFile),
                                  frame::kLockFull);
      if (!lock.held()) continue;
      // The lending record as it is now, under its lock: only a loan still on loan to the line's borrower
      // is returned; one returned or lent again on another terminal since the scan writes nothing.
      const int lentNow = lending::ReadKasiRecord(lc, w.placeFile, w.placeRecord);
      if (lentNow < 0) {
        ++out.failed;
        continue;
      }
      if (lentNow != 1 || lc.currentUserId != userId.toLongLong()) {
        desk.Log(1, QStringLiteral("201145"), QStringLiteral("返却処理：他端末で変更"), w.number);
        if (lentNow == 1)
          out.messages << kReturnChangedElsewhereText + QStringLiteral("\n資料番号：") + w.number;
        ++out.refused;
        list.removeAt(i);
        continue;
      }
      lc.currentCopyGroup = 0;
      lc.currentCopyNumber = 0;
      const int written = lending::WriteKasiRecord(lc, 0, 0, w.placeFile, w.placeRecord, lending::kKasiLendOrReturn, 0, 0);
      desk.Log(9, Q(t.writeEvent), Q(t.write), QString::number(written));
      if (written == -9) {
        list.removeAt(i);
        continue;
      }
      if (written < 0) {
        ++out.failed;  // nothing was returned: the line stays and nothing is counted
        continue;
      }
      const int group = lc.currentCopyGroup;
      const int copy = lc.currentCopyNumber;
      const bool isCopy = group > 0 && copy > 0;
      if (desk.simpleEdition) {
        // No copy-group or reservation file: the lending record alone.
      } else if (isCopy && (pass == kCopy || pass == kCopyReserved || written == 8)) {
        // A copy is marked free and not held in its group file; when a reserver waits for the group (the
        // line says so, or the record carries a mark) the group's list goes to the hold dialog.
        const int waiting = resv::UpdateHukuhonGroup(cc, 0, -1, 0, group, copy);
        if (pass == kCopyReserved || (pass != kCopy && written == 8)) {
          HandOverCopy(w, group, copy, waiting);
        } else if (waiting < 0) {
          desk.Log(1, QStringLiteral("201107"), QStringLiteral("複本返却記録失敗"),
                   QString::number(group + (waiting == -1 ? 10000 : 0)));
        } else if (waiting > 0) {
          desk.Log(1, QStringLiteral("201108"), QStringLiteral("複本予約不整合"), QString::number(group));
        }
      } else if (isCopy) {
        resv::UpdateHukuhonGroup(cc, 0, -1, -1, group, copy);
      } else if (written == 8) {
        HandOverItem(w);
      }

      const int summary = lending::WriteUserkasiOnReturn(lc, userKind, userId, 0, 0, 0, 0, platform::Today().month());
      // The school's totals count the return last, while the record's lock is held (after the loan it undoes).
      lending::KasiinfoChange one;
      one.returns = 1;
      const int totals = lending::WriteKasiinfo(lc, one);
      if (totals < 0 && out.kasiinfoResult == 0) out.kasiinfoResult = totals;
      desk.Log(9, Q(t.summaryEvent), Q(t.summary), QString::number(summary));
      if (summary < 0 && summaryWorst == 0) summaryWorst = summary;
      list.removeAt(i);
      returnedHere.insert(place);
      ++out.returned;
    }
  }

  if (desk.simpleEdition)
    desk.Log(8, QStringLiteral("602037"), QStringLiteral("Kasiinfo記録結果"), QString::number(out.kasiinfoResult));
  else
    desk.Log(9, QStringLiteral("201121"), QStringLiteral("貸INFO更新:返却"), QString::number(out.kasiinfoResult));
  if (out.kasiinfoResult < 0 || summaryWorst < 0)
    out.messages << kReturnCountsFailedText.arg(out.kasiinfoResult < 0 ? out.kasiinfoResult : summaryWorst);
  out.left = static_cast<int>(list.size());
  if (out.left > 0) {
    out.messages << kReturnLeftOverText;
    desk.Log(1, desk.simpleEdition ? QStringLiteral("201047") : QStringLiteral("201139"),
             QStringLiteral("返却処理：未処理あり"), QString::number(out.left));
  }
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, QStringLiteral("201122"), QStringLiteral("返却処理：終了"), QString::number(out.returned));
  return out;
}

}  // namespace lx::circulation

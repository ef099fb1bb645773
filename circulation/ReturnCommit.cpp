#include "circulation/ReturnCommit.h"

#include <QSet>

#include "circulation/CommitSteps.h"
#include "circulation/WorkLines.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/WritesTogether.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::circulation {
namespace {

// What a return's pass logs besides: the borrower's summary.
struct PassTexts : CommitPassTexts {
  LogText summary;
};
const PassTexts kPass[4] = {
    {"201135", "返却処理：通常処理", "201104", "貸出記録結果", "201105", "貸出残変更:返却"},
    {"201136", "返却処理：複本処理", "201106", "貸出記録結果(副本)", "201109", "貸出残変更:返却(副本)"},
    {"201137", "返却処理：予約処理", "201110", "貸出記録結果(予約)", "201113", "貸出残変更:返却(予約)"},
    {"201138", "返却処理：複本予約処理", "201114", "貸出記録結果(副本予約１)", "201120", "貸出残変更:返却(副本予約)"},
};
const LogText kHeads[4] = {kPass[0].head, kPass[1].head, kPass[2].head, kPass[3].head};
const PassTexts kSimplePass = {"", "", "201035", "貸出記録結果", "602036", "userkasi記録結果"};

int PassOf(const CirculationDesk& desk, const WorkLineMarks& m) {
  // The simple counter returns reserved items and copies like any other, in one pass.
  if (desk.simpleEdition) return kNormal;
  if (m.reserved) return m.copy() ? kCopyHeld : kHeld;
  return m.copy() ? kCopy : kNormal;
}

// The commit as it goes: the list, the locks, what the lines add up to.
struct ReturnRun {
  CirculationDesk& desk;
  QStringList& list;
  const HoldDialogOpener& open;
  CounterCommitLocks locks;
  ReturnCommitResult out{};
  int summaryWorst = 0;
  bool kasiinfoWritten = false;
  // No further line is begun: a lock every line needs was not obtained, or the person stopped a line's wait
  // for its locks.
  bool stopped = false;
  // The places returned by this commit: a repeated scan of the same item is dropped, not taken for a change
  // on another terminal.
  QSet<qint64> returnedHere{};
};

// One line as the commit works it.
struct LineWork {
  CirculationDesk& desk;
  ReturnCommitResult& out;
  const HoldDialogOpener& open;
  CounterCommitLocks& locks;
  QString number;  // the registration number
  int placeFile = 0, placeRecord = 0;
  QString userId{};
  lending::KasiFile kasi{};
  QStringList lineLocks{};  // the locks the line writes under (ReturnLineLocks)
  int historyKind = -1;  // the kind of the return line appended (-1: none)
  // Another terminal lent the item again since its record was cleared: its reservation and copy group are
  // that loan's.
  bool lentAgain = false;
};

// The hold dialog waits for the operator: only the item's own lock stays held (kept fresh by the dialog's
// window), the commit's other locks are let go and taken again by the lines after it.
void OpenHoldDialog(LineWork& w, const HoldDialogRequest& req) {
  if (!w.open) return;
  w.locks.KeepOnly(LendingFileLock(w.placeFile));
  w.locks.Aside([&] { w.open(req); });
  // Another terminal may have taken the lock over meanwhile: the lines after take it again, or stay.
  w.locks.RefreshHeld();
}

// The returned item's own reservation list (the record carried a reservation mark and names no copy group).
void HandOverItem(LineWork& w) {
  lending::LendingContext& lc = *w.desk.lending;
  HoldDialogRequest req;
  req.notice = kItemReservedNotice;
  req.readResult = resv::ReadYoyakuFile(*w.desk.counter, platform::FieldInt(w.number), resv::kYoyakuItemKind, req.data);
  if (req.readResult < 0) {
    w.out.messages << kItemReservedNotice;
    const int cleared = lending::WriteKasiRecord(lc, w.kasi, 0, 0, w.placeFile, w.placeRecord, lending::kKasiReturnClear, 0, 0);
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
  OpenHoldDialog(w, req);
}

// A reserved copy: the group's reservation list.
void HandOverCopy(LineWork& w, int group, int copy, int waiting) {
  lending::LendingContext& lc = *w.desk.lending;
  const auto clearMark = [&] {
    return lending::WriteKasiRecord(lc, w.kasi, 0, 0, w.placeFile, w.placeRecord, lending::kKasiReturnClear, 0, 0);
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
  OpenHoldDialog(w, req);
}

// Check: the line belongs to this pass and holds its place (a line of fewer than four fields stays, one
// without a place leaves); a repeated scan of an item this commit returned leaves.
bool CheckReturnLine(ReturnRun& run, int pass, qsizetype i, const QStringList& fields) {
  if (PassOf(run.desk, ReadWorkLineMarks(fields, 4)) != pass) return false;
  if (fields.size() < 4) return false;
  if (fields[2].isEmpty() || fields[3].isEmpty() ||
      run.returnedHere.contains(qint64(platform::FieldInt(fields[2])) * 100000 + platform::FieldInt(fields[3]))) {
    run.list.removeAt(i);
    return false;
  }
  return true;
}

// Re-read, under the lock: only a loan still on loan to the line's borrower is returned; one returned or
// lent again on another terminal since the scan writes nothing (and leaves the list).
bool ReReadReturnLine(ReturnRun& run, LineWork& w, qsizetype i, const QString& userId) {
  lending::LendingContext& lc = *run.desk.lending;
  const int lentNow = lending::ReadKasiRecord(lc, w.kasi, w.placeFile, w.placeRecord);
  if (lentNow < 0) {
    ++run.out.failed;
    return false;
  }
  if (lentNow == 1 && lc.currentUserId == userId.toLongLong()) return true;
  run.desk.Log(1, QStringLiteral("201145"), QStringLiteral("返却処理：他端末で変更"), w.number);
  if (lentNow == 1) run.out.messages << kReturnChangedElsewhereText + QStringLiteral("\n資料番号：") + w.number;
  ++run.out.refused;
  run.list.removeAt(i);
  return false;
}

// The kind of a return line's borrower, by the first digit of the ID.
int ReturnUserKind(const QString& userId) {
  return userId.startsWith(QLatin1Char('2')) ? 2 : userId.startsWith(QLatin1Char('3')) ? 3 : 1;
}

// WriteReturnRecord's answer for a record written back as it was (the person stopped the wait).
constexpr int kTakenBack = -100;

// The record cleared, with its return history line. 0 or 8 written (8: it carries a reservation mark); -9
// the item was not lent (the line leaves); another negative: not written (the line stays, nothing counted),
// kTakenBack among them. Once the record is written the line is finished under its locks taken again
// (FinishReturnLine), unless the person stops that wait: the loan is then written back.
int WriteReturnRecord(ReturnRun& run, LineWork& w, const PassTexts& t) {
  lending::LendingContext& lc = *run.desk.lending;
  const QByteArray before = w.kasi.record;
  lc.currentCopyGroup = 0;
  lc.currentCopyNumber = 0;
  int kind = -1;
  const int written = lending::WriteKasiRecordOnly(lc, w.kasi, 0, 0, w.placeFile, w.placeRecord,
                                                   lending::kKasiLendOrReturn, 0, 0, &kind);
  LogPass(run.desk, 9, t.write, QString::number(written));
  if (written < 0 && written != -9) {
    ++run.out.failed;
    return written;
  }
  switch (FinishReturnLine(run.desk, run.locks, w.lineLocks, w.kasi, w.placeFile, w.placeRecord, before, written)) {
    case ReturnLineEnd::kTakenBack:
      run.stopped = true;
      return kTakenBack;
    case ReturnLineEnd::kLentAgain:
      run.desk.Log(1, QStringLiteral("201145"), QStringLiteral("返却処理：他端末で変更"), w.number);
      w.lentAgain = true;
      return written;
    case ReturnLineEnd::kFinished:
      break;
  }
  w.historyKind = kind;
  lending::AppendKasiHistory(lc, kind);
  return written;
}

// The return line held back under a lock found lost and dropped (`dropped` the files, WritesTogether::Finish):
// appended anew under its locks taken again, unless another terminal lent the item again meanwhile (its lend
// line follows then, as WriteReturnRecord leaves it out). The files not written again. With no history line
// dropped (a hold dialog's wait makes the held-back lines before it) the lending file's lock is not taken
// again: the terminal that took it over keeps it.
QStringList AppendDroppedReturnLine(ReturnRun& run, const LineWork& w, const QStringList& dropped) {
  lending::LendingContext& lc = *run.desk.lending;
  if (w.historyKind < 0 || HistoryFilesAmong(dropped).isEmpty()) return {};
  if (!run.locks.Take(LendingFileLock(w.placeFile), frame::kLockFull)) return HistoryFilesAmong(dropped);
  if (LentNow(lc, w.placeFile, w.placeRecord)) return {};
  return AppendDroppedHistory(lc, w.historyKind, dropped);
}

// The reservation: a copy is marked free and not held in its group file; when a reserver waits for the group
// (the line says so, or the record carries a mark) the group's list goes to the hold dialog, as an item's own
// list does for a reserved item. The simple counter has no copy-group or reservation file.
void HandOverReturned(ReturnRun& run, LineWork& w, int pass, int written) {
  CirculationDesk& desk = run.desk;
  const int group = desk.lending->currentCopyGroup;
  const int copy = desk.lending->currentCopyNumber;
  const bool isCopy = group > 0 && copy > 0;
  if (desk.simpleEdition) return;
  if (isCopy && (pass == kCopy || pass == kCopyHeld || written == 8)) {
    const int waiting = resv::UpdateHukuhonGroup(*desk.counter, 0, -1, 0, group, copy);
    if (pass == kCopyHeld || (pass != kCopy && written == 8)) {
      HandOverCopy(w, group, copy, waiting);
    } else if (waiting < 0) {
      desk.Log(1, QStringLiteral("201107"), QStringLiteral("複本返却記録失敗"),
               QString::number(group + (waiting == -1 ? 10000 : 0)));
    } else if (waiting > 0) {
      desk.Log(1, QStringLiteral("201108"), QStringLiteral("複本予約不整合"), QString::number(group));
    }
  } else if (isCopy) {
    resv::UpdateHukuhonGroup(*desk.counter, 0, -1, -1, group, copy);
  } else if (written == 8) {
    HandOverItem(w);
  }
}

// The user and the summary: the borrower's summary counts the return, then the school's totals, last, while
// the record's lock is held (after the loan it undoes).
// On a share the summary's write goes beside the record's history lines (`together`), before the totals.
void CountReturn(ReturnRun& run, const LineWork& w, const PassTexts& t, const QString& userId,
                 platform::WritesTogether& together) {
  lending::LendingContext& lc = *run.desk.lending;
  const auto countUser = [&] {
    return lending::WriteUserkasiOnReturn(lc, ReturnUserKind(userId), userId, 0, 0, 0, 0, platform::Today().month());
  };
  int summary = countUser();
  // What is held back is made only under locks still held; what was dropped under a lock lost is made anew.
  (void)run.locks.Confirm();
  QStringList dropped;
  QStringList files = together.Finish(&dropped);
  RefusedForLoss(*run.desk.session, files, dropped);
  const QStringList left = AppendDroppedReturnLine(run, w, dropped);
  if (dropped.contains(lending::UserkasiPath(ReturnUserKind(userId), userId))) summary = countUser();
  for (const QString& f : dropped) files.removeAll(f);
  files << left;
  const int unwritten = NoteUnwritten(run.desk, files);
  if (summary == 0) summary = unwritten;
  lending::KasiinfoChange one;
  one.returns = 1;
  const int totals = lending::WriteKasiinfo(lc, one);
  if (totals == 0) run.kasiinfoWritten = true;
  if (totals < 0 && run.out.kasiinfoResult == 0) run.out.kasiinfoResult = totals;
  LogPass(run.desk, 9, t.summary, QString::number(summary));
  if (summary < 0 && run.summaryWorst == 0) run.summaryWorst = summary;
}

// One line through the steps; a line that was returned leaves the list.
void WorkReturnLine(ReturnRun& run, int pass, qsizetype i) {
  CirculationDesk& desk = run.desk;
  lending::LendingContext& lc = *desk.lending;
  const PassTexts& t = desk.simpleEdition ? kSimplePass : kPass[pass];
  // A lock of the commit taken over by another terminal while this one stood still: no further line is
  // begun (the lines left stay in the list, and the operator is told).
  if (run.locks.lostAny() || run.stopped) return;
  lc.registrationNumber.clear();
  lc.userId.clear();
  const QString line = run.list[i];
  if (pass == kNormal)
    desk.Log(9, QStringLiteral("201103"), QStringLiteral("処理：データ ") + QString::number(i), WorkLineLogHead(line));
  // Return lines are split at commas only: a blank in a title or a name belongs to its field.
  const QStringList fields = line.split(QLatin1Char(','));
  if (!CheckReturnLine(run, pass, i, fields)) return;
  LineWork w{desk, run.out, run.open, run.locks, WorkLineHead(fields[0]), platform::FieldInt(fields[2]),
             platform::FieldInt(fields[3]), fields[1]};
  const QString& userId = w.userId;
  lc.registrationNumber = w.number;
  lc.userId = userId;
  if (!run.locks.TakeLendingFile(w.placeFile) || !ReReadReturnLine(run, w, i, userId)) return;
  // Every lock of the line is held before its record: a lock not obtained leaves this line and those after
  // it, nothing of them written (every line shares the history's and the totals' locks, which each would wait
  // for again).
  w.lineLocks = ReturnLineLocks(desk, w.placeFile, ReturnUserKind(userId), userId);
  if (!run.locks.TakeLine(w.lineLocks)) {
    run.stopped = true;
    return;
  }
  // The lease: nothing is written when a lock the re-read was made under is another terminal's now.
  if (!run.locks.Confirm()) return;
  platform::WritesTogether together(desk.session->lanes.get(),
                                    TogetherFiles(*desk.session, w.placeFile, false, ReturnUserKind(userId), userId));
  const int written = WriteReturnRecord(run, w, t);
  if (written == -9) run.list.removeAt(i);
  if (written < 0) {
    const int unwritten = NoteUnwritten(desk, together.Finish());
    if (unwritten < 0 && run.summaryWorst == 0) run.summaryWorst = unwritten;
    return;
  }
  // The record is cleared: its counts are written too, under their locks taken again where another terminal
  // took one over since. A hold dialog lets go of the commit's other locks: what waits to be written is
  // written before.
  if (!w.lentAgain) HandOverReturned(run, w, pass, written);
  CountReturn(run, w, t, userId, together);
  run.locks.FinishWrites(false);
  run.list.removeAt(i);
  run.returnedHere.insert(qint64(w.placeFile) * 100000 + w.placeRecord);
  ++run.out.returned;
}

// The locks of the lines' lending files and of what a return counts, with the files the lines write.
void TakeReturnLocks(ReturnRun& run) {
  QList<int> files;
  QStringList users;
  QList<platform::AheadFile> ahead;
  for (const QString& line : run.list) {
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 4 || fields[2].isEmpty() || fields[3].isEmpty()) continue;
    const int file = platform::FieldInt(fields[2]);
    const int kind = ReturnUserKind(fields[1]);
    files.append(file);
    users << lending::UserkasiLockName(kind, fields[1]);
    ahead << LineFiles(*run.desk.lending, 0, file, platform::FieldInt(fields[3]), false, kind, fields[1]);
  }
  run.locks.TakeLocks(files, CountLocks(false, users), ahead);
}

// The close: the totals logged, the counts that failed and the lines left told.
void CloseReturnCommit(ReturnRun& run) {
  CirculationDesk& desk = run.desk;
  ReturnCommitResult& out = run.out;
  // The figures of the counter window: as the last write left them, else as the file holds them now.
  if (!run.kasiinfoWritten) lending::ReadKasiinfo(*desk.lending);
  if (desk.simpleEdition)
    desk.Log(8, QStringLiteral("602037"), QStringLiteral("Kasiinfo記録結果"), QString::number(out.kasiinfoResult));
  else
    desk.Log(9, QStringLiteral("201121"), QStringLiteral("貸INFO更新:返却"), QString::number(out.kasiinfoResult));
  if (run.locks.lostAny()) {
    out.messages << frame::kLockLostText;
    desk.Log(1, QStringLiteral("201147"), QStringLiteral("返却処理：排他引継ぎで中止"), QString());
  }
  if (out.kasiinfoResult < 0 || run.summaryWorst < 0)
    out.messages << kReturnCountsFailedText.arg(out.kasiinfoResult < 0 ? out.kasiinfoResult : run.summaryWorst);
  out.left = static_cast<int>(run.list.size());
  if (out.left > 0) {
    out.messages << kReturnLeftOverText;
    desk.Log(1, desk.simpleEdition ? QStringLiteral("201047") : QStringLiteral("201139"),
             QStringLiteral("返却処理：未処理あり"), QString::number(out.left));
  }
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, QStringLiteral("201122"), QStringLiteral("返却処理：終了"), QString::number(out.returned));
}

}  // namespace

ReturnCommitResult CommitReturnBatch(CirculationDesk& desk, const HoldDialogOpener& openHoldDialog) {
  QStringList& list = desk.CLBhensiryou;
  OpenCommit(desk, QStringLiteral("201102"), QStringLiteral("③返却処理：開始"), list.size());
  if (list.isEmpty()) return {};
  ReturnRun run{desk, list, openHoldDialog, CounterCommitLocks(*desk.session)};
  TakeReturnLocks(run);
  WorkCommitPasses(desk, run.locks, kHeads, [&] { return list.size(); },
                   [&](int pass, qsizetype i) { WorkReturnLine(run, pass, i); });
  CloseReturnCommit(run);
  return run.out;
}

}  // namespace lx::circulation

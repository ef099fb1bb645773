#include "circulation/LendCommit.h"

#include <functional>

#include "circulation/CommitSteps.h"
#include "circulation/LendReservation.h"
#include "circulation/WorkLines.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/WritesTogether.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/Userkasi.h"
#include "store/lending/YoyakuFiles.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/ReservationFiles.h"
#include "store/users/MypageFile.h"

namespace lx::circulation {
namespace {

// What a lend's pass logs besides: a record that failed, the counts and the reading record.
struct PassTexts : CommitPassTexts {
  LogText fail;
  LogText ktoukei;
  LogText ttk;
  LogText mypage;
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
const LogText kHeads[4] = {kPass[0].head, kPass[1].head, kPass[2].head, kPass[3].head};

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

// The commit as it goes: the batch, its borrower, the locks and what the lines add up to.
struct LendRun {
  CirculationDesk& desk;
  LendBatch& batch;
  const LendBorrower borrower;  // every loan of the batch goes to the borrower the batch was started for
  CounterCommitLocks locks;
  LendCommitResult out{};
  int userkasiWorst = 0;
  int kasiinfoWorst = 0;
  bool kasiinfoWritten = false;
  // No further line is begun: the person stopped a line's wait for its locks, or a lock every line needs
  // was not obtained.
  bool stopped = false;
  // The borrower's my page, when it keeps reading records: this commit's records are added at the end.
  bool mypageOn = false;
  QString mypagePath{};
  QStringList mypageRecords{};
};

// One line as the commit works it, and what its steps learn.
struct LendLineWork {
  LendRun& run;
  const PassTexts& t;
  int pass;
  qsizetype i;
  LendLine item;
  QString place{};  // the log's detail: place file x 1000 + place record
  int group = 0;
  int copy = 0;
  int lent = -1;  // the lent flag as read again under the lock (negative: no record)
  int ttk = 0;    // the item's monthly count written
  int historyKind = -1;  // the kind of the history line the record's write gave (-1: none)
  QByteArray before{};   // the record as it was before the lend (a record written back when the lend is stopped)
  LendReservationCheck check{};
  lending::KasiFile kasi{};
};

void NoteCount(int result, int& worst) {
  if (result < 0 && worst == 0) worst = result;
}

void Refuse(LendLineWork& w, const QString* text) {
  w.run.desk.Log(1, QStringLiteral("201145"), QStringLiteral("貸出処理：他端末で変更"), w.place);
  if (text) w.run.out.refusals << RefusalText(*text, w.item.materialNumber);
  ++w.run.out.refused;
  w.run.batch.removeAt(w.i);
}

// Check: the line belongs to this pass, and it has a lending record to write (an unregistered book lent
// without registration has none: the line fails and leaves).
bool CheckLine(LendLineWork& w) {
  CirculationDesk& desk = w.run.desk;
  const LendLine& item = w.item;
  const int linePass = desk.simpleEdition ? kNormal
                       : item.held ? (item.copyGroup > 0 ? kCopyHeld : kHeld)
                                   : (item.copyGroup > 0 ? kCopy : kNormal);
  if (linePass != w.pass) return false;
  w.place = QString::number(item.placeFile * 1000 + item.placeRecord);
  if (item.placeFile >= 0 && item.placeRecord >= 0) return true;
  LogPass(desk, 1, w.t.fail, w.place);
  ++w.run.out.failed;
  w.run.batch.removeAt(w.i);
  return false;
}

// Lock: the item's lending file (a line whose lock was not obtained stays).
bool LockLine(LendLineWork& w) {
  if (!w.run.locks.TakeLendingFile(w.item.placeFile)) return false;
  w.run.desk.lending->registrationNumber = WorkLineHead(w.item.text);
  w.group = w.item.copyGroup;
  w.copy = w.item.copyNumber;
  return true;
}

// Re-read, under the lock: the material as the collection holds it now (one discarded or renumbered on
// another terminal since the scan is not lent; a slot that cannot be read leaves the line), the lending
// record (the item must still be free) and a reservation made or a hold placed since the scan (it must
// still let this borrower have the item); the reservation list's lock, taken after the item's.
bool ReReadLine(LendLineWork& w) {
  CirculationDesk& desk = w.run.desk;
  lending::LendingContext& lc = *desk.lending;
  const LendLine& item = w.item;
  const int registered = store::RegisteredAt(item.materialNumber, item.placeFile, item.placeRecord);
  if (registered < 0) return false;
  if (registered == 0) {
    Refuse(w, &kLendDiscardedElsewhereText);
    return false;
  }
  w.lent = lending::ReadKasiRecord(lc, w.kasi, item.placeFile, item.placeRecord);
  if (w.lent == 1) {
    Refuse(w, lc.currentUserId != w.run.borrower.id ? &kLendTakenElsewhereText : nullptr);
    return false;
  }
  if (!desk.simpleEdition)
    w.check = CheckLendReservation(desk, item.materialNumber, w.run.borrower.id, w.lent >= 0, w.lent < 0 ? 0 : w.lent);
  if (!w.check.allowed) {
    Refuse(w, &kLendReservedElsewhereText);
    return false;
  }
  return !w.check.reserved ||
         w.run.locks.Take(resv::YoyakuLockName(w.check.listKind, w.check.listNumber), frame::kLockFull);
}

// A step of the line's finish on its reservation list: where it found the list's lock taken over (the
// commit's set let it go and the step wrote nothing), the lock is taken again and the step made again, the
// list read again.
int OnListAgain(LendLineWork& w, const std::function<int()>& step) {
  const int done = step();
  const QString lock = resv::YoyakuLockName(w.check.listKind, w.check.listNumber);
  if (w.run.desk.session->lockMode < frame::kLockFull || w.run.locks.Holds(lock) ||
      !w.run.locks.Take(lock, frame::kLockFull))
    return done;
  return step();
}

// The reservation: the borrower's own reservation leaves the queue (nothing is taken while a hold exists:
// the clean-up after the record ends the hold). When the list ends, the summary counts the lists again now,
// while the item's lock keeps a backup and the count check from seeing the list gone and the summary not yet
// changed.
void LeaveQueue(LendLineWork& w) {
  const LendReservationCheck& c = w.check;
  if (!c.reserved || c.waiting <= 0 || c.firstWaiting != w.run.borrower.id) return;
  if (OnListAgain(w, [&] { return resv::UpdateYoyakuEntry(*w.run.desk.counter, c.listNumber, c.listKind, 1); }) != 0)
    return;
  lending::KasiinfoChange change;
  change.recountReservationsNow = true;
  const int totals = lending::WriteKasiinfo(*w.run.desk.lending, change);
  NoteCount(totals, w.run.kasiinfoWorst);
  if (totals == 0) w.run.kasiinfoWritten = true;
}

// Whether the line marks a copy lent in its group's file (MarkCopyLent).
bool MarksCopy(const LendLineWork& w) {
  return !w.run.desk.simpleEdition && (w.pass == kCopy || w.pass == kCopyHeld) && w.group > 0 && w.copy > 0;
}

// The line's locks, in the set's order: its lending file's, the reservation list's, the history's, the
// statistics', the borrower's summary's, the totals', the copy groups' (a copy) and the hold notices' (a
// reserved item, whose notice the loan takes back).
QStringList LineLocks(const LendLineWork& w) {
  QStringList names{LendingFileLock(w.item.placeFile)};
  if (w.check.reserved) names << resv::YoyakuLockName(w.check.listKind, w.check.listNumber);
  names << CountLocks(true, {lending::UserkasiLockName(w.run.borrower.kind, w.run.borrower.idText)});
  if (MarksCopy(w)) names << resv::kHukuhonLockName;
  if (w.check.reserved) names << resv::kHikiateNoticeLockName;
  return names;
}

// Before the record: every lock of the line is held (CounterCommitLocks::TakeLine). A lock not obtained
// leaves the line, nothing of it written, and every line after it (they need the same locks).
bool TakeLineLocks(LendLineWork& w) {
  if (w.run.locks.TakeLine(LineLocks(w))) return true;
  w.run.stopped = true;
  return false;
}

// What a lend logs when the person stopped its wait for its line's locks and its record was taken back.
const LogText kStopLog = {"201148", "貸出処理：待ちを中止"};

// The record, with its history lines. The simple counter keeps the copy fields the lending record holds; a
// reserved item goes to its reserver with its mark cleared first (the holder and dates stay until the loan
// replaces them). A record that could not be written leaves the line in the list, so the operator is told; so
// does a record taken back when the person stopped the wait for the line's locks.
bool WriteLoanRecord(LendLineWork& w) {
  CirculationDesk& desk = w.run.desk;
  lending::LendingContext& lc = *desk.lending;
  const LendLine& item = w.item;
  if (desk.simpleEdition && w.lent >= 0) {
    w.group = lc.currentCopyGroup;
    w.copy = lc.currentCopyNumber;
  }
  w.before = w.lent >= 0 && w.kasi.record.size() == lending::kKasiRecordSize ? w.kasi.record
                                                                               : QByteArray(lending::kKasiRecordSize, 0);
  if (w.check.reserved) lending::ForceKasiRecord(lc, w.kasi, 0, 0, 0, item.placeFile, item.placeRecord);
  int kind = -1;
  const int written = lending::WriteKasiRecordOnly(lc, w.kasi, w.run.borrower.kind, w.run.borrower.id, item.placeFile,
                                                   item.placeRecord, lending::kKasiLendOrReturn, w.group, w.copy, &kind);
  LogPass(desk, 9, w.t.write, QString::number(written));
  if (kind >= 0) {
    // The record is written: the line is finished, its history line too, unless the person stops the wait
    // for its locks. A loan counts by its lend line, so the line is written whatever another terminal wrote
    // into the record since.
    const QByteArray written = w.kasi.record;
    if (!w.run.locks.FinishLine(LineLocks(w), item.placeFile, [&] {
          return TakeRecordBack(desk, w.kasi, item.placeFile, item.placeRecord, w.before, written, kStopLog, w.place);
        })) {
      w.run.stopped = true;
      return false;
    }
    w.historyKind = kind;
    lending::AppendKasiHistory(lc, kind);
  }
  if (written < 0) {
    LogPass(desk, 1, w.t.fail, w.place);
    ++w.run.out.failed;
    return false;
  }
  ++w.run.out.written;
  return true;
}

// The reservation the loan fulfils: cleared from its list, the item's mark kept for the reservers left of an
// item's own list, the hold notice taken back.
void EndReservation(LendLineWork& w) {
  if (!w.check.reserved) return;
  CirculationDesk& desk = w.run.desk;
  const LendReservationCheck& c = w.check;
  int summary = 0;
  const int left = OnListAgain(w, [&] {
    summary = 0;
    return resv::LoadYoyakuFile(*desk.counter, c.listKind, c.listNumber) == 0
               ? resv::ClearFulfilledYoyaku(*desk.counter, &summary)
               : 0;
  });
  NoteCount(summary, w.run.kasiinfoWorst);
  // The mark is written under the lending file's lock, taken again where it was taken over, into the record
  // as the file holds it then.
  lending::KasiFile fresh;
  if (w.run.locks.Take(LendingFileLock(w.item.placeFile), frame::kLockFull))
    lending::ForceKasiRecord(*desk.lending, w.run.locks.lostAny() ? fresh : w.kasi, -1,
                             c.listKind == resv::kYoyakuItemKind && left > 0 ? 1 : 0, 0, w.item.placeFile,
                             w.item.placeRecord);
  resv::RemoveHikiateNotice(*desk.counter, WorkLineHead(w.item.text), w.run.borrower.idText);
}

QString TtkDetail(const LendLineWork& w) {
  return QStringLiteral("%1//%2/%3").arg(w.ttk).arg(w.item.placeFile).arg(w.item.placeRecord);
}

// Today's loans by user and classification.
int CountDay(LendLineWork& w) {
  CirculationDesk& desk = w.run.desk;
  const LendBorrower& b = w.run.borrower;
  const int classGroup = WorkLineClassGroup(w.item.text);
  const int ktoukei = lending::AddKtoukeiLoan(*desk.lending, b.kind, classGroup, b.grade, b.classNumber);
  LogPass(desk, 9, w.t.ktoukei,
           QStringLiteral("%1//%2/%3/%4/%5/%6")
               .arg(ktoukei).arg(b.kind).arg(lending::DaySlotOf(platform::Today())).arg(classGroup).arg(b.grade)
               .arg(b.classNumber));
  return ktoukei;
}

// The item's loans of the month.
void CountItem(LendLineWork& w) {
  w.ttk = lending::AddTtkLoan(*w.run.desk.lending, w.item.placeFile, w.item.placeRecord);
  LogPass(w.run.desk, 9, w.t.ttk, TtkDetail(w));
}

// The user: the borrower's summary counts the loan as the file holds it now.
void CountUser(LendLineWork& w) {
  const LendBorrower& b = w.run.borrower;
  NoteCount(lending::WriteUserkasiOnLend(*w.run.desk.lending, b.kind, b.idText, 0, WorkLineClassGroup(w.item.text),
                                         b.grade),
            w.run.userkasiWorst);
}

// The writes of the line held back to go side by side (`dropped` their files) that were dropped for a lock
// found lost, the file being the other terminal's then: each is made anew under its lock taken again, into
// the file as that terminal left it, so the line's history and counts are written once. The files not
// written again (the borrower's summary's failure is noted as its write's).
QStringList WriteDroppedAgain(LendLineWork& w, const QStringList& dropped) {
  if (dropped.isEmpty()) return {};
  const int year = lending::SchoolYearOf(platform::Today());
  QStringList left;
  if (w.historyKind >= 0) left = AppendDroppedHistory(*w.run.desk.lending, w.historyKind, dropped);
  const QString day = lending::KtoukeiPath(year), item = lending::TtkPath(year, w.item.placeFile);
  if (dropped.contains(day) && CountDay(w) < 0) left << day;
  if (dropped.contains(item)) {
    CountItem(w);
    if (w.ttk < 0) left << item;
  }
  if (dropped.contains(lending::UserkasiPath(w.run.borrower.kind, w.run.borrower.idText))) CountUser(w);
  return left;
}

// The summary: the school's totals count the loan last, while the record's lock is still held: a return of
// the same item on another terminal is always counted after it, and a commit cut off before this leaves
// totals the start-up count check finds wrong, which then also corrects the summaries.
void CountSummary(LendLineWork& w) {
  lending::KasiinfoChange one;
  one.loans = 1;
  const int totals = lending::WriteKasiinfo(*w.run.desk.lending, one);
  NoteCount(totals, w.run.kasiinfoWorst);
  if (totals == 0) w.run.kasiinfoWritten = true;
}

// A copy's group file marks it lent.
void MarkCopyLent(LendLineWork& w) {
  CirculationDesk& desk = w.run.desk;
  if (!MarksCopy(w)) return;
  const int huku = resv::UpdateHukuhonGroup(*desk.counter, 1, -1, 0, w.group, w.copy);
  if (huku < 0)
    desk.Log(1, PassText(w.t.hukuEvent), QStringLiteral("複本貸出記録失敗"), QString::number(w.group - 10000 * huku));
}

// The reading record for the borrower's my page, written at the end of the commit.
void NoteReading(LendLineWork& w) {
  if (!w.run.mypageOn) return;
  CirculationDesk& desk = w.run.desk;
  w.run.mypageRecords << MypageReadingRecord(lending::MakeCounterToday(platform::Today()).dateText, w.item.text);
  if (w.pass == kNormal) desk.OpLog(9, PassText(w.t.mypage.event), PassText(w.t.mypage.text), TtkDetail(w));
  else LogPass(desk, 9, w.t.mypage, TtkDetail(w));
}

// One line through the steps; a line that was written leaves the batch.
void WorkLendLine(LendRun& run, int pass, qsizetype i) {
  CirculationDesk& desk = run.desk;
  desk.lending->registrationNumber.clear();
  // A lock of the commit taken over by another terminal while this one stood still: no further line is
  // begun (the lines left stay in the batch, and the operator is told).
  if (run.locks.lostAny() || run.stopped) return;
  LendLineWork w{run, desk.simpleEdition ? kSimplePass : kPass[pass], pass, i, run.batch.lines[i]};
  if (pass == kNormal)
    desk.Log(9, QStringLiteral("201075"), QStringLiteral("処理：データ ") + QString::number(i), WorkLineLogHead(w.item.text));
  if (!CheckLine(w) || !LockLine(w) || !ReReadLine(w) || !TakeLineLocks(w)) return;
  // The lease: nothing is written when a lock the re-read was made under is another terminal's now.
  if (!run.locks.Confirm()) return;
  {
    // After the record, its history, the statistics and the borrower's summary go side by side on a share.
    platform::WritesTogether together(
        desk.session->lanes.get(),
        TogetherFiles(*desk.session, w.item.placeFile, true, run.borrower.kind, run.borrower.idText));
    if (!WriteLoanRecord(w)) return;
    // The record is written: the queue, the reservation and the counts are written too, under their locks
    // taken again where another terminal took one over since.
    LeaveQueue(w);
    EndReservation(w);
    CountDay(w);
    CountItem(w);
    CountUser(w);
    // What is held back is made only under locks still held.
    (void)run.locks.Confirm();
    QStringList dropped;
    QStringList unwritten = together.Finish(&dropped);
    RefusedForLoss(*desk.session, unwritten, dropped);
    const QStringList left = WriteDroppedAgain(w, dropped);
    for (const QString& f : dropped) unwritten.removeAll(f);
    unwritten << left;
    NoteCount(NoteUnwritten(desk, unwritten), run.userkasiWorst);
  }
  CountSummary(w);
  MarkCopyLent(w);
  run.locks.FinishWrites(false);
  NoteReading(w);
  run.batch.removeAt(i);
}

// Whether the borrower's my page keeps reading records (the page is read once here; its records are added
// under its lock at the end).
void ReadMypageSwitch(LendRun& run) {
  if (run.borrower.account.isEmpty()) return;
  run.mypagePath = store::users::MypageFilePath(run.borrower.account, run.borrower.idText);
  QStringList page;
  run.mypageOn = !run.mypagePath.isEmpty() && store::users::LoadMypageFile(run.mypagePath, page) == 0 &&
                 !page.isEmpty() && page.front() == QLatin1String("0,1");
}

// The page as it is now, under its lock: what the kiosk or another terminal wrote since it was read stays.
void WriteMypageRecords(LendRun& run) {
  if (run.mypageRecords.isEmpty()) return;
  CirculationDesk& desk = run.desk;
  frame::ScopedHaitaLock pageLock(*desk.session, store::users::MypageLockName(run.borrower.account, run.borrower.idText),
                                  frame::kLockSettings);
  QStringList page;
  if (pageLock.held() && store::users::LoadMypageFile(run.mypagePath, page) == 0 && !page.isEmpty() &&
      page.front() == QLatin1String("0,1")) {
    page << run.mypageRecords;
    store::users::SaveMypage(run.mypagePath, page);
  }
  desk.Log(9, QStringLiteral("201100"), QStringLiteral("マイページ記録更新"), run.mypagePath);
}

// The locks of the lines' lending files and of what a loan counts, with the files the lines write.
void TakeLendLocks(LendRun& run) {
  QList<int> files;
  QList<platform::AheadFile> ahead;
  for (const LendLine& l : run.batch.lines) {
    files.append(l.placeFile);
    ahead << LineFiles(*run.desk.lending, l.materialNumber, l.placeFile, l.placeRecord, true, run.borrower.kind,
                       run.borrower.idText);
  }
  run.locks.TakeLocks(files, CountLocks(true, {lending::UserkasiLockName(run.borrower.kind, run.borrower.idText)}), ahead);
}

// The close: the counts logged, the borrower's items out shown, the my page written, the lines left told.
void CloseLendCommit(LendRun& run) {
  CirculationDesk& desk = run.desk;
  LendCommitResult& out = run.out;
  out.kasiinfoResult = run.kasiinfoWorst;
  out.userkasiResult = run.userkasiWorst;
  // The figures of the counter window: as the last write left them, else as the file holds them now.
  if (!run.kasiinfoWritten) lending::ReadKasiinfo(*desk.lending);
  if (desk.simpleEdition) {
    desk.Log(8, QStringLiteral("602033"), QStringLiteral("Kasiinfo記録結果"), QString::number(out.kasiinfoResult));
    desk.Log(8, QStringLiteral("602034"), QStringLiteral("userkasi記録結果"), QString::number(out.userkasiResult));
  } else {
    desk.Log(9, QStringLiteral("201098"), QStringLiteral("貸INFO更新:貸出"), QString::number(out.kasiinfoResult));
    desk.Log(9, QStringLiteral("201099"), QStringLiteral("USERkasi記録:貸出"), QString::number(out.userkasiResult));
  }
  if (out.written > 0 && desk.userId == run.borrower.id) desk.userLoanCount = desk.lending->userkasi[0].out();
  WriteMypageRecords(run);
  if (run.locks.lostAny()) {
    out.refusals << frame::kLockLostText;
    desk.Log(1, QStringLiteral("201146"), QStringLiteral("貸出処理：排他引継ぎで中止"), QString());
  }
  if (out.kasiinfoResult < 0 || out.userkasiResult < 0)
    out.refusals << kLendCountsFailedText.arg(out.kasiinfoResult < 0 ? out.kasiinfoResult : out.userkasiResult);
  out.left = static_cast<int>(run.batch.size());
  if (out.left > 0) {
    out.message = kLendLeftOverText;
    desk.Log(1, desk.simpleEdition ? QStringLiteral("201046") : QStringLiteral("201140"),
             QStringLiteral("貸出処理：未処理あり"), QString::number(out.left));
  }
  desk.Log(1, QStringLiteral("201101"), QStringLiteral("貸出処理：終了"), QString());
}

}  // namespace

LendCommitResult CommitLendBatch(CirculationDesk& desk) {
  LendBatch& batch = desk.CLBkasisiryou;
  desk.lending->userId = batch.borrower.idText;
  OpenCommit(desk, QStringLiteral("201074"), QStringLiteral("④貸出処理：開始"), batch.size());
  if (batch.isEmpty()) {
    desk.privacy.enabled = false;
    desk.privacy.ticks = 0;
    desk.privacy.pageMark = 0;
    return {};
  }
  LendRun run{desk, batch, batch.borrower, CounterCommitLocks(*desk.session)};
  ReadMypageSwitch(run);
  TakeLendLocks(run);
  WorkCommitPasses(desk, run.locks, kHeads, [&] { return batch.size(); },
                   [&](int pass, qsizetype i) { WorkLendLine(run, pass, i); });
  CloseLendCommit(run);
  return run.out;
}

}  // namespace lx::circulation

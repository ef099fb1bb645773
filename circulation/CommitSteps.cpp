/*
 * Supplies the shared steps of a lend or return commit: which locks and files a line needs, how
 * the locks are taken and kept, and how a batch is worked through. TakeLocks gathers locks and
 * opens files ahead; WorkCommitPasses then drives the line callback through RunPasses and lets the
 * locks go. For each line, TakeLine comes before the lending record is written and FinishLine
 * before its history and counts. CountLocks, LineFiles and TogetherFiles each derive the school
 * year or the paths themselves, so a change to one has to be carried into the others.
 */
#include "circulation/CommitSteps.h"

#include <algorithm>

#include <fcntl.h>

#include "circulation/ScanReads.h"
#include "platform/Clock.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/UserkasiFormat.h"
#include "store/lending/Userkasi.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingStatistics.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/HikiateNotices.h"

namespace lx::circulation {

QString LendingFileLock(int placeFile) { return QStringLiteral("counter") + QString::number(placeFile); }

// This order is the one ReturnLineLocks and CountLocks list their names in. HoldLine depends on
// it, because a lock taken again lets go of those later in the set; a new kind of lock needs the
// same place here and in those lists.
CounterCommitLocks::CounterCommitLocks(frame::Session& session)
    : frame::HaitaLockSet(session, {QStringLiteral("counter*"), QStringLiteral("yoyaku*"), QStringLiteral("kasikirokuA"),
                                    QStringLiteral("kasikirokuB"), QStringLiteral("kasitoukei*"),
                                    QStringLiteral("userkasi*"), QStringLiteral("kasiinfo*"),
                                    store::reservations::kHukuhonLockName,
                                    store::reservations::kHikiateNoticeLockName}) {}

QStringList ReturnLineLocks(const CirculationDesk& desk, int placeFile, int userKind, const QString& userId) {
  QStringList names{LendingFileLock(placeFile)};
  names << CountLocks(false, {lending::UserkasiLockName(userKind, userId)});
  // Group and number must both be above 0 to mean a copy. They belong to the record read last, so
  // the loan's record has to be read before the locks are listed.
  if (!desk.simpleEdition && desk.lending->currentCopyGroup > 0 && desk.lending->currentCopyNumber > 0)
    names << resv::kHukuhonLockName;
  return names;
}

bool LentNow(const lending::LendingContext& lc, int placeFile, int placeRecord) {
  // Read anew, because a record kept in memory would miss another terminal's write. Anything but a
  // full record counts as not lent and is not decoded.
  const QByteArray now = lending::KasiRecordBytes(lc, placeFile, placeRecord);
  return now.size() == lending::kKasiRecordSize && lending::DecodeKasiRecord(now).lent == 1;
}

QStringList CountLocks(bool statistics, const QStringList& userkasi) {
  const int year = store::lending::SchoolYearOf(platform::Today());
  QStringList names{store::lending::KirokuLockName(QLatin1Char('A')), store::lending::KirokuLockName(QLatin1Char('B'))};
  if (statistics) names << store::lending::StatisticsLockName(year);
  // Several borrowers can fall under one summary lock, so a repeated name is listed once.
  for (const QString& u : userkasi)
    if (!names.contains(u)) names << u;
  names << store::lending::KasiinfoLockName(year);
  return names;
}

QStringList TakeOrder(const QStringList& locks) {
  // The lending files (read again first, then written first), the borrowers' summaries and the statistics
  // (read before the writes that go side by side), the history (only appended to), the totals (written last).
  static const QStringList kFirst{QStringLiteral("counter"), QStringLiteral("yoyaku"), QStringLiteral("userkasi"),
                                  QStringLiteral("kasitoukei"), QStringLiteral("kasikiroku")};
  // Grouped by stem, each group keeping its given order: kasikirokuA, kasikirokuB, a userkasi
  // lock, a kasiinfo lock and counter3 come out as counter3, userkasi, kasikirokuA, kasikirokuB,
  // kasiinfo.
  QStringList ordered;
  for (const QString& stem : kFirst)
    for (const QString& l : locks)
      if (l.startsWith(stem) && !ordered.contains(l)) ordered.append(l);
  // Names that match no stem, the kasiinfo totals among them, follow in the order they were given.
  for (const QString& l : locks)
    if (!ordered.contains(l)) ordered.append(l);
  return ordered;
}

// A range starts at record number times record size, so record 3 of a 100-byte layout covers bytes
// 300 to 399. With a negative `placeFile` the lending file and its monthly counts are left out,
// and the entry slot has an empty lock name. The lock names have to equal those the commit takes,
// since files are opened by the lock they are listed under.
QList<platform::AheadFile> LineFiles(const store::lending::LendingContext& lc, int materialNumber, int placeFile,
                                     int placeRecord, bool statistics, int userKind, const QString& userId) {
  const QDate today = platform::Today();
  const int year = lending::SchoolYearOf(today);
  // Record `record` of `size` bytes (a negative record is none).
  const auto record = [](qint64 r, int size) { return QList<platform::AheadRange>{{r * size, size}}; };
  // Each file with the lock it is read and written under (the entry slot is read again under the lending
  // file's lock).
  const QString lendingLock = placeFile >= 0 ? LendingFileLock(placeFile) : QString();
  QList<platform::AheadFile> files;
  if (store::ValidMaterialNumber(materialNumber))
    files.append({store::ZentoryPath(store::EntryFileOf(materialNumber)), O_RDONLY,
                  record(store::EntrySlotOf(materialNumber), store::kZentorySlotSize), true, lendingLock});
  if (placeFile >= 0) {
    files.append({lending::KasiFilePath(lc.rootMoved, placeFile), O_RDWR, record(placeRecord, lending::kKasiRecordSize),
                  false, lendingLock});
    files.last().lookAfterWrite = true;  // the next book scans read its records
  }
  // Both history files are only appended to, so they have no range to read ahead.
  files.append({lending::KirokuFilePath(QLatin1Char('A'), today), O_WRONLY | O_APPEND, {}, false,
                store::lending::KirokuLockName(QLatin1Char('A'))});
  files.append({lending::KirokuFilePath(QLatin1Char('B'), today), O_WRONLY | O_APPEND, {}, false,
                store::lending::KirokuLockName(QLatin1Char('B'))});
  if (statistics) {
    const QString statisticsLock = store::lending::StatisticsLockName(year);
    // Day slots count from 1 while records count from 0: slot 1 is the record at byte 0.
    files.append({lending::KtoukeiPath(year), O_RDWR, record(lending::DaySlotOf(today) - 1, lending::kKtkSize), false,
                  statisticsLock});
    if (placeFile >= 0)
      files.append({lending::TtkPath(year, placeFile), O_RDWR, record(placeRecord, lending::kTtkSize), false,
                    statisticsLock});
  }
  files.append({lending::UserkasiPath(userKind, userId), O_RDWR,
                record(lending::UserkasiNumber(userId), lending::kUserkasiRecordSize), false,
                store::lending::UserkasiLockName(userKind, userId)});
  files.append({lending::KasiinfoPath(year), O_RDWR, record(0, lending::kKasiinfoSize), false,
                store::lending::KasiinfoLockName(year)});
  return files;
}

QStringList TogetherFiles(const frame::Session& session, int placeFile, bool statistics, int userKind,
                          const QString& userId) {
  // A session without lanes is treated like one whose calls are quick.
  if (!session.lanes || !session.lanes->sideBySide()) return {};
  const QDate today = platform::Today();
  const int year = lending::SchoolYearOf(today);
  QStringList files{lending::KirokuFilePath(QLatin1Char('A'), today), lending::KirokuFilePath(QLatin1Char('B'), today)};
  if (statistics) {
    files << lending::KtoukeiPath(year);
    if (placeFile >= 0) files << lending::TtkPath(year, placeFile);
  }
  files << lending::UserkasiPath(userKind, userId);
  return files;
}

int NoteUnwritten(CirculationDesk& desk, const QStringList& files) {
  for (const QString& f : files) desk.Log(1, QStringLiteral("201047"), QStringLiteral("記録失敗"), f);
  return files.isEmpty() ? 0 : -4;
}

void RefusedForLoss(frame::Session& session, const QStringList& unwritten, QStringList& dropped) {
  // The empty test comes first because WriteAgainAfterLoss also lets the lost lock go; it is asked
  // only when a write has failed. If no lock was lost, `dropped` stays as it was and the failure
  // remains an ordinary one.
  if (unwritten.isEmpty() || !frame::WriteAgainAfterLoss(session)) return;
  for (const QString& f : unwritten)
    if (!dropped.contains(f)) dropped.append(f);
}

QStringList HistoryFilesAmong(const QStringList& files) {
  QStringList history;
  // Tree A comes before B whatever the order in `files`, as with their locks.
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')})
    if (files.contains(lending::KirokuFilePath(tree, platform::Today())))
      history << lending::KirokuFilePath(tree, platform::Today());
  return history;
}

QStringList AppendDroppedHistory(lending::LendingContext& lc, int kind, const QStringList& dropped) {
  const QDate today = platform::Today();
  const QStringList trees = HistoryFilesAmong(dropped);
  if (trees.isEmpty()) return {};
  const QString line = lending::KirokuLineText(kind, lc.registrationNumber, lending::DateNumber(today), lc.userId);
  // A tree that was not dropped gets an empty text, because its line is already written and a
  // second one would count the event twice.
  const auto to = [&](QChar tree) { return trees.contains(lending::KirokuFilePath(tree, today)) ? line : QString(); };
  // The count of appended texts is compared with the number of dropped trees, one or two, not with
  // a fixed two.
  return lending::AppendKirokuTexts(lc, to(QLatin1Char('A')), to(QLatin1Char('B'))) == trees.size() ? QStringList()
                                                                                                     : trees;
}

void CounterCommitLocks::TakeLocks(const QList<int>& placeFiles, const QStringList& others,
                                   const QList<platform::AheadFile>& ahead) {
  // Negative numbers mean no lending file and duplicates share one lock: places 7, -1, 3, 7 give
  // the locks of files 3 and 7. Sorting keeps terminals from waiting on each other in opposite
  // orders.
  QList<int> files;
  for (const int f : placeFiles)
    if (f >= 0 && !files.contains(f)) files.append(f);
  std::sort(files.begin(), files.end());
  QStringList names;
  for (const int f : files) names << LendingFileLock(f);
  if (session().lockMode >= frame::kLockFull && lanes().sideBySide()) {
    // On a share the files of each lock are opened and read as soon as it is held, beside the takes of the
    // later locks; when the locks are not all taken the files opened are closed, unread and unwritten.
    platform::FilesAheadPlan plan(ahead, true);
    // The lanes after those that take the locks open a lock's further files.
    plan.SpreadOver(lanes(), static_cast<int>(names.size() + others.size()));
    if (TakeTogether(TakeOrder(names + others), frame::kLockFull,
                     [&plan](const QString& lock) { plan.OpenUnder(lock); }, true)) {
      // Reached only with every lock held; without this the files opened by the plan would be
      // closed again.
      plan.Keep();
      platform::OpenFilesAhead(lanes(), ahead);  // those under a lock held before, or told of none
      return;
    }
  } else if (TakeTogether(names + others, frame::kLockFull)) {
    // Below full locking the files are not opened ahead, even though the take succeeded.
    if (session().lockMode >= frame::kLockFull) platform::OpenFilesAhead(lanes(), ahead);
    return;
  }
  // Reached when the locks could not be had all together. The results can be ignored here, since a
  // refusal is remembered and `others` are left to TakeLine.
  for (const int f : files) TakeLendingFile(f);
}

bool CounterCommitLocks::TakeLendingFile(int placeFile) {
  // A refused file answers at once, so a batch with many lines in it waits for its lock a single
  // time.
  if (refused_.contains(placeFile)) return false;
  if (Take(LendingFileLock(placeFile), frame::kLockFull)) return true;
  refused_.append(placeFile);
  return false;
}

bool CounterCommitLocks::TakeLine(const QStringList& names) {
  if (session().lockMode < frame::kLockFull) return true;
  // Stops at the first lock not obtained. Those taken before it stay held for later lines until
  // the commit releases its locks.
  for (const QString& name : names)
    if (!Holds(name) && !Take(name, frame::kLockFull)) return false;
  return true;
}

bool CounterCommitLocks::HoldLine(const QStringList& names, const QString& stopUnder) {
  FinishWrites(true, stopUnder);
  if (session().lockMode < frame::kLockFull) return true;
  // In the set's order: a lock taken again lets go of those after it, which are taken again after it.
  for (bool all = false; !all;) {
    (void)Confirm();  // a lock another terminal took over meanwhile is let go, to be taken again
    // The loop ends only after a round that finds every name held. With locks a, b, c and b lost,
    // the first round takes b and thereby lets c go, the second takes c, and the third finds all
    // three. A take that fails without a stop also starts a new round.
    all = true;
    for (const QString& name : names) {
      if (Holds(name)) continue;
      if (!Take(name, frame::kLockFull) && stopped()) return false;
      all = false;
      break;
    }
  }
  FinishWrites(true);  // from the line's next write on, nothing stops its finish
  return true;
}

bool CounterCommitLocks::FinishLine(const QStringList& names, int placeFile, const std::function<bool()>& takeBack) {
  if (HoldLine(names, LendingFileLock(placeFile))) return true;
  // The record can be undone only while nothing else of the line is written. If that succeeds,
  // there is nothing left to finish and the line ends; otherwise the wait resumes with no lock
  // named to stop under.
  if (takeBack()) {
    FinishWrites(false);
    return false;
  }
  return HoldLine(names, {});
}

bool TakeRecordBack(CirculationDesk& desk, lending::KasiFile& kasi, int placeFile, int placeRecord,
                    const QByteArray& before, const QByteArray& written, const LogText& stop,
                    const QString& detail) {
  const int back = lending::TakeKasiRecordBack(*desk.lending, kasi, placeFile, placeRecord, before, written);
  // The detail joins the caller's text and the result, as in "123//0"; any result but 0 means the
  // record was not restored.
  LogPass(desk, 1, stop, detail + QStringLiteral("//") + QString::number(back));
  return back == 0;
}

ReturnLineEnd FinishReturnLine(CirculationDesk& desk, CounterCommitLocks& locks, const QStringList& names,
                               lending::KasiFile& kasi, int placeFile, int placeRecord, const QByteArray& before,
                               int written) {
  static const LogText kStop = {"201149", "返却処理：待ちを中止"};
  const lending::LendingContext& lc = *desk.lending;
  // Copied before the wait, so that a stop compares the file with what this line wrote, even if
  // `kasi.record` changes meanwhile.
  const QByteArray cleared = kasi.record;
  if (!locks.FinishLine(names, placeFile, [&] {
        return TakeRecordBack(desk, kasi, placeFile, placeRecord, before, cleared, kStop, lc.registrationNumber);
      }))
    return ReturnLineEnd::kTakenBack;
  // The record is read again only if a lock was lost, since otherwise no other terminal could have
  // lent the item.
  if (written != -9 && locks.lostAny() && LentNow(lc, placeFile, placeRecord)) return ReturnLineEnd::kLentAgain;
  return ReturnLineEnd::kFinished;
}

void OpenCommit(CirculationDesk& desk, const QString& event, const QString& message, qsizetype lines) {
  EndScanReads(desk);  // a commit reads under its locks what a scan read before them
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, event, message, QString::number(lines));
}

void LogPass(CirculationDesk& desk, int level, const LogText& t, const QString& detail) {
  desk.Log(level, PassText(t.event), PassText(t.text), detail);
}

void WorkCommitPasses(CirculationDesk& desk, CounterCommitLocks& locks, const LogText (&heads)[4],
                      const std::function<qsizetype()>& lines, const std::function<void(int, qsizetype)>& line) {
  // The simple counter runs pass 0 alone, so its line callback has to handle every line there.
  // `heads` is indexed by pass and needs all four entries otherwise.
  RunPasses(
      desk.simpleEdition ? 1 : 4, lines,
      [&](int pass) {
        if (!desk.simpleEdition) LogPass(desk, 1, heads[pass], QString::number(lines()));
      },
      line);
  // Released after the last pass, not between passes, because later passes work under the same
  // locks.
  locks.ReleaseAll();
}

void RunPasses(int passes, const std::function<qsizetype()>& lines, const std::function<void(int)>& head,
               const std::function<void(int, qsizetype)>& line) {
  for (int pass = 0; pass < passes; ++pass) {
    // Only later passes are skipped when empty; the first still calls `head`, so an empty batch
    // logs its start with 0 lines.
    if (pass > 0 && lines() == 0) break;
    head(pass);
    // Going backwards lets `line` remove line i without moving those still to come: with three
    // lines, removing index 1 shifts only old index 2, and index 0 is next. Removing a line below
    // i would break this.
    for (qsizetype i = lines() - 1; i >= 0; --i) line(pass, i);
  }
}

}  // namespace lx::circulation

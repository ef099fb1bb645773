#pragma once
// What the lend and the return commit share: the counter commit's lock set (the order of its locks), the
// commit's opening and the passes over its lines.
#include <QString>
#include <QStringList>

#include <functional>

#include "circulation/CirculationDesk.h"
#include "frame/HaitaLockSet.h"
#include "platform/FilesAhead.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingContext.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

// The locks of a counter commit, in the order every writer of the lending files takes them (README.md): the
// lending files "counter<file>" by number, the reservation lists, the history "kasikirokuA" and
// "kasikirokuB", the statistics "kasitoukei<year>", the borrowers' summaries "userkasi<folder>", the school's
// "kasiinfo<year>", then the copy groups and the hold notices. Each is taken once per commit and held to its
// end; the commit's lines are worked under them.
class CounterCommitLocks : public frame::HaitaLockSet {
 public:
  explicit CounterCommitLocks(frame::Session& session);
  // The locks the commit's lines write under, taken at its start: the lending files of the given places'
  // files and then `others` (CountLocks), all at once when every one is free (TakeTogether), and then the
  // files the lines will open are opened ahead, side by side (platform/FilesAhead.h); else the lending files
  // one by one in their order (a line whose file's lock was not obtained tries it again when it is worked)
  // and the others when a line needs them.
  void TakeLocks(const QList<int>& placeFiles, const QStringList& others, const QList<platform::AheadFile>& files);
  // The lock of one line's lending file; true when held. A file whose lock was not obtained in this commit
  // is not waited for again: its lines stay.
  bool TakeLendingFile(int placeFile);
  // Before a line's lending record: every lock of `names` (the line's, in the set's order) is held, each not
  // held yet waited for as long as the lock wait, so a terminal standing still in that wait has written
  // nothing another terminal could meet. False when one was not obtained: nothing of the line is written.
  bool TakeLine(const QStringList& names);
  // The line's lending record (at `placeFile`) is written: its locks `names` are held before anything more
  // of it is written, each taken again where another terminal took it over meanwhile, however long that
  // waits (from the record on the line is finished: FinishWrites). Past the lock wait, while the lending
  // file's lock is held, the person may stop the wait: `takeBack` then writes the record back as it was, and
  // false is given (nothing more of the line is written); a record it could not write back (another
  // terminal wrote it meanwhile) is finished as without a stop.
  bool FinishLine(const QStringList& names, int placeFile, const std::function<bool()>& takeBack);

 private:
  // FinishLine's wait, the person let stop it while `stopUnder` is held (none: not): false when stopped.
  bool HoldLine(const QStringList& names, const QString& stopUnder);
  QList<int> refused_;
};

// The lock name of lending file `placeFile`.
QString LendingFileLock(int placeFile);

// The locks a return of the loan at lending file `placeFile` by borrower `userId` (of `userKind`) writes
// under, in the set's order: its lending file's, the history's, the borrower's summary's, the totals' and,
// for a copy (the record as read last names its group; the simple counter keeps no group files), the copy
// groups'.
QStringList ReturnLineLocks(const CirculationDesk& desk, int placeFile, int userKind, const QString& userId);
// Whether record `placeRecord` of lending file `placeFile`, as the file holds it now, is on loan.
bool LentNow(const lending::LendingContext& lc, int placeFile, int placeRecord);
// The locks every written line of a commit counts under, in the order: the history trees, the statistics of
// this school year (`statistics`: a lend counts there, a return does not), the borrowers' summaries of
// `userkasi` (their lock names) and the school's totals of this year.
QStringList CountLocks(bool statistics, const QStringList& userkasi);
// The files a line of a commit opens under those locks, with the records it reads of them: the entry file of
// `materialNumber` (a lend reads the item's entry slot again; 0 none: opened ahead only where its read is
// read ahead too, on a share), its lending file, today's history files, the statistics files (a lend's: the
// day records and the lending file's monthly counts), the borrower's summary and the school's totals.
QList<platform::AheadFile> LineFiles(const store::lending::LendingContext& lc, int materialNumber, int placeFile,
                                     int placeRecord, bool statistics, int userKind, const QString& userId);

// The order a commit's locks are taken together in on a share (HaitaLockSet::TakeTogether): those whose
// files it needs first, first; the totals last.
QStringList TakeOrder(const QStringList& locks);

// The files a line of a commit writes that wait on none of one another, written side by side on a share
// (platform/WritesTogether.h): today's history files, the statistics (`statistics`: a lend's day records and
// its lending file's monthly counts) and the borrower's summary. The lending record is written before them,
// the school's totals after them. None where `session`'s calls are quick (nothing is held back there).
QStringList TogetherFiles(const frame::Session& session, int placeFile, bool statistics, int userKind,
                          const QString& userId);

// The files of TogetherFiles a write failed to (WritesTogether::Finish), each logged: -4 when there is one (the
// counts' failure the operator is told of), else 0.
int NoteUnwritten(CirculationDesk& desk, const QStringList& files);
// The files among `unwritten` (WritesTogether::Finish) whose writes the write check refused for a lock found
// lost as they were made: when a lock of the commit was found lost (frame::WriteAgainAfterLoss, which lets it
// go), they are added to `dropped`, to be made anew under the locks taken again as the dropped ones are.
void RefusedForLoss(frame::Session& session, const QStringList& unwritten, QStringList& dropped);
// Today's history files among `files`.
QStringList HistoryFilesAmong(const QStringList& files);
// The history line of `kind` of the line being written, for the trees among `dropped` (files whose writes held
// back were dropped for a lock found lost, WritesTogether::Finish): appended anew under their locks taken
// again, after what the other terminal appended meanwhile. The files of them not written again.
QStringList AppendDroppedHistory(lending::LendingContext& lc, int kind, const QStringList& dropped);

// The opening of a commit: the privacy countdown stopped and the start logged with the lines to work.
void OpenCommit(CirculationDesk& desk, const QString& event, const QString& message, qsizetype lines);

// Works a batch's lines in `passes` passes, each from the last line to the first: `head(pass)` opens a pass,
// `line(pass, i)` works line i (and may take it out of the batch). A pass after the first runs only while
// lines are left.
void RunPasses(int passes, const std::function<qsizetype()>& lines, const std::function<void(int)>& head,
               const std::function<void(int, qsizetype)>& line);

// A pass table's text.
inline QString PassText(const char* s) { return QString::fromUtf8(s); }

// The passes of a commit, in their order: items, copies of a copy group, items with a reservation (a lend's
// held items, a return's reserved ones) and copies with one.
enum Pass { kNormal = 0, kCopy = 1, kHeld = 2, kCopyHeld = 3 };

// A log line of a pass table: its event code and its text.
struct LogText {
  const char* event;
  const char* text;
};
// What every pass of a commit logs: its head and each record it writes; a commit's own pass texts add theirs.
struct CommitPassTexts {
  LogText head;
  LogText write;
};
// Logs `t` at `level` with `detail` in the desk's log.
void LogPass(CirculationDesk& desk, int level, const LogText& t, const QString& detail);

// The person stopped a line's wait (CounterCommitLocks::FinishLine): record `placeRecord` of lending file
// `placeFile` is written back as `before` under that file's lock, unless it holds something else than
// `written` now (another terminal wrote it meanwhile); `stop` logged with `detail` and the result. True when
// written back.
bool TakeRecordBack(CirculationDesk& desk, lending::KasiFile& kasi, int placeFile, int placeRecord,
                    const QByteArray& before, const QByteArray& written, const LogText& stop,
                    const QString& detail);

// How a return's line ends once its record is written (FinishReturnLine).
enum class ReturnLineEnd {
  kTakenBack,  // the person stopped the wait for its locks: the loan was written back, nothing more written
  kLentAgain,  // a lock was taken over meanwhile and the item lent again: its return line is left out
  kFinished,   // its return line is to be appended and its counts written
};
// A return's lending record at (`placeFile`, `placeRecord`) is written (`written` the write's result,
// kasi.record as written, `before` as it was): the line's locks `names` are held again before anything more
// of it (CounterCommitLocks::FinishLine), a stop of that wait writing the loan back (logged 201149 with the
// registration number). Where another terminal took a lock over and lent the item again since the record
// was cleared, its lend line follows already: the return line is left out, so the history's last line still
// says what the record says (not for -9, an item that was not lent).
ReturnLineEnd FinishReturnLine(CirculationDesk& desk, CounterCommitLocks& locks, const QStringList& names,
                               lending::KasiFile& kasi, int placeFile, int placeRecord, const QByteArray& before,
                               int written);

// A commit's lines worked in their passes (the simple counter's in one), each pass after the first only while
// lines are left, its head logged with the lines it starts with (`heads[pass]`; none for the simple
// counter); the commit's locks let go at the end.
void WorkCommitPasses(CirculationDesk& desk, CounterCommitLocks& locks, const LogText (&heads)[4],
                      const std::function<qsizetype()>& lines, const std::function<void(int, qsizetype)>& line);

}  // namespace lx::circulation

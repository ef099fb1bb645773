/*
 * Lists the reservation files, shows the entries of a chosen one and writes back or deletes the
 * file after entries are removed. Removal first changes just the list in memory; SaveYoyakuChanges
 * carries it to the file under locks, and deletes the file when no ordinary entry is left and the
 * question is answered yes. The panel state remembers the lending record and copy group of the
 * opened file, because a later deletion must update these too. Opening another file resets the
 * page and drops unsaved removals, so pending changes have to be saved beforehand.
 */
#include "C_yoyakuedit.h"

#include <algorithm>
#include <optional>

#include "circulation/SingleReturn.h"
#include "frame/HaitaLock.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/YoyakuFiles.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ReservationFiles.h"
#include "store/reservations/WorkList.h"

namespace lx::counter {

namespace circ = lx::circulation;
namespace lend = lx::store::lending;
namespace resv = lx::store::reservations;

namespace {

// Empties the entry list and the two lines describing the item and borrower. The path of the file
// in hand and the list of files stay, so callers that want the file list gone clear it themselves.
void ClearEntries(CCounter& program) {
  resv::YoyakuContext& y = program.counter.yoyaku;
  y.CLByoyakudata.clear();
  y.CLByoyakudataTag = 0;
  program.counter.Lyoyakusiryouinfo.clear();
  program.Lyoyakukasiinfo.clear();
}

void DisableEditButtons(YoyakuFilePanel& f) {
  f.removeEnabled = f.allCheckEnabled = f.saveEnabled = false;
}

// The lending record and the group of the file in hand: those the file panel opened it with, else those of
// the item scanned on the page.
void PlaceOfFileInHand(const CCounter& program, int& placeFile, int& placeRecord, int& group) {
  // The remembered place is valid only while its path is still the path of the file in hand.
  // Otherwise the reservations belong to an item scanned on the page, and the desk's place and
  // copy group apply.
  const YoyakuFilePanel& f = program.yoyakuFiles;
  const resv::YoyakuContext& y = program.counter.yoyaku;
  if (!f.path.isEmpty() && f.path == y.Lyoyakufnm) {
    placeFile = f.placeFile;
    placeRecord = f.placeRecord;
    group = f.group;
    return;
  }
  placeFile = program.desk.placeFile;
  placeRecord = program.desk.placeRecord;
  // A path containing "YOYAKU\H" is the file of a copy group; for other paths group 0 tells
  // AfterYoyakuFileDeleted to leave the groups alone.
  group = y.Lyoyakufnm.contains(QStringLiteral("YOYAKU\\H")) ? program.counter.copyGroup : 0;
}

// The file is gone: the reservations figure and the group's reserved state follow.
void AfterYoyakuFileDeleted(CCounter& program, int group) {
  // Runs after SaveYoyakuChanges has released the item and list locks, since the summary is
  // written under a lock of its own. If that write fails, the figure on display is still refreshed
  // from a direct count.
  lend::LendingContext& l = program.lending;
  lend::KasiinfoChange change;
  change.recountReservationsNow = true;  // counted under the summary's lock
  if (lend::WriteKasiinfo(l, change) != 0) l.reservationsNowShown = lend::CurrentReservationCount(l.rootMoved);
  if (group > 0) resv::UpdateHukuhonGroup(program.counter, -1, 0, -1, group, 0);
}

// Turns the lock refusal (-999) and the failed write (-2) into messages. Other results, negative
// ones included, give false without a message, so callers must still handle them.
bool Failed(int r, PageAction& a) {
  if (r == -999) a.messages << kYoyakuLockRefusedText;
  else if (r == -2) a.messages << kYoyakuNotWrittenText;
  else return false;
  return true;
}

}  // namespace

// Looks for the mark anywhere in the entry. The check, remove and save steps share this test, so
// an entry protected in one is protected in the others.
bool IsHolderEntry(const QString& entry) { return entry.contains(QStringLiteral("引当")); }

// Returns the rows the window may check, leaving out the holder's. With three entries of which the
// first is the holder's, the result is 1 and 2. When no row qualifies, the remove button is left
// as it was.
QList<int> CheckAllYoyakuEntries(CCounter& program) {
  QList<int> rows;
  const QStringList& entries = program.counter.yoyaku.CLByoyakudata;
  for (int i = 0; i < entries.size(); ++i)
    if (!IsHolderEntry(entries[i])) rows << i;
  if (!rows.isEmpty()) program.yoyakuFiles.removeEnabled = true;
  return rows;
}

bool CheckYoyakuEntry(CCounter& program, int row, bool checked, PageAction& action) {
  // Unchecking is accepted without touching the remove button, which therefore stays enabled even
  // when no check remains.
  if (!checked) return true;
  const QStringList& entries = program.counter.yoyaku.CLByoyakudata;
  if (row >= 0 && row < entries.size() && IsHolderEntry(entries[row])) {
    action.messages << kHolderNotRemovableText;
    return false;
  }
  program.yoyakuFiles.removeEnabled = true;
  return true;
}

void RemoveCheckedYoyakuEntries(CCounter& program, const QList<int>& checkedRows) {
  QList<int> rows = checkedRows;
  // Rows are removed from the highest down, because each removal shifts the later rows. For rows 1
  // and 3, taking 1 first would move the old row 3 to 2 and the wrong entry would go.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  QStringList& entries = program.counter.yoyaku.CLByoyakudata;
  for (int row : rows)
    if (row >= 0 && row < entries.size() && !IsHolderEntry(entries[row])) entries.removeAt(row);
  YoyakuFilePanel& f = program.yoyakuFiles;
  f.resetGuard = true;
  f.removeEnabled = false;
  f.resetGuard = false;
  // Nothing is on disk yet; the save button is what leads to SaveYoyakuChanges.
  f.saveEnabled = true;
}

// Saves what is left of the list, or deletes the file when nothing but holder entries or blanks
// remain. The delete path returns -1 whatever its outcome, so the caller learns what happened from
// the messages in the action.
int SaveYoyakuChanges(CCounter& program, const AskYesNoFn& askDelete, PageAction& a) {
  resv::CounterContext& c = program.counter;
  const QStringList& entries = c.yoyaku.CLByoyakudata;
  // The list held a hold when it was shown (the holder's entry, or the file's hold line as listed).
  const bool holder = std::any_of(entries.begin(), entries.end(), IsHolderEntry) ||
                      !resv::YoyakuHoldLine(c.yoyaku.LByoyaku).isEmpty();
  const bool anyLeft = std::any_of(entries.begin(), entries.end(),
                                   [](const QString& e) { return !e.isEmpty() && !IsHolderEntry(e); });
  const QString listLockName = resv::YoyakuLockName(c.yoyaku.Lyoyakufnm);
  if (anyLeft) {
    // The lock lives only inside this block, so it is released before the question below and no
    // other terminal waits on an unanswered dialog.
    const frame::ScopedHaitaLock listLock(program.session, listLockName, frame::kLockFull);
    const int r = listLock.held() ? resv::SaveYoyakuEdits(c) : -999;
    if (Failed(r, a)) return r;
    // A result of 0 goes on to the delete question, just as an empty list does.
    if (r > 0 || r == -1) return r;
  }
  // The question comes before any lock is taken, and a no leaves the file untouched.
  if (!askDelete(kDeleteYoyakuCaption, holder ? kDeleteHeldYoyakuQuestion : kDeleteYoyakuQuestion)) return -1;
  int placeFile = -1, placeRecord = -1, group = 0;
  PlaceOfFileInHand(program, placeFile, placeRecord, group);
  {
    // The item's lending-file lock first, then the list's, as every writer of both takes them.
    std::optional<frame::ScopedHaitaLock> itemLock;
    // A group file opened from the list has no single lending record (place -1), so only the
    // list's lock is taken for it. For a record in lending file 3 the lock name is "counter3".
    if (placeFile >= 0 && placeRecord >= 0)
      itemLock.emplace(program.session, QStringLiteral("counter") + QString::number(placeFile), frame::kLockFull);
    const frame::ScopedHaitaLock listLock(program.session, listLockName, frame::kLockFull);
    if ((itemLock && !itemLock->held()) || !listLock.held()) {
      Failed(-999, a);
      return -1;
    }
    const int d = resv::DeleteYoyakuFile(c);
    if (d == -3) {
      // Reservations added elsewhere meanwhile: they are kept, the removed ones leave the file.
      a.messages << kYoyakuKeptText;
      // Both locks are still held, so the entries are saved against the same file that the
      // deletion has just declined to remove.
      Failed(resv::SaveYoyakuEdits(c), a);
      return -1;
    }
    if (Failed(d, a)) return -1;
    // The record loses its reservation mark; a hold (mark 2) stays: its holder has been told to come.
    if (placeFile >= 0 && placeRecord >= 0 && lend::ReadKasiRecord(program.lending, placeFile, placeRecord) >= 0 &&
        program.lending.current.mark == 1)
      lend::ForceKasiRecord(program.lending, -1, 0, 0, placeFile, placeRecord);
  }
  // Reached only after a successful deletion, with both locks already released by the end of the
  // block.
  AfterYoyakuFileDeleted(program, group);
  a.messages << kYoyakuDeletedText;
  return -1;
}

// The entries are cleared after either answer, and also after a save that failed; the messages in
// the action are then what remains of the attempt.
void Bhozon2Answered(CCounter& program, bool yes, const AskYesNoFn& askDelete, PageAction& action) {
  if (yes) SaveYoyakuChanges(program, askDelete, action);
  ClearEntries(program);
  program.yoyakuFiles.saveEnabled = false;
}

void YoyakuFileViewTimeOut(CCounter& program, PageAction& action) {
  YoyakuFilePanel& f = program.yoyakuFiles;
  // Nobody is there to answer, so the delete question gets a no. Removals that leave ordinary
  // entries are saved, while a list emptied of them leaves the file as it was.
  if (f.saveEnabled) SaveYoyakuChanges(program, [](const QString&, const QString&) { return false; }, action);
  program.counter.LByoyakufile.clear();
  ClearEntries(program);
  f.shown = false;
  DisableEditButtons(f);
}

// Closing this way keeps the list of files and the button states, unlike CloseYoyakuFilePanel, and
// does not change the page.
void ToggleYoyakuFilePanel(CCounter& program, PageAction& action) {
  YoyakuFilePanel& f = program.yoyakuFiles;
  if (f.shown) {
    ClearEntries(program);
    f.shown = false;
    return;
  }
  if (resv::ListReservedItems(program.counter) == 0) {
    action.messages << kNoYoyakuFilesText;
    return;
  }
  // Must precede the page change: closing the registration panel empties the item field of the
  // desk's current page, which has to be the page the panel served.
  CloseRegistrationPanel(program);
  program.desk.page = circ::kPageReservation;
  f.shown = true;
}

void OpenListedYoyakuFile(CCounter& program, const QString& listEntry, PageAction& action) {
  circ::CirculationDesk& d = program.desk;
  resv::CounterContext& c = program.counter;
  YoyakuFilePanel& f = program.yoyakuFiles;
  // The page is reset, keeping the file list and the panel.
  const QStringList files = c.LByoyakufile;
  // ResetCounterPage works on the whole reservation page, so the two values that must survive it
  // are copied first and put back afterwards.
  const bool shown = f.shown;
  ResetCounterPage(program, 3);
  c.LByoyakufile = files;
  f.shown = shown;
  program.Lyoyakukasiinfo.clear();
  program.Byoyakuok = false;
  c.Mlsyosi.clear();
  d.privacy.ticks = 0;
  f.Lhukuhoninfo.clear();
  // Forgetting the old place and path before reading the new file matters: an early return below
  // would otherwise leave a later deletion pointing at the previous item's record.
  f.placeFile = f.placeRecord = -1;
  f.group = 0;
  f.path.clear();
  DisableEditButtons(f);
  ClearEntries(program);
  const QString name = resv::ListedYoyakuName(listEntry);
  if (name.isEmpty()) return;
  if (resv::ShowYoyakuFile(c, name, true) < 0) {
    action.messages << kYoyakuFileMissingText;
    return;
  }
  const resv::YoyakuContext& y = c.yoyaku;
  f.path = y.Lyoyakufnm;
  c.Lyoyakusiryouinfo = y.title;
  // An H file belongs to a group of copies, so the group number is remembered in place of a
  // lending record, and the check-all button stays disabled.
  if (name.startsWith(QLatin1Char('H'))) {
    f.group = y.number;
    int copy = 0;
    f.Lhukuhoninfo = resv::DescribeHukuhonStatus(c, y.number, y.heldCopyText.toInt(), &copy);
    if (f.Lhukuhoninfo.isEmpty()) {
      action.messages << kHukuhonFaultText;
    } else {
      c.Lhukuhon = QStringLiteral("この資料は複本です。複本番号：") + QString::number(y.number) + QLatin1Char('-') +
                   QString::number(copy);
      d.Eyoyakusiryoubar = y.heldCopyText;
    }
    return;
  }
  if (y.placeFile < 0) {
    action.messages << kNoBookReferenceText;
    return;
  }
  // From here the file belongs to one item. Its place is remembered so that a deletion can take
  // the item's lock and clear the reservation mark.
  d.Eyoyakusiryoubar = y.numberText;
  f.allCheckEnabled = true;
  f.placeFile = y.placeFile;
  f.placeRecord = y.placeRecord;
  StartPrivacy(program, 4);
  lend::LendingContext& l = program.lending;
  // Only a result of 1 goes on to the borrower and the work list; for any other the title set
  // above stays as the item line.
  if (lend::ReadKasiRecord(l, y.placeFile, y.placeRecord) != 1) return;
  // The borrower is read aside: the counter's current user stays the one the lending page serves.
  const int kind = l.currentUserKind;
  // User number 0 means no borrower: the ID stays empty, no user file is read and the borrower
  // line is left blank.
  const QString id = l.currentUserId != 0 ? circ::UserIdText(l.currentUserId) : QString();
  resv::CounterUser borrower;
  if (!id.isEmpty()) resv::ReadCounterUserInto(borrower, c.classes, c.hideNames, kind, id);
  QString units;
  if (store::ReadLsyosiRecord(y.placeFile, y.placeRecord, units) == 0) c.Mlsyosi = store::RecordBody(units);
  // The number is padded to six digits, so 1234 gives "001234" and the reservation text starts
  // "001234//".
  c.scannedNumber = QStringLiteral("%1").arg(y.number, 6, 10, QLatin1Char('0'));
  c.materialNumber = y.number;
  c.reservationText = c.scannedNumber + QStringLiteral("//") + y.title;
  const resv::WorkListLine w = resv::AddItemToWorkList(c, resv::kWorkReservationCheck, kind, id, y.placeFile,
                                                       y.placeRecord);
  c.Lyoyakusiryouinfo = w.text;
  program.Lyoyakukasiinfo = id.isEmpty() ? QString() : resv::WorkListBorrowerText(borrower, kind, id);
}

// Ends the work with the panel and returns to the lending page. Unsaved removals are dropped here,
// so a caller wanting them kept has to save first.
void CloseYoyakuFilePanel(CCounter& program) {
  program.counter.LByoyakufile.clear();
  ClearEntries(program);
  YoyakuFilePanel& f = program.yoyakuFiles;
  f.shown = false;
  DisableEditButtons(f);
  StopPrivacy(program, 0);
  program.desk.page = circ::kPageLend;
}

// Resets just the file list and the panel's own state; the shown entries, the countdown and the
// desk's page are not touched.
void ForgetYoyakuFilePanel(CCounter& program) {
  program.counter.LByoyakufile.clear();
  program.yoyakuFiles = YoyakuFilePanel{};
}

}  // namespace lx::counter

/*
 * Carries a kiosk loan or return from the scanned card to the shared lending files. CheckStudentId
 * splits the card, ReadKioskUserFile adds the file data to the same KioskUser, and LookUpKioskItem
 * gives the item and its place; CommitKioskLoan needs both. KioskLending is the state that loan
 * and return share: one lending context, on which its counter and desk are built. The loan writes
 * the lending record first and the counts after it, so a failed record write leaves the counts
 * alone. The pupil's my page comes last and cannot undo the loan.
 */
#include "kiosk/KioskLoan.h"

#include "kiosk/KioskMypage.h"

#include <QFile>

#include <QFileInfo>

#include "circulation/LendCommit.h"
#include "circulation/SingleReturn.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "search/KioskSearch.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/users/MypageFile.h"

namespace lx::kiosk {

namespace lending = store::lending;

namespace {

// File and record in one number for the log: file 3, record 45 gives "3045", and a missing place
// (-1, -1) gives "-1001".
QString PlaceText(int f, int r) { return QString::number(f * 1000 + r); }

void Log(const KioskLending& k, int kind, const QString& event, const QString& message, const QString& detail) {
  // Without a log function loans and returns still work; the line is just dropped.
  if (k.opLog) k.opLog(kind, event, message, detail);
}

}  // namespace

int CheckStudentId(const QString& text, int schoolNumber, KioskUser& user) {
  if (text.size() != 10) return -1;
  const QChar c = text[0];
  if (c != QLatin1Char('1') && c != QLatin1Char('2') && c != QLatin1Char('3')) return -2;
  // Everything is filled in before the school is compared, so after -3 `user` holds the other
  // school's card, while -1 and -2 leave it as it was. "1012250034" gives kind 1, school 12, year
  // 25 and number 34.
  user.idText = text;
  user.id = text.toLongLong();
  user.kind = c.digitValue();
  user.school = text.mid(1, 3).toInt();
  user.year = text.mid(4, 2).toInt();
  user.number = text.mid(6, 4).toInt();
  if (user.school != schoolNumber) return -3;
  return user.kind;
}

int ReadKioskUserFile(int kind, const QString& id, const store::users::ClassNameList& classes, KioskUser& user) {
  // Cleared before the first return, so that a refused card cannot keep the previous pupil's name
  // or account.
  user.status.clear();
  user.gradeText.clear();
  user.classText.clear();
  user.seat.clear();
  user.name.clear();
  user.account.clear();
  user.grade = 0;
  user.classNumber = 0;
  if (id.size() != 10) return -1;
  if (kind != 1) return -2;
  // The ID becomes part of a path, so it is tested before the path is built. "1012250034" is
  // looked for in folder S25.
  if (!platform::IsSafeName(id)) return -4;
  const QString path = QStringLiteral("\\LXBASEGYO\\KASIDASI\\S") + id.mid(4, 2) + QLatin1Char('\\') + id;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -4;
  if (lines.size() < 8) return -5;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    const int code = platform::FieldInt(f[0]);
    const QString v = platform::FieldAt(f, 1);
    // Code 81 lies outside the range 0..14 kept below, so it has to be picked up before the range
    // test. Of several lines with the same code the last one counts.
    if (code == 81) user.account = v;
    if (code < 0 || code > 14) continue;
    if (code == 0) user.status = v;
    else if (code == 4) user.gradeText = v, user.grade = platform::FieldInt(v);
    else if (code == 5) user.classText = v, user.classNumber = store::users::ClassNumberOfField(classes, v);
    else if (code == 6) user.seat = v;
    else if (code == 7) user.name = v;
  }
  // Tested after the whole file is read: with -6 the name and class may already be filled, so a
  // caller has to go by the result and not by the fields.
  if (user.status == QLatin1String("0")) return -6;
  return user.status == QLatin1String("2") ? 8 : 0;
}

int KioskClassGroup(const QString& classNumber) {
  // Only the first character counts: "913" gives 9, "E12" gives 7, and an empty number gives 10,
  // which no digit can give.
  if (classNumber.isEmpty()) return 10;
  const QChar c = classNumber[0];
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.digitValue();
  if (c == QLatin1Char('E')) return 7;
  return 10;
}

void BuildLoanItemLine(KioskItem& item, const QString& serialText) {
  item.title.clear();
  item.classNumber.clear();
  bool haveTitle = false, haveClass = false;
  for (const QString& f : platform::SplitCommaText(item.holdingText)) {
    // The two flags make the first $T and the first $b field win, even when that field is empty.
    if (!haveTitle && f.startsWith(QLatin1String("$T"))) {
      // The title tag is numbered (T1): its digit is no part of the title.
      item.title = f.mid(2);
      if (item.title.startsWith(QLatin1Char('1')) || item.title.startsWith(QLatin1Char('2'))) item.title.remove(0, 1);
      haveTitle = true;
    }
    else if (!haveClass && f.startsWith(QLatin1String("$b"))) item.classNumber = f.mid(2), haveClass = true;
  }
  item.classGroup = KioskClassGroup(item.classNumber);
  QString head;
  // Without a title the class number is left out of the line too, but classGroup above is still
  // set from it.
  if (!item.title.isEmpty() && !item.classNumber.isEmpty())
    head = serialText + QStringLiteral("//") + item.title + QStringLiteral("//") + item.classNumber;
  else if (!item.title.isEmpty())
    head = serialText + QStringLiteral("//") + item.title + QStringLiteral("//---");
  else
    head = serialText + QStringLiteral("なまえのわからない本//");
  // Serial "000123", title "ももたろう", class "913" and place 3/45 give "000123//ももたろう//913,3,45,,".
  // RecordKioskLoanOnMypage takes the text before the first comma, so the place must stay behind
  // it.
  item.line = head + QLatin1Char(',') + QString::number(item.placeFile) + QLatin1Char(',') +
              QString::number(item.placeRecord) + QStringLiteral(",,");
}

int LookUpKioskItem(int materialNumber, const QString& serialText, KioskItem& item) {
  item = KioskItem{};
  item.materialNumber = materialNumber;
  item.serial = serialText;
  search::SearchSlot slot;
  const int r = search::ReadKioskSlot(materialNumber, slot);
  item.state = slot.state;
  // Without a place the numbers stay -1 from the fresh item, and CommitKioskLoan refuses it with
  // kKioskNoPlace. A holding record that cannot be read costs only the title and class; the result
  // is still 1.
  if (r == 1 && slot.place >= 0) {
    item.placeFile = slot.placeFile;
    item.placeRecord = slot.placeRecord;
    item.place = slot.place;
    QString units;
    if (store::ReadLsyosiRecord(item.placeFile, item.placeRecord, units) == 0) item.holdingText = store::RecordBody(units);
  }
  BuildLoanItemLine(item, serialText);
  return r;
}

int ReadKioskKasiRecord(lending::LendingContext& lc, int placeFile, int placeRecord, lending::KasiRecord* record) {
  if (placeFile < 0 || placeRecord < 0) return -1;
  const int r = lending::ReadKasiRecord(lc, placeFile, placeRecord);
  // The read leaves its record in lc.current, replacing what an earlier read put there. `record`
  // is filled only on a good read; after a negative result the caller's copy is unchanged.
  if (record && r >= 0) *record = lc.current;
  if (r < 0) return r;
  return lc.current.lent == 1 ? 1 : 0;
}

QString KioskLendingStatusText(int status, const lending::KasiRecord& record) {
  if (status == 1) {
    QString text = QStringLiteral("貸し出し中！");
    // The larger number is the later date, since year, month and day stand in that order. 20250418
    // is shown as 2025/4/18, without leading zeros; a value such as 0 shows no date.
    const quint32 later = qMax(static_cast<quint32>(record.lendDate), static_cast<quint32>(record.dueDate));
    if (later > 10000000u)
      text += QStringLiteral(" 返却予定日：%1/%2/%3").arg(later / 10000).arg(later / 100 % 100).arg(later % 100);
    return text;
  }
  // Not reached for a lent item, so one that is both lent and reserved shows the lending text.
  if (status == 0 && record.mark == 1) return QStringLiteral("予約中！ しばらく利用できません。");
  if (status == 0 && record.mark == 2) return QStringLiteral("予約引当中！ しばらく利用できません。");
  return QStringLiteral("貸し出されていません。");
}

bool ReadKioskTotals(int schoolYear, int dayIndex, KioskTotals& totals) {
  QFile f(lending::Native(lending::KasiinfoPath(schoolYear)));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  // Size and day are tested before decoding, because the day is used as an array index below.
  if (bytes.size() < lending::kKasiinfoSize || dayIndex < 0 || dayIndex >= lending::kKasiinfoDays) return false;
  const lending::KasiinfoRecord r = lending::DecodeKasiinfo(bytes);
  totals.itemsOut = r.ckasi;
  totals.todayLoans = r.tkasi[dayIndex];
  totals.todayReturns = r.then[dayIndex];
  return true;
}

int CommitKioskLoan(KioskLending& k, const KioskUser& user, const KioskItem* item) {
  if (!item) return kKioskNoItem;
  lending::LendingContext& lc = k.lending;
  const int f = item->placeFile, r = item->placeRecord;
  const QString place = PlaceText(f, r);
  if (f < 0 || r < 0) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return kKioskNoPlace;
  }
  // Has to be set before the statistics path, the summary path and the my page date are made from
  // it.
  k.day = PrepareLendingDay(lc);
  bool again = false;
  // The item's lock is held until the loan is counted everywhere, so that a return of the item on another
  // terminal never counts before the loan it ends.
  frame::ScopedHaitaLock lock(*lc.session, QStringLiteral("counter") + QString::number(f), frame::kLockFull);
  if (!lock.held()) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return kKioskLockRefused;
  }
  // The item as the collection holds it now, under the lock a discard takes to check that it is not lent:
  // one discarded or renumbered on another terminal since its look-up is not lent.
  if (store::RegisteredAt(item->materialNumber, f, r) != 1) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return kKioskItemGone;
  }
  // The record as it is now, under its lock.
  const int lent = lending::ReadKasiRecord(lc, f, r);
  int group = 0, copy = 0;
  // After a negative read `again` stays false and both copy numbers stay 0; the result of
  // WriteKasiRecord then decides.
  if (lent >= 0) {
    if (lent == 1 && lc.currentUserId != user.id) {
      Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
      return kKioskLentElsewhere;
    }
    // Comes after the borrower test, so an item that is reserved and lent to somebody else gives
    // kKioskLentElsewhere. It also stops a repeat loan by the same pupil.
    if (lc.currentMark > 0) {
      Log(k, 1, QStringLiteral("501006"), QStringLiteral("貸出中止：予約資料"), place);
      return kKioskReserved;
    }
    again = lent == 1;
    group = lc.currentCopyGroup;
    copy = lc.currentCopyNumber;
  }
  lc.registrationNumber = search::SixDigits(item->materialNumber);
  lc.userId = user.idText;
  lending::ShowDueDate(lc, 1);
  // A lock is a lease (frame/HaitaLock.h): one taken over since the record was read lends nothing.
  if (!lock.Confirm()) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return kKioskLockRefused;
  }
  // The last step that can refuse the loan: the counts below run only after it succeeds, and none
  // of them changes the returned 0.
  const int written = lending::WriteKasiRecord(lc, 1, user.id, f, r, lending::kKasiLendOrReturn, group, copy);
  if (written < 0) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return written;
  }
  // Skipped on a repeat loan, and for an item whose group or copy number is 0.
  if (!again && group > 0 && copy > 0) store::reservations::UpdateHukuhonGroup(k.counter, 1, -1, 0, group, copy);

  // The day's statistics, only into a file that exists.
  const bool classOk = user.grade >= 1 && user.grade <= 12 && user.classNumber >= 1 && user.classNumber <= 99;
  if (QFileInfo::exists(lending::Native(lending::KtoukeiPath(k.day.schoolYear))))
    lending::AddKtoukeiLoan(lc, classOk ? 1 : 2, item->classGroup, user.grade, user.classNumber);
  lending::AddTtkLoan(lc, f, r);

  // A summary file shorter than its record is damaged: it is left as it is.
  const QFileInfo info(lending::Native(lending::KasiinfoPath(k.day.schoolYear)));
  // A missing file passes this test and is left to WriteKasiinfo; only an existing short one is
  // skipped.
  if (!info.exists() || info.size() >= lending::kKasiinfoSize) {
    lending::KasiinfoChange change;
    if (again) change.loansAgain = 1;
    else change.loans = 1;
    lending::WriteKasiinfo(lc, change);
  }

  if (lending::ReadUserkasi(lc, 1, user.idText, 0) >= 0)
    lending::WriteUserkasiOnLend(lc, 1, user.idText, 0, item->classGroup, user.grade, !again);
  // Runs while the counter lock is still held, so the page's lock is taken inside it. Keep that
  // order wherever both are needed, or two terminals could wait for each other. For 18 April 2025
  // the date number is 20250418.
  RecordKioskLoanOnMypage(*lc.session, user, *item, k.day.year * 10000 + k.day.month * 100 + k.day.day);
  return 0;
}

bool RecordKioskLoanOnMypage(frame::Session& session, const KioskUser& user, const KioskItem& item, int dateNumber) {
  if (user.account.isEmpty()) return false;
  // Reading, adding and saving stay under one lock because the whole file is rewritten; a page
  // saved by SaveMypagePage in between would otherwise be overwritten.
  frame::ScopedHaitaLock lock(session, MypageLockName(user.account, user.idText), frame::kLockSettings);
  if (!lock.held()) return false;
  const QString path = store::users::MypageFilePath(user.account, user.idText);
  if (path.isEmpty() || !QFileInfo::exists(platform::MapPath(path))) return false;
  QStringList lines;
  // front() needs at least one line, so isEmpty is tested before it.
  if (store::users::LoadMypageFile(path, lines) != 0 || lines.isEmpty() || lines.front() != QLatin1String("0,1"))
    return false;
  // The reading record of the counter's loans, with the item's registration number and title.
  KioskItem named = item;
  // Built on a copy, so that the item line on the screen keeps its own serial.
  BuildLoanItemLine(named, search::SixDigits(item.materialNumber));
  const QDate d = lending::DateFromNumber(dateNumber);
  lines << circulation::MypageReadingRecord(lending::MakeCounterToday(d).dateText, named.line.section(QLatin1Char(','), 0, 0));
  return store::users::SaveMypage(path, lines) == 0;
}

int ReturnKioskItem(KioskLending& k, int placeFile, int placeRecord, qint64 borrowerId, int materialNumber) {
  lending::LendingContext& lc = k.lending;
  const QString place = PlaceText(placeFile, placeRecord);
  // No place means nothing to return: it gives 0 without a log line, while the loan refuses it.
  if (placeFile < 0 || placeRecord < 0) return 0;
  k.day = PrepareLendingDay(lc);
  const int r = circulation::ExecuteReturn(k.desk, 1, placeFile, placeRecord, borrowerId,
                                           search::SixDigits(materialNumber));
  if (r < 0) {
    Log(k, 1, QStringLiteral("501005"), QStringLiteral("貸出記録失敗"), place);
    return r;
  }
  lending::KasiRecord now;
  // Read again after the return to see the mark as it is now. If this read fails the result is
  // still 0, because ExecuteReturn has already succeeded.
  if (ReadKioskKasiRecord(lc, placeFile, placeRecord, &now) >= 0 && now.mark > 0) return kKioskReserved;
  return 0;
}

}  // namespace lx::kiosk

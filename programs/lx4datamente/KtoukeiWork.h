#pragma once
// The lending statistics correction's data: the work copy of a year's day statistics, the thresholds that
// remove implausible counts, the hand backups, and the recount of one user's summary from the history.
//
// The work copy lies in a folder of this terminal, \LXBASEGYO\menteWork\<terminal number>\Ktoukei, so two
// terminals never share one. Its image at the time it was made is kept, so that the final save writes only
// the changes the operator made (store::lending::CommitKtoukeiChanges), never the whole copy over loans
// counted since.
#include <QByteArray>
#include <QList>
#include <QString>

#include "frame/Session.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::datamente {

inline constexpr int kMaxGrades = 12;
inline constexpr int kMaxClasses = 99;

// The limits of the day statistics: counts equal to or above them are removed.
struct DayThresholds {
  int limit = 100;   // L
  int factor = 1;    // F, literature (class group 9)
  int staff(int group) const { return group == 9 ? limit * factor : limit; }
  int pupils(int group) const { return staff(group) / 2; }
};
// L from the limit box's text (100 for 0 or no number, as "---"); F from the factor box's index (-1: 1).
DayThresholds ComputeDayThresholds(const QString& limitText, int factorIndex);
// Sets to 0 every count of a day record at or above its limit and every negative staff or general count.
void ApplyDayThresholds(QByteArray& dayRecord, const DayThresholds& t);

// The work copy.
class KtoukeiWork {
 public:
  static QString WorkPath(int terminalNumber);
  // Copies the year's Ktoukei into the work copy (replacing an older one of this terminal). 0 made; -1 not.
  int Make(int year, int terminalNumber);
  bool exists() const;
  int year() const { return year_; }
  // Record d (1..372) of the work copy. 0 read; -1 no work copy; -3 short.
  int ReadDay(int day, QByteArray& record) const;
  int WriteDay(int day, const QByteArray& record);  // 0; -1 no work copy; -3 short write
  // The thresholds on all 372 records. 0; -1 no work copy; -3 short read or write.
  int Clean(const DayThresholds& t);
  // Writes the operator's changes into the stored file (see above). 0 written; -1 no work copy; else the
  // codes of CommitKtoukeiChanges.
  int Commit(frame::Session& session);
  void Remove();

 private:
  int year_ = 0;
  QString path_;
  QByteArray original_;
};

// Copies `source` to `<folder>\<name><yyyymmddhhmmss><suffix>` (the folder made when missing), never over
// an existing file. 0 copied; -1 the source is missing; -2 the target exists or cannot be written.
int BackupWithStamp(const QString& source, const QString& folder, const QString& name, const QString& suffix);

// The day panel's cells written back into a day record: `values[row][group]` for row 0 general users, 1
// staff, 2.. the classes 1..C of grade g. False (nothing changed) when a value lies outside what its field
// holds (0..32767 for staff and general users, 0..255 for a pupils' count).
bool SetDayPanelValues(QByteArray& dayRecord, int grade, const QList<QList<int>>& values);

// The user recount: every loan ("1") of the history files KIROKU-B\<Y>\<m>.txt of the school years from
// `firstYear` to `currentYear` whose user-ID field is exactly `userId`, into month cell M (the date's month)
// of year column n (the n-th school year; column 1 when n passes `grades`), and into the class group of its
// item (the first digit after ",$b" of the basic record its entry slot points at, 10 without one). The total
// is the sum of the month cells; the current loans are `stored`'s.
store::lending::UserkasiRecord RecountUserLoans(const QString& userId, int firstYear, int currentYear, int grades,
                                                const store::lending::UserkasiRecord& stored);
// The recount in its two steps: the loans as the history files hold them (the only files it reads that a lend
// writes), and their count, which looks up the items' class groups in the collection.
struct HistoryLoan {
  int column = 1;
  int month = 1;
  int materialNumber = 0;  // as the line gives it
};
QList<HistoryLoan> ReadUserLoanLines(const QString& userId, int firstYear, int currentYear, int grades);
store::lending::UserkasiRecord CountUserLoans(const QList<HistoryLoan>& loans,
                                              const store::lending::UserkasiRecord& stored);
// The first school year of a user ID: 2000 + yy below 51, else 1900 + yy (yy its characters 5-6).
int FirstSchoolYearOf(const QString& userId);
// The adjusted record of the stored one and the recount (both cleaned first: class counts outside 0..3000 and
// month cells outside 0..100 read 0): per class group and per month cell of the first `columns` year columns
// the larger (or smaller) one; the total the larger of the two sums; the stored current loans.
store::lending::UserkasiRecord MakeAdjustedUserRecord(store::lending::UserkasiRecord& stored,
                                                      store::lending::UserkasiRecord& recount, int columns,
                                                      bool larger);
// Reads record k of a folder's userkasi.lxi. 0; -1 missing; -3 short.
int ReadUserkasiRecordAt(const QString& folder, int userNumber, store::lending::UserkasiRecord& out);

}  // namespace lx::datamente

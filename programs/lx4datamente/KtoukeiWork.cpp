/*
 * Corrects lending statistics in two separate areas, the day records of a year and the summary
 * record of one user. For the day records, Make copies the stored year file, ReadDay, WriteDay and
 * Clean work on that copy, and Commit hands the kept original image and the edited copy to the
 * store, so Make has to succeed before the others do anything. For a user, the history files are
 * read into a list of loans, the loans are counted into a fresh record, and that record is merged
 * with the stored one.
 */
#include "KtoukeiWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Clock.h"
#include "platform/WriteOpen.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/StatisticsCorrection.h"

namespace lx::datamente {

using store::lending::kKtkSize;
namespace ktk = store::lending::ktk;

// Text "80" with index 2 gives limit 80 and factor 3: staff limits of 80, or 240 in group 9, and
// pupil limits of half that, 40 and 120.
DayThresholds ComputeDayThresholds(const QString& limitText, int factorIndex) {
  DayThresholds t;
  const int l = platform::FieldInt(limitText);
  t.limit = l > 0 ? l : 100;
  t.factor = factorIndex >= 0 ? factorIndex + 1 : 1;
  return t;
}

void ApplyDayThresholds(QByteArray& r, const DayThresholds& t) {
  if (r.size() < kKtkSize) return;
  for (int g = 0; g < 11; ++g) {
    for (int at : {ktk::kTkt + 2 * g, ktk::kGkt + 2 * g}) {
      // Staff and general counts are signed 16-bit values. With a limit of 100, 99 stays while 100
      // and -1 become 0.
      const int v = platform::GetLe16(r.constData() + at);
      if (v < 0 || v >= t.staff(g)) platform::PutLe16(r.data() + at, 0);
    }
    for (int i = 0; i < kMaxGrades * kMaxClasses; ++i) {
      // Each group has a block of 1188 bytes, 12 grades × 99 classes with one byte each, so group
      // 2 starts 2376 bytes after kSkt. The constant must change together with kMaxGrades and
      // kMaxClasses.
      const int at = ktk::kSkt + g * 1188 + i;
      // Without the unsigned cast a count above 127 could read as negative and slip under the
      // limit.
      if (static_cast<quint8>(r[at]) >= t.pupils(g)) r[at] = 0;
    }
  }
}

QString KtoukeiWork::WorkPath(int terminalNumber) {
  return QStringLiteral("\\LXBASEGYO\\menteWork\\") + QString::number(terminalNumber) + QStringLiteral("\\Ktoukei");
}

// The old copy goes first and the members are set last, so after a failure exists() is false and
// no stale copy can be edited or committed. A stored file shorter than 372 records is refused.
int KtoukeiWork::Make(int year, int terminalNumber) {
  Remove();
  const QString native = platform::MapPath(WorkPath(terminalNumber));
  platform::MakeFolders(QFileInfo(native).path());
  QByteArray stored;
  if (!platform::ReadWholeFile(platform::MapPath(store::lending::KtoukeiPath(year)), stored) ||
      stored.size() < kKtkSize * 372 || !platform::WriteFileAtomic(native, stored))
    return -1;
  year_ = year;
  path_ = native;
  original_ = stored;
  return 0;
}

bool KtoukeiWork::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

int KtoukeiWork::ReadDay(int day, QByteArray& record) const {
  if (!exists()) return -1;
  QFile f(path_);
  // Days count from 1, so day 40 starts at 39 × kKtkSize. Day 0 would give a negative offset,
  // which seek refuses.
  if (!f.open(QIODevice::ReadOnly) || !f.seek(static_cast<qint64>(day - 1) * kKtkSize)) return -3;
  record = f.read(kKtkSize);
  return record.size() == kKtkSize ? 0 : -3;
}

int KtoukeiWork::WriteDay(int day, const QByteArray& record) {
  if (!exists()) return -1;
  QFile f(path_);
  // ReadWrite keeps the other days; opening with WriteOnly alone would truncate the file. The
  // record must be exactly kKtkSize bytes, since a longer one would run into the next day.
  if (!platform::OpenFileForWrite(f, QIODevice::ReadWrite) || !f.seek(static_cast<qint64>(day - 1) * kKtkSize))
    return -3;
  return f.write(record) == kKtkSize ? 0 : -3;
}

// The thresholds are applied in memory and written back in one go, so a failed read changes
// nothing. Each record is replaced by one of equal length, which keeps the offsets of the later
// days.
int KtoukeiWork::Clean(const DayThresholds& t) {
  if (!exists()) return -1;
  QByteArray bytes;
  if (!platform::ReadWholeFile(path_, bytes) || bytes.size() < kKtkSize * 372) return -3;
  for (int d = 0; d < 372; ++d) {
    QByteArray r = bytes.mid(d * kKtkSize, kKtkSize);
    ApplyDayThresholds(r, t);
    bytes.replace(d * kKtkSize, kKtkSize, r);
  }
  return platform::WriteFileAtomic(path_, bytes) ? 0 : -3;
}

int KtoukeiWork::Commit(frame::Session& session) {
  QByteArray edited;
  if (!exists() || !platform::ReadWholeFile(path_, edited)) return -1;
  const int rc = store::lending::CommitKtoukeiChanges(session, year_, original_, edited);
  // The saved state becomes the new base, so a second Commit compares against it. After a failure
  // the old base stays and the same changes can be committed again.
  if (rc == 0) original_ = edited;
  return rc;
}

void KtoukeiWork::Remove() {
  if (!path_.isEmpty()) QFile::remove(path_);
  path_.clear();
  original_.clear();
}

int BackupWithStamp(const QString& source, const QString& folder, const QString& name, const QString& suffix) {
  QByteArray bytes;
  const QString from = platform::MapPath(source);
  if (!QFileInfo(from).isFile() || !platform::ReadWholeFile(from, bytes)) return -1;
  const QString target = platform::MapPath(folder);
  platform::MakeFolders(target);
  const QString stamp = platform::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
  // The stamp is exact to the second, so a second backup of the same name within one second meets
  // an existing file and returns -2.
  return platform::CreateFileExclusive(target + QLatin1Char('/') + name + stamp + suffix, bytes) == 0 ? 0 : -2;
}

// All values are checked before the first is written, so a refused panel leaves the record as it
// was. Row 2 is class 1, row 3 class 2. Columns past the eleventh are checked but not stored, and
// a short row leaves its remaining groups unchanged.
bool SetDayPanelValues(QByteArray& r, int grade, const QList<QList<int>>& values) {
  if (r.size() < kKtkSize || grade < 1 || grade > kMaxGrades || values.size() > 2 + kMaxClasses) return false;
  for (int row = 0; row < values.size(); ++row)
    for (int v : values[row])
      if (v < 0 || v > (row < 2 ? 32767 : 255)) return false;
  for (int row = 0; row < values.size(); ++row) {
    for (int g = 0; g < std::min<int>(11, values[row].size()); ++g) {
      const int v = values[row][g];
      if (row == 0) platform::PutLe16(r.data() + ktk::kGkt + 2 * g, static_cast<qint16>(v));
      else if (row == 1) platform::PutLe16(r.data() + ktk::kTkt + 2 * g, static_cast<qint16>(v));
      else r[ktk::SktOffset(g, grade, row - 1)] = static_cast<char>(v);
    }
  }
  return true;
}

int FirstSchoolYearOf(const QString& userId) {
  // "07" gives 2007, "50" gives 2050 and "51" gives 1951. Characters that are no number read as 0
  // and give 2000.
  const int yy = userId.mid(4, 2).toInt();
  return yy < 51 ? 2000 + yy : 1900 + yy;
}

QList<HistoryLoan> ReadUserLoanLines(const QString& userId, int firstYear, int currentYear, int grades) {
  QList<HistoryLoan> loans;
  int n = 0;
  for (int year = firstYear; year <= currentYear; ++year) {
    ++n;
    // n counts school years, whether or not their files exist. With 6 grades, year 6 goes to
    // column 6 and year 7 back to column 1.
    const int column = n > std::max(grades, 1) || n > kMaxGrades ? 1 : n;
    for (int m = 1; m <= 12; ++m) {
      const QString path = QStringLiteral("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\") + QString::number(year) +
                           QLatin1Char('\\') + QString::number(m) + QStringLiteral(".txt");
      if (!QFileInfo(platform::MapPath(path)).isFile()) continue;
      QByteArray bytes;
      if (!platform::ReadWholeFile(platform::MapPath(path), bytes)) continue;
      for (const QString& line : platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Utf16Le))) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() != 4 || f[0].trimmed() != QLatin1String("1") || f[3].trimmed() != userId) continue;
        // The month comes from characters 5-6 of the line's date, not from the name of the file.
        const int month = f[2].trimmed().mid(4, 2).toInt();
        if (month < 1 || month > 12) continue;  // no cell for it
        loans.append({column, month, f[1].trimmed().toInt()});
      }
    }
  }
  return loans;
}

store::lending::UserkasiRecord CountUserLoans(const QList<HistoryLoan>& loans,
                                              const store::lending::UserkasiRecord& stored) {
  store::lending::UserkasiRecord r;
  for (const HistoryLoan& loan : loans) {
    r.words[store::lending::userkasi::GradeMonthWord(loan.column, loan.month)]++;
    store::ZentorySlot slot;
    QString units;
    // An item that cannot be looked up counts in its month cell but in no class group, so the
    // group sum can be lower than the month sum.
    if (store::ValidMaterialNumber(loan.materialNumber) && store::ReadZentorySlot(loan.materialNumber, slot) == 1 &&
        slot.place() >= 0 && store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units) == 0) {
      const int b = units.indexOf(QStringLiteral(",$b"));
      const QChar c = b >= 0 && b + 3 < units.size() ? units[b + 3] : QChar();
      // ",$b913" gives group 9; a letter or a missing value gives 10. The check below 128 keeps
      // out full-width digits, which isDigit accepts and which would index far outside the groups.
      const int group = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0' : 10;
      r.words[store::lending::userkasi::kGroup0 + group]++;
    }
  }
  int total = 0;
  for (int g = 1; g <= 12; ++g)
    for (int m = 1; m <= 12; ++m) total += r.words[store::lending::userkasi::GradeMonthWord(g, m)];
  r.words[0] = static_cast<qint16>(std::min(total, 32767));
  r.words[1] = stored.words[1];
  return r;
}

store::lending::UserkasiRecord RecountUserLoans(const QString& userId, int firstYear, int currentYear, int grades,
                                                const store::lending::UserkasiRecord& stored) {
  return CountUserLoans(ReadUserLoanLines(userId, firstYear, currentYear, grades), stored);
}

namespace {
void CleanUserRecord(store::lending::UserkasiRecord& r) {
  for (int g = 0; g < 11; ++g) {
    qint16& v = r.words[store::lending::userkasi::kGroup0 + g];
    if (v < 0 || v > 3000) v = 0;
  }
  // These 144 words are the month cells, 12 year columns × 12 months.
  for (int w = 13; w <= 156; ++w)
    if (r.words[w] < 0 || r.words[w] > 100) r.words[w] = 0;
}
}  // namespace

store::lending::UserkasiRecord MakeAdjustedUserRecord(store::lending::UserkasiRecord& stored,
                                                      store::lending::UserkasiRecord& recount, int columns,
                                                      bool larger) {
  // Cleaning changes the caller's two records. It has to come before the choice, or a negative
  // value would win as the smaller and an absurd one as the larger.
  CleanUserRecord(stored);
  CleanUserRecord(recount);
  store::lending::UserkasiRecord a;
  a.words[1] = stored.words[1];
  auto pick = [larger](qint16 x, qint16 y) { return larger ? std::max(x, y) : std::min(x, y); };
  int groups = 0, months = 0;
  for (int g = 0; g < 11; ++g) {
    const int w = store::lending::userkasi::kGroup0 + g;
    a.words[w] = pick(stored.words[w], recount.words[w]);
    groups += a.words[w];
  }
  for (int n = 1; n <= std::clamp(columns, 1, kMaxGrades); ++n)
    for (int m = 1; m <= 12; ++m) {
      const int w = store::lending::userkasi::GradeMonthWord(n, m);
      a.words[w] = pick(stored.words[w], recount.words[w]);
      months += a.words[w];
    }
  // Group sums of 20 and month sums of 23 give a total of 23. Eleven groups of up to 3000 can
  // reach 33000, more than a 16-bit word holds, hence the cap.
  a.words[0] = static_cast<qint16>(std::min(std::max(groups, months), 32767));
  return a;
}

int ReadUserkasiRecordAt(const QString& folder, int userNumber, store::lending::UserkasiRecord& out) {
  // Reset first, so a failed read leaves an empty record and not the previous user's.
  out = store::lending::UserkasiRecord();
  QFile f(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QStringLiteral("\\userkasi.lxi")));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Records count from 0 here: user k starts at k × the record size, unlike the days of the work
  // copy.
  if (!f.seek(static_cast<qint64>(userNumber) * store::lending::kUserkasiRecordSize)) return -3;
  const QByteArray b = f.read(store::lending::kUserkasiRecordSize);
  if (b.size() != store::lending::kUserkasiRecordSize) return -3;
  for (int w = 0; w < 256; ++w) out.words[w] = platform::GetLe16(b.constData() + 2 * w);
  return 0;
}

}  // namespace lx::datamente

/*
 * Lists the lending files that can be reset and overwrites a chosen one with empty contents. The
 * list functions build item texts relative to a lending folder; a writer gets such a text back,
 * checks its form, derives path and lock name from it and writes the whole file while holding the
 * lock. Three writers share Replace; the summary writer has its own sequence because it may carry
 * a value over from the old file. No state is kept between calls, so a file can change between
 * listing and reset.
 */
#include "LendingInit.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::init {
namespace {

namespace lending = store::lending;

constexpr int kKtkRecords = 373;

// Zero stands for no valid year. Text that is not a number ends here too, since toInt gives 0 for
// it: "20ab" and "2050" both yield 0.
int YearOf(const QString& digits) {
  const int year = digits.toInt();
  return year >= 2000 && year <= 2049 ? year : 0;
}

// Replaces the file under `lockName`: 0, -1 the folder is missing or the file cannot be written, -999.
int Replace(frame::Session& session, const QString& lockName, const QString& suitePath, const QByteArray& bytes) {
  frame::ScopedHaitaLock lock(session, lockName, frame::kLockFull);
  // The lock lasts until the function returns and so covers the write; without it the old file is
  // left as it is.
  if (!lock.held()) return kInitLockRefused;
  return platform::WriteFileAtomic(lending::Native(suitePath), bytes) ? 0 : -1;
}

QStringList Names(const QString& suiteFolder, const QString& pattern, QDir::Filters filters) {
  return QDir(lending::Native(suiteFolder)).entryList({pattern}, filters, QDir::Name);
}

}  // namespace

QStringList ListKasiinfoItems() { return Names(lending::kGyoKasidasi, QStringLiteral("kasiinfo.*"), QDir::Files); }

QList<int> ListLendingYears() {
  QList<int> years;
  // The wildcard also lets through folders such as "20ab" or "2050"; YearOf sorts those out.
  for (const QString& name : Names(lending::kKasitoukeiFolder, QStringLiteral("20??"), QDir::Dirs | QDir::NoDotAndDotDot))
    if (const int year = YearOf(name); year != 0 && name.size() == 4) years << year;
  std::sort(years.begin(), years.end());
  return years;
}

QStringList ListKtoukeiItems() {
  QStringList items;
  for (const int year : ListLendingYears()) {
    const QString item = QString::number(year) + QStringLiteral("\\Ktoukei");
    if (QFileInfo::exists(lending::Native(lending::kKasitoukeiFolder + QLatin1Char('\\') + item))) items << item;
  }
  return items;
}

QStringList ListTtkFiles(int year) {
  QStringList items;
  if (year < 2000) return items;
  const QString folder = lending::kKasitoukeiFolder + QLatin1Char('\\') + QString::number(year);
  for (const QString& name : Names(folder, QStringLiteral("ttk*"), QDir::Files)) items << QString::number(year) + QLatin1Char('\\') + name;
  return items;
}

QStringList ListUserkasiItems() {
  const QStringList present = Names(lending::kGyoKasidasi, QStringLiteral("*"), QDir::Dirs | QDir::NoDotAndDotDot);
  QStringList folders{QStringLiteral("E00"), QStringLiteral("T00")};
  for (int i = 0; i < 100; ++i) folders << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
  QStringList items;
  // The single listing of the parent folder spares a file test for candidates without a folder.
  // The result follows the order of `folders`: E00, T00, then S00 to S99.
  for (const QString& f : folders) {
    if (!present.contains(f)) continue;
    const QString item = f + QStringLiteral("\\userkasi.lxi");
    if (QFileInfo::exists(lending::Native(lending::kGyoKasidasi + QLatin1Char('\\') + item))) items << item;
  }
  return items;
}

// The patterns cover the whole text: "2024\ttk12" gives 2024, while "2024\ttk1.bak" and
// "2051\Ktoukei" give 0, which the writers refuse.
int LendingItemYear(const QString& item) {
  static const QRegularExpression kasiinfo(QStringLiteral("^kasiinfo\\.(\\d{4})$"));
  static const QRegularExpression yearFile(QStringLiteral("^(\\d{4})\\\\(Ktoukei|ttk\\d{1,3})$"));
  if (const auto m = kasiinfo.match(item); m.hasMatch()) return YearOf(m.captured(1));
  if (const auto m = yearFile.match(item); m.hasMatch()) return YearOf(m.captured(1));
  return 0;
}

int InitKasiinfoFile(frame::Session& session, const QString& item, bool clearTotal) {
  static const QRegularExpression name(QStringLiteral("^kasiinfo\\.\\d{4}$"));
  const int year = LendingItemYear(item);
  // The year alone is not enough: LendingItemYear also accepts "2024\Ktoukei", which belongs to
  // another writer.
  if (!name.match(item).hasMatch() || year == 0) return kInitItemRefused;
  const QString path = lending::kGyoKasidasi + QLatin1Char('\\') + item;
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasiinfo") + QString::number(year), frame::kLockFull);
  if (!lock.held()) return kInitLockRefused;
  lending::KasiinfoRecord cleared;
  QByteArray stored;
  // Read under the lock already held, so that a program respecting it cannot change the total
  // between this read and the write. A missing or short file leaves kasirui at the default of a
  // new record.
  if (!clearTotal && platform::ReadWholeFile(lending::Native(path), stored) && stored.size() >= lending::kKasiinfoSize)
    cleared.kasirui = lending::DecodeKasiinfo(stored).kasirui;
  return platform::WriteFileAtomic(lending::Native(path), lending::EncodeKasiinfo(cleared)) ? 0 : -1;
}

int InitKtoukeiFile(frame::Session& session, const QString& item) {
  const int year = LendingItemYear(item);
  if (year == 0 || !item.endsWith(QStringLiteral("\\Ktoukei"))) return kInitItemRefused;
  return Replace(session, QStringLiteral("kasitoukei") + QString::number(year),
                 lending::kKasitoukeiFolder + QLatin1Char('\\') + item,
                 QByteArray(qsizetype(lending::kKtkSize) * kKtkRecords, '\0'));
}

int InitTtkFile(frame::Session& session, const QString& item) {
  const int year = LendingItemYear(item);
  if (year == 0 || !item.contains(QStringLiteral("\\ttk"))) return kInitItemRefused;
  // The same lock name as for Ktoukei: one lock per year covers the daily file and the per-item
  // files.
  return Replace(session, QStringLiteral("kasitoukei") + QString::number(year),
                 lending::kKasitoukeiFolder + QLatin1Char('\\') + item,
                 QByteArray(qsizetype(lending::kTtkSize) * lending::kTtkRecords, '\0'));
}

int InitUserkasiFile(frame::Session& session, const QString& item) {
  static const QRegularExpression name(QStringLiteral("^(E00|T00|S\\d{2})\\\\userkasi\\.lxi$"));
  const auto m = name.match(item);
  if (!m.hasMatch()) return kInitItemRefused;
  return Replace(session, QStringLiteral("userkasi") + m.captured(1), lending::kGyoKasidasi + QLatin1Char('\\') + item,
                 QByteArray(qsizetype(lending::kUserkasiRecordSize) * lending::kUserkasiRecords, '\0'));
}

QStringList LendingBackupFolders() {
  return {QStringLiteral("\\LXBASEGYO\\KASIDASI"), QStringLiteral("\\LXBASEGYO\\KASITOUKEI")};
}

QStringList GradeFolderLines(int grades, const QDate& today) {
  QStringList lines;
  const int year = lending::SchoolYearOf(today);
  // Higher grades were admitted earlier: in school year 2024 grade 1 gives S24 and grade 3 gives
  // S22; in 2005 grade 7 leads to 1999 and thus S99. Zero grades give an empty list.
  for (int g = 1; g <= std::min(grades, kMaxGrades); ++g)
    lines << QStringLiteral("S%1 = %2年生").arg((year - (g - 1)) % 100, 2, 10, QLatin1Char('0')).arg(g);
  return lines;
}

}  // namespace lx::init

/*
 * Takes the locks of all lending record files found in the folder, then the lock for inter-library
 * loans, and keeps them fresh while they are held.
 */
#include "store/lending/LendingLocks.h"

#include <QDir>

#include <algorithm>

#include "store/lending/LendingPaths.h"
#include "store/lending/SougoLending.h"

namespace lx::store::lending {

QList<QPair<int, QString>> ListKasiFiles(const QString& folder) {
  QList<QPair<int, QString>> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
    // A bare "KASI_" is dropped here, so digits.front() below always has a character.
    if (name.size() <= 5 || !name.startsWith(QLatin1String("KASI_"), Qt::CaseInsensitive)) continue;
    const QString digits = name.mid(5);
    bool ok = false;
    const int fileNumber = digits.toInt(&ok);
    // toInt accepts a sign, but "KASI_+1" is no record file name.
    if (!ok || digits.front() == QLatin1Char('+') || digits.front() == QLatin1Char('-')) continue;
    files.append({fileNumber, name});
  }
  // Name order puts KASI_10 before KASI_2; the numeric sort gives every caller the same locking
  // order and brings equal numbers together.
  std::sort(files.begin(), files.end());
  return files;
}

CounterLocks::CounterLocks(frame::Session& session, const QList<int>& fileNumbers) {
  for (const int n : fileNumbers) {
    // Only the previous number is compared, so the list must be sorted: KASI_1 and KASI_01 share
    // one lock.
    if (!locks_.empty() && n == lastNumber_) continue;
    lastNumber_ = n;
    locks_.push_back(std::make_unique<frame::ScopedHaitaLock>(session, QStringLiteral("counter") + QString::number(n),
                                                              frame::kLockFull));
    if (!locks_.back()->held()) {
      held_ = false;
      locks_.clear();  // let go at once: the caller tries again later
      return;
    }
  }
}

QList<frame::ScopedHaitaLock*> CounterLocks::all() const {
  QList<frame::ScopedHaitaLock*> out;
  for (const auto& l : locks_) out.append(l.get());
  return out;
}

CounterLocks::~CounterLocks() {
  // Released in the reverse order of taking.
  while (!locks_.empty()) locks_.pop_back();
}

QList<int> LendingLocks::Numbers(const QList<QPair<int, QString>>& files) {
  QList<int> numbers;
  for (const auto& f : files) numbers << f.first;
  return numbers;
}

// Each member is built from the one before it, so the class must declare folder_, files_ and
// counters_ in this order.
LendingLocks::LendingLocks(frame::Session& session, bool rootMoved)
    : folder_(Native(KasidasiFolder(rootMoved))),
      files_(ListKasiFiles(folder_)),
      counters_(session, Numbers(files_)),
      sougo_(session, kSougoLoanLock, frame::kLockFull) {
  if (!held()) return;
  QList<frame::ScopedHaitaLock*> locks = counters_.all();
  locks.append(&sougo_);
  keep_ = std::make_unique<frame::HaitaLockRefresher>(session, locks);
}

}  // namespace lx::store::lending

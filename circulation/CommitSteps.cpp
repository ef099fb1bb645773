#include "circulation/CommitSteps.h"

#include <algorithm>

#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/HikiateNotices.h"

namespace lx::circulation {

QString LendingFileLock(int placeFile) { return QStringLiteral("counter") + QString::number(placeFile); }

CounterCommitLocks::CounterCommitLocks(frame::Session& session)
    : frame::HaitaLockSet(session, {QStringLiteral("counter*"), QStringLiteral("yoyaku*"), QStringLiteral("kasikirokuA"),
                                    QStringLiteral("kasikirokuB"), QStringLiteral("kasitoukei*"),
                                    QStringLiteral("userkasi*"), QStringLiteral("kasiinfo*"),
                                    store::reservations::kHukuhonLockName,
                                    store::reservations::kHikiateNoticeLockName}) {}

void CounterCommitLocks::TakeLendingFiles(const QList<int>& placeFiles) {
  QList<int> files;
  for (const int f : placeFiles)
    if (f >= 0 && !files.contains(f)) files.append(f);
  std::sort(files.begin(), files.end());
  for (const int f : files) TakeLendingFile(f);
}

bool CounterCommitLocks::TakeLendingFile(int placeFile) {
  if (refused_.contains(placeFile)) return false;
  if (Take(LendingFileLock(placeFile), frame::kLockFull)) return true;
  refused_.append(placeFile);
  return false;
}

void OpenCommit(CirculationDesk& desk, const QString& event, const QString& message, qsizetype lines) {
  StopPrivacyTimer(desk.privacy, 0);
  desk.Log(8, event, message, QString::number(lines));
}

void RunPasses(int passes, const std::function<qsizetype()>& lines, const std::function<void(int)>& head,
               const std::function<void(int, qsizetype)>& line) {
  for (int pass = 0; pass < passes; ++pass) {
    if (pass > 0 && lines() == 0) break;
    head(pass);
    for (qsizetype i = lines() - 1; i >= 0; --i) line(pass, i);
  }
}

}  // namespace lx::circulation

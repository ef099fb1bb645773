/*
 * Each Take copies the data folders to the terminal's one medium path and checks that copy, adding
 * to counters that the destructor prints and turns into test failures.
 */
#include "tools/stress/ImageBackupRole.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "backup/ImageBackup.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "tools/stress/LendingConsistency.h"

namespace lx::circulation {

ImageBackupRole::ImageBackupRole(frame::Session& session, int terminal, int items, QStringList pupilIds)
    : session_(session),
      medium_(platform::MapPath(QStringLiteral("C:\\STRESSBK%1").arg(terminal))),
      items_(items),
      pupilIds_(std::move(pupilIds)) {}

ImageBackupRole::~ImageBackupRole() {
  // Each Take raises exactly one of these two, so zero means none ran.
  if (backups_ + failed_ == 0) return;
  std::fprintf(stderr, "STRESS backups=%d anomalies=%d failed=%d\n", backups_, anomalies_, failed_);
  EXPECT_EQ(anomalies_, 0);
  EXPECT_EQ(failed_, 0);
}

void ImageBackupRole::Take() {
  // Read before the backup, so one running past midnight is checked against its starting day.
  const QDate today = platform::Today();
  const backup::ImageBackupResult r = backup::RunImageBackup(session_, medium_);
  if (r.code != backup::kImageBackupDone) {
    ++failed_;
    std::fprintf(stderr, "BACKUP FAILED %s\n", qPrintable(backup::ImageBackupFailureText(r)));
    return;
  }
  ++backups_;
  const QStringList found = LendingAnomalies(medium_, items_, pupilIds_, today);
  if (found.isEmpty()) return;
  // Counts backups, not disagreements: three found in one backup add 1.
  ++anomalies_;
  std::fprintf(stderr, "BACKUP %d: %s\n", backups_, qPrintable(found.join(QStringLiteral("; "))));
}

}  // namespace lx::circulation

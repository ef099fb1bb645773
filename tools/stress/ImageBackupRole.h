#pragma once
// The stress run's image backup beside the counters: one terminal backs the data folders up again and again
// into a folder of its own (the same medium each time, as a school does), and each backup is checked as the
// live folder is checked (LendingConsistency.h). Every disagreement is a failure of the terminal's run and
// is named on the error output; the terminal's count of backups and disagreements follows at its end.
#include <QDate>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::circulation {

class ImageBackupRole {
 public:
  ImageBackupRole(frame::Session& session, int terminal, int items, QStringList pupilIds);
  ~ImageBackupRole();
  ImageBackupRole(const ImageBackupRole&) = delete;
  ImageBackupRole& operator=(const ImageBackupRole&) = delete;
  // One backup, then its check.
  void Take();

 private:
  frame::Session& session_;
  QString medium_;
  int items_;
  QStringList pupilIds_;
  int backups_ = 0, anomalies_ = 0, failed_ = 0;
};

}  // namespace lx::circulation

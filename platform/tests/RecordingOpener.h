#pragma once
// For tests: an opener (LX_OPENER) that notes every address or document a program hands to the browser, one a
// line, so that a test can read what was opened. Openers start detached: Opened waits for them.
//
//   lx::testing::RecordingOpener opener(roots.base());
//   form->LsupportClick();
//   EXPECT_EQ(opener.Opened(1), QStringList{...});
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include "platform/Files.h"

namespace lx::testing {

class RecordingOpener {
 public:
  explicit RecordingOpener(const QString& folder) : list_(folder + QStringLiteral("/opened.txt")) {
    const QString script = folder + QStringLiteral("/opener.sh");
    lx::platform::WriteFileAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + list_.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    qputenv("LX_OPENER", script.toLocal8Bit());
  }
  ~RecordingOpener() { qunsetenv("LX_OPENER"); }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // What was opened, in the order the openers wrote it, once there are `atLeast` lines (at most 20 s on a busy
  // machine).
  QStringList Opened(int atLeast) const {
    QStringList got;
    for (int i = 0; i < 1000; ++i) {
      QByteArray bytes;
      lx::platform::ReadWholeFile(list_, bytes);
      got = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      if (got.size() >= atLeast) break;
      QThread::msleep(20);
    }
    return got;
  }

 private:
  QString list_;
};

}  // namespace lx::testing

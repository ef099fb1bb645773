#pragma once
// For tests on the real clock: the operation log of the days a test ran on. The daily log is named by the
// day each line is written, so a test that may run across midnight takes its first day before its steps and
// reads the log of every day from then to today.
#include <QDate>
#include <QString>

#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::frame::test {

// The daily logs \LXBASEGYO\LXLGS\<yyyymmdd>.log from `first` to today, one after the other, as text.
inline QString OpLogSince(const QDate& first) {
  const QDate today = QDate::currentDate();
  QString text;
  for (QDate d = first.isValid() && first < today ? first : today; d <= today; d = d.addDays(1)) {
    QByteArray bytes;
    platform::ReadWholeFile(platform::MapPath(kLogFolder + QLatin1Char('\\') + d.toString(QStringLiteral("yyyyMMdd")) +
                                              QStringLiteral(".log")),
                            bytes);
    text += platform::FromCp932(bytes);
  }
  return text;
}

}  // namespace lx::frame::test

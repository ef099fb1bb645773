#pragma once
// For tests on the real clock: the operation log of the days a test ran on. The daily log is named by the
// day each line is written, so a test that may run across midnight reads the log of every day from the day
// it started to today.
#include <QDate>
#include <QString>
#include <QStringList>

#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::frame::test {

// The day the test program started on.
inline const QDate kTestStartDay = QDate::currentDate();

// The days from `first` to today, as `format` writes them.
inline QStringList DaysSince(const QDate& first, const QString& format) {
  const QDate today = QDate::currentDate();
  QStringList days;
  for (QDate d = first.isValid() && first < today ? first : today; d <= today; d = d.addDays(1))
    days << d.toString(format);
  return days;
}

// The daily logs <folder>\<yyyymmdd>.log (the suite's log folder unless told) from `first` to today, one
// after the other, as text.
inline QString OpLogSince(const QDate& first, const QString& folder = kLogFolder) {
  QString text;
  for (const QString& day : DaysSince(first, QStringLiteral("yyyyMMdd"))) {
    QByteArray bytes;
    platform::ReadWholeFile(platform::MapPath(folder + QLatin1Char('\\') + day + QStringLiteral(".log")), bytes);
    text += platform::FromCp932(bytes);
  }
  return text;
}

// The same from the day the test program started.
inline QString OpLogSinceStart(const QString& folder = kLogFolder) { return OpLogSince(kTestStartDay, folder); }

// Its lines, without the line ends.
inline QStringList OpLogLinesSinceStart(const QString& folder = kLogFolder) {
  QString text = OpLogSinceStart(folder);
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

}  // namespace lx::frame::test

/*
 * Records program starts in a log that all terminals share. UpdateKidoutanmatu builds the line,
 * takes the lock, reads the file, lets AddStartLogLine work out the new content and writes
 * everything back.
 */
#include "menus/StartLog.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::menus {

// The date is the caller's and only the time is read now: with "20240401" at ten past midnight the
// line begins "20240401001000", even if the day has changed.
QString StartLogLine(const QString& startDate, int terminalNumber, int programCode) {
  return startDate + platform::Now().toString(QStringLiteral("HHmmss")) + QLatin1Char(',') +
         QString::number(terminalNumber) + QLatin1Char(',') + QString::number(programCode);
}

QStringList AddStartLogLine(const QStringList& lines, const QString& line, int terminalNumber, int programCode) {
  QStringList out;
  const QString terminal = QString::number(terminalNumber);
  for (const QString& l : lines) {
    if (programCode == 0) {
      const QStringList f = platform::SplitCommaText(l);
      if (f.size() != 3 || f[1] == terminal) continue;
    }
    out.append(l);
  }
  platform::SortListText(out);
  // The search needs a sorted list, so the sort must come first. A line equal to existing ones
  // goes after them.
  const auto at = std::upper_bound(out.begin(), out.end(), line, platform::ListTextLess);
  out.insert(at, line);
  return out;
}

int UpdateKidoutanmatu(frame::Session& session, const QString& startDate, int terminalNumber, int programCode) {
  if (session.readOnly) return -1;
  const QString line = StartLogLine(startDate, terminalNumber, programCode);
  // Held from reading to writing; otherwise a line added by another terminal in between would be
  // lost.
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(kStartLogLock), frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (QFileInfo::exists(platform::MapPath(kStartLogPath))) platform::LoadTextLines(kStartLogPath, lines);
  return platform::SaveTextLines(kStartLogPath, AddStartLogLine(lines, line, terminalNumber, programCode)) == 0 ? 0 : -1;
}

}  // namespace lx::menus

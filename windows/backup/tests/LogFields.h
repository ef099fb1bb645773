#pragma once
// The operation-log lines of one event read as the log viewer reads them: each line split as comma text must
// give the seven fields, the computer and the user in the last two.
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "platform/CommaText.h"
#include "platform/tests/SuiteFiles.h"

namespace lx::backupwindow::testing {

// Empty when every line of `event` under `base` splits into its seven fields; else what was found.
inline QString SevenFieldFault(const QString& base, const QString& event, const frame::LogState& log) {
  int seen = 0;
  for (const QString& line : lx::testing::AllLogText(base).split(QStringLiteral("\r\n"))) {
    if (!line.contains(event)) continue;
    ++seen;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() != 7 || f[3] != event || f[5] != log.computerName || f[6] != log.userName)
      return f.join(QLatin1Char('|'));
  }
  return seen > 0 ? QString() : QStringLiteral("no line of ") + event;
}

}  // namespace lx::backupwindow::testing

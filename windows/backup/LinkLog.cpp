/*
 * Appends one log line per link, in list order, with event number 8 of the given program; an empty
 * list writes nothing.
 */
#include "windows/backup/LinkLog.h"

#include "frame/OpLog.h"

namespace lx::backupwindow {

void LogSkippedLinks(frame::Session& session, int programCode, const QStringList& links) {
  for (const QString& link : links)
    frame::AppendOpLog(session, 1, frame::EventCode(programCode, 8), QStringLiteral("リンク不複写"),
                       frame::LogDetail(link + QStringLiteral(" (シンボリックリンクは複写しません)")));
}

}  // namespace lx::backupwindow

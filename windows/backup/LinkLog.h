#pragma once
// The log line of each symbolic link a backup or restore left alone (backup/ImageBackup.h, ImageRestore.h).
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::backupwindow {

// One operation-log line per link: kind 1, event <program code>-8, "リンク不複写", the link's path.
void LogSkippedLinks(frame::Session& session, int programCode, const QStringList& links);

}  // namespace lx::backupwindow

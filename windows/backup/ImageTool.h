#pragma once
// What the image backup's and the image restore's project units hold alike, and their program identity.
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::backupwindow {

struct ImageTool {
  frame::Session session;
  QChar drive;          // the backup drive letter (lower case), null until one was chosen
  int changeCount = 0;  // 0 after each activation, 1 after the first drive change
  // Asks for the login this program's menu line requires (tests set it; unset: the login dialog).
  std::function<bool(QString& user, QString& password)> askLogin;
};

// The identity both programs share but for their code, file, caption, single-instance name and window states:
// terminal number only, no school settings, start event 1, no end line, updates as event 888, the help items.
frame::ProgramInfo ImageToolProgramInfo(int code, const QString& fileName, const QString& caption,
                                        const QString& mutexName, const QStringList& windowStateNames,
                                        const char* buildText);

}  // namespace lx::backupwindow

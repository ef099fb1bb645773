#pragma once
// The start of the image backup and the image restore, which carry or overwrite every file of the school:
// the login of the program's menu line, then the main terminal only.
#include <QString>

#include "frame/Session.h"
#include "ui/LoginDialog.h"

class QWidget;

namespace lx::backupwindow {

// True when the login passed on the main terminal. Otherwise the refusal was shown (a terminal other than
// the main one is told so; a refused login says nothing more) and the application is ending.
bool PassMainTerminalStart(QWidget* window, frame::Session& session, int programCode, const QString& tool,
                           const ui::LoginAsk& askLogin);

}  // namespace lx::backupwindow

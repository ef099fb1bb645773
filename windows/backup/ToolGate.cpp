/*
 * Makes one CheckToolStart call decide whether a tool may go on; each result but Passed ends the
 * application and returns false.
 */
#include "windows/backup/ToolGate.h"

#include "menus/Login.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"

namespace lx::backupwindow {

bool PassMainTerminalStart(QWidget* window, frame::Session& session, int programCode, const QString& tool,
                           const ui::LoginAsk& askLogin) {
  const menus::ToolStart gate = menus::CheckToolStart(
      session, programCode, true, ui::StartLoginAsker(window, tool, menus::LoginChecker(session, programCode), askLogin));
  if (gate == menus::ToolStart::Passed) return true;
  // Other refusals, such as a refused login, match neither test and end the application without a
  // text.
  if (gate == menus::ToolStart::NotMainTerminal) ui::ShowMessage(window, menus::kMainTerminalOnlyText);
  if (gate == menus::ToolStart::LoginUnavailable) ui::ShowMessage(window, menus::kLoginFilesUnreadableText);
  ui::TerminateApplication();
  return false;
}

}  // namespace lx::backupwindow

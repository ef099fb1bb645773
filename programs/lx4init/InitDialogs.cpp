/*
 * Puts the login check and the choice of a backup's list file behind two calls that answer true or
 * false, showing the needed messages on the way.
 */
#include "InitDialogs.h"

#include "menus/Login.h"
#include "ui/FileDialog.h"
#include "ui/LoginDialog.h"
#include "ui/MessageBox.h"

namespace lx::init {

bool PassInitLogin(QWidget* owner, CInit& program) {
  const menus::ToolStart gate = menus::CheckToolStart(
      program.session, kInitCode, false,
      ui::StartLoginAsker(owner, QStringLiteral("初期化"), menus::LoginChecker(program.session, kInitCode), program.askLogin));
  // Only unreadable login files get a message here; other results except Passed return false
  // without one.
  if (gate == menus::ToolStart::LoginUnavailable) ui::ShowMessage(owner, menus::kLoginFilesUnreadableText);
  return gate == menus::ToolStart::Passed;
}

bool ChooseBackupList(QWidget* owner, QString& listPath) {
  ui::ShowMessage(owner, kBackupFolderText);
  ui::FileDialogOptions o;
  o.fileName = QStringLiteral("BKinfo.txt");
  o.defaultExt = QStringLiteral("txt");
  o.filter = QStringLiteral("テキストファイル|*.txt");
  const ui::FileChoice choice = ui::SaveFileDialog(owner, o);
  // On cancel `listPath` keeps its old value.
  if (!choice.ok) return false;
  listPath = choice.path;
  return true;
}

}  // namespace lx::init

#pragma once
// What the main window and the dialogs of the initialisation menu share: the login of this menu's line,
// asked again before a run that loses data, and the choice of a backup's list file (BKinfo.txt) in the save
// dialog.
#include <QString>

#include "C_init.h"

class QWidget;

namespace lx::init {

// The login of menu 403 (when the menu line asks for one). True when it passed.
bool PassInitLogin(QWidget* owner, CInit& program);

// "バックアップを保存するフォルダーを指定して下さい。…", then the save dialog with the name "BKinfo.txt".
// False when it was cancelled; otherwise `listPath` is the chosen file.
bool ChooseBackupList(QWidget* owner, QString& listPath);

}  // namespace lx::init

/*
 * Declares a dialog whose two index actions share one list of ticked folders.
 */
#pragma once
// Building and removing the user index of chosen user folders.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace lx::luser {

class TMainForm;

class TUindexDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TUindexDialog(TMainForm& main);

  // The constructor creates the controls as children of the dialog, which deletes them; tests work
  // them directly.
  QListWidget* CLBuserfnm = nullptr;
  QPushButton* Lselall = nullptr;
  QPushButton* Ldelall = nullptr;
  QCheckBox* CBinitindex = nullptr;
  QPushButton* Bmkindex = nullptr;
  QPushButton* Bdelindex = nullptr;
  QLabel* Lmakingmsg = nullptr;
  QComboBox* CBlogs = nullptr;
  QStatusBar* StatusBar1 = nullptr;  // shows the hints

  void FormActivate();
  void LselallClick();
  void LdelallClick();
  void BmkindexClick();
  void BdelindexClick();

 private:
  QStringList CheckedFolders() const;
  // Source of the folder list and session; must stay alive while handlers can run.
  TMainForm& main_;
};

}  // namespace lx::luser

/*
 * Declares the dialog that edits which programs log what. A click on a line of CLBmenu fills the
 * panel, Bhanei puts the panel's state into that line of the list in memory, and Bsave then writes
 * the settings file. The suspension box changes the file at once, without waiting for Bsave.
 */
#pragma once
// The log settings editor "ログを記録するメニュー": the list of menu lines, the per-menu panel, the presets
// and the suspension.
#include <QDialog>

#include <array>
#include <functional>

#include "C_menulog.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lx::ui {
class ClickLabel;
class GestureArea;
}

namespace lx::logs {

struct CLogs;

class TMenuDialog : public QDialog {
  Q_OBJECT

 public:
  // `remembering`: the viewer's option "終了時の状態を保存" (unset: never).
  TMenuDialog(CLogs& program, QWidget* parent = nullptr, std::function<bool()> remembering = {});

  void FormActivate();
  void FormClose();  // saves the window state while the option is on
  void ResetWindowState();
  void FormGesture(int gesture);
  void CLBmenuClick(int row);
  void BhaneiClick();
  void ClearMenuLogPanel();
  void LsetallClick();
  // Repeated clicks step the level: after the first a line ends in ",1", after the second in ",2".
  void LchkallClick();
  void LchknonClick();
  void BrenewClick();
  void PresetClick(LogPreset preset);
  void CBnologitijiClick();
  void BsaveClick();
  const LogEnvList& list() const { return list_; }

  QListWidget* CLBmenu = nullptr;
  QCheckBox* CBnologitiji = nullptr;
  QFrame* Plogmode = nullptr;
  QLabel* Lmenuname = nullptr;
  QRadioButton* RBlogkinsi = nullptr;
  QRadioButton* RBlogerr = nullptr;
  QRadioButton* RBlogall = nullptr;
  // Box numbers and digits are shifted: CB2 stands for the first digit of a line's third field,
  // CB3 for the second, CB8 for the seventh. Checking CB3 and CB8 on 10000000 gives 11000010.
  std::array<QCheckBox*, 8> CB{};
  QPushButton* Bhanei = nullptr;
  QPushButton* BhaneiCan = nullptr;
  ui::ClickLabel* Lsetall = nullptr;
  ui::ClickLabel* Lchkall = nullptr;
  ui::ClickLabel* Lchknon = nullptr;
  QPushButton* Brenew = nullptr;
  QPushButton* Bsetall = nullptr;
  QPushButton* Bsetmid = nullptr;
  QPushButton* Bsetsmall = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* BBclose = nullptr;
  ui::ClickLabel* Lsetumei = nullptr;
  QFrame* Psetumei = nullptr;
  ui::ClickLabel* LclosePsetu = nullptr;
  QLabel* Image1 = nullptr;
  ui::GestureArea* gestures = nullptr;
  ui::DialogWindowState place;

 private:
  void ShowList();
  CLogs& program_;
  std::function<bool()> remembering_;
  QSize creationSize_;
  LogEnvList list_;
  // Starts at -1, which is no row, as rows count from 0.
  int editing_ = -1;
  QStringList editingFields_;
  bool setall_ = false;
  int chkall_ = 0;
};

}  // namespace lx::logs

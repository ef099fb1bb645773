#pragma once
// "初期化・貸出データ": one lending statistics file chosen from its list and set back to empty, after a
// question and the login of this menu's line; a copy of both lending folders into a chosen place; the grade
// panel that names the pupils' folders.
#include <QDialog>

#include <functional>

#include "C_init.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;

namespace lx::ui {
class ClickLabel;
}

namespace lx::init {

class TKasiDialog : public QDialog {
 public:
  // `remembering`: the program's remember mark for window states (unset: never).
  explicit TKasiDialog(CInit& program, QWidget* parent = nullptr, std::function<bool()> remembering = {});

  void FormActivate();  // refills every list, shows the grade panel, applies the remembered window state
  void FormClose();     // saves the window state while the program remembers it
  void ResetWindowState();
  void FillGradeFolderList();
  void LexpSGClick();         // "所属と学年を表示": shows or hides the grade panel
  void LbkKasoToukeiClick();  // "バックアップを実行"
  void CBttkDirChange();
  void SelectLendingYear(const QString& yearText);
  // The four "初期化" buttons: 0 summary, 1 daily, 2 per item, 3 per user.
  void BuserkasiInitClick(int kind);

  QComboBox* CBkasiinfo = nullptr;
  QComboBox* CBktoukei = nullptr;
  QComboBox* CBttkDir = nullptr;
  QComboBox* CBttk = nullptr;
  QComboBox* CBuserkasi = nullptr;
  QComboBox* CBnendo = nullptr;
  QCheckBox* CBruikei = nullptr;
  QPushButton* initButtons[4] = {};
  ui::ClickLabel* LbkKasoToukei = nullptr;
  ui::ClickLabel* LexpSG = nullptr;
  QFrame* PexpSG = nullptr;
  QListWidget* LBexpSG = nullptr;
  ui::ClickLabel* LexpSGcl = nullptr;
  ui::DialogWindowState place;

 protected:
  void showEvent(QShowEvent* event) override;
  // The grade panel back in its column whenever the dialog's size changes.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The grade panel at the top of its own column, clear of the 初期化 buttons.
  void PlacePanel();
  QComboBox* List(int kind) const;
  CInit& program_;
  std::function<bool()> remembering_;
};

}  // namespace lx::init

#pragma once
// The program list's main window TMainForm: the list date, the program grid with its update and execute
// columns, the update panel with the download of the chosen programs, and the menu-list commands.
#include <QMainWindow>
#include <QSize>

#include "C_menu.h"
#include "platform/Http.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
class GestureArea;
}

namespace lx::menu {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(CMenu& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FormCreate();
  void FormActivate();
  void SGmenuClick(int row);
  void LselallClick();
  void BchagainClick();
  void BupdateClick();
  void N6Click();  // メニューリストの更新
  void N7Click();  // 全ファイル更新
  void N9Click();  // 一括更新
  void Label2DblClick();
  void LupClick();
  void LdownClick();
  void FormGesture(int gesture);
  void Image1Gesture(int gesture);  // the gesture space: names the gesture
  void ResizeKit1ExitResize(double horizontal, double vertical);

  const MenuGrid& grid() const { return grid_; }
  int webLabelShown() const { return webLabel_; }  // 0 none, 1 fetched, 2 not fetched

  QLabel* Ldate = nullptr;
  ui::ClickLabel* Label2 = nullptr;
  QPushButton* Bchagain = nullptr;
  QLabel* Lweb = nullptr;
  QLabel* Lsummary = nullptr;
  QTableWidget* SGmenu = nullptr;
  ui::ClickLabel* Lup = nullptr;
  ui::ClickLabel* Ldown = nullptr;
  QFrame* Pupdate = nullptr;
  QLabel* Lfolder = nullptr;
  ui::ClickLabel* Lselall = nullptr;
  QLabel* Lexecnum = nullptr;
  QPushButton* Bupdate = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QFrame* Prireki = nullptr;
  QLabel* Image1 = nullptr;  // the gesture space (touch mode)
  ui::GestureArea* gestures = nullptr;
  ui::GestureArea* image1Gestures = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowGrid();
  void FitColumns();
  void ShowCount();
  void ShowChosen();
  void EndAtOnce();

  CMenu& program_;
  MenuGrid grid_;
  platform::HttpSession http_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool ending_ = false;  // ends without the closing steps
  bool ownGet_ = false;  // the program's web fetch goes through http_
  int selallTag_ = 0;
  int webLabel_ = 0;
  QSize startSize_;  // the least size of the shrink gesture
};

}  // namespace lx::menu

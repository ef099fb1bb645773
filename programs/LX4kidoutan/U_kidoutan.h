#pragma once
// The main form of the launched-menu monitor: one column per terminal with the programs running there, the
// buttons that send a close request or take out a stale launch-record line, and continuous checking every
// five seconds.
#include <QMainWindow>

#include "C_kidoutan.h"
#include "frame/WindowState.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QFrame;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::kidoutan {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  TMainForm(frame::Session& session, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void SGdataClick(int row, int column);
  void BclosetanClick();
  void BclsKidouClick();
  void BagainClick();
  void BtimerClick();
  void TtimerTimer();
  void TanimeTimer();
  void LhelpClick();
  void LhpCloseClick();
  void BwebmanClick();
  void BuploadClick();
  void BverClick();

  // Rebuilds the grid from the launch records.
  void RefreshTerminalGrid();
  bool started() const { return started_; }
  bool checking() const;
  const QList<TerminalColumn>& grid() const { return grid_; }
  const Selection& selection() const { return selection_; }

  QTableWidget* SGdata = nullptr;
  QPushButton* Bclosetan = nullptr;
  QPushButton* BclsKidou = nullptr;
  QPushButton* Bagain = nullptr;
  QPushButton* Btimer = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lanime = nullptr;
  ui::ClickLabel* Lhelp = nullptr;
  QLabel* Lidhttp = nullptr;
  QFrame* Phelp = nullptr;
  ui::ClickLabel* LhpClose = nullptr;
  QPushButton* Bwebman = nullptr;
  QPushButton* Bupload = nullptr;
  QPushButton* Bver = nullptr;
  QTimer* Ttimer = nullptr;
  QTimer* Tanime = nullptr;

 private:
  void DrawGrid();
  void EnableButtons(bool on);
  void CheckingOn();
  frame::Bounds CurrentBounds() const;

  frame::Session& session_;
  frame::ProgramFrame* frame_ = nullptr;
  MenuNames names_;
  QList<TerminalColumn> grid_;
  Selection selection_;
  frame::WindowState windowState_;
  bool rememberWindow_ = false;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::kidoutan

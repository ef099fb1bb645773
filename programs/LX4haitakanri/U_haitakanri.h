/*
 * Declares a window that does its whole start inside the constructor and keeps the last listing in
 * rows_, which the grid, the clicked row and the delete all index. The handlers and controls are
 * public, so the tests can drive and inspect the form directly.
 */
#pragma once
// The lock manager's main form: the lock settings, the lock grid with its explanation, the releases and the
// periodic check.
#include <QMainWindow>

#include "C_haitakanri.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::haitakanri {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CHaitakanri& program, QWidget* parent = nullptr);
  // False when the login, the terminal check or the frame refused the start.
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void SGdataClick(int row, int column);
  void BdelhaitaClick();
  void BallkaizyoClick();
  void BsavehaitaClick();
  void BtimerClick();
  void TanimeTimer();
  void LhelpClick();
  void BwebmanClick();
  void BuploadClick();
  void BverClick();
  // Lists the terminals and the lock files again.
  void Relist();
  const QList<LockRow>& rows() const { return rows_; }

  QComboBox* CBhaita = nullptr;
  QLineEdit* Ehaitawait = nullptr;
  QPushButton* Bsavehaita = nullptr;
  QTableWidget* SGdata = nullptr;
  QLabel* Lhaitaexp = nullptr;
  QPushButton* Bdelhaita = nullptr;
  QPushButton* Ballkaizyo = nullptr;
  QPushButton* Btimer = nullptr;
  QLabel* Lanime = nullptr;
  ui::ClickLabel* Lhelp = nullptr;
  QFrame* Phelp = nullptr;
  QPushButton* Bwebman = nullptr;
  QPushButton* Bupload = nullptr;
  QPushButton* Bver = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QTimer* Tanime = nullptr;

 private:
  void DrawGrid();
  void CheckingOn();
  void CheckingOff();

  // Held by reference: the program object must outlive the form, as main() arranges.
  CHaitakanri& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QList<HaitaNameEntry> nameList_;
  ProgramNames names_;
  QList<LockRow> rows_;
  // Index into rows_ of the row last clicked, -1 when it holds no lock.
  int selected_ = -1;
  // Timer ticks since the last reset, 0 to 150 between ticks.
  int count_ = 0;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::haitakanri

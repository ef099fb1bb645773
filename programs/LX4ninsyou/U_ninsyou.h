#pragma once
// The main form of the login users and menu rights program: the user grid on the left, the rights grid on
// the right, each side with its own save button.
#include <QMainWindow>

#include <array>

#include "C_ninsyou.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ninsyou {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CNinsyou& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Typing `text` into a cell of the user grid and pressing Enter (what the grid's editor hands over).
  void SGuserKeyPress(int row, int col, const QString& text);
  void SGuserClick(int row, int col);
  void SGninsyouClick(int row, int col);
  void Luser0Click(int level);  // Luser0 .. Luser3
  void Lnin0Click(int level);   // Lnin0 .. Lnin3
  void LumcanClick();
  void BdelUClick();
  void BhenkouUClick();
  void BhenkouClick();
  void BhenkouallClick();
  void BBsaveUClick();
  void BBsaveNClick();
  void LhelpClick();
  void BwebmanClick();
  void BuploadClick();
  void BverClick();
  void BwindowstateClick();
  void BwindowNOClick();
  void BwindowYESClick();
  void LphelpcloseClick();

  bool started() const { return started_; }

  QTableWidget* SGuser = nullptr;
  QTableWidget* SGninsyou = nullptr;
  std::array<QLabel*, 4> Luser{};
  std::array<QLabel*, 4> Lnin{};
  QLabel* Lumcan = nullptr;
  QPushButton* BdelU = nullptr;
  QPushButton* BhenkouU = nullptr;
  QPushButton* Bhenkou = nullptr;
  QPushButton* Bhenkouall = nullptr;
  QPushButton* BBsaveU = nullptr;
  QPushButton* BBsaveN = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lhelp = nullptr;
  QFrame* Phelp = nullptr;
  QPushButton* Bwebman = nullptr;
  QPushButton* Bupload = nullptr;
  QPushButton* Bver = nullptr;
  QPushButton* Bwindowstate = nullptr;
  QFrame* Pwindowstate = nullptr;
  QPushButton* BwindowNO = nullptr;
  QPushButton* BwindowYES = nullptr;
  QLabel* Lphelpclose = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AskStartLogin(int level);
  void ShowUsers();
  void ShowRights();
  void ShowLegends();
  void SaveUsers();
  void SaveRights();
  void RightsLoadFailedAtStart();

  CNinsyou& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool activatedOnce_ = false;
};

}  // namespace lx::ninsyou

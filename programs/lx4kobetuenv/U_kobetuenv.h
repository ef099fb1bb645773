#pragma once
// The code table editor's main form: the table choice, the grid of one table, the bookshop lists and the
// save, cancel and close steps.
#include <QMainWindow>

#include "C_lx4kobetuenv.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ui {
class GestureArea;
}

namespace lx::kobetuenv {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // `tableNumber` is the command line's table (0: the choice).
  TMainForm(CKobetuenv& program, int tableNumber, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  void SGdataClick(int row, int col);
  void SGdataKeyPress();  // Enter in the grid
  void LBsekisanClick();
  void LBsikiClick();
  // The save with its messages; SaveCodeTable's result.
  int BsaveClick();
  void BcanClick();
  void CBkoumokuClick();
  void CBkoumokuChange(int index);
  void BdelClassClick();
  void N7Click();
  // The region table and the group service.
  int BloadserverClick();
  void BloadlocalClick();
  int BsaveserverClick();
  // Touch mode: check or chevron down closes, left and right move the table choice, down and up scroll the
  // grid by 12 rows, the semicircles enlarge and shrink the window.
  void FormGesture(int id);
  ui::GestureArea* Gestures = nullptr;
  QLabel* Image1 = nullptr;  // where the gestures are taken, shown in touch mode only

  bool started() const { return started_; }
  bool ended() const { return ended_; }

  QLabel* Ltitle = nullptr;
  QLabel* Lheading = nullptr;
  QWidget* Pexp = nullptr;
  QLabel* Lexp = nullptr;
  QComboBox* CBkoumoku = nullptr;
  QTableWidget* SGdata = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* BdelClass = nullptr;
  QListWidget* LBsekisan = nullptr;
  QListWidget* LBsiki = nullptr;
  QLabel* PexpMise = nullptr;
  QLabel* Lsetumei = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lidhttp = nullptr;
  QWidget* Pkousinrireki = nullptr;
  QPushButton* Bloadserver = nullptr;
  QPushButton* Bloadlocal = nullptr;
  QPushButton* Bsaveserver = nullptr;
  QLabel* LwebgroupREF = nullptr;
  QLabel* Ltiiki = nullptr;
  QLabel* Ltiiki2 = nullptr;
  QLabel* Lwebtiikiexp = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTableTexts();
  void SetUpGrid();
  void OpenTable();        // load, show, prepare the next entry
  void ShowGrid();         // program grid -> widget
  void TakeGrid();         // widget -> program grid (typed text cleaned)
  void ShowNextEntry(int from);
  void ChoiceState();
  void MarkChanged();
  void StartRegionTable();
  int ShowDownload();
  int SaveAndTell();           // the open table saved from the grid, the result told unless the program ends now
  bool EndsAfterSave() const;  // started with a table number 1-8: the first save ends the program
  void ShowTableEnd(int lines);  // a table of more than 10 lines opens with its end in view

  CKobetuenv& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool ended_ = false;
  bool filling_ = false;
  int topRowAfterLoad_ = -1;
  QSize creationSize_;
  int rowToSelect_ = -1;      // noted by a local reload of the region table  // the top row a long table's load asked for, applied once shown
};

}  // namespace lx::kobetuenv

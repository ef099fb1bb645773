#pragma once
// The public catalogue viewer's main window TMainForm: the new books by class, the keyword search, the
// library's notices, the data update and this PC's settings panel.
#include <QMainWindow>

#include "C_koukai.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lx::ui {
class ClickLabel;
}

namespace lx::koukai {

class TItiranDialog;
class TMsgDialog;
class TSyousaiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(CKoukai& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FormCreate();
  void FormActivate();
  void BB00Click(int classIndex);
  void EkeywordKeyPress();
  void BdatakousinClick();
  void LmsgariClick();
  void LsetteiClick();
  void LclosesetClick();
  void BsavesetClick();
  void LverClick();
  void LhelpClick();

  QLabel* Ltitle = nullptr;
  QPushButton* BB[kClassLists] = {};
  QLineEdit* Ekeyword = nullptr;
  QLabel* Ldate = nullptr;
  QPushButton* Bdatakousin = nullptr;
  QPushButton* Bclose = nullptr;
  ui::ClickLabel* Lver = nullptr;
  ui::ClickLabel* Lhelp = nullptr;
  ui::ClickLabel* Lsettei = nullptr;
  ui::ClickLabel* Lmsgari = nullptr;
  QFrame* Psettei = nullptr;
  QRadioButton* RBndataNO = nullptr;
  QRadioButton* RBndataOK = nullptr;
  QRadioButton* RBmsgNO = nullptr;
  QRadioButton* RBmsgOK = nullptr;
  QRadioButton* RBnew[4] = {};  // ２５冊 ５０冊 １００冊 ２００冊
  QRadioButton* RBken[4] = {};  // １００冊 ３００冊 ５００冊 １０００冊
  QRadioButton* RBitti = nullptr;
  QRadioButton* RBand = nullptr;
  QRadioButton* RBor = nullptr;
  QLabel* Lndatamukou = nullptr;
  QLabel* Lmsgmukou = nullptr;
  QPlainTextEdit* Msetumei = nullptr;
  QPushButton* Bsaveset = nullptr;
  ui::ClickLabel* Lcloseset = nullptr;
  TItiranDialog* ItiranDialog = nullptr;
  TSyousaiDialog* SyousaiDialog = nullptr;
  TMsgDialog* MsgDialog = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowChoices();
  void ReadChoices();
  // The settings panel shown in place of the new-books and search panels (or those two again), with the
  // keyboard in it while it is shown and back in the search field after it.
  void ShowSettings(bool shown);
  void Restart();
  QString title_;
  CKoukai& program_;
  bool activated_ = false;
  QFrame* booksPanel_ = nullptr;
  QFrame* searchPanel_ = nullptr;
};

}  // namespace lx::koukai

#pragma once
// The main window of the web book search (TMainForm "LXBASEV4・WEB書誌検索"): the standard-number and
// keyword forms, the search-mode menu and the suite's help menu. The list and detail windows open modally
// over it.
#include <QMainWindow>

#include <functional>

#include "C_webkensaku.h"

class QAction;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::webkensaku {

class TItiranDialog;
class TSyousaiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CWebkensaku& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void SearchByStandardNumber();
  void SearchByKeyword();
  void OPC0Click(int mode);
  void RBtitleClick();
  void N9Click();
  void maozoraClick();
  void ShowSearchMode();

  // How the list and detail windows are shown modally (tests record them instead).
  std::function<void(QDialog&)> runModal;
  // How long the no-hit panel stays (2000 ms; tests shorten it).
  int noHitMs = 2000;

  QLineEdit *Ehyouzyun, *Ekeyword, *Epubc, *Eikou, *Eizen, *Eitti;
  QPushButton *Bhyouzyun, *Bkeyword, *Bkey3reset, *Button1Bkey1reset, *Bkey2reset, *BBclose;
  QRadioButton *RBisbn, *RBkenmei, *RBtitle, *RBtyosya, *RBodnew, *RBodold, *RBodtitleA, *RBodtitleD;
  QComboBox* CBlang;
  QLabel *Lkensakumode, *Lidhttp, *Lweb;
  QFrame* Pnohit;
  QAction* OPC[5];
  QAction *N2, *N9, *maozora;
  TItiranDialog* itiran = nullptr;
  TSyousaiDialog* syousai = nullptr;

 private:
  CWebkensaku& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
};

}  // namespace lx::webkensaku

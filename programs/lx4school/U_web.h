#pragma once
// The web settings dialog: web operation and its sending timing, the identifier issued by the maker, the
// server address and the group name (school settings codes 11 to 14), the connection and message tests.
#include <QDialog>

#include <functional>
#include <utility>

#include "C_school.h"
#include "frame/WindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lx::school {

class TWebDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TWebDialog(CSchool& program, QWidget* parent = nullptr);

  void FormActivate();
  void FormClose();

  void CBwebClick();
  void CBserverClick();
  void BtestClick();
  void BBmsgtestClick();
  // 0 saved (the dialog closes), 1 stopped by a check (its message shown), negative the save's result.
  int BtourokuClick();

  // The main form's school number and name.
  std::function<std::pair<QString, QString>()> ownSchool;
  std::function<bool()> remembering;
  frame::WindowState windowState;

  QLabel* Lschoolnum = nullptr;
  QLabel* Lschoolname = nullptr;
  QCheckBox* CBweb = nullptr;
  QFrame* Pweb = nullptr;
  QRadioButton* RBreal = nullptr;
  QRadioButton* RBauto = nullptr;
  QRadioButton* RBmanual = nullptr;
  QLineEdit* Egroupname = nullptr;
  QLineEdit* Euserid = nullptr;
  QComboBox* CBserver = nullptr;
  QLineEdit* Eurl = nullptr;
  QPushButton* Btest = nullptr;
  QPushButton* BBmsgtest = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QPushButton* Btouroku = nullptr;
  QPushButton* Bclose = nullptr;

 private:
  void SetTiming(int mode);  // 0 none, 1 real time, 2 automatic, 3 manual

  CSchool& program_;
};

// The three preset test-server addresses of the maker's group service.
QStringList PresetServers();

}  // namespace lx::school

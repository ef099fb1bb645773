#pragma once
// The settings hub's main form: a button per settings program, its explanation under the mouse, and the
// import panel for the previous version's settings files.
#include <QMainWindow>

#include <map>

#include "C_kset.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::kset {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(frame::Session& session, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  // A settings button (BschoolClick, BsystemClick, …): starts its program and waits.
  void SettingsButtonClick(const HubButton& button);
  // The mouse over a button of Pbase (nullptr: over the panel outside the buttons).
  void BschoolMouseMove(const HubButton* button);
  void V321Click();
  void Lv32PcloseClick();
  void BmiselxiClick(const OldImport& import);
  void BmiselxiMouseMove(const OldImport* import);
  void BsavelxiClick();
  void BcanlxiClick();

  bool started() const { return started_; }
  QPushButton* Button(const QString& name) const;

  QFrame* Pbase = nullptr;
  QFrame* Pexp = nullptr;
  QLabel* Lexp = nullptr;
  QFrame* Pv32inport = nullptr;
  QLabel* Llxiexp = nullptr;
  QListWidget* LBlxidata = nullptr;
  QPushButton* Bsavelxi = nullptr;
  QPushButton* Bcanlxi = nullptr;
  QLabel* Lv32Pclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QPushButton* BBclose = nullptr;

 private:
  void ForgetImport();

  frame::Session& session_;
  frame::ProgramFrame* frame_ = nullptr;
  std::map<QString, QPushButton*> buttons_;
  QString startFolder_;
  int importTable_ = 0;  // the code table of the last successful conversion, 0 none
  bool started_ = false;
};

}  // namespace lx::kset

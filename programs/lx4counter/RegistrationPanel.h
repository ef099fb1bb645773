#pragma once
// The registration panel Popac of the counter's main window: an unregistered book's JAN or ISBN, looked up
// on the web and registered in place (C_registration.h holds the rules); the bookshop and acceptance date
// of the per-library defaults, passed on to the per-library dialog.
#include <QObject>

#include "C_counter.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lx::counter {

class TMainForm;

class TRegistrationPanel : public QObject {
  Q_OBJECT

 public:
  TRegistrationPanel(CCounter& program, TMainForm& main, QWidget* parent);

  // Shows or hides the panel as the desk says; an opening fills the shop box and the date and focuses Eisbn.
  void ShowState();

  void EisbnKeyPress();
  void BisbncanClick();
  void BsyosicanClick();
  void CBmiseClick(int index);
  void EukeyKeyPress();
  void BtodayClick();
  void BkobetukanClick();
  void PopacEnter();

  QWidget* Popac = nullptr;
  QLineEdit* Eisbn = nullptr;
  QPushButton* Bisbncan = nullptr;
  QComboBox* CBmise = nullptr;
  QLineEdit* Eukey = nullptr;
  QPushButton* Btoday = nullptr;
  QPushButton* Bkobetukan = nullptr;
  QPushButton* Bsyosican = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // After a routine: the desk and its messages on the window; the page's item field focused when the panel
  // closed.
  void Done(const PageAction& action);

  CCounter& program_;
  TMainForm& main_;
  bool shown_ = false;
  int panelFillGuard = 0;
};

}  // namespace lx::counter

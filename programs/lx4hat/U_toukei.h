#pragma once
// The statistics dialog "発注帳簿・発注統計": the orders by bookshop, by expense item and by class, with
// the number of books and the sum of list prices, computed from the order table at every activation.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"

class QLabel;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
}

namespace lx::hat {

class TMainForm;

class TToukeiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TToukeiDialog(TMainForm& main);

  QTableWidget* SGmise = nullptr;
  QTableWidget* SGhimoku = nullptr;
  QTableWidget* SGbunrui = nullptr;
  QLabel* Ltnum = nullptr;
  QLabel* Ltkakaku = nullptr;
  ui::ClickLabel *Luprowm = nullptr, *Ldownrowm = nullptr, *Luprowh = nullptr, *Ldownrowh = nullptr;
  ui::DialogWindowState place;

  void FormActivate();
  bool FormCloseQuery();
  void ResizeKit1ExitResize(double x, double y);

 protected:
  // Every showing is an activation: the dialog is shown many times over its life.
  void showEvent(QShowEvent* event) override;

 private:
  TMainForm& main_;
};

}  // namespace lx::hat

#pragma once
// The help of the inventory check "蔵書点検　ヘルプ": how a check is carried out and how its data serve,
// on two pages. Shown without blocking the window that opens it.
#include <QDialog>

class QPushButton;
class QTabWidget;

namespace lx::tenken {

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent = nullptr);
  void BBcloseClick();
  // Shows the dialog, or brings it to the front when it is open.
  void ShowModeless();

  QTabWidget* PageControl1;
  QPushButton* BBclose;
};

}  // namespace lx::tenken

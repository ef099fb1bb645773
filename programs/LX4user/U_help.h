#pragma once
// The help dialog "このメニューについて": fixed help texts on four pages, shown without blocking the window.
#include <QDialog>

class QTabWidget;

namespace lx::luser {

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);
  QTabWidget* PageControl1 = nullptr;
  // Shows the dialog with page 0 TSuser, 1 TSfile, 2 TSkousin or 3 TSmypage in front.
  void ShowPage(int page);
};

}  // namespace lx::luser

#pragma once
// The help dialog "このメニューについて": fixed texts on four pages, shown without blocking the window.
#include <QDialog>

class QTabWidget;

namespace lx::kuser {

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);
  QTabWidget* PageControl1 = nullptr;
  // Shows the dialog with page 0 (registration by hand), 1 (from a file), 2 (update from a file) or 3 (my
  // page accounts) in front.
  void ShowPage(int page);
};

}  // namespace lx::kuser

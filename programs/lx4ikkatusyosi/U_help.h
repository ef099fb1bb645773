#pragma once
// The help window of the batch correction (THelpDialog, "一括書誌修正　ヘルプ"): three pages of fixed text,
// shown without blocking the main window.
#include <QDialog>

class QPushButton;
class QTabWidget;

namespace lx::ikkatu {

class THelpDialog : public QDialog {
 public:
  explicit THelpDialog(QWidget* parent);
  QTabWidget* PChelp;
  QPushButton* BBclose;
  // Shows the window on its first page.
  void Open();
};

}  // namespace lx::ikkatu

#pragma once
// The program's help window "蔵書目録・資料のヘルプ": two pages of fixed explanations, why an extraction finds
// less than expected (TShelp1) and what the entry data are (TShelp2). Both list windows show it on one page.
#include <QDialog>

class QPushButton;
class QTabWidget;
class QWidget;

namespace lx::siryou {

inline const QString kHelpCaption = QStringLiteral("蔵書目録・資料のヘルプ");

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);

  QTabWidget* PageControl1;
  QWidget *TShelp1, *TShelp2;
  QPushButton* Bclose;

  // Shows the window (modal for the program's windows) on page 1 (TShelp1) or 2 (TShelp2).
  // Shows the page, in front of `over` (the window it is asked from): a help not yet shown stands centred
  // over that window.
  void ShowPage(int page, QWidget* over);
};

}  // namespace lx::siryou

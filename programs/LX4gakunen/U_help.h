#pragma once
// The help dialog "このメニューについて": the pages "利用者の個別更新" and "ファイルを利用して更新".
#include <QDialog>

class QTabWidget;

namespace lx::gakunen {

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);
  QTabWidget* PageControl1 = nullptr;
  void ShowPage(int page);
};

}  // namespace lx::gakunen

#pragma once
// The my-page help window: how pupils use their my page.
#include <QDialog>

class QPushButton;

namespace lx::info {

class TMyhelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TMyhelpDialog(QWidget* parent = nullptr);
  QPushButton* BBclose = nullptr;
};

}  // namespace lx::info

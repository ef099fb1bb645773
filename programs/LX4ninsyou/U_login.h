#pragma once
// The login asked at start when this program's own menu line requires one.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lx::ninsyou {

class TLoginDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TLoginDialog(QWidget* parent = nullptr);
  // Shows the dialog with empty fields; false when it was cancelled.
  bool Ask(QString& user, QString& password);

  QLineEdit* Euser = nullptr;
  QLineEdit* Epass = nullptr;  // masked
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;
};

}  // namespace lx::ninsyou

#pragma once
// The notice window TMsgDialog "お知らせ": the library's three notices, filled at each activation.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace lx::koukai {

class TMsgDialog : public QDialog {
  Q_OBJECT
 public:
  TMsgDialog(const QStringList& notices, const QString& title, QWidget* parent = nullptr);
  void FormActivate();

  QLabel* Ltitle = nullptr;
  QLabel* Ldate = nullptr;
  QLabel* Lmsg[3] = {};
  QPlainTextEdit* Mmsg[3] = {};

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  const QStringList& notices_;
  const QString& title_;
};

}  // namespace lx::koukai

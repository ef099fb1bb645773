#pragma once
// The alarm message window: the message of the alarm fired last.
#include <QDialog>

class QPlainTextEdit;

namespace lx::tokei {

class THalarmDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THalarmDialog(QWidget* parent = nullptr);
  QPlainTextEdit* Mdata = nullptr;
  int shownAlarm = 0;
  // Shows the window (not modal) with alarm n's message file.
  void ShowAlarm(int n);
  void FormActivate();
};

}  // namespace lx::tokei

#pragma once
// The memo dialog of the numerals 5 to 8: one memo of C:\LX4LENV\memo<n>.txt at a time.
#include <QDialog>

#include "C_tokei.h"

class QPlainTextEdit;

namespace lx::tokei {

class TMainForm;

class TMemoDialog : public QDialog {
  Q_OBJECT

 public:
  TMemoDialog(CTokei& program, TMainForm* clock);
  QPlainTextEdit* Mdata = nullptr;
  int openMemo = 0;
  void OpenMemo(int n);
  void BsaveClick();
  void BdelClick();

 protected:
  void done(int r) override;

 private:
  TMainForm* clock_;
};

}  // namespace lx::tokei

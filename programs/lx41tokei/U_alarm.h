/*
 * Ties one dialog to one alarm: the constructor builds and fills the controls, and the click
 * handlers carry values between them and the shared program state.
 */
#pragma once
// The dialog of one of the clock's three alarms (numerals 9, 10, 11): date, time, message and switches.
#include <QDialog>

#include "C_tokei.h"

class QCheckBox;
class QPlainTextEdit;
class QSpinBox;

namespace lx::tokei {

class TMainForm;

class TAlarmDialog : public QDialog {
  Q_OBJECT

 public:
  // n must be 1 to 3, as it indexes the alarm table. The dialog keeps references to program and
  // clock, so both must outlive it.
  TAlarmDialog(CTokei& program, int n, TMainForm* clock);
  QSpinBox* Eyear = nullptr;
  QSpinBox* Emon = nullptr;
  QSpinBox* Eday = nullptr;
  QSpinBox* Ehour = nullptr;
  QSpinBox* Emin = nullptr;
  QSpinBox* Esec = nullptr;
  QCheckBox* CBdate = nullptr;
  QCheckBox* CBtime = nullptr;
  QPlainTextEdit* Mdata = nullptr;
  QCheckBox* CBalarm = nullptr;
  QCheckBox* CBmessage = nullptr;
  QCheckBox* CBsound = nullptr;

  void BtodayClick();
  void BnowClick();
  void CBdateClick();
  void CBtimeClick();
  void CBalarmClick();
  void BtourokuClick();
  QStringList FieldTexts() const;

 private:
  CTokei& program_;
  int n_;
  TMainForm* clock_;
};

}  // namespace lx::tokei

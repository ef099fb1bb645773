#pragma once
// The timetable dialog of numeral 4: eight periods, Monday to Saturday, kept in C:\LX4LENV\zikanwari.txt;
// today's column in red.
#include <QDialog>

#include "C_tokei.h"

class QLabel;
class QLineEdit;
class QShowEvent;
class QTableWidget;

namespace lx::tokei {

class TZikanwariDialog : public QDialog {
  Q_OBJECT

 public:
  TZikanwariDialog(CTokei& program, QWidget* parent = nullptr);
  QTableWidget* SGdata = nullptr;
  QLabel* Lsetumei = nullptr;
  QLineEdit* Eimemode = nullptr;
  QStringList Cells() const;
  void BsaveClick();
  void BBcloseClick();
  void FormActivate();
  // Today's column (weekday 2..6) in red bold, in the rows whose Monday cell is filled.
  void MarkToday();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CTokei& program_;
};

}  // namespace lx::tokei

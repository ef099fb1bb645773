/*
 * Declares a dialog that works on one month at a time: year_ and month_ name the month and grid_
 * holds its cells, which the public accessors hand out read-only. The Click methods are the
 * handlers for the public controls, and done is overridden so that closing by any button passes
 * through one place.
 */
#pragma once
// The extension calendar dialog: the closed weekdays of each month, whether Saturdays are open days, and the
// re-creation of a year's calendar.
#include <QDialog>

#include "C_dialy.h"
#include "store/lending/MonthCalendar.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::dialy {

class TEntyouDialog : public QDialog {
  Q_OBJECT

 public:
  TEntyouDialog(CDialy& program, QWidget* parent = nullptr);

  QTableWidget* SGentyouCal = nullptr;
  QLabel* Lcaldate2 = nullptr;
  QPushButton* Nbeformon = nullptr;
  QPushButton* Bnextmon = nullptr;
  QCheckBox* CBsatday = nullptr;
  int CBsatdayTag = 0;
  QPushButton* Bentyousave = nullptr;
  QComboBox* CBsaisakusei = nullptr;

  void FormActivate();
  void NbeformonClick();
  void BnextmonClick();
  void SGentyouCalClick(int row, int column);
  void CBsatdayClick();
  void BentyousaveClick();
  void CBsaisakuseiClick();

  int shownYear() const { return year_; }
  int shownMonth() const { return month_; }
  const store::lending::CalendarGrid& grid() const { return grid_; }

 protected:
  void done(int r) override;

 private:
  void ShowMonth(int year, int month);
  void PaintGrid();
  void ListYears();
  CDialy& program_;
  ui::DialogWindowState place_;
  store::lending::CalendarGrid grid_;
  // Zero here and in month_ means that no month has been set yet.
  int year_ = 0;
  int month_ = 0;
};

}  // namespace lx::dialy

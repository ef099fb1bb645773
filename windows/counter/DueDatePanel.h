#pragma once
// The due-date panel Pcal of the counter's main window: a month of the extension calendar from which the
// operator picks a temporary due date for the user called up at the desk. Closed it shows only its link.
#include <QObject>

#include "circulation/CounterSettings.h"
#include "windows/counter/CounterWindowLinks.h"
#include "store/lending/MonthCalendar.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace lx::counterwindow {

inline const QString kPastDueCaption = QStringLiteral("返却期限の変更確認");
inline const QString kPastDueQuestion = QStringLiteral("過去の日付を期限に指定しました。\nよろしいか？");
inline constexpr int kPcalClosedHeight = 33;
inline constexpr int kPcalOpenHeight = 258;

// The weekday name of a date, "月" ... "日".
QString DueWeekdayName(int year, int month, int day);

class TDueDatePanel : public QObject {
  Q_OBJECT

 public:
  TDueDatePanel(circulation::CounterState& program, QWidget* parent);

  // Today's month (the main window's activation).
  void ShowToday();
  void LcalClick();
  void LcloseCalClick();
  void BnextmonClick();
  void NbeformonClick();
  void SGentyouCal2Click(int row, int column);

  int year() const { return year_; }
  int month() const { return month_; }
  const store::lending::CalendarGrid& grid() const { return grid_; }
  // The picked date as the due-date line shows it (0 when none was picked).
  int Lhyear = 0, LhmonthValue = 0, LhdayValue = 0;
  QString LhweekText;

  QWidget* Pcal = nullptr;
  QPushButton* Lcal = nullptr;
  QLabel* Lcaldate = nullptr;
  QPushButton* Nbeformon = nullptr;
  QPushButton* Bnextmon = nullptr;
  QTableWidget* SGentyouCal2 = nullptr;
  QPushButton* LcloseCal = nullptr;
  // The calendar's gesture area (its picture shown in touch mode): Left and Right turn the month.
  QLabel* Image3 = nullptr;
  void Image3Gesture(int id);

  // Keeps the panel at the right end of the window's top line, beside the due date, where it covers none of
  // the line's labels; open, it hangs down over the page, or, when `openBelow` is set (a control of the
  // window), it stands under that control, at the same right end.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Place();
  QWidget* openBelow = nullptr;

 signals:
  void DueDatePicked();

 private:
  void ShowMonth();
  // The panel's height: 33 closed (its link alone), 258 open.
  void Resize(int height);

  circulation::CounterState& program_;
  int year_ = 0, month_ = 0;
  store::lending::CalendarGrid grid_{};
};

}  // namespace lx::counterwindow

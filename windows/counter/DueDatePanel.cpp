/*
 * Lets the operator page through a calendar month by month and click a day as the temporary due
 * date. ShowToday or a month step sets year_ and month_, and ShowMonth then rebuilds grid_ and
 * paints it. A click is looked up in that same grid_, so it must match what the table shows. An
 * accepted day goes to the lending context, closes the panel and raises DueDatePicked. Whether the
 * panel is open is not stored in a flag but read from its height.
 */
#include "windows/counter/DueDatePanel.h"

#include <QEvent>
#include <QLayout>

#include "windows/counter/CalendarGrid.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "platform/Clock.h"
#include "store/lending/EntyouCalendar.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::counterwindow {

namespace lend = store::lending;

// Qt counts weekdays from 1 for Monday to 7 for Sunday, hence the minus one: a Wednesday gives 3
// and so 水. An impossible date, such as day 31 of month 4, returns an empty string.
QString DueWeekdayName(int year, int month, int day) {
  static const char16_t* const kNames[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
  const QDate d(year, month, day);
  if (!d.isValid()) return QString();
  return QString::fromUtf16(kNames[d.dayOfWeek() - 1]);
}

TDueDatePanel::TDueDatePanel(circulation::CounterState& program, QWidget* parent) : QObject(parent), program_(program) {
  Pcal = new QWidget(parent);
  // Opened, the month lies over the page: it paints its own face, so that nothing of the page shows through.
  Pcal->setAutoFillBackground(true);
  auto* g = new QGridLayout(Pcal);
  // Tight rows, so that the whole month fits the open panel's 258 pixels.
  g->setContentsMargins(4, 2, 4, 2);
  g->setVerticalSpacing(2);
  Lcal = new QPushButton(QStringLiteral("返却日変更カレンダーを表示"), Pcal);
  Lcal->setFlat(true);
  Lcal->setCursor(Qt::PointingHandCursor);
  Lcal->setStatusTip(QStringLiteral(
      "呼び出した利用者への返却期限を、一時的に変更するには、ここをクリックしてカレンダーを表示させて下さい。"));
  g->addWidget(Lcal, 0, 0, 1, 3);
  Nbeformon = new QPushButton(QStringLiteral("前月"), Pcal);
  Lcaldate = new QLabel(Pcal);
  Bnextmon = new QPushButton(QStringLiteral("翌月"), Pcal);
  g->addWidget(Nbeformon, 1, 0);
  g->addWidget(Lcaldate, 1, 1);
  g->addWidget(Bnextmon, 1, 2);
  // Six rows of days lie under row 0, which SGentyouCal2Click refuses.
  SGentyouCal2 = new QTableWidget(7, 7, Pcal);
  SGentyouCal2->setToolTip(QStringLiteral(
      "一時的に表示の利用者への返却期限を変更する場合は、このカレンダーをクリックします。閉館日でも期限日に指定されます。"));
  SGentyouCal2->setStatusTip(QStringLiteral("クリックした年月日を、一時的な返却期限日に指定します。"));
  SGentyouCal2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FitCalendarGrid(SGentyouCal2, 28, 18);  // a closed day's bold number and its mark whole
  g->addWidget(SGentyouCal2, 2, 0, 1, 3, Qt::AlignHCenter);
  LcloseCal = new QPushButton(QStringLiteral("閉じる"), Pcal);
  LcloseCal->setFlat(true);
  g->addWidget(LcloseCal, 3, 2);
  Image3 = new QLabel(QStringLiteral("← →"), Pcal);
  Image3->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝前月・翌月に移動"));
  Image3->setVisible(program_.session.touchMode == 1);
  g->addWidget(Image3, 3, 0);
  auto* gestures = new ui::GestureArea(Image3, {ui::sgiLeft, ui::sgiRight});
  gestures->setActive(true);
  connect(gestures, &ui::GestureArea::Gesture, this, &TDueDatePanel::Image3Gesture);
  // Comes after the controls are made, since Resize shows or hides them and measures the layout.
  Resize(kPcalClosedHeight);
  parent->installEventFilter(this);
  connect(Lcal, &QPushButton::clicked, this, &TDueDatePanel::LcalClick);
  connect(LcloseCal, &QPushButton::clicked, this, &TDueDatePanel::LcloseCalClick);
  connect(Nbeformon, &QPushButton::clicked, this, &TDueDatePanel::NbeformonClick);
  connect(Bnextmon, &QPushButton::clicked, this, &TDueDatePanel::BnextmonClick);
  connect(SGentyouCal2, &QTableWidget::cellClicked, this, &TDueDatePanel::SGentyouCal2Click);
  LX_NAME_CONTROLS(Pcal, Lcal, Nbeformon, Lcaldate, Bnextmon, SGentyouCal2, LcloseCal, Image3);
}

void TDueDatePanel::Image3Gesture(int id) {
  if (id == ui::sgiLeft) NbeformonClick();
  else if (id == ui::sgiRight) BnextmonClick();
}

void TDueDatePanel::ShowToday() {
  const QDate today = platform::Today();
  year_ = today.year();
  month_ = today.month();
  ShowMonth();
}

void TDueDatePanel::ShowMonth() {
  // MonthLayout comes first, because ShowEntyouMonth is handed the grid it lays out. This panel
  // reads calendars[0]; the settings dialog works on calendars[1].
  grid_ = lend::MonthLayout(year_, month_);
  lend::ShowEntyouMonth(year_, month_, program_.lending.calendars[0], grid_, program_.lending.conditions.saturdayOpen);
  Lcaldate->setText(lend::CalendarCaption(year_, month_));
  PaintCalendarGrid(SGentyouCal2, grid_);
}

void TDueDatePanel::Resize(int height) {
  // Closed, the panel shows its link alone.
  const bool open = height >= 100;
  // Visibility is set before the width is measured, as hidden widgets do not count in a layout's
  // size hint.
  for (QWidget* w : {static_cast<QWidget*>(Nbeformon), static_cast<QWidget*>(Lcaldate), static_cast<QWidget*>(Bnextmon),
                     static_cast<QWidget*>(SGentyouCal2), static_cast<QWidget*>(LcloseCal)})
    w->setVisible(open);
  // As wide as its widest row needs (the month caption between its buttons whole), 200 at least.
  Pcal->resize(qMax(Pcal->layout()->sizeHint().width(), 200), height);
  if (Pcal->parentWidget()) Place();
}

bool TDueDatePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Pcal->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Place();
  return QObject::eventFilter(watched, event);
}

void TDueDatePanel::Place() {
  const QWidget* window = Pcal->parentWidget();
  const int top = window->layout() ? window->layout()->contentsMargins().top() : 0;
  const int right = window->layout() ? window->layout()->contentsMargins().right() : 0;
  // Lifted by the panel's own top margin of 2: a window margin of 9 gives y = 7.
  int y = qMax(0, top - Pcal->layout()->contentsMargins().top());
  // mapTo needs openBelow to be a descendant of the window.
  if (openBelow && Pcal->height() >= 100)
    y = openBelow->mapTo(window, QPoint(0, openBelow->height())).y() + Pcal->layout()->contentsMargins().top();
  // Right-aligned: a window 1000 wide with a right margin of 9 and a panel 240 wide gives x = 751.
  // A window that is too narrow gives 0.
  Pcal->move(qMax(0, window->width() - right - Pcal->width()), y);
  Pcal->raise();
}

void TDueDatePanel::LcalClick() { Resize(Pcal->height() >= 100 ? kPcalClosedHeight : kPcalOpenHeight); }

void TDueDatePanel::LcloseCalClick() { Resize(kPcalClosedHeight); }

void TDueDatePanel::BnextmonClick() {
  if (++month_ > 12) {
    month_ = 1;
    ++year_;
  }
  ShowMonth();
}

void TDueDatePanel::NbeformonClick() {
  // Month 1 steps back to month 12 of the year before.
  if (--month_ < 1) {
    month_ = 12;
    --year_;
  }
  ShowMonth();
}

void TDueDatePanel::SGentyouCal2Click(int row, int column) {
  if (row < 1 || row > 6 || column < 0 || column > 6) return;
  // A cell that yields no day from 1 to 31 is ignored.
  const int day = lend::CellDayNumber(grid_[row][column]);
  if (day < 1 || day > 31) return;
  // Packed this way, dates compare in calendar order: year 2030, month 3, day 5 gives 20300305.
  // Today itself does not count as past. An answer other than Yes leaves the earlier pick and the
  // open panel as they are.
  const int date = year_ * 10000 + month_ * 100 + day;
  const QDate today = platform::Today();
  const int todayNumber = today.year() * 10000 + today.month() * 100 + today.day();
  if (date < todayNumber &&
      ui::AskYesNo(Pcal->window(), kPastDueCaption, kPastDueQuestion) != ui::Answer::Yes)
    return;
  Lhyear = year_;
  LhmonthValue = month_;
  LhdayValue = day;
  LhweekText = DueWeekdayName(year_, month_, day);
  lend::PickDueDate(program_.lending, date);
  LcloseCalClick();
  // Emitted last, so that receivers find the fields and the lending context already set.
  emit DueDatePicked();
}

}  // namespace lx::counterwindow

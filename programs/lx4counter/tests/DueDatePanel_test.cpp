// The due-date panel of the main window, headless: picking today asks nothing and sets the due date in force;
// picking a past day asks, and No keeps the previous due date and the open panel.
#include <gtest/gtest.h>
#include "ui/CutText.h"
#include <QHeaderView>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTableWidget>

#include <memory>

#include "C_counter.h"
#include "windows/counter/DueDatePanel.h"
#include "U_counter.h"
#include "CounterWindowFixture.h"
#include "store/lending/MonthCalendar.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

#include <QPushButton>
#include <QTableWidget>

namespace lx::counter {

using namespace lx::counterwindow;
namespace {


class DueDatePanelTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PutKasiinfo(2024, 100, 0, 0, 20);
  }
  std::pair<int, int> CellOf(int day) const {
    for (int r = 1; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (store::lending::CellDayNumber(form->DueDatePanel->grid()[r][c]) == day) return {r, c};
    return {-1, -1};
  }
  // A click on a cell of the panel's month grid.
  void ClickCell(int r, int c) {
    QTableWidget* grid = form->DueDatePanel->SGentyouCal2;
    ui::testing::Click(grid->viewport(), grid->visualRect(grid->model()->index(r, c)).center());
  }
};

TEST_F(DueDatePanelTest, TodayIsPickedWithoutAQuestionAndAPastDayAsks) {
  program = std::make_unique<CCounter>();
  form = std::make_unique<TMainForm>(*program);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  ASSERT_TRUE(form->started());
  TDueDatePanel* panel = form->DueDatePanel;
  EXPECT_EQ(panel->Lcaldate->text(), "2024年6月");
  ui::testing::Click(panel->Lcal);
  EXPECT_EQ(panel->Pcal->height(), kPcalOpenHeight);
  // The whole month shows: no numbered headings, every cell in view, the caption and buttons whole.
  QTableWidget* grid = panel->SGentyouCal2;
  EXPECT_FALSE(grid->horizontalHeader()->isVisible());
  EXPECT_FALSE(grid->verticalHeader()->isVisible());
  EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(6, 6))));
  EXPECT_TRUE(QRect(QPoint(0, 0), panel->Pcal->size()).contains(grid->geometry()));
  EXPECT_TRUE(QRect(QPoint(0, 0), panel->Pcal->size()).contains(panel->LcloseCal->geometry()));
  panel->Lcaldate->setText(QStringLiteral("2026年12月"));
  EXPECT_EQ(ui::CutLabels(*panel->Pcal), QStringList());
  for (QPushButton* b : {panel->Nbeformon, panel->Bnextmon, panel->LcloseCal})
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
  EXPECT_TRUE(panel->SGentyouCal2->toolTip().startsWith(QStringLiteral("一時的に表示の利用者への返却期限を変更する場合は")));

  // Yesterday, answered No: nothing changes and the panel stays open.
  const QString monthBefore = form->Lhmonth->text(), dayBefore = form->Lhday->text();
  script.Push(ui::Answer::No);
  auto [r, c] = CellOf(9);
  ClickCell(r, c);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, kPastDueCaption);
  EXPECT_EQ(program->lending.pickedDueDate, 0);
  EXPECT_EQ(form->Lhday->text(), dayBefore);
  EXPECT_EQ(form->Lhmonth->text(), monthBefore);
  EXPECT_EQ(panel->Pcal->height(), kPcalOpenHeight);

  // Today (a Monday): no question; the date is in force and shown, the panel closes.
  std::tie(r, c) = CellOf(10);
  ClickCell(r, c);
  EXPECT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(program->lending.pickedDueDate, 20240610);
  EXPECT_EQ(store::lending::CurrentDueDate(program->lending), 20240610);
  EXPECT_EQ(form->Lhmonth->text(), "6");
  EXPECT_EQ(form->Lhday->text(), "10");
  EXPECT_EQ(form->Lhweek->text(), "月");
  EXPECT_EQ(panel->Pcal->height(), kPcalClosedHeight);
  // A header cell does nothing.
  ui::testing::Click(panel->Lcal);
  ClickCell(0, 0);
  EXPECT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(panel->Pcal->height(), kPcalOpenHeight);
}

// At 1280 x 800 every label and button of the top line (the title, today, the due date and the calendar
// link) is drawn apart from the others; the calendar link stands at the line's right end.
TEST_F(DueDatePanelTest, TheTopLinesLabelsStandApartAt1280x800) {
  program = std::make_unique<CCounter>();
  form = std::make_unique<TMainForm>(*program);
  form->resize(1280, 800);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  ASSERT_EQ(form->size(), QSize(1280, 800));
  QWidget* central = form->centralWidget();
  const int lineBottom = form->PCcounter->geometry().top();
  QList<QWidget*> line;
  for (QWidget* w : central->findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    const QString text = label ? label->text() : button ? button->text() : QString();
    if (!w->isVisible() || text.isEmpty()) continue;
    if (w->mapTo(central, QPoint(0, 0)).y() < lineBottom) line << w;
  }
  ASSERT_GE(line.size(), 6);
  for (int i = 0; i < line.size(); ++i)
    for (int j = i + 1; j < line.size(); ++j) {
      const QRect a(line[i]->mapTo(central, QPoint(0, 0)), line[i]->size());
      const QRect b(line[j]->mapTo(central, QPoint(0, 0)), line[j]->size());
      EXPECT_FALSE(a.intersects(b)) << line[i]->objectName().toStdString() << " over " << line[j]->objectName().toStdString();
    }
  QPushButton* link = form->DueDatePanel->Lcal;
  EXPECT_GT(link->mapTo(central, QPoint(0, 0)).x(), form->Lhweek->mapTo(central, QPoint(0, 0)).x());
}

// The opened month lies over the page with a face of its own: what the page shows under it does not show
// through.
TEST_F(DueDatePanelTest, TheOpenedMonthHidesThePageUnderIt) {
  program = std::make_unique<CCounter>();
  form = std::make_unique<TMainForm>(*program);
  form->resize(1280, 800);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  QWidget* cal = form->DueDatePanel->Pcal;
  ui::testing::Click(form->DueDatePanel->Lcal);
  ASSERT_EQ(cal->height(), kPcalOpenHeight);
  QApplication::processEvents();
  const QRect place(cal->mapTo(form.get(), QPoint(0, 0)), cal->size());
  const QImage over = form->grab(place).toImage();
  form->PCcounter->hide();
  QApplication::processEvents();
  ASSERT_EQ(QRect(cal->mapTo(form.get(), QPoint(0, 0)), cal->size()), place);
  EXPECT_EQ(form->grab(place).toImage(), over);
}

}  // namespace
}  // namespace lx::counter

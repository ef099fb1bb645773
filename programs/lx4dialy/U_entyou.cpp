/*
 * Shows one month of the lending extension calendar as a clickable grid and writes the changed
 * days back to the year's file. ShowMonth loads the year into program_.calendars[3] and copies its
 * marks into grid_; clicks and the Saturday box then change grid_ alone, and PaintGrid redraws the
 * table from it. Saving compares the grid with the loaded calendar, so that slot has to keep its
 * loaded state until then. The Saturday setting is shared with the main window through
 * program_.saturdayOpen.
 */
#include "U_entyou.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "store/lending/LendingPaths.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::dialy {

namespace lending = store::lending;

TEntyouDialog::TEntyouDialog(CDialy& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("返却日の延長設定"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("返却日の延長カレンダー："), this));
  auto* head = new QHBoxLayout;
  Nbeformon = new QPushButton(QStringLiteral("前月"), this);
  Lcaldate2 = new QLabel(QStringLiteral("2016年2月"), this);
  Bnextmon = new QPushButton(QStringLiteral("翌月"), this);
  head->addWidget(Nbeformon);
  head->addStretch();
  head->addWidget(Lcaldate2);
  head->addStretch();
  head->addWidget(Bnextmon);
  layout->addLayout(head);
  // One heading row and six week rows, the most that a month can touch, by seven weekdays.
  SGentyouCal = new QTableWidget(7, 7, this);
  SGentyouCal->horizontalHeader()->hide();
  SGentyouCal->verticalHeader()->hide();
  SGentyouCal->horizontalHeader()->setMinimumSectionSize(25);
  SGentyouCal->verticalHeader()->setMinimumSectionSize(22);
  SGentyouCal->horizontalHeader()->setDefaultSectionSize(25);
  SGentyouCal->verticalHeader()->setDefaultSectionSize(22);
  SGentyouCal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGentyouCal->setSelectionMode(QAbstractItemView::NoSelection);
  // Seven cells each way plus 4 pixels: 179 wide and 158 high.
  SGentyouCal->setMinimumSize(7 * 25 + 4, 7 * 22 + 4);
  layout->addWidget(SGentyouCal, 1);
  for (const char* t : {"平日でもカレンダーの日付が赤表示の日は、「貸出延長日」に設定されています。",
                        "通常日と延長日は、クリックする度に交互に変わります。",
                        "※返却予定日が、貸出延長日の場合は、自動的に返却予定日が翌日になります。"}) {
    auto* l = new QLabel(QString::fromUtf8(t), this);
    l->setWordWrap(true);
    layout->addWidget(l);
  }
  CBsatday = new QCheckBox(QStringLiteral("土曜日を開館日にする"), this);
  layout->addWidget(CBsatday);
  Bentyousave = new QPushButton(QStringLiteral("貸出延長日の保存"), this);
  Bentyousave->setEnabled(false);
  layout->addWidget(Bentyousave);
  auto* remake = new QHBoxLayout;
  remake->addWidget(new QLabel(QStringLiteral("作成し直し："), this));
  CBsaisakusei = new QComboBox(this);
  remake->addWidget(CBsaisakusei, 1);
  layout->addLayout(remake);
  auto* note = new QLabel(QStringLiteral("注意：すでに作成済みの延長データを変更するには、該当の年度のファイルを作成し直して下さい。"), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  layout->addWidget(BBclose, 0, Qt::AlignRight);

  connect(Nbeformon, &QPushButton::clicked, this, &TEntyouDialog::NbeformonClick);
  connect(Bnextmon, &QPushButton::clicked, this, &TEntyouDialog::BnextmonClick);
  connect(SGentyouCal, &QTableWidget::cellClicked, this, &TEntyouDialog::SGentyouCalClick);
  // Connected to clicked, which setChecked does not emit, so setting the box from the stored value
  // below does not mark it as changed.
  connect(CBsatday, &QCheckBox::clicked, this, &TEntyouDialog::CBsatdayClick);
  connect(Bentyousave, &QPushButton::clicked, this, &TEntyouDialog::BentyousaveClick);
  connect(CBsaisakusei, qOverload<int>(&QComboBox::activated), this, [this](int) { CBsaisakuseiClick(); });
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TEntyouDialog::FormActivate);

  // FormCreate: the Saturday setting of the lending conditions, the years that have a calendar.
  lending::EnsureFolder(QStringLiteral("\\LXBASEGYO\\KASIDASI"));
  // Also sets the flag with which the main window loads its own three calendars.
  program_.saturdayOpen = ReadSaturdayOpen();
  CBsatday->setChecked(program_.saturdayOpen);
  ListYears();
  // A stored place for this dialog switches remembering on for the whole program, since the flag
  // is shared.
  if (place_.Load(this, QStringLiteral("lxz_dialy_2"))) program_.remembering = true;
  LX_NAME_CONTROLS(SGentyouCal, Lcaldate2, Nbeformon, Bnextmon, CBsatday, Bentyousave, CBsaisakusei);
}

void TEntyouDialog::ListYears() {
  // Refilling the list would otherwise send index changes. It ends at -1, so no year is
  // preselected for rebuilding.
  const QSignalBlocker block(CBsaisakusei);
  CBsaisakusei->clear();
  for (int y : lending::ListEntyouYears()) CBsaisakusei->addItem(QString::number(y));
  CBsaisakusei->setCurrentIndex(-1);
}

// Goes to today's month, whichever month was viewed before. The stored place is applied only while
// remembering is on.
void TEntyouDialog::FormActivate() {
  ShowMonth(program_.dates.TodayYear, program_.dates.TodayMonth);
  if (program_.remembering) place_.Apply();
}

// Makes the given month the current one. The grid is built anew and marked from the loaded
// calendar, so clicks that were not saved do not carry over. Loading must precede marking, and
// both must precede PaintGrid.
void TEntyouDialog::ShowMonth(int year, int month) {
  year_ = year;
  month_ = month;
  grid_ = lending::MonthLayout(year, month);
  lending::EntyouCalendar& slot = program_.calendars[3];
  LoadEntyouMonth(year, slot, program_.saturdayOpen);
  lending::MarkGridFromCalendar(grid_, slot, month);
  Lcaldate2->setText(lending::CalendarCaption(year, month));
  PaintGrid();
}

// Redraws all 49 cells from grid_. The table owns its items, and setItem deletes the one it
// replaces, so new items can be made on every call. A day whose text contains a space is an
// extension day and is drawn bold red: "14 " is marked, "14" is not.
void TEntyouDialog::PaintGrid() {
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      const QString& text = grid_[static_cast<size_t>(r)][static_cast<size_t>(c)];
      auto* item = new QTableWidgetItem(text);
      QFont f = item->font();
      if (r == 0) {
        item->setBackground(QColor(237, 254, 253));
        item->setForeground(c == 6 ? QColor(128, 0, 0) : QColor(0, 0, 128));
        // Columns 5 and 6 are Saturday and Sunday; both headings are bold, and Sunday's is maroon.
        f.setBold(c >= 5);
      } else if (text.contains(QLatin1Char(' '))) {
        item->setForeground(Qt::red);
        f.setBold(true);
      }
      item->setFont(f);
      SGentyouCal->setItem(r, c, item);
    }
  }
}

void TEntyouDialog::NbeformonClick() {
  // StepMonth changes its arguments in place, so it works on copies; ShowMonth then sets year_ and
  // month_. From January 2024, one step back gives December 2023.
  int y = year_, m = month_;
  StepMonth(y, m, -1);
  ShowMonth(y, m);
}

void TEntyouDialog::BnextmonClick() {
  int y = year_, m = month_;
  StepMonth(y, m, 1);
  ShowMonth(y, m);
}

void TEntyouDialog::SGentyouCalClick(int row, int column) {
  // Row 0 holds the weekday headings and cannot be marked. Cells without a day number from 1 to 31
  // are turned away below.
  if (row < 1 || row > 6) return;
  const int n = lending::CellDayNumber(grid_[static_cast<size_t>(row)][static_cast<size_t>(column)]);
  if (n < 1 || n > 31) return;
  lending::ToggleGridCell(grid_, row, column);
  PaintGrid();
  Bentyousave->setEnabled(true);
}

void TEntyouDialog::CBsatdayClick() {
  // Tells BentyousaveClick that the Saturday setting has to be written as well as the grid.
  CBsatdayTag = 1;
  Bentyousave->setEnabled(true);
  program_.saturdayOpen = CBsatday->isChecked();
  // The month's Saturdays change on the grid only, and the other days keep the marks clicked so far: the
  // save compares the grid with the calendar as loaded, so the switched Saturdays are among the days it writes.
  for (size_t r = 1; r <= 6; ++r) {
    QString& cell = grid_[r][5];
    const int n = lending::CellDayNumber(cell);
    // Rewrites the cell from its number, so a mark set on a Saturday by hand is replaced too. With
    // Saturday open, the 14th becomes "14"; with it closed, "14 ", an extension day. Cells without
    // a day stay as they are.
    if (n > 0) cell = QString::number(n) + (program_.saturdayOpen ? QString() : QStringLiteral(" "));
  }
  PaintGrid();
}

void TEntyouDialog::BentyousaveClick() {
  // The setting goes first. If it cannot be written, the calendar is not touched, and the tag and
  // the button stay set, so another click tries both again.
  if (CBsatdayTag > 0) {
    const int rc = SaveSaturdayOpenSetting(program_.session, program_.saturdayOpen);
    if (rc != 0) {
      ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
      return;
    }
  }
  // Only the days whose marks changed are written into the file as it is now, under the year's lock.
  const int rc = lending::SaveEntyouCalendar(year_, month_, grid_, program_.calendars[3], &program_.session);
  if (rc == 0)
    ui::ShowMessage(this, QStringLiteral("保存しました。"));
  else
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
  CBsatdayTag = 0;
  Bentyousave->setEnabled(false);
  // Reads the years again in case the save has added one.
  ListYears();
}

void TEntyouDialog::CBsaisakuseiClick() {
  const int year = CBsaisakusei->currentText().toInt();
  // An empty or non-numeric entry converts to 0 and is ignored.
  if (year <= 0) return;
  if (ui::AskYesNo(this, QStringLiteral("再作成の確認"),
                   QString::number(year) + QStringLiteral("年の延長ファイルを再作成してよろしいか？")) != ui::Answer::Yes)
    return;
  // Rebuilds into the same slot that the grid is compared with on saving, so the month has to be
  // shown again below. The month number stays: choosing 2023 while viewing March 2024 leads to
  // March 2023.
  const int rc = RebuildEntyouYear(program_.session, year, program_.calendars[3], program_.saturdayOpen);
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("再作成しました。") : QStringLiteral("再作成できませんでした！"));
  ShowMonth(year, month_);
}

// QDialog's accept and reject both end here, so the reset and the storing of the place happen
// however the dialog is closed. The place is stored before the base class hides the window.
void TEntyouDialog::done(int r) {
  Bentyousave->setEnabled(false);
  CBsatdayTag = 0;
  if (program_.remembering) place_.Save(true);
  QDialog::done(r);
}

}  // namespace lx::dialy

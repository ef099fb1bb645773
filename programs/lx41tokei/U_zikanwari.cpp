/*
 * Builds the timetable grid, loads its stored text on construction and writes it back only when
 * the save button is clicked. Grid and file share one order, 48 cells counted row by row, which
 * the constructor and Cells() must both keep. The red marks follow the clock's shared weekday and
 * are redrawn after each cell change. A small entry takes the focus on showing and on closing so
 * that the input method switches with the dialog.
 */
#include "U_zikanwari.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::tokei {

TZikanwariDialog::TZikanwariDialog(CTokei& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("時間割"));
  resize(474, 298);
  auto* layout = new QVBoxLayout(this);
  SGdata = new QTableWidget(8, 6, this);
  QStringList days, periods;
  for (const char* d : {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"}) days << QString::fromUtf8(d);
  // Adding the period to the full-width zero gives a full-width digit: 0xFF10 + 3 is "３".
  for (int p = 1; p <= 8; ++p) periods << QString(QChar(0xFF10 + p)) + QStringLiteral("時限目");
  SGdata->setHorizontalHeaderLabels(days);
  SGdata->setVerticalHeaderLabels(periods);
  // The cells take Japanese text: the input method stays on for the grid.
  ui::SetImeMode(SGdata, ui::ImeMode::Hiragana);
  SGdata->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGdata->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  SGdata->verticalHeader()->setDefaultSectionSize(22);
  layout->addWidget(SGdata, 1);
  Lsetumei = new QLabel(this);
  Lsetumei->setStyleSheet(QStringLiteral("color: red;"));
  Lsetumei->setWordWrap(true);
  layout->addWidget(Lsetumei);
  auto* buttons = new QHBoxLayout;
  auto* Bsave = ui::Named(new QPushButton(QStringLiteral("保存"), this), "Bsave");
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  // A small entry that only carries the input method: on when the dialog is activated, off when it closes.
  Eimemode = new QLineEdit(this);
  Eimemode->setFixedWidth(16);
  buttons->addWidget(Eimemode);
  buttons->addStretch();
  buttons->addWidget(Bsave);
  buttons->addWidget(BBclose);
  layout->addLayout(buttons);
  connect(Bsave, &QPushButton::clicked, this, &TZikanwariDialog::BsaveClick);
  connect(BBclose, &QPushButton::clicked, this, &TZikanwariDialog::BBcloseClick);
  connect(new ui::FormEvents(this), &ui::FormEvents::Activate, this, &TZikanwariDialog::FormActivate);

  QStringList cells;
  const int rc = LoadTimetable(cells);
  // Cell 8 lands in row 1, column 2, the second period on Wednesday. The loaded list is indexed
  // only when loading returned 0; otherwise the 48 cells start empty.
  for (int i = 0; i < 48; ++i) SGdata->setItem(i / 6, i % 6, new QTableWidgetItem(rc == 0 ? cells[i] : QString()));
  Lsetumei->setText(rc < 0 ? QStringLiteral("時間割を入力して保存して下さい。グリッドゆっくり２回クリックすると、セルに入力カーソルが移動します。")
                           : QStringLiteral("時間割を編集して下さい。グリッドゆっくり２回クリックすると、セルに入力カーソルが移動します。"));
  MarkToday();
  // Connected after the filling, so the 48 setItem calls above do not each start a marking pass.
  connect(SGdata, &QTableWidget::cellChanged, this, [this] { MarkToday(); });
  LX_NAME_CONTROLS(SGdata, Lsetumei, Eimemode);
}

// Gives 48 entries in row order; a cell without an item adds an empty string, so later cells keep
// their positions.
QStringList TZikanwariDialog::Cells() const {
  QStringList cells;
  for (int i = 0; i < 48; ++i) {
    const QTableWidgetItem* item = SGdata->item(i / 6, i % 6);
    cells << (item ? item->text() : QString());
  }
  return cells;
}

void TZikanwariDialog::MarkToday() {
  // Setting a font or colour also raises cellChanged, which would call this method again from
  // inside its own loops.
  const QSignalBlocker block(SGdata);
  // Weekday 4 gives column 2, Wednesday. A value outside 2 to 6 gives -1, which matches no column,
  // so the loops then only clear earlier marks.
  const int column = program_.weekday >= 2 && program_.weekday <= 6 ? program_.weekday - 2 : -1;
  for (int r = 0; r < 8; ++r) {
    const bool monday = SGdata->item(r, 0) && !SGdata->item(r, 0)->text().isEmpty();
    for (int c = 0; c < 6; ++c) {
      QTableWidgetItem* item = SGdata->item(r, c);
      if (!item) continue;
      const bool mark = c == column && monday;
      QFont f = item->font();
      f.setBold(mark);
      item->setFont(f);
      item->setForeground(mark ? QColor(Qt::red) : QColor(Qt::black));
    }
  }
  // The day's heading turns red whether or not its Monday cells are filled.
  if (QTableWidgetItem* h = SGdata->horizontalHeaderItem(0); h) {
    for (int c = 0; c < 6; ++c) {
      QTableWidgetItem* head = SGdata->horizontalHeaderItem(c);
      QFont f = head->font();
      f.setBold(c == column);
      head->setFont(f);
      head->setForeground(c == column ? QColor(Qt::red) : QColor(Qt::black));
    }
  }
}

void TZikanwariDialog::FormActivate() {
  if (!isVisible()) return;  // an activation that arrives after the dialog closed
  ui::SetImeMode(Eimemode, ui::ImeMode::Hiragana);
  Eimemode->setFocus();
}

// Shown again while the clock holds the activation, the dialog takes it without a new activation event.
void TZikanwariDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// The entry gets the focus with its input method off before the dialog hides. Nothing is saved
// here; unsaved text stays in the grid.
void TZikanwariDialog::BBcloseClick() {
  ui::SetImeMode(Eimemode, ui::ImeMode::Off);
  Eimemode->setFocus();
  reject();
}

// Success is silent, and either way the dialog stays open.
void TZikanwariDialog::BsaveClick() {
  if (SaveTimetable(Cells()) != 0) ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
}

}  // namespace lx::tokei

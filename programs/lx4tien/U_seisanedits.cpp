// The settlement dialog's editing of its grid, its download link, the linked scrolling of its two grids,
// its window state (lxz_tien_2) and its touch gestures.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "menus/MakerPages.h"
#include "overdue/PrintData.h"
#include "SeisanRules.h"
#include "U_seisan.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/NamedControls.h"

namespace lx::tien {
using namespace lx::overdue;

// Second half of the constructor's work: adds the editing controls, links the tables' scrolling,
// and sets up window state and gestures. The tables and the dialog's layout must exist already.
void TSeisanDialog::BuildEdits() {
  // The size before any saved state is applied; FormGesture hands it to ZoomWindowOut.
  creationSize_ = size();
  auto* edits = new QHBoxLayout;
  Bdelselect = new QPushButton(QStringLiteral("選択したデータを除外する"), this);
  Breset = new QPushButton(QStringLiteral("元に戻す"), this);
  Edata = new QLineEdit(this);
  Bhensyuu = new QPushButton(QStringLiteral("変更"), this);
  Bhencan = new QPushButton(QStringLiteral("中止"), this);
  Bdelsiryou = new QPushButton(QStringLiteral("選択した資料データを除外する"), this);
  Bmodosu = new QPushButton(QStringLiteral("除外を一つ戻す"), this);
  Lfpdown = new QPushButton(QStringLiteral("印刷書式マクロをダウンロード"), this);
  Lfpdown->setFlat(true);
  Lfpdown->setToolTip(QStringLiteral("QVNサーバーから、印刷の為のExcelマクロファイルをダウンロードします。"));
  // Nothing can be changed or left out until an item cell is clicked, and nothing put back until
  // something has been left out.
  for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou, Bmodosu}) b->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Bdelselect, Breset, Bdelsiryou, Bmodosu, Lfpdown}) edits->addWidget(w);
  // The edit line has a row of its own with its two buttons, wide enough for an item's text.
  auto* line = new QHBoxLayout;
  line->addWidget(Edata, 1);
  line->addWidget(Bhensyuu);
  line->addWidget(Bhencan);
  if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
    box->addLayout(edits);
    box->addLayout(line);
  }

  connect(SGuserkasi, &QTableWidget::cellClicked, this, &TSeisanDialog::SGuserkasiClick);
  connect(Bdelselect, &QPushButton::clicked, this, &TSeisanDialog::BdelselectClick);
  connect(Breset, &QPushButton::clicked, this, &TSeisanDialog::BresetClick);
  connect(Bdelsiryou, &QPushButton::clicked, this, &TSeisanDialog::BdelsiryouClick);
  connect(Bmodosu, &QPushButton::clicked, this, &TSeisanDialog::BmodosuClick);
  connect(Edata, &QLineEdit::returnPressed, this, &TSeisanDialog::EdataKeyPress);
  connect(Bhensyuu, &QPushButton::clicked, this, &TSeisanDialog::BhensyuuClick);
  connect(Bhencan, &QPushButton::clicked, this, &TSeisanDialog::BhencanClick);
  connect(Lfpdown, &QPushButton::clicked, this, &TSeisanDialog::LfpdownClick);
  // The totals scroll with the borrowers, either way.
  connect(SGuserkasi->verticalScrollBar(), &QScrollBar::valueChanged, SGgoukei->verticalScrollBar(), &QScrollBar::setValue);
  // The two links do not chase each other: setValue with the value a bar already has sends no
  // valueChanged.
  connect(SGgoukei->verticalScrollBar(), &QScrollBar::valueChanged, SGuserkasi->verticalScrollBar(), &QScrollBar::setValue);

  windowState_.name = QStringLiteral("lxz_tien_2");
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen a size of 1920 x 1080 is assumed for loading the state.
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(windowState_, frame::Bounds{width(), height(), x(), y()}, desktop.width(), desktop.height());
  // One choice serves both windows: the main window's state file turns it on too.
  remembering = windowState_.remember ||
                QFileInfo::exists(platform::MapPath(frame::WindowStateFilePath(QStringLiteral("lxz_tien_1"))));
  // Finds the FormEvents object that the constructor made; without one the saved position would
  // not be applied.
  if (ui::FormEvents* events = ui::FormEvents::Of(this)) {
    connect(events, &ui::FormEvents::Activate, this, &TSeisanDialog::ApplyState);
    connect(events, &ui::FormEvents::Close, this, &TSeisanDialog::SaveState);
  }
  // The close button ends in accept, which sends `finished`. Where Close comes as well, SaveState
  // just runs again with the current bounds.
  connect(this, &QDialog::finished, this, &TSeisanDialog::SaveState);

  auto* gestures = new ui::GestureArea(SGuserkasi, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                                    ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  // Gestures count only with touch mode 1; the connection is made in either case.
  gestures->setActive(program_.session.touchMode == 1);
  connect(gestures, &ui::GestureArea::Gesture, this, &TSeisanDialog::FormGesture);
  LX_NAME_CONTROLS(Bdelselect, Breset, Edata, Bhensyuu, Bhencan, Bdelsiryou, Bmodosu, Lfpdown);
}

void TSeisanDialog::ApplyState() {
  // Needs both the wish to remember and a state still waiting to be applied; otherwise the window
  // stays as it was opened.
  if (!remembering || !windowState_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(windowState_, frame::Bounds{width(), height(), x(), y()});
  resize(b.width, b.height);
  move(b.left, b.top);
}

void TSeisanDialog::SaveState() {
  if (remembering) frame::SaveWindowState(windowState_, frame::Bounds{width(), height(), x(), y()}, true);
}

void TSeisanDialog::SGuserkasiClick(int row, int column) {
  // The header is not a table row, so table row 0 is grid row 1.
  const int g = row + 1;  // grid row 0 is the header
  const QString text = grid.value(g).value(column);
  if (text.isEmpty()) return;
  if (column == kSeisanMarkColumn) {
    // A mark changes no amount, so only the grid is drawn again.
    ToggleSeisanMark(grid, g);
    ShowGrid();
  } else if (column >= kSeisanFirstEditable) {
    // The cell's position is not stored: EdataKeyPress and BdelsiryouClick use the table's current
    // cell at the time they run. Columns 1 to 5 react to no click.
    Edata->setText(text);
    for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou}) b->setEnabled(true);
  }
}

void TSeisanDialog::BdelselectClick() {
  // rows_ keeps the hidden borrowers, so BresetClick can bring them back.
  HideMarkedBorrowers(grid);
  ShowGrid();
  // Dropped rows move the others up, so the totals must be filled again to stay beside their
  // borrowers.
  ComputeSeisanTotals();
}

void TSeisanDialog::BresetClick() {
  // The noted positions belong to the grid that is thrown away here and would point at other cells
  // in the new one.
  exclusions_.clear();
  Bmodosu->setEnabled(false);
  // Marks, hidden rows, changed texts and left-out items are all undone at once, since rows_ holds
  // none of them. The user choice stays, through filter_.
  grid = QList<QStringList>{grid.value(0)} + FillSeisanGrid(rows_, filter_, program_.dates.schoolYear2);
  ShowGrid();
  ComputeSeisanTotals();
}

void TSeisanDialog::BdelsiryouClick() {
  // With no current cell the table gives row -1, which becomes grid row 0, the header, and is
  // refused. Nothing is changed then, the buttons included.
  if (!LeaveOutSeisanItem(grid, SGuserkasi->currentRow() + 1, SGuserkasi->currentColumn(), exclusions_)) return;
  Edata->clear();
  for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou}) b->setEnabled(false);
  Bmodosu->setEnabled(true);
  ShowGrid();
  ComputeSeisanTotals();
}

void TSeisanDialog::BmodosuClick() {
  if (!UndoSeisanLeaveOut(grid, exclusions_)) return;
  // Stays on while the history holds more, so repeated clicks go back one item at a time, newest
  // first.
  Bmodosu->setEnabled(!exclusions_.isEmpty());
  Edata->clear();
  for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou}) b->setEnabled(false);
  ShowGrid();
  ComputeSeisanTotals();
}

void TSeisanDialog::EdataKeyPress() {
  // Reached by the return key and through BhensyuuClick. Without a current cell the write is
  // refused, but the edit line is emptied all the same.
  SetSeisanCell(grid, SGuserkasi->currentRow() + 1, SGuserkasi->currentColumn(), Edata->text());
  Edata->clear();
  Bhensyuu->setEnabled(false);
  ShowGrid();
  // The new text can change the sum: an item that loses one of its "/:" prices no longer splits
  // into four pieces and drops out of the count.
  ComputeSeisanTotals();
}

void TSeisanDialog::BhensyuuClick() {
  EdataKeyPress();
  Bhencan->setEnabled(false);
}

void TSeisanDialog::BhencanClick() {
  // Drops only the typed text; the cell in `grid` was not touched by taking it into the edit line.
  Edata->clear();
  Bhensyuu->setEnabled(false);
  Bhencan->setEnabled(false);
}

void TSeisanDialog::LfpdownClick() {
  // Always the .xls workbook, whatever the spreadsheet kind.
  openedAddress = menus::WorkbookDownloadAddress(kTienWorkbook + QStringLiteral(".xls"));
  platform::OpenAddress(openedAddress);
}

void TSeisanDialog::FormGesture(int gesture) {
  QScrollBar* across = SGuserkasi->horizontalScrollBar();
  QScrollBar* down = SGuserkasi->verticalScrollBar();
  switch (gesture) {
    case ui::sgiLeft: across->setValue(std::max(0, across->value() - 10)); break;
    // Moves by 10 and goes no further than 140; the bar itself also keeps the value within its own
    // range.
    case ui::sgiRight: across->setValue(std::min(140, across->value() + 10)); break;
    // Rows counted with the heading row as row 0: the top data row is row 1, the scroll position 0.
    case ui::sgiUp: down->setValue(std::max(1, down->value() + 1 - 16) - 1); break;
    // Sixteen rows a step: from position 20 up leads to 4 and down to 36, while up from 10 stops
    // at 0. The highest position asked for is 1984.
    case ui::sgiDown: down->setValue(std::min(1985, down->value() + 1 + 16) - 1); break;
    // Zooming returns at once; the closing test below is reached only by the other gestures.
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); return;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); return;
    default: break;
  }
  if (gesture == ui::sgiCheck || gesture == ui::sgiChevronDown) close();
}

}  // namespace lx::tien

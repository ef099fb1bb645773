/*
 * Shows the collected sheet lines in a grid with a checkable count per bookshop, and starts their
 * printing or file output. Data runs one way: sheetList is turned into grid, Redraw copies grid to
 * the table widget, and Recount derives checks and the check list from it. User ticks live only in
 * the widget until TakeChecks copies them back, which has to happen before the main window is
 * asked to write. Showing the dialog runs FormActivate; closing it ends the main window's sheet
 * picking.
 */
#include "U_denpyou.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "U_hat.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/NamedControls.h"

namespace lx::hat {

namespace {
// Unscaled column widths, one for each of the ten grid columns. ResizeKit1ExitResize scales from
// these values and not from the current widths, so rounding does not build up.
const QList<int> kSheetWidths{64, 98, 183, 112, 94, 64, 64, 64, 64, 64};
// The ISBN/JAN column, the last the headings name: the grid shows it whole without a sideways scroll.
inline constexpr int kSheetIsbnColumn = 8;
const QString kTouchHint = QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↑↓ 動作＝一覧の上下スクロール");
}  // namespace

// Builds the controls, then connects them, and only then sets up scaling, gestures and the stored
// window place, which act on the finished form.
TDenpyouDialog::TDenpyouDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("発注帳簿・発注処理"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);  // above the other windows whenever it shows
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("◇選択した発注データ◇"), this));
  auto* mid = new QHBoxLayout;
  // The row count is fixed at the limit FillSheetGrid keeps to, so Redraw can set items without
  // resizing the table. Rows past the data stay blank.
  SGdata = new QTableWidget(kSheetGridRows, kSheetGridColumns, this);
  SGdata->setObjectName(QStringLiteral("SGdata"));
  SGdata->horizontalHeader()->hide();
  SGdata->verticalHeader()->hide();
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setSelectionMode(QAbstractItemView::SingleSelection);
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < kSheetWidths.size(); ++c) SGdata->setColumnWidth(c, kSheetWidths[c]);
  // Comes after the column widths are set, because the minimum width is computed from them.
  KeepIsbnInView();
  ui::SetHint(SGdata, QStringLiteral("データをクリックして、一覧から削除するデータを選択します。"));
  headings_ = new ui::ColumnHeadings(SGdata, this);
  int column = 0;
  // Nine headings for ten columns: the last column, which sheet lines leave empty, has none.
  for (const char* h : {"発注番号：", "発注書店：", "書名：", "シリーズ：", "著者：", "出版者：", "出版年：", "定価：", "ISBN/JAN"})
    headings_->Add(new QLabel(QString::fromUtf8(h)), column++);
  v->addWidget(headings_);
  mid->addWidget(SGdata, 1);
  auto* side = new QVBoxLayout;
  Ltoprow = new ui::ClickLabel(QStringLiteral("＝∧"), this);
  ui::SetHint(Ltoprow, QStringLiteral("グリッドの表示を、先頭に移動します。"));
  Lbtmrow = new ui::ClickLabel(QStringLiteral("∨＝"), this);
  ui::SetHint(Lbtmrow, QStringLiteral("グリッドの表示を、最後尾に移動します。"));
  Image1 = new QLabel(QStringLiteral("☝"), this);
  ui::SetHint(Image1, kTouchHint);
  Image1->hide();
  side->addWidget(Ltoprow);
  side->addWidget(Image1);
  side->addStretch();
  side->addWidget(Lbtmrow);
  mid->addLayout(side);
  v->addLayout(mid, 1);
  auto* row = new QHBoxLayout;
  Bclear = new QPushButton(QStringLiteral("全てのデータを取り消す"), this);
  ui::SetHint(Bclear, QStringLiteral("現在グリッドに表示されている全てのデータを消去します。"));
  Bdelsel = new QPushButton(QStringLiteral("選択したデータを取り消す"), this);
  // Stays disabled until a cell is clicked, and again after each removal.
  Bdelsel->setEnabled(false);
  row->addWidget(Bclear);
  row->addWidget(Bdelsel);
  row->addStretch();
  row->addWidget(new QLabel(QStringLiteral("全発注件数："), this));
  Lhcount = new QLabel(QStringLiteral("0"), this);
  Lhcount->setObjectName(QStringLiteral("Lhcount"));
  row->addWidget(Lhcount);
  row->addWidget(new QLabel(QStringLiteral("件"), this));
  v->addLayout(row);
  auto* out = new QHBoxLayout;
  CLBmise = new QListWidget(this);
  CLBmise->setObjectName(QStringLiteral("CLBmise"));
  CLBmise->setFlow(QListView::TopToBottom);
  CLBmise->setWrapping(true);
  CLBmise->setMaximumHeight(90);
  ui::SetHint(CLBmise, QStringLiteral("書店毎の出力データ件数を表示します。チェックを外すと、その書店のデータは出力しません。"));
  out->addWidget(CLBmise, 1);
  auto* buttons = new QVBoxLayout;
  Bprint = new QPushButton(QStringLiteral("伝票印刷"), this);
  ui::SetHint(Bprint, QStringLiteral("印刷マクロを呼び出して、発注伝票を印刷します。"));
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示する"), this);
  ui::SetHint(CBpre, QStringLiteral("伝票印刷のプレビューを表示します。"));
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), this);
  ui::SetHint(Bfile, QStringLiteral("発注伝票をファイル出力します。"));
  Lfpdown = new ui::ClickLabel(QStringLiteral("最新の書式印刷マクロをダウンロード"), this);
  ui::SetHint(Lfpdown, QStringLiteral("書式印刷の為に必要な、最新の印刷用マクロファイルをダウンロードします。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  Image2 = new QLabel(QStringLiteral("☝"), this);
  ui::SetHint(Image2, kTouchHint);
  Image2->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Bprint, CBpre, Bfile, Lfpdown, BBclose, Image2}) buttons->addWidget(w);
  out->addLayout(buttons);
  v->addLayout(out);

  connect(Bclear, &QPushButton::clicked, this, &TDenpyouDialog::BclearClick);
  connect(Bdelsel, &QPushButton::clicked, this, &TDenpyouDialog::BdelselClick);
  connect(Bprint, &QPushButton::clicked, this, &TDenpyouDialog::BprintClick);
  connect(Bfile, &QPushButton::clicked, this, &TDenpyouDialog::BfileClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  connect(Ltoprow, &ui::ClickLabel::clicked, this, &TDenpyouDialog::LtoprowClick);
  connect(Lbtmrow, &ui::ClickLabel::clicked, this, &TDenpyouDialog::LbtmrowClick);
  connect(SGdata, &QTableWidget::cellClicked, this, [this] { SGdataClick(); });

  resize(900, 520);
  // Keeps the unscaled size for ZoomWindowOut; the scaler is given the same size as its base.
  design_ = size();
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TDenpyouDialog::ResizeKit1ExitResize);
  const std::initializer_list<int> eight{ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                         ui::sgiDown, ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft};
  // Two areas, the dialog and the hand image, send their gestures to the same handler, which has a
  // branch for each of these eight.
  gestures_ = new ui::GestureArea(this, eight);
  imageGestures_ = new ui::GestureArea(Image1, eight);
  connect(gestures_, &ui::GestureArea::Gesture, this, &TDenpyouDialog::Image1Gesture);
  connect(imageGestures_, &ui::GestureArea::Gesture, this, &TDenpyouDialog::Image1Gesture);
  auto* events = new ui::FormEvents(this);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // A successfully loaded place also turns on window remembering for the whole program, which
  // FormActivate and FormCloseQuery then consult.
  if (place.Load(this, kHatWindowStates[1])) main_.program().rememberWindows = true;
  LX_NAME_CONTROLS(SGdata, CLBmise, Lhcount, Bclear, Bdelsel, Bprint, CBpre, Bfile, BBclose, Ltoprow, Lbtmrow,
                   Lfpdown, Image1, Image2);
}

// clearContents deletes the old items but keeps the rows, so the lines of a longer earlier list do
// not remain below a shorter one. The table owns the new items.
void TDenpyouDialog::Redraw() {
  SGdata->clearContents();
  for (int r = 0; r < grid.size(); ++r)
    for (int c = 0; c < kSheetGridColumns; ++c) SGdata->setItem(r, c, new QTableWidgetItem(grid[r].value(c)));
}

// Counts from grid and not from sheetList, so a row taken out of the grid drops out of the
// numbers. The check list is rebuilt with every bookshop ticked, which loses earlier unticking.
void TDenpyouDialog::Recount() {
  const int total = CountSheetLinesPerBookshop(main_.program().miseList, grid, checks);
  Lhcount->setText(QString::number(total));
  CLBmise->clear();
  for (const BookshopCheck& c : checks) {
    // Passing the list as parent inserts the item at its end, so item i belongs to checks[i];
    // TakeChecks relies on that.
    auto* item = new QListWidgetItem(c.Text(), CLBmise);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
  }
}

// Pairs items and checks by position, and stops at the shorter of the two.
void TDenpyouDialog::TakeChecks() {
  for (int i = 0; i < checks.size() && i < CLBmise->count(); ++i)
    checks[i].checked = CLBmise->item(i)->checkState() == Qt::Checked;
}

void TDenpyouDialog::FillGrid() {
  grid = FillSheetGrid(sheetList);
  Redraw();
  Recount();
}

// Inserting in text order puts an identical line next to its twin, and FillGrid then drops one, so
// picking the same unchanged order twice shows it once.
void TDenpyouDialog::AddPickLine(const QString& line) {
  InsertSorted(sheetList, line);
  FillGrid();
}

// Runs at each showing, so a changed touch mode takes effect the next time the dialog opens. The
// recount ticks all bookshops again.
void TDenpyouDialog::FormActivate() {
  const bool touch = main_.program().session.touchMode > 0;
  Image1->setVisible(touch);
  Image2->setVisible(touch);
  gestures_->setActive(touch);
  imageGestures_->setActive(touch);
  Recount();
  if (main_.program().rememberWindows) ui::ApplyLabelDialogWindowState(place);
}

// Never refuses the close; it is used to end the picking in the main window and to save the window
// place if places are remembered.
bool TDenpyouDialog::FormCloseQuery() {
  main_.EndSheetPick();
  if (main_.program().rememberWindows) place.Save(true);
  return true;
}

void TDenpyouDialog::BclearClick() {
  grid.clear();
  SGdata->clearContents();
  checks.clear();
  CLBmise->clear();
  Lhcount->setText(QStringLiteral("0"));
}

void TDenpyouDialog::BdelselClick() {
  const int r = SGdata->currentRow();
  // The current row can be -1 or one of the blank rows below the data, hence both bounds.
  if (r >= 0 && r < grid.size()) grid.removeAt(r);  // the rows below move up; the sheet list keeps the line
  Redraw();
  Recount();
  Bdelsel->setEnabled(false);
}

void TDenpyouDialog::BprintClick() {
  // WriteOrderSheets is not handed the ticks, so they must be in checks before the call.
  TakeChecks();
  main_.WriteOrderSheets(true, CBpre->isChecked());
  close();
}

void TDenpyouDialog::BfileClick() {
  TakeChecks();
  main_.WriteOrderSheets(false, false);
  close();
}

void TDenpyouDialog::LtoprowClick() { ui::SetTopRow(SGdata, 0); }

void TDenpyouDialog::LbtmrowClick() {
  if (grid.size() >= kSheetGridRows) return;
  // With 30 rows the top row becomes 22, which leaves the last eight from there down; with fewer
  // than eight, max keeps it at 0.
  ui::SetTopRow(SGdata, std::max(0, int(grid.size()) - 8));
}

void TDenpyouDialog::SGdataClick() { Bdelsel->setEnabled(true); }

void TDenpyouDialog::Image1Gesture(int g) {
  if (g == ui::sgiCheck || g == ui::sgiChevronDown) close();
  if (g == ui::sgiLeft) ui::SetLeftCol(SGdata, std::max(0, ui::LeftCol(SGdata) - 5));
  // The leftmost column goes no further than 4, so one swipe from column 0 gives min(5, 4) = 4.
  if (g == ui::sgiRight) ui::SetLeftCol(SGdata, std::min(ui::LeftCol(SGdata) + 5, 4));
  // Moves 12 rows at a time and stops at 987: from 980 the step to 992 is cut back.
  if (g == ui::sgiDown) ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 12, 987));
  if (g == ui::sgiUp) ui::SetTopRow(SGdata, std::max(0, ui::TopRow(SGdata) - 12));
  if (g == ui::sgiSemiCircleRight) ui::ZoomWindowIn(this);
  if (g == ui::sgiSemiCircleLeft) ui::ZoomWindowOut(this, design_);
}

// The grid is rescaled first, because that sets the column widths anew; the headings are then
// fitted, and the ISBN column is widened again if needed. The row height 18 matches the section
// size set in the constructor.
void TDenpyouDialog::ResizeKit1ExitResize(double x, double y) {
  ui::RescaleGrid(SGdata, QSize(837, 249), kSheetWidths, 18, x, y, ui::ScaleRounding::Nearest);
  headings_->FitColumnsToHeadings();
  KeepIsbnInView();
}

void TDenpyouDialog::KeepIsbnInView() {
  ui::KeepColumnFor(SGdata, kSheetIsbnColumn, kLongestIsbn);
  // Right edge of the ISBN column. With the unscaled widths the eight columns before it take 743,
  // to which its own width is added.
  const int through = SGdata->horizontalHeader()->sectionPosition(kSheetIsbnColumn) + SGdata->columnWidth(kSheetIsbnColumn);
  // The minimum also covers the scroll bar and the frame on both sides, which would otherwise hide
  // part of the column. The size hint is used since the bar may not be laid out yet.
  SGdata->setMinimumWidth(through + SGdata->verticalScrollBar()->sizeHint().width() + 2 * SGdata->frameWidth());
}

void TDenpyouDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

}  // namespace lx::hat

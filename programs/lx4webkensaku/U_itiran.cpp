/*
 * Shows the rows held in program_.list in a fixed grid and opens the book of a clicked row in the
 * detail dialog. The list must be filled before the window is shown, since showEvent copies it
 * into the grid; activation then sets the search key and the scroll position. A row click goes
 * through OpenListRow, which fills the shared program_.result, and the detail dialog reads that
 * record. Reading a further page changes program_.list, and the grid is redrawn from it. Both
 * dialogs refer to the same CWebkensaku, which must outlive them.
 */
#include "U_itiran.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "U_syousai.h"
#include "windows/frame/ProgramWindow.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/WaitCursor.h"
#include "ui/NamedControls.h"

namespace lx::webkensaku {

namespace {

// The grid is created with all its rows at once and does not grow; ShowRows leaves out list rows
// from index 3000 on.
constexpr int kGridRows = 3000;
constexpr int kScrollRows = 22;
constexpr int kLastTopRow = 2000;
constexpr int kGestureRows = 20;
constexpr int kGestureLastTopRow = 1990;
constexpr int kGestureColumns = 6;
constexpr int kGestureLastLeftCol = 14;


}  // namespace

TItiranDialog::TItiranDialog(CWebkensaku& program, frame::ProgramFrame& frame, TSyousaiDialog& detail, QWidget* parent)
    : QDialog(parent), program_(program), frame_(frame), detail_(detail) {
  setWindowTitle(kListCaption);
  resize(kListDesignSize);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("検索結果一覧"), this));
  Lkeyword = new QLabel(this);
  Lhitnum = new QLabel(this);
  Lreadsumi = new QLabel(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Lkeyword, Lhitnum, Lreadsumi}) top->addWidget(w);
  top->addStretch();
  layout->addLayout(top);
  SGlist = new QTableWidget(kGridRows, 10, this);
  SGlist->horizontalHeader()->hide();
  SGlist->verticalHeader()->hide();
  SGlist->verticalHeader()->setDefaultSectionSize(kListRowHeight);
  SGlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The even rows (0, 2, 4, ...) are shaded; the text stands 2 pixels in, black on a row with a number.
  ui::PaintRowsShaded(SGlist, ui::ShadedRows::Even);
  // The loop reads ten widths, so kListColumnWidths needs an entry for each of the ten columns.
  for (int c = 0; c < 10; ++c) SGlist->setColumnWidth(c, kListColumnWidths[c]);
  // The captions over the number, the title and the description (its series first, then the other items).
  headings = new ui::ColumnHeadings(SGlist, this);
  headings->Add(new QLabel(QStringLiteral("番号：")), 0);
  headings->Add(new QLabel(QStringLiteral("タイトル：")), 1);
  auto* description = new QWidget;
  auto* items = new QHBoxLayout(description);
  items->setContentsMargins(0, 0, 0, 0);
  auto* series = new QLabel(QStringLiteral("シリーズ："));
  series->setObjectName(QStringLiteral("Lseries"));
  items->addWidget(series);
  items->addWidget(new QLabel(QStringLiteral("著者，出版者，出版年，版･巻次，ページ数")), 1);
  headings->Add(description, 2);
  layout->addWidget(headings);
  ui::SetHint(SGlist, QStringLiteral("グリッドのデータをクリックすると、その本の詳細データを表示します。WEBから詳細情報を取得できない場合もあります。"));
  layout->addWidget(SGlist);
  auto* bottom = new QHBoxLayout;
  Bup = new QPushButton(QStringLiteral("↑"), this);
  Bdown = new QPushButton(QStringLiteral("↓"), this);
  ui::SetHint(Bdown, QStringLiteral("表示データをスクロールします。表示中の100冊を超えて↓をクリックすると、Wenからさらに１００データを読み込みます。"));
  Bragain = new QPushButton(QStringLiteral("再読み込み"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  bottom->addWidget(Bup);
  bottom->addWidget(Bdown);
  bottom->addWidget(Bragain);
  bottom->addWidget(new QLabel(QStringLiteral("150件以上のデータがある場合は、再読み込みして下さい。"), this));
  bottom->addStretch();
  Image1 = new QLabel(QStringLiteral("→←"), this);
  Image1->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= →←　動作＝グリッドの水平スクロール／Gesture=チェック 動作=フォームを閉じる"));
  Image2 = new QLabel(QStringLiteral("↓↑"), this);
  Image2->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作＝グリッドの垂直スクロール"));
  for (QLabel* image : {Image1, Image2}) {
    image->setStatusTip(image->toolTip());
    image->hide();
    bottom->addWidget(image);
  }
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  // The hint of the control under the mouse.
  SBhelp = new QStatusBar(this);
  SBhelp->setSizeGripEnabled(false);
  layout->addWidget(SBhelp);
  ui::ShowHintsIn(this, SBhelp);

  // SGlistClick goes on to FormActivate when this returns, so a replacement has to return after
  // the dialog is finished, as exec does.
  runModal = [](QDialog& d) { d.exec(); };
  connect(SGlist, &QTableWidget::cellClicked, this, [this](int row, int) { SGlistClick(row); });
  connect(Bup, &QPushButton::clicked, this, &TItiranDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TItiranDialog::BdownClick);
  connect(Bragain, &QPushButton::clicked, this, &TItiranDialog::BragainClick);
  // reject ends in done, so the button saves the window place on the same path as the closing
  // gestures.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiDown,
                                        ui::sgiUp, ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft});
  connect(gestures, &ui::GestureArea::Gesture, this, &TItiranDialog::FormGesture);
  scaler = new ui::FormScaler(this, kListDesignSize);
  connect(scaler, &ui::FormScaler::ExitResize, this, &TItiranDialog::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TItiranDialog::FormActivate);

  // FormCreate.
  creationSize = size();
  // creationSize is taken before this, so no remembered place can alter the lower limit of the
  // shrink gesture; the place itself is applied at activation.
  place_.Load(this, QStringLiteral("lxz_webken_2"));
  // Reads the member pointers, which have no initial value, so it stays behind the creation of all
  // the controls it names.
  LX_NAME_CONTROLS(SGlist, Lkeyword, Lhitnum, Lreadsumi, Image1, Image2, Bup, Bdown, Bragain, BBclose, SBhelp,
                   gestures, scaler);
}

// Grid row r shows list row r, and SGlistClick relies on that by using the clicked row as list
// index; sorting or filtering the grid alone would open the wrong book. Columns without an entry
// in `cells` stay empty.
void TItiranDialog::ShowRows() {
  // Every row of the list, and no row of a longer earlier list.
  SGlist->clearContents();
  const QList<weblookup::ListRow>& rows = program_.list.rows();
  for (int r = 0; r < rows.size() && r < kGridRows; ++r) {
    const weblookup::ListRow& row = rows[r];
    const std::pair<int, const QString*> cells[] = {
        {0, &row.number}, {1, &row.title}, {2, &row.description}, {3, &row.pages}, {6, &row.bookId}};
    // setItem hands the new item to the table, which deletes it at the next clearContents.
    for (const auto& [column, text] : cells) SGlist->setItem(r, column, new QTableWidgetItem(*text));
  }
  Lhitnum->setText(program_.list.hitCount());
  Lreadsumi->setText(program_.list.readText());
}

// Runs when the window is activated, and SGlistClick calls it directly after a message or the
// detail dialog. It puts the grid back to its first row, so it also undoes any scrolling done
// before.
void TItiranDialog::FormActivate() {
  Lkeyword->setText(program_.searchKey);
  ui::SetTopRow(SGlist, 0);
  const bool touch = program_.session.touchMode == 1;
  Image1->setVisible(touch);
  Image2->setVisible(touch);
  gestures->setActive(touch);
  if (frame_.remembering()) place_.Apply();
}

// The rows are copied at show time and not in the constructor, because the dialog is built once
// and the list may hold another search by then.
void TItiranDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ShowRows();
}

// The place is saved before QDialog::done, which hides the window.
void TItiranDialog::done(int r) {
  if (frame_.remembering()) place_.Save(true);
  QDialog::done(r);
}

// The grid has 3000 rows however short the list is, so clicks below the last list row arrive here
// and are dropped, as are rows without a book id.
void TItiranDialog::SGlistClick(int row) {
  if (row < 0 || row >= program_.list.rows().size() || program_.list.rows()[row].bookId.isEmpty()) return;
  int found;
  {
    // The inner scope ends the wait cursor before a message box or the detail dialog asks for
    // input.
    ui::WaitCursor wait;
    // Cleared before the lookup, so that a book that is not found leaves no text of the earlier
    // one in the detail fields.
    detail_.ClearDetailFields();
    found = program_.OpenListRow(row);
  }
  // Both 0 (no title found) and -9 (no book id) end here.
  if (found != 1) {
    ui::ShowMessage(this, kNoDetailText, ui::AfterBox::Reactivate);
    FormActivate();
    return;
  }
  // The order matters: FetchHoldingsBeforeShowing takes its number from a field that ShowWebResult
  // fills, and the dialog's first activation keeps what was fetched.
  detail_.ShowWebResult();
  detail_.FetchHoldingsBeforeShowing();
  runModal(detail_);
  FormActivate();
}

// Moves up 22 rows and stops at the first: from top row 10 the result is max(0, -12) = 0.
void TItiranDialog::BupClick() { ui::SetTopRow(SGlist, std::max(0, ui::TopRow(SGlist) - kScrollRows)); }

// Moves down 22 rows with 2000 as the last top row: from 1990 the sum 2012 is cut to 2000. This
// scrolls only within the rows already in the grid.
void TItiranDialog::BdownClick() { ui::SetTopRow(SGlist, std::min(kLastTopRow, ui::TopRow(SGlist) + kScrollRows)); }

// Passes the design values instead of the current sizes, so rounding does not add up over repeated
// resizes. With a factor of 1.5 the row height 18 becomes 27 and the title column 320 becomes 480.
void TItiranDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGlist, kListGridDesignSize, kListColumnWidths, kListRowHeight, horizontal, vertical,
                  ui::ScaleRounding::Nearest);
  headings->FitColumnsToHeadings();
}

// Handles the gestures of the area, which FormActivate makes active on touch terminals only. The
// vertical steps are 20 rows, against 22 for the buttons.
void TItiranDialog::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: reject(); break;
    case ui::sgiLeft: ui::SetLeftCol(SGlist, std::max(0, ui::LeftCol(SGlist) - kGestureColumns)); break;
    case ui::sgiRight: ui::SetLeftCol(SGlist, std::min(kGestureLastLeftCol, ui::LeftCol(SGlist) + kGestureColumns)); break;
    // From top row 1980 the sum 2000 is cut to 1990, the limit for gestures.
    case ui::sgiDown: ui::SetTopRow(SGlist, std::min(kGestureLastTopRow, ui::TopRow(SGlist) + kGestureRows)); break;
    case ui::sgiUp: ui::SetTopRow(SGlist, std::max(0, ui::TopRow(SGlist) - kGestureRows)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize); break;
    default: break;
  }
}

// Reads on in program_.list and then redraws the whole grid from it. The wait cursor covers the
// reading and is gone before the redraw.
void TItiranDialog::BragainClick() {
  {
    ui::WaitCursor wait;
    program_.list.LoadNextResultPage();
  }
  ShowRows();
}

}  // namespace lx::webkensaku

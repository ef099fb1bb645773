/*
 * Shows the possible duplicates of a new order in two lists, one from the order book and one from
 * the holdings, and keeps the user's answer in continueEntry. ShowLists loads the rows and the
 * notes about cut lists, while each showing runs FormActivate, which sets the touch controls and
 * the window placement. The two buttons set the answer and close the dialog. In touch mode,
 * gestures on the form zoom or close it, and gestures on the two hand images also scroll the list
 * beside them. After a resize the columns are rescaled first and the headings fitted to them last.
 */
#include "U_zyuuhuku.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "U_hat.h"
#include "ui/CellWidth.h"
#include "ui/CutText.h"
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

// List always creates 15 columns, so this list needs 15 entries. The first eight have headings;
// entry 7, with width 78, is the ISBN/JAN column named below.
const QList<int> kOrderWidths{48, 86, 190, 137, 98, 64, 64, 78, 64, 64, 64, 64, 64, 64, 64};
// The orders' ISBN/JAN column.
inline constexpr int kOrderIsbnColumn = 7;
const QList<int> kHoldingWidths{48, 86, 190, 137, 66, 81, 78, 78, 64, 64, 64, 64, 64, 64, 64};

// The table's own header is hidden because a ColumnHeadings strip carries the captions instead.
// The rows are read-only and selected whole.
QTableWidget* List(int rows, const QList<int>& widths, QWidget* parent) {
  auto* t = new QTableWidget(rows, 15, parent);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(18);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < widths.size(); ++c) t->setColumnWidth(c, widths[c]);
  return t;
}

// The labels over a list's first columns, one over each.
ui::ColumnHeadings* Headings(QTableWidget* grid, const QStringList& texts, QWidget* parent) {
  // The position of a text is its column number. The texts must therefore follow the order in
  // which the duplicate search builds its rows, or the captions would stand over the wrong values.
  auto* strip = new ui::ColumnHeadings(grid, parent);
  for (int c = 0; c < texts.size(); ++c) strip->Add(new QLabel(texts[c]), c);
  return strip;
}

// Clearing first removes the rows of an earlier check. Rows beyond the table's row count are
// dropped, and a row with fewer than 15 values leaves its last cells empty.
void Fill(QTableWidget* t, const QVector<QStringList>& rows) {
  t->clearContents();
  for (int r = 0; r < rows.size() && r < t->rowCount(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      // The columns keep their design widths; a value wider than its cell shows whole as the cell's tip.
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setToolTip(rows[r][c]);
      t->setItem(r, c, item);
    }
}

}  // namespace

TZyuuhukuDialog::TZyuuhukuDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("発注帳簿・発注の重複チェック"));
  // Minimise and maximise, but no close box: the choice is made with the two buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  auto* v = new QVBoxLayout(this);
  auto* top = new QLabel(
      QStringLiteral("重複発注の可能性があります。以下のデータを確認して、帳簿への入力を継続するかどうかを選んで下さい。"), this);
  top->setWordWrap(true);
  v->addWidget(top);
  v->addWidget(new QLabel(QStringLiteral("発注帳簿の重複：　この本は、既に発注帳簿に記載されている可能性があります。"), this));
  auto* orders = new QHBoxLayout;
  SGhatyuu = List(kDuplicateOrderRows, kOrderWidths, this);
  SGhatyuu->setObjectName(QStringLiteral("SGhatyuu"));
  // Widths set from kOrderWidths can undo this, so ResizeKit1ExitResize repeats the call after
  // rescaling.
  ui::KeepColumnFor(SGhatyuu, kOrderIsbnColumn, kLongestIsbn);
  for (const int c : {1, 2, 3, 4}) ui::MarkFreeLength(SGhatyuu, c);  // bookshop, title, author, publisher
  orderHeadings_ = Headings(SGhatyuu,
                            {QStringLiteral("発注番号："), QStringLiteral("注文書店："), QStringLiteral("タイトル："),
                             QStringLiteral("著者："), QStringLiteral("出版者："), QStringLiteral("出版年："),
                             QStringLiteral("状態："), QStringLiteral("ISBN・JANコード:")},
                            this);
  v->addWidget(orderHeadings_);
  Image1 = new QLabel(QStringLiteral("☝"), this);
  Image1->hide();
  orders->addWidget(SGhatyuu, 1);
  orders->addWidget(Image1);
  v->addLayout(orders, 2);
  // The number in this text is written out and does not follow kDuplicateOrderRows; a change of
  // that constant needs a change here. The same holds for the holdings text and
  // kDuplicateHoldingRows.
  Lhatyuucut = new QLabel(QStringLiteral("該当する発注データが多い為、先頭の100件だけを表示しています。"), this);
  Lhatyuucut->setStyleSheet(QStringLiteral("color:red;"));
  Lhatyuucut->hide();
  v->addWidget(Lhatyuucut);
  v->addWidget(new QLabel(QStringLiteral("所蔵データの重複：　この本は、既に所蔵登録されている可能性があります。"), this));
  auto* holdings = new QHBoxLayout;
  SGzousyo = List(kDuplicateHoldingRows, kHoldingWidths, this);
  SGzousyo->setObjectName(QStringLiteral("SGzousyo"));
  for (const int c : {1, 2}) ui::MarkFreeLength(SGzousyo, c);  // bookshop, title
  holdingHeadings_ = Headings(SGzousyo,
                              {QStringLiteral("登録番号："), QStringLiteral("受入書店："), QStringLiteral("タイトル："),
                               QStringLiteral("全国書誌番号："), QStringLiteral("分類番号："), QStringLiteral("資料種別："),
                               QStringLiteral("受入費目："), QStringLiteral("受入年月日：")},
                              this);
  v->addWidget(holdingHeadings_);
  Image2 = new QLabel(QStringLiteral("☝"), this);
  Image2->hide();
  holdings->addWidget(SGzousyo, 1);
  holdings->addWidget(Image2);
  v->addLayout(holdings, 3);
  Lzousyocut = new QLabel(QStringLiteral("該当する所蔵データが多い為、先頭の300件だけを表示しています。"), this);
  Lzousyocut->setStyleSheet(QStringLiteral("color:red;"));
  Lzousyocut->hide();
  v->addWidget(Lzousyocut);
  auto* buttons = new QHBoxLayout;
  Bkeizoku = new QPushButton(QStringLiteral("入力継続"), this);
  ui::SetHint(Bkeizoku, QStringLiteral("重複を確認の上、このデータの発注を続けます。"));
  Btyuusi = new QPushButton(QStringLiteral("入力取り消し"), this);
  ui::SetHint(Btyuusi, QStringLiteral("このデータの発注を中止します。"));
  buttons->addStretch();
  buttons->addWidget(Bkeizoku);
  buttons->addWidget(Btyuusi);
  v->addLayout(buttons);
  connect(Bkeizoku, &QPushButton::clicked, this, &TZyuuhukuDialog::BkeizokuClick);
  connect(Btyuusi, &QPushButton::clicked, this, &TZyuuhukuDialog::BtyuusiClick);

  resize(840, 560);
  // Taken after resize, since Zoom passes it on as the design size when zooming out.
  design_ = size();
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TZyuuhukuDialog::ResizeKit1ExitResize);
  // These are the eight gestures that Zoom and Scroll test for. On the form itself the four
  // directions do nothing, because FormGesture calls Zoom alone.
  const std::initializer_list<int> eight{ui::sgiCheck,  ui::sgiChevronDown, ui::sgiLeft,
                                         ui::sgiRight,  ui::sgiUp,          ui::sgiDown,
                                         ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft};
  auto* form = new ui::GestureArea(this, eight);
  auto* one = new ui::GestureArea(Image1, eight);
  auto* two = new ui::GestureArea(Image2, eight);
  // Kept together so that FormActivate can switch all three areas on or off at once.
  gestures_ = {form, one, two};
  connect(form, &ui::GestureArea::Gesture, this, &TZyuuhukuDialog::FormGesture);
  connect(one, &ui::GestureArea::Gesture, this, &TZyuuhukuDialog::Image1Gesture);
  connect(two, &ui::GestureArea::Gesture, this, &TZyuuhukuDialog::Image2Gesture);
  auto* events = new ui::FormEvents(this);
  events->closeQuery = [this] { return FormCloseQuery(); };
  if (place.Load(this, kHatWindowStates[3])) main_.program().rememberWindows = true;
  LX_NAME_CONTROLS(SGhatyuu, SGzousyo, Lhatyuucut, Lzousyocut, Bkeizoku, Btyuusi, Image1, Image2);
}

void TZyuuhukuDialog::ShowLists(const DuplicateLists& lists) {
  Fill(SGhatyuu, lists.orders);
  Fill(SGzousyo, lists.holdings);
  // Set in both directions, so a note left from an earlier check disappears when the new list is
  // complete.
  Lhatyuucut->setVisible(lists.ordersCut);
  Lzousyocut->setVisible(lists.holdingsCut);
}

// Touch mode is read at each showing, so a change of the setting takes effect the next time the
// dialog appears. Outside touch mode the hand images are hidden and the gesture areas inactive.
void TZyuuhukuDialog::FormActivate() {
  const bool touch = main_.program().session.touchMode == 1;
  Image1->setVisible(touch);
  Image2->setVisible(touch);
  for (ui::GestureArea* g : gestures_) g->setActive(touch);
  if (main_.program().rememberWindows) ui::ApplyLabelDialogWindowState(place);
}

bool TZyuuhukuDialog::FormCloseQuery() {
  if (main_.program().rememberWindows) place.Save(true);
  return true;
}

void TZyuuhukuDialog::BkeizokuClick() {
  // The answer is set before close(), so it is already in place for anything that runs on closing.
  continueEntry = true;
  close();
}

void TZyuuhukuDialog::BtyuusiClick() {
  continueEntry = false;
  close();
}

namespace {

// The check and the chevron down close the dialog, as its close box does; the semicircles zoom it.
void Zoom(QDialog* d, int g, const QSize& design) {
  // A gesture that matches none of these tests has no effect, so the handlers can pass on whatever
  // they receive.
  if (g == ui::sgiCheck || g == ui::sgiChevronDown) d->close();
  if (g == ui::sgiSemiCircleRight) ui::ZoomWindowIn(d);
  if (g == ui::sgiSemiCircleLeft) ui::ZoomWindowOut(d, design);
}

// Columns move by five and the left column stays within 0 to 9: from 7 a move right gives min(12,
// 9) = 9, from 3 a move left gives 0. The caller supplies the row step and the last allowed top
// row.
void Scroll(QTableWidget* t, int g, int step, int bottom) {
  if (g == ui::sgiLeft) ui::SetLeftCol(t, std::max(0, ui::LeftCol(t) - 5));
  if (g == ui::sgiRight) ui::SetLeftCol(t, std::min(ui::LeftCol(t) + 5, 9));
  if (g == ui::sgiDown) ui::SetTopRow(t, std::min(ui::TopRow(t) + step, bottom));
  if (g == ui::sgiUp) ui::SetTopRow(t, std::max(0, ui::TopRow(t) - step));
}

}  // namespace

void TZyuuhukuDialog::FormGesture(int g) { Zoom(this, g, design_); }

void TZyuuhukuDialog::Image1Gesture(int g) {
  // Scroll and Zoom react to different gestures, so at most one of the two calls acts on g.
  Scroll(SGhatyuu, g, 6, 993);
  Zoom(this, g, design_);
}

void TZyuuhukuDialog::Image2Gesture(int g) {
  // The top row stops at 289: from row 285 a step of 10 gives min(295, 289) = 289.
  Scroll(SGzousyo, g, 10, 289);
  Zoom(this, g, design_);
}

void TZyuuhukuDialog::ResizeKit1ExitResize(double x, double y) {
  // The order matters. RescaleGrid sets the widths from the design list, KeepColumnFor then
  // secures room for the longest ISBN, and the headings are fitted last because they depend on the
  // resulting columns.
  ui::RescaleGrid(SGhatyuu, QSize(793, 135), kOrderWidths, 18, x, y, ui::ScaleRounding::Nearest);
  ui::RescaleGrid(SGzousyo, QSize(793, 211), kHoldingWidths, 18, x, y, ui::ScaleRounding::Nearest);
  ui::KeepColumnFor(SGhatyuu, kOrderIsbnColumn, kLongestIsbn);
  orderHeadings_->FitColumnsToHeadings();
  holdingHeadings_->FitColumnsToHeadings();
}

void TZyuuhukuDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

}  // namespace lx::hat

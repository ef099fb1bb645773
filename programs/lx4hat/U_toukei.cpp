/*
 * Builds the statistics dialog and fills its three grids and two totals from the order table. The
 * constructor creates the widgets, connects the page labels, and then sets up scaling and the
 * remembered window placement. Showing the dialog runs FormActivate, which computes the figures
 * afresh through ComputeOrderStats, so no figures have to be kept in step with the orders in
 * between. After a resize the grids are laid out from the same width lists and design sizes that
 * built them. The program's rememberWindows flag decides whether the placement is applied on
 * showing and saved on closing.
 */
#include "U_toukei.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "OrderBookOutput.h"
#include "U_hat.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/NamedControls.h"

namespace lx::hat {

namespace {

// Grid takes its column count from the length of such a list, and RescaleGrid gets the same list
// later. The six captioned columns here take 128+56+56+54+54+86 = 434 of the 461 design width; the
// last entry belongs to the hidden column 6.
const QList<int> kMiseWidths{128, 56, 56, 54, 54, 86, 50};
const QList<int> kHimokuWidths{101, 50, 75, 50, 50};
const QList<int> kBunruiWidths{92, 50, 80, 50, 50};

// The grids' design sizes: each shows its captioned columns whole beside the vertical scroll bar.
const QSize kMiseDesign(461, 400);
// The three captioned columns take 101+50+75 = 226 of these 250, which leaves 24 for the scroll
// bar and the frame.
const QSize kHimokuDesign(250, 400);
const QSize kBunruiDesign(228, 291);

// The headings come by value because the padding below appends to them. The widths decide the
// number of columns, so a heading list may be shorter than the grid.
QTableWidget* Grid(int rows, const QList<int>& widths, QStringList headings, QWidget* parent) {
  auto* t = new QTableWidget(rows, int(widths.size()), parent);
  // Columns without a caption get an empty heading, not the grid's own column number.
  while (headings.size() < widths.size()) headings.append(QString());
  t->setHorizontalHeaderLabels(headings);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(18);
  t->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < widths.size(); ++c) t->setColumnWidth(c, widths[c]);
  return t;
}

// setItem hands the item to the table, which deletes the one it replaces, so a cell can be filled
// again at each activation. Column 0 holds a name and keeps the default alignment; the figures go
// to the right.
void Put(QTableWidget* t, int r, int c, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->setItem(r, c, item);
}

QLabel* Note(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color:red;"));
  return l;
}

ui::ClickLabel* Page(const QString& text, const QString& hint, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  ui::SetHint(l, hint);
  return l;
}

}  // namespace

TToukeiDialog::TToukeiDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("発注帳簿・発注統計"));
  auto* v = new QVBoxLayout(this);
  auto* grids = new QHBoxLayout;
  auto panel = [this, grids](const QString& title, QTableWidget* grid, QWidget* side, const QString& note) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(title, this));
    auto* h = new QHBoxLayout;
    h->addWidget(grid, 1);
    if (side) h->addWidget(side);
    box->addLayout(h, 1);
    box->addWidget(Note(note, this));
    grids->addLayout(box);
  };
  SGmise = Grid(100, kMiseWidths, {QStringLiteral("　  書店"), QStringLiteral("総冊数"), QStringLiteral("未発注"),
                                   QStringLiteral("既発注"), QStringLiteral("受入済"), QStringLiteral("  金額"), QString()},
                this);
  SGmise->setObjectName(QStringLiteral("SGmise"));
  SGhimoku = Grid(100, kHimokuWidths, {QStringLiteral("   費目"), QStringLiteral(" 冊数"), QStringLiteral("  金額")}, this);
  SGhimoku->setObjectName(QStringLiteral("SGhimoku"));
  SGbunrui = Grid(15, kBunruiWidths, {ClassNames()[0], QStringLiteral(" 冊数"), QStringLiteral("  金額")}, this);
  SGbunrui->setObjectName(QStringLiteral("SGbunrui"));
  // Entry 0 of ClassNames is the column's heading, so entry r names row r-1. These names are
  // written once here; FormActivate fills only columns 1 and 2 of this grid and must not clear it.
  for (int r = 1; r < ClassNames().size(); ++r) Put(SGbunrui, r - 1, 0, ClassNames()[r]);
  for (auto [t, design] : {std::pair{SGmise, kMiseDesign}, std::pair{SGhimoku, kHimokuDesign}, std::pair{SGbunrui, kBunruiDesign}})
    t->setMinimumWidth(design.width());
  // The columns after the captioned ones hold nothing: hidden, so that the captioned ones fill the view that
  // cannot scroll sideways.
  SGmise->setColumnHidden(6, true);
  for (QTableWidget* t : {SGhimoku, SGbunrui})
    for (int c : {3, 4}) t->setColumnHidden(c, true);
  for (QTableWidget* t : {SGmise, SGhimoku}) {
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  // The label pointers are taken by reference, so building the pager also sets the dialog's
  // members. The pagers must therefore exist before the connects below use those members.
  auto pager = [this](ui::ClickLabel*& up, ui::ClickLabel*& down) {
    auto* w = new QWidget(this);
    auto* s = new QVBoxLayout(w);
    up = Page(QStringLiteral("∧"), QStringLiteral("ページアップ"), w);
    down = Page(QStringLiteral("∨"), QStringLiteral("ページダウン"), w);
    s->addWidget(up);
    s->addStretch();
    s->addWidget(down);
    return w;
  };
  const QString priceNote = QStringLiteral("発注帳簿上の金額は、発注段階での定価です。従って、実際の受入価格と少し異なる場合があります。");
  panel(QStringLiteral("書店別統計"), SGmise, pager(Luprowm, Ldownrowm),
        QStringLiteral("発注帳簿を通じて注文した本の受入を、通常の｛蔵書登録｝で受け入れた場合、発註帳簿には、受入記録が残りません。また、発注帳簿上の金額は、発注段階での定価です。"));
  panel(QStringLiteral("費目別統計"), SGhimoku, pager(Luprowh, Ldownrowh), priceNote);
  panel(QStringLiteral("分類別統計"), SGbunrui, nullptr, priceNote);
  v->addLayout(grids, 1);
  auto* totals = new QHBoxLayout;
  totals->addWidget(new QLabel(QStringLiteral("合計："), this));
  Ltnum = new QLabel(QStringLiteral("0"), this);
  Ltnum->setObjectName(QStringLiteral("Ltnum"));
  totals->addWidget(Ltnum);
  totals->addWidget(new QLabel(QStringLiteral("冊"), this));
  Ltkakaku = new QLabel(QStringLiteral("0"), this);
  Ltkakaku->setObjectName(QStringLiteral("Ltkakaku"));
  totals->addWidget(Ltkakaku);
  totals->addWidget(new QLabel(QStringLiteral("円"), this));
  totals->addStretch();
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("BBclose"));
  totals->addWidget(close);
  v->addLayout(totals);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Returns a handler that keeps its grid and step by value. A negative step stops at the first
  // row: from top row 5, a step of -12 gives max(0, -7) = 0.
  auto page = [](QTableWidget* t, int step) {
    return [t, step] { ui::SetTopRow(t, step < 0 ? std::max(0, ui::TopRow(t) + step) : std::min(ui::TopRow(t) + step, 2989)); };
  };
  connect(Luprowm, &ui::ClickLabel::clicked, this, page(SGmise, -12));
  connect(Ldownrowm, &ui::ClickLabel::clicked, this, page(SGmise, 12));
  connect(Luprowh, &ui::ClickLabel::clicked, this, page(SGhimoku, -12));
  connect(Ldownrowh, &ui::ClickLabel::clicked, this, page(SGhimoku, 12));

  // The size must be final before the scaler is made, because the scaler receives it as its
  // starting size. Contents that need more than 1000 by 560 enlarge it.
  resize(QSize(1000, 560).expandedTo(minimumSizeHint()));
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TToukeiDialog::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // A stored placement turns remembering on for the whole program, not just for this dialog.
  if (place.Load(this, kHatWindowStates[2])) main_.program().rememberWindows = true;
  LX_NAME_CONTROLS(SGmise, SGhimoku, SGbunrui, Ltnum, Ltkakaku, Luprowm, Ldownrowm, Luprowh, Ldownrowh);
}

void TToukeiDialog::FormActivate() {
  CHat& p = main_.program();
  const OrderStats s = ComputeOrderStats(p.book, p.miseList, p.himokuList);
  // Cleared first, because a new computation may give fewer rows than the last one and old rows
  // would remain below. Rows beyond the grid's 100 are not shown.
  SGmise->clearContents();
  for (int r = 0; r < s.mise.size() && r < SGmise->rowCount(); ++r)
    for (int c = 0; c < s.mise[r].size(); ++c) Put(SGmise, r, c, s.mise[r][c]);
  SGhimoku->clearContents();
  for (int r = 0; r < s.himoku.size() && r < SGhimoku->rowCount(); ++r)
    for (int c = 0; c < s.himoku[r].size(); ++c) Put(SGhimoku, r, c, s.himoku[r][c]);
  for (int r = 0; r < s.bunrui.size(); ++r) {
    Put(SGbunrui, r, 1, s.bunrui[r][0]);
    Put(SGbunrui, r, 2, s.bunrui[r][1]);
  }
  // The totals come from the statistics and not from the grid cells, so rows cut from a grid do
  // not change them.
  Ltnum->setText(QString::number(s.totalCount));
  Ltkakaku->setText(QString::number(s.totalPrice));
  if (p.rememberWindows) ui::ApplyLabelDialogWindowState(place);
}

// Installed as the closeQuery hook; it saves the placement if wanted and never refuses the close.
bool TToukeiDialog::FormCloseQuery() {
  if (main_.program().rememberWindows) place.Save(true);
  return true;
}

void TToukeiDialog::ResizeKit1ExitResize(double x, double y) {
  // The value 18 is the row height set in Grid; the two must stay equal, or rows would change
  // height at the first resize.
  ui::RescaleGrid(SGmise, kMiseDesign, kMiseWidths, 18, x, y, ui::ScaleRounding::Nearest);
  ui::RescaleGrid(SGhimoku, kHimokuDesign, kHimokuWidths, 18, x, y, ui::ScaleRounding::Nearest);
  ui::RescaleGrid(SGbunrui, kBunruiDesign, kBunruiWidths, 18, x, y, ui::ScaleRounding::Nearest);
}

void TToukeiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

}  // namespace lx::hat

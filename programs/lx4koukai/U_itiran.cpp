/*
 * Shows a list of books in a grid, sorts it by a click on a heading and opens the detail window
 * for a clicked row. The lines pass from source_ to sorted_ and then to the cells, with lineOfRow_
 * leading from a grid row back to its sorted line. The calls must therefore run in the order
 * SetSource, BuildSortedList, FillGrid; a click between the last two would look up old row indexes
 * in a new list.
 */
#include "U_itiran.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Catalogue.h"
#include "U_syousai.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::koukai {
namespace {

// Fixed for the life of the window, and must not be less than kGridRows (1001), as setItem doesn't
// add rows.
constexpr int kGridRowCount = 1010;
constexpr int kGridColumns = 12;
constexpr int kUsedColumns = 6;
// One width for each of the kGridColumns columns, hidden ones too. The six used ones add up to
// 819, within the 845 that the resize handler gives as the grid's width.
const QList<int> kColumnWidths = {44, 105, 276, 229, 68, 97, 62, 72, 32, 72, 32, 32};
constexpr int kRowHeight = 28;
// About one view: 439 / 28 gives 15 whole rows at the design height.
constexpr int kScrollStep = 15;
constexpr int kLastTopRow = 1000;  // "∨" stops with this row at the top

}  // namespace

// The controls belong to this dialog through their Qt parent. The detail window is only pointed
// to: it must not be null and must outlive this dialog, since a row click uses it unchecked.
TItiranDialog::TItiranDialog(TSyousaiDialog* detail, QWidget* parent) : QDialog(parent), detail_(detail) {
  setWindowTitle(QStringLiteral("インフォメーション・検索一覧"));
  auto* main = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("資料一覧"), this));
  head->addWidget(new QLabel(QStringLiteral("検索キー："), this));
  Lkeyword = new QLabel(QStringLiteral("＊＊＊"), this);
  head->addWidget(Lkeyword, 1);
  Lcount = new QLabel(QStringLiteral("0"), this);
  head->addWidget(Lcount);
  head->addWidget(new QLabel(QStringLiteral("冊"), this));
  head->addWidget(new QLabel(QStringLiteral("見つかりました。"), this));
  main->addLayout(head);
  SGitiran = new QTableWidget(kGridRowCount, kGridColumns, this);
  SGitiran->horizontalHeader()->hide();
  SGitiran->verticalHeader()->hide();
  SGitiran->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGitiran->setSelectionMode(QAbstractItemView::SingleSelection);
  SGitiran->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGitiran->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The grid scrolls down only: the six used columns fit its view, the empty ones after them are hidden.
  SGitiran->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < kGridColumns; ++c) SGitiran->setColumnWidth(c, kColumnWidths[c]);
  for (int c = kUsedColumns; c < kGridColumns; ++c) SGitiran->setColumnHidden(c, true);
  ui::PaintRowsShaded(SGitiran, ui::ShadedRows::Odd);
  // The labels are the list's only headings and its sort controls: each stands over its own column.
  headings_ = new ui::ColumnHeadings(SGitiran, this);
  // A plain label, as the row number is counted anew at each fill and is no sort key.
  headings_->Add(new QLabel(QStringLiteral("番号：")), 0);
  Ls1 = new ui::ClickLabel(QStringLiteral("登録番号："), this);
  Ls2 = new ui::ClickLabel(QStringLiteral("タイトル："), this);
  Ls3 = new ui::ClickLabel(QStringLiteral("シリーズ："), this);
  Ls5 = new ui::ClickLabel(QStringLiteral("分類番号："), this);
  Ls6 = new ui::ClickLabel(QStringLiteral("出版年："), this);
  // Starts at 1, after the row number. The order of the labels must match the order of the cells
  // that GridRows builds.
  int column = 1;
  for (ui::ClickLabel* l : {Ls1, Ls2, Ls3, Ls5, Ls6}) {
    l->setCursor(Qt::PointingHandCursor);
    headings_->Add(l, column++);
  }
  Ls4 = new QLabel(QStringLiteral("著者："), this);
  Ls7 = new QLabel(QStringLiteral("受入年月日："), this);
  // These stand in no layout, so unless hidden they would show at the dialog's top left corner.
  for (QLabel* l : {Ls4, Ls7}) l->hide();
  main->addWidget(headings_);
  main->addWidget(SGitiran, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(new QLabel(QStringLiteral("一覧のデータをクリックすると、詳細情報を表示します。"), this), 1);
  Bup = new QPushButton(QStringLiteral("∧"), this);
  Bdown = new QPushButton(QStringLiteral("∨"), this);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  foot->addWidget(Bup);
  foot->addWidget(Bdown);
  foot->addWidget(close);
  main->addLayout(foot);

  const ui::ClickLabel* sortLabels[] = {Ls1, Ls2, Ls3, Ls5, Ls6};
  // The position in the array is the sort kind: Ls5 is 3, the class number, and Ls6 is 4, the
  // publication year. k is captured by value, so each label keeps its own.
  for (int k = 0; k < 5; ++k) connect(sortLabels[k], &ui::ClickLabel::clicked, this, [this, k] { Ls1Click(k); });
  connect(Bup, &QPushButton::clicked, this, &TItiranDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TItiranDialog::BdownClick);
  connect(SGitiran, &QTableWidget::cellClicked, this, [this](int row, int) { SGitiranClick(row); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* scaler = new ui::FormScaler(this, QSize(906, 562));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TItiranDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(Lkeyword, Lcount, Ls1, Ls2, Ls3, Ls5, Ls6, Ls4, Ls7, SGitiran, Bup, Bdown);
  ui::CenterOnScreen(this);
}

void TItiranDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The design sizes are passed every time, not the present ones, so that scaling doesn't build up
  // from one resize to the next. The headings are fitted after the columns have their new widths.
  ui::RescaleGrid(SGitiran, QSize(845, 439), kColumnWidths, kRowHeight, horizontal, vertical);
  headings_->FitColumnsToHeadings();
}

// Only stores the lines; the grid still shows the old list until it is refilled. searchMode must
// suit the lines, as it decides whether a score field is expected.
void TItiranDialog::SetSource(const QStringList& lines, bool searchMode) {
  source_ = lines;
  searchMode_ = searchMode;
}

// The namespace is named because the member of the same name hides the free function.
void TItiranDialog::BuildSortedList(int kind) { sorted_ = koukai::BuildSortedList(source_, kind, searchMode_); }

void TItiranDialog::ClearGrid() {
  // Deletes the items but keeps the rows and columns. The row map is emptied with them, so clicks
  // on the blank grid do nothing.
  SGitiran->clearContents();
  lineOfRow_.clear();
}

int TItiranDialog::FillGrid(bool ascending) {
  ClearGrid();
  ascending_ = ascending;
  const QList<QStringList> rows = GridRows(sorted_, searchMode_, ascending, &lineOfRow_);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) SGitiran->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  SGitiran->scrollToTop();
  return int(rows.size());
}

int TItiranDialog::ListNewBooks(const QStringList& classList) {
  SetSource(classList, false);
  // Kind 0 sorts by registration number. direction_ isn't touched, so a heading's next click still
  // follows from its own last one.
  BuildSortedList(0);
  return FillGrid(true);
}

void TItiranDialog::Ls1Click(int kind) {
  // Each kind keeps its own direction, where 1 is ascending: from 0, the first click lists upwards
  // and the second downwards.
  direction_[kind] = direction_[kind] == 0 ? 1 : 0;
  BuildSortedList(kind);
  FillGrid(direction_[kind] == 1);
}

// The grid scrolls by rows: the scroll bar's value is the top row.
void TItiranDialog::BupClick() {
  QScrollBar* bar = SGitiran->verticalScrollBar();
  // From top row 10 the step would give -5, so it stops at 0.
  bar->setValue(qMax(0, bar->value() - kScrollStep));
}

void TItiranDialog::BdownClick() {
  QScrollBar* bar = SGitiran->verticalScrollBar();
  // From top row 990 the step would give 1005, so 1000 is set.
  bar->setValue(qMin(kLastTopRow, bar->value() + kScrollStep));
}

void TItiranDialog::SGitiranClick(int row) {
  // The grid has more rows than the list fills; a click below the last book ends here.
  if (row < 0 || row >= lineOfRow_.size()) return;
  const QTableWidgetItem* number = SGitiran->item(row, 0);
  if (!number || number->text().isEmpty()) return;
  // The detail window is filled before it opens, and stays closed if it reports a failure.
  if (detail_->ShowBookDetail(sorted_.value(lineOfRow_[row])) != 0) return;
  detail_->Lkeyword->setText(Lkeyword->text());
  // Modal: the call returns once the detail window is closed, and the list stays as it was.
  detail_->exec();
}

}  // namespace lx::koukai

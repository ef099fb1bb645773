/*
 * Builds the settlement dialog, fills its two tables and sends the statement to the workbook or a
 * file. Activation turns the program's user grid into rows_, the user choice filters rows_ into
 * `grid`, and ShowGrid and ComputeSeisanTotals draw from `grid`. The tables are only a picture of
 * `grid`: edits go into `grid` first and the statement is made from it, so a change to a table
 * item alone would be lost. After `grid` changes, the drawing and, where amounts or rows are
 * affected, the totals have to be run again.
 */
#include "U_seisan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "SeisanRules.h"
#include "windows/overdue/ListOutput.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::tien {

TSeisanDialog::TSeisanDialog(CTien& program, const QStringList& userChoices, QWidget* parent)
    : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("紛失・未返却精算"));
  resize(900, 520);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("紛失した本や返却されない本の精算書を出力します。"), this));
  auto* bar = new QHBoxLayout;
  CBkakaku = new QComboBox(this);
  CBkakaku->addItems({QStringLiteral("定価"), QStringLiteral("購入価格（税抜き）"), QStringLiteral("購入価格（税込）")});
  Ehutanritu = new QLineEdit(QStringLiteral("100"), this);
  CBukubun = new QComboBox(this);
  CBukubun->addItems(userChoices);
  CBprev = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  Bprint = new QPushButton(QStringLiteral("印刷"), this);
  Bfile = new QPushButton(QStringLiteral("ファイル"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{CBkakaku, Ehutanritu, CBukubun, CBprev, Bprint, Bfile, BBclose})
    bar->addWidget(w);
  layout->addLayout(bar);
  auto* grids = new QHBoxLayout;
  SGuserkasi = new QTableWidget(this);
  // ShowGrid stops at the same number of columns; the two have to change together.
  SGuserkasi->setColumnCount(152);
  SGuserkasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGuserkasi->setWordWrap(false);  // one line a cell: a long name ends in "…"
  SGgoukei = new QTableWidget(this);
  SGgoukei->setColumnCount(2);
  SGgoukei->setHorizontalHeaderLabels({QStringLiteral("冊数"), QStringLiteral("精算額")});
  // Each column as wide as its heading, so that both stand in the grid's width.
  SGgoukei->resizeColumnsToContents();
  for (int c = 0; c < 2; ++c) SGgoukei->setColumnWidth(c, SGgoukei->columnWidth(c) + 8);
  grids->addWidget(SGuserkasi, 5);
  grids->addWidget(SGgoukei, 1);
  layout->addLayout(grids);
  QStringList header{QStringLiteral("番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"), QStringLiteral("氏名"),
                     QStringLiteral("貸出残"), QStringLiteral("遅延数")};
  for (int c = 6; c <= 49; ++c) header << QStringLiteral("貸出資料 ") + QString::number(c - 5);
  while (header.size() < SGuserkasi->columnCount()) header << QString();  // no heading past the loans
  SGuserkasi->setHorizontalHeaderLabels(header);

  // `activated` comes only from a choice made by the user, not from setCurrentIndex, which is why
  // FormActivate calls CBukubunClick itself.
  connect(CBukubun, &QComboBox::activated, this, &TSeisanDialog::CBukubunClick);
  connect(CBkakaku, &QComboBox::activated, this, &TSeisanDialog::ComputeSeisanTotals);
  // Runs at each keystroke, so the totals follow the rate while it is being typed. Only the totals
  // table is filled again; `grid` does not depend on rate or price entry.
  connect(Ehutanritu, &QLineEdit::textChanged, this, &TSeisanDialog::ComputeSeisanTotals);
  connect(Bprint, &QPushButton::clicked, this, &TSeisanDialog::BprintClick);
  connect(Bfile, &QPushButton::clicked, this, &TSeisanDialog::BfileClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  auto* events = new ui::FormEvents(this);
  // Connected before BuildEdits connects ApplyState to the same signal, so the grid is filled
  // before the window is moved and sized.
  connect(events, &ui::FormEvents::Activate, this, &TSeisanDialog::FormActivate);
  // Has to come after the tables, the main layout and the FormEvents object, all of which
  // BuildEdits looks up or connects to.
  BuildEdits();
  auto* ResizeKit1 = new ui::FormScaler(this, size());
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TSeisanDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(CBkakaku, Ehutanritu, CBukubun, CBprev, Bprint, Bfile, BBclose, SGuserkasi, SGgoukei, ResizeKit1);
}

void TSeisanDialog::FormActivate() {
  QStringList sortFields;
  // One entry for each index line, empty ones included, because BuildSeisanRows finds the field by
  // the user's number.
  for (const UserLoanLine& l : program_.scan.index.Lines()) sortFields << l.gradeClassSeat;
  // Looks up the prices again from the holding records. Changing the user choice or resetting the
  // grid works on rows_ and does not read them anew.
  rows_ = BuildSeisanRows(program_.userGrid, sortFields);
  CBukubun->setCurrentIndex(0);
  CBukubunClick();
}

void TSeisanDialog::CBukubunClick() {
  const int filter = UserFilterOfChoice(CBukubun->currentText(), CBukubun->currentIndex(), program_.dates.schoolYear2);
  QStringList header{QStringLiteral("*"), QStringLiteral("番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                     QStringLiteral("氏名"), QStringLiteral("貸出残"), QStringLiteral("遅延数")};
  // Kept for BresetClick, which fills the grid again with the same choice.
  filter_ = filter;
  // The header is row 0 of `grid`, so data rows start at 1 there and at 0 in the tables.
  // SeisanStatementLines writes this row as the statement's column headings.
  grid = QList<QStringList>{header} + FillSeisanGrid(rows_, filter, program_.dates.schoolYear2);
  ShowGrid();
  ComputeSeisanTotals();
}

void TSeisanDialog::ShowGrid() {
  // Deletes the old items, so that a shorter row or an emptied cell leaves no former text
  // standing. The table owns the items set below.
  SGuserkasi->clearContents();
  SGuserkasi->setRowCount(static_cast<int>(grid.size() - 1));
  for (qsizetype r = 1; r < grid.size(); ++r)
    for (qsizetype c = 0; c < grid[r].size() && c < 152; ++c)
      SGuserkasi->setItem(static_cast<int>(r - 1), static_cast<int>(c), new QTableWidgetItem(grid[r][c]));
}

void TSeisanDialog::ComputeSeisanTotals() {
  SGgoukei->setRowCount(static_cast<int>(grid.size() - 1));
  // An empty or non-numeric rate gives 0, and every charge becomes 0. At 80 a price of 1500 is
  // charged as 1200.
  const int rate = Ehutanritu->text().toInt();
  for (qsizetype r = 1; r < grid.size(); ++r) {
    // Row r of `grid` goes to row r - 1 here as in ShowGrid, so both tables show a borrower at the
    // same height.
    const auto t = SeisanRowTotals(grid[r], CBkakaku->currentIndex(), rate);
    SGgoukei->setItem(static_cast<int>(r - 1), 0, new QTableWidgetItem(QString::number(t.first)));
    SGgoukei->setItem(static_cast<int>(r - 1), 1, new QTableWidgetItem(QString::number(t.second)));
  }
}

int TSeisanDialog::OutputSeisanStatement(int mode, const QString& path) {
  program_.Log(0, QStringLiteral("202014"), QStringLiteral("未返却図書精算書出力"), QString::number(mode) + QLatin1Char('/') + path);
  // Takes the grid with its edits and the controls as they stand now. Rows that are marked but not
  // yet hidden are still written, as the mark is not looked at. The result is that of
  // WriteListFile.
  return WriteListFile(path, SeisanStatementLines(grid, mode, CBprev->isChecked(), CBkakaku->currentIndex(),
                                                  Ehutanritu->text().toInt(), program_.schoolName, program_.dates.todayText));
}

void TSeisanDialog::BprintClick() {
  // The statement is made inside the callback, with the path handed to it; mode 0 gives the print
  // data for the workbook.
  overduewindow::PrintThroughWorkbook(this, kTienPrintDataPath, kTienWorkbook, program_.session.spreadsheet,
                                      [this](const QString& path) { return OutputSeisanStatement(0, path); });
}

void TSeisanDialog::BfileClick() {
  // Mode 1 begins with the statement's title instead of the print data's "2,…" line.
  overduewindow::SaveListToChosenFile(this, [this](const QString& path) { return OutputSeisanStatement(1, path); });
}

void TSeisanDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGuserkasi, QSize(794, 343), {}, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  ui::RescaleGrid(SGgoukei, QSize(123, 327), {}, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
}

}  // namespace lx::tien

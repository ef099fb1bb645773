/*
 * Shows the hits of a search in a grid, sorts them by a clicked heading, opens the detail dialog
 * for a clicked row and sends the list to a file or the print workbook. The grid itself is the
 * store: SetRows fills it and Rows reads it back, and sorting, row clicks and both outputs work on
 * that copy, so an output has the order seen on screen. filledRows_ separates the hits from the
 * empty rows below them. The detail dialog and the program state come from the caller and must
 * outlive this dialog.
 */
#include "U_itiran.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QFrame>
#include <QVBoxLayout>

#include "U_syousai.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormEvents.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "search/HitRows.h"
#include "search/TextConversions.h"
#include "ui/FileDialog.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::skensaku {

namespace {
const QString kUnreadable = QStringLiteral("指定の書誌エントリーから書誌データをリードできませんでした！");
}

// Builds a stamp of year (2 digits), day number (3) and minute of the day (4). Each month counts
// as 31 days, so the day number rises through the year but isn't the calendar's day of the year.
// 28 November 2014, 14:05 gives 14, 10 * 31 + 28 = 338 and 845, so "143380845"; flag 1 adds "Q".
// Seconds are left out, so two stamps of the same minute are equal.
QString MakeRequestStamp(const QDateTime& now, int flag) {
  const QDate d = now.date();
  const QTime t = now.time();
  return QString::number(d.year() % 100).rightJustified(2, u'0') +
         QString::number((d.month() - 1) * 31 + d.day()).rightJustified(3, u'0') +
         QString::number(t.hour() * 60 + t.minute()).rightJustified(4, u'0') + (flag == 1 ? QStringLiteral("Q") : QString());
}

TItiranDialog::TItiranDialog(CSkensaku& program, TSyousaiDialog* syousai, QWidget* parent)
    : QDialog(parent), program_(program), syousai_(syousai) {
  setWindowTitle(QStringLiteral("書誌検索・検索一覧"));
  resize(907, 560);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("書誌一覧")));
  head->addWidget(new QLabel(QStringLiteral("検索キー：")));
  head->addWidget(Lkeyword = new QLabel(QStringLiteral("＊＊＊")));
  head->addWidget(new QLabel(QStringLiteral("データ件数：")));
  head->addWidget(Lhitnum = new QLabel(QStringLiteral("0")));
  Lhitnum->setToolTip(QStringLiteral(
      "現在のヒットデータ数です。（）付きの数字が表示される場合は、一致度制限無しの場合のヒットデータ数を示します。"));
  head->addWidget(new QLabel(QStringLiteral("件")));
  top->addLayout(head);
  SGitiran = new QTableWidget(0, search::kItiranColumns);
  SGitiran->setObjectName(QStringLiteral("SGitiran"));
  SGitiran->setToolTip(QStringLiteral("ヒットしている資料の一覧です。　クリックすると、その資料の詳細を表示します。"));
  SGitiran->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGitiran->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGitiran->horizontalHeader()->hide();
  SGitiran->verticalHeader()->hide();
  // The loop below indexes this array by column, so it needs at least kItiranColumns entries.
  const int widths[] = {53, 53, 227, 173, 114, 57, 62, 77, 32, 32, 89, 86, 32, 32, 32};
  for (int c = 0; c < search::kItiranColumns; ++c) SGitiran->setColumnWidth(c, widths[c]);
  // The headings stand over their columns; a click sorts by the column.
  headings_ = new ui::ColumnHeadings(SGitiran, this);
  auto* headings = headings_;
  const QStringList captions = {QStringLiteral("番号："),     QStringLiteral("登録番号："), QStringLiteral("書　　名："),
                                QStringLiteral("シリーズ："), QStringLiteral("著者："),     QStringLiteral("分類番号："),
                                QStringLiteral("出版年："),   QStringLiteral("受入年月日：")};
  // Only the first eight columns get a heading button, so the columns from 8 on can't be chosen
  // for sorting.
  for (int k = 0; k < 8; ++k) {
    auto* b = new QPushButton(captions[k]);
    b->setObjectName(QStringLiteral("L%1").arg(k));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral(
        "クリックした項目でデータの並べ替えを行います。昇順・降順は、リスト下のラジオボタンで設定します。"));
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 2px;"));
    // k is captured by value, as the loop variable no longer exists when the button is clicked.
    connect(b, &QPushButton::clicked, this, [this, k] { L0Click(k); });
    headings->Add(b, k);
  }
  top->addWidget(headings);
  connect(SGitiran, &QTableWidget::cellClicked, this, [this](int r, int) { SGitiranClick(r); });
  top->addWidget(SGitiran);
  auto* bottom = new QHBoxLayout;
  Psort = new QFrame;
  Psort->setObjectName(QStringLiteral("Psort"));
  auto* sort = new QHBoxLayout(Psort);
  sort->setContentsMargins(0, 0, 0, 0);
  auto* Label1 = new QLabel(QStringLiteral("ソート："));
  Label1->setObjectName(QStringLiteral("Label1"));
  sort->addWidget(Label1);
  sort->addWidget(RBas = new QRadioButton(QStringLiteral("昇順")));
  sort->addWidget(RBds = new QRadioButton(QStringLiteral("降順")));
  bottom->addWidget(Psort);
  RBas->setChecked(true);
  for (QRadioButton* r : {RBas, RBds})
    r->setToolTip(QStringLiteral(
        "一覧データの並べ替え（昇順・降順）を選択します。　再度書誌項目をクリックした時に、指定順に並べ替えます。"));
  bottom->addStretch();
  bottom->addWidget(Bfile = new QPushButton(QStringLiteral("ファイル出力")));
  Bfile->setToolTip(QStringLiteral("一覧をファイル出力します。"));
  bottom->addWidget(Bprint = new QPushButton(QStringLiteral("印刷")));
  bottom->addWidget(CBpre = new QCheckBox(QStringLiteral("プレビューを表示")));
  bottom->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  top->addLayout(bottom);
  // Has to follow the bottom row's own widgets, because it inserts the scroll buttons by position.
  BuildScrollAndGestures(bottom);
  connect(Bfile, &QPushButton::clicked, this, &TItiranDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TItiranDialog::BprintClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, [this] { place_.Apply(program_.rememberWindows); });
  // Saving at the close query catches the bounds while the dialog is still open; returning true
  // lets the close go on.
  events->closeQuery = [this] {
    place_.Save(program_.rememberWindows);
    return true;
  };
  // Comes after the resize above, so the bounds handed over as the present ones are the initial
  // 907 by 560, and before the first activation, which applies what was read.
  place_.Load(this, QStringLiteral("lxz_skensaku_2"), program_.rememberWindows);
  SGitiran->setRowCount(kItiranGridRows);
  SGitiran->verticalHeader()->setDefaultSectionSize(20);
  auto* ResizeKit1 = new ui::FormScaler(this, QSize(907, 560));
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TItiranDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(Lkeyword, Lhitnum, SGitiran, RBas, RBds, Bfile, Bprint, CBpre, BBclose, ResizeKit1);
}

void TItiranDialog::SetRows(const QList<QStringList>& rows) {
  // The grid keeps its 1010 rows (more when there are more hits); the rows below the last hit stay empty.
  SGitiran->clearContents();
  // The one record of how many rows are hits: the grid's own row count includes the empty rows, so
  // Rows() and everything built on it depend on this value.
  filledRows_ = static_cast<int>(rows.size());
  SGitiran->setRowCount(std::max(kItiranGridRows, filledRows_));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < search::kItiranColumns; ++c)
      SGitiran->setItem(r, c, new QTableWidgetItem(platform::FieldAt(rows[r], c)));
}

void TItiranDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  static const QList<int> kScaledWidths = {53, 55, 227, 173, 114, 57, 62, 72, 32, 32, 32, 32};
  ui::RescaleGrid(SGitiran, QSize(845, 441), kScaledWidths, 20, horizontal, vertical);
  headings_->FitColumnsToHeadings();
}

// Reads back only the filled rows. A cell without an item becomes an empty string, so each row has
// kItiranColumns entries and callers can index its cells directly.
QList<QStringList> TItiranDialog::Rows() const {
  QList<QStringList> rows;
  for (int r = 0; r < filledRows_; ++r) {
    QStringList row;
    for (int c = 0; c < search::kItiranColumns; ++c) row.append(SGitiran->item(r, c) ? SGitiran->item(r, c)->text() : QString());
    rows.append(row);
  }
  return rows;
}

// Returns 0 once the detail dialog has been shown and closed again, -1 after a message. The detail
// dialog is emptied before the row is checked, so a refused click leaves nothing of the item shown
// before.
int TItiranDialog::SGitiranClick(int row) {
  const QList<QStringList> rows = Rows();
  syousai_->CBaozora->clear();
  syousai_->Paozora->setEnabled(false);
  syousai_->ClearDetailFields();
  // The range tests must stand first, as they guard the cell accesses after them. A click on an
  // empty row below the hits ends here, as does a hit lacking cell 8 or 9, which ShowItemAtPlace
  // needs.
  if (row < 0 || row >= rows.size() || rows[row][8].isEmpty() || rows[row][9].isEmpty()) {
    ui::ShowMessage(this, kUnreadable);
    return -1;
  }
  const QStringList& cells = rows[row];
  if (syousai_->ShowItemAtPlace(platform::FieldInt(cells[1]), platform::FieldInt(cells[8]), platform::FieldInt(cells[9]),
                                Lkeyword->text(), cells[12], cells[2]) != 0) {
    ui::ShowMessage(this, kUnreadable);
    return -1;
  }
  // Reached only when the item was loaded; exec() holds this method until the detail dialog
  // closes.
  syousai_->exec();
  return 0;
}

// The direction is read at the click, so switching between the radio buttons alone doesn't reorder
// the list.
void TItiranDialog::L0Click(int column) {
  QList<QStringList> rows = Rows();
  search::SortItiranGrid(rows, column, RBds->isChecked());
  SetRows(rows);
}

// Rows come from the grid, not from the search state, so a sort made by the user carries over into
// the file and the print.
ListOutput TItiranDialog::Output() const {
  ListOutput out;
  out.searchText = Lkeyword->text();
  out.date = program_.todayText;
  out.preview = CBpre->isChecked();
  out.rows = Rows();
  return out;
}

void TItiranDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.title = QStringLiteral("一覧の保存");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  o.fileName = QStringLiteral("書誌検索結果一覧") + MakeRequestStamp(platform::Now(), 0);
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = OutputSearchList(program_.session, 0, c.path, Output());
  // Sets the current folder back to the start folder after the file dialog, so relative paths
  // don't depend on where the user saved.
  QDir::setCurrent(program_.startFolder);
  // Override cursors stack in Qt, so each set needs its restore; it comes before the message,
  // which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (r == 0) ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
  else ui::ShowMessage(this, c.path + QStringLiteral(" に保存できませんでした！"));
}

void TItiranDialog::BprintClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = OutputSearchList(program_.session, 1, kPrintDataPath, Output());
  QApplication::restoreOverrideCursor();
  // Stops before the workbook is opened, since it would otherwise read print data that this call
  // didn't write.
  if (r != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(r));
    return;
  }
  QDir::setCurrent(program_.startFolder);
  ui::OpenPrintWorkbookAfterNote(this, kPrintWorkbook, program_.options.printWorkbook);
}

}  // namespace lx::skensaku


/*
 * Builds and drives a modal window over the catalogue dialog, where extracted material in the grid
 * SGdata is marked and then collected in the list LBsiryou for printing or saving. The constructor
 * makes the controls, attaches gestures and scaling, and lets FormCreate fill them from the
 * catalogue window and the stored settings; showEvent then leads to FormActivate, and the dialog's
 * finished signal to FormCloseQuery. A grid row is marked by "*" in kMarkColumn, and the row
 * helpers count from 1 while the table counts from 0. Printing and saving both pass through
 * OutputMaterialList, which takes LBsiryou's first entry as the heading, and both tell the user
 * the outcome from its return code.
 */
#include "U_siryou.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_help.h"
#include "U_mokuroku.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/ListReaders.h"
#include "menus/WebBuildList.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "ui/CutText.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormScaler.h"
#include "ui/HeaderFit.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WaitCursor.h"
#include "ui/WindowPlace.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

// Serves both as the grid's minimum size and as the reference size for RescaleGrid, so the two
// must stay the same value.
const QSize kGridDesign(419, 421);

}  // namespace

// The order matters: BuildControls creates Pgesture1, which the second gesture area needs as its
// parent, and FormCreate comes last because it fills the controls and switches both gesture areas
// on or off.
TMainForm::TMainForm(CSiryou& program, TMokurokuDialog& mokuroku)
    : QDialog(&mokuroku), program_(program), mokuroku_(mokuroku) {
  setWindowTitle(kSiryouCaption);
  setModal(true);
  BuildControls();
  gestures_ = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                         ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  panelGestures_ = new ui::GestureArea(Pgesture1, {ui::sgiUp, ui::sgiDown, ui::sgiCheck, ui::sgiChevronDown});
  connect(panelGestures_, &ui::GestureArea::Gesture, this, &TMainForm::Pgesture1Gesture);
  auto* scaler = new ui::FormScaler(this, QSize(957, 640));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  FormCreate();
}

// Takes a data row from 1 and turns it into the table's row from 0. A row outside 1 to kDataRows,
// or a cell that has no item yet, reads as empty text, so callers may pass row 0 or run past the
// end.
QString TMainForm::Cell(int row, int column) const {
  const QTableWidgetItem* item = row >= 1 && row <= kDataRows ? SGdata->item(row - 1, column) : nullptr;
  return item ? item->text() : QString();
}

// Ignores a position outside the grid. Items are made on demand: the first non-empty text creates
// one, while empty text for a cell without an item leaves it without, which Cell reads back as
// empty all the same.
void TMainForm::SetCell(int row, int column, const QString& text) {
  if (row < 1 || row > kDataRows || column < 0 || column >= kGridColumns) return;
  if (QTableWidgetItem* item = SGdata->item(row - 1, column)) {
    item->setText(text);
  } else if (!text.isEmpty()) {
    SGdata->setItem(row - 1, column, new QTableWidgetItem(text));
  }
}

// The list has kGridColumns entries whatever the row holds, blank ones included, so an index into
// it equals the grid column.
QStringList TMainForm::RowCells(int row) const {
  QStringList cells;
  cells.reserve(kGridColumns);
  for (int c = 0; c < kGridColumns; ++c) cells << Cell(row, c);
  return cells;
}

// Lays the window out from top to bottom: menu, number line, range controls, then grid, transfer
// buttons and output list side by side, then the bottom buttons. Signals are connected after the
// panels are built, since connecting needs the widgets to exist.
void TMainForm::BuildControls() {
  auto* v = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  v->setMenuBar(bar);

  auto* menu = bar->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N2 = menu->addAction(QStringLiteral("このウィンドウを閉じる"));
  N25 = menu->addAction(QStringLiteral("蔵書目録"));
  menu->addSeparator();
  N11 = menu->addAction(QStringLiteral("このメニューを終了する"));
  menuNewArrivals = bar->addMenu(QStringLiteral("新着図書"));
  auto* pick = menuNewArrivals->addMenu(QStringLiteral("新着図書抽出"));
  pick->setObjectName(QStringLiteral("Mnewpick"));
  N21 = pick->addAction(QStringLiteral("５０冊"));
  N22 = pick->addAction(QStringLiteral("１００冊"));
  N23 = pick->addAction(QStringLiteral("２００冊"));
  N24 = pick->addAction(QStringLiteral("全て"));
  N20 = menuNewArrivals->addAction(QStringLiteral("新着図書編集"));
  N8 = bar->addAction(QStringLiteral("蔵書データから抽出"));
  N9 = bar->addAction(QStringLiteral("抽出モード"));
  syuturyokumodo1 = bar->addAction(QStringLiteral("出力モード"));
  auto* help = bar->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  N3 = help->addAction(QStringLiteral("資料が正しく抽出できない場合のヒント"));
  WEB1 = help->addAction(QStringLiteral("WEBマニュアルを見る"));
  N12 = help->addAction(QStringLiteral("印刷マクロのダウンロード"));

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("登録最終番号："), this));
  Llastzn = new QLabel(this);
  top->addWidget(Llastzn);
  top->addSpacing(16);
  top->addWidget(new QLabel(QStringLiteral("抽出数："), this));
  Lselnum = new QLabel(this);
  top->addWidget(Lselnum);
  top->addSpacing(16);
  top->addWidget(new QLabel(QStringLiteral("表示範囲："), this));
  Lhani = new QLabel(this);
  top->addWidget(Lhani);
  top->addStretch();
  v->addLayout(top);

  BuildRangeControls(this);

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("仮抽出資料："), this));
  SGdata = new QTableWidget(kDataRows, kGridColumns, this);
  // Padded with blanks up to kGridColumns, because a table column without a heading item would
  // show its number instead.
  QStringList headings = MaterialGridHeadings();
  while (headings.size() < kGridColumns) headings << QString();
  SGdata->setHorizontalHeaderLabels(headings);
  SGdata->verticalHeader()->hide();
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  SGdata->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One row at a time, because several rows are chosen by the "*" in kMarkColumn and not by the
  // table's selection. The current row still counts: BtourokuClick takes its record from it.
  SGdata->setSelectionMode(QAbstractItemView::SingleSelection);
  SGdata->setMinimumSize(kGridDesign);
  const int widths[] = {30, 59, 194, 112, 95, 93, 56, 64, 82, 81};
  // The first ten columns take their width from the table above and the later ones 64: column 3
  // gets 112, column 12 gets 64. The list is kept as a member because each resize scales from it.
  for (int c = 0; c < kGridColumns; ++c) designWidths_ << (c < 10 ? widths[c] : 64);
  // ISBN and JAN whole, a hyphenated ISBN-13 too.
  designWidths_[27] = designWidths_[28] = std::max(104, ui::CellWidthFor(*SGdata, 27, QStringLiteral("978-4-8340-0082-0")));
  for (int c = 0; c < kGridColumns; ++c) SGdata->setColumnWidth(c, designWidths_[c]);
  // Titles, names, readings, subjects, contents and notes are values of free length: a longer one shows cut.
  for (int c : {2, 3, 4, 5, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 33, 34, 49}) ui::MarkFreeLength(SGdata, c);
  // Must follow the setColumnWidth loop, which would otherwise set the widened columns back to
  // their design widths.
  ui::WidenColumnsToHeader(SGdata);
  // Every even row (the heading row is row 0) is shaded: the table's odd rows.
  ui::PaintRowsShaded(SGdata, ui::ShadedRows::Odd);
  left->addWidget(SGdata, 1);
  auto* marks = new QHBoxLayout;
  LselallT = new ui::ClickLabel(QStringLiteral("全て選択"), this);
  LselcanT = new ui::ClickLabel(QStringLiteral("全て解除"), this);
  for (ui::ClickLabel* l : {LselallT, LselcanT}) {
    l->setLinkStyle();
    marks->addWidget(l);
  }
  marks->addStretch();
  left->addLayout(marks);
  lists->addLayout(left, 3);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  BselALL = new QPushButton(QStringLiteral("全データ"), this);
  BselSEL = new QPushButton(QStringLiteral("選択データ"), this);
  middle->addWidget(BselALL);
  middle->addWidget(BselSEL);
  middle->addWidget(new QLabel(QStringLiteral("→"), this), 0, Qt::AlignHCenter);
  middle->addWidget(new QLabel(QStringLiteral("出力資料に追加"), this));
  middle->addStretch();
  lists->addLayout(middle);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("出力資料一覧："), this));
  auto* sortLine = new QHBoxLayout;
  sortLine->addWidget(new QLabel(QStringLiteral("ソート項目："), this));
  LsortO2 = new QLabel(QStringLiteral("ソートしない"), this);
  sortLine->addWidget(LsortO2);
  sortLine->addStretch();
  right->addLayout(sortLine);
  auto* outRow = new QHBoxLayout;
  LBsiryou = new QListWidget(this);
  LBsiryou->setSelectionMode(QAbstractItemView::ExtendedSelection);
  outRow->addWidget(LBsiryou, 1);
  Pgesture1 = new QFrame(this);
  Pgesture1->setFrameShape(QFrame::Panel);
  Pgesture1->setFixedWidth(40);
  auto* pg = new QVBoxLayout(Pgesture1);
  Image2 = new QLabel(QStringLiteral("↕"), Pgesture1);
  pg->addWidget(Image2);
  // Hidden until FormActivate finds touch mode on, as is Image1 in the bottom line.
  Pgesture1->hide();
  outRow->addWidget(Pgesture1);
  right->addLayout(outRow, 1);
  auto* outMarks = new QHBoxLayout;
  LselallO = new ui::ClickLabel(QStringLiteral("全て選択"), this);
  LselcanO = new ui::ClickLabel(QStringLiteral("全て解除"), this);
  LdelallO = new ui::ClickLabel(QStringLiteral("全て削除"), this);
  LdelselO = new ui::ClickLabel(QStringLiteral("選択を削除"), this);
  for (ui::ClickLabel* l : {LselallO, LselcanO, LdelallO, LdelselO}) {
    l->setLinkStyle();
    outMarks->addWidget(l);
  }
  outMarks->addStretch();
  outMarks->addWidget(new QLabel(QStringLiteral("出力数："), this));
  Loutnum = new QLabel(QStringLiteral("0"), this);
  outMarks->addWidget(Loutnum);
  right->addLayout(outMarks);
  lists->addLayout(right, 2);
  v->addLayout(lists, 1);

  auto* bottom = new QHBoxLayout;
  Bup = new QPushButton(QStringLiteral("↑"), this);
  Bdown = new QPushButton(QStringLiteral("↓"), this);
  Bbefour = new QPushButton(QStringLiteral("▲"), this);
  Bnext = new QPushButton(QStringLiteral("▼"), this);
  Bbefour->hide();
  Bnext->hide();
  Image1 = new QLabel(QStringLiteral("☝"), this);
  ui::SetHint(Image1, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= →← 動作＝一覧の左右スクロール"));
  Image1->hide();
  CBsyuusei = new QCheckBox(QStringLiteral("修正モード"), this);
  Btouroku = new QPushButton(QStringLiteral("書誌修正"), this);
  // Shown by CBsyuuseiClick while the correction mode is ticked, and enabled by SGdataClick once a
  // row is marked.
  Btouroku->hide();
  Bprint = new QPushButton(QStringLiteral("書式印刷"), this);
  CBpreview = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), this);
  Lfpdownload = new ui::ClickLabel(QStringLiteral("印刷マクロのダウンロード"), this);
  Lfpdownload->setLinkStyle();
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bup, Bdown, Bbefour, Bnext, Image1, CBsyuusei, Btouroku})
    bottom->addWidget(w);
  bottom->addStretch();
  PBsiryou = new QProgressBar(this);
  PBsiryou->hide();
  bottom->addWidget(PBsiryou);
  for (QWidget* w : std::initializer_list<QWidget*>{Bprint, CBpreview, Bfile, Lfpdownload, BBclose})
    bottom->addWidget(w);
  v->addLayout(bottom);
  SBhelp = new QStatusBar(this);
  v->addWidget(SBhelp);
  ui::ShowHintsIn(this, SBhelp);

  BuildExtractPanel(this);
  BuildOutputPanel(this);
  BuildAddPanel(this);
  // The window has no free place: its three working panels float over the grid, whose rows they rule or add to,
  // leaving the output list and the buttons between the two in sight.
  for (QWidget* p : {static_cast<QWidget*>(Ptmode), static_cast<QWidget*>(Pomode), static_cast<QWidget*>(Pzkensaku)})
    ui::MarkLiesOver(p, {QStringLiteral("SGdata")});

  // This entry and the next both just close the dialog: the catalogue window is its parent and
  // comes back into reach when the modal showing ends.
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N25, &QAction::triggered, this, &QWidget::close);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
  connect(syuturyokumodo1, &QAction::triggered, this, &TMainForm::syuturyokumodo1Click);
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(WEB1, &QAction::triggered, this, [this] { mokuroku_.frame()->Web1Click(); });
  connect(N12, &QAction::triggered, this, &TMainForm::LfpdownloadClick);
  connect(Lfpdownload, &ui::ClickLabel::clicked, this, &TMainForm::LfpdownloadClick);
  // cellClicked reports rows from 0, SGdataClick expects them from 1: a click on the table's first
  // row arrives as 0 and is passed on as 1.
  connect(SGdata, &QTableWidget::cellClicked, this, [this](int row, int) { SGdataClick(row + 1); });
  // clicked is sent for the user's own clicks and not for setChecked, so ticking the box from code
  // would not run CBsyuuseiClick.
  connect(CBsyuusei, &QCheckBox::clicked, this, &TMainForm::CBsyuuseiClick);
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
  connect(Bup, &QPushButton::clicked, this, &TMainForm::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TMainForm::BdownClick);
  connect(Bbefour, &QPushButton::clicked, this, &TMainForm::BbefourClick);
  connect(Bnext, &QPushButton::clicked, this, &TMainForm::BnextClick);
  connect(Bprint, &QPushButton::clicked, this, &TMainForm::BprintClick);
  connect(Bfile, &QPushButton::clicked, this, &TMainForm::BfileClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  // Every way of closing (the buttons, the menu, the close box, Escape) ends the modal showing.
  connect(this, &QDialog::finished, this, &TMainForm::FormCloseQuery);
  ConnectRangeControls();
  ConnectPanels();
  LX_NAME_CONTROLS(Llastzn, Lselnum, Lhani, SGdata, LselallT, LselcanT, BselALL, BselSEL, LsortO2, LBsiryou,
                   Pgesture1, Image2, LselallO, LselcanO, LdelallO, LdelselO, Loutnum, Bup, Bdown, Bbefour, Bnext,
                   Image1, CBsyuusei, Btouroku, Bprint, CBpreview, Bfile, Lfpdownload, BBclose, PBsiryou, SBhelp);
  LX_NAME_CONTROLS(N11, N12, N2, N20, N21, N22, N23, N24, N25, N3, N8, N9, WEB1, menuNewArrivals, syuturyokumodo1);
}

// Runs once, from the constructor. What it copies from the catalogue window, the last number and
// the CBhimoku entries, is the state at that moment and does not follow later changes there.
void TMainForm::FormCreate() {
  designSize = size();
  Lsyspath = QDir::currentPath();
  Llastzn->setText(mokuroku_.Llastzn->text());
  // toInt gives 0 when the label is empty or not a plain number.
  LlastznTag = mokuroku_.Llastzn->text().toInt();
  CBhimoku->clear();
  for (int i = 0; i < mokuroku_.CBhimoku->count(); ++i) CBhimoku->addItem(mokuroku_.CBhimoku->itemText(i));
  CBhimoku->setCurrentIndex(CBhimoku->count() > 0 ? 0 : -1);
  const QStringList blocks = ListZentoryFiles();
  CBstzentory->addItems(blocks);
  CBedzentory->addItems(blocks);
  // A combo box picks its first entry by itself when filled from empty, so both ends of the range
  // are set back to no choice here.
  CBstzentory->setCurrentIndex(-1);
  CBedzentory->setCurrentIndex(-1);
  LoadExtractSettings();
  // The defaults are in place before the stored items are asked for, and the result goes through
  // SetOutputItems before ApplyOutputItems shows it.
  QStringList items = kDefaultOutputItems;
  LoadOutputItems(items);
  SetOutputItems(items);
  ApplyExtractSettings();
  ApplyOutputItems(0);
  place_.Load(this, QStringLiteral("lxz_siryou_2"));
  gestures_->setActive(program_.session.touchMode > 0);
  panelGestures_->setActive(program_.session.touchMode > 0);
}

// Runs at each showing, not just the first, so the window place, the touch controls and the range
// panel are renewed when the same dialog object is opened again.
void TMainForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TMainForm::FormActivate() {
  if (mokuroku_.frame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
  if (program_.session.touchMode > 0) {
    Image1->show();
    Pgesture1->show();
  }
  ShowRangePanel();
}

// Brings up one of the three floating panels and hides the other two, so they do not lie on each
// other. The panel is centred on the grid, 8 pixels below its top: a grid 419 wide and a panel 300
// wide give an offset of 59. A panel wider than the grid starts at the grid's left edge instead of
// left of it.
void TMainForm::ShowOverGrid(QWidget* panel) {
  for (QWidget* p : {static_cast<QWidget*>(Ptmode), static_cast<QWidget*>(Pomode), static_cast<QWidget*>(Pzkensaku)})
    if (p != panel) p->hide();
  // The grid's corner is mapped to dialog coordinates because the panels are placed in the dialog,
  // not in the grid.
  const QRect grid(SGdata->mapTo(this, QPoint(0, 0)), SGdata->size());
  panel->move(grid.left() + std::max(0, (grid.width() - panel->width()) / 2), grid.top() + 8);
  panel->show();
  // The panels and the grid share the same window area, so the panel has to be lifted to the top
  // of the stack to be seen whole.
  panel->raise();
}

// Reached through the finished signal, when the dialog is already ending, so it cannot hold the
// closing back. The place is saved under the same remembering() condition that FormActivate uses
// to apply it.
void TMainForm::FormCloseQuery() {
  Ptmode->hide();
  Pomode->hide();
  if (mokuroku_.frame()->remembering()) place_.Save(true);
}

// The catalogue window's close is queued and so runs from the event loop, after this function has
// called its own close(). A direct call would try to close the parent while its modal child is
// still showing.
void TMainForm::N11Click() {
  // The whole program ends: the catalogue window, then this one.
  QMetaObject::invokeMethod(&mokuroku_, &QWidget::close, Qt::QueuedConnection);
  close();
}

void TMainForm::N3Click() { mokuroku_.HelpDialog->ShowPage(1, this); }

// ---- the grid ----------------------------------------------------------------------------------------------

void TMainForm::PaintRowMark(int row) {
  // Reads the mark from the grid, so the mark must be set before the row is painted. Cells without
  // an item are passed over, having no text to colour.
  const QColor color = Cell(row, kMarkColumn) == u"*" ? QColor(Qt::red) : QColor(Qt::black);
  for (int c = 0; c < kGridColumns; ++c)
    if (QTableWidgetItem* item = SGdata->item(row - 1, c)) item->setForeground(color);
}

// Flips the mark of a row, and does nothing on a row whose column 1 is empty. In correction mode
// all marks are cleared first, so the clicked row always ends up as the one marked: a second click
// on it marks it again instead of clearing it.
void TMainForm::SGdataClick(int row) {
  if (Cell(row, 1).isEmpty()) return;
  if (CBsyuusei->isChecked()) ToggleGridSelection(0);
  if (Cell(row, kMarkColumn) == u"*") {
    SetCell(row, kMarkColumn, QString());
    Btouroku->setEnabled(false);
  } else {
    SetCell(row, kMarkColumn, QStringLiteral("*"));
    if (CBsyuusei->isChecked()) Btouroku->setEnabled(true);
  }
  PaintRowMark(row);
}

// Switching the mode either way clears the marks and disables Btouroku, so a correction starts
// with no row chosen and the button waits for the next click in the grid.
void TMainForm::CBsyuuseiClick() {
  Btouroku->setVisible(CBsyuusei->isChecked());
  Btouroku->setEnabled(false);
  ToggleGridSelection(0);
}

// Type 1 marks each row that has something in column 1; another type clears the marks. Empty rows
// never get a mark, and one they still carry is removed.
void TMainForm::ToggleGridSelection(int type) {
  // The bound is a fixed number and need not match kDataRows: for a row past the end Cell gives
  // empty text, which counts as unmarked and is skipped below.
  for (int row = 1; row <= 1009; ++row) {
    const bool mark = type == 1 && !Cell(row, 1).isEmpty();
    // Rows already in the wanted state are left alone, which spares recolouring all their cells.
    if (mark == (Cell(row, kMarkColumn) == u"*")) continue;
    SetCell(row, kMarkColumn, mark ? QStringLiteral("*") : QString());
    PaintRowMark(row);
  }
}

void TMainForm::BtourokuClick() {
  // Works from the table's current row, not from the mark. With no current row, currentRow() is
  // -1, the row becomes 0 and Cell gives empty text.
  const int row = SGdata->currentRow() + 1;
  const QString cell = Cell(row, 1);
  const int number = platform::FieldInt(cell);
  if (number <= 0) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  // The log gets the cell's text as it stands, while the program gets the number written anew: a
  // cell "00123" read as 123 is logged as "00123_s" and passed as "123 m".
  LogSiryou(program_, 11, QStringLiteral("書誌登録コール"), cell + QStringLiteral("_s"));
  if (platform::StartProgram(QStringLiteral("lx4ztouroku"), QString::number(number) + QStringLiteral(" m"),
                             platform::StartKind::Wait, ui::MinimizedWhileWaiting(this)) < 0)
    ui::ShowMessage(this, QStringLiteral("書誌登録（lx4ztouroku）を起動できませんでした！"));
  // Also reached when the program could not be started. Since the start waits for the other
  // program, the extraction runs again after its work and can bring changed data into the grid.
  Btouroku->hide();
  ExtractCurrent(0);
}

// Rows count from data row 1: "at least row 1" is the table's first row.
void TMainForm::BupClick() {
  // Goes up 15 rows in single steps and stops at the table's first row: from top row 6 it reaches
  // 0 after six steps, and the other nine change nothing.
  for (int i = 0; i < 15; ++i) ui::SetTopRow(SGdata, qMax(ui::TopRow(SGdata) - 1, 0));
}

void TMainForm::BdownClick() {
  // Goes down 15 rows in single steps, with 984 as the last top row allowed: from 980 it stops
  // there after four steps.
  for (int i = 0; i < 15; ++i) ui::SetTopRow(SGdata, qMin(ui::TopRow(SGdata) + 1, 984));
}

// The two tags have a double role. With BselectTag at 1 they bound the block number, LhaniTag the
// lowest and LselnumTag the highest; otherwise they are the values handed to PageExtractList,
// LselnumTag for paging back and LhaniTag for paging on. With a lowest block of 3, going back from
// 3 gives max(2, 3) = 3 and shows the same block again.
void TMainForm::BbefourClick() {
  if (BselectTag == 1) {
    currentBlock = qMax(currentBlock - 1, LhaniTag);
    ShowExtractPage(currentBlock);
    CBstzentoryTag = qMax(CBstzentoryTag + 1, 0);
  } else {
    PageExtractList(LselnumTag);
    EstartnumTag = qMax(EstartnumTag + 1, 0);
  }
}

void TMainForm::BnextClick() {
  if (BselectTag == 1) {
    // Held at the last block: with LselnumTag 7, going on from 7 gives min(8, 7) = 7.
    currentBlock = qMin(currentBlock + 1, LselnumTag);
    ShowExtractPage(currentBlock);
    ++CBstzentoryTag;
  } else {
    PageExtractList(LhaniTag);
    ++EstartnumTag;
  }
}

// Scrolls the grid by 4 columns or 19 rows, zooms, or closes the window. Up and left are held at 0
// here: from top row 12, up gives max(-7, 0) = 0. Zooming out is given designSize, the window size
// taken in FormCreate.
void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiRight: ui::SetLeftCol(SGdata, ui::LeftCol(SGdata) + 4); break;
    case ui::sgiLeft: ui::SetLeftCol(SGdata, qMax(ui::LeftCol(SGdata) - 4, 0)); break;
    case ui::sgiDown: ui::SetTopRow(SGdata, ui::TopRow(SGdata) + 19); break;
    case ui::sgiUp: ui::SetTopRow(SGdata, qMax(ui::TopRow(SGdata) - 19, 0)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, designSize); break;
    default: break;
  }
}

void TMainForm::Pgesture1Gesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiDown: {
      const int top = LBsiryou->indexAt(QPoint(1, 1)).row();
      // indexAt gives row -1 where no entry lies under the point, hence the floor of 0. With 50
      // entries and entry 40 on top, 59 is cut to 49; with an empty list the target becomes -1 and
      // the check below skips the scroll.
      const int to = qMin(qMax(top, 0) + 19, LBsiryou->count() - 1);
      if (to >= 0) LBsiryou->scrollToItem(LBsiryou->item(to), QAbstractItemView::PositionAtTop);
      break;
    }
    case ui::sgiUp: {
      const int top = LBsiryou->indexAt(QPoint(1, 1)).row();
      const int to = qMax(top - 19, 0);
      // The target is never below 0 here, so an empty list has to be caught by its count.
      if (LBsiryou->count() > 0) LBsiryou->scrollToItem(LBsiryou->item(to), QAbstractItemView::PositionAtTop);
      break;
    }
    default: break;
  }
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Scales from the design widths and the design row height of 18, not from the present ones, so
  // rounding does not add up over many resizes. The headings are fitted afterwards, as the scaling
  // sets the widths anew.
  ui::RescaleGrid(SGdata, kGridDesign, designWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  ui::WidenColumnsToHeader(SGdata);
}

// ---- print, file, download ---------------------------------------------------------------------------------

int TMainForm::OutputMaterialList(int mode, const QString& path) {
  QStringList rows;
  // Starts at 1 because entry 0 is the heading line, which is passed on separately. A list with
  // nothing but its heading therefore counts as empty and gives -1, before anything is logged or
  // written.
  for (int i = 1; i < LBsiryou->count(); ++i) rows << LBsiryou->item(i)->text();
  if (rows.isEmpty()) return -1;
  LogSiryou(program_, 15, QStringLiteral("資料出力"), QStringLiteral("%1/%2").arg(mode).arg(path));
  MaterialOutputHeading print;
  print.preview = CBpreview->isChecked();
  print.today = MakeTodayText();
  print.schoolName = mokuroku_.schoolName;
  const QString heading = LBsiryou->count() > 0 ? LBsiryou->item(0)->text() : QString();
  // The namespace must be written out: inside the class the plain name finds this member function,
  // which hides the free one.
  return holdinglists::OutputMaterialList(mode, path, heading, rows, print);
}

void TMainForm::BprintClick() {
  LogSiryou(program_, 10, QStringLiteral("資料一覧印刷"), QString());
  // The lambda limits the wait cursor to the writing of the print data: it is gone before a
  // message box or the workbook opens.
  const int rc = [this] {
    ui::WaitCursor wait;
    return OutputMaterialList(1, kMaterialPrintDataPath);
  }();
  lastResult = rc;
  // An empty output list arrives here as -1 and is reported with the same message as a failed
  // write, unlike in BfileClick. The workbook is opened only after the data file was written.
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(rc));
    return;
  }
  OpenMokuWorkbook(this, program_.session.spreadsheet);
}

void TMainForm::BfileClick() {
  const ui::FileChoice choice = ui::SaveFileDialog(this, ListFileDialogOptions());
  // Cancelling the file dialog leaves lastResult as it was and writes nothing.
  if (!choice.ok) return;
  const int rc = OutputMaterialList(0, choice.path);
  lastResult = rc;
  if (rc == 0) {
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  } else if (rc == -1) {
    // -1 comes from the check for an empty list in OutputMaterialList, so it gets its own message;
    // other codes are shown as a failed output.
    ui::ShowMessage(this, QStringLiteral("出力するデータがありません！ ercode=-1"));
  } else {
    ui::ShowMessage(this, QStringLiteral("ファイルを出力できませんでした！ ercode=") + QString::number(rc));
  }
}

void TMainForm::LfpdownloadClick() { OpenPrintWorkbookDownload(program_.session.spreadsheet); }

}  // namespace lx::siryou

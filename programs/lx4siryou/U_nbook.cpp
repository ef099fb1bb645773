/*
 * Shows and edits the list of new arrivals in a modal dialog. list_ is the list as loaded, sorted_
 * the same lines in the chosen order, and grid_ the rows on screen; SortAndShow rebuilds the last
 * two from the first. Deletions and additions work on grid_ and pass through Changed, which
 * redraws and unlocks saving. They are stored when BsavenbookClick writes grid_ and loads the list
 * again, while an import is stored first and then loaded. Materials to add are gathered as text
 * lines in LBkensakudata, and PutLines moves them into grid_.
 */
#include "U_nbook.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_mokuroku.h"
#include "U_siryou.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/KeywordSearch.h"
#include "platform/CommaText.h"
#include "ui/CutText.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WaitCursor.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

// One heading for each of the grid columns 0 to 6. BuildControls hides the columns from 7 on, so a
// heading added here needs that 7 changed as well.
const char* const kHeadings[] = {"番号：", "登録番号：", "書名：", "シリーズ：", "分類：", "出版年：", "受入年月日："};
const char* const kCounts[] = {"100", "200", "300", "500", "1000", "2000", "3000", "5000"};

}  // namespace

TNbookDialog::TNbookDialog(CSiryou& program, TMokurokuDialog& mokuroku)
    : QDialog(&mokuroku), program_(program), mokuroku_(mokuroku) {
  setWindowTitle(kNbookCaption);
  setModal(true);
  BuildControls();
  resize(560, 520);
  // The size and the column widths are recorded right after the fixed resize, before the scaler
  // and the remembered place come into play, so that scaling starts from the design values.
  designSize_ = size();
  for (int c = 0; c < kNbookGridColumns; ++c) designWidths_ << SGnbook->columnWidth(c);
  auto* scaler = new ui::FormScaler(this, designSize_);
  connect(scaler, &ui::FormScaler::ExitResize, this, [this](double horizontal, double vertical) {
    ui::RescaleGrid(SGnbook, QSize(509, 193), designWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  });
  gestures_ = new ui::GestureArea(this, {ui::sgiUp, ui::sgiDown, ui::sgiCheck, ui::sgiChevronDown,
                                         ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  gestures_->setActive(program_.session.touchMode > 0);
  connect(gestures_, &ui::GestureArea::Gesture, this, &TNbookDialog::FormGesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TNbookDialog::FormActivate);
  // QDialog emits finished for accept and reject alike, so the close button, the title bar and the
  // closing gestures all save the place, provided the frame is remembering window states.
  connect(this, &QDialog::finished, this, [this] {
    if (mokuroku_.frame()->remembering()) place_.Save(true);
  });
  place_.Load(this, QStringLiteral("lxz_siryou_4"));
}

void TNbookDialog::BuildControls() {
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("新着データの追加・削除・初期化を行います。"), this));
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("並べ替え："), this));
  CBsort = new QComboBox(this);
  CBsort->addItems(kNbookOrders);
  // FormActivate sorts with the same 3 on the first load; changing one alone would make the box
  // disagree with the grid.
  CBsort->setCurrentIndex(3);
  top->addWidget(CBsort);
  top->addWidget(new QLabel(QStringLiteral("現在の新着件数："), this));
  Lnbooknum = new QLabel(this);
  top->addWidget(Lnbooknum);
  top->addStretch();
  v->addLayout(top);

  Pnbookload = new QLabel(QStringLiteral("新着データを読込中です・・・"), this);
  Pnbookload->hide();
  v->addWidget(Pnbookload);

  SGnbook = new QTableWidget(kNbookGridRows, kNbookGridColumns, this);
  QStringList headings;
  for (const char* h : kHeadings) headings << QString::fromUtf8(h);
  SGnbook->setHorizontalHeaderLabels(headings);
  SGnbook->verticalHeader()->hide();
  SGnbook->verticalHeader()->setDefaultSectionSize(18);
  SGnbook->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGnbook->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 7; c < kNbookGridColumns; ++c) SGnbook->setColumnHidden(c, true);
  // Titles and series are values of free length: a longer one shows cut.
  for (int c : {2, 3}) ui::MarkFreeLength(SGnbook, c);
  ui::SetHint(SGnbook, QStringLiteral("不要な新着データを削除する場合は、グリッドのデータをクリックして下さい。"));
  v->addWidget(SGnbook, 1);

  auto* buttons = new QGridLayout;
  Bdelsel = new QPushButton(QStringLiteral("選択データ削除"), this);
  Bdelall = new QPushButton(QStringLiteral("全て削除"), this);
  BdelDupri = new QPushButton(QStringLiteral("重複除去"), this);
  CBnbooknum = new QComboBox(this);
  CBnbooknum->setEditable(true);
  for (const char* c : kCounts) CBnbooknum->addItem(QString::fromLatin1(c));
  BdelOverNum = new QPushButton(QStringLiteral("新着数変更"), this);
  BdelOverNum->setEnabled(false);
  Bsavenbook = new QPushButton(QStringLiteral("変更を保存"), this);
  Bsavenbook->setEnabled(false);
  Bup = new QPushButton(QStringLiteral("↑"), this);
  Bdown = new QPushButton(QStringLiteral("↓"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addWidget(Bdelsel, 0, 0);
  buttons->addWidget(Bdelall, 0, 1);
  buttons->addWidget(BdelDupri, 0, 2);
  buttons->addWidget(CBnbooknum, 0, 3);
  buttons->addWidget(BdelOverNum, 0, 4);
  buttons->addWidget(Bup, 1, 0);
  buttons->addWidget(Bdown, 1, 1);
  buttons->addWidget(Bsavenbook, 1, 3);
  buttons->addWidget(BBclose, 1, 4);
  v->addLayout(buttons);
  Ldelcan = new ui::ClickLabel(
      QStringLiteral("変更を保存する前なら、このリンクをクリックすると削除を取り消すことができます。"), this);
  Ltuika = new ui::ClickLabel(QStringLiteral("新着データ追加パネルを表示"), this);
  Lconvert = new ui::ClickLabel(QStringLiteral("V3形式の新着データをインポート"), this);
  for (ui::ClickLabel* l : {Ldelcan, Ltuika, Lconvert}) {
    l->setLinkStyle();
    v->addWidget(l);
  }
  v->addWidget(new QLabel(QStringLiteral("変更を保存すると、新着データは現在の並び順で、最大5000件まで記録されます。"), this));
  // Both panels must exist before the connections below, because Lconvert is wired straight to
  // Pconvert.
  v->addWidget(BuildAddPanel());
  v->addWidget(BuildConvertPanel());

  // activated fires only for a choice made by the user, so the setCurrentIndex calls in the
  // handlers do not start a second sort.
  connect(CBsort, &QComboBox::activated, this, &TNbookDialog::CBsortClick);
  connect(SGnbook, &QTableWidget::cellClicked, this, [this](int row, int) { SGnbookClick(row); });
  connect(Bdelsel, &QPushButton::clicked, this, &TNbookDialog::BdelselClick);
  connect(Bdelall, &QPushButton::clicked, this, &TNbookDialog::BdelallClick);
  connect(BdelDupri, &QPushButton::clicked, this, &TNbookDialog::BdelDupriClick);
  // Connected after the counts were added: filling the box changes its current text, which would
  // otherwise enable BdelOverNum at once.
  connect(CBnbooknum, &QComboBox::currentTextChanged, this, &TNbookDialog::CBnbooknumChange);
  connect(BdelOverNum, &QPushButton::clicked, this, &TNbookDialog::BdelOverNumClick);
  connect(Bsavenbook, &QPushButton::clicked, this, &TNbookDialog::BsavenbookClick);
  connect(Bup, &QPushButton::clicked, this, &TNbookDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TNbookDialog::BdownClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  connect(Ldelcan, &ui::ClickLabel::clicked, this, &TNbookDialog::LdelcanClick);
  connect(Ltuika, &ui::ClickLabel::clicked, this, &TNbookDialog::LtuikaClick);
  connect(Lconvert, &ui::ClickLabel::clicked, Pconvert, &QWidget::show);
  LX_NAME_CONTROLS(CBsort, Lnbooknum, Pnbookload, SGnbook, Bdelsel, Bdelall, BdelDupri, CBnbooknum, BdelOverNum,
                   Bsavenbook, Bup, Bdown, BBclose, Ldelcan, Ltuika, Lconvert);
}

// Returns the panel hidden. Number lookups and keyword searches both gather their results in
// LBkensakudata, and two buttons pass all or the selected lines on to the grid. Closing the panel
// only hides it, so the gathered lines are kept.
QWidget* TNbookDialog::BuildAddPanel() {
  Pzkensaku = new QFrame(this);
  Pzkensaku->setFrameShape(QFrame::Panel);
  auto* g = new QGridLayout(Pzkensaku);
  g->addWidget(new QLabel(QStringLiteral("新着データ追加"), Pzkensaku), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("蔵書番号で抽出"), Pzkensaku), 1, 0);
  Eznum = new QLineEdit(Pzkensaku);
  Eznum->setInputMethodHints(Qt::ImhDigitsOnly);
  g->addWidget(Eznum, 1, 1);
  Bznumreset = new QPushButton(QStringLiteral("リセット"), Pzkensaku);
  g->addWidget(Bznumreset, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("検索して抽出"), Pzkensaku), 2, 0);
  Ekensakukey = new QLineEdit(Pzkensaku);
  ui::SetHint(Ekensakukey, QStringLiteral("書名・シリーズ・著者・件名・分類・ISBN等で検索できます。"));
  g->addWidget(Ekensakukey, 2, 1);
  Bkensakureset = new QPushButton(QStringLiteral("リセット"), Pzkensaku);
  g->addWidget(Bkensakureset, 2, 2);
  LBkensakudata = new QListWidget(Pzkensaku);
  LBkensakudata->setSelectionMode(QAbstractItemView::MultiSelection);
  g->addWidget(LBkensakudata, 3, 0, 1, 3);
  Bznumtuika = new QPushButton(QStringLiteral("全てリストに追加"), Pzkensaku);
  BselkensakuADD = new QPushButton(QStringLiteral("選択データを追加"), Pzkensaku);
  ui::SetHint(Bznumtuika, QStringLiteral("重複の検査はしません。"));
  ui::SetHint(BselkensakuADD, QStringLiteral("重複の検査はしません。"));
  g->addWidget(Bznumtuika, 4, 0);
  g->addWidget(BselkensakuADD, 4, 1);
  Lresetall = new ui::ClickLabel(QStringLiteral("全て取り消し"), Pzkensaku);
  Lkensakudatareset = new ui::ClickLabel(QStringLiteral("選択を取り消し"), Pzkensaku);
  Lzkenclose = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Pzkensaku);
  g->addWidget(Lresetall, 5, 0);
  g->addWidget(Lkensakudatareset, 5, 1);
  g->addWidget(Lzkenclose, 5, 2);
  for (ui::ClickLabel* l : {Lresetall, Lkensakudatareset, Lzkenclose}) l->setLinkStyle();
  g->addWidget(new QLabel(QStringLiteral("追加を反映するには、このペネルを閉じて＜変更を保存＞をクリックして下さい。"),
                          Pzkensaku),
               6, 0, 1, 3);
  Pzkensaku->hide();

  ui::OnEnter(Eznum, [this] { EznumKeyPress(); });
  ui::OnEnter(Ekensakukey, [this] { EkensakukeyKeyPress(); });
  connect(Bznumreset, &QPushButton::clicked, this, [this] { Eznum->clear(); Eznum->setFocus(); });
  connect(Bkensakureset, &QPushButton::clicked, this, [this] { Ekensakukey->clear(); Ekensakukey->setFocus(); });
  connect(Bznumtuika, &QPushButton::clicked, this, &TNbookDialog::BznumtuikaClick);
  connect(BselkensakuADD, &QPushButton::clicked, this, &TNbookDialog::BselkensakuADDClick);
  connect(Lresetall, &ui::ClickLabel::clicked, this, &TNbookDialog::LresetallClick);
  connect(Lkensakudatareset, &ui::ClickLabel::clicked, this, &TNbookDialog::LkensakudataresetClick);
  connect(Lzkenclose, &ui::ClickLabel::clicked, Pzkensaku, &QWidget::hide);
  LX_NAME_CONTROLS(Pzkensaku, Eznum, Bznumreset, Ekensakukey, Bkensakureset, LBkensakudata, Bznumtuika,
                   BselkensakuADD, Lresetall, Lkensakudatareset, Lzkenclose);
  return Pzkensaku;
}

// Import and cancel start disabled until BconvertfileClick has a file. BconvertcanClick returns to
// this state, while the close link only hides the panel and keeps the path.
QWidget* TNbookDialog::BuildConvertPanel() {
  Pconvert = new QFrame(this);
  Pconvert->setFrameShape(QFrame::Panel);
  auto* g = new QGridLayout(Pconvert);
  g->addWidget(new QLabel(QStringLiteral("V3形式新着データインポート"), Pconvert), 0, 0, 1, 3);
  Bconvertfile = new QPushButton(QStringLiteral("V3形式新着ファイルを指定"), Pconvert);
  Econvertfile = new QLineEdit(Pconvert);
  Bconvertexe = new QPushButton(QStringLiteral("インポート開始"), Pconvert);
  Bconvertcan = new QPushButton(QStringLiteral("中止"), Pconvert);
  Bconvertexe->setEnabled(false);
  Bconvertcan->setEnabled(false);
  g->addWidget(Bconvertfile, 1, 0);
  g->addWidget(Econvertfile, 1, 1, 1, 2);
  g->addWidget(Bconvertexe, 2, 0);
  g->addWidget(Bconvertcan, 2, 1);
  Label13 = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Pconvert);
  Label13->setLinkStyle();
  g->addWidget(Label13, 2, 2);
  auto* note = new QLabel(QStringLiteral("V3形式の新着データは、OLDBASEGYO フォルダーの「新着」というファイルに記録されて"
                                         "います。\n他のコンピュータからコピーして指定することもできます。"),
                          Pconvert);
  g->addWidget(note, 3, 0, 1, 3);
  Pconvert->hide();
  connect(Bconvertfile, &QPushButton::clicked, this, &TNbookDialog::BconvertfileClick);
  connect(Bconvertexe, &QPushButton::clicked, this, &TNbookDialog::BconvertexeClick);
  connect(Bconvertcan, &QPushButton::clicked, this, &TNbookDialog::BconvertcanClick);
  connect(Label13, &ui::ClickLabel::clicked, Pconvert, &QWidget::hide);
  LX_NAME_CONTROLS(Pconvert, Bconvertfile, Econvertfile, Bconvertexe, Bconvertcan, Label13);
  return Pconvert;
}

QStringList TNbookDialog::AddLines() const {
  QStringList lines;
  for (int i = 0; i < LBkensakudata->count(); ++i) lines << LBkensakudata->item(i)->text();
  return lines;
}

// clearContents drops the cells but keeps the headings and the row count. A row whose first column
// is empty gets no items at all, which is why SGnbookClick checks for a null item.
void TNbookDialog::ShowGrid() {
  SGnbook->setUpdatesEnabled(false);
  SGnbook->clearContents();
  for (int r = 0; r < grid_.rows.size(); ++r) {
    const QStringList& row = grid_.rows[r];
    if (row[0].isEmpty()) continue;
    for (int c = 0; c < kNbookGridColumns; ++c) SGnbook->setItem(r, c, new QTableWidgetItem(row[c]));
  }
  SGnbook->setUpdatesEnabled(true);
}

// Common end of the edits to grid_: the caller changes grid_ first and passes the number of filled
// rows, which is shown as given. SortAndShow does not come here, so CBsortClick enables the save
// button itself.
void TNbookDialog::Changed(int filled) {
  ShowGrid();
  Lnbooknum->setText(QString::number(filled));
  Bsavenbook->setEnabled(true);
}

void TNbookDialog::ReportOverflow(bool overflow) {
  if (overflow) ui::ShowMessage(this, kNbookOverflowText);
}

// Fills list_ and leaves the grid alone; callers take a result above 0 as a sign that there is
// something to sort and show.
int TNbookDialog::LoadList() {
  Pnbookload->show();
  // Loading keeps the window's thread busy, so the note is painted at once; an ordinary update
  // would come only after it was hidden again.
  Pnbookload->repaint();
  const int n = LoadSintyakuList(list_);
  Pnbookload->hide();
  return n;
}

// Rebuilds grid_ from list_, so rows added, deleted or marked since the last load do not survive.
// LdelcanClick relies on this to undo deletions. The overflow message comes last, when the grid
// and the count are already up to date.
void TNbookDialog::SortAndShow(int order) {
  sorted_ = SortSintyakuList(list_.lines, order);
  const bool overflow = ShowSintyakuGrid(sorted_, OrderDescending(order), grid_);
  ShowGrid();
  Lnbooknum->setText(QString::number(grid_.FilledRows()));
  ReportOverflow(overflow);
}

// Loads only while the count label is empty or 0, so an activation with a filled grid keeps its
// unsaved edits.
void TNbookDialog::FormActivate() {
  if (mokuroku_.frame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
  if (Lnbooknum->text().isEmpty() || Lnbooknum->text() == u"0") {
    ui::WaitCursor wait;
    if (LoadList() > 0) SortAndShow(3);
  }
}

// Saving records the rows in the order shown, so a new order alone is a change that can be saved.
void TNbookDialog::CBsortClick() {
  SortAndShow(CBsort->currentIndex());
  Bsavenbook->setEnabled(true);
}

// The mark is kept in column 0 of grid_, so refreshing that one cell is enough and the grid need
// not be redrawn. Clicking an empty row finds no item to refresh.
void TNbookDialog::SGnbookClick(int row) {
  ToggleNbookMark(grid_, row);
  if (QTableWidgetItem* item = SGnbook->item(row, 0)) item->setText(grid_.rows[row][0]);
}

void TNbookDialog::BdelselClick() { Changed(DeleteMarkedRows(grid_)); }

// list_ keeps its lines, so LdelcanClick can bring the rows back until the change is saved.
void TNbookDialog::BdelallClick() {
  DeleteAllRows(grid_);
  Changed(0);
}

void TNbookDialog::LdelcanClick() { SortAndShow(CBsort->currentIndex()); }

// Starts again from list_ in order 0, with the box set to match, and removes the duplicates from
// that fresh grid. Changed then draws it a second time with the reduced count.
void TNbookDialog::BdelDupriClick() {
  ui::WaitCursor wait;
  CBsort->setCurrentIndex(0);
  SortAndShow(0);
  Changed(RemoveDuplicateRows(grid_));
}

void TNbookDialog::CBnbooknumChange() { BdelOverNum->setEnabled(true); }

// The grid is rebuilt in order 3 before it is cut, whatever order was shown. With 300 in the box,
// KeepNewestRows is asked for 300 rows, and the count it returns is displayed. The button then
// stays off until the text changes, so the same number is not applied twice in a row.
void TNbookDialog::BdelOverNumClick() {
  ui::WaitCursor wait;
  const int count = platform::FieldInt(CBnbooknum->currentText());
  CBsort->setCurrentIndex(3);
  SortAndShow(3);
  Changed(KeepNewestRows(grid_, count));
  BdelOverNum->setEnabled(false);
}

void TNbookDialog::BsavenbookClick() {
  int rc = 0;
  {
    ui::WaitCursor wait;
    rc = SaveSintyakuGrid(program_.session, grid_, list_);
  }
  // -999 means that another terminal is using the list. Both failures return before the reload and
  // leave the save button enabled, so the edits stay on screen for another try.
  if (rc == -999) {
    ui::ShowMessage(this, QStringLiteral("新着データが他の端末で使用中です。\nしばらくしてからやり直して下さい。"));
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("新着データを保存できませんでした！"));
    return;
  }
  Bsavenbook->setEnabled(false);
  ui::WaitCursor wait;
  // Reading the stored list back makes it the new base for sorting and for undoing deletions.
  // SortAndShow does not touch the save button, which therefore stays disabled.
  if (LoadList() > 0) {
    SortAndShow(CBsort->currentIndex());
  } else {
    // With nothing loaded SortAndShow is not called, so the old rows and the count are cleared
    // here.
    grid_ = NbookGrid{};
    ShowGrid();
    Lnbooknum->setText(QStringLiteral("0"));
  }
}

// Moves ten scroll steps and stops at the top: from 4 the result would be -6, so the bar goes to
// 0. FormGesture uses the same step.
void TNbookDialog::BupClick() {
  QScrollBar* bar = SGnbook->verticalScrollBar();
  bar->setValue(qMax(0, bar->value() - 10));
}

void TNbookDialog::BdownClick() {
  QScrollBar* bar = SGnbook->verticalScrollBar();
  bar->setValue(qMin(bar->maximum(), bar->value() + 10));
}

void TNbookDialog::LtuikaClick() {
  Pzkensaku->show();
  Eznum->setFocus();
}

// An empty field does nothing; other input is cleared at the end whether or not it was found. One
// number is looked up, so found[0] is its result.
void TNbookDialog::EznumKeyPress() {
  if (Eznum->text().isEmpty()) return;
  const int n = platform::FieldInt(Eznum->text());
  const QList<FoundMaterial> found = LookupMaterials({n});
  if (found[0].lookup != 1) {
    ui::ShowMessage(this, kNoBibliographyText);
  } else if (found[0].basicRead) {
    LBkensakudata->addItem(MakeNbookAddLine(found[0]));
  }
  Eznum->clear();
}

void TNbookDialog::EkensakukeyKeyPress() {
  QStringList lines = AddLines();
  const int before = int(lines.size());
  const int rc = SearchIndexByKeyword(Ekensakukey->text(), SearchTarget::AddList, lines);
  // The search appends to a copy of the current lines, so only the new tail goes into the list:
  // with 3 lines before and 5 after, items 3 and 4 are added.
  for (int i = before; i < lines.size(); ++i) LBkensakudata->addItem(lines[i]);
  if (rc <= 0) ui::ShowMessage(this, QStringLiteral("検索できませんでした！"));
  Ekensakukey->clear();
}

// AddLinesToGrid cuts this copy down to the lines that found no free row: with 5 lines and 2 free
// rows, 3 are reported and returned. Callers must use the result to keep those lines in the add
// list.
QStringList TNbookDialog::PutLines(QStringList lines) {
  AddLinesToGrid(grid_, lines);
  if (!lines.isEmpty())
    ui::ShowMessage(this, QStringLiteral("新着データの空き行がありません！\n追加できなかった %1 件は、リストに残しています。")
                              .arg(lines.size()));
  Changed(grid_.FilledRows());
  return lines;
}

void TNbookDialog::BznumtuikaClick() {
  const QStringList left = PutLines(AddLines());
  LBkensakudata->clear();
  LBkensakudata->addItems(left);
}

void TNbookDialog::BselkensakuADDClick() {
  QStringList chosen;
  QList<int> rows;
  // Walking up from the bottom gives descending positions: with rows 1 and 4 selected, rows holds
  // 4, 1, and taking out 4 leaves 1 where it was. chosen runs parallel, so chosen[k] is the text
  // at rows[k].
  for (int i = LBkensakudata->count() - 1; i >= 0; --i) {
    if (!LBkensakudata->item(i)->isSelected()) continue;
    chosen << LBkensakudata->item(i)->text();
    rows << i;
  }
  const QStringList left = PutLines(chosen);
  // The lines put into the grid leave the add list; those that found no row stay.
  for (int k = 0; k < rows.size(); ++k)
    if (!left.contains(chosen[k])) delete LBkensakudata->takeItem(rows[k]);
}

void TNbookDialog::LresetallClick() { LBkensakudata->clear(); }

void TNbookDialog::LkensakudataresetClick() {
  // Removes the selected lines themselves, not just their selection. Going backwards keeps the
  // positions still to be visited valid, and takeItem hands over ownership, hence the delete.
  for (int i = LBkensakudata->count() - 1; i >= 0; --i)
    if (LBkensakudata->item(i)->isSelected()) delete LBkensakudata->takeItem(i);
}

void TNbookDialog::BconvertfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("全て|*");
  const ui::FileChoice choice = ui::OpenFileDialog(this, o);
  if (!choice.ok) return;
  Econvertfile->setText(choice.path);
  Bconvertexe->setEnabled(true);
  Bconvertcan->setEnabled(true);
}

void TNbookDialog::BconvertexeClick() {
  int rc = 0;
  {
    ui::WaitCursor wait;
    // The path is read from the field and not from the file dialog, so a path edited by hand after
    // choosing is the one imported.
    rc = ConvertOldSintyaku(program_.session, Econvertfile->text());
  }
  ui::ShowMessage(this, SintyakuAddedText(rc));
  {
    ui::WaitCursor wait;
    // The list is loaded again whatever rc was, and when it has lines the grid is rebuilt from it,
    // replacing edits that were not saved.
    if (LoadList() > 0) SortAndShow(3);
  }
  BconvertcanClick();
}

void TNbookDialog::BconvertcanClick() {
  Econvertfile->clear();
  Bconvertexe->setEnabled(false);
  Bconvertcan->setEnabled(false);
  Pconvert->hide();
}

void TNbookDialog::FormGesture(int gesture) {
  QScrollBar* bar = SGnbook->verticalScrollBar();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiDown: bar->setValue(qMin(bar->maximum(), bar->value() + 10)); break;
    case ui::sgiUp: bar->setValue(qMax(0, bar->value() - 10)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, designSize_); break;
    default: break;
  }
}

}  // namespace lx::siryou

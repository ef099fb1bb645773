/*
 * Shows one block of check records from a chosen drive and lets the user filter, inspect, save and
 * print it. The drive box and the start button lead to BstartClick, which reads the medium's base
 * file and block list and then has ListCheckDetails fill SGdata through DetailCells. From there
 * the grid is the source: extraction copies matching rows from SGdata to SGdata2, the holding
 * summary takes its record address from the clicked row, and OutputCheckDetail writes the rows as
 * listed. Rows 1 to 1000 hold the records and row 0 stays blank, a rule shared by the code that
 * fills and reads the grids. The drive and block buffer belong to program_.medium, which the
 * program's other windows use too.
 */
#include "U_syousai.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CheckReports.h"
#include "inventory/ScanSession.h"
#include "platform/Drives.h"
#include "platform/ShellOpen.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/SyosiRecords.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/CellWidth.h"
#include "ui/HeaderFit.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WindowChecks.h"

namespace lx::ztenken {

// A code's position in the list is its value, because Entry looks texts up by index. With first at
// index 0, the first non-empty table line stands for code 1, the second for code 2. Empty lines
// are dropped before the prepend, so a blank line in the table takes up no code.
QStringList DetailCodeList(const QString& first, const QString& table) {
  QStringList lines;
  platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + table, lines);
  lines.removeAll(QString());
  lines.prepend(first);
  return lines;
}

namespace {
// The index of a heading is the column number used by DetailCells, the extraction and the output.
// Columns 0 to 22 carry data; the last two have blank headings and are not filled. A moved heading
// has to move in kWidths and DetailCells as well.
const QStringList kHeaders{"番号", "登録番号", "点検結果", "zfn", "zdn", "登録状況", "仮登録", "分類区分", "出版年", "資料種別",
                           "受入区分", "費目", "受入年", "月", "所属", "別置", "複本GR", "複番号", "所蔵設定", "送信", "除籍",
                           "貸出", "予約", "", ""};
const int kWidths[25] = {32, 60, 60, 27, 26, 65, 32, 64, 50, 74, 76, 77, 50, 23, 61, 63, 52, 33, 65, 32, 34, 63, 64, 65, 62};

// Turns a stored code into its text. A code outside the list takes the text at outside instead:
// class group 12 with outside 10 gives "10,不明". An empty list, or an outside that is itself out of
// range, gives an empty string, so a short code table cannot cause an index error.
QString Entry(const QStringList& list, int i, int outside = 0) {
  if (list.isEmpty()) return {};
  return i >= 0 && i < list.size() ? list[i] : list.value(outside);
}
// Columns narrower than their heading or their widest value are widened: "仮登録" and "複番号" need more
// than their design widths, and the status column its "0,通常".
void KeepWhole(QTableWidget* g) {
  ui::WidenColumnsToHeader(g);
  ui::KeepColumnFor(g, 20, QStringLiteral("0,通常"));
}
// Both grids get the same shape, so a row can be copied between them column by column. The 1010
// rows cover the blank row 0 and the 1000 records of a block. KeepWhole has to come after the
// design widths, which would otherwise undo its widening.
void SetupGrid(QTableWidget* g) {
  g->setColumnCount(25);
  g->setRowCount(1010);
  g->setHorizontalHeaderLabels(kHeaders);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < 25; ++c) g->setColumnWidth(c, kWidths[c]);
  KeepWhole(g);
}
// Cells without a value have no item at all, so a null item reads as an empty string. The callers
// use that emptiness as a test, for example to recognise an unregistered number.
QString Cell(const QTableWidget* g, int r, int c) {
  const QTableWidgetItem* it = g->item(r, c);
  return it ? it->text() : QString();
}
}  // namespace

TSyousaiDialog::TSyousaiDialog(CZtenken& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("点検データの詳細"));
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QStringLiteral("点検データには、個別館情報のほとんどが記録されています。集計して、登録資料の状況を分析する事ができます。"), this));
  auto* head = new QGridLayout;
  top->addLayout(head);
  CBdrive = new QComboBox(this);
  Bchdrive = new QPushButton(QStringLiteral("更新"), this);
  Bstart = new QPushButton(QStringLiteral("開始"), this);
  Bstart->setEnabled(false);
  head->addWidget(CBdrive, 0, 0);
  head->addWidget(Bchdrive, 0, 1);
  head->addWidget(Bstart, 0, 2);
  head->addWidget(new QLabel(QStringLiteral("表示するデータブロック："), this), 0, 3);
  CBtenkenlist = new QComboBox(this);
  CBtenkenlist->setEditable(true);
  // Wide enough for a block's entry whole ("123,LX4TENKEN.123").
  CBtenkenlist->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CBtenkenlist->setMinimumContentsLength(18);
  head->addWidget(CBtenkenlist, 0, 4);
  const QStringList caps{"ファイル作成年月日：", "最終点検年月日：", "開始番号：", "終了番号：", "収録データ数：", "",
                         "表示開始番号：", "表示終了番号："};
  // The array holds the addresses of the member pointers, so the loop below both creates the
  // labels and stores them in the members. Its order must match caps.
  QLabel** labels[] = {&Lmkdate, &Llasttenken, &Lstartnum, &Lendnum, &Lsyuurokusuu, &Lschoolname, &Lhstart, &Lhend};
  for (int i = 0; i < 8; ++i) {
    // Four pairs go on each grid row, caption in the even column and value in the odd one after
    // it. For i = 5 that is row 2, caption in column 2 and value in column 3.
    head->addWidget(new QLabel(caps[i], this), 1 + i / 4, (i % 4) * 2 == 0 ? 0 : (i % 4) * 2 - 1 + 1);
    *labels[i] = new QLabel(this);
    head->addWidget(*labels[i], 1 + i / 4, (i % 4) * 2 + 1);
  }
  auto* warning = new QLabel(QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。"), this);
  warning->setObjectName(QStringLiteral("Lhaitaexp"));
  warning->setStyleSheet(QStringLiteral("color: red;"));
  top->addWidget(warning);
  SGdata = new QTableWidget(this);
  SetupGrid(SGdata);
  top->addWidget(SGdata, 1);
  SGdata2 = new QTableWidget(this);
  SetupGrid(SGdata2);
  SGdata2->hide();
  top->addWidget(SGdata2, 1);
  auto* titleRow = new QHBoxLayout;
  QLabel** titles[] = {&Ltitle, &Lbunrui, &Lisbn, &Lzenkoku, &Lsyosiid};
  const QStringList titleCaps{"タイトル：", "分類番号：", "ISBN：", "全国書誌番号：", "書誌D ："};
  for (int i = 0; i < 5; ++i) {
    titleRow->addWidget(new QLabel(titleCaps[i], this));
    *titles[i] = new QLabel(this);
    titleRow->addWidget(*titles[i], i == 0 ? 2 : 1);
  }
  top->addLayout(titleRow);
  auto* buttons = new QHBoxLayout;
  Bselsyousai = new QPushButton(QStringLiteral("抽出パネルを表示"), this);
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), this);
  Bprint = new QPushButton(QStringLiteral("印　刷"), this);
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Bselsyousai, Bfile, Bprint, CBpre, close}) buttons->addWidget(w);
  auto* Ldownmacro = new QPushButton(QStringLiteral("印刷用マクロのダウンロード"), this);
  Ldownmacro->setObjectName(QStringLiteral("Ldownmacro"));
  Ldownmacro->setFlat(true);
  buttons->addWidget(Ldownmacro);
  connect(Ldownmacro, &QPushButton::clicked, this,
          [this] { platform::OpenAddress(PrintWorkbookDownloadAddress(program_.session.spreadsheet)); });
  top->addLayout(buttons);

  // Extraction panel.
  // It lies over the dialog, outside its layout: it can be dragged, made small and closed.
  Psel = new QFrame(this);
  Psel->setFrameShape(QFrame::Panel);
  Psel->setAutoFillBackground(true);
  auto* pv = new QVBoxLayout(Psel);
  auto* caption = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("複数の条件で、点検データを抽出"), Psel);
  // Mouse presses on the title pass through to the panel beneath, so the panel can also be dragged
  // by its caption text.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  Lpclose = new QPushButton(QStringLiteral("このパネルを最小化"), Psel);
  Lpresize = new QPushButton(QStringLiteral("パネルを再表示"), Psel);
  BcloseP = new QPushButton(QStringLiteral("×"), Psel);
  for (QPushButton* b : {Lpclose, Lpresize}) b->setFlat(true);
  Lpresize->hide();
  caption->addWidget(title);
  caption->addStretch(1);
  for (QPushButton* b : {Lpclose, Lpresize, BcloseP}) caption->addWidget(b);
  pv->addLayout(caption);
  selBody_ = new QWidget(Psel);
  pv->addWidget(selBody_, 1);
  auto* pg = new QGridLayout(selBody_);
  QWidget* body = selBody_;  // the lists and buttons below
  // These lists serve twice: as the choices of the filter lists and as the texts DetailCells
  // writes into the grid. The extraction compares whole cell texts, so both uses have to draw on
  // the same strings, and the order of each list fixes which code gets which text.
  touroku_ = {"未登録", "1,登録", "2,除籍", "3,不明", "4,破棄・廃棄"};
  kari_ = {"0,通常", "仮登録"};
  siryou_ = DetailCodeList(QStringLiteral("0:不明"), QStringLiteral("SIRYOU.csv"));
  usyubetu_ = DetailCodeList(QStringLiteral("0:不明"), QStringLiteral("SYUBETU.csv"));
  himoku_ = DetailCodeList(QStringLiteral("0:不明"), QStringLiteral("HIMOKU.csv"));
  bunrui_ = {"0,総記", "1,哲学", "2,歴史", "3,社会", "4,自然", "5,技術", "6,産業", "7,芸術", "8,言語", "9,文学", "10,不明"};
  betu_ = DetailCodeList(QStringLiteral("0:未設定"), QStringLiteral("BETU.csv"));
  syozoku_ = DetailCodeList(QStringLiteral("0a:開架"), QStringLiteral("KYOUKA.csv"));
  // The shelf list has two fixed entries before the table's own lines: location 0 is "0a:開架", 1 is
  // "0b:閉架", and the first line of KYOUKA.csv answers to location 2.
  syozoku_.insert(1, QStringLiteral("0b:閉架"));
  tenken_ = {"未点検", "点検済", "点検異状"};
  yoyaku_ = {"0,なし", "1,あり", "2,保留"};
  kasi_ = {"0,未貸出", "1,貸出中", "2,予約あり", "3,予約保留"};
  syozou_ = {"0,非公開", "1,表示", "2,閲覧", "3,貸出"};
  const QStringList listCaps{"登録状態：", "仮登録：", "資料種別：", "受入区分：", "費目：", "分類区分：", "別置：",
                             "開架・閉架・教科：", "点検結果：", "予約状態：", "貸出状態：", "WEB所蔵設定："};
  // listCaps, values and names run in parallel, twelve entries each. A filter added or moved in
  // one has to be changed in the other two, and the loop bound with them.
  const QStringList* values[] = {&touroku_, &kari_, &siryou_, &usyubetu_, &himoku_, &bunrui_, &betu_, &syozoku_, &tenken_, &yoyaku_, &kasi_, &syozou_};
  // Each list and its edit box are named after what they filter ("LBtouroku", "Etouroku").
  const char* const names[] = {"touroku", "kari",    "siryou", "usyubetu", "himoku", "bunrui",
                               "betu",    "syozoku", "tenken", "yoyaku",   "kasi",   "syozou"};
  for (int i = 0; i < 12; ++i) {
    auto* col = new QVBoxLayout;
    col->addWidget(new QLabel(listCaps[i], body));
    auto* lb = new QListWidget(body);
    lb->setObjectName(QStringLiteral("LB") + QLatin1String(names[i]));
    lb->addItems(*values[i]);
    auto* e = new QLineEdit(body);
    e->setObjectName(QLatin1Char('E') + QLatin1String(names[i]));
    col->addWidget(lb);
    col->addWidget(e);
    lists << lb;
    edits << e;
    // Six filters stand side by side in two rows: i = 7 lands in grid row 2, column 1. Row 3 is
    // left for the buttons and the match count.
    pg->addLayout(col, 1 + i / 6, i % 6);
    // The edit box is captured by value, so each list writes to its own box. Ballreset and Bselexe
    // do not exist yet at this point; they are reached through this when a click arrives, after
    // the constructor has created them.
    connect(lb, &QListWidget::itemClicked, this, [this, e](QListWidgetItem* item) {
      if (!item) return;
      e->setText(item->text());
      Ballreset->setEnabled(true);
      Bselexe->setEnabled(true);
    });
  }
  Bselexe = new QPushButton(QStringLiteral("抽出実行"), body);
  Ballreset = new QPushButton(QStringLiteral("全て解除"), body);
  Lselnum = new QLabel(body);
  pg->addWidget(Bselexe, 3, 0);
  pg->addWidget(Ballreset, 3, 1);
  pg->addWidget(new QLabel(QStringLiteral("抽出数："), body), 3, 2);
  pg->addWidget(Lselnum, 3, 3);
  pg->addWidget(new QLabel(QStringLiteral("（１ブロック内での抽出です。）"), body), 3, 4, 1, 2);
  // Nothing has been chosen yet, so there is nothing to extract or reset. A click in one of the
  // lists enables both buttons.
  Bselexe->setEnabled(false);
  Ballreset->setEnabled(false);
  Psel->resize(900, 420);
  Psel->move(20, 80);
  Psel->hide();
  ui::DragWithMouse(Psel);
  // It floats over the header figures and the grids while the conditions are chosen; made small by its own
  // link, or dragged aside, it shows the extraction under it.
  ui::MarkLiesOver(Psel, {QStringLiteral("Lmkdate"), QStringLiteral("Llasttenken"), QStringLiteral("Lstartnum"),
                          QStringLiteral("Lendnum"), QStringLiteral("Lsyuurokusuu"), QStringLiteral("Lschoolname"),
                          QStringLiteral("Lhstart"), QStringLiteral("Lhend"), QStringLiteral("Lhaitaexp"),
                          QStringLiteral("SGdata"), QStringLiteral("SGdata2")});
  connect(Lpclose, &QPushButton::clicked, this, &TSyousaiDialog::LpcloseClick);
  connect(Lpresize, &QPushButton::clicked, this, &TSyousaiDialog::LpresizeClick);
  connect(BcloseP, &QPushButton::clicked, this, &TSyousaiDialog::BclosePClick);

  // The activated signal comes from the user's choice only, not from setCurrentText, so a drive
  // passed in through SetDriveText does not call onDriveChosen back. The choice sets the Current
  // role here; the Detail role, from which the blocks are read, follows in BstartClick.
  connect(CBdrive, &QComboBox::activated, this, [this] {
    Bstart->setEnabled(true);
    if (CBdrive->currentText().isEmpty()) return;
    program_.medium.setDrive(tenken::DriveRole::Current, CBdrive->currentText()[0]);
    if (onDriveChosen) onDriveChosen(CBdrive->currentText());
  });
  connect(Bchdrive, &QPushButton::clicked, this, [this] {
    CBdrive->clear();
    for (QChar c : platform::PresentDriveLetters()) CBdrive->addItem(QString(c) + QLatin1Char(':'));
  });
  connect(Bstart, &QPushButton::clicked, this, &TSyousaiDialog::BstartClick);
  connect(CBtenkenlist, &QComboBox::activated, this, &TSyousaiDialog::CBtenkenlistChange);
  connect(SGdata, &QTableWidget::cellClicked, this, [this](int row, int) { SGdataClick(row); });
  // Opens or closes the extraction depending on whether the panel is visible, not on the button's
  // text, so it also works after the panel was closed by its own ×. Either way the earlier results
  // are cleared and their grid hidden.
  connect(Bselsyousai, &QPushButton::clicked, this, [this] {
    SGdata2->clearContents();
    const bool show = !Psel->isVisible();
    Psel->setVisible(show);
    SGdata2->setVisible(false);
    if (show) Psel->raise();
    Bselsyousai->setText(show ? QStringLiteral("抽出を終了") : QStringLiteral("抽出パネルを表示"));
  });
  connect(Bselexe, &QPushButton::clicked, this, &TSyousaiDialog::BselexeClick);
  connect(Ballreset, &QPushButton::clicked, this, &TSyousaiDialog::BallresetClick);
  connect(Bfile, &QPushButton::clicked, this, &TSyousaiDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TSyousaiDialog::BprintClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TSyousaiDialog::FormActivate);
  resize(960, 640);
  // The scaler is handed the current size, so the resize has to come before it.
  scaler_ = new ui::FormScaler(this, size());
  connect(scaler_, &ui::FormScaler::ExitResize, this, &TSyousaiDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(Bstart, CBtenkenlist, SGdata, SGdata2, Bselsyousai, Bfile, Bprint, CBpre, Psel, Lpclose, Lpresize,
                   BcloseP, Bselexe, Ballreset, Lselnum);
  LX_NAME_CONTROLS(Lmkdate, Llasttenken, Lstartnum, Lendnum, Lsyuurokusuu, Lschoolname, Lhstart, Lhend);
  LX_NAME_CONTROLS(Ltitle, Lbunrui, Lisbn, Lzenkoku, Lsyosiid);
  LX_NAME_CONTROLS(CBdrive, Bchdrive);
}

// Made small the panel keeps only its caption line.
void TSyousaiDialog::LpcloseClick() {
  selBody_->hide();
  Psel->resize(Psel->width(), 52);
  Lpclose->hide();
  Lpresize->show();
}

void TSyousaiDialog::LpresizeClick() {
  selBody_->show();
  // The height is the one the constructor gave the panel. The width is left alone, so it survives
  // being made small and shown again.
  Psel->resize(Psel->width(), 420);
  Lpresize->hide();
  Lpclose->show();
}

void TSyousaiDialog::BclosePClick() { Psel->hide(); }

// The grids are rescaled from the design widths in kWidths rather than from their present widths.
// KeepWhole runs again afterwards, because newly set widths may be too narrow for the headings.
void TSyousaiDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  const QList<int> widths(std::begin(kWidths), std::end(kWidths));
  for (QTableWidget* g : {SGdata, SGdata2}) {
    ui::RescaleGrid(g, QSize(930, 325), widths, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
    KeepWhole(g);
  }
}

// Puts the viewer back to an empty state while keeping the drive choice, and rereads the drive
// letters because media may have been plugged in or removed. onOpen comes last, so whatever the
// program applies there acts on the cleared window.
void TSyousaiDialog::FormActivate() {
  const QString keep = CBdrive->currentText();
  CBdrive->clear();
  for (QChar c : platform::PresentDriveLetters()) CBdrive->addItem(QString(c) + QLatin1Char(':'));
  // The box is not editable, so this only selects a letter that is in the list. If the earlier
  // drive is gone, the call changes nothing and the selection made while filling the list stays.
  CBdrive->setCurrentText(keep);
  for (QLabel* l : {Lmkdate, Llasttenken, Lstartnum, Lendnum, Lsyuurokusuu, Lschoolname, Lhstart, Lhend}) l->clear();
  SGdata->clearContents();
  SGdata2->clearContents();
  Psel->hide();
  if (onOpen) onOpen();
}

void TSyousaiDialog::SetDriveText(const QString& text) {
  // setCurrentText ignores a text that a non-editable box does not contain, so a missing drive is
  // added first.
  if (CBdrive->findText(text) < 0) CBdrive->addItem(text);
  CBdrive->setCurrentText(text);
}

// The entries must have the form "number,file name", because CBtenkenlistChange splits the chosen
// one at its comma. They come from BstartClick or, through the main window, from the scanning
// dialog.
void TSyousaiDialog::SetBlockChoices(const QStringList& entries) {
  CBtenkenlist->clear();
  CBtenkenlist->addItems(entries);
}

// Loads the medium in two steps: the base file fills the header labels, then the block list fills
// the block box and the first block is shown. A failed step reports its reason and ends the load
// there. The button goes off at once and comes back when a drive is picked again.
void TSyousaiDialog::BstartClick() {
  Bstart->setEnabled(false);
  const QString t = CBdrive->currentText();
  if (t.isEmpty()) return;
  tenken::CheckMedium& m = program_.medium;
  m.setDrive(tenken::DriveRole::Detail, t[0]);
  QStringList lines;
  const int read = tenken::ReadMediumText(platform::MapPath(tenken::MediumPath(t[0], tenken::kCheckBaseFile)), lines);
  if (read != 0) {
    ui::ShowMessage(this, read == -2 ? tenken::MediumFileTooLargeText(tenken::kCheckBaseFile)
                                     : QStringLiteral("tenkenbase.txt ファイルが見つかりません！"));
    return;
  }
  QString number, name;
  bool school = false;
  // The first field tells what a line holds, and lines may come in any order. A line with the
  // fields 3, 1 and 5000 puts 1 in Lstartnum and 5000 in Lendnum. Lines with fewer than two fields
  // are passed over, and kinds that need a third field check for it before reading it.
  for (const QString& l : lines) {
    const QStringList f = tenken::SplitFields(l);
    if (l.isEmpty() || f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) Lmkdate->setText(f[1]);
    // The comma operators make the three assignments one statement, so all of them depend on the
    // condition.
    if (f[0] == QLatin1String("1") && f.size() >= 3) number = f[1], name = f[2], school = true;
    if (f[0] == QLatin1String("3") && f.size() >= 3) Lstartnum->setText(f[1]), Lendnum->setText(f[2]);
    if (f[0] == QLatin1String("5") && f.size() >= 3) Lsyuurokusuu->setText(f[1]);
    if (f[0] == QLatin1String("10")) Llasttenken->setText(f[1]);
  }
  Lschoolname->setText(school ? number + QLatin1Char(':') + name : QStringLiteral(":"));
  QList<int> blocks;
  QStringList blockLines;
  const int blockRead = tenken::ReadCheckBlockList(t[0], blocks, &blockLines);
  if (blockRead != 0) {
    CBtenkenlist->clear();
    ui::ShowMessage(this, blockRead == -2 ? tenken::MediumFileTooLargeText(tenken::kCheckBlockList)
                                          : QStringLiteral("tenkenentory.txt ファイルが見つかりません！"));
    return;
  }
  QStringList entries;
  // The line's own text is used for both halves: "123" becomes "123,LX4TENKEN.123".
  for (const QString& l : blockLines) entries << l + QLatin1Char(',') + tenken::kCheckBlockPrefix + l;
  SetBlockChoices(entries);
  if (entries.isEmpty()) {
    ui::ShowMessage(this, tenken::kNoBlocksText);
    return;
  }
  CBtenkenlist->setCurrentIndex(0);
  // The list is known to have entries here, and blocks.first() counts on ReadCheckBlockList
  // filling blocks whenever it fills blockLines. Block k covers the numbers k * 1000 + 1 to k *
  // 1000 + 1000, so block 3 is 3001 to 4000.
  const int k = blocks.first();
  Lhstart->setText(QString::number(k * 1000 + 1));
  Lhend->setText(QString::number(k * 1000 + 1000));
  // Setting the index in code does not emit activated, so the first block has to be listed by a
  // direct call.
  ListCheckDetails(k);
  Bselsyousai->setEnabled(true);
}

// The holding summary belongs to a row of the block shown before, so it is cleared first. The box
// is editable; a text that does not split into exactly two parts at the comma is refused, and the
// grid keeps what it had.
void TSyousaiDialog::CBtenkenlistChange() {
  for (QLabel* l : {Ltitle, Lbunrui, Lisbn, Lzenkoku, Lsyosiid}) l->clear();
  const QStringList parts = CBtenkenlist->currentText().split(QLatin1Char(','));
  if (parts.size() != 2) {
    ui::ShowMessage(this, QStringLiteral("点検データリストが不正です！"));
    return;
  }
  const int k = parts[0].toInt();
  Lhstart->setText(QString::number(k * 1000 + 1));
  Lhend->setText(QString::number(k * 1000 + 1000));
  ListCheckDetails(k);
}

// The index in c is the grid column. An unregistered record, marked by a negative placeFile, gets
// only its row number and "未登録". Its empty columns 1, 3 and 4 matter: OutputCheckDetail skips a
// row without column 1, and ShowHoldingSummary refuses one without 3 and 4.
QStringList TSyousaiDialog::DetailCells(int k, int i, const tenken::CheckRecord& r) const {
  QStringList c(25);
  c[0] = QString::number(i + 1);
  if (r.placeFile < 0) {
    c[5] = QStringLiteral("未登録");
    return c;
  }
  // i counts from 0 while numbers count from 1: record 4 of block 2 is shown in row 5 with number
  // 2005.
  c[1] = QString::number(k * 1000 + i + 1);
  c[2] = r.checkMark > 0 ? QStringLiteral("点検済") : QStringLiteral("未点検");
  c[3] = QString::number(r.placeFile);
  c[4] = QString::number(r.placeRecord);
  c[5] = Entry(touroku_, r.registration, 1);
  // Both 0 and 1 leave the cell blank; other values are shown as provisional.
  c[6] = r.provisional == 0 || r.provisional == 1 ? QString() : QStringLiteral("仮登録");
  c[7] = Entry(bunrui_, r.classGroup, 10);
  c[8] = QString::number(r.publicationYear);
  c[9] = Entry(siryou_, r.materialKind);
  c[10] = Entry(usyubetu_, r.acceptKind);
  c[11] = Entry(himoku_, r.budgetItem);
  c[12] = QString::number(r.acceptYear);
  c[13] = QString::number(r.acceptMonth);
  c[14] = Entry(syozoku_, r.location);
  c[15] = Entry(betu_, r.separateShelf);
  c[16] = QString::number(r.copyGroup);
  c[17] = QString::number(r.copyNumber);
  c[18] = Entry(syozou_, r.webLevel);
  c[19] = QString::number(r.webSent);
  c[20] = r.statusMark == 1 ? QStringLiteral("1,除籍") : r.statusMark == 2 ? QStringLiteral("2,不明") : QStringLiteral("0,通常");
  c[21] = Entry(kasi_, r.loanState);
  c[22] = Entry(yoyaku_, r.reserveState);
  return c;
}

// Reads the block from the Detail drive and takes the records from the medium's own buffer. If the
// count read is not a full block, the grid stays empty. The result is 0 on both paths, so it does
// not tell a caller whether anything was listed.
int TSyousaiDialog::ListCheckDetails(int k) {
  SGdata->clearContents();
  tenken::CheckMedium& m = program_.medium;
  if (m.ReadCheckBlock(k, tenken::DriveRole::Detail) != tenken::kCheckRecordsPerBlock) return 0;
  for (int i = 0; i < tenken::kCheckRecordsPerBlock; ++i) {
    const QStringList c = DetailCells(k, i, m.block[i]);
    // Only the columns with data are visited, and empty texts get no item, which Cell reads back
    // as empty. The table takes ownership of the items, and clearContents deletes them before the
    // next block.
    for (int col = 0; col < 23; ++col)
      if (!c[col].isEmpty()) SGdata->setItem(i + 1, col, new QTableWidgetItem(c[col]));
  }
  return 0;
}

// Looks up the record by the file and record numbers in columns 3 and 4 of the clicked row and
// spreads its fields over the labels. Row 0 and unregistered rows have no address and give -1, as
// does a failed read or a record without a title field.
int TSyousaiDialog::ShowHoldingSummary(int row) {
  for (QLabel* l : {Ltitle, Lbunrui, Lisbn, Lzenkoku, Lsyosiid}) l->clear();
  const QString f = Cell(SGdata, row, 3), r = Cell(SGdata, row, 4);
  if (f.isEmpty() || r.isEmpty()) return -1;
  QString text;
  if (store::ReadLsyosiRecord(f.toInt(), r.toInt(), text) != 0) return -1;
  bool title = false;
  const QString mark = QStringLiteral(",$");
  qsizetype at = text.indexOf(mark);
  // A field runs from one ",$" to the next: a tag character, then the value. In ",$Tabc,$b913,$"
  // the first mark is at 0 and the next at 6, so the tag is T and the value the 3 characters from
  // position 3. The last mark only closes the field before it.
  while (at >= 0) {
    const qsizetype next = text.indexOf(mark, at + 2);
    if (next < 0) break;
    // Two marks in a row have no tag character between them and are passed over.
    if (next > at + 2) {
      QString v = text.mid(at + 3, next - at - 3);
      switch (text[at + 2].unicode()) {
        case 'T':
          // The leading 1 is replaced by a blank rather than removed, so the title keeps its
          // length.
          if (v.startsWith(QLatin1Char('1'))) v[0] = QLatin1Char(' ');
          Ltitle->setText(v);
          title = true;
          break;
        case 'b': Lbunrui->setText(v); break;
        case 'i': Lisbn->setText(v); break;
        case 'L': Lzenkoku->setText(v); break;
        case 'Q': Lsyosiid->setText(v); break;
        default: break;
      }
    }
    at = next;
  }
  return title ? 0 : -1;
}

void TSyousaiDialog::SGdataClick(int row) { ShowHoldingSummary(row); }

// A row is taken when every filled-in condition equals the whole text of some cell in columns 2 to
// 22. With no condition at all the loop does not run and the count is 0. matches serves as both
// the count and the target row, so results start in row 1 as in SGdata.
void TSyousaiDialog::BselexeClick() {
  SGdata2->clearContents();
  SGdata2->show();
  int matches = 0;
  bool any = false;
  for (QLineEdit* e : edits) any = any || !e->text().isEmpty();
  for (int r = 1; r <= 1000 && any; ++r) {
    bool ok = true;
    for (QLineEdit* e : edits) {
      if (e->text().isEmpty()) continue;
      bool found = false;
      for (int c = 2; c <= 22 && !found; ++c) found = Cell(SGdata, r, c) == e->text();
      ok = ok && found;
    }
    if (!ok) continue;
    ++matches;
    SGdata2->setItem(matches, 0, new QTableWidgetItem(QString::number(matches)));
    for (int c = 1; c <= 22; ++c) SGdata2->setItem(matches, c, new QTableWidgetItem(Cell(SGdata, r, c)));
  }
  Lselnum->setText(QString::number(matches));
}

void TSyousaiDialog::BallresetClick() {
  for (QLineEdit* e : edits) e->clear();
  Lselnum->clear();
  Bselexe->setEnabled(false);
  SGdata2->clearContents();
  SGdata2->hide();
}

// Modes 0 and 1 put a line "1,mode" before the report, which BprintClick uses to pass on the
// preview choice; BfileClick passes 9 and so gets the report alone. Since + binds tighter than <<,
// each joined text is one line, such as the creation and last-check dates with their captions.
int TSyousaiDialog::OutputCheckDetail(const QString& path, int mode) {
  QStringList lines;
  if (mode < 2) lines << QStringLiteral("1,") + QString::number(mode);
  lines << QStringLiteral("蔵書点検データ詳細,") + program_.startDate << QStringLiteral("  ")
        << QStringLiteral("作業ファイル作成日：,") + Lmkdate->text() + QStringLiteral(",最終点検日時：,") + Llasttenken->text()
        << QStringLiteral("  ") << QStringLiteral("点検データファイル名,") + CBtenkenlist->currentText() << QStringLiteral("  ");
  // The header row, then every registered number of the block: an unregistered one (no number in column 1)
  // is passed over, and the numbers after it are still listed.
  for (int r = 0; r <= 1000; ++r) {
    const QString number = r == 0 ? kHeaders[1] : Cell(SGdata, r, 1);
    if (number.isEmpty()) continue;
    QString line = r == 0 ? kHeaders[0] : Cell(SGdata, r, 0);
    // Row 0 takes its texts from kHeaders because the grid's own row 0 is blank. The cells from
    // column 1 on go through PrintCell before they are joined with commas.
    for (int c = 1; c <= 22; ++c) line += QLatin1Char(',') + PrintCell(r == 0 ? kHeaders[c] : Cell(SGdata, r, c));
    lines << line;
  }
  return SaveReport(path, lines);
}

void TSyousaiDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  // A cancelled dialog ends here without a message.
  if (!c.ok || c.path.isEmpty()) return;
  if (OutputCheckDetail(c.path, 9) != 0) ui::ShowMessage(this, kSaveFailedText);
  else ui::ShowMessage(this, c.path + kSavedSuffix);
}

void TSyousaiDialog::BprintClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = OutputCheckDetail(kTenkenPrintDataPath, CBpre->isChecked() ? 1 : 0);
  // Override cursors are stacked, so this one is taken off before either a message or the workbook
  // appears.
  QApplication::restoreOverrideCursor();
  if (r != 0) {
    ui::ShowMessage(this, kPrintDataFailedText + QString::number(r));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kTenkenWorkbook, program_.session.spreadsheet);
}

}  // namespace lx::ztenken

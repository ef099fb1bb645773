/*
 * Builds and runs the window that works through a stock-check medium step by step. Choosing a
 * drive and pressing start reads the medium's base data, the tally then counts it into `current`
 * and the list of missing items, and a second medium can be tallied into `previous` so that the
 * two missing lists can be compared. The tally puts its list into `results.working`, which paging,
 * list reports and the write-back to the collection all read together with `pageStart`. The steps
 * depend on each other, so each handler enables the buttons of the next step once its own has
 * succeeded. Drives are passed on through roles of the program's one medium object, which each
 * step sets before it reads.
 */
#include "U_kekka.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "CheckReports.h"
#include "inventory/CheckWriteBack.h"
#include "inventory/ScanSession.h"
#include "U_syousai.h"
#include "platform/Drives.h"
#include "platform/ShellOpen.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::ztenken {

using tenken::BackupSyosiFiles;
using tenken::CheckStateMode;
using tenken::RecordCheckResults;
using tenken::RecordOutcome;
using tenken::SetCheckState;
using tenken::kBackupFailedText;
using tenken::kRecordedText;
using tenken::kRecordFailuresText;
using tenken::kRecordFoundQuestion;
using tenken::kRecordMissingQuestion;
using tenken::kRecordQuestionCaption;

namespace {
// Shows the wait cursor for the life of a scope. The handlers open a block of their own around the
// slow call so that the cursor is restored before a message box appears, on early returns as well.
// Qt stacks override cursors, so each set needs its own restore.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
QPushButton* Button(const QString& text, QWidget* parent) { return new QPushButton(text, parent); }
// A tally's result: false, with the message shown, when the block list or the blocks are missing.
bool TallyCounted(QWidget* window, int r) {
  // -1 and -2 are the two results that stop the caller. Other values count as a finished tally, so
  // a new failure code has to be added here to be noticed.
  if (r == -1) ui::ShowMessage(window, tenken::kNoBlockListText);
  if (r == -2) ui::ShowMessage(window, tenken::kNoBlocksText);
  return r != -1 && r != -2;
}
// A drive list with its "更新" button beside it, as a row of `layout`.
void AddDriveRow(QBoxLayout* layout, QWidget* parent, QComboBox*& box, QPushButton*& refresh) {
  // `box` and `refresh` are references to the dialog's pointer members, so the call assigns them.
  // They are unset before it, and signals can be connected only afterwards.
  auto* row = new QHBoxLayout;
  box = new QComboBox(parent);
  refresh = Button(QStringLiteral("更新"), parent);
  row->addWidget(box);
  row->addWidget(refresh);
  layout->addLayout(row);
}
const QString kNoDataText = QStringLiteral("該当するデータはありません。");
// Indexed by `results.processing`: 0 on opening, 1 for the tally, 2 for the open comparison panel
// and 3 + kind for a comparison. Kind 2 therefore gives entry 5, "結果照合･今回発見". Keep the order in
// step with CompareClick.
const QString kProcessingCaptions[6] = {QStringLiteral("現在の処理内容"), QStringLiteral("点検結果集計"),
                                        QStringLiteral("点検結果照合"), QStringLiteral("結果照合･連続不明"),
                                        QStringLiteral("結果照合･今回不明"), QStringLiteral("結果照合･今回発見")};

// The unscaled column widths, 630 pixels together. The constructor applies them as they are and
// ResizeKit1ExitResize passes them on as the base for scaling.
const int kGridWidths[10] = {40, 68, 181, 51, 73, 60, 61, 32, 32, 32};
}  // namespace

// Lays the labels out in a grid of four columns, with `r` running down the rows, and then gives
// the value labels their object names. The caller owns `panel`; the labels and the layout are its
// children and go with it. Both sets of figures are built here, told apart by `suffix` alone.
FigurePanel::FigurePanel(QFrame* panel, const QString& title, const QString& suffix) : frame(panel) {
  auto* g = new QGridLayout(panel);
  auto label = [panel](const QString& text = QString()) { return new QLabel(text, panel); };
  int r = 0;
  g->addWidget(label(title), r++, 0, 1, 2);  // columns 2 and 3 of the title line are free for a link
  g->addWidget(label(QStringLiteral("点検作業ファイル作成年月日：")), r, 0, 1, 2);
  g->addWidget(makeDate = label(), r++, 2, 1, 2);
  g->addWidget(label(QStringLiteral("最終点検日時：")), r, 0, 1, 2);
  g->addWidget(lastCheck = label(), r++, 2, 1, 2);
  const QString singles[4] = {QStringLiteral("蔵書総数："), QStringLiteral("貸出中："), QStringLiteral("点検総数："),
                              QStringLiteral("総不明数：")};
  QLabel** singleLabels[4] = {&total, &lent, &checked, &missing};
  // The pointer array lets one loop create the four single figures and store each in its member.
  // Text and pointer are paired by index, so both arrays must keep the same order.
  for (int i = 0; i < 4; ++i) {
    g->addWidget(label(singles[i]), r, 0);
    g->addWidget(*singleLabels[i] = label(), r, 1);
    if (i == 0) g->addWidget(label(QStringLiteral("(点検対象数)")), r, 2, 1, 2);
    ++r;
  }
  g->addWidget(label(QStringLiteral("総数")), r, 1);
  g->addWidget(label(QStringLiteral("点検数")), r, 2);
  g->addWidget(label(QStringLiteral("不明数")), r++, 3);
  const QString names[5] = {QStringLiteral("開架："), QStringLiteral("閉架："), QStringLiteral("教科："),
                            QStringLiteral("除籍："), QStringLiteral("未登録：")};
  for (int i = 0; i < 5; ++i, ++r) {
    g->addWidget(label(names[i]), r, 0);
    for (int c = 0; c < 3; ++c) g->addWidget(rows[i][c] = label(), r, 1 + c);
  }
  // The label is still created, so that the 5 by 3 array holds no unset pointer and the naming
  // loop below can run over all of it.
  rows[4][2]->hide();  // the unregistered numbers have no missing count
  const auto name = [&suffix](QLabel* l, const QString& n) { l->setObjectName(n + suffix); };
  name(makeDate, QStringLiteral("Lsakusei"));
  name(lastCheck, QStringLiteral("Lsaisyuu"));
  name(total, QStringLiteral("Lzousyo"));
  name(lent, QStringLiteral("Lkasidasi"));
  name(checked, QStringLiteral("Ltenken"));
  name(missing, QStringLiteral("Lhumei"));
  const QString rowNames[5] = {QStringLiteral("Lkaika"), QStringLiteral("Lheika"), QStringLiteral("Lkyouka"),
                               QStringLiteral("Lzyoseki"), QStringLiteral("Lmitouroku")};
  const QString columnNames[3] = {QStringLiteral("sou"), QStringLiteral("ten"), QStringLiteral("humei")};
  // The name is row, column, then suffix: row 1, column 2 of the set "2" becomes "Lheikahumei2".
  for (int i = 0; i < 5; ++i)
    for (int c = 0; c < 3; ++c) name(rows[i][c], rowNames[i] + columnNames[c]);
  g->addWidget(label(QStringLiteral("（除籍は上記集計と重複します。）")), r, 0, 1, 4);
  // Mouse presses on the texts fall through to the frame, so a panel that can be dragged can be
  // taken hold of anywhere on its labels. This has to come after the last label is made, since it
  // covers just the labels that exist now.
  for (QLabel* l : panel->findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Copies one set of figures into the labels. The two dates are taken as they stand and the counts
// go through MakeFigureTexts. The unregistered row is filled separately because it has two values,
// total and checked, where the others have three.
void FigurePanel::Show(const ResultFigures& f) {
  const FigureTexts x = MakeFigureTexts(f);
  makeDate->setText(f.makeDate);
  lastCheck->setText(f.lastCheck);
  total->setText(x.total);
  lent->setText(x.lent);
  checked->setText(x.checked);
  missing->setText(x.missing);
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) rows[i][c]->setText(x.rows[i][c]);
  rows[4][0]->setText(x.unregistered[0]);
  rows[4][1]->setText(x.unregistered[1]);
}

// Creates all the widgets at once, including the side panels, which share the menu column and are
// hidden again near the end. `syousai` and the window-state hooks are not set here, so the code
// that uses them tests them first.
TKekkaDialog::TKekkaDialog(CZtenken& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("蔵書点検・点検結果の処理"));
  auto* top = new QHBoxLayout(this);
  Pmenu = new QFrame(this);
  auto* menu = new QVBoxLayout(Pmenu);
  top->addWidget(Pmenu);
  AddDriveRow(menu, Pmenu, CBdrive, Bchdrive);
  Bstart = Button(QStringLiteral("開始"), Pmenu);
  BBsum = Button(QStringLiteral("集計"), Pmenu);
  BBsyougou = Button(QStringLiteral("照合"), Pmenu);
  BBselect = Button(QStringLiteral("抽出"), Pmenu);
  BBoutput = Button(QStringLiteral("印刷・出力"), Pmenu);
  BBmerge = Button(QStringLiteral("マージ"), Pmenu);
  BBclose = Button(QStringLiteral("閉じる"), Pmenu);
  for (QPushButton* b : {Bstart, BBsum, BBsyougou, BBselect, BBoutput, BBmerge, BBclose}) menu->addWidget(b);
  BBsyougou->setToolTip(QStringLiteral("今回の点検結果と、過去の点検データを照合し、連続不明や発見資料を抽出します。"));

  // Comparison panel.
  Psyougou = new QFrame(Pmenu);
  auto* ps = new QVBoxLayout(Psyougou);
  AddDriveRow(ps, Psyougou, CBdrive2, Bchdrive2);
  Bsyougoukaisi = Button(QStringLiteral("照合開始"), Psyougou);
  Brenzoku = Button(QStringLiteral("連続不明"), Psyougou);
  Brenzoku->setToolTip(QStringLiteral("前回点検、今回点検共に不明の資料です。書誌に「不明」を記録することをお勧めします。"));
  Bkonkai = Button(QStringLiteral("今回のみ不明"), Psyougou);
  Bkonkai->setToolTip(QStringLiteral("前回は点検できたが、今回の点検で不明となった資料です。不明は記録せず、しばらく様子を見て下さい。"));
  Bzenkai = Button(QStringLiteral("前回のみ不明"), Psyougou);
  Bzenkai->setToolTip(QStringLiteral("前回の点検では不明でしたが、今回見つかった資料です。書誌の「不明」を解除して下さい。"));
  Lsyougouhumei = new QLabel(Psyougou);
  Label44 = Button(QStringLiteral("照合パネルを表示"), Psyougou);
  Label44->setFlat(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Bsyougoukaisi, Brenzoku, Bkonkai, Bzenkai, Lsyougouhumei, Label44})
    ps->addWidget(w);
  PzyosekiNO = new QFrame(Psyougou);
  auto* pz = new QVBoxLayout(PzyosekiNO);
  CBzyosekiNO = new QCheckBox(QStringLiteral("除籍は不明・発見を記録しない"), PzyosekiNO);
  CBzyosekiNO->setToolTip(QStringLiteral("不明や発見を、記録する対象から、除籍資料を除きます。"));
  pz->addWidget(CBzyosekiNO);
  ps->addWidget(PzyosekiNO);
  Bhumeikiroku = Button(QStringLiteral("書誌に不明を記録"), Psyougou);
  Bhakkenkiroku = Button(QStringLiteral("書誌に発見を記録"), Psyougou);
  ps->addWidget(Bhumeikiroku);
  ps->addWidget(Bhakkenkiroku);
  menu->addWidget(Psyougou);

  // Merge panel.
  Pmerge = new QFrame(Pmenu);
  auto* pm = new QVBoxLayout(Pmerge);
  AddDriveRow(pm, Pmerge, CBdrive3, Bchdrive3);
  BmergeOK = Button(QStringLiteral("確　認"), Pmerge);
  Lmergemkdate = new QLabel(Pmerge);
  Lmergelast = new QLabel(Pmerge);
  Bmerge = Button(QStringLiteral("マージ開始"), Pmerge);
  Lendmerge = Button(QStringLiteral("マージを終了する"), Pmerge);
  Lendmerge->setFlat(true);
  for (QWidget* w : std::initializer_list<QWidget*>{BmergeOK, Lmergemkdate, Lmergelast, Bmerge, Lendmerge}) pm->addWidget(w);
  menu->addWidget(Pmerge);

  // Output panel.
  Pprint = new QFrame(Pmenu);
  Pprint->setToolTip(QStringLiteral("このパネルを閉じるには、左のボタン＜印刷・出力＞をクリックして下さい。"));
  auto* pp = new QVBoxLayout(Pprint);
  pp->addWidget(new QLabel(QStringLiteral("出力設定："), Pprint));
  pp->addWidget(new QLabel(QStringLiteral("現在の点検結果を出力します。出力される内容は、作業内容により異なります。"), Pprint));
  // The two radio buttons exclude each other because they share the parent Pprint. The print and
  // file handlers test RBtoukei alone and take the list whenever it is off.
  RBtoukei = new QRadioButton(QStringLiteral("点検結果集計を出力"), Pprint);
  RBtoukei->setChecked(true);
  RBlist = new QRadioButton(QStringLiteral("抽出一覧を出力"), Pprint);
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), Pprint);
  Bprint = Button(QStringLiteral("印　刷"), Pprint);
  Bprint->setToolTip(QStringLiteral("現在の処理結果を印刷します。クリック後、Excelマクロを実行して下さい。"));
  Bfile = Button(QStringLiteral("ファイル出力"), Pprint);
  Bfile->setToolTip(QStringLiteral("現在の処理結果をファイル出力します。"));
  Lpage = new QLabel(Pprint);
  for (QWidget* w : std::initializer_list<QWidget*>{RBtoukei, RBlist, CBpre, Bprint, Bfile, Lpage}) pp->addWidget(w);
  auto* Ldownmacro = new QPushButton(QStringLiteral("印刷用マクロのダウンロード"), Pprint);
  Ldownmacro->setObjectName(QStringLiteral("Ldownmacro"));
  Ldownmacro->setFlat(true);
  pp->addWidget(Ldownmacro);
  // The spreadsheet setting is read at the click, not now, so a change made while the dialog
  // exists is followed.
  connect(Ldownmacro, &QPushButton::clicked, this,
          [this] { platform::OpenAddress(PrintWorkbookDownloadAddress(program_.session.spreadsheet)); });
  menu->addWidget(Pprint);
  menu->addStretch(1);

  auto* body = new QVBoxLayout;
  top->addLayout(body, 1);
  Lhaitaexp = new QLabel(QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。"), this);
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red;"));
  body->addWidget(Lhaitaexp);
  auto* figures = new QHBoxLayout;
  Psyuukei = new QFrame(this);
  Psyuukei->setFrameShape(QFrame::StyledPanel);
  currentFigures = new FigurePanel(Psyuukei, QStringLiteral("今回の点検結果"), QString());
  auto* currentPanel = new QVBoxLayout;
  currentPanel->addWidget(Psyuukei);
  LopenPsyougou = new QPushButton(QStringLiteral("照合パネルを表示に"), this);
  LopenPsyougou->setFlat(true);
  LopenPsyougou->hide();
  currentPanel->addWidget(LopenPsyougou);
  figures->addLayout(currentPanel);
  figures->addStretch(1);
  // The previous check's figures lie over the dialog, outside its layout, so that they can be dragged aside.
  Psyuukei2 = new QFrame(this);
  Psyuukei2->setFrameShape(QFrame::StyledPanel);
  Psyuukei2->setAutoFillBackground(true);
  // The suffix "2" keeps these labels' object names distinct from those of the current figures,
  // which have none.
  previousFigures = new FigurePanel(Psyuukei2, QStringLiteral("照合データの情報："), QStringLiteral("2"));
  auto* LclosePsyougou = new QPushButton(QStringLiteral("照合パネルを非表示に"), Psyuukei2);
  LclosePsyougou->setFlat(true);
  // The cast holds because the FigurePanel constructor has just installed a QGridLayout on this
  // frame. The link goes into columns 2 and 3 of row 0, which the title leaves free.
  auto* previousGrid = static_cast<QGridLayout*>(Psyuukei2->layout());
  previousGrid->addWidget(LclosePsyougou, 0, 2, 1, 2, Qt::AlignRight);
  ui::DragWithMouse(Psyuukei2);
  // The two links take turns: hiding the figures brings out the link that shows them again, and
  // using that link hides it.
  connect(LclosePsyougou, &QPushButton::clicked, this, [this] {
    Psyuukei2->hide();
    LopenPsyougou->show();
  });
  connect(LopenPsyougou, &QPushButton::clicked, this, [this] {
    ShowPreviousFigures();
    LopenPsyougou->hide();
  });
  body->addLayout(figures);
  // A page has at most 1000 items, so the 1010 rows hold any page and the table is never resized.
  SGdata = new QTableWidget(1010, 10, this);
  SGdata->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("登録番号"), QStringLiteral("書名"), QStringLiteral("出版年"),
                                     QStringLiteral("受入年月日"), QStringLiteral("費目"), QStringLiteral("分類"), QStringLiteral("状態"),
                                     QString(), QString()});
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 10; ++c) SGdata->setColumnWidth(c, kGridWidths[c]);
  body->addWidget(SGdata, 1);
  auto* pageRow = new QHBoxLayout;
  Bup = Button(QStringLiteral("∧"), this);
  Bup->setToolTip(QStringLiteral("1000件毎のデータブロックを前のブロックに戻します。"));
  Bdown = Button(QStringLiteral("∨"), this);
  Bdown->setToolTip(QStringLiteral("1000件毎のデータブロックを次のブロックに移動します。"));
  PBdata = new QProgressBar(this);
  PBdata->hide();
  pageRow->addWidget(Bup);
  pageRow->addWidget(Bdown);
  pageRow->addWidget(PBdata, 1);
  body->addLayout(pageRow);

  // QComboBox emits `activated` for a choice by the user, not for a selection made by code.
  // Filling the list or calling SetDriveText therefore neither enables the start button nor
  // changes the medium's drive.
  connect(CBdrive, &QComboBox::activated, this, [this] {
    Bstart->setEnabled(true);
    if (!CBdrive->currentText().isEmpty()) program_.medium.setDrive(tenken::DriveRole::Current, CBdrive->currentText()[0]);
  });
  connect(CBdrive2, &QComboBox::activated, this, [this] { Bsyougoukaisi->setEnabled(true); });
  connect(CBdrive3, &QComboBox::activated, this, [this] { BmergeOK->setEnabled(true); });
  connect(Bchdrive, &QPushButton::clicked, this, [this] { ListDrives(CBdrive); });
  connect(Bchdrive2, &QPushButton::clicked, this, [this] { ListDrives(CBdrive2); });
  connect(Bchdrive3, &QPushButton::clicked, this, [this] { ListDrives(CBdrive3); });
  connect(Bstart, &QPushButton::clicked, this, &TKekkaDialog::BstartClick);
  connect(BBsum, &QPushButton::clicked, this, &TKekkaDialog::BBsumClick);
  connect(BBsyougou, &QPushButton::clicked, this, &TKekkaDialog::BBsyougouClick);
  connect(Bsyougoukaisi, &QPushButton::clicked, this, &TKekkaDialog::BsyougoukaisiClick);
  connect(Brenzoku, &QPushButton::clicked, this, [this] { CompareClick(0); });
  connect(Bkonkai, &QPushButton::clicked, this, [this] { CompareClick(1); });
  connect(Bzenkai, &QPushButton::clicked, this, [this] { CompareClick(2); });
  connect(Bhumeikiroku, &QPushButton::clicked, this, &TKekkaDialog::BhumeikirokuClick);
  connect(Bhakkenkiroku, &QPushButton::clicked, this, &TKekkaDialog::BhakkenkirokuClick);
  // `syousai` is null until it is assigned from outside, and the button does nothing until then.
  connect(BBselect, &QPushButton::clicked, this, [this] {
    if (syousai) syousai->exec();
  });
  // The button switches itself off when the click leaves the output panel hidden. A finished tally
  // or a comparison that finds items enables it again.
  connect(BBoutput, &QPushButton::clicked, this, [this] {
    TogglePanel(Pprint);
    if (!Pprint->isVisible()) BBoutput->setEnabled(false);
  });
  connect(BBmerge, &QPushButton::clicked, this, [this] { TogglePanel(Pmerge); });
  connect(BmergeOK, &QPushButton::clicked, this, &TKekkaDialog::BmergeOKClick);
  connect(Bmerge, &QPushButton::clicked, this, &TKekkaDialog::BmergeClick);
  // This link is visible only while its panel is open, so TogglePanel closes it here. The confirm
  // button stays off until a drive is chosen in CBdrive3 again.
  connect(Lendmerge, &QPushButton::clicked, this, [this] {
    TogglePanel(Pmerge);
    BmergeOK->setEnabled(false);
  });
  connect(Label44, &QPushButton::clicked, this, &TKekkaDialog::Label44Click);
  connect(Bup, &QPushButton::clicked, this, &TKekkaDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TKekkaDialog::BdownClick);
  connect(Bprint, &QPushButton::clicked, this, &TKekkaDialog::BprintClick);
  connect(Bfile, &QPushButton::clicked, this, &TKekkaDialog::BfileClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);

  expenseList_ = DetailCodeList(QStringLiteral("0:不明"), QStringLiteral("HIMOKU.csv"));
  Bstart->setEnabled(false);
  for (QFrame* p : {Pprint, Pmerge, Psyougou, Psyuukei2}) p->hide();
  SGdata->setMinimumHeight(120);
  // Activation is signalled repeatedly while the dialog is open; FormActivate tells the first time
  // from the later ones by `opened_`.
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TKekkaDialog::FormActivate);
  // The size is set before the scaler is made because the scaler receives size() at that moment.
  resize(980, 640);
  scaler_ = new ui::FormScaler(this, size());
  connect(scaler_, &ui::FormScaler::ExitResize, this, &TKekkaDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(Pmenu, Psyougou, CBdrive2, Lsyougouhumei, PzyosekiNO, CBzyosekiNO, Pmerge, CBdrive3, Lmergemkdate,
                   Lmergelast, Pprint, RBtoukei, RBlist, CBpre, Lpage, Psyuukei, LopenPsyougou, Psyuukei2,
                   LclosePsyougou, SGdata);
  LX_NAME_CONTROLS(CBdrive, Bchdrive, Bstart, BBsum, BBsyougou, BBselect, BBoutput, BBmerge, BBclose, Bchdrive2,
                   Bsyougoukaisi, Brenzoku, Bkonkai, Bzenkai, Label44, Bhumeikiroku, Bhakkenkiroku, Bchdrive3, BmergeOK,
                   Bmerge, Lendmerge, Bprint, Bfile, Bup, Bdown);
}

// Passes the fixed base widths each time rather than the widths the columns have by then.
void TKekkaDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGdata, QSize(549, 401), QList<int>(std::begin(kGridWidths), std::end(kGridWidths)), 18, horizontal,
                  vertical, ui::ScaleRounding::Nearest);
}

// Places the previous figures on their first showing and afterwards leaves them where the user
// dragged them. `previousPlaced_` is never reset, so the place also survives closing and reopening
// the dialog.
void TKekkaDialog::ShowPreviousFigures() {
  if (!previousPlaced_) {
    // First shown beside the current figures.
    previousPlaced_ = true;
    // The panel is in no layout, so it has to take its own size before its width can be used
    // below.
    Psyuukei2->adjustSize();
    const QRect cur = Psyuukei->geometry();
    const QPoint at = Psyuukei->parentWidget()->mapTo(this, cur.topRight());
    // The place is 8 pixels to the right of the current figures, moved left if the panel would
    // leave the dialog. With a dialog 980 wide and a panel 300 wide, a corner at 400 gives 408,
    // while one at 700 gives 680 instead of 708. The inner max stops at 0 when the panel is wider
    // than the dialog.
    Psyuukei2->move(std::min(at.x() + 8, std::max(width() - Psyuukei2->width(), 0)), at.y());
  }
  Psyuukei2->show();
  // The panel overlaps its siblings and would be covered by those above it in the stacking order.
  Psyuukei2->raise();
}

// "照合パネルを表示": the side panel closes and both figure panels show.
void TKekkaDialog::Label44Click() {
  Psyougou->hide();
  LopenPsyougou->hide();
  ShowPreviousFigures();
}

// Refills a list with the drives present now, as "E:" and the like, and leaves none selected.
void TKekkaDialog::ListDrives(QComboBox* box) {
  box->clear();
  for (QChar c : platform::PresentDriveLetters()) box->addItem(QString(c) + QLatin1Char(':'));
  // Qt selects the first item when an empty box is filled. Clearing that keeps currentText() empty
  // until a drive is really chosen, which the handlers test for.
  box->setCurrentIndex(-1);
}

// Selects a drive from code. The list is read again if the drive is not in it, as after a medium
// was plugged in; if it is still absent, nothing is selected.
void TKekkaDialog::SetDriveText(const QString& text) {
  if (CBdrive->findText(text) < 0) ListDrives(CBdrive);
  CBdrive->setCurrentText(text);
}

// The opening state is set when the dialog opens, not each time it becomes active again after one of the
// program's own message boxes or the detail viewer: that would wipe the results being worked on.
void TKekkaDialog::FormActivate() {
  // hideEvent clears `opened_`, so the next showing runs through the whole reset again.
  if (opened_) return;
  opened_ = true;
  // A drive set through SetDriveText before the dialog was shown would be lost when the list is
  // refilled, so its text is kept and selected again. If that drive has gone, the box stays empty.
  const QString keep = CBdrive->currentText();
  ListDrives(CBdrive);
  ListDrives(CBdrive2);
  ListDrives(CBdrive3);
  if (!keep.isEmpty()) CBdrive->setCurrentText(keep);
  // Start enables the tally, the extraction and the merge; the tally then enables the comparison
  // and the output.
  for (QPushButton* b : {BBsum, BBsyougou, BBselect, BBoutput, BBmerge}) b->setEnabled(false);
  for (QFrame* p : {Pprint, Pmerge, Psyougou, Psyuukei2}) p->hide();
  LopenPsyougou->hide();
  // The write-back buttons act on a comparison's list: none of this opening exists yet.
  for (QWidget* w : {static_cast<QWidget*>(Bhumeikiroku), static_cast<QWidget*>(Bhakkenkiroku),
                     static_cast<QWidget*>(PzyosekiNO)})
    w->hide();
  results.processing = 0;
  Lpage->setText(kProcessingCaptions[0]);
  ResetResultLabels(0);
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  // Runs last, so the hook finds the dialog already in its opening state.
  if (onOpen) onOpen();
}

// Resets one part of the dialog: 1 the grid, 2 the current figures, 3 the previous figures with
// the comparison counts, 4 the dates of the merge medium, and 0 all of these. The figures are
// shown again in every case.
void TKekkaDialog::ResetResultLabels(int kind) {
  if (kind == 0 || kind == 1) SGdata->clearContents();
  if (kind == 0 || kind == 2) {
    current = ResultFigures{};
    current.makeDate = QStringLiteral("0/0/0");
    current.lastCheck = QStringLiteral("0/0/0-0:0");
  }
  if (kind == 0 || kind == 3) {
    previous = ResultFigures{};
    previous.makeDate = QStringLiteral("0/0/0");
    previous.lastCheck = QStringLiteral("0/0/0-0:0");
    results.comparisonCounts = {0, 0, 0};
  }
  if (kind == 0 || kind == 4) {
    mergeMakeDate = QStringLiteral("0/0/0");
    mergeLastCheck = QStringLiteral("0/0/0-0:0");
    Lmergemkdate->setText(mergeMakeDate);
    Lmergelast->setText(mergeLastCheck);
  }
  ShowFigures();
}

// Writes both sets to the labels whichever changed, and also while the previous panel is hidden,
// so it is up to date when it is shown.
void TKekkaDialog::ShowFigures() {
  currentFigures->Show(current);
  previousFigures->Show(previous);
}

// The menu column is wide while one side panel shows: a panel button then narrows it, closing whichever panel
// is open, and otherwise widens it with its own panel.
void TKekkaDialog::TogglePanel(QFrame* panel) {
  // Visibility has to be read before the loop hides the panels. With the merge panel open, a click
  // on the output button only closes it, and a second click opens the output panel.
  const bool wide = Pprint->isVisible() || Pmerge->isVisible() || Psyougou->isVisible();
  for (QFrame* p : {Pprint, Pmerge, Psyougou}) p->hide();
  panel->setVisible(!wide);
}

void TKekkaDialog::BstartClick() {
  const QString t = CBdrive->currentText();
  // Switched off on every path, failures included; choosing a drive enables it again.
  Bstart->setEnabled(false);
  if (t.isEmpty()) return;
  tenken::CheckMedium& m = program_.medium;
  // The drive chosen here is the one BBsumClick reads back from the Result role.
  m.setDrive(tenken::DriveRole::Result, t[0]);
  if (m.LoadTenkenBase(tenken::DriveRole::Result) != 0) {
    ui::ShowMessage(this, tenken::kNoMediumText);
    return;
  }
  current.makeDate = m.base.makeDate;
  current.lastCheck = m.base.lastCheck;
  // Until a tally has run, the total is the number to check from the medium's base data.
  current.total = m.base.toCheck;
  ShowFigures();
  for (QPushButton* b : {BBsum, BBselect, BBmerge}) b->setEnabled(true);
}

// Tallies the medium that BstartClick opened and shows its missing items from the first page. The
// working list is emptied first, so a failed tally leaves no earlier list to page through, print
// or record.
void TKekkaDialog::BBsumClick() {
  results.processing = 1;
  Lpage->setText(kProcessingCaptions[1]);
  Bstart->setEnabled(false);
  SGdata->clearContents();
  results.working.clear();
  tenken::CheckMedium& m = program_.medium;
  const QChar drive = m.drive(tenken::DriveRole::Result);
  // The Current and Scanning roles follow the result drive, so the medium tallied here is also the
  // one those roles refer to from now on.
  m.setDrive(tenken::DriveRole::Current, drive);
  m.setDrive(tenken::DriveRole::Scanning, drive);
  QStringList entries;
  int r = 0;
  {
    WaitCursor wait;
    r = results.Tally(m, tenken::DriveRole::Result, entries, current, results.currentMissing);
  }
  // Handed over before the result is tested, so the viewer gets this tally's entries after a
  // failure too.
  if (syousai) syousai->SetBlockChoices(entries);
  if (!TallyCounted(this, r)) return;
  ShowFigures();
  // `working` is a separate copy. `currentMissing` has to stay whole, because every later
  // comparison starts from it.
  results.working = results.currentMissing;
  ShowResultPage(0);
  BBsyougou->setEnabled(true);
  BBoutput->setEnabled(true);
}

// Shows up to 1000 items from `start` and remembers the position for paging and for ReportLines. A
// start at or beyond the end gives an empty grid.
void TKekkaDialog::ShowResultPage(int start) {
  pageStart = start;
  // The last page is usually shorter, and rows of the page before would remain below it.
  SGdata->clearContents();
  const QList<QStringList> rows = ResultRows(results.working.mid(start, 1000), expenseList_);
  // The table takes ownership of the new items and deletes them at the next clearContents().
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 10; ++c) SGdata->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  SGdata->scrollToTop();
}

// From a page starting at 1500 this goes to 500 and then to 0, never below.
void TKekkaDialog::BupClick() { ShowResultPage(qMax(0, pageStart - 1000)); }

void TKekkaDialog::BdownClick() {
  int s = pageStart + 1000;
  const int n = static_cast<int>(results.working.size());
  // At the end the page is moved back so that it is full. With 2500 items the starts are 0, 1000,
  // 2000 and then 1500; with 300 items the start stays at 0.
  if (s >= n) s = qMax(0, n - 1000);
  ShowResultPage(s);
}

// Drops the previous figures and counts but keeps the current tally. Output is off until a
// comparison has found something.
void TKekkaDialog::BBsyougouClick() {
  results.processing = 2;
  Lpage->setText(kProcessingCaptions[2]);
  BBoutput->setEnabled(false);
  ResetResultLabels(3);
  TogglePanel(Psyougou);
}

namespace {
// Lines 0 and 10 of a medium's base file: the creation date and the last check.
bool ReadMediumDates(QChar drive, QString& makeDate, QString& lastCheck) {
  QStringList lines;
  // False means that the base file could not be loaded. A file that loads but lacks one of the two
  // lines still gives true and leaves that argument unchanged.
  if (!tenken::LoadMediumText(platform::MapPath(tenken::MediumPath(drive, tenken::kCheckBaseFile)), lines)) return false;
  for (const QString& l : lines) {
    // Lines with fewer than two fields are passed over, which keeps f[1] valid. The key is
    // compared as text, and if it occurs twice the later line wins.
    const QStringList f = tenken::SplitFields(l);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) makeDate = f[1];
    if (f[0] == QLatin1String("10")) lastCheck = f[1];
  }
  return true;
}
}  // namespace

// Tallies the medium of an earlier check into `previous` and `results.previousMissing`, the second
// list CompareClick needs. The current figures and `results.working` are not passed to the tally.
void TKekkaDialog::BsyougoukaisiClick() {
  const QString t = CBdrive2->currentText();
  Bsyougoukaisi->setEnabled(false);
  // The test for an empty text must come first, because t[0] needs at least one character.
  if (t.isEmpty() || !ReadMediumDates(t[0], previous.makeDate, previous.lastCheck)) {
    ui::ShowMessage(this, tenken::kNoBlockListText);
    return;
  }
  // Nothing of a medium tallied earlier should mix with this one.
  results.previousMissing.clear();
  results.comparisonCounts = {0, 0, 0};
  tenken::CheckMedium& m = program_.medium;
  m.setDrive(tenken::DriveRole::Comparison, t[0]);
  QStringList entries;
  int r = 0;
  {
    WaitCursor wait;
    r = results.Tally(m, tenken::DriveRole::Comparison, entries, previous, results.previousMissing);
  }
  if (!TallyCounted(this, r)) return;
  // ReadMediumDates supplies dates only, so the total comes from the tally's own count of held
  // items, not from base data as in BstartClick.
  previous.total = previous.t.held;
  ShowFigures();
  // The figures show beside the current ones; the comparison panel stays open for the comparisons.
  ShowPreviousFigures();
}

// Compares the two missing lists: kind 0 gives items missing in both checks, 1 those missing only
// now and 2 those missing only last time, which are thus found again. Both tallies must have
// filled their lists first.
void TKekkaDialog::CompareClick(int kind) {
  results.processing = 3 + kind;
  Lpage->setText(kProcessingCaptions[3 + kind]);
  SGdata->clearContents();
  // The write-back buttons belong to the list on show. They go before the comparison and return
  // only if it finds something, so an empty result offers nothing to record.
  Bhumeikiroku->hide();
  Bhakkenkiroku->hide();
  PzyosekiNO->hide();
  int n = 0;
  {
    WaitCursor wait;
    // The progress range is the size of the previous list for kind 2 and of the current list
    // otherwise.
    const int outer = static_cast<int>((kind == 2 ? results.previousMissing : results.currentMissing).size());
    // A range of 0 to 0 would make Qt show an endless busy bar, so the maximum is at least 1.
    PBdata->setRange(0, std::max(outer, 1));
    PBdata->setValue(0);
    PBdata->show();
    n = results.Compare(kind, [this](int done, int) {
      PBdata->setValue(done);
      // The window repaints while a long comparison runs; clicks wait until it ends.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    PBdata->setValue(PBdata->maximum());
    PBdata->hide();
  }
  Lsyougouhumei->setText(QStringLiteral("照合抽出数：") + QString::number(n));
  if (n == 0) {
    ui::ShowMessage(this, kNoDataText);
    return;
  }
  ShowResultPage(0);
  // Kind 2 offers recording items as found, the other two recording them as missing; the
  // withdrawn-items option applies to both.
  PzyosekiNO->show();
  (kind == 2 ? Bhakkenkiroku : Bhumeikiroku)->show();
  BBoutput->setEnabled(true);
}

void TKekkaDialog::BmergeOKClick() {
  const QString t = CBdrive3->currentText();
  Bsyougoukaisi->setEnabled(false);
  if (t.isEmpty() || !ReadMediumDates(t[0], mergeMakeDate, mergeLastCheck)) {
    ui::ShowMessage(this, tenken::kNoBlockListText);
    return;
  }
  // Set only after the base file was read, so a failed confirmation does not change the drive
  // BmergeClick reads.
  program_.medium.setDrive(tenken::DriveRole::Merge, t[0]);
  Lmergemkdate->setText(mergeMakeDate);
  Lmergelast->setText(mergeLastCheck);
  Bmerge->setEnabled(true);
}

// Merges the confirmed medium block by block into the work files. A block that fails does not stop
// the others.
void TKekkaDialog::BmergeClick() {
  results.previousMissing.clear();
  tenken::CheckMedium& m = program_.medium;
  QList<int> blocks;
  if (tenken::ReadCheckBlockList(m.drive(tenken::DriveRole::Merge), blocks) != 0) {
    ui::ShowMessage(this, tenken::kNoBlockListText);
    return;
  }
  // A list that can be read but is empty gets its own message, as in the tally.
  if (blocks.isEmpty()) {
    ui::ShowMessage(this, tenken::kNoBlocksText);
    return;
  }
  int sum = 0;
  QStringList notWritten;  // blocks whose merged scans could not be written back
  {
    WaitCursor wait;
    for (int n : blocks) {
      // A negative result is a code and not a count, so it adds nothing to the sum. Blocks
      // returning 12, -3 and 5 give 17 merged and one name in the list of unwritten files.
      const int r = CheckResults::MergeCheckBlock(m, n);
      if (r == -3) notWritten << tenken::kCheckBlockPrefix + QString::number(n);
      sum += qMax(0, r);
    }
  }
  ui::ShowMessage(this, QString::number(sum) + QStringLiteral(" 件 マージしました。"));
  if (!notWritten.isEmpty())
    ui::ShowMessage(this, QStringLiteral("次の点検ファイルに書き込めなかったため、そのデータはマージされていません！\n") +
                              notWritten.join(QLatin1Char('\n')));
  ui::ShowMessage(this, QStringLiteral("マージしたデータは、最初にセットした作業ファイルに統合されました。\nマージを終了して結果を有効にする為には、再度「集計」して下さい。"));
  // Confirming a medium enables it again, so one click cannot be repeated straight away on the
  // same blocks.
  Bmerge->setEnabled(false);
}

// Writes the state of the items in `results.working` to the collection, missing for mode 0 and
// found otherwise. It takes the whole list, not just the page on show.
void TKekkaDialog::RecordResults(int mode) {
  (mode == 0 ? Bhumeikiroku : Bhakkenkiroku)->hide();
  // The controls are hidden before the question, so they stay hidden after a "no" as well; a new
  // comparison brings them back.
  PzyosekiNO->hide();
  const bool missing = mode == 0;
  if (ui::AskYesNo(this, kRecordQuestionCaption, missing ? kRecordMissingQuestion : kRecordFoundQuestion) != ui::Answer::Yes)
    return;
  // Must run before the backup suffix is read below, so that the suffix belongs to this recording.
  program_.medium.RefreshCheckTimes();
  // Seconds on a share for a whole collection: written off the window's thread, which paints meanwhile under
  // the wait cursor and takes no command (ui/LongJob.h).
  struct Run {
    int backup = 0;
    RecordOutcome outcome;
  };
  // The job and its completion step each hold a share of the result, so it lives until the later
  // one is done, whether or not this method has returned.
  auto run = std::make_shared<Run>();
  // The suffix and the check box are read here and passed by value, because widgets may be used
  // only on the window's thread.
  const QString suffix = program_.medium.times().backupSuffix;
  const bool withdrawn = CBzyosekiNO->isChecked();
  ui::LongJob::Of(this).Run(
      [this, run, suffix, missing, withdrawn](ui::LongJob&) {
        // The backup comes before any change. On -2 the job ends with nothing recorded, and the
        // completion step reports the failed backup.
        run->backup = BackupSyosiFiles(results.working, suffix);
        if (run->backup == -2) return;
        run->outcome = RecordCheckResults(program_.session, results.working,
                                          missing ? CheckStateMode::Missing : CheckStateMode::Found, withdrawn);
      },
      [this, run] {
        // Message boxes belong here and not in the job, which runs off the window's thread.
        if (run->backup == -2) {
          ui::ShowMessage(this, kBackupFailedText);
          return;
        }
        // Items that failed and items that had moved both count as not done: 2 failed and 1 moved
        // are reported as 3 below the usual text.
        const int notDone = run->outcome.failed + run->outcome.moved;
        ui::ShowMessage(this, notDone == 0 ? kRecordedText
                                           : kRecordedText + QLatin1Char('\n') + kRecordFailuresText.arg(notDone));
      });
}

void TKekkaDialog::BhumeikirokuClick() { RecordResults(0); }
void TKekkaDialog::BhakkenkirokuClick() { RecordResults(1); }

// Collects the dialog's state for the report builder. Kinds 1 and 3 are lists and carry rows; 0
// and 2 are the figures and leave the rows empty. With `pageStart` at 1000 and 2300 items, the
// report has the 1001st to the 2000th.
QStringList TKekkaDialog::ReportLines(int kind, int preview) const {
  ReportInput in;
  in.processing = results.processing;
  in.startDate = program_.startDate;
  in.current = current;
  in.previous = previous;
  in.counts = results.comparisonCounts;
  // A list holds the page the grid shows, numbered as the grid numbers it.
  if (kind == 1 || kind == 3) in.rows = ResultRows(results.working.mid(pageStart, 1000), expenseList_);
  // The namespace is needed: inside the class the plain name would find this method instead of the
  // free function.
  return ztenken::ReportLines(in, kind, preview);
}

// Saves the data for the print workbook, as kind 2 for the figures or 3 for the list, and opens
// the workbook only if that worked. Otherwise it would print what an earlier run had left.
void TKekkaDialog::BprintClick() {
  int r = 0;
  {
    WaitCursor wait;
    r = SaveReport(kTenkenPrintDataPath, ReportLines(RBtoukei->isChecked() ? 2 : 3, CBpre->isChecked() ? 1 : 0));
  }
  if (r != 0) {
    ui::ShowMessage(this, kPrintDataFailedText + QString::number(r));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kTenkenWorkbook, program_.session.spreadsheet);
}

void TKekkaDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  // A cancelled dialog ends without a message and nothing is written.
  if (!c.ok || c.path.isEmpty()) return;
  // File output uses kinds 0 and 1 where printing uses 2 and 3.
  if (SaveReport(c.path, ReportLines(RBtoukei->isChecked() ? 0 : 1, 9)) != 0) ui::ShowMessage(this, kSaveFailedText);
  else ui::ShowMessage(this, c.path + kSavedSuffix);
}

}  // namespace lx::ztenken

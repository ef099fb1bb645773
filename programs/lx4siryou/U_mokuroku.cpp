/*
 * Runs the catalogue window: a number range, a date range, a budget item and a set of modes become
 * one request, the matching records are extracted into a grid, and the list goes to a text file or
 * a print workbook. The constructor builds the controls first, because FormCreate then fills the
 * combo boxes and shows the saved modes in them. Buttons, Enter keys, the budget combo and the
 * closing of the mode panel can all lead to RunExtraction, which reads the controls afresh through
 * PanelModes. The result lives in two members: hits_ holds the records, and listed_ holds indexes
 * into hits_ in display order. SortClick replaces listed_, ShowHits redraws the grid from both,
 * and OutputCatalogue passes both on.
 */
#include "U_mokuroku.h"

#include <algorithm>
#include <memory>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_help.h"
#include "U_siryou.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/ListText.h"
#include "holdinglists/RecordFields.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "ui/CutText.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/LongJob.h"
#include "ui/WaitCursor.h"
#include "ui/WindowPlace.h"
#include "ui/WindowChecks.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

// Column 0 is the running number that ShowHits makes itself. The headings from column 1 on must
// keep the order of the fields in a CatalogueHit, since field c is shown in column c + 1.
const char* const kHeadings[] = {"番号", "蔵書番号", "タイトル", "シリーズ", "巻次", "著者", "出版者",
                                 "出版年", "分類", "図書記号", "ページ", "サイズ", "定価", "価格", "費目",
                                 "受入年月日", "受入書店", "受入種別", "資料種別", "原簿番号", "ISBN"};
// Must equal the number of entries in kHeadings and in kDesignWidths: BuildControls indexes the
// widths by column up to this count.
constexpr int kColumns = 21;
// The columns' design widths: 受入年月日 (15) and ISBN (20) wide enough for their dates and codes.
const QList<int> kDesignWidths = {43, 72, 219, 145, 47, 112, 100, 64, 64, 64, 64, 64, 64, 64, 64, 80, 64, 64, 64, 64, 110};
// The most rows the grid shows. Hits beyond it stay in hits_ and listed_, so they are still
// written to the file or the print data.
constexpr int kGridRows = 9999;

// One way of sorting: `caption` is the menu text and `shown` the text for Lsortmode, while `key`
// and `descending` go to ListCatalogueHits. SortClick finds the entry by its index, so the
// position in the table is the item's identity.
struct SortItem {
  const char* caption;
  const char* shown;
  int key;
  bool descending;
};
// N11 .. N20 in the menu's order.
const SortItem kSortItems[10] = {
    {"昇順", "登録番号－昇順", kKeyNumber, false},         {"降順", "登録番号－降順", kKeyNumber, true},
    {"降順", "受入年月日－降順", kKeyAcceptDate, true},    {"昇順", "受入年月日－昇順", kKeyAcceptDate, false},
    {"昇順", "出版年－昇順", kKeyPublicationYear, false},  {"降順", "出版年－降順", kKeyPublicationYear, true},
    {"昇順", "分類番号－昇順", kKeyClassification, false}, {"降順", "分類番号－降順", kKeyClassification, true},
    {"昇順", "原簿番号－昇順", kKeyLedger, false},         {"降順", "原簿番号－降順", kKeyLedger, true}};
// Entry k heads the items 2k and 2k + 1 of kSortItems, so the two tables must keep the same order.
// For example k = 3 (分類番号) heads items 6 and 7, both with kKeyClassification.
const char* const kSortKeys[5] = {"登録番号", "受入年月日", "出版年", "分類番号", "原簿番号"};

// Calls `enter` when Enter is pressed in the edit.
QRadioButton* Radio(const QString& text, QWidget* parent, QButtonGroup* group) {
  // All the radio buttons of the mode panel share one parent, and Qt makes such siblings exclusive
  // among themselves. The group limits that to one question, so that choosing a price form does
  // not uncheck the output form.
  auto* b = new QRadioButton(text, parent);
  group->addButton(b);
  return b;
}

}  // namespace

// The order matters. BuildControls comes first because the frame attaches to Lidhttp and
// FormCreate fills the combo boxes; frame_ and gestures_ must exist before FormCreate, which uses
// both. MainForm receives a reference to this window and is made after it has been set up.
TMokurokuDialog::TMokurokuDialog(CSiryou& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kMokurokuCaption);
  BuildControls();
  frame_ = new frame::ProgramFrame(this, program_.session, SiryouProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  auto* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  N28 = new QAction(QStringLiteral("目録が正しく抽出できない場合のヒント"), help);
  N24 = new QAction(QStringLiteral("印刷マクロのダウンロード"), help);
  frame_->AddHelpItems(help, {N28, N24});
  connect(N28, &QAction::triggered, this, &TMokurokuDialog::N28Click);
  connect(N24, &QAction::triggered, this, &TMokurokuDialog::LmacroClick);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMokurokuDialog::FormActivate);
  // Closing is never refused here: the mode panel is put away, the frame does its closing work,
  // and true lets the window go.
  events->closeQuery = [this] {
    Pmode->hide();
    frame_->FormClose();
    return true;
  };
  gestures_ = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                         ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMokurokuDialog::FormGesture);
  auto* scaler = new ui::FormScaler(this, QSize(894, 584));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMokurokuDialog::ResizeKit1ExitResize);
  ui::CenterOnScreen(this);
  // Kept as the size before any zooming; FormGesture hands it to ZoomWindowOut.
  designSize_ = size();
  FormCreate();
  // The program's other windows, in the order of the program start.
  MainForm = new TMainForm(program_, *this);
  HelpDialog = new THelpDialog(this);
  BuildPublishing();
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, MainForm, [this] { MainForm->place().Reset(); });
  LX_NAME_CONTROLS(MainForm, HelpDialog);
  LX_NAME_CONTROLS(N24, N28);
}

// Creates the widgets and their layouts and connects them, but loads no data: the combo boxes stay
// empty until FormCreate. The connections to handlers come last, when the widgets they name exist.
void TMokurokuDialog::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);

  // Menus.
  auto* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  N21 = menu->addAction(QStringLiteral("蔵書資料"));
  menu->addSeparator();
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N5"), &QAction::triggered, this, &QWidget::close);
  N27 = menuBar()->addAction(QStringLiteral("蔵書資料"));
  connect(N21, &QAction::triggered, this, &TMokurokuDialog::N21Click);
  connect(N27, &QAction::triggered, this, &TMokurokuDialog::N21Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("抽出/出力モード")), "N2"), &QAction::triggered, this,
          &TMokurokuDialog::N2Click);
  auto* sortMenu = ui::Named(menuBar()->addMenu(QStringLiteral("ソートモード")), "N3");
  // Five key menus with two directions each. For k = 2 the menu is named N8 and takes items 4 and
  // 5, named N15 and N16.
  for (int k = 0; k < 5; ++k) {
    auto* keyMenu = sortMenu->addMenu(QString::fromUtf8(kSortKeys[k]));
    keyMenu->setObjectName(QStringLiteral("N%1").arg(6 + k));
    auto* group = new QActionGroup(keyMenu);
    for (int i = 2 * k; i < 2 * k + 2; ++i) {
      sortItems[i] = keyMenu->addAction(QString::fromUtf8(kSortItems[i].caption));
      sortItems[i]->setObjectName(QStringLiteral("N%1").arg(11 + i));
      sortItems[i]->setCheckable(true);
      group->addAction(sortItems[i]);
      // `i` is captured by value, so each action keeps its own index into kSortItems after the
      // loop has moved on.
      connect(sortItems[i], &QAction::triggered, this, [this, i] { SortClick(i); });
    }
  }
  // setChecked does not emit triggered, so SortClick does not run here. The mark agrees with the
  // text that Lsortmode is created with.
  sortItems[0]->setChecked(true);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("登録最終番号："), central));
  Llastzn = new QLabel(QStringLiteral("0"), central);
  top->addWidget(Llastzn);
  top->addWidget(new QLabel(QStringLiteral("目録種別（費目）"), central));
  CBhimoku = new QComboBox(central);
  CBhimoku->setMinimumWidth(200);
  ui::SetHint(CBhimoku, QStringLiteral("抽出する費目を撰んで下さい。"));
  top->addWidget(CBhimoku);
  top->addStretch();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  top->addWidget(Lidhttp);
  v->addLayout(top);

  auto* ranges = new QHBoxLayout;
  CBnum = new QCheckBox(central);
  // The start state is number range on and date range off. Pnum and Pdate must be enabled to match
  // their check boxes, which is why Pdate is disabled below.
  CBnum->setChecked(true);
  Pnum = new QFrame(central);
  ui::SetHint(Pnum, QStringLiteral("番号範囲を指定して、目録データを抽出します。"));
  auto* pn = new QHBoxLayout(Pnum);
  Estnum = new QLineEdit(Pnum);
  Eednum = new QLineEdit(Pnum);
  for (QLineEdit* e : {Estnum, Eednum}) ui::SetHint(e, QStringLiteral("蔵書登録番号を入力します。（館番号は不要です。）"));
  pn->addWidget(new QLabel(QStringLiteral("開始番号："), Pnum));
  pn->addWidget(Estnum);
  pn->addWidget(new QLabel(QStringLiteral("終了番号："), Pnum));
  pn->addWidget(Eednum);
  CBdate = new QCheckBox(central);
  ui::SetHint(CBdate, QStringLiteral("期日を指定する場合にチェックを付けて下さい。"));
  Pdate = new QFrame(central);
  Pdate->setEnabled(false);
  ui::SetHint(Pdate, QStringLiteral("受入年月日の期日を指定して、目録データを抽出します。"));
  auto* pd = new QHBoxLayout(Pdate);
  Estdate = new QLineEdit(Pdate);
  Eeddate = new QLineEdit(Pdate);
  for (QLineEdit* e : {Estdate, Eeddate})
    ui::SetHint(e, QStringLiteral("受入年月日を。YYYY/MM/DD の形式で入力します。例： 2014/1/1"));
  Bsttoday = new QPushButton(QStringLiteral("今日"), Pdate);
  Bedtoday = new QPushButton(QStringLiteral("今日"), Pdate);
  pd->addWidget(new QLabel(QStringLiteral("開始年月日："), Pdate));
  pd->addWidget(Estdate);
  pd->addWidget(Bsttoday);
  pd->addWidget(new QLabel(QStringLiteral("終了年月日："), Pdate));
  pd->addWidget(Eeddate);
  pd->addWidget(Bedtoday);
  ranges->addWidget(CBnum);
  ranges->addWidget(Pnum);
  ranges->addWidget(CBdate);
  ranges->addWidget(Pdate);
  v->addLayout(ranges);

  auto* actions = new QHBoxLayout;
  Bselect = new QPushButton(QStringLiteral("抽出実行"), central);
  ui::SetHint(Bselect, QStringLiteral("指定した範囲の書誌データを抽出します。"));
  Breset = new QPushButton(QStringLiteral("リセット"), central);
  ui::SetHint(Breset, QStringLiteral("現在の抽出結果を初期化します。"));
  Lhitnum = new QLabel(central);
  Lsortmode = new QLabel(QStringLiteral("登録番号－昇順"), central);
  actions->addWidget(Bselect);
  actions->addWidget(Breset);
  actions->addWidget(new QLabel(QStringLiteral("抽出数："), central));
  actions->addWidget(Lhitnum);
  actions->addStretch();
  actions->addWidget(Lsortmode);
  v->addLayout(actions);

  auto* modes = new QHBoxLayout;
  Lselmode = new QLabel(central);
  Lssyubetumode = new QLabel(central);
  Lusyubetumode = new QLabel(central);
  Lhimokumode = new QLabel(central);
  Lkakakumode = new QLabel(central);
  Loutmode = new QLabel(central);
  Lzyosekimode = new QLabel(central);
  Lhumeimode = new QLabel(central);
  Lloadmode = new QLabel(central);
  for (QLabel* l : {Lselmode, Lssyubetumode, Lusyubetumode, Lhimokumode, Lkakakumode, Loutmode, Lzyosekimode,
                    Lhumeimode, Lloadmode})
    modes->addWidget(l);
  modes->addStretch();
  v->addLayout(modes);

  // Starts with no rows; ShowHits sets the row count for each result.
  SGdata = new QTableWidget(0, kColumns, central);
  QStringList headings;
  for (const char* h : kHeadings) headings << QString::fromUtf8(h);
  SGdata->setHorizontalHeaderLabels(headings);
  SGdata->verticalHeader()->hide();
  // The same 18 is passed to RescaleGrid in ResizeKit1ExitResize, so change both together.
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  // The grid is for display only. A typed change would not reach hits_, from which the output is
  // made.
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < kColumns; ++c) SGdata->setColumnWidth(c, kDesignWidths[c]);
  // Titles, series, authors, publishers and bookshops are values of free length: a longer one shows cut.
  for (int c : {2, 3, 5, 6, 16}) ui::MarkFreeLength(SGdata, c);
  v->addWidget(SGdata, 1);

  auto* bottom = new QHBoxLayout;
  Bbefour = new QPushButton(QStringLiteral("▲"), central);
  Bup = new QPushButton(QStringLiteral("↑"), central);
  Bdown = new QPushButton(QStringLiteral("↓"), central);
  Bnext = new QPushButton(QStringLiteral("▼"), central);
  ui::SetHint(Bbefour, QStringLiteral("データ表示を、10ページ上に移動します。"));
  ui::SetHint(Bnext, QStringLiteral("データ表示を、10ページ下に移動します。"));
  ui::SetHint(Bup, QStringLiteral("データ表示を、１ページ上に移動します"));
  ui::SetHint(Bdown, QStringLiteral("データ表示を、１ページ下に移動します"));
  Bprint = new QPushButton(QStringLiteral("印刷"), central);
  ui::SetHint(Bprint, QStringLiteral("一覧を印刷します。印刷には、Excelのマクロ機能を使用します。"));
  CBpreview = new QCheckBox(QStringLiteral("プレビューを表示"), central);
  ui::SetHint(CBpreview, QStringLiteral("印刷前にプレビューを表示します。"));
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), central);
  ui::SetHint(Bfile, QStringLiteral("一覧をテキスト形式のファイルで出力します。"));
  Btouroku = new QPushButton(QStringLiteral("書誌修正"), central);
  ui::SetHint(Btouroku, QStringLiteral("選択したデータの書誌情報を変更します。（　｛書誌登録｝　を開きます。）"));
  // Shown by SGdataClick while a row is selected, and hidden again by ShowHits whenever the grid
  // is redrawn.
  Btouroku->hide();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  Lmacro = new ui::ClickLabel(QStringLiteral("最新マクロのダウンロード"), central);
  Lmacro->setLinkStyle();
  ui::SetHint(Lmacro, QStringLiteral("Excel書式印刷マクロの最新版をダウンロードします。"));
  connect(Lmacro, &ui::ClickLabel::clicked, this, &TMokurokuDialog::LmacroClick);
  // The element type is spelled out because the braces mix QPushButton and ClickLabel pointers,
  // from which no common type can be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{Bbefour, Bup, Bdown, Bnext, Lmacro}) bottom->addWidget(w);
  bottom->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{Btouroku, Bprint, CBpreview, Bfile, BBclose}) bottom->addWidget(w);
  v->addLayout(bottom);

  // The mode panel.
  Pmode = new QFrame(central);
  // The panel is a child of the central widget but is added to no layout, so it floats over the
  // other controls. Its size and position are therefore set by hand, here and in N2Click.
  Pmode->setFrameShape(QFrame::Panel);
  // A child widget does not paint its own background by default. Without this the grid beneath
  // would show through, and the window colour set below would have no effect.
  Pmode->setAutoFillBackground(true);
  QPalette pal = Pmode->palette();
  pal.setColor(QPalette::Window, QColor(210, 210, 255));
  Pmode->setPalette(pal);
  auto* g = new QGridLayout(Pmode);
  // Never smaller than its controls need (the scaling of the form must not squeeze its choices).
  g->setSizeConstraint(QLayout::SetMinimumSize);
  g->addWidget(new QLabel(QStringLiteral("抽出/出力･モードの設定"), Pmode), 0, 0, 1, 4);
  auto* gSel = new QButtonGroup(Pmode);
  RBselmodeTK = Radio(QStringLiteral("蔵書統計集計データを使用"), Pmode, gSel);
  RBselmodeSE = Radio(QStringLiteral("蔵書エントリーデータを使用"), Pmode, gSel);
  RBselmodeTK->setChecked(true);
  ui::SetHint(RBselmodeTK, QStringLiteral("蔵書統計を再集計した時に作られる簡易登録情報を使って抽出します。"));
  ui::SetHint(RBselmodeSE, QStringLiteral("蔵書ｴﾝﾄﾘｰﾃﾞｰﾀの登録情報を元に抽出します。"));
  BmkZT = new QPushButton(QStringLiteral("統計データ再集計"), Pmode);
  ui::SetHint(BmkZT, QStringLiteral("「蔵書統計集計データ」を再集計します。集計データを使用すると、資料の抽出が高速で行えます。"));
  g->addWidget(new QLabel(QStringLiteral("0:集計モード："), Pmode), 1, 0);
  g->addWidget(RBselmodeTK, 1, 1);
  g->addWidget(RBselmodeSE, 1, 2);
  g->addWidget(BmkZT, 1, 3);
  CBasiryou = new QCheckBox(QStringLiteral("全資料"), Pmode);
  CBasiryou->setChecked(true);
  CBtsiryou = new QCheckBox(QStringLiteral("図書"), Pmode);
  CBvsiryou = new QCheckBox(QStringLiteral("AV資料"), Pmode);
  CBzsiryou = new QCheckBox(QStringLiteral("雑誌"), Pmode);
  CBsiryou = new QComboBox(Pmode);
  // A push button used as an on/off switch: the state is in switch71_, and ShowPanelModes writes
  // it into the caption as ● or ○. RBhumeiukesyu works the same way with switch72_.
  RBhumeisiryou = new QPushButton(Pmode);
  ui::SetHint(RBhumeisiryou, QStringLiteral("資料種別に関する書誌情報が不在の時、「図書」資料として抽出します。"));
  g->addWidget(new QLabel(QStringLiteral("1:資料種別："), Pmode), 2, 0);
  auto* kinds = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CBasiryou, CBtsiryou, CBvsiryou, CBzsiryou, CBsiryou, RBhumeisiryou})
    kinds->addWidget(w);
  g->addLayout(kinds, 2, 1, 1, 3);
  CBaukesyu = new QCheckBox(QStringLiteral("全種別"), Pmode);
  CBaukesyu->setChecked(true);
  CBkounyuu = new QCheckBox(QStringLiteral("購入"), Pmode);
  CBukesyubetu = new QComboBox(Pmode);
  RBhumeiukesyu = new QPushButton(Pmode);
  ui::SetHint(RBhumeiukesyu, QStringLiteral("受入種別に関する書誌情報が不在の時、「購入」資料として抽出します。"));
  g->addWidget(new QLabel(QStringLiteral("2:受入種別："), Pmode), 3, 0);
  auto* accepts = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CBaukesyu, CBkounyuu, CBukesyubetu, RBhumeiukesyu}) accepts->addWidget(w);
  g->addLayout(accepts, 3, 1, 1, 3);
  auto* gOut = new QButtonGroup(Pmode);
  RBosyousai = Radio(QStringLiteral("詳細形式"), Pmode, gOut);
  RBokani = Radio(QStringLiteral("簡易形式"), Pmode, gOut);
  RBosyousai->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("3:出力形式："), Pmode), 4, 0);
  g->addWidget(RBosyousai, 4, 1);
  g->addWidget(RBokani, 4, 2);
  auto* gPrice = new QButtonGroup(Pmode);
  RBtprice = Radio(QStringLiteral("定価"), Pmode, gPrice);
  RBkprice = Radio(QStringLiteral("税抜き購入価格"), Pmode, gPrice);
  RBzprice = Radio(QStringLiteral("税込み購入価格"), Pmode, gPrice);
  RBspace = Radio(QStringLiteral("空白"), Pmode, gPrice);
  RBtprice->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("4:価格形式:"), Pmode), 5, 0);
  auto* prices = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{RBtprice, RBkprice, RBzprice, RBspace}) prices->addWidget(w);
  g->addLayout(prices, 5, 1, 1, 3);
  auto* gBudget = new QButtonGroup(Pmode);
  RBcode = Radio(QStringLiteral("費目コードで抽出"), Pmode, gBudget);
  RBname = Radio(QStringLiteral("費目名で抽出"), Pmode, gBudget);
  RBboth = Radio(QStringLiteral("両方で抽出"), Pmode, gBudget);
  RBcode->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("5:費目抽出指定:"), Pmode), 6, 0);
  g->addWidget(RBcode, 6, 1);
  g->addWidget(RBname, 6, 2);
  g->addWidget(RBboth, 6, 3);
  auto* gWithdrawn = new QButtonGroup(Pmode);
  RBzyosekiok = Radio(QStringLiteral("抽出する"), Pmode, gWithdrawn);
  RBzyosekino = Radio(QStringLiteral("抽出しない"), Pmode, gWithdrawn);
  RBzyosekiok->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("6:除籍･不明の扱い:"), Pmode), 7, 0);
  g->addWidget(RBzyosekiok, 7, 1);
  g->addWidget(RBzyosekino, 7, 2);
  CBload = new QCheckBox(QStringLiteral("8:再抽出する"), Pmode);
  CBload->setChecked(true);
  ui::SetHint(CBload, QStringLiteral("この設定パネルを閉じる時、自動的に指定条件で再抽出します。"));
  CBhumei = new QCheckBox(QStringLiteral("9:費目･資料･受入不明を抽出リストに加える"), Pmode);
  ui::SetHint(CBhumei, QStringLiteral("「費目」「資料種別」「受入種別」が不明の資料も抽出します。"));
  g->addWidget(CBload, 8, 1);
  g->addWidget(CBhumei, 8, 2, 1, 2);
  Bmodesave = new QPushButton(QStringLiteral("設定を保存"), Pmode);
  Lpmodeclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Pmode);
  Lexpentory = new ui::ClickLabel(QStringLiteral("エントリーデータについて"), Pmode);
  Lexpentory->setLinkStyle();
  // HelpDialog is looked up at the click, not here: the constructor creates it only after
  // BuildControls has returned.
  connect(Lexpentory, &ui::ClickLabel::clicked, this, [this] { HelpDialog->ShowPage(2, this); });
  g->addWidget(Lexpentory, 9, 1);
  g->addWidget(Bmodesave, 9, 2);
  g->addWidget(Lpmodeclose, 9, 3);
  // A panel of its own over the window, moved by dragging its background.
  Pmode->setCursor(Qt::SizeAllCursor);
  ui::DragWithMouse(Pmode);
  // No layout manages the panel, so it takes its first size from its contents here.
  Pmode->adjustSize();
  Pmode->hide();
  // It opens over the hit grid, which its modes rule and which is extracted again as it closes; the run button
  // and the captions of the modes above the grid stay in sight.
  ui::MarkLiesOver(Pmode, {QStringLiteral("SGdata")});

  // The first call creates the status bar; the next line directs the hints to it.
  statusBar();
  ui::ShowHintsIn(this, statusBar());

  // The handlers hang on clicked, activated and cellClicked, which report the user's actions. Code
  // that sets a check box or a combo index therefore does not set off another handler, and the
  // handlers below rely on this when they change each other's controls.
  connect(CBnum, &QCheckBox::clicked, this, &TMokurokuDialog::CBnumClick);
  connect(CBdate, &QCheckBox::clicked, this, &TMokurokuDialog::CBdateClick);
  ui::OnEnter(Estnum, [this] { EstnumKeyPress(); });
  ui::OnEnter(Eednum, [this] { EednumKeyPress(); });
  ui::OnEnter(Estdate, [this] { EstdateKeyPress(); });
  ui::OnEnter(Eeddate, [this] { EeddateKeyPress(); });
  connect(Bsttoday, &QPushButton::clicked, this, [this] { BsttodayClick(false); });
  connect(Bedtoday, &QPushButton::clicked, this, [this] { BsttodayClick(true); });
  connect(CBhimoku, &QComboBox::activated, this, &TMokurokuDialog::CBhimokuChange);
  connect(Bselect, &QPushButton::clicked, this, &TMokurokuDialog::BselectClick);
  connect(Breset, &QPushButton::clicked, this, &TMokurokuDialog::BresetClick);
  connect(SGdata, &QTableWidget::cellClicked, this, [this](int row, int) { SGdataClick(row); });
  connect(Bup, &QPushButton::clicked, this, &TMokurokuDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TMokurokuDialog::BdownClick);
  connect(Bbefour, &QPushButton::clicked, this, &TMokurokuDialog::BbefourClick);
  connect(Bnext, &QPushButton::clicked, this, &TMokurokuDialog::BnextClick);
  connect(Btouroku, &QPushButton::clicked, this, &TMokurokuDialog::BtourokuClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bfile, &QPushButton::clicked, this, &TMokurokuDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TMokurokuDialog::BprintClick);
  connect(BmkZT, &QPushButton::clicked, this, &TMokurokuDialog::BmkZTClick);
  connect(Bmodesave, &QPushButton::clicked, this, &TMokurokuDialog::BmodesaveClick);
  connect(Lpmodeclose, &QPushButton::clicked, this, &TMokurokuDialog::LpmodecloseClick);
  connect(CBasiryou, &QCheckBox::clicked, this, &TMokurokuDialog::CBasiryouClick);
  // The numbers 1, 2 and 3 are KindClick's own codes for 図書, AV資料 and 雑誌. They also give the
  // matching entry of CBsiryou, which is the code plus 1.
  connect(CBtsiryou, &QCheckBox::clicked, this, [this] { KindClick(1); });
  connect(CBvsiryou, &QCheckBox::clicked, this, [this] { KindClick(2); });
  connect(CBzsiryou, &QCheckBox::clicked, this, [this] { KindClick(3); });
  connect(CBsiryou, &QComboBox::activated, this, &TMokurokuDialog::CBsiryouClick);
  connect(CBaukesyu, &QCheckBox::clicked, this, &TMokurokuDialog::CBaukesyuClick);
  connect(CBkounyuu, &QCheckBox::clicked, this, &TMokurokuDialog::CBkounyuuClick);
  connect(CBukesyubetu, &QComboBox::activated, this, &TMokurokuDialog::CBukesyubetuClick);
  connect(RBhumeisiryou, &QPushButton::clicked, this, [this] {
    // The member is flipped first, because PanelModes reads it. ShowPanelModes then writes the
    // same state back to the whole panel, and this is what changes the button's caption.
    switch71_ = !switch71_;
    ShowPanelModes(PanelModes());
  });
  connect(RBhumeiukesyu, &QPushButton::clicked, this, [this] {
    switch72_ = !switch72_;
    ShowPanelModes(PanelModes());
  });
  connect(RBselmodeTK, &QRadioButton::clicked, this, &TMokurokuDialog::RBselmodeClick);
  connect(RBselmodeSE, &QRadioButton::clicked, this, &TMokurokuDialog::RBselmodeClick);
  LX_NAME_CONTROLS(Llastzn, CBhimoku, Lidhttp, CBnum, Pnum, Estnum, Eednum, CBdate, Pdate, Estdate, Eeddate, Bsttoday,
                   Bedtoday, Bselect, Breset, Lhitnum, Lsortmode, Lselmode, Lssyubetumode, Lusyubetumode, Lhimokumode,
                   Lkakakumode, Loutmode, Lzyosekimode, Lhumeimode, Lloadmode, SGdata, Bbefour, Bup, Bdown, Bnext,
                   Bprint, CBpreview, Bfile, Btouroku, BBclose, Lmacro, Pmode, BmkZT, CBasiryou, CBtsiryou, CBvsiryou,
                   CBzsiryou, CBsiryou, RBhumeisiryou, CBaukesyu, CBkounyuu, CBukesyubetu, RBhumeiukesyu, CBload,
                   CBhumei, Bmodesave, Lpmodeclose, Lexpentory);
  LX_NAME_CONTROLS(N21, N27);
  LX_NAME_CONTROLS(RBselmodeTK, RBselmodeSE, RBosyousai, RBokani, RBtprice, RBkprice, RBzprice, RBspace, RBcode, RBname,
                   RBboth, RBzyosekiok, RBzyosekino);
}

// Loads what the window shows at its start. If the frame's own FormCreate returns false, nothing
// here is loaded and the controls stay as BuildControls left them.
void TMokurokuDialog::FormCreate() {
  if (!frame_->FormCreate()) return;
  gestures_->setActive(program_.session.touchMode > 0);
  program_.todayText = MakeTodayText();
  // The label set from this value is also its store: RunExtraction reads the number back from
  // Llastzn with toInt, so the label must hold a plain number and nothing else.
  int last = 0;
  ReadEbaseLastNumber(last);
  Llastzn->setText(QString::number(last));
  QStringList items;
  LoadHimokuItems(items);
  CBhimoku->addItems(items);
  schoolNumber = program_.session.school.schoolNumberText;
  schoolName = program_.session.school.schoolName;
  LoadSiryouItems(items);
  CBsiryou->addItems(items);
  LoadSyubetuItems(items);
  CBukesyubetu->addItems(items);
  // A missing or empty table leaves the list empty without a message.
  LoadMiseList(LBmise);
  CatalogueModes modes;
  // Both combo boxes must be filled by now, since their counts are passed along with the modes to
  // be loaded. settingsLoaded_ is kept because BmodesaveClick passes it on when saving.
  LoadCatalogueSettings(int(CBsiryou->count()), int(CBukesyubetu->count()), modes, settingsLoaded_);
  ShowPanelModes(modes);
  // Must follow ShowPanelModes: it makes the captions from the panel's controls, not from the
  // loaded modes.
  ShowExtractMode();
}

void TMokurokuDialog::FormActivate() {
  frame_->FormActivate();
  if (CBnum->isChecked()) {
    Pnum->setEnabled(true);
    Estnum->setFocus();
  }
}

// ---- mode panel ------------------------------------------------------------------------------------------

CatalogueModes TMokurokuDialog::PanelModes() const {
  // Reads the modes from the controls at each call; no copy is kept apart from switch71_ and
  // switch72_. A change in the panel therefore counts for the next extraction even if it was never
  // saved. kindIndex and acceptIndex are -1 when their combo box has no selection.
  CatalogueModes m;
  m.entrySlots = RBselmodeSE->isChecked();
  m.allKinds = CBasiryou->isChecked();
  m.tosyo = CBtsiryou->isChecked();
  m.av = CBvsiryou->isChecked();
  m.zassi = CBzsiryou->isChecked();
  m.kindIndex = CBsiryou->currentIndex();
  m.switch71 = switch71_;
  m.switch72 = switch72_;
  m.allAccept = CBaukesyu->isChecked();
  m.kounyuu = CBkounyuu->isChecked();
  m.acceptIndex = CBukesyubetu->currentIndex();
  m.simpleForm = RBokani->isChecked();
  // The codes are 0 定価, 1 税抜き, 2 税込み and 3 空白. ShowExtractMode uses them as an index into its
  // texts and ShowPanelModes turns them back into buttons, so the three places must agree.
  m.priceBasis = RBkprice->isChecked() ? 1 : RBzprice->isChecked() ? 2 : RBspace->isChecked() ? 3 : 0;
  m.budgetMatch = RBname->isChecked() ? 1 : RBboth->isChecked() ? 2 : 0;
  m.takeWithdrawn = RBzyosekiok->isChecked();
  m.reextractOnClose = CBload->isChecked();
  m.takeUnset = CBhumei->isChecked();
  return m;
}

// The reverse of PanelModes: a setting added to one needs its counterpart in the other, or it is
// lost when a switch button is clicked and the panel is written back.
void TMokurokuDialog::ShowPanelModes(const CatalogueModes& m) {
  (m.entrySlots ? RBselmodeSE : RBselmodeTK)->setChecked(true);
  CBasiryou->setChecked(m.allKinds);
  CBtsiryou->setChecked(m.tosyo);
  CBvsiryou->setChecked(m.av);
  CBzsiryou->setChecked(m.zassi);
  // An index past the end of the list becomes -1, no selection. With 8 entries, for instance,
  // index 9 is dropped and index 7 is kept.
  CBsiryou->setCurrentIndex(m.kindIndex < CBsiryou->count() ? m.kindIndex : -1);
  switch71_ = m.switch71;
  switch72_ = m.switch72;
  RBhumeisiryou->setText(switch71_ ? QStringLiteral("●71:未設定を図書資料とする") : QStringLiteral("○71:未設定を図書資料とする"));
  RBhumeiukesyu->setText(switch72_ ? QStringLiteral("●72:未設定を購入資料とする") : QStringLiteral("○72:未設定を購入資料とする"));
  CBaukesyu->setChecked(m.allAccept);
  CBkounyuu->setChecked(m.kounyuu);
  CBukesyubetu->setCurrentIndex(m.acceptIndex < CBukesyubetu->count() ? m.acceptIndex : -1);
  (m.simpleForm ? RBokani : RBosyousai)->setChecked(true);
  (m.priceBasis == 1 ? RBkprice : m.priceBasis == 2 ? RBzprice : m.priceBasis == 3 ? RBspace : RBtprice)->setChecked(true);
  (m.budgetMatch == 1 ? RBname : m.budgetMatch == 2 ? RBboth : RBcode)->setChecked(true);
  // Matching by budget name, alone or with the code, can be chosen only when the entry data is the
  // source. RBselmodeClick keeps the same rule when the user changes the source.
  RBname->setEnabled(m.entrySlots);
  RBboth->setEnabled(m.entrySlots);
  (m.takeWithdrawn ? RBzyosekiok : RBzyosekino)->setChecked(true);
  CBload->setChecked(m.reextractOnClose);
  CBhumei->setChecked(m.takeUnset);
}

// Writes the modes as short captions above the grid. It runs at the start and when the panel is
// closed by its button, after which the captions match the panel.
void TMokurokuDialog::ShowExtractMode() {
  const CatalogueModes m = PanelModes();
  Lselmode->setText(m.entrySlots ? QStringLiteral("書誌抽出") : QStringLiteral("統計抽出"));
  QString kinds;
  if (m.allKinds) {
    kinds = QStringLiteral("全資料");
  } else {
    if (m.tosyo) kinds += QStringLiteral("図書/");
    if (m.zassi) kinds += QStringLiteral("雑誌/");
    if (m.av) kinds += QStringLiteral("AV/");
  }
  // Entries 0 to 4 are left out because the check boxes cover 0 and 2 to 4 and entry 1 is no
  // choice. With 図書 and AV資料 ticked and entry 6 selected, the caption is "図書/AV/" followed by the
  // text of entry 6.
  if (m.kindIndex > 4) kinds += CBsiryou->currentText();
  Lssyubetumode->setText(kinds);
  QString accepts = m.allAccept ? QStringLiteral("全種別") : m.kounyuu ? QStringLiteral("購入/") : QString();
  // Here the check boxes cover entries 0 and 2, so the combo box adds its own text from entry 3
  // on.
  if (m.acceptIndex > 2) accepts += CBukesyubetu->currentText();
  Lusyubetumode->setText(accepts);
  Loutmode->setText(m.simpleForm ? QStringLiteral("簡易形式") : QStringLiteral("詳細形式"));
  const char* prices[] = {"定価", "税抜", "税込", "空白"};
  Lkakakumode->setText(QString::fromUtf8(prices[m.priceBasis]));
  Lhimokumode->setText(m.budgetMatch == 1   ? QStringLiteral("費目名抽出")
                       : m.budgetMatch == 2 ? QStringLiteral("両方で抽出")
                                            : QStringLiteral("費目ｺｰﾄﾞ抽出"));
  Lzyosekimode->setText(m.takeWithdrawn ? QStringLiteral("除籍抽出") : QStringLiteral("除籍除外"));
  Lloadmode->setText(m.reextractOnClose ? QStringLiteral("再抽出") : QString());
  Lhumeimode->setText(m.takeUnset ? QStringLiteral("不明抽出") : QStringLiteral("不明除外"));
}

// "All" excludes the single kinds: ticking it clears them and puts the combo box on entry 0.
// Unticking it changes nothing else.
void TMokurokuDialog::CBasiryouClick() {
  if (!CBasiryou->isChecked()) return;
  CBtsiryou->setChecked(false);
  CBvsiryou->setChecked(false);
  CBzsiryou->setChecked(false);
  CBsiryou->setCurrentIndex(0);
}

// Keeps a kind's check box in step with "all" and with the combo box. Ticking a kind removes
// "all"; unticking it also drops the combo entry that means the same kind, for example entry 3 for
// AV資料 (kind 2). Other entries stay selected.
void TMokurokuDialog::KindClick(int kind) {
  QCheckBox* box = kind == 1 ? CBtsiryou : kind == 2 ? CBvsiryou : CBzsiryou;
  if (box->isChecked()) {
    CBasiryou->setChecked(false);
    if (CBsiryou->currentIndex() == 0) CBsiryou->setCurrentIndex(-1);
  } else if (CBsiryou->currentIndex() == kind + 1) {
    CBsiryou->setCurrentIndex(-1);
  }
}

// Entries that have a check box of their own are handed over to it: the box is ticked and the
// combo box cleared. Entries from 5 on stay selected in the combo box and only untick "all", so
// such a kind can stand beside the ticked ones.
void TMokurokuDialog::CBsiryouClick() {
  const int i = CBsiryou->currentIndex();
  if (i == 0) {
    CBasiryou->setChecked(true);
    CBasiryouClick();
    // CBasiryouClick has just put the combo box on entry 0, so the clearing must come after it.
    CBsiryou->setCurrentIndex(-1);
  } else if (i >= 2 && i <= 4) {
    (i == 2 ? CBtsiryou : i == 3 ? CBvsiryou : CBzsiryou)->setChecked(true);
    CBasiryou->setChecked(false);
    CBsiryou->setCurrentIndex(-1);
  } else if (i == 1) {
    // Entry 1 cannot be chosen: the selection is cleared and the check boxes stay as they are.
    CBsiryou->setCurrentIndex(-1);
  } else {
    CBasiryou->setChecked(false);
  }
}

void TMokurokuDialog::CBaukesyuClick() {
  if (!CBaukesyu->isChecked()) return;
  CBkounyuu->setChecked(false);
  CBukesyubetu->setCurrentIndex(0);
}

// The same rule as KindClick with a single kind: ticking 購入 removes "all", and unticking it drops
// entry 2, which means the same.
void TMokurokuDialog::CBkounyuuClick() {
  if (CBkounyuu->isChecked()) {
    CBaukesyu->setChecked(false);
    if (CBukesyubetu->currentIndex() == 0) CBukesyubetu->setCurrentIndex(-1);
  } else if (CBukesyubetu->currentIndex() == 2) {
    CBukesyubetu->setCurrentIndex(-1);
  }
}

// As CBsiryouClick, with a shorter list: entry 0 is "all", entry 1 is no choice, entry 2 goes to
// the 購入 check box, and later entries stay selected in the combo box.
void TMokurokuDialog::CBukesyubetuClick() {
  const int i = CBukesyubetu->currentIndex();
  if (i == 0) {
    CBaukesyu->setChecked(true);
    CBkounyuu->setChecked(false);
    CBukesyubetu->setCurrentIndex(-1);
  } else if (i == 1) {
    CBukesyubetu->setCurrentIndex(-1);
  } else if (i == 2) {
    CBkounyuu->setChecked(true);
    CBaukesyu->setChecked(false);
    CBukesyubetu->setCurrentIndex(-1);
  } else {
    CBaukesyu->setChecked(false);
  }
}

// The statistics data goes with matching by budget code only. The choice is put back to the code
// before the other two buttons are disabled, so that no disabled button stays checked.
void TMokurokuDialog::RBselmodeClick() {
  if (RBselmodeTK->isChecked()) RBcode->setChecked(true);
  RBname->setEnabled(RBselmodeSE->isChecked());
  RBboth->setEnabled(RBselmodeSE->isChecked());
}

// The menu item both opens and closes the panel; as it closes, nothing more is done. New captions
// and the automatic extraction belong to LpmodecloseClick.
void TMokurokuDialog::N2Click() {
  Pmode->setVisible(!Pmode->isVisible());
  if (!Pmode->isVisible()) return;
  // Sized as it opens: the unknown-kind buttons get their captions after the panel was built.
  Pmode->resize(Pmode->size().expandedTo(Pmode->sizeHint()));
  const QRect grid(SGdata->mapTo(Pmode->parentWidget(), QPoint(0, 0)), SGdata->size());
  // Centred over the grid, 8 pixels below its top, at each opening, wherever it was dragged
  // before. With a grid 832 wide and a panel 600 wide the offset is 116; a panel wider than the
  // grid starts at the grid's left edge instead of further left.
  Pmode->move(grid.left() + std::max(0, (grid.width() - Pmode->width()) / 2), grid.top() + 8);
  Pmode->raise();
}

// The captions are renewed before a possible extraction, so they already name the modes it runs
// with.
void TMokurokuDialog::LpmodecloseClick() {
  Pmode->hide();
  ShowExtractMode();
  Estnum->setFocus();
  if (CBload->isChecked()) RunExtraction();
}

// A successful save also closes the panel through LpmodecloseClick, and so extracts again if
// CBload is ticked. The code -999 means that the settings file is in use and has a message of its
// own.
void TMokurokuDialog::BmodesaveClick() {
  const int rc = SaveCatalogueSettings(program_.session, PanelModes(), settingsLoaded_);
  if (rc != 0) {
    // The panel stays open; the file keeps what it held.
    ui::ShowMessage(this, rc == -999 ? QStringLiteral("目録抽出設定ファイルが使用中です。\nしばらくしてから保存して下さい。")
                                     : QStringLiteral("目録抽出設定を保存できませんでした！"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("目録抽出設定を保存しました。"));
  LpmodecloseClick();
}

// ---- ranges and extraction -------------------------------------------------------------------------------

void TMokurokuDialog::CBnumClick() {
  // Both fields are emptied whichever way the box is switched, so a range that is switched off
  // leaves no old numbers behind. CBdateClick does the same for the dates.
  Pnum->setEnabled(CBnum->isChecked());
  Estnum->clear();
  Eednum->clear();
  if (CBnum->isChecked()) Estnum->setFocus();
}

void TMokurokuDialog::CBdateClick() {
  Pdate->setEnabled(CBdate->isChecked());
  Estdate->clear();
  Eeddate->clear();
  if (CBdate->isChecked()) Estdate->setFocus();
}

// Enter replaces the input with the form RegNumberText gives it. If that is empty the text and the
// focus stay, so that the input can be corrected.
void TMokurokuDialog::EstnumKeyPress() {
  const QString t = RegNumberText(Estnum->text());
  if (t.isEmpty()) return;
  Estnum->setText(t);
  Eednum->setFocus();
}

// Unlike the start number, an end number may be left empty: the input goes on to the dates if they
// are switched on, and otherwise the extraction starts.
void TMokurokuDialog::EednumKeyPress() {
  const QString t = RegNumberText(Eednum->text());
  if (!t.isEmpty()) Eednum->setText(t);
  if (CBdate->isChecked())
    Estdate->setFocus();
  else
    RunExtraction();
}

// A negative result from CheckDateText clears the field and leaves the focus there; otherwise the
// input moves on to the end date.
void TMokurokuDialog::EstdateKeyPress() {
  if (CheckDateText(Estdate->text()) < 0) {
    Estdate->clear();
    return;
  }
  Eeddate->setFocus();
}

// The last field of the chain: a date that is accepted starts the extraction at once.
void TMokurokuDialog::EeddateKeyPress() {
  if (CheckDateText(Eeddate->text()) < 0) {
    Eeddate->clear();
    return;
  }
  RunExtraction();
}

// Serves both 今日 buttons. The date is the text FormCreate stored in program_.todayText and passes
// the same check as a typed one. As with Enter, the start date leads to the end field and the end
// date starts the extraction.
void TMokurokuDialog::BsttodayClick(bool end) {
  QLineEdit* e = end ? Eeddate : Estdate;
  e->setText(program_.todayText);
  if (CheckDateText(e->text()) < 0) {
    e->clear();
    e->setFocus();
    return;
  }
  if (end)
    RunExtraction();
  else
    Eeddate->setFocus();
}

// Choosing a budget item extracts immediately. The focus goes to the first range that is switched
// on, ready for the next input.
void TMokurokuDialog::CBhimokuChange() {
  if (CBnum->isChecked())
    Estnum->setFocus();
  else if (CBdate->isChecked())
    Estdate->setFocus();
  RunExtraction();
}

void TMokurokuDialog::BselectClick() { RunExtraction(); }

// Gathers the controls into a request, lets BuildCatalogueSelection turn it into a selection, and
// extracts with that. The request is complete before the slow part starts, so later changes to the
// controls do not affect a run in progress.
void TMokurokuDialog::RunExtraction() {
  CatalogueRequest r;
  r.numberOn = CBnum->isChecked();
  r.startNumber = Estnum->text();
  r.endNumber = Eednum->text();
  r.dateOn = CBdate->isChecked();
  r.startDate = Estdate->text();
  r.endDate = Eeddate->text();
  r.lastNumber = Llastzn->text().toInt();
  // The whole list goes along with the index, so the code that builds the selection needs no
  // access to the combo box. The kinds and the acceptance types are passed in the same way.
  for (int i = 0; i < CBhimoku->count(); ++i) r.budgetItems << CBhimoku->itemText(i);
  r.budgetIndex = CBhimoku->currentIndex();
  for (int i = 0; i < CBsiryou->count(); ++i) r.kindItems << CBsiryou->itemText(i);
  for (int i = 0; i < CBukesyubetu->count(); ++i) r.acceptItems << CBukesyubetu->itemText(i);
  r.modes = PanelModes();
  Pmode->hide();
  const bool entrySlots = r.modes.entrySlots;
  CatalogueSelection s;
  int rc = BuildCatalogueSelection(r, s);
  // Any code but 0 ends the run before the extraction, and the code itself appears in the hit
  // count label. The grid is not redrawn here.
  if (rc != 0) {
    if (entrySlots) hits_.clear();
    Lhitnum->setText(QString::number(rc));
    return;
  }
  LogSiryou(program_, entrySlots ? 12 : 13, QStringLiteral("目録抽出"), QStringLiteral("1/0"));
  // The extraction reads the records of the whole range, seconds on a share: off the window's thread, which
  // paints under the wait cursor meanwhile (ui/LongJob.h).
  auto found = std::make_shared<QList<CatalogueHit>>();
  // Shared pointers, because both functions below need the result and must not depend on this
  // method's local variables. The first function works on copies and touches no member and no
  // widget; the second stores the result in the window.
  auto result = std::make_shared<int>(0);
  ui::LongJob::Of(this).Run(
      [s, entrySlots, found, result](ui::LongJob&) {
        *result = entrySlots ? ExtractCatalogueByNumber(s, *found) : ExtractCatalogueByToukei(s, *found);
      },
      [this, found, result] {
        // Moved rather than copied, as the list can be long and `found` is not used again.
        hits_ = std::move(*found);
        if (*result == -5) ui::ShowMessage(this, QStringLiteral("蔵書番号が許容範囲外です！"));
        sortKey_ = kKeyNumber;
        sortDescending_ = false;
        // A new result is listed in the order of extraction: for three hits listed_ becomes 0, 1,
        // 2. It must be rebuilt with hits_, because old indexes could point past the end of a
        // shorter list.
        listed_.clear();
        for (int i = 0; i < hits_.size(); ++i) listed_.append(i);
        ShowHits();
        Lhitnum->setText(QString::number(*result));
      });
}

// Rebuilds the grid from hits_ and listed_. The rows change their meaning, so the selection is
// dropped and the correction button hidden. Every index in listed_ must be valid for hits_. An
// empty listed_ gives an empty grid, which BresetClick uses.
void TMokurokuDialog::ShowHits() {
  selectedRow_ = -1;
  Btouroku->hide();
  // With 12000 listed hits, for example, 9999 rows are shown.
  const int rows = int(qMin<qsizetype>(listed_.size(), kGridRows));
  // Going through 0 rows deletes the old items together with their colours. Otherwise a hit with
  // fewer fields would leave old text in its last cells.
  SGdata->setRowCount(0);
  SGdata->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const CatalogueHit& hit = hits_[listed_[row]];
    // Numbered by position in the grid, so the numbers run from 1 again after every sort.
    SGdata->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    // Stops at the shorter of the two: a short hit leaves cells without an item, and fields beyond
    // the last column are not shown. Code that reads cells must therefore expect null items, as
    // the loop below does.
    for (int c = 0; c < hit.size() && c + 1 < kColumns; ++c) SGdata->setItem(row, c + 1, new QTableWidgetItem(hit[c]));
    if (row % 2 == 1)
      for (int c = 0; c < kColumns; ++c)
        if (auto* item = SGdata->item(row, c)) item->setBackground(QColor(237, 254, 253));
  }
  SetTopRow(0);
}

// Clears the result, both ranges and the count. The budget item, the modes and the check boxes of
// the ranges are kept.
void TMokurokuDialog::BresetClick() {
  hits_.clear();
  listed_.clear();
  ShowHits();
  Estnum->clear();
  Eednum->clear();
  Estdate->clear();
  Eeddate->clear();
  Lhitnum->clear();
  Estnum->setFocus();
}

// Orders the hits already held, without a new extraction. The whole grid is redrawn, so a selected
// row loses its selection.
void TMokurokuDialog::SortClick(int item) {
  sortItems[item]->setChecked(true);
  Lsortmode->setText(QString::fromUtf8(kSortItems[item].shown));
  sortKey_ = kSortItems[item].key;
  sortDescending_ = kSortItems[item].descending;
  listed_ = ListCatalogueHits(hits_, sortKey_, sortDescending_);
  ShowHits();
  // ListCatalogueHits may leave hits out of its order, so the count is taken from listed_ and
  // limited to the rows the grid can show.
  Lhitnum->setText(QString::number(qMin<qsizetype>(listed_.size(), kGridRows)));
}

// ---- grid ------------------------------------------------------------------------------------------------

void TMokurokuDialog::SetTopRow(int row) { ui::SetTopRow(SGdata, qMax(0, row)); }
// One page is 14 rows, whatever the height of the window. SetTopRow raises negative values to 0,
// so going up from row 5 ends at row 0.
void TMokurokuDialog::BupClick() { SetTopRow(ui::TopRow(SGdata) - 14); }
void TMokurokuDialog::BdownClick() { SetTopRow(ui::TopRow(SGdata) + 14); }
// Ten pages of 14 rows.
void TMokurokuDialog::BbefourClick() { SetTopRow(ui::TopRow(SGdata) - 140); }
void TMokurokuDialog::BnextClick() { SetTopRow(ui::TopRow(SGdata) + 140); }

// Works as a toggle: a click on another row moves the selection there, and a click on the selected
// row removes it. Rows without a holding number in column 1 are ignored, so the correction button
// is never offered for them.
void TMokurokuDialog::SGdataClick(int row) {
  if (row < 0 || row >= SGdata->rowCount() || !SGdata->item(row, 1) || SGdata->item(row, 1)->text().isEmpty()) return;
  const int before = selectedRow_;
  // Accepts any row number, since selectedRow_ is -1 when nothing is selected, and skips cells
  // without an item.
  auto paint = [this](int r, const QColor& color) {
    if (r < 0 || r >= SGdata->rowCount()) return;
    for (int c = 0; c < kColumns; ++c)
      if (auto* item = SGdata->item(r, c)) item->setForeground(color);
  };
  // The old row is turned black before the new one is turned red. In this order a click on the
  // selected row ends with black text.
  paint(before, Qt::black);
  if (before == row) {
    selectedRow_ = -1;
    Btouroku->hide();
  } else {
    selectedRow_ = row;
    paint(row, Qt::red);
    Btouroku->show();
  }
}

// Starts one of the system's other programs and waits for it, with this window minimized
// meanwhile. The callers take a negative result as a failed start.
int TMokurokuDialog::StartWaited(const QString& name, const QString& argument) {
  return platform::StartProgram(name, argument, platform::StartKind::Wait, ui::MinimizedWhileWaiting(this));
}

// Opens the selected record in the registration program and then extracts again, so that the grid
// shows the corrected data.
void TMokurokuDialog::BtourokuClick() {
  const int row = SGdata->currentRow();
  const QString cell = row >= 0 && SGdata->item(row, 1) ? SGdata->item(row, 1)->text() : QString();
  // A missing row or an empty cell gives an empty text, which ends in the message below instead of
  // a start without a number.
  const int number = platform::FieldInt(cell);
  if (number <= 0) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  LogSiryou(program_, 3, QStringLiteral("書誌登録コール"), cell + QStringLiteral("_m"));
  // The argument is the number as an integer followed by " m"; cell text "00123", read as 123,
  // gives "123 m". The log entry above keeps the cell text as it stands.
  if (StartWaited(QStringLiteral("lx4ztouroku"), QString::number(number) + QStringLiteral(" m")) < 0)
    ui::ShowMessage(this, QStringLiteral("書誌登録（lx4ztouroku）を起動できませんでした！"));
  Btouroku->hide();
  RunExtraction();
}

void TMokurokuDialog::BmkZTClick() {
  LogSiryou(program_, 6, QStringLiteral("蔵書統計集計コール"), QString());
  if (StartWaited(QStringLiteral("lx4ztksyuukei"), QString()) < 0)
    ui::ShowMessage(this, QStringLiteral("蔵書統計集計（lx4ztksyuukei）を起動できませんでした！"));
}

// ---- the other windows, gestures, resizing ---------------------------------------------------------------

void TMokurokuDialog::N21Click() { MainForm->exec(); }

// Page 1 holds the hints on extraction; the link in the mode panel opens page 2.
void TMokurokuDialog::N28Click() { HelpDialog->ShowPage(1, this); }

void TMokurokuDialog::LmacroClick() { OpenPrintWorkbookDownload(program_.session.spreadsheet); }

// Down and up scroll by the same 14 rows as the buttons Bdown and Bup; left and right move by 8
// columns.
void TMokurokuDialog::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiLeft: ui::SetLeftCol(SGdata, qMax(ui::LeftCol(SGdata) - 8, 0)); break;
    // The first visible column goes no further than 15, so the last six of the 21 columns stay in
    // view: from column 10 the step to 18 is cut to 15.
    case ui::sgiRight: ui::SetLeftCol(SGdata, qMin(ui::LeftCol(SGdata) + 8, 15)); break;
    case ui::sgiDown: SetTopRow(ui::TopRow(SGdata) + 14); break;
    case ui::sgiUp: SetTopRow(ui::TopRow(SGdata) - 14); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, designSize_); break;
    default: break;
  }
}

// Starts from the design widths and the row height of 18 at each resize, not from the current
// ones, so rounding does not add up over repeated resizing.
void TMokurokuDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGdata, QSize(832, 391), kDesignWidths, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
}

// ---- output ----------------------------------------------------------------------------------------------

int TMokurokuDialog::OutputCatalogue(int mode, const QString& path, bool simple) {
  // Common to both outputs: BfileClick calls it with mode 0 and the chosen path, BprintClick with
  // mode 1 and the print data path. A return value of 0 means success.
  LogSiryou(program_, 17, QStringLiteral("目録出力"),
            QStringLiteral("%1/%2/%3").arg(mode).arg(simple ? 1 : 0).arg(path));
  CatalogueOutputHeading h;
  h.catalogueKind = CBhimoku->currentText();
  h.preview = CBpreview->isChecked();
  // Taken from the panel as it is now, so a price form changed after the extraction already
  // applies to the output.
  h.priceBasis = PanelModes().priceBasis;
  h.today = program_.todayText;
  h.schoolName = schoolName;
  // Every hit: those the order lists, then those it leaves out.
  return OutputCatalogueList(mode, path, simple, h, hits_, CatalogueOutputOrder(listed_, int(hits_.size())));
}

void TMokurokuDialog::BfileClick() {
  // The output form is read before the dialog opens. Cancelling the dialog ends the method without
  // a log entry or a message.
  const bool simple = RBokani->isChecked();
  const ui::FileChoice choice = ui::SaveFileDialog(this, ListFileDialogOptions());
  if (!choice.ok) return;
  if (OutputCatalogue(0, choice.path, simple) != 0) {
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存できませんでした！"));
    return;
  }
  ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
}

// Printing takes two steps: the list is written to a data file, and then the print workbook is
// opened. If the file cannot be written the workbook is not opened.
void TMokurokuDialog::BprintClick() {
  const bool simple = RBokani->isChecked();
  // The function call limits the life of the wait cursor to the writing, so the normal cursor is
  // back before a message or the workbook appears.
  const int rc = [&] {
    ui::WaitCursor wait;
    return OutputCatalogue(1, kMokuPrintDataPath, simple);
  }();
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(rc));
    return;
  }
  OpenMokuWorkbook(this, program_.session.spreadsheet);
}

}  // namespace lx::siryou

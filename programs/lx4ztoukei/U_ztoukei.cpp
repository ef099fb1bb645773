/*
 * Builds the statistics window and connects its controls to the tallies held by the program
 * object. The constructor makes the pages, panels and menus first, and FormCreate then starts the
 * program and fills them. A year choice or a retally rewrites a text grid in program_, which
 * ShowGrid copies to the screen and the report output reads, so both work from the same cells. The
 * cell listing and the free tally run through ui::LongJob, with inputs taken from the controls
 * beforehand and results shown in a closing step. The entry check keeps its findings in
 * program_.checked until they are saved.
 */
#include "U_ztoukei.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "StatisticsReport.h"
#include "YearViews.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "ui/CutText.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/CellWidth.h"
#include "ui/FixedCells.h"
#include "ui/FormScaler.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/HistoryPanel.h"
#include "ui/PanelDrag.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"

namespace lx::ztoukei {

namespace {

// Holds the wait cursor for the enclosing scope. Qt stacks override cursors, so each set needs its
// own restore, and the destructor gives it on an early return too.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The Qt headers are hidden because the table's own first rows and first column carry the
// headings, which FixedCells later keeps in place. The parent owns the grid.
QTableWidget* NewGrid(QWidget* parent, int rows, int cols) {
  auto* g = new QTableWidget(rows, cols, parent);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setDefaultSectionSize(19);
  g->horizontalHeader()->setDefaultSectionSize(56);
  g->setColumnWidth(0, 65);
  return g;
}

// Stands in the order of the Koumoku enum, one name for each value below kKoumokuCount. BuildPages
// indexes it by that value, so a new item needs its name at the same place.
const char* const kKoumokuNames[] = {"分類番号", "受入費目", "受入年度", "資料区分", "受入区分", "別置",
                                     "購入書店", "所属・教科", "書棚", "禁帯・可貸", "出版年", "版サイズ"};

}  // namespace

// The order of the steps matters. BuildPages needs the tab widget, BuildPanels the central widget,
// and BuildMenus connects an action to a panel and hands two labels to the frame, so those must
// exist by then. FormCreate uses the frame made in BuildMenus and fills the controls, and
// therefore runs after the three.
TMainForm::TMainForm(CZtoukei& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kZtoukeiCaption);
  resize(800, 600);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  auto* head = new QHBoxLayout;
  Ltyear = new QLabel(central);
  Ltmonth = new QLabel(central);
  Ltday = new QLabel(central);
  Ltotalnum = new QLabel(central);
  Llastzn = new QLabel(central);
  Lidhttp = new QLabel(central);
  Lhaita = new QLabel(central);
  head->addWidget(Ltyear);
  head->addWidget(new QLabel(QStringLiteral("年"), central));
  head->addWidget(Ltmonth);
  head->addWidget(new QLabel(QStringLiteral("月"), central));
  head->addWidget(Ltday);
  head->addWidget(new QLabel(QStringLiteral("日"), central));
  head->addStretch();
  // Touch mode's hint pictures: the gestures the window takes.
  Image1 = new QLabel(QStringLiteral("→←✓"), central);
  Image1->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= →←　動作＝グリッドの水平スクロール／Gesture=チェック 動作=フォームを閉じる"));
  Image2 = new QLabel(QStringLiteral("↓↑"), central);
  Image2->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作＝グリッドの垂直スクロール"));
  head->addWidget(Image1);
  head->addWidget(Image2);
  head->addWidget(new QLabel(QStringLiteral("蔵書総数："), central));
  head->addWidget(Ltotalnum);
  head->addWidget(new QLabel(QStringLiteral("登録最終番号："), central));
  head->addWidget(Llastzn);
  v->addLayout(head);
  PCtoukei = new QTabWidget(central);
  v->addWidget(PCtoukei, 1);
  BuildPages();
  auto* bottom = new QHBoxLayout;
  Bclose = new QPushButton(QStringLiteral("閉じる"), central);
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), central);
  Bfile->setToolTip(QStringLiteral("表示のデータを、ファイル出力します。"));
  Bprint = new QPushButton(QStringLiteral("印刷"), central);
  Bprint->setToolTip(QStringLiteral("表示のデータ一覧を印刷します。"));
  CBpreview = new QCheckBox(QStringLiteral("プレビューを表示"), central);
  auto* macro = ui::Named(new ui::ClickLabel(QStringLiteral("印刷マクロの最新版ダウンロード"), central), "Lmacrodown");
  macro->setLinkStyle();
  connect(macro, &ui::ClickLabel::clicked, this, &TMainForm::LmacrodownClick);
  Pgesture1 = new QFrame(central);
  Pgesture1->setFrameShape(QFrame::Panel);
  Pgesture1->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作=グリッドの上下スクロール／Gesture= →←　動作=グリッドの左右スクロール"));
  auto* tabPicture = new QLabel(QStringLiteral("← →"), Pgesture1);
  tabPicture->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝タブページの切り替え"));
  (new QHBoxLayout(Pgesture1))->addWidget(tabPicture);
  for (QWidget* w : std::initializer_list<QWidget*>{Bclose, Bfile, Bprint, CBpreview, macro, Pgesture1, Lhaita, Lidhttp})
    bottom->addWidget(w);
  v->addLayout(bottom);
  statusBar();
  BuildPanels();
  BuildMenus();

// Gives a widget its member name as object name by stringizing the argument; undefined again below
// so that it stays local to this constructor.
#define LX_NAME(w) w->setObjectName(QStringLiteral(#w))
  LX_NAME(PCtoukei); LX_NAME(CBbnendo); LX_NAME(SGbtoukei); LX_NAME(Bbagain); LX_NAME(CBhnendo);
  LX_NAME(SGhtoukei); LX_NAME(Bhagain); LX_NAME(CBkoumoku1); LX_NAME(CBkoumoku2); LX_NAME(Bsyuukei);
  LX_NAME(SGotoukei); LX_NAME(Bclose); LX_NAME(Bfile); LX_NAME(Bprint); LX_NAME(CBpreview); LX_NAME(Llastzn);
  LX_NAME(Ltotalnum); LX_NAME(LBznumlist); LX_NAME(Btouroku); LX_NAME(BlastznumCH); LX_NAME(BlastznumSv);
  LX_NAME(CBzyoseki); LX_NAME(CBbsiryou); LX_NAME(RBkoumoku2);
#undef LX_NAME
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bfile, &QPushButton::clicked, this, &TMainForm::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TMainForm::BprintClick);
  // tabBarClicked reports a click on the bar, also one on the tab already open, and gives -1
  // beside the tabs; PCtoukeiChange tests for that.
  connect(PCtoukei, &QTabWidget::tabBarClicked, this, &TMainForm::PCtoukeiChange);

  // Runs once the pages and panels exist, so that their tooltips also appear in the status bar. A
  // widget with a status tip of its own keeps it.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  auto* gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight,
                                              ui::sgiUp, ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::Gesture);
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  // The gesture area and its hint pictures follow the session's touch mode; hidden hints take no
  // room in the layouts.
  const bool touch = program_.session.touchMode == 1;
  gestures->setActive(touch);
  for (QWidget* w : std::initializer_list<QWidget*>{Image1, Image2, Pgesture1}) w->setVisible(touch);
  LX_NAME_CONTROLS(Ltyear, Ltmonth, Ltday, Ltotalnum, Llastzn, Lidhttp, Lhaita, PCtoukei, CBbnendo, SGbtoukei, Bbup,
                   Bbdown, Bbagain, CBbsiryou, CBzyoseki, CBbsaiSyosi, CBhnendo, SGhtoukei, Bhup, Bhdown, Bhagain,
                   CBhsiryou, CBhzyoseki, CBhsaiSyosi, RBkoumoku1, RBkoumoku2, RBsatu, RBen, CBkoumoku1, CBkoumoku2,
                   CBkakaku, CBonendo, CBbangou, CheckBox1, Estznum, Eedznum, Esty, Estm, Estd, Eedy, Eedm, Eedd,
                   Bsyuukei, Boup, Bodown, Lhitnum, PGBsum, SGotoukei, SGbfixed, SGhfixed, SGofixed, Bclose, Bfile,
                   Bprint, CBpreview, Pznumlist, Lznumlistnum, LBznumlist, Btouroku, Pznumlistclose, Plastznum,
                   Lchlastznum, Lchlastzfn, Lchlastzdn, Echeckednum, Echeckedlastzfn, Echeckedlastzdn, RBzfnlast,
                   RBzfnfirst, BlastznumCH, BlastznumSv, Bchminus, Bdelhuyouzef, Lexpentory, Lcloseplastznum,
                   LBhuyouzentory, LBzentory, Pexpentory, Pkousinrireki, Image1, Image2, Pgesture1);
}

void TMainForm::BuildPages() {
  // Makes one year page with its year box, grid, paging buttons and retally controls. The control
  // parameters are references to the member pointers, so a call sets the members themselves, and
  // the connections further down must come after both calls.
  auto page = [this](const QString& title, QComboBox*& year, QTableWidget*& grid, QPushButton*& up,
                     QPushButton*& down, QComboBox*& kind, QCheckBox*& withdrawn, QCheckBox*& rebuild,
                     QPushButton*& again, const QString& withdrawnText) {
    auto* w = new QWidget(PCtoukei);
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("統計年度を指定："), w), 0, 0);
    year = new QComboBox(w);
    year->setEditable(true);
    // A typed year is shown, not added to the list of years.
    year->setInsertPolicy(QComboBox::NoInsert);
    year->setToolTip(QStringLiteral("表示する年度を指定して下さい。リストに無い年度は、直接入力して下さい。"));
    g->addWidget(year, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("リストに無い年度は、直接入力して下さい。"), w), 0, 2);
    grid = NewGrid(w, kYearGridRows, kYearGridCols);
    grid->setToolTip(QStringLiteral("表示が通算統計の場合は、クリックするとその年度統計を表示します。年度統計の場合は、該当資料の登録番号一覧を表示します。"));
    g->addWidget(grid, 1, 0, 1, 6);
    up = new QPushButton(QStringLiteral("∧"), w);
    down = new QPushButton(QStringLiteral("∨"), w);
    down->setToolTip(QStringLiteral("表示データを、1ページ分移動します。"));
    g->addWidget(up, 2, 0);
    g->addWidget(down, 2, 1);
    kind = new QComboBox(w);
    kind->setToolTip(QStringLiteral("再集計する場合の、資料区分の集計対象を指定します。"));
    withdrawn = new QCheckBox(withdrawnText, w);
    withdrawn->setToolTip(QStringLiteral("除籍や不明の資料を集計するかどうかを指定します。"));
    rebuild = new QCheckBox(QStringLiteral("書誌データを再検査する"), w);
    rebuild->setToolTip(QStringLiteral("チェックを付けると、蔵書書誌データの再検査を行います。正確な統計を取得できますが、データ検査に時間がかかります。"));
    again = new QPushButton(QStringLiteral("再集計"), w);
    again->setToolTip(QStringLiteral("この年度の蔵書統計を、左の設定で再集計します。"));
    g->addWidget(kind, 2, 2);
    g->addWidget(withdrawn, 2, 3);
    g->addWidget(rebuild, 2, 4);
    g->addWidget(again, 2, 5);
    PCtoukei->addTab(w, title);
  };
  page(QStringLiteral("分類別蔵書統計"), CBbnendo, SGbtoukei, Bbup, Bbdown, CBbsiryou, CBzyoseki, CBbsaiSyosi,
       Bbagain, QStringLiteral("除籍･不明資料も抽出"));
  page(QStringLiteral("費目別蔵書統計"), CBhnendo, SGhtoukei, Bhup, Bhdown, CBhsiryou, CBhzyoseki, CBhsaiSyosi,
       Bhagain, QStringLiteral("除籍・不明資料も抽出"));
  Bhup->setToolTip(QStringLiteral("表示データを、1ページ分移動します。"));

  auto* w = new QWidget(PCtoukei);
  auto* g = new QGridLayout(w);
  RBkoumoku1 = new QRadioButton(QStringLiteral("１項目で集計"), w);
  RBkoumoku2 = new QRadioButton(QStringLiteral("２項目で集計"), w);
  RBkoumoku1->setChecked(true);
  CBkoumoku1 = new QComboBox(w);
  CBkoumoku2 = new QComboBox(w);
  // An item's place in the list equals its Koumoku value, so currentIndex() is used directly as
  // the item number in SelectKoumoku and BsyuukeiClick. The second list words two of the items
  // differently but keeps the order.
  for (int i = 0; i < kKoumokuCount; ++i) {
    CBkoumoku1->addItem(QString::fromUtf8(kKoumokuNames[i]));
    CBkoumoku2->addItem(i == kKoumokuSubject ? QStringLiteral("教科")
                        : i == kKoumokuShelf ? QStringLiteral("所属・書棚")
                                             : QString::fromUtf8(kKoumokuNames[i]));
  }
  // Starts on another item than the first list, which stands at 0, because SameKoumoku refuses a
  // table of an item against itself.
  CBkoumoku2->setCurrentIndex(1);
  CBbangou = new QCheckBox(QStringLiteral("登録番号の範囲を指定"), w);
  // The page's own include box stands for the same option as the two others (the tallies read CBzyoseki).
  CheckBox1 = new QCheckBox(QStringLiteral("除籍資料も抽出"), w);
  Estznum = new QLineEdit(w);
  Eedznum = new QLineEdit(w);
  CBonendo = new QComboBox(w);
  Esty = new QLineEdit(w);
  Estm = new QLineEdit(w);
  Estd = new QLineEdit(w);
  Eedy = new QLineEdit(w);
  Eedm = new QLineEdit(w);
  Eedd = new QLineEdit(w);
  CBkakaku = new QComboBox(w);
  CBkakaku->addItems({QStringLiteral("定価"), QStringLiteral("税抜き購入価格"), QStringLiteral("税込購入価格")});
  CBkakaku->setCurrentIndex(2);
  RBsatu = new QRadioButton(QStringLiteral("冊数で集計"), w);
  RBen = new QRadioButton(QStringLiteral("価格で集計"), w);
  RBsatu->setChecked(true);
  // Radio buttons under one parent exclude one another unless they are grouped; a group per pair
  // keeps the choice of one or two items apart from the choice of count or price.
  for (auto pair : {std::pair{RBkoumoku1, RBkoumoku2}, std::pair{RBsatu, RBen}}) {
    auto* group = new QButtonGroup(w);
    group->addButton(pair.first);
    group->addButton(pair.second);
  }
  Bsyuukei = new QPushButton(QStringLiteral("集計"), w);
  Bsyuukei->setToolTip(QStringLiteral("上記の集計条件で、蔵書統計を再集計します。"));
  Boup = new QPushButton(QStringLiteral("∧"), w);
  Bodown = new QPushButton(QStringLiteral("∨"), w);
  Bodown->setToolTip(QStringLiteral("表示データを、1ページ分移動します。"));
  Boup->setToolTip(Bodown->toolTip());
  // These texts show the full range while the boxes are disabled. TallyOptions does not read them
  // as long as CBbangou is unticked, and CBbangouClick empties them when it is ticked.
  Estznum->setText(QStringLiteral("1"));
  Eedznum->setText(QStringLiteral("９９９９９９"));
  Estznum->setEnabled(false);
  Eedznum->setEnabled(false);
  RBkoumoku1->setToolTip(QStringLiteral("右のリストから集計項目を選択して、１項目での統計を表示します。（冊数統計／価格統計）"));
  RBkoumoku2->setToolTip(QStringLiteral("選択状態にすると、2項目目の集計条件を指定できます。"));
  RBsatu->setToolTip(QStringLiteral("2項目集計の際、冊数集計した結果を表示します。チェックを変更した場合は、再集計して下さい。"));
  RBen->setToolTip(QStringLiteral("2項目集計の際、価格集計した結果を表示します。チェックを変更した場合は、再集計して下さい。"));
  CBkakaku->setToolTip(QStringLiteral("価格での集計方法を指定します。変更した場合は、再集計して下さい。"));
  CBbangou->setToolTip(QStringLiteral("集計する登録番号の範囲を限定する場合にチェックを付け、下の番号範囲を入力して下さい。"));
  CBonendo->setToolTip(QStringLiteral("受入年度を指定します。年度内で期間を範囲指定する場合は、下の開始/終了年月日を指定して下さい。"));
  Lhitnum = new QLabel(w);
  PGBsum = new QProgressBar(w);
  PGBsum->setRange(0, 1000);
  PGBsum->hide();
  SGotoukei = NewGrid(w, kFreeGridSize, kFreeGridSize);
  SGotoukei->setToolTip(QStringLiteral("このグリッドでデータをクリックしても、登録番号のリストを表示することはできません。"));
  // Wide enough for a whole year (four digits) and a whole month or day (two), and the number range for six
  // full-width digits, with the frame and margins of the style in use, also in the fonts the window scales to.
  for (QLineEdit* e : {Esty, Eedy}) ui::KeepWidthFor(e, QStringLiteral("0000"), true);
  for (QLineEdit* e : {Estm, Estd, Eedm, Eedd}) ui::KeepWidthFor(e, QStringLiteral("00"), true);
  for (QLineEdit* e : {Estznum, Eedznum}) ui::KeepWidthFor(e, QStringLiteral("９９９９９９"), false);
  // The conditions in two rows, each control after its caption.
  const auto caption = [w](const char* text, const char* name) {
    return ui::NamedLabel(QString::fromUtf8(text), name, w);
  };
  // Each row spans the ten grid columns as a box of its own, so the control widths of one row do
  // not force columns on the other. The closing stretch keeps the controls to the left.
  const auto row = [g](int r, std::initializer_list<QWidget*> controls) {
    auto* h = new QHBoxLayout;
    for (QWidget* x : controls) h->addWidget(x);
    h->addStretch(1);
    g->addLayout(h, r, 0, 1, 10);
  };
  row(0, {RBkoumoku1, CBkoumoku1, RBkoumoku2, CBkoumoku2, caption("価格の集計", "Lkakaku"), CBkakaku, RBsatu, RBen,
          Bsyuukei, CheckBox1});
  row(1, {CBbangou, Estznum, caption("～", "Lbangou"), Eedznum, caption("受入年度：", "Lonendo"), CBonendo,
          caption("開始：", "Lst"), Esty, caption("年", "Lsty"), Estm, caption("月", "Lstm"), Estd, caption("日", "Lstd"),
          caption("終了：", "Led"), Eedy, caption("年", "Leedy"), Eedm, caption("月", "Leedm"), Eedd,
          caption("日", "Leedd")});
  g->addWidget(new QLabel(QStringLiteral("蔵書総数："), w), 2, 0);
  g->addWidget(Lhitnum, 2, 1);
  g->addWidget(PGBsum, 2, 2, 1, 4);
  g->addWidget(Boup, 2, 6);
  g->addWidget(Bodown, 2, 7);
  g->addWidget(SGotoukei, 3, 0, 1, 10);
  PCtoukei->addTab(w, QStringLiteral("その他の項目で集計"));

  // activated comes from the user's choice and not from setCurrentIndex, so code that moves a box
  // must set the year and redraw by itself, as FormCreate and SGbtoukeiClick do. Return in the
  // edit field covers a year that is typed in.
  connect(CBbnendo, &QComboBox::activated, this, &TMainForm::CBbnendoClick);
  connect(CBbnendo->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::CBbnendoClick);
  connect(CBhnendo, &QComboBox::activated, this, &TMainForm::CBhnendoClick);
  connect(CBhnendo->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::CBhnendoClick);
  connect(SGbtoukei, &QTableWidget::cellClicked, this, &TMainForm::SGbtoukeiClick);
  connect(Bbagain, &QPushButton::clicked, this, &TMainForm::BbagainClick);
  connect(Bhagain, &QPushButton::clicked, this, &TMainForm::BhagainClick);
  SGbfixed = new ui::FixedCells(SGbtoukei);
  SGhfixed = new ui::FixedCells(SGhtoukei);
  SGofixed = new ui::FixedCells(SGotoukei);
  // The leading column stays in view while scrolling sideways. The three fixed rows set next for
  // the year pages suit the all-years tables; ShowBunrui and ShowHimoku lower them to one for a
  // single year.
  for (ui::FixedCells* f : {SGbfixed, SGhfixed, SGofixed}) f->setFixedCols(1);
  SGbfixed->setFixedRows(3);
  SGhfixed->setFixedRows(3);
  SGofixed->setFixedRows(2);
  // Moves the top row by a step within rows 3 to 95: from 10 a step of -13 ends at 3, and from 90
  // a step of 13 ends at 95.
  auto paging = [](ui::FixedCells* grid, int step) { grid->setTopRow(std::clamp(grid->topRow() + step, 3, 95)); };
  connect(Bbup, &QPushButton::clicked, this, [=, this] { paging(SGbfixed, -13); });
  connect(Bbdown, &QPushButton::clicked, this, [=, this] { paging(SGbfixed, 13); });
  connect(Bhup, &QPushButton::clicked, this, [=, this] { paging(SGhfixed, -13); });
  connect(Bhdown, &QPushButton::clicked, this, [=, this] { paging(SGhfixed, 13); });
  // The two material boxes mirror each other by index, which needs both filled with the same list.
  // setCurrentIndex does not emit activated, so the pair cannot call each other in a circle.
  connect(CBbsiryou, &QComboBox::activated, this, [this](int i) { CBhsiryou->setCurrentIndex(i); });
  connect(CBhsiryou, &QComboBox::activated, this, [this](int i) { CBbsiryou->setCurrentIndex(i); });
  // Keeps the three include boxes equal, since Retally and TallyOptions read CBzyoseki whichever
  // page the user is on. setChecked does not emit clicked, so these updates do not set off one
  // another.
  for (QCheckBox* box : {CBzyoseki, CBhzyoseki, CheckBox1})
    connect(box, &QCheckBox::clicked, this, [this](bool on) {
      for (QCheckBox* other : {CBzyoseki, CBhzyoseki, CheckBox1}) other->setChecked(on);
    });
  connect(CBkoumoku1, &QComboBox::activated, this, &TMainForm::CBkoumoku1Click);
  connect(CBkoumoku2, &QComboBox::activated, this, &TMainForm::CBkoumoku2Click);
  connect(RBkoumoku1, &QRadioButton::clicked, this, &TMainForm::RBkoumoku1Click);
  connect(RBkoumoku2, &QRadioButton::clicked, this, &TMainForm::RBkoumoku2Click);
  // The price kind can be chosen while prices are summed and is greyed while volumes are counted.
  connect(RBsatu, &QRadioButton::clicked, this, [this] { CBkakaku->setEnabled(false); });
  connect(RBen, &QRadioButton::clicked, this, [this] { CBkakaku->setEnabled(true); });
  connect(CBonendo, &QComboBox::activated, this, &TMainForm::CBonendoClick);
  connect(CBbangou, &QCheckBox::clicked, this, &TMainForm::CBbangouClick);
  connect(Estznum, &QLineEdit::returnPressed, Eedznum, [this] { Eedznum->setFocus(); });
  connect(Eedznum, &QLineEdit::returnPressed, Estznum, [this] { Estznum->setFocus(); });
  connect(Boup, &QPushButton::clicked, this, [=, this] { paging(SGofixed, -11); });
  connect(Bodown, &QPushButton::clicked, this, [=, this] { paging(SGofixed, 11); });
  connect(Bsyuukei, &QPushButton::clicked, this, &TMainForm::BsyuukeiClick);
}

// The panels lie outside the central layout, so they carry their own size and place. Pznumlist
// floats over the pages as a child of the central widget, while the entry check, the explanation
// and the notes are turned into windows after being built. Hiding a panel keeps its widgets and
// their contents for the next showing.
void TMainForm::BuildPanels() {
  QWidget* central = centralWidget();
  Pznumlist = new QFrame(central);
  Pznumlist->setFrameShape(QFrame::Panel);
  Pznumlist->setAutoFillBackground(true);
  auto* pz = new QVBoxLayout(Pznumlist);
  pz->addWidget(new QLabel(QStringLiteral("登録番号の一覧："), Pznumlist));
  Lznumlistnum = new QLabel(Pznumlist);
  auto* hits = new QHBoxLayout;
  hits->addWidget(new QLabel(QStringLiteral("検索数："), Pznumlist));
  hits->addWidget(Lznumlistnum);
  pz->addLayout(hits);
  LBznumlist = new QListWidget(Pznumlist);
  // With sorting on, added lines are ordered by their text and not by the order in which
  // ListBunruiCellItems returns them.
  LBznumlist->setSortingEnabled(true);
  LBznumlist->setToolTip(QStringLiteral("資料の書誌データを変更する場合は、リストの番号をクリックして選択後、＜この書誌を変更＞ボタンをクリックして下さい。"));
  pz->addWidget(LBznumlist);
  Btouroku = new QPushButton(QStringLiteral("この書誌を変更"), Pznumlist);
  Btouroku->setToolTip(QStringLiteral("｛書誌登録｝メニューを呼び出して、選択した登録番号の書誌を変更します。"));
  // Needs a clicked line first; SGbtoukeiClick disables it again for a new list, and BtourokuClick
  // after a call.
  Btouroku->setEnabled(false);
  Pznumlistclose = new QPushButton(QStringLiteral("パネルを閉じる"), Pznumlist);
  pz->addWidget(Btouroku);
  pz->addWidget(Pznumlistclose);
  Pznumlist->resize(320, 360);
  Pznumlist->move(240, 90);
  Pznumlist->hide();
  ui::DragWithMouse(Pznumlist);
  connect(LBznumlist, &QListWidget::itemClicked, this, [this] { Btouroku->setEnabled(true); });
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
  connect(Pznumlistclose, &QPushButton::clicked, Pznumlist, &QWidget::hide);

  Plastznum = new QFrame(central);
  Plastznum->setFrameShape(QFrame::Panel);
  Plastznum->setAutoFillBackground(true);
  // The checks stand on the left, the unneeded entry files on the right; the panel shows the right part only
  // while the check has listed files (BlastznumCHClick), so each part keeps its own width.
  leftPart = new QWidget(Plastznum);
  rightPart = new QWidget(Plastznum);
  // Adding a widget to one of these layouts moves it from Plastznum to the part that owns the
  // layout. Hiding rightPart therefore hides the two lists and their buttons with it.
  auto* pl = new QGridLayout(leftPart);
  auto* pr = new QGridLayout(rightPart);
  pl->addWidget(new QLabel(QStringLiteral("◆最終登録番号の検査"), Plastznum), 0, 0, 1, 2);
  Lchlastznum = new QLabel(Plastznum);
  Lchlastzfn = new QLabel(Plastznum);
  Lchlastzdn = new QLabel(Plastznum);
  Echeckednum = new QLineEdit(Plastznum);
  Echeckedlastzfn = new QLineEdit(Plastznum);
  Echeckedlastzdn = new QLineEdit(Plastznum);
  const char* const labels[] = {"現在の最終登録番号：", "検査後の最終登録番号：", "現在の最終書誌ｴﾝﾄﾘｰﾌｧｲﾙ番号：",
                                "検査後の書誌ｴﾝﾄﾘｰﾌｧｲﾙ番号：", "現在の最終書誌ｴﾝﾄﾘｰﾃﾞｰﾀ番号：",
                                "検査後の書誌ｴﾝﾄﾘｰﾃﾞｰﾀ番号："};
  // Pairs with the labels by position, recorded value and checked value in turn, six of each; the
  // loop below puts pair i in grid row i + 1.
  QWidget* values[] = {Lchlastznum, Echeckednum, Lchlastzfn, Echeckedlastzfn, Lchlastzdn, Echeckedlastzdn};
  for (int i = 0; i < 6; ++i) {
    pl->addWidget(new QLabel(QString::fromUtf8(labels[i]), Plastznum), 1 + i, 0);
    pl->addWidget(values[i], 1 + i, 1);
  }
  RBzfnlast = new QRadioButton(QStringLiteral("最後尾のエントリーを探す"), Plastznum);
  RBzfnfirst = new QRadioButton(QStringLiteral("最初の空きエントリーを探す"), Plastznum);
  RBzfnlast->setChecked(true);
  auto* placeSearch = new QButtonGroup(Plastznum);
  placeSearch->addButton(RBzfnlast);
  placeSearch->addButton(RBzfnfirst);
  BlastznumCH = new QPushButton(QStringLiteral("検査実行"), Plastznum);
  BlastznumCH->setToolTip(QStringLiteral("エントリーデータを検査して、現在の正確なエントリーデータを取得します。"));
  BlastznumSv = new QPushButton(QStringLiteral("結果更新"), Plastznum);
  BlastznumSv->setToolTip(QStringLiteral("検査結果のエントリーデータを,記録します。"));
  // Enabled by BlastznumCHClick when a checked value differs from the recorded one.
  BlastznumSv->setEnabled(false);
  LBhuyouzentory = new QListWidget(Plastznum);
  LBhuyouzentory->setToolTip(QStringLiteral("リストのファイルをクリックすると、エントリーデータが表示されます。"));
  LBzentory = new QListWidget(Plastznum);
  LBzentory->setToolTip(QStringLiteral("選択したファイルのエントリーデータです。-1/-1が、未使用のエントリー（データ不在）です。"));
  Bchminus = new QPushButton(QStringLiteral("検査"), Plastznum);
  Bchminus->setToolTip(QStringLiteral("全て－１かどうかを検査します。"));
  // First gate before a file can be deleted: LBhuyouzentoryClick opens this button for a file
  // without used slots, and BchminusClick then opens Bdelhuyouzef.
  Bchminus->setEnabled(false);
  Bdelhuyouzef = new QPushButton(QStringLiteral("不要ｴﾝﾄﾘｰﾌｧｲﾙの削除"), Plastznum);
  Bdelhuyouzef->setToolTip(QStringLiteral("選択したファイルを削除します。エントリーデータが全て-1/-1であることを確認して下さい。"));
  RBzfnlast->setToolTip(QStringLiteral("通常はここにチェックを入れます。書誌データは、常にエントリーの最後尾に追加されます。"));
  RBzfnfirst->setToolTip(QStringLiteral("書誌が不連続のエントリーに登録され、途中に空きエントリーが生じた場合に利用します。"));
  Bdelhuyouzef->setEnabled(false);
  Lexpentory = new QPushButton(QStringLiteral("エントリーについて"), Plastznum);
  Lexpentory->setToolTip(QStringLiteral("LXBASEV4でのエントリーデータについて説明します。"));
  auto note = [this](const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), Plastznum);
    label->setWordWrap(true);
    return label;
  };
  Lcloseplastznum = new QPushButton(QStringLiteral("閉じる"), Plastznum);
  pl->addWidget(RBzfnlast, 7, 0);
  pl->addWidget(RBzfnfirst, 7, 1);
  pl->addWidget(BlastznumCH, 8, 0);
  pl->addWidget(BlastznumSv, 8, 1);
  pr->addWidget(new QLabel(QStringLiteral("おそらく不要な蔵書ｴﾝﾄﾘｰﾌｧｲﾙ"), rightPart), 0, 0);
  pr->addWidget(LBhuyouzentory, 1, 0, 6, 1);
  pr->addWidget(new QLabel(QStringLiteral("エントリーデータ"), rightPart), 0, 1);
  pr->addWidget(LBzentory, 1, 1, 6, 1);
  pr->addWidget(Bchminus, 7, 0);
  pr->addWidget(Bdelhuyouzef, 7, 1);
  pr->addWidget(note("上のﾌｧｲﾙは、有効なﾃﾞｰﾀが存在しない蔵書ｴﾝﾄﾘｰﾌｧｲﾙの可能性があります。ファイルをクリックして内容を確認し、全てが（-1/-1)の場合は削除して、再度＜検査実行＞をクリックして下さい。"), 8, 0, 3, 2);
  pl->addWidget(note("次に登録する資料の書誌データ記録位置を、空き位置を探して登録する場合は「最初の空きエントリーを･･･」、空き位置を使わずに最後尾に登録する場合は「最後尾の･･･」を選択して下さい。"), 10, 0, 1, 2);
  pl->addWidget(Lexpentory, 9, 0);
  pl->addWidget(Lcloseplastznum, 9, 1);
  // Gives both parts their geometry, which no layout of Plastznum does for them, before the panel
  // is first shown.
  PlaceEntryCheckParts(false);
  Plastznum->hide();
  // The entry check, its explanation and the update notes open as small windows of their own in front of the
  // window, over none of its pages; the entry check and the explanation are still dragged by their bodies.
  ui::OpenAsWindow(Plastznum, QStringLiteral("最終登録番号の検査"));
  ui::DragWithMouse(Plastznum);
  connect(BlastznumCH, &QPushButton::clicked, this, &TMainForm::BlastznumCHClick);
  connect(BlastznumSv, &QPushButton::clicked, this, &TMainForm::BlastznumSvClick);
  connect(LBhuyouzentory, &QListWidget::itemClicked, this, &TMainForm::LBhuyouzentoryClick);
  connect(Bchminus, &QPushButton::clicked, this, &TMainForm::BchminusClick);
  connect(Bdelhuyouzef, &QPushButton::clicked, this, &TMainForm::BdelhuyouzefClick);
  connect(Lcloseplastznum, &QPushButton::clicked, Plastznum, &QWidget::hide);

  Pexpentory = new QFrame(central);
  Pexpentory->setFrameShape(QFrame::Panel);
  Pexpentory->setAutoFillBackground(true);
  auto* pe = new QVBoxLayout(Pexpentory);
  // The explanation's paragraphs in order; the two definitions stand in red.
  const std::pair<const char*, bool> paragraphs[] = {
      {"◇◇LXBASEＶ４での「蔵書エントリー」と「書誌エントリー」について◇◇", false},
      {"VERIZED3.2までは、書誌データの保存場所は、登録番号による直接参照で決めていました。その為、管理できる蔵書番号に制約がありましたが、LXBASEV4では、蔵書の最大番号に制限をなくす為（現状では100万番までに制限）、間接参照に変更しています。", false},
      {"間接参照の場合は、資料の登録番号を決めた時、登録番号とは異なる別のデータで、その資料を記録する場所が決まります。この書誌データを記録する位置を決めるデータが「蔵書エントリーデータ」です。", false},
      {"蔵書エントリーデータ＝書誌データを登録するハードディスク上の位置を記録したデータ", true},
      {"「蔵書エントリーデータ」に対して、ハードディスク上の実際に書誌データが登録されている場所に、何番の蔵書データが格納されているかを知る為のデータが「書誌エントリーデータ」です。", false},
      {"書誌エントリーデータ＝ハードディスク上に保存した書誌データの登録番号を記録したデータ", true},
      {"これら2種類のエントリーデータを使用することで、蔵書の登録・削除・検索・参照を、効率よく行うことができます。（2つのエントリーデータは、互いの逆参照データです。）", false},
      {"ユーザーが、エントリーデータの詳細について理解する必要はほとんどありません。問題発生時に、QVNのサポートを通じて、必要な情報をお伝えします。", false},
  };
  for (const auto& [text, red] : paragraphs) {
    auto* label = new QLabel(QString::fromUtf8(text), Pexpentory);
    label->setWordWrap(true);
    if (red) label->setStyleSheet(QStringLiteral("color: red"));
    pe->addWidget(label);
  }
  auto* closeExp = ui::Named(new QPushButton(QStringLiteral("閉じる"), Pexpentory), "Lcloseexpentory");
  pe->addWidget(closeExp);
  Pexpentory->resize(600, 420);  // wide enough for each paragraph to wrap inside it
  Pexpentory->hide();
  ui::OpenAsWindow(Pexpentory, QStringLiteral("エントリーについて"));
  ui::DragWithMouse(Pexpentory);
  // raise() brings an explanation that is already open back to the front.
  connect(Lexpentory, &QPushButton::clicked, Pexpentory, [this] {
    Pexpentory->show();
    Pexpentory->raise();
  });
  connect(closeExp, &QPushButton::clicked, Pexpentory, &QWidget::hide);

  Pkousinrireki = new QFrame(central);
  Pkousinrireki->setFrameShape(QFrame::Panel);
  Pkousinrireki->setAutoFillBackground(true);
  auto* pk = new QVBoxLayout(Pkousinrireki);
  pk->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pkousinrireki));
  pk->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pkousinrireki));
  pk->addWidget(new QLabel(QStringLiteral("（１００）\nこのメニュー内での再集計アルゴリズムを変更しました。"), Pkousinrireki));
  auto* closeHist = ui::Named(new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki), "LclosePrireki");
  pk->addWidget(closeHist);
  Pkousinrireki->adjustSize();
  Pkousinrireki->hide();
  ui::OpenAsHistoryWindow(Pkousinrireki);
  connect(closeHist, &QPushButton::clicked, Pkousinrireki, &QWidget::hide);
}

// The frame comes first because the labels, the help items and later FormCreate, FormActivate and
// FormCloseQuery go through it. The output entries call the same slots as the buttons, so both
// ways give one behaviour. The notes entry is connected to Pkousinrireki itself, which BuildPanels
// must have made.
void TMainForm::BuildMenus() {
  frame_ = new frame::ProgramFrame(this, program_.session, ZtoukeiProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  connect(ui::Named(menu->addAction(QStringLiteral("最終登録番号の検査")), "N13"), &QAction::triggered, this, &TMainForm::N13Click);
  connect(ui::Named(menu->addAction(QStringLiteral("･蔵書統計の再集計（統計集計データ作成）")), "N14"), &QAction::triggered, this,
          &TMainForm::N14Click);
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N101"), &QAction::triggered, this, &QWidget::close);
  QMenu* out = ui::Named(menuBar()->addMenu(QStringLiteral("出力")), "N102");
  connect(ui::Named(out->addAction(QStringLiteral("現在のページをファイル出力")), "Bfile"), &QAction::triggered, this, &TMainForm::BfileClick);
  connect(ui::Named(out->addAction(QStringLiteral("現在のページを印刷")), "Bprint"), &QAction::triggered, this, &TMainForm::BprintClick);
  connect(ui::Named(out->addAction(QStringLiteral("印刷マクロのダウンロード")), "Lmacrodown"), &QAction::triggered, this,
          &TMainForm::LmacrodownClick);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  // Parented to the help menu for ownership; a parent alone does not put an action into a menu, so
  // this one and the next are passed to AddHelpItems.
  QAction* dupli = ui::Named(new QAction(QStringLiteral("･蔵書エントリー重複による統計不正の修復"), help), "N103");
  dupli->setStatusTip(QStringLiteral("複数の登録番号が、同じ蔵書エントリーにリンクしてしまった場合の修復プログラムを呼び出します。"));
  connect(dupli, &QAction::triggered, this, &TMainForm::N19Click);
  QAction* history = ui::Named(new QAction(QStringLiteral("このメニューの更新履歴"), help), "N104");
  connect(history, &QAction::triggered, Pkousinrireki, &QWidget::show);
  frame_->AddHelpItems(help, {dupli, history});
}

// When the frame's own FormCreate returns false, the method leaves the boxes empty and does not
// set started_. Otherwise Start has to run before the reads of program_ below, which take the
// dates, the material lines and the totals from it.
void TMainForm::FormCreate() {
  if (!frame_->FormCreate()) return;
  CZtoukei& p = program_;
  // Kept until the end so that the notices appear over a filled window.
  const QStringList messages = p.Start();
  Ltyear->setText(QString::number(p.dates.year));
  Ltmonth->setText(QString::number(p.dates.month));
  Ltday->setText(QString::number(p.dates.day));
  // The last year in the list is preselected in the three boxes. An empty list gives index -1,
  // which leaves a box without a selection.
  for (QComboBox* box : {CBbnendo, CBhnendo, CBonendo}) {
    box->addItems(p.dates.yearChoices);
    box->setCurrentIndex(static_cast<int>(p.dates.yearChoices.size()) - 1);
  }
  // Set directly because moving the boxes in code does not run their handlers.
  bnendo = hnendo = p.dates.currentNendo;
  // The school year runs from 1 April to 31 March, so 2016 gives 2016/4/1 to 2017/3/31.
  Esty->setText(QString::number(p.dates.currentNendo));
  Estm->setText(QStringLiteral("4"));
  Estd->setText(QStringLiteral("1"));
  Eedy->setText(QString::number(p.dates.currentNendo + 1));
  Eedm->setText(QStringLiteral("3"));
  Eedd->setText(QStringLiteral("31"));
  const QStringList kinds = SiryouChoices(p.siryouLines);
  if (!p.siryouLines.isEmpty()) {
    CBbsiryou->addItems(kinds);
    CBhsiryou->addItems(kinds);
  }
  Ltotalnum->setText(QString::number(p.collectionTotal));
  Llastzn->setText(QString::number(p.tables.lastMaterialNumber));
  // The class page is drawn at the start; the cost-item page waits until PCtoukeiChange sees its
  // tab clicked.
  ShowBunrui();
  ShowCurrentValues();
  // Called as a plain method to hide the second item's controls and put the first headings into
  // the free grid.
  RBkoumoku1Click();
  for (const QString& m : messages) ui::ShowMessage(this, m);
  started_ = true;
}

void TMainForm::FormActivate() {
  Lidhttp->setText(program_.session.makerWebDisabled ? QStringLiteral("◇") : QStringLiteral("◆"));
  frame_->FormActivate();
}

// Closing is never refused; the query is used to run the frame's closing work.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Copies the smaller of the given area and the grid. New items are created for filled cells alone,
// yet an existing item is also set to empty text, or figures of the previous table would stay on
// screen. Unchanged cells are skipped and repainting is held back to the end, so that a large
// table does not repaint cell by cell.
void TMainForm::ShowGrid(QTableWidget* view, const TallyGrid& grid, int rows, int cols) {
  view->setUpdatesEnabled(false);
  for (int r = 0; r < rows && r < grid.rows(); ++r)
    for (int c = 0; c < cols && c < grid.cols(); ++c) {
      QTableWidgetItem* item = view->item(r, c);
      const QString& text = grid.at(r, c);
      if (!item) {
        if (text.isEmpty()) continue;
        view->setItem(r, c, new QTableWidgetItem(text));
      } else if (item->text() != text) {
        item->setText(text);
      }
    }
  view->setUpdatesEnabled(true);
}

// A year's table is shown from its first month, however far the all-years view was scrolled.
void TMainForm::ShowBunrui() {
  // bnendo 0 stands for all years and keeps three rows fixed; a single year keeps one. The table
  // is rebuilt in program_.bunrui on each call, so that grid holds whichever year was shown last.
  SGbfixed->setFixedRows(bnendo == 0 ? 3 : 1);
  if (bnendo != 0) SGbfixed->setTopRow(1);
  ShowBunruiTable(program_.bunrui, program_.tables, bnendo);
  ShowGrid(SGbtoukei, program_.bunrui, 104, 15);
  Bbup->setVisible(bnendo == 0);
  Bbdown->setVisible(bnendo == 0);
}

// The cost-item twin of ShowBunrui, with a year of its own, so the two pages may show different
// years. The 55 columns copied match the headings up to column 54 that the report looks through.
void TMainForm::ShowHimoku() {
  SGhfixed->setFixedRows(hnendo == 0 ? 3 : 1);
  if (hnendo != 0) SGhfixed->setTopRow(1);
  ShowHimokuTable(program_.himoku, program_.tables, hnendo);
  ShowGrid(SGhtoukei, program_.himoku, 104, 55);
  Bhup->setVisible(hnendo == 0);
  Bhdown->setVisible(hnendo == 0);
}

// Reads the visible text instead of the list index, so a typed year counts as well. A result of 0
// selects the all-years table.
int TMainForm::YearOf(QComboBox* box) const { return platform::FieldInt(box->currentText()); }

void TMainForm::CBbnendoClick() {
  bnendo = YearOf(CBbnendo);
  ShowBunrui();
}

void TMainForm::CBhnendoClick() {
  hnendo = YearOf(CBhnendo);
  ShowHimoku();
}

// In the all-years table a click opens the year of the clicked row; in a single year's table it
// lists the materials behind the clicked figure. For the second case rows 1 to 12 are months and
// columns 1 to 11 stand for classes 0 to 10, so a click elsewhere is ignored.
void TMainForm::SGbtoukeiClick(int row, int col) {
  if (bnendo == 0) {
    const int year = platform::FieldInt(program_.bunrui.at(row, 0));
    // Turns away rows whose first cell does not read as a year in this range, such as headings.
    if (year < 1950 || year > 2050) return;
    // Selecting the list entry moves the box's index; the edit text is then set from the cell,
    // which also serves a year missing from the list.
    const int i = CBbnendo->findText(QString::number(year));
    if (i >= 0) CBbnendo->setCurrentIndex(i);
    CBbnendo->setEditText(program_.bunrui.at(row, 0));
    bnendo = year;
    SGbfixed->setFixedRows(1);
    SGbfixed->setTopRow(1);
    ShowBunruiTable(program_.bunrui, program_.tables, bnendo);
    ShowGrid(SGbtoukei, program_.bunrui, 104, 15);
    return;
  }
  if (row < 1 || row > 12 || col < 1 || col > 11) return;
  const int figure = program_.bunrui.Number(row, col);
  if (figure == 0) return;
  // The items of a cell are looked for in every holding record, seconds on a share: off the window's thread,
  // which paints under the wait cursor meanwhile (ui/LongJob.h).
  auto lines = std::make_shared<QStringList>();
  // Copied here because widgets must not be read off the window's thread. The shared pointer
  // captured by both steps keeps the list alive until the second has run.
  const int year = bnendo, month = MonthOfRow(row), kind = CBbsiryou->currentIndex();
  const bool zyoseki = CBzyoseki->isChecked();
  ui::LongJob::Of(this).Run(
      [=](ui::LongJob&) { *lines = ListBunruiCellItems(year, month, col - 1, figure, kind, zyoseki); },
      [this, lines] {
        LBznumlist->clear();
        LBznumlist->addItems(*lines);
        if (lines->isEmpty()) return;
        Lznumlistnum->setText(QString::number(lines->size()));
        Btouroku->setEnabled(false);
        Pznumlist->show();
        Pznumlist->raise();
      });
}

// Starts another program and waits for it, minimizing this window before the wait and bringing it
// back to the front afterwards. The hooks capture this window, so it must outlive the wait.
int TMainForm::StartWaited(const QString& name, const QString& argument) {
  platform::WaitHooks hooks;
  hooks.beforeWait = [this] { showMinimized(); };
  hooks.afterWait = [this] {
    showNormal();
    raise();
    activateWindow();
  };
  return platform::StartProgram(name, argument, platform::StartKind::Wait, hooks);
}

// Reloads program_.tables for the given material kind. Both year pages draw from those tables, so
// the new figures also apply to the page not shown, which picks them up at its next redraw. One
// include box is enough to read, as the three are kept equal.
void TMainForm::Retally(int materialKind) {
  WaitCursor wait;
  LoadZtoukeiTallies(program_.tables, materialKind, CBzyoseki->isChecked());
  Llastzn->setText(QString::number(program_.tables.lastMaterialNumber));
}

// A ticked rebuild box runs the separate recount program first, and Retally loads the tallies
// after that wait. max turns the -1 of an empty material box into 0.
void TMainForm::BbagainClick() {
  if (CBbsaiSyosi->isChecked()) N14Click();
  Retally(std::max(CBbsiryou->currentIndex(), 0));
  ShowBunrui();
}

// Follows BbagainClick with the boxes of its own page. The rebuild boxes are not mirrored between
// the pages, unlike the material and include boxes.
void TMainForm::BhagainClick() {
  if (CBhsaiSyosi->isChecked()) N14Click();
  Retally(std::max(CBhsiryou->currentIndex(), 0));
  ShowHimoku();
}

// Starts the recount and leaves the tables in memory as they were. Retally has to follow before
// new figures show, which the two retally buttons see to.
void TMainForm::N14Click() {
  frame::AppendOpLog(program_.session, 0, QStringLiteral("105015"), QStringLiteral("蔵書統計集計コール"), QString());
  StartWaited(QStringLiteral("lx4ztksyuukei"), QString());
}

// The notice comes after the wait for the repair program and asks for a recount, because this
// method runs none itself.
void TMainForm::N19Click() {
  frame::AppendOpLog(program_.session, 0, QStringLiteral("105015"), QStringLiteral("エントリー重複検査コール"), QString());
  StartWaited(QStringLiteral("lx4chduprientory"), QString());
  ui::ShowMessage(this, QStringLiteral("重複の修正を行った場合は、メニューバー「メニュー」から、｛蔵書統計再集計｝を実行して下さい。"));
}

// PageTag chooses the grid for gestures and for the file and print output. The cost-item table is
// redrawn on each click on its tab, since a retally on the class page redraws just that page.
void TMainForm::PCtoukeiChange(int page) {
  if (page < 0) return;
  PageTag = page;
  if (page == 1) ShowHimoku();
}

// Prepares an empty free table for the chosen items: old headings and figures go, the second
// item's labels or the two sum headings are set across, and the first item's labels down the side.
// Figures arrive later through BsyuukeiClick. In the two-item mode the callers test SameKoumoku
// beforehand.
void TMainForm::SelectKoumoku() {
  TallyGrid& g = program_.other;
  g.Clear(0, 104, 0, 99);
  // mid(1) drops the first entry of the material choices from the axis labels.
  const AxisSources axes = program_.Axes(SiryouChoices(program_.siryouLines).mid(1));
  const int first = CBkoumoku1->currentIndex();
  if (RBkoumoku2->isChecked()) {
    SetKoumokuAxis(g, CBkoumoku2->currentIndex(), true, axes);
  } else {
    g.at(0, 1) = QStringLiteral("冊数集計");
    g.at(0, 2) = QStringLiteral("価格集計");
  }
  SetKoumokuAxis(g, first, false, axes);
  // With the acceptance year as an item, the year box goes back to its first entry, so the tally
  // is not limited to one year. setCurrentIndex does not run the handler, and CBonendoClick is
  // therefore called to put dashes in the date fields; TallyOptions then sets no date range.
  if (first == kKoumokuAcceptYear || (RBkoumoku2->isChecked() && CBkoumoku2->currentIndex() == kKoumokuAcceptYear)) {
    CBonendo->setCurrentIndex(0);
    CBonendoClick();
  }
  ShowGrid(SGotoukei, g, kFreeGridSize, kFreeGridSize);
  FitFreeColumns();
}

// The free tally's columns as wide as their longest text (an item's label, a count, a price sum), never
// narrower than designed.
void TMainForm::FitFreeColumns() {
  const TallyGrid& g = program_.other;
  const QFontMetrics metrics(SGotoukei->font());
  for (int c = 0; c < kFreeGridSize && c < g.cols(); ++c) {
    QString longest;
    for (int r = 0; r < kFreeGridSize && r < g.rows(); ++r)
      if (metrics.horizontalAdvance(g.at(r, c)) > metrics.horizontalAdvance(longest)) longest = g.at(r, c);
    // Back to the designed width first, otherwise a column widened for an earlier table would keep
    // that width.
    SGotoukei->setColumnWidth(c, c == 0 ? 65 : 56);
    if (!longest.isEmpty()) ui::KeepColumnFor(SGotoukei, c, longest);
  }
}

// True means that the two items are equal and the user has already been told, so a caller needs no
// message of its own.
bool TMainForm::SameKoumoku() {
  if (CBkoumoku1->currentIndex() != CBkoumoku2->currentIndex()) return false;
  ui::ShowMessage(this, QStringLiteral("同一項目では集計できません！"));
  return true;
}

// The one-item table has count and price side by side, so the choice between them is hidden and
// the price kind stays open. One column of labels is fixed.
void TMainForm::RBkoumoku1Click() {
  CBkoumoku2->hide();
  RBsatu->hide();
  RBen->hide();
  CBkakaku->setEnabled(true);
  SGofixed->setFixedCols(1);
  SelectKoumoku();
}

// Starts with counts, hence the disabled price kind, and fixes two columns. If both lists stand on
// the same item, the earlier headings stay until one of the lists is changed.
void TMainForm::RBkoumoku2Click() {
  CBkoumoku2->show();
  RBsatu->show();
  RBen->show();
  RBsatu->setChecked(true);
  CBkakaku->setEnabled(false);
  SGofixed->setFixedCols(2);
  if (!SameKoumoku()) SelectKoumoku();
}

// In the one-item mode the hidden second list may stand on the same item, so equality is tested
// just for two items.
void TMainForm::CBkoumoku1Click() {
  if (RBkoumoku2->isChecked() && SameKoumoku()) return;
  SelectKoumoku();
}

void TMainForm::CBkoumoku2Click() {
  if (SameKoumoku()) return;
  SelectKoumoku();
  if (CBkoumoku1->currentIndex() == kKoumokuAcceptYear) {
    SGofixed->setFixedRows(3);
    Boup->show();
    Bodown->show();
  }
}

// Overwrites the date fields from the year box. Index 0, or -1 for no selection, writes dashes for
// no limit; 2016 writes 2016/4/1 to 2017/3/31, which the user may then narrow by hand.
void TMainForm::CBonendoClick() {
  const int y = platform::FieldInt(CBonendo->currentText());
  const bool all = CBonendo->currentIndex() <= 0;
  Esty->setText(all ? QStringLiteral("----") : QString::number(y));
  Estm->setText(all ? QStringLiteral("--") : QStringLiteral("4"));
  Estd->setText(all ? QStringLiteral("--") : QStringLiteral("1"));
  Eedy->setText(all ? QStringLiteral("----") : QString::number(y + 1));
  Eedm->setText(all ? QStringLiteral("--") : QStringLiteral("3"));
  Eedd->setText(all ? QStringLiteral("--") : QStringLiteral("31"));
}

// Ticking empties the two fields for new input; unticking leaves their text standing but disabled,
// and TallyOptions passes over it.
void TMainForm::CBbangouClick() {
  const bool on = CBbangou->isChecked();
  if (on) {
    Estznum->clear();
    Eedznum->clear();
  }
  Estznum->setEnabled(on);
  Eedznum->setEnabled(on);
  if (on) Estznum->setFocus();
}

// Gathers the conditions into one value on the window's thread, so the scan need not touch a
// control for them.
FreeTallyOptions TMainForm::TallyOptions() const {
  FreeTallyOptions o;
  if (CBbangou->isChecked()) SetNumberRange(o, Estznum->text(), Eedznum->text());
  if (CBonendo->currentIndex() > 0) {
    o.dateRange = true;
    // Year, month and day become the digits of one number, so plain comparison follows the
    // calendar: 2016, 4, 1 gives 20160401 and 2017, 3, 31 gives 20170331.
    o.dateStart = platform::FieldInt(Esty->text()) * 10000 + platform::FieldInt(Estm->text()) * 100 +
                  platform::FieldInt(Estd->text());
    o.dateEnd = platform::FieldInt(Eedy->text()) * 10000 + platform::FieldInt(Eedm->text()) * 100 +
                platform::FieldInt(Eedd->text());
  }
  o.filter.includeWithdrawn = CBzyoseki->isChecked();
  o.priceChoice = CBkakaku->currentIndex();
  return o;
}

// Counts the chosen items over the holding records and puts the result into the free grid. The
// mode and items are read before the job starts; the scan fills a shared result, and the closing
// step writes program_.other and then the screen.
void TMainForm::BsyuukeiClick() {
  const FreeTallyOptions o = TallyOptions();
  PGBsum->setValue(0);
  PGBsum->show();
  SGofixed->setTopRow(2);
  const int first = CBkoumoku1->currentIndex(), second = CBkoumoku2->currentIndex();
  const bool one = RBkoumoku1->isChecked();
  // Tested again here because RBkoumoku2Click leaves two equal items selected after its message.
  if (!one && first == second) {
    PGBsum->hide();
    ui::ShowMessage(this, QStringLiteral("同じ項目での集計はできません！"));
    return;
  }
  // KoumokuLastIndex ends the two axes of a two-item table by these counts. For that table the
  // TANA lines are counted from the list at this moment, and a list that cannot be loaded counts
  // as 0 lines.
  TableLineCounts lines = program_.LineCounts();
  if (!one) {
    QStringList tana;
    lines.tana = LoadCodeList(QStringLiteral("TANA.csv"), tana) == 0 ? static_cast<int>(tana.size()) : 0;
  }
  const bool satu = RBsatu->isChecked();
  // The scan reads every holding record (seconds on a share) off the window's thread: the bar moves and the
  // window paints under the wait cursor, the hits and the full bar shown through the scan's closing pause
  // (ui/LongJob.h).
  struct Run {
    int hits = 0;
    Koumoku1Result one;
    Koumoku2Result two;
  };
  // Shared by the scan and the closing step, so the results live until the second has used them.
  // The mode decides which of the two tallies is filled.
  auto run = std::make_shared<Run>();
  ui::LongJob::Of(this).Run(
      [this, run, o, one, first, second](ui::LongJob& job) {
        // Widgets must not be touched off the window's thread, so the bar and the hit count are
        // set through job.Show. The bar's range ends at 1000.
        auto progress = [this, &job](int n) { job.Show(0, [this, n] { PGBsum->setValue(n + 1); }); };
        auto shown = [this, &job](int hits) {
          job.Show(1, [this, hits] {
            Lhitnum->setText(QString::number(hits));
            PGBsum->setValue(1000);
          });
        };
        run->hits = one ? TallyKoumoku1(first, o, run->one, progress, {}, shown)
                        : TallyKoumoku2(first, second, o, run->two, progress, {}, shown);
      },
      [this, run, one, first, second, lines, satu] {
        // Without hits a one-item table is left as it stands, while a two-item tally tells the
        // user. The grid is shown again in either case.
        if (one) {
          if (run->hits > 0) ShowKoumoku1Table(program_.other, first, run->one);
        } else if (run->hits == 0) {
          ui::ShowMessage(this, QStringLiteral("集計データはありません！\n集計項目を変更して下さい。"));
        } else {
          ShowKoumoku2Table(program_.other, run->two, KoumokuLastIndex(first, lines), KoumokuLastIndex(second, lines),
                            satu);
        }
        PGBsum->setValue(1000);
        PGBsum->hide();
        ShowGrid(SGotoukei, program_.other, kFreeGridSize, kFreeGridSize);
        FitFreeColumns();
      });
}

// Collects what the report needs from the page's own controls. The grid pointer refers into
// program_ and is valid as long as that object. Page 2 also gets the cost-item grid here, but
// StatisticsReportLines returns no lines for that page, so the grid is not written.
ReportInputs TMainForm::Report(int page) const {
  ReportInputs in;
  in.page = page;
  in.grid = page == 0 ? &program_.bunrui : &program_.himoku;
  in.yearText = page == 0 ? CBbnendo->currentText() : CBhnendo->currentText();
  in.kindText = page == 0 ? CBbsiryou->currentText() : CBhsiryou->currentText();
  in.includeWithdrawn = page == 0 ? CBzyoseki->isChecked() : CBhzyoseki->isChecked();
  in.preview = CBpreview->isChecked();
  in.todayText = program_.dates.todayText;
  return in;
}

// Mode 0 writes the table without the extra fields meant for the print workbook. A result of -1
// for too few lines and one of -2 for a failed write end in the same message.
void TMainForm::BfileClick() {
  const QString prefix = PageTag == 0 ? QStringLiteral("蔵書分類統計_")
                         : PageTag == 1 ? QStringLiteral("蔵書費目統計_")
                                        : QStringLiteral("蔵書統計詳細_");
  ui::FileDialogOptions opt;
  opt.defaultExt = QStringLiteral("csv");
  opt.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  opt.fileName = prefix + CBbnendo->currentText();
  const ui::FileChoice choice = ui::SaveFileDialog(this, opt);
  if (!choice.ok) return;
  if (BuildStatisticsReport(Report(PageTag), choice.path, 0) == 0)
    ui::ShowMessage(this, choice.path + QStringLiteral(" に出力しました。"));
  else
    ui::ShowMessage(this, QStringLiteral("出力できませんでした！"));
}

// Mode 1 writes the data file for the print workbook. The workbook is opened after a successful
// write and not otherwise, so that it does not print data left from an earlier call.
void TMainForm::BprintClick() {
  int rc;
  {
    // The inner block ends the wait cursor before a message box can appear.
    WaitCursor wait;
    rc = BuildStatisticsReport(Report(PageTag), kZtoukeiPrintDataPath, 1);
  }
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(rc));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kZtoukeiWorkbook, program_.session.spreadsheet);
}

void TMainForm::LmacrodownClick() {
  platform::OpenAddress(menus::MakerWorkbookAddress(QStringLiteral("LX4fpztoukei"), program_.useOdsWorkbook()));
}

// Passes on the designed sizes with the two factors: a grid of 764 by 343, a first column of 65,
// twelve columns of 56 and rows of 19. Relayout comes last so that the fixed cells are laid out
// against the new widths.
void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The grid lies in its page's layout, which gives it its share of the scaled window; the widths of the
  // columns past 12 scale as well.
  QList<int> widths{65};
  for (int c = 1; c <= 12; ++c) widths << 56;
  ui::RescaleGrid(SGbtoukei, QSize(764, 343), widths, 19, horizontal, vertical);
  SGbfixed->Relayout();
}

// Hands the selected material to the registration program and waits for it. The line must read as
// a number of at least 1; 123 is passed on as "123 t". Afterwards the button is disabled until a
// line is clicked again.
void TMainForm::BtourokuClick() {
  const QListWidgetItem* item = LBznumlist->currentItem();
  if (!item) return;
  const int number = platform::FieldInt(item->text());
  if (number < 1) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  frame::AppendOpLog(program_.session, 0, QStringLiteral("105012"), QStringLiteral("書誌登録コール"),
                     QString::number(number));
  StartWaited(QStringLiteral("lx4ztouroku"), QString::number(number) + QStringLiteral(" t"));
  Btouroku->setEnabled(false);
}

// Shows the record held in memory and reads no file. BlastznumSvClick calls it after a failed save
// as well, because the record may have been read anew there.
void TMainForm::ShowCurrentValues() {
  const store::EbaseRecord& e = program_.ebase;
  Lchlastznum->setText(QString::number(e.lastMaterialNumber));
  Lchlastzfn->setText(QString::number(e.lastPlaceFile));
  Lchlastzdn->setText(QString::number(e.lastPlaceRecord));
}

// Called while building, on opening and after each check, since the font may have changed and the
// lists come and go. At the least sizes the panel is 390 by 420, or 660 wide with the lists.
void TMainForm::PlaceEntryCheckParts(bool withLists) {
  // The Part's 390 by 420, wider or taller where the checks' captions need them in the font the window has
  // now; the lists' part beside them only while the check has listed files.
  const int leftWidth = qMax(390, leftPart->minimumSizeHint().width());
  // A wrapped note grows taller as it gets narrower, so the height is asked for the width chosen
  // above.
  const int height = qMax(420, leftPart->layout()->totalHeightForWidth(leftWidth));
  const int rightWidth = qMax(270, rightPart->minimumSizeHint().width());
  leftPart->setGeometry(0, 0, leftWidth, height);
  rightPart->setGeometry(leftWidth, 0, rightWidth, height);
  rightPart->setVisible(withLists);  // not left beyond the panel's edge, where no one sees or reaches it
  Plastznum->resize(withLists ? leftWidth + rightWidth : leftWidth, height);
  // The panel moves back inside the window where its size would reach past the window's edge.
  const QSize room = Plastznum->parentWidget()->size();
  // The inner qMax keeps the upper bound from going below 0 when the panel is larger than its
  // parent, as qBound needs ordered bounds. With a parent 800 wide, a panel of 660 starts at 140
  // at most.
  Plastznum->move(qBound(0, Plastznum->x(), qMax(0, room.width() - Plastznum->width())),
                  qBound(0, Plastznum->y(), qMax(0, room.height() - Plastznum->height())));
}

// Opens the panel without the lists and with the three result fields empty, so earlier findings
// are not taken for new ones. The recorded values beside them were filled by ShowCurrentValues.
void TMainForm::N13Click() {
  PlaceEntryCheckParts(false);
  Plastznum->show();
  Plastznum->raise();
  Echeckednum->clear();
  Echeckedlastzfn->clear();
  Echeckedlastzdn->clear();
  BlastznumCH->setFocus();
}

void TMainForm::BlastznumCHClick() {
  EntryCheckResult& r = program_.checked;
  {
    WaitCursor wait;
    CheckZentoryEntries(r);
    CheckSentoryEntries(program_.session, RBzfnfirst->isChecked(), r);
  }
  LBhuyouzentory->clear();
  LBhuyouzentory->addItems(r.unusedEntryFiles);
  // Set before PlaceEntryCheckParts, which pulls the position back if the new width does not fit.
  // The panel starts further left when the lists need room.
  Plastznum->move(r.unusedEntryFiles.isEmpty() ? 236 : 100, Plastznum->y());
  PlaceEntryCheckParts(!r.unusedEntryFiles.isEmpty());
  const store::EbaseRecord& e = program_.ebase;
  // Disabled first, so that one differing value is enough to enable saving and three equal values
  // leave it off.
  BlastznumSv->setEnabled(false);
  auto show = [this](QLineEdit* edit, int found, int current) {
    edit->setText(QString::number(found));
    edit->setStyleSheet(found != current ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    if (found != current) BlastznumSv->setEnabled(true);
  };
  show(Echeckednum, r.lastMaterialNumber, e.lastMaterialNumber);
  show(Echeckedlastzfn, r.placeFile, e.lastPlaceFile);
  show(Echeckedlastzdn, r.placeRecord, e.lastPlaceRecord);
  ui::ShowMessage(this, QStringLiteral("検査を終了しました。"));
}

// Saves the findings of the last check. The save button goes off whatever the outcome, so another
// attempt needs another check. A result of -4 means that another terminal changed the record
// meanwhile; the values now shown are the ones read again, and the findings have to be compared
// with those.
void TMainForm::BlastznumSvClick() {
  const int rc = WriteCheckedEbase(program_.session, program_.checked, program_.ebase);
  BlastznumSv->setEnabled(false);
  ShowCurrentValues();
  if (rc == 0) {
    for (QLineEdit* e : {Echeckednum, Echeckedlastzfn, Echeckedlastzdn}) e->setStyleSheet(QStringLiteral("color: black"));
    Llastzn->setText(QString::number(program_.ebase.lastMaterialNumber));
    ui::ShowMessage(this, QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新しました。"));
    frame::AppendOpLog(program_.session, 0, QStringLiteral("105013"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新"),
                       QStringLiteral("－"));
    return;
  }
  frame::AppendOpLog(program_.session, 1, QStringLiteral("105014"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新失敗！"),
                     QStringLiteral("－"));
  if (rc == -4)
    ui::ShowMessage(this, QStringLiteral("蔵書基礎ﾃﾞｰﾀが他の端末で更新されていたため、更新できませんでした！\n現在の値を読み直しました。もう一度＜検査実行＞をクリックして下さい。"));
  else
    ui::ShowMessage(this, QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新できませんでした！"));
}

// Shows the slots of the selected file and decides whether it may be checked further. The slot
// list and both buttons are reset first, so a file that cannot be read leaves nothing of the
// previous one to act on.
void TMainForm::LBhuyouzentoryClick() {
  LBzentory->clear();
  Bchminus->setEnabled(false);
  Bdelhuyouzef->setEnabled(false);
  const QListWidgetItem* item = LBhuyouzentory->currentItem();
  if (!item) return;
  // The file number is what follows the last "Zentory" in the path: a path ending in Zentory12
  // gives 12.
  const int k = platform::FieldInt(item->text().section(QStringLiteral("Zentory"), -1));
  QList<store::ZentorySlot> entries;
  const int rc = store::ReadZentoryFile(k, entries);
  if (rc == -1 || rc == -3) return;
  int used = 0;
  QStringList lines;
  for (const store::ZentorySlot& s : entries) {
    // A negative part is written as -1, so an empty slot reads exactly -1/-1, the text that
    // BchminusClick compares with.
    lines << QString::number(s.placeFile < 0 ? -1 : s.placeFile) + u'/' +
                 QString::number(s.placeRecord < 0 ? -1 : s.placeRecord);
    // A slot counts as used when both parts are 0 or more. BchminusClick is stricter: a slot such
    // as 3/-1 is passed over here but counted as used there.
    if (s.placeFile >= 0 && s.placeRecord >= 0) ++used;
  }
  LBzentory->addItems(lines);
  if (used == 0) Bchminus->setEnabled(true);
}

// Judges by the lines on display, so the slot list must still be that of the selected file;
// LBhuyouzentoryClick refills it on each click. A single line other than -1/-1 keeps deletion
// closed.
void TMainForm::BchminusClick() {
  int used = 0;
  for (int i = 0; i < LBzentory->count(); ++i)
    if (LBzentory->item(i)->text() != QStringLiteral("-1/-1")) ++used;
  if (used == 0) {
    ui::ShowMessage(this, QStringLiteral("エントリーは全て未使用です！\nこのエントリーファイルは削除しても問題ありません。"));
    Bdelhuyouzef->setEnabled(true);
  } else {
    ui::ShowMessage(this, QStringLiteral("使用されているエントリーが ") + QString::number(used) +
                              QStringLiteral(" 件あります！\nこのエントリーファイルは通常は削除してはいけません。"));
    Bdelhuyouzef->setEnabled(false);
  }
}

// Deletes the selected file after a question to the user. The slots on display may be out of date
// by now, and the store reports a file in use with -3, in which case the line stays in the list.
// Both outcomes are logged with the path.
void TMainForm::BdelhuyouzefClick() {
  QListWidgetItem* item = LBhuyouzentory->currentItem();
  if (!item) return;
  if (ui::AskYesNo(this, QStringLiteral("ファイル削除の確認"), QStringLiteral("選択したファイルを削除します、よろしいか?")) !=
      ui::Answer::Yes)
    return;
  const QString path = item->text();
  const int k = platform::FieldInt(path.section(QStringLiteral("Zentory"), -1));
  const int rc = store::DeleteFreeZentoryFile(program_.session, k);
  // -1 is handled like 0: the deletion is logged and the line leaves the list.
  if (rc == 0 || rc == -1) {
    frame::AppendOpLog(program_.session, 0, QStringLiteral("105016"), QStringLiteral("蔵書ｴﾝﾄﾘｰﾌｧｲﾙ削除"), path);
    // takeItem hands the item over to the caller, so it has to be deleted here; item must not be
    // used after this line.
    delete LBhuyouzentory->takeItem(LBhuyouzentory->row(item));
    LBzentory->clear();
  } else {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("105017"), QStringLiteral("蔵書ｴﾝﾄﾘｰﾌｧｲﾙ削除失敗！"), path);
    ui::ShowMessage(this, rc == -3 ? QStringLiteral("このエントリーファイルは使用されています！\n削除しませんでした。")
                                   : QStringLiteral("エントリーファイルを削除できませんでした！"));
  }
  // Off after either outcome, so the next file has to pass the slot display and the check again.
  Bdelhuyouzef->setEnabled(false);
  Bchminus->setEnabled(false);
}

// Scrolls the grid of the page in PageTag, with smaller steps for the free tally. The targets are
// cut to columns 1 to 142 and rows 1 to 97: on a year page, left from column 5 ends at 1 and down
// from row 90 ends at 97. Zooming and closing act on the window whichever page is open.
void TMainForm::Gesture(int id) {
  ui::FixedCells* grid = PageTag == 0 ? SGbfixed : PageTag == 1 ? SGhfixed : SGofixed;
  const int hstep = PageTag == 2 ? 6 : 10;
  const int vstep = PageTag == 2 ? 13 : 16;
  switch (id) {
    case ui::sgiCheck: case ui::sgiChevronDown: close(); break;
    case ui::sgiLeft: grid->setLeftCol(std::max(grid->leftCol() - hstep, 1)); break;
    case ui::sgiRight: grid->setLeftCol(std::min(grid->leftCol() + hstep, 142)); break;
    case ui::sgiDown: grid->setTopRow(std::min(grid->topRow() + vstep, 97)); break;
    case ui::sgiUp: grid->setTopRow(std::max(grid->topRow() - vstep, 1)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, QSize(800, 600)); break;
    default: break;
  }
}

}  // namespace lx::ztoukei

/*
 * Builds the main window with its three statistics pages and connects its controls to the sums,
 * rankings and corrections of the lending store. The selectors set a few members (month, day
 * range, user group, period), and the Show methods read those members to refill a grid. A
 * correction passes the store both the values last read and the values typed, and the display is
 * then read again. The constructor builds the controls first, then the menus, and runs FormCreate
 * near its end, because that step fills controls and uses objects made before it.
 */
#include "U_ktoukei.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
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
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "windows/lendingviews/StatisticsGrids.h"
#include "U_tanendo.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/OverflowSetting.h"
#include "store/collection/TextUnits.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/Hints.h"
#include "ui/HistoryPanel.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WindowPlace.h"

namespace lx::ktoukei {

using namespace store::lending;
using namespace lendingviews;

namespace {

// Shows the wait cursor for as long as the object lives. The destructor takes it off again on each
// way out of the scope, and since Qt keeps override cursors on a stack, nested uses stay paired.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Calls `enter` when Enter is pressed in the edit.
QString MonthLabel(int month) {
  // One-digit months are shown with a full-width digit and the others with ordinary digits, as in
  // the month selectors: 4 gives "４月" and 10 gives "10月".
  static const QString full = QStringLiteral("０１２３４５６７８９");
  return month <= 9 ? QString(full[month]) + u'月' : QString::number(month) + u'月';
}

// Month grid of the item panel: TTK index of row r, column pair p (0: columns 0-1, 1: columns 2-3).
int TtkIndexAt(int row, int pair) {
  if (pair == 0) return row + 3;           // April .. September
  // The counts are stored in calendar order from January at index 0, while the panel runs from
  // April. In the right-hand pair row 2 gives 11, December, and row 3 gives 0, January.
  return row <= 2 ? row + 9 : row - 3;     // October .. December, January .. March
}

}  // namespace

// The order of the steps matters. The pages come before the gesture areas that are laid over their
// grids, the menus before FormCreate, which calls frame_ and ticks the overflow items, and the
// other-years dialog before FormCreate, which connects a signal to it.
TMainForm::TMainForm(CKtoukei& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kKtoukeiCaption);
  resize(884, 581);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  v->addLayout(BuildHeader(central));
  PCtoukei = new QTabWidget(central);
  auto* classPage = new QWidget;
  auto* titlePage = new QWidget;
  auto* userPage = new QWidget;
  PCtoukei->addTab(classPage, QStringLiteral("クラス別月別分類別統計　"));
  PCtoukei->addTab(titlePage, QStringLiteral("図書貸出統計　"));
  PCtoukei->addTab(userPage, QStringLiteral("個人貸出統計　"));
  BuildClassPage(classPage);
  BuildTitlePage(titlePage);
  BuildUserPage(userPage);
  v->addWidget(PCtoukei, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(
      QStringLiteral("統計値に問題がある場合は、「メニュー」から＜オーバーフロウ値＞を変更して下さい。"), central));
  bottom->addStretch();
  bottom->addWidget(new QLabel(QStringLiteral("現在のオーバーフロウ値："), central));
  LoverF = new QLabel(central);
  bottom->addWidget(LoverF);
  v->addLayout(bottom);
  statusBar();

  Pkousinrireki = ui::UpdateHistoryPanel(this, QStringLiteral(
      "Bld.070　貸出統計の修正・再集計は、他の端末の貸出と重ならないように、排他制御の下で行います。\n"
      "　　　　　表示した後に統計値が変わっていた場合は、修正せずにお知らせします。\n"
      "　　　　　「･貸出統計の再構成」から、貸出記録による統計の再構成ができます。"));
  Pkousinrireki->setObjectName(QStringLiteral("Pkousinrireki"));

  BuildMenus();

  // The numbers 1 to 4 that ImageGesture works with follow this order: class grid, all-time
  // titles, titles of the year, users. The user grid is not given the left and right gestures.
  Image1 = new ui::GestureArea(SGctoukei, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                           ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  Image2 = new ui::GestureArea(SGtuusan, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                          ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  Image3 = new ui::GestureArea(SGtnendo, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                          ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  Image4 = new ui::GestureArea(SGktoukei, {ui::sgiUp, ui::sgiDown, ui::sgiCheck, ui::sgiChevronDown,
                                           ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  PCgestures = new ui::GestureArea(PCtoukei->tabBar(), {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiChevronDown});
  int n = 1;
  for (ui::GestureArea* a : {Image1, Image2, Image3, Image4}) {
    // A copy for each connection; a lambda holding n itself by reference would refer to a local
    // variable that is gone when the gesture arrives.
    const int image = n++;
    connect(a, &ui::GestureArea::Gesture, this, [this, image](int id) { ImageGesture(image, id); });
  }
  connect(PCgestures, &ui::GestureArea::Gesture, this, &TMainForm::PCtoukeiGesture);

// Gives each control its member name as object name, so the two cannot drift apart as long as a
// new control is added to this list.
#define LX_NAME(w) w->setObjectName(QStringLiteral(#w))
  LX_NAME(PCtoukei); LX_NAME(CBcmonth); LX_NAME(CBcuser); LX_NAME(SGctoukei); LX_NAME(Bcsaihyouzi);
  LX_NAME(Bclhani); LX_NAME(Eclstdate); LX_NAME(Ecleddate); LX_NAME(BclSUM); LX_NAME(SGtuusan);
  LX_NAME(SGtnendo); LX_NAME(CBtmonth); LX_NAME(RBttKD); LX_NAME(RBttTD); LX_NAME(Esiryoubar); LX_NAME(Btagain);
  LX_NAME(Ekobetukasirui); LX_NAME(Ekobetuyoyaku); LX_NAME(Ekobetulast); LX_NAME(BkasikirokuHK); LX_NAME(BttkHK);
  LX_NAME(SGkobetunendomonth); LX_NAME(CBkmonth); LX_NAME(CBkuser); LX_NAME(SGktoukei); LX_NAME(Bksaihyouzi);
  LX_NAME(Etkasirui); LX_NAME(Enkasirui); LX_NAME(Eckasinum); LX_NAME(Ecyoyakunum); LX_NAME(Bktk_saisyuukei);
  LX_NAME(BBclose); LX_NAME(Lclkaizyo); LX_NAME(Lsumagain); LX_NAME(LkasiGK); LX_NAME(Pclhani); LX_NAME(Pcal);
  LX_NAME(CALdate); LX_NAME(Bcalclose);
#undef LX_NAME

  ui::ShowHintsIn(this, statusBar());
  // Receives the size set at the top of the constructor, 884 by 581, which is also the size
  // ImageGesture hands to ZoomWindowOut.
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // A function rather than a signal, because closing needs an answer back.
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Made once and kept, owned by this window; N4Click opens the same dialog each time.
  tanendo = new TTanendoDialog(program_, this);
  FormCreate();
  LX_NAME_CONTROLS(LoverF, Image1, Image2, Image3, Image4, PCgestures);
}

TMainForm::~TMainForm() = default;

QLayout* TMainForm::BuildHeader(QWidget* central) {
  auto* head = new QGridLayout;
  Ltyear = new QLabel(central);
  Ltmonth = new QLabel(central);
  Ltday = new QLabel(central);
  auto* date = new QHBoxLayout;
  for (auto [label, unit] : {std::pair{Ltyear, "年"}, std::pair{Ltmonth, "月"}, std::pair{Ltday, "日"}}) {
    date->addWidget(label);
    date->addWidget(new QLabel(QString::fromUtf8(unit), central));
  }
  head->addLayout(date, 0, 0);
  // Takes the member pointer by reference and fills it in. The caption goes in column col and the
  // field in col + 1, so neighbouring calls must leave two columns each. Enter in one of these
  // fields submits the four totals together through EtkasiruiKeyPress.
  auto edit = [&](QLineEdit*& e, const char* caption, int row, int col) {
    e = new QLineEdit(central);
    e->setMaximumWidth(90);
    head->addWidget(new QLabel(QString::fromUtf8(caption), central), row, col, Qt::AlignRight);
    head->addWidget(e, row, col + 1);
    ui::OnEnter(e, [this] { EtkasiruiKeyPress(); });
  };
  edit(Etkasirui, "貸出累計：", 0, 1);
  edit(Enkasirui, "年度内　　貸出累計：", 0, 3);
  edit(Eckasinum, "貸出残：", 1, 1);
  edit(Ecyoyakunum, "現在の予約数：", 1, 3);
  Lschool = new QLabel(QStringLiteral("番号：館名"), central);
  head->addWidget(Lschool, 1, 0);
  // A marker that stays hidden until FormCreate finds the lending root moved.
  Lkasidir = new QLabel(QStringLiteral("*"), central);
  Lkasidir->hide();
  Lidhttp = new QLabel(central);
  Bktk_saisyuukei = new QPushButton(central);
  connect(Bktk_saisyuukei, &QPushButton::clicked, this, &TMainForm::Bktk_saisyuukeiClick);
  auto* right = new QHBoxLayout;
  right->addWidget(Lkasidir);
  right->addWidget(Bktk_saisyuukei);
  right->addWidget(Lidhttp);
  head->addLayout(right, 0, 5, 2, 1);
  // Gives the button its caption and hint, so it has to come after the button is created.
  SetRetallyState(0);
  LX_NAME_CONTROLS(Ltyear, Ltmonth, Ltday, Lschool, Lkasidir, Lidhttp);
  return head;
}

void TMainForm::BuildClassPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  CBcmonth = new QComboBox(page);
  CBcmonth->addItems(MonthEntries());
  CBcuser = new QComboBox(page);
  Bcsaihyouzi = new QPushButton(QStringLiteral("画面更新"), page);
  Bclhani = new QPushButton(QStringLiteral("集計期日を指定"), page);
  // The element type is spelled out because the controls have different pointer types, from which
  // no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{CBcmonth, CBcuser, Bcsaihyouzi, Bclhani}) top->addWidget(w);
  Pcltitle = new QFrame(page);
  auto* pt = new QHBoxLayout(Pcltitle);
  pt->setContentsMargins(0, 0, 0, 0);
  pt->addWidget(new QLabel(QStringLiteral("期日集計"), Pcltitle));
  Lclkaizyo = new ui::ClickLabel(QStringLiteral("解除"), Pcltitle);
  Lclkaizyo->setLinkStyle();
  pt->addWidget(Lclkaizyo);
  Pcltitle->hide();
  top->addWidget(Pcltitle);
  Pclhani = new QFrame(page);
  auto* ph = new QHBoxLayout(Pclhani);
  ph->setContentsMargins(0, 0, 0, 0);
  Eclstdate = new QLineEdit(Pclhani);
  Ecleddate = new QLineEdit(Pclhani);
  BclSUM = new QPushButton(QStringLiteral("集計"), Pclhani);
  ph->addWidget(new QLabel(QStringLiteral("開始月日："), Pclhani));
  ph->addWidget(Eclstdate);
  ph->addWidget(new QLabel(QStringLiteral("終了月日："), Pclhani));
  ph->addWidget(Ecleddate);
  ph->addWidget(BclSUM);
  Pclhani->hide();
  top->addWidget(Pclhani);
  top->addStretch();
  v->addLayout(top);
  SGctoukei = NewStatisticsGrid(page, kClassGridRows, kClassGridCols);
  v->addWidget(SGctoukei, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("貸出数合計："), page));
  LkasiGK = new QLabel(page);
  bottom->addWidget(LkasiGK);
  bottom->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), page);
  bottom->addWidget(BBclose);
  v->addLayout(bottom);
  Pcal = new QFrame(page);
  Pcal->setFrameShape(QFrame::Panel);
  Pcal->setAutoFillBackground(true);
  auto* pc = new QVBoxLayout(Pcal);
  CALdate = new QCalendarWidget(Pcal);
  Bcalclose = new QPushButton(QStringLiteral("カレンダー非表示"), Pcal);
  pc->addWidget(CALdate);
  pc->addWidget(Bcalclose);
  Pcal->resize(300, 260);
  ui::SetHint(Pcal, QStringLiteral("カレンダーをクリックして、期限を指定して下さい。"));
  Pcal->hide();
  // The calendar opens as a small window in front of the page, under the day-range fields (ShowCalendar), over
  // none of the page's controls, still dragged by its body; it takes no focus, so the date field being filled
  // keeps it while the days are clicked.
  Pcal->setWindowFlags(Qt::Tool | Qt::WindowDoesNotAcceptFocus);
  Pcal->setWindowTitle(QStringLiteral("カレンダー"));
  // Together with the window flags above, this lets the calendar appear while the main window
  // stays active and the date field goes on receiving the typing.
  Pcal->setAttribute(Qt::WA_ShowWithoutActivating);
  ui::DragWithMouse(Pcal);

  // The selectors are connected through activated, which Qt sends for a choice by the user and not
  // for setCurrentIndex. FormCreate can therefore preset them without starting a sum for each one.
  connect(CBcmonth, &QComboBox::activated, this, &TMainForm::CBcmonthClick);
  connect(CBcuser, &QComboBox::activated, this, &TMainForm::CBcuserClick);
  connect(Bcsaihyouzi, &QPushButton::clicked, this, &TMainForm::BcsaihyouziClick);
  connect(Bclhani, &QPushButton::clicked, this, &TMainForm::BclhaniClick);
  connect(BclSUM, &QPushButton::clicked, this, &TMainForm::BclSUMClick);
  connect(Lclkaizyo, &ui::ClickLabel::clicked, this, &TMainForm::LclkaizyoClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bcalclose, &QPushButton::clicked, Pcal, &QWidget::hide);
  connect(CALdate, &QCalendarWidget::clicked, this, &TMainForm::CALdateClick);
  // A field is entered when the window's focus moves to it from another of its controls, whichever window was
  // active in between (a box, another program); the window activated again with the focus where it was enters
  // nothing.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The signal covers the whole application. It brings a null widget when no control has the
    // focus, and widgets of other windows, the calendar included; these are passed over and
    // focusInWindow keeps the last control of this window.
    if (!now || now->window() != this || now == focusInWindow) return;
    focusInWindow = now;
    if (now == Eclstdate) EclstdateEnter();
    else if (now == Ecleddate) EcleddateEnter();
  });
  LX_NAME_CONTROLS(Pcltitle);
}

void TMainForm::BuildTitlePage(QWidget* page) {
  auto* h = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* lt = new QHBoxLayout;
  lt->addWidget(new QLabel(QStringLiteral("通算貸出回数上位:"), page));
  RBttKD = new QRadioButton(QStringLiteral("貸出累計値で表示"), page);
  RBttTD = new QRadioButton(QStringLiteral("年度集計値で表示"), page);
  RBttKD->setChecked(true);
  lt->addWidget(RBttKD);
  lt->addWidget(RBttTD);
  left->addLayout(lt);
  SGtuusan = NewStatisticsGrid(page, kTitleGridRows, kTitleGridCols);
  left->addWidget(SGtuusan, 1);
  h->addLayout(left, 1);
  auto* mid = new QVBoxLayout;
  auto* mt = new QHBoxLayout;
  mt->addWidget(new QLabel(QStringLiteral("年度内貸出回数上位:"), page));
  // This index goes to TtkYearCounts as it stands, so the entries must keep the order of
  // MonthEntries.
  CBtmonth = new QComboBox(page);
  CBtmonth->addItems(MonthEntries());
  mt->addWidget(CBtmonth);
  mid->addLayout(mt);
  SGtnendo = NewStatisticsGrid(page, kTitleGridRows, kTitleGridCols);
  mid->addWidget(SGtnendo, 1);
  h->addLayout(mid, 1);

  Pkobetu = new QFrame(page);
  Pkobetu->setFrameShape(QFrame::StyledPanel);
  auto* pk = new QGridLayout(Pkobetu);
  pk->addWidget(new QLabel(QStringLiteral("個別資料の貸出回数："), Pkobetu), 0, 0, 1, 3);
  pk->addWidget(new QLabel(QStringLiteral("資料登録番号："), Pkobetu), 1, 0);
  Esiryoubar = new QLineEdit(Pkobetu);
  pk->addWidget(Esiryoubar, 1, 1);
  Btagain = new QPushButton(QStringLiteral("再指定"), Pkobetu);
  pk->addWidget(Btagain, 1, 2);
  pk->addWidget(new QLabel(QStringLiteral("<貸出記録データ>"), Pkobetu), 2, 0, 1, 3);
  Ekobetukasirui = new QLineEdit(Pkobetu);
  Ekobetuyoyaku = new QLineEdit(Pkobetu);
  Ekobetulast = new QLineEdit(Pkobetu);
  pk->addWidget(new QLabel(QStringLiteral("通算貸出累計："), Pkobetu), 3, 0);
  pk->addWidget(Ekobetukasirui, 3, 1);
  pk->addWidget(new QLabel(QStringLiteral("通算予約累計："), Pkobetu), 4, 0);
  pk->addWidget(Ekobetuyoyaku, 4, 1);
  pk->addWidget(new QLabel(QStringLiteral("最後に\n貸出した日："), Pkobetu), 5, 0);
  pk->addWidget(Ekobetulast, 5, 1);
  BkasikirokuHK = new QPushButton(QStringLiteral("修正"), Pkobetu);
  // The two correction buttons start disabled. Enter in one of the three record fields unlocks
  // this one, and a press in the month grid unlocks the other, so a correction takes two
  // deliberate actions.
  BkasikirokuHK->setEnabled(false);
  pk->addWidget(BkasikirokuHK, 5, 2);
  pk->addWidget(new QLabel(QStringLiteral("<月別貸出回数>"), Pkobetu), 6, 0, 1, 3);
  SGkobetunendomonth = NewStatisticsGrid(Pkobetu, 6, 4);
  // Opens this grid for typing, by single cells; the month captions are locked again further down.
  SGkobetunendomonth->setEditTriggers(QAbstractItemView::AllEditTriggers);
  SGkobetunendomonth->setSelectionBehavior(QAbstractItemView::SelectItems);
  SGkobetunendomonth->setFixedHeight(6 * 18 + 4);
  // Two pairs of a 44 wide caption and a 40 wide count plus 4 give 172. The scroll bars are
  // switched off below, so a change of the column widths has to be made here too.
  SGkobetunendomonth->setFixedWidth(4 + 2 * (44 + 40));
  SGkobetunendomonth->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGkobetunendomonth->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 4; ++c) SGkobetunendomonth->setColumnWidth(c, c % 2 == 0 ? 44 : 40);
  for (int r = 0; r < 6; ++r) {
    SetCell(SGkobetunendomonth, r, 0, MonthLabel(TtkIndexAt(r, 0) + 1));
    SetCell(SGkobetunendomonth, r, 2, MonthLabel(TtkIndexAt(r, 1) + 1));
    // The captions are neither selectable nor editable, so typing reaches only columns 1 and 3,
    // the ones MonthGridCounts reads back.
    for (int c : {0, 2}) SGkobetunendomonth->item(r, c)->setFlags(Qt::ItemIsEnabled);
  }
  pk->addWidget(SGkobetunendomonth, 7, 0, 1, 2);
  BttkHK = new QPushButton(QStringLiteral("修正"), Pkobetu);
  BttkHK->setEnabled(false);
  pk->addWidget(BttkHK, 7, 2);
  Lkobetunendo = new QLabel(Pkobetu);
  Lkobetunendo2 = new QLabel(Pkobetu);
  auto* year = new QHBoxLayout;
  year->addWidget(Lkobetunendo);
  year->addWidget(new QLabel(QStringLiteral("年度の貸出回数："), Pkobetu));
  year->addWidget(Lkobetunendo2);
  Lsumagain = new ui::ClickLabel(QStringLiteral("再集計"), Pkobetu);
  Lsumagain->setLinkStyle();
  year->addWidget(Lsumagain);
  pk->addLayout(year, 8, 0, 1, 3);
  // Hidden copies of the place file and record as text; the corrections use itemPlaceFile and
  // itemPlaceRecord instead.
  Lsfni = new QLabel(Pkobetu);
  Lsdni = new QLabel(Pkobetu);
  Lsfni->hide();
  Lsdni->hide();
  pk->setRowStretch(9, 1);
  h->addWidget(Pkobetu);

  connect(CBtmonth, &QComboBox::activated, this, &TMainForm::CBtmonthClick);
  // Qt sends clicked for the button pressed but not for setChecked, so a change of choice reads
  // the ranking once and the preset above reads nothing.
  connect(RBttKD, &QRadioButton::clicked, this, &TMainForm::RBttKDClick);
  connect(RBttTD, &QRadioButton::clicked, this, &TMainForm::RBttTDClick);
  connect(SGtuusan, &QTableWidget::cellClicked, this, [this](int row, int) { SGtuusanClick(row); });
  connect(SGtnendo, &QTableWidget::cellClicked, this, [this](int row, int) { SGtnendoClick(row); });
  ui::OnEnter(Esiryoubar, [this] { EsiryoubarKeyPress(); });
  // Enter here does not store anything yet; it only unlocks the correction button.
  for (QLineEdit* e : {Ekobetukasirui, Ekobetuyoyaku, Ekobetulast}) ui::OnEnter(e, [this] { EkobetukasiruiKeyPress(); });
  connect(Btagain, &QPushButton::clicked, this, &TMainForm::BtagainClick);
  connect(Lsumagain, &ui::ClickLabel::clicked, this, &TMainForm::LsumagainClick);
  // Taken at the press: a press that opens the cell's editor brings the grid no click.
  connect(SGkobetunendomonth, &QTableWidget::cellPressed, this, [this](int, int) { SGkobetunendomonthClick(); });
  connect(BkasikirokuHK, &QPushButton::clicked, this, &TMainForm::BkasikirokuHKClick);
  connect(BttkHK, &QPushButton::clicked, this, &TMainForm::BttkHKClick);
  LX_NAME_CONTROLS(Pkobetu, Lkobetunendo, Lkobetunendo2, Lsfni, Lsdni);
}

void TMainForm::BuildUserPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  CBkmonth = new QComboBox(page);
  CBkmonth->addItems(PeriodEntries());
  CBkuser = new QComboBox(page);
  Bksaihyouzi = new QPushButton(QStringLiteral("画面更新"), page);
  top->addWidget(CBkmonth);
  top->addWidget(CBkuser);
  top->addWidget(Bksaihyouzi);
  top->addStretch();
  v->addLayout(top);
  SGktoukei = NewStatisticsGrid(page, kUserGridRows, kUserGridCols);
  v->addWidget(SGktoukei, 1);
  connect(CBkmonth, &QComboBox::activated, this, &TMainForm::CBkmonthClick);
  connect(CBkuser, &QComboBox::activated, this, &TMainForm::CBkuserClick);
  connect(Bksaihyouzi, &QPushButton::clicked, this, &TMainForm::BksaihyouziClick);
  // Reports the tab that was pressed, also when it is the one already on view, and passes its
  // index directly.
  connect(PCtoukei, &QTabWidget::tabBarClicked, this, &TMainForm::PCtoukeiChange);
}

void TMainForm::BuildMenus() {
  // FormCreate, FormActivate and FormCloseQuery all call frame_, so it has to exist before the
  // first of them runs.
  frame_ = new frame::ProgramFrame(this, program_.session, KtoukeiProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  QMenu* N16 = ui::Named(N1->addMenu(QStringLiteral("統計集計時のオーバーフロウ値")), "N16");
  auto* group = new QActionGroup(this);
  // The limit travels in the action's data, where ShowOverflow and N17Click read it back. A
  // further limit therefore needs a line below and a place in ShowOverflow's list, but no new
  // handler.
  auto item = [&](QAction*& a, const QString& caption, int value) {
    a = N16->addAction(caption);
    a->setCheckable(true);
    a->setData(value);
    group->addAction(a);
  };
  item(N17, QStringLiteral("制限しない"), kNoOverflowLimit);
  item(N1001, QStringLiteral("250"), 250);
  item(N501, QStringLiteral("200"), 200);
  item(N1002, QStringLiteral("100"), 100);
  item(N502, QStringLiteral("50"), 50);
  item(N301, QStringLiteral("30"), 30);
  item(N201, QStringLiteral("20"), 20);
  item(N101, QStringLiteral("10"), 10);
  LX_NAME_CONTROLS(N17, N1001, N501, N1002, N502, N301, N201, N101);
  // Qt sends triggered when the user picks an item, not for setChecked, so the ticks set by
  // ShowOverflow do not save the setting again.
  connect(group, &QActionGroup::triggered, this, &TMainForm::N17Click);
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("他年度の貸出統計")), "N4"), &QAction::triggered, this, &TMainForm::N4Click);
  QMenu* N9 = ui::Named(menuBar()->addMenu(QStringLiteral("印刷")), "N9");
  connect(ui::Named(N9->addAction(QStringLiteral("印刷実行")), "N11"), &QAction::triggered, this, &TMainForm::N11Click);
  N13 = N9->addAction(QStringLiteral("プレビューを表示"));
  N13->setCheckable(true);
  connect(ui::Named(N9->addAction(QStringLiteral("印刷マクロをダウンロード")), "N15"), &QAction::triggered, this, &TMainForm::N15Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ファイル出力")), "N10"), &QAction::triggered, this, &TMainForm::N10Click);
  QMenu* N3 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N3");
  // Created with the help menu as owner but not added to it here; AddHelpItems receives both
  // actions.
  QAction* rebuild = ui::Named(new QAction(QStringLiteral("･貸出統計の再構成"), N3), "N22");
  connect(rebuild, &QAction::triggered, this, &TMainForm::N22Click);
  QAction* history = ui::Named(new QAction(QStringLiteral("このメニューの更新情報"), N3), "N21");
  connect(history, &QAction::triggered, this, &TMainForm::N21Click);
  frame_->AddHelpItems(N3, {rebuild, history});
  LX_NAME_CONTROLS(N13);
}

bool TMainForm::rememberWindowState() const {
  // Answers false while there is no frame or no such menu item, so callers need no check of their
  // own.
  return frame_ && frame_->rememberItem() && frame_->rememberItem()->isChecked();
}

// Prepares the state and presets the selectors without reading any of the four large tables;
// FormActivate does that from the values left here. If the frame's own FormCreate answers false,
// the method ends before the dates, school settings and totals are set.
void TMainForm::FormCreate() {
  if (!frame_->FormCreate()) return;
  CKtoukei& p = program_;
  p.dates = MakeKtoukeiDates(platform::Now().date());
  // The other-years dialog starts from the current school year.
  p.otherYear = p.dates.schoolYear;
  Ltyear->setText(QString::number(p.dates.year));
  Ltmonth->setText(QString::number(p.dates.month));
  Ltday->setText(QString::number(p.dates.day));
  const bool touch = p.session.touchMode == 1;
  // The gesture areas always exist but react only when the session's touch mode is 1.
  for (ui::GestureArea* a : {Image1, Image2, Image3, Image4, PCgestures}) a->setActive(touch);
  const bool school = p.ReadSchoolGrades() == 0;
  Lschool->setText(p.schoolNumber + QStringLiteral("：") + p.schoolName);
  if (school) WriteClassHeadings(SGctoukei);
  if (!SchoolShapeFits(p.shape)) {
    ui::ShowMessage(this, kSchoolShapeTooLargeText);
    // Both numbers are cut to the limits of the tables, so the selectors filled next and the later
    // sums work with the same, reduced shape.
    p.shape = {std::min(p.shape.grades, kMaxGrades), std::min(p.shape.classes, kMaxClasses)};
  }
  // Has to follow the reading and the cutting of the shape, since the number of grade entries
  // comes from it.
  for (QComboBox* box : {CBcuser, CBkuser}) box->addItems(UserGroupEntries(p.shape.grades));
  if (!school) ui::ShowMessage(this, QStringLiteral("学校設定ファイルが見つかりませんでした！"));
  p.rootMoved = CheckKasiDirIdou() == 1;
  // The flag does more than show the marker: KasiLendCounts, ReadKasiCounters, the recount and the
  // record correction all receive it, so it is set before their first use.
  Lkasidir->setVisible(p.rootMoved);
  p.LoadTotals();
  ShowTotals();
  WriteTitleHeadings(SGtuusan);
  WriteTitleHeadings(SGtnendo);
  WriteUserHeadings(SGktoukei);
  // Index 4 is the first grade, behind the four fixed groups. Without grades the list has exactly
  // four entries and index 0, all users, is taken.
  const int firstGrade = CBcuser->count() > 4 ? 4 : 0;
  CBcuser->setCurrentIndex(firstGrade);
  CBkuser->setCurrentIndex(firstGrade);
  // Set by hand because the presets above do not run the click handlers; the same goes for
  // classMonth and period below.
  classGroup = userGroup = firstGrade;
  CBcmonth->setCurrentIndex(p.dates.monthEntry);
  // On April 7 the selector stands at entry 1 and classMonth becomes 4, from which the first and
  // last day follow.
  classMonth = MonthOfEntry(p.dates.monthEntry);
  DayRangeOfMonth(classMonth, firstDay, lastDay);
  CBtmonth->setCurrentIndex(0);
  CBkmonth->setCurrentIndex(1);
  // Must agree with the entry preset one line above: PeriodOfEntry(1) is 88.
  period = 88;
  CALdate->setSelectedDate(platform::Now().date());
  // SumDays clamps with this value, so it has to be loaded before the class page is first summed.
  p.overflowValue = LoadOverflowSetting();
  ShowOverflow();
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, tanendo, &TTanendoDialog::ResetWindowState);
  // The month of the class page is what a person chooses first; the totals above are typed only to correct them.
  CBcmonth->setFocus();
}

// Reads the four tables with the selections as they stand, so the members behind the selectors
// must be set by then.
void TMainForm::FormActivate() {
  Lidhttp->setText(program_.session.makerWebDisabled ? QString() : QStringLiteral("◆"));
  ShowClassPage();
  ShowAllTimeRanking();
  ShowYearRanking();
  ShowUserRanking();
  Lkobetunendo->setText(QString::number(program_.dates.schoolYear));
  frame_->FormActivate();
}

bool TMainForm::FormCloseQuery() {
  // The frame does its closing work here, and the answer is true in each case: this window does
  // not refuse to close.
  frame_->FormClose();
  return true;
}

void TMainForm::ShowTotals() {
  // The fields are filled from shownTotals, the same values EtkasiruiKeyPress later passes as the
  // state the user saw. Whoever reloads shownTotals should therefore call this too, unless typed
  // text is meant to stay.
  const KasiinfoTotals& t = program_.shownTotals;
  Etkasirui->setText(QString::number(t.kasirui));
  Enkasirui->setText(QString::number(t.nkasi));
  Eckasinum->setText(QString::number(t.ckasi));
  Ecyoyakunum->setText(QString::number(t.cyoyaku));
}

void TMainForm::ShowOverflow() {
  const int v = program_.overflowValue;
  // A value that none of the eight items carries leaves the menu without a tick; the label below
  // still shows it as a number.
  for (QAction* a : {N17, N1001, N501, N1002, N502, N301, N201, N101}) a->setChecked(a->data().toInt() == v);
  LoverF->setText(v == kNoOverflowLimit ? QStringLiteral("制限しない") : QString::number(v));
}

// ---- class page ------------------------------------------------------------------------------------------

void TMainForm::ShowClassPage() {
  // The rows depend on the user group, so they are laid out before the sums arrive. The table is
  // filled only when SumDays returns 0, so a failed read does not put partial sums on view.
  PrepareClassRows(SGctoukei, classGroup, program_.shape);
  ClassGroupTable t;
  const int rc = program_.SumDays(program_.dates.schoolYear, classGroup, firstDay, lastDay, t);
  if (rc == 0) ShowClassTable(SGctoukei, LkasiGK, ClassTableOf(t, classGroup, program_.shape));
}

void TMainForm::CBcmonthClick() {
  classMonth = MonthOfEntry(CBcmonth->currentIndex());
  // Choosing a month also replaces a day range that was summed before; LclkaizyoClick uses this to
  // get back to the month.
  DayRangeOfMonth(classMonth, firstDay, lastDay);
  ShowClassPage();
}

void TMainForm::CBcuserClick() {
  classGroup = CBcuser->currentIndex();
  DayRangeOfMonth(classMonth, firstDay, lastDay);
  ShowClassPage();
}

void TMainForm::BcsaihyouziClick() {
  // Cleared first, so a failed read leaves an empty table and not the old numbers. The first and
  // last day stay as they are, which means that a day range in force is summed again, not the
  // month.
  ClearClassValues(SGctoukei);
  ClassGroupTable t;
  if (program_.SumDays(program_.dates.schoolYear, classGroup, firstDay, lastDay, t) == 0)
    ShowClassTable(SGctoukei, LkasiGK, ClassTableOf(t, classGroup, program_.shape));
}

void TMainForm::BclhaniClick() {
  // A toggle: a second press puts the range fields and the calendar away. It changes neither
  // firstDay nor lastDay; returning to the sums of the month is done by the link handled in
  // LclkaizyoClick.
  if (Pclhani->isVisible()) {
    Pcal->hide();
    Pclhani->hide();
    Pcltitle->hide();
    return;
  }
  Pclhani->show();
  Pcltitle->show();
  Eclstdate->setFocus();
  // Called directly because the focus handler does nothing when the start field is already the
  // remembered control, for example when the range is opened a second time.
  EclstdateEnter();
}

void TMainForm::EclstdateEnter() {
  // Tells CALdateClick which field receives the clicked day: 1 the start field, 2 the end field.
  dateField = 1;
  ShowCalendar();
}

void TMainForm::EcleddateEnter() {
  dateField = 2;
  ShowCalendar();
}

// The calendar, hidden, opens under the day-range fields (inside the screen); shown, it stays where it was
// dragged.
void TMainForm::ShowCalendar() {
  if (!Pcal->isVisible()) {
    // move() places the outer frame of a window while size() excludes it, so the frame margins are
    // added before the rectangle is fitted into the work area.
    const QMargins frame = ui::FrameMargins(Pcal);
    const QPoint under = Pclhani->mapToGlobal(QPoint(Eclstdate->geometry().left(), Pclhani->height()));
    Pcal->move(ui::InsideArea(QRect(under, Pcal->size().grownBy(frame)), Pcal->minimumSizeHint().grownBy(frame), ui::WorkArea()).topLeft());
  }
  Pcal->show();
  Pcal->raise();
}

void TMainForm::CALdateClick(const QDate& date) {
  // Always four digits, the form CheckMonthDay takes apart: April 5 becomes "0405". The year of
  // the clicked day is dropped.
  const QString mmdd = QStringLiteral("%1%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
  if (dateField == 1) {
    Eclstdate->setText(mmdd);
    // The end field is entered here, whenever the window gives it the focus.
    focusInWindow = Ecleddate;
    Ecleddate->setFocus();
    // Set here because the line that remembers the end field in advance keeps the focus handler
    // from calling EcleddateEnter. The next click then fills the end field.
    dateField = 2;
  } else if (dateField == 2) {
    Ecleddate->setText(mmdd);
    // Both dates are in place now; the sum itself waits for the button.
    Pcal->hide();
  }
}

void TMainForm::BclSUMClick() {
  int sm = 0, sd = 0, em = 0, ed = 0;
  // Indexed by the code of CheckMonthDay: 1 empty, 2 month, 3 day. The empty text at index 0 only
  // holds the place, since 0 does not reach the message.
  static const QStringList startTexts{QString(), QStringLiteral("開始月日を指定して下さい！"),
                                      QStringLiteral("開始月が正しくありません！"), QStringLiteral("開始日が正しくありません！")};
  static const QStringList endTexts{QString(), QStringLiteral("終了月日を指定して下さい！"),
                                    QStringLiteral("終了月が正しくありません！"), QStringLiteral("終了日が正しくありません！")};
  if (const int rc = CheckMonthDay(Eclstdate->text(), sm, sd); rc != 0) {
    ui::ShowMessage(this, startTexts[rc]);
    Eclstdate->setFocus();
    return;
  }
  if (const int rc = CheckMonthDay(Ecleddate->text(), em, ed); rc != 0) {
    ui::ShowMessage(this, endTexts[rc]);
    Ecleddate->setFocus();
    return;
  }
  // Days are numbered as if each month had 31: April 5 is 3 * 31 + 5 = 98 and December 31 is 372.
  // The numbers follow the calendar year, so December 1 (342) to January 10 (10) hands over a
  // first day larger than the last.
  firstDay = (sm - 1) * 31 + sd;
  lastDay = (em - 1) * 31 + ed;
  ShowClassPage();
  Pcal->hide();
}

void TMainForm::LclkaizyoClick() {
  Pcal->hide();
  Pcltitle->hide();
  Pclhani->hide();
  // Takes the day range back to that of the month still chosen in the selector and shows the page
  // again.
  CBcmonthClick();
}

// ---- title page ------------------------------------------------------------------------------------------

void TMainForm::ShowAllTimeRanking() {
  // Both sources go through many records, so the wait cursor stays on until the grid is filled.
  WaitCursor wait;
  // The two buttons choose the source of the counts: sums over the yearly files, whose work files
  // are rebuilt at this point, or the running totals in the lending records. Ranking and display
  // are the same for both.
  PlaceCountTable counts = RBttTD->isChecked() ? RebuildYearSumWorkFiles(program_.session, program_.dates.schoolYear)
                                               : KasiLendCounts(program_.rootMoved);
  ShowTitleRows(SGtuusan, TitleRowsOf(RankPlaces(counts), TitleRowMode::KnownOnly));
}

void TMainForm::ShowYearRanking() {
  WaitCursor wait;
  // Receives the entry index itself, 0 for the whole year and 1 for April, and not a calendar
  // month.
  const PlaceCountTable counts = TtkYearCounts(program_.dates.schoolYear, CBtmonth->currentIndex());
  ShowTitleRows(SGtnendo, TitleRowsOf(RankPlaces(counts), TitleRowMode::KnownOnly));
}

void TMainForm::CBtmonthClick() { ShowYearRanking(); }
void TMainForm::RBttKDClick() { ShowAllTimeRanking(); }
void TMainForm::RBttTDClick() { ShowAllTimeRanking(); }

void TMainForm::SGtuusanClick(int row) {
  // Columns 4 and 5 carry the place file and record of the title. A row without them is heading or
  // filler; its empty text would turn into 0 and point at a real-looking place.
  if (CellText(SGtuusan, row, 4).isEmpty() || CellText(SGtuusan, row, 5).isEmpty()) return;
  ShowItemLendingCounts(CellText(SGtuusan, row, 1).toInt(), CellText(SGtuusan, row, 4).toInt(),
                        CellText(SGtuusan, row, 5).toInt());
}

void TMainForm::SGtnendoClick(int row) {
  // The same columns and the same test as in the all-time grid, as both are filled by
  // ShowTitleRows.
  if (CellText(SGtnendo, row, 4).isEmpty() || CellText(SGtnendo, row, 5).isEmpty()) return;
  ShowItemLendingCounts(CellText(SGtnendo, row, 1).toInt(), CellText(SGtnendo, row, 4).toInt(),
                        CellText(SGtnendo, row, 5).toInt());
}

void TMainForm::EsiryoubarKeyPress() {
  // Locked before the lookup, so that a number that is not found does not leave the buttons open
  // for the item shown before.
  BkasikirokuHK->setEnabled(false);
  BttkHK->setEnabled(false);
  // The leading number of the text, as a material number (a scanned ten-digit label keeps its last six digits).
  const int n = store::LeadingNumberMod(Esiryoubar->text(), 1000000);
  store::ZentorySlot slot;
  // Any result but 1 is treated as not found, and -2 stands for a number that was not looked up at
  // all. The range test matters because text without a leading number or a label ending in six
  // zeros gives no usable entry.
  const int rc = n >= 1 && n <= 999999 ? store::ReadZentorySlot(n, slot) : -2;
  if (rc != 1 || slot.place() < 0) {  // no entry file, a damaged one, or no place for the number
    Esiryoubar->clear();
    return;
  }
  ShowItemLendingCounts(n, slot.placeFile, slot.placeRecord);
}

// Reads the two records of an item, lending record and month counts, and keeps what it read in
// shownKasi_ and shownTtk_. The corrections hand these copies to the store as the state the user
// saw, so the fields and the copies must be renewed together, as is done here.
void TMainForm::ShowItemLendingCounts(int materialNumber, int placeFile, int placeRecord) {
  itemPlaceFile = placeFile;
  itemPlaceRecord = placeRecord;
  Lsfni->setText(QString::number(placeFile));
  Lsdni->setText(QString::number(placeRecord));
  Esiryoubar->setText(QString::number(materialNumber));
  KasiCounters k;
  // When the record cannot be read the fields stay empty, which sets it apart from a true 0, and
  // BkasikirokuHKClick refuses to write.
  kasiShown_ = ReadKasiCounters(program_.rootMoved, placeFile, placeRecord, k) == 0;
  shownKasi_ = k;
  Ekobetukasirui->setText(kasiShown_ ? QString::number(k.timesLent) : QString());
  Ekobetuyoyaku->setText(kasiShown_ ? QString::number(k.timesReserved) : QString());
  Ekobetulast->setText(kasiShown_ ? QString::number(k.lastLendDate) : QString());
  // Zeroed first, because the loop below adds the entries up even when the read failed.
  TtkCounts t{};
  ttkShown_ = ReadTtkCounters(program_.dates.schoolYear, placeFile, placeRecord, t) == 0;
  shownTtk_ = t;
  int sum = 0;
  for (int r = 0; r < 6; ++r)
    for (int pair = 0; pair < 2; ++pair) {
      const int i = TtkIndexAt(r, pair);
      // Pair 0 writes to column 1 and pair 1 to column 3, beside the captions.
      SetCell(SGkobetunendomonth, r, pair * 2 + 1, ttkShown_ ? QString::number(t[i]) : QString());
      sum += t[i];
    }
  Lkobetunendo2->setText(ttkShown_ ? QString::number(sum) : QString());
}

void TMainForm::ClearItemPanel() {
  for (int r = 0; r < 6; ++r) SetCell(SGkobetunendomonth, r, 1, QString()), SetCell(SGkobetunendomonth, r, 3, QString());
  for (QLineEdit* e : {Ekobetukasirui, Ekobetuyoyaku, Ekobetulast, Esiryoubar}) e->clear();
  Lkobetunendo->clear();
}

void TMainForm::BtagainClick() {
  ClearItemPanel();
  // Locked again until another item has been shown and Enter or a press in the grid opens a
  // correction.
  BkasikirokuHK->setEnabled(false);
  BttkHK->setEnabled(false);
  Esiryoubar->setFocus();
}

void TMainForm::PCtoukeiChange(int page) {
  if (page == 1) ClearItemPanel();
}

void TMainForm::LsumagainClick() {
  int sum = 0;
  // Adds up the cells as typed, so a changed month can be checked before it is stored. Empty or
  // non-numeric cells count as 0, and nothing is written.
  for (int r = 0; r < 6; ++r) sum += CellText(SGkobetunendomonth, r, 1).toInt() + CellText(SGkobetunendomonth, r, 3).toInt();
  Lkobetunendo2->setText(QString::number(sum));
}

// The press that starts the editing of a month is what unlocks its correction button.
void TMainForm::SGkobetunendomonthClick() { BttkHK->setEnabled(true); }
void TMainForm::EkobetukasiruiKeyPress() { BkasikirokuHK->setEnabled(true); }

// ---- user page -------------------------------------------------------------------------------------------

void TMainForm::ShowUserRanking() {
  WaitCursor wait;
  bool ok = true;
  const std::vector<UserRow> rows = program_.RankUsers(program_.dates.schoolYear, userGroup, period, &ok);
  // Row 0 holds the headings and is left alone. The old ranking is removed even when the folders
  // for the selection are not valid, so a failure shows an empty table and not the previous
  // group's users.
  ClearCells(SGktoukei, 1, kUserGridRows - 1, 0, 4);
  if (ok) ShowUserRows(SGktoukei, rows);
}

void TMainForm::CBkmonthClick() {
  period = PeriodOfEntry(CBkmonth->currentIndex());
  ShowUserRanking();
}

void TMainForm::CBkuserClick() {
  userGroup = CBkuser->currentIndex();
  ShowUserRanking();
}

void TMainForm::BksaihyouziClick() {
  // Takes both selectors again, so the ranking read is the one the selectors show.
  period = PeriodOfEntry(CBkmonth->currentIndex());
  userGroup = CBkuser->currentIndex();
  ShowUserRanking();
}

// ---- gestures, menus ----------------------------------------------------------------------------------------

namespace {

// The grids scroll by whole rows and columns: a scroll bar's value is the first row or column shown.
void MoveTop(QTableWidget* g, int step, int lo, int hi) {
  g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // A step past the edge stops at the limit: from row 10, a step of -16 would give -6 and is
  // raised to 1. The scroll bar then applies its own maximum as well.
  g->verticalScrollBar()->setValue(std::clamp(g->verticalScrollBar()->value() + step, lo, hi));
}

void MoveLeft(QTableWidget* g, int step, int lo, int hi) {
  g->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  // The class grid calls this with a step of 8 between 1 and 5, so a single gesture goes from one
  // end to the other: 1 + 8 is cut to 5, and 5 - 8 is raised to 1.
  g->horizontalScrollBar()->setValue(std::clamp(g->horizontalScrollBar()->value() + step, lo, hi));
}

}  // namespace

// One handler for the four grids, told apart by the number bound in the constructor. Closing and
// zooming return early; what is left scrolls the grid by about a page.
void TMainForm::ImageGesture(int image, int id) {
  QTableWidget* grid = image == 1 ? SGctoukei : image == 2 ? SGtuusan : image == 3 ? SGtnendo : SGktoukei;
  const int step = image == 3 ? 17 : 16;
  const int bottom = image == 3 ? 1988 : 89;
  switch (id) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); return;
    case ui::sgiSemiCircleRight:
    case ui::sgiSemiCircleLeft: {
      // Taken before the zoom, since the zoom changes the geometry it is read from.
      const QPoint centre = geometry().center();
      if (id == ui::sgiSemiCircleRight) ui::ZoomWindowIn(this);
      else ui::ZoomWindowOut(this, QSize(884, 581));
      // The title ranking keeps the window's centre, the others centre it in the work area; either way the
      // window stays on the screen with its frame.
      if (image == 3) {
        QRect g = geometry();
        g.moveCenter(centre);
        setGeometry(g);
      } else {
        ui::CenterOnScreen(this);
      }
      ui::KeepOnScreen(this);
      return;
    }
    default: break;
  }
  // In the class grid left and right move the columns. In the two title grids they page through
  // the rows instead, right like up and left like down, so the tests for image 1 have to come
  // first.
  if (image == 1 && id == ui::sgiLeft) MoveLeft(grid, -8, 1, 5);
  else if (image == 1 && id == ui::sgiRight) MoveLeft(grid, 8, 1, 5);
  else if (id == ui::sgiUp || (image != 1 && image != 4 && id == ui::sgiRight)) MoveTop(grid, -step, 1, bottom);
  else if (id == ui::sgiDown || (image != 1 && image != 4 && id == ui::sgiLeft)) MoveTop(grid, step, 1, bottom);
}

void TMainForm::PCtoukeiGesture(int id) {
  // The pages form a ring. Left goes 0, 2, 1 and back to 0; right goes 0, 1, 2 and back to 0.
  const int page = PCtoukei->currentIndex();
  if (id == ui::sgiCheck || id == ui::sgiChevronDown) close();
  else if (id == ui::sgiLeft) PCtoukei->setCurrentIndex(page == 0 ? 2 : page == 2 ? 1 : 0);
  else if (id == ui::sgiRight) PCtoukei->setCurrentIndex(page == 0 ? 1 : page == 1 ? 2 : 0);
}

void TMainForm::N17Click(QAction* item) {
  // Shared by the eight limits. The new value is shown and saved at once, but the class table
  // keeps its sums until it is next read, for example with the refresh button.
  program_.overflowValue = item->data().toInt();
  ShowOverflow();
  SaveOverflowSetting(program_.overflowValue);
}

void TMainForm::N4Click() {
  // Runs modally, so the main window takes no input until the dialog is closed.
  tanendo->exec();
}

void TMainForm::N21Click() {
  Pkousinrireki->show();
  Pkousinrireki->raise();
}

void TMainForm::N22Click() {
  platform::StartProgram(QStringLiteral("lx4mkktoukei"), QStringLiteral("z"), platform::StartKind::InPlace);
  ui::ShowMessage(this, QStringLiteral("｛貸出統計再構成｝メニューは未実装です！"));
}

ReportInputs TMainForm::Report() const {
  ReportInputs in;
  in.page = PCtoukei->currentIndex();
  in.preview = N13->isChecked();
  in.todayText = program_.dates.todayText;
  // isVisible is false for a control on a page that is not on view. That does no harm, because the
  // range is used only for the class page, which is on view when it is reported.
  in.dayRangeShown = Pclhani->isVisible();
  in.startText = Eclstdate->text();
  in.endText = Ecleddate->text();
  in.cmonthText = CBcmonth->currentText();
  in.cuserText = CBcuser->currentText();
  // The grid functions hold the widget pointer and read the cells when they are called. The report
  // must therefore be written while the window exists, and it shows the cells as they are at that
  // moment.
  in.classGrid = [g = SGctoukei](int r, int c) { return CellText(g, r, c); };
  in.tmonthText = CBtmonth->currentText();
  in.tuusanGrid = [g = SGtuusan](int r, int c) { return CellText(g, r, c); };
  in.tnendoGrid = [g = SGtnendo](int r, int c) { return CellText(g, r, c); };
  in.kmonthText = CBkmonth->currentText();
  in.kuserText = CBkuser->currentText();
  in.userGrid = [g = SGktoukei](int r, int c) { return CellText(g, r, c); };
  return in;
}

void TMainForm::N11Click() {
  const int rc = WriteStatisticsReport(Report(), 1, kKtoukeiPrintDataPath);
  // The workbook takes its data from this file, so it is opened only after the file has been
  // written. The number in the message is 254 for a failed write and 255 for a bad page.
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルが作成できませんでした！ err=") + QString::number(rc));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kKtoukeiWorkbook, program_.session.spreadsheet);
}

void TMainForm::N10Click() {
  ui::FileDialogOptions opt;
  opt.defaultExt = QStringLiteral("csv");
  opt.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice choice = ui::SaveFileDialog(this, opt);
  // Leaving the dialog without a choice writes nothing and shows no message.
  if (!choice.ok) return;
  // The chosen file type affects the name only; both types receive the same comma-separated lines.
  if (WriteStatisticsReport(Report(), 0, choice.path) == kReportWritten)
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  else
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
}

void TMainForm::N15Click() {
  platform::OpenAddress(menus::MakerWorkbookAddress(QStringLiteral("LX4fpktoukei"), program_.session.spreadsheet == 1));
}

// ---- corrections ---------------------------------------------------------------------------------------------

void TMainForm::SetRetallyState(int state) {
  // State 0 means the next press recounts, state 1 that a recount is on view and the next press
  // stores it. State, caption and hint change together here, so the member should not be set
  // elsewhere.
  retallyState = state;
  Bktk_saisyuukei->setText(state == 0 ? QStringLiteral("再集計") : QStringLiteral("修正登録"));
  ui::SetHint(Bktk_saisyuukei,
              state == 0 ? QStringLiteral("「貸出記録データ」から、貸出統計値を再集計し、可能な限りの最適な統計値を表示します。")
                         : QStringLiteral("現在表示されている再集計値を、システムに記録して反映させます。"));
}

// Works in two presses. The first recounts and shows the result without storing it; the second
// stores exactly that result and returns the button to its first state.
void TMainForm::Bktk_saisyuukeiClick() {
  CKtoukei& p = program_;
  if (retallyState == 0) {
    // The recount reads every year's history (seconds on a share) off the window's thread, which paints
    // under the wait cursor and takes no command until it ends (ui/LongJob.h).
    auto result = std::make_shared<RetallyResult>();
    // The work fills the shared result and the second function moves it into the program state
    // once the work is over, so the retally member is not touched while counting goes on. Both
    // functions hold the pointer, which keeps the result alive after this method has returned.
    ui::LongJob::Of(this).Run(
        [&p, result](ui::LongJob&) {
          *result = RetallyLendingTotals(p.rootMoved, p.dates.schoolYear, [&p](const QString& line) {
            frame::AppendOpLog(p.session, 1, QStringLiteral("203010"), QStringLiteral("再集計：日付不正の貸出記録"),
                               frame::LogDetail(line));
          });
        },
        [this, &p, result] {
          p.retally = std::move(*result);
          Etkasirui->setText(QString::number(p.retally.allTimeLoans));
          Enkasirui->setText(QString::number(p.retally.yearLoans));
          Eckasinum->setText(QString::number(p.retally.itemsOut));
          Ecyoyakunum->setText(QString::number(p.retally.reservationsNow));
          // Switched over only when a result is there, so the storing press cannot come before a
          // finished recount.
          SetRetallyState(1);
        });
    return;
  }
  const int rc = CommitRetally(p.session, p.dates.schoolYear, p.retally);
  // Reset whatever the outcome: a result that was refused is not offered again, and storing needs
  // a new recount.
  SetRetallyState(0);
  if (rc == 0) ui::ShowMessage(this, QStringLiteral("更新しました。"));
  else if (rc == kCorrectionChanged) ui::ShowMessage(this, QStringLiteral("再集計の後に、他の端末で貸出などがありました。\n変更していません。もう一度＜再集計＞を実行して下さい。"));
  else if (rc == kCorrectionOutOfRange) ui::ShowMessage(this, kCorrectionRangeText);
  else ui::ShowMessage(this, kCorrectionFailedText);
  // Also done after a failure, so the fields go from the recounted values back to what the store
  // holds.
  p.LoadTotals();
  ShowTotals();
}

void TMainForm::EtkasiruiKeyPress() {
  CKtoukei& p = program_;
  // Filled by position as all-time loans, items out, reservations and year loans last, which is
  // not the order on the screen. Two swapped values would still compile and would put a total into
  // the wrong counter.
  const KasiinfoTotals typed{platform::FieldInt(Etkasirui->text()), platform::FieldInt(Eckasinum->text()),
                             platform::FieldInt(Ecyoyakunum->text()), platform::FieldInt(Enkasirui->text())};
  // Passes the totals last shown beside the typed ones, so the store can tell when another
  // terminal has changed them in between and answer kCorrectionChanged.
  const int rc = CorrectKasiinfoTotals(p.session, p.dates.schoolYear, p.shownTotals, typed);
  if (rc == 0) ui::ShowMessage(this, QStringLiteral("変更しました。"));
  else if (rc == kCorrectionChanged) ui::ShowMessage(this, kCorrectionChangedText);
  else if (rc == kCorrectionOutOfRange) ui::ShowMessage(this, kCorrectionRangeText);
  else ui::ShowMessage(this, kCorrectionFailedText);
  p.LoadTotals();
  // After an out-of-range value the typed text stays in the fields to be corrected; otherwise they
  // show the stored totals again.
  if (rc != kCorrectionOutOfRange) ShowTotals();
}

void TMainForm::BkasikirokuHKClick() {
  // Locked first, so each further correction needs a new Enter in one of the fields.
  BkasikirokuHK->setEnabled(false);
  // Without a place, or when the record could not be read, shownKasi_ does not describe a real
  // record and must not serve as the state to compare with.
  if (itemPlaceFile < 0 || itemPlaceRecord < 0 || !kasiShown_) return;
  // The last lending date is held as one whole number and read as 64 bits; text that is not a
  // number becomes 0.
  const KasiCounters typed{platform::FieldInt(Ekobetukasirui->text()), platform::FieldInt(Ekobetuyoyaku->text()),
                           Ekobetulast->text().trimmed().toLongLong()};
  const int rc = CorrectKasiRecord(program_.session, program_.rootMoved, itemPlaceFile, itemPlaceRecord, shownKasi_, typed);
  if (rc == kCorrectionChanged) ui::ShowMessage(this, kCorrectionChangedText);
  else if (rc == kCorrectionOutOfRange) ui::ShowMessage(this, kCorrectionRangeText);
  else if (rc < 0) ui::ShowMessage(this, kCorrectionFailedText);
  // With this choice the all-time ranking is built from the lending records, so a changed count
  // can move the title; the yearly sums come from another source and are not read again.
  if (rc == 0 && RBttKD->isChecked()) ShowAllTimeRanking();
  // Reads the record again after success and failure alike, so the next correction starts from the
  // stored values and not from the typed ones.
  ShowItemLendingCounts(Esiryoubar->text().toInt(), itemPlaceFile, itemPlaceRecord);
}

TtkCounts TMainForm::MonthGridCounts() const {
  // Uses the same index mapping as the display, so each cell returns to the month it came from:
  // row 0, column 3 goes to index 9, October.
  TtkCounts t{};
  for (int r = 0; r < 6; ++r)
    for (int pair = 0; pair < 2; ++pair)
      t[TtkIndexAt(r, pair)] = platform::FieldInt(CellText(SGkobetunendomonth, r, pair * 2 + 1));
  return t;
}

void TMainForm::BttkHKClick() {
  BttkHK->setEnabled(false);
  // The same guard as for the lending record, here with the flag of the month counts.
  if (itemPlaceFile < 0 || itemPlaceRecord < 0 || !ttkShown_) return;
  const int rc = CorrectTtkRecord(program_.session, program_.dates.schoolYear, itemPlaceFile, itemPlaceRecord,
                                  shownTtk_, MonthGridCounts());
  if (rc == kCorrectionChanged) ui::ShowMessage(this, kCorrectionChangedText);
  else if (rc == kCorrectionOutOfRange) ui::ShowMessage(this, kCorrectionRangeText);
  else if (rc < 0) ui::ShowMessage(this, kCorrectionFailedText);
  if (rc == 0) {
    // The month counts feed the ranking of the year, and the all-time one too when yearly sums are
    // chosen, so both are read again.
    ShowAllTimeRanking();
    ShowYearRanking();
  }
  ShowItemLendingCounts(Esiryoubar->text().toInt(), itemPlaceFile, itemPlaceRecord);
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The column widths and row heights of the four grids are scaled here, by the factors the form
  // scaler reports when resizing ends.
  RescaleStatisticsGrids(SGctoukei, SGtuusan, SGtnendo, SGktoukei, horizontal, vertical);
}

}  // namespace lx::ktoukei

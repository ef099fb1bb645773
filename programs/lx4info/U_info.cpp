/*
 * Runs the kiosk's search page and ties the other windows to it. Keyword input, from the on-screen
 * keys or the typing fields, goes through Search into program_.search, and the list shows its
 * hits; a clicked hit opens the detail window. FormCreate builds the dialogs once and hands them
 * callbacks, so that they can switch pages, open a my page or end the program without knowing this
 * class. The windows share program_: openerPage tells a closing dialog where to return, and
 * idleTicks counts the seconds until the configured start page comes back.
 */
#include "U_info.h"

#include "U_mypagelogin.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "U_image.h"
#include "U_itiran.h"
#include "U_kasidasi.h"
#include "U_mypage.h"
#include "U_settei.h"
#include "U_sintyaku.h"
#include "U_myhelp.h"
#include "U_syousai.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "kiosk/KioskLoan.h"
#include "kiosk/KioskMypage.h"
#include "menus/Login.h"
#include "ui/LoginDialog.h"
#include "platform/CommaText.h"
#include "platform/ShellOpen.h"
#include "search/KioskRecords.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingPaths.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Hints.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"

namespace lx::info {

namespace {

// One hint shared by the 98 character keys that BuildKeys makes.
const QString kKeyHint = QStringLiteral("マウスでボタンをクリックして、さがすことばを　にゅうりょくします。");

QPushButton* Button(const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

ui::ClickLabel* Link(const QString& name, const QString& caption) {
  auto* l = new ui::ClickLabel(caption);
  l->setObjectName(name);
  return l;
}

}  // namespace

// Builds the widgets in code, connects them and ends with FormCreate, which loads settings and
// makes the other windows. Object names are set on the widgets throughout, so keep them when the
// layout changes: code that looks widgets up by name depends on them.
TMainForm::TMainForm(CInfo& program, const QStringList& arguments) : program_(program) {
  setObjectName(QStringLiteral("TMainForm"));
  setWindowTitle(kInfoCaption);
  // CustomizeWindowHint turns off the default title bar buttons and no close button is asked for,
  // so the window is closed through BBclose or a double click on Lterm.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  resize(1002, 583);
  auto* central = new QWidget;
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);

  auto* corner = new QHBoxLayout;
  // The caption is two full-width spaces: the label takes up room and receives double clicks but
  // shows no text. Lenv and Lterm work the same way.
  corner->addWidget(LkanriCHAR = Link(QStringLiteral("LkanriCHAR"), QStringLiteral("　　")));
  corner->addWidget(Lenv = Link(QStringLiteral("Lenv"), QStringLiteral("　　")));
  corner->addWidget(Lken01 = new QLabel(QStringLiteral("本を探します。「キーワード」に本の名前や内容の一部･著者･分類番号などを入力して下さい。")));
  Lken01->setObjectName(QStringLiteral("Lken01"));
  corner->addStretch();
  corner->addWidget(Lkasidir = new QLabel(QStringLiteral("*")));
  Lkasidir->setObjectName(QStringLiteral("Lkasidir"));
  Lkasidir->hide();
  corner->addWidget(Lterm = Link(QStringLiteral("Lterm"), QStringLiteral("　　")));
  top->addLayout(corner);

  // Keyboard mode: the keyword built with the keys; typing mode: the three keyword fields.
  auto* keyword = new QHBoxLayout;
  keyword->addWidget(Lken02 = new QLabel(QStringLiteral("キーワード：")));
  Lken02->setObjectName(QStringLiteral("Lken02"));
  Pkeybtn = new QWidget;
  Pkeybtn->setObjectName(QStringLiteral("Pkeybtn"));
  auto* pk = new QHBoxLayout(Pkeybtn);
  pk->setContentsMargins(0, 0, 0, 0);
  pk->addWidget(Lkey0 = new QLabel, 1);
  Lkey0->setObjectName(QStringLiteral("Lkey0"));
  Lkey0->setStyleSheet(QStringLiteral("background: white; font-size: 24px; padding: 2px;"));
  Lkey0->setFixedHeight(40);
  // The keyword never widens the window: the field keeps the room the row gives it (ShowKeyword).
  Lkey0->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Ekey0 stays hidden and holds the keyword built with the keys; Lkey0 is its visible copy. The
  // search hangs on Ekey0's textChanged, so a change made to Lkey0 alone would search nothing.
  pk->addWidget(Ekey0 = new QLineEdit);
  Ekey0->setObjectName(QStringLiteral("Ekey0"));
  Ekey0->hide();
  pk->addWidget(Lkeyinput = Link(QStringLiteral("Lkeyinput"), QStringLiteral("キーボードから入力する時はここをクリックして下さい。")));
  Lkeyinput->setLinkStyle();
  // The typing fields take the keyboard panel's place, in two rows, and keep their room while the keyboard
  // shows: a change of mode changes neither the window's height nor the keyboard's room below.
  auto* typing = Ptyping = new QWidget;
  typing->setObjectName(QStringLiteral("Ptyping"));
  QSizePolicy typingPolicy = typing->sizePolicy();
  typingPolicy.setRetainSizeWhenHidden(true);
  typing->setSizePolicy(typingPolicy);
  typing->hide();
  auto* tl = new QGridLayout(typing);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setVerticalSpacing(2);
  auto red = [](const QString& name) {
    auto* l = new QLabel(QStringLiteral("ｴﾝﾀｰ"));
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
  };
  tl->addWidget(Ekey1 = new QLineEdit, 0, 0, 1, 2);
  Ekey1->setObjectName(QStringLiteral("Ekey1"));
  tl->addWidget(red(QStringLiteral("Label3")), 0, 2);
  auto* typingNotes = new QHBoxLayout;
  typingNotes->addWidget(Lkensakuexp2 = new QLabel(QStringLiteral("かなボタンをクリックすると入力モードが切り替わります。")));
  Lkensakuexp2->setObjectName(QStringLiteral("Lkensakuexp2"));
  typingNotes->addStretch();
  typingNotes->addWidget(Lkeyinagain = Link(QStringLiteral("Lkeyinagain"), QStringLiteral("入力し直す")));
  Lkeyinagain->setLinkStyle();
  tl->addLayout(typingNotes, 0, 3, 1, 3);
  tl->addWidget(Lken03 = new QLabel(QStringLiteral("追加キーワード１：")), 1, 0);
  Lken03->setObjectName(QStringLiteral("Lken03"));
  tl->addWidget(Ekey2 = new QLineEdit, 1, 1);
  Ekey2->setObjectName(QStringLiteral("Ekey2"));
  tl->addWidget(red(QStringLiteral("Label4")), 1, 2);
  tl->addWidget(Lken04 = new QLabel(QStringLiteral("追加キーワード２：")), 1, 3);
  Lken04->setObjectName(QStringLiteral("Lken04"));
  tl->addWidget(Ekey3 = new QLineEdit, 1, 4);
  Ekey3->setObjectName(QStringLiteral("Ekey3"));
  tl->addWidget(red(QStringLiteral("Label5")), 1, 5);
  tl->setColumnStretch(1, 1);
  tl->setColumnStretch(4, 1);
  // Both input panels sit in the same grid cell, and the code shows one at a time: LkeyinputClick
  // brings up the typing fields, BkeyClick the keyboard line.
  auto* modes = new QGridLayout;
  modes->addWidget(Pkeybtn, 0, 0);
  modes->addWidget(typing, 0, 0);
  keyword->addLayout(modes, 1);
  top->addLayout(keyword);

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BBnew = Button(QStringLiteral("BBnew"), QStringLiteral("新着")));
  buttons->addWidget(BBkasi = Button(QStringLiteral("BBkasi"), QStringLiteral("貸出")));
  BBkasi->hide();
  buttons->addWidget(BBitiran = Button(QStringLiteral("BBitiran"), QStringLiteral("一覧")));
  buttons->addWidget(BBmypage = Button(QStringLiteral("BBmypage"), QStringLiteral("マイページ")));
  BBmypage->hide();
  left->addLayout(buttons);
  left->addWidget(LBdata = new QListWidget, 1);
  LBdata->setObjectName(QStringLiteral("LBdata"));
  LBdata->setStyleSheet(QStringLiteral("font-size: 16px;"));
  auto* count = new QHBoxLayout;
  count->addWidget(Lhitnum = new QLabel(QStringLiteral("0")));
  Lhitnum->setObjectName(QStringLiteral("Lhitnum"));
  count->addWidget(Lsatu = new QLabel(QStringLiteral("冊")));
  Lsatu->setObjectName(QStringLiteral("Lsatu"));
  count->addStretch();
  count->addWidget(BBitiran2 = Button(QStringLiteral("BBitiran2"), QStringLiteral("一覧を表示")));
  left->addLayout(count);
  middle->addLayout(left, 3);  // the list and the keys share the width as at the design size
  Pgrid = new QWidget;
  Pgrid->setObjectName(QStringLiteral("Pgrid"));
  // The width is 14 columns of 50. The height of 410 is 7 key rows (350), the gap of 10, the
  // editing row of 45 and the bottom margin of 5, as BuildKeys lays them out.
  Pgrid->setMinimumSize(14 * 50, 8 * 50 + 10);
  // Must run before the hints and connections below, because it creates Bdelall, Bdelback, Bspace
  // and BBsettei.
  BuildKeys();
  middle->addWidget(Pgrid, 7);
  top->addLayout(middle, 1);

  // The my-page login (opened by BBmypage).
  Pmypage = new QWidget;
  Pmypage->setObjectName(QStringLiteral("Pmypage"));
  auto* pm = new QGridLayout(Pmypage);
  const QStringList mypageLabels = {QStringLiteral("ID番号："), QStringLiteral("ユーザー名："), QStringLiteral("パスワード：")};
  // Addresses of the member pointers, so that the loop can create the three fields and store each
  // in its own member. The three lists must keep the same order.
  QLineEdit** mypageFields[] = {&Eid, &Euser, &Epass};
  const QStringList mypageNames = {QStringLiteral("Eid"), QStringLiteral("Euser"), QStringLiteral("Epass")};
  for (int i = 0; i < 3; ++i) {
    pm->addWidget(new QLabel(mypageLabels[i]), i, 0);
    auto* e = new QLineEdit;
    e->setObjectName(mypageNames[i]);
    ui::SetImeMode(e, ui::ImeMode::Off);
    *mypageFields[i] = e;
    pm->addWidget(e, i, 1);
    auto* enter = new QLabel(QStringLiteral("エンター"));
    enter->setStyleSheet(QStringLiteral("color: red;"));
    pm->addWidget(enter, i, 2);
  }
  Epass->setEchoMode(QLineEdit::Password);
  pm->addWidget(Bmypageok = Button(QStringLiteral("Bmypageok"), QStringLiteral("開く")), 3, 1);
  pm->addWidget(Bmypagecan = Button(QStringLiteral("Bmypagecan"), QStringLiteral("中止")), 3, 2);
  Pmypage->hide();
  top->addWidget(Pmypage);
  connect(Bmypagecan, &QPushButton::clicked, this, &TMainForm::BmypagecanClick);

  Pver = new QWidget;
  Pver->setObjectName(QStringLiteral("Pver"));
  auto* pv = new QHBoxLayout(Pver);
  pv->addWidget(Lver = Link(QStringLiteral("Lver"), QStringLiteral("バージョン情報")));
  pv->addWidget(Lupdate = Link(QStringLiteral("Lupdate"), QStringLiteral("最新版更新")));
  pv->addWidget(Lidhttp = new QLabel(QStringLiteral("◇")));
  Lidhttp->setObjectName(QStringLiteral("Lidhttp"));
  pv->addStretch();
  pv->addWidget(BBclose = Button(QStringLiteral("BBclose"), QStringLiteral("閉じる")));
  Pver->hide();
  top->addWidget(Pver);
  setStatusBar(SBhelp = new QStatusBar);
  SBhelp->setObjectName(QStringLiteral("SBhelp"));

  ui::SetHint(Ekey1, QStringLiteral("キーボードから　さがすことばを　入力します。|文字ボタンをクリックして検索キーを入力するか、キーボードから直接入力して下さい。"));
  ui::SetHint(Ekey0, QStringLiteral("キーボードから　さがすことばを　入力します。|文字ボタンをクリックして検索キーを入力するか、キーボードから直接入力して下さい。"));
  ui::SetHint(Ekey2, QStringLiteral("追加キーワードは、キーボードで入力して下さい。"));
  ui::SetHint(Ekey3, QStringLiteral("追加キーワードは、キーボードで入力して下さい。"));
  ui::SetHint(BBnew, QStringLiteral("「あたらしい本」のまとめを　ひょうじします。|新着図書ダイアログを開きます。"));
  ui::SetHint(BBkasi, QStringLiteral("「かしだし」がめんを、ひょうじします。|低学年用貸出ダイアログを開きます。"));
  ui::SetHint(BBitiran, QStringLiteral("さがした本の　まとめを　ひょうじします。|検索データの一覧ダイアログを開きます"));
  ui::SetHint(BBitiran2, QStringLiteral("さがした本の　まとめを　ひょうじします。|検索データの一覧ダイアログを開きます"));
  ui::SetHint(BBmypage, QStringLiteral("マイページを開きます。（利用には、登録が必要です。係に相談して下さい。）"));
  ui::SetHint(LBdata, QStringLiteral("マウスで　えらんだ　本を　ひょうじします。|データをクリックすると、そのデータの詳細画面を開きます。"));
  ui::SetHint(Bdelall, QStringLiteral("さがすことばを、にゅうりょく　しなおします。|ヒットデータを初期化し、再検索します。"));
  ui::SetHint(Bdelback, QStringLiteral("うしろから、１もじ　けします。|検索キーの後ろから１文字削除します"));
  ui::SetHint(Bspace, QStringLiteral("「スペース」をにゅうりょくします。|「スペース」を追加"));
  ui::SetHint(Lver, QStringLiteral("このメニューの現在のBld番号を表示します。"));
  ui::SetHint(Lupdate, QStringLiteral("このメニューの最新版を、QVNダウンロードサイトからダウンロードします。"));

  Timerbase = new QTimer(this);
  // One tick a second, so idleTicks can be compared directly with a setting given in seconds.
  Timerbase->setInterval(1000);
  connect(Timerbase, &QTimer::timeout, this, &TMainForm::TimerbaseTimer);
  connect(Bdelall, &QPushButton::clicked, this, &TMainForm::BdelallClick);
  connect(Bdelback, &QPushButton::clicked, this, &TMainForm::BdelbackClick);
  connect(Bspace, &QPushButton::clicked, this, &TMainForm::BspaceClick);
  connect(Lkeyinput, &ui::ClickLabel::clicked, this, &TMainForm::LkeyinputClick);
  connect(Lkeyinagain, &ui::ClickLabel::clicked, this, &TMainForm::LkeyinagainClick);
  connect(Ekey0, &QLineEdit::textChanged, this, &TMainForm::Ekey0Change);
  // The filter sees a key before the field does. The three search fields and the three login
  // fields share it, and eventFilter tells them apart by the watched object.
  for (QLineEdit* e : {Ekey1, Ekey2, Ekey3, Eid, Euser, Epass}) e->installEventFilter(this);
  connect(LBdata, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LBdataClick(LBdata->row(item)); });
  connect(BBitiran, &QPushButton::clicked, this, &TMainForm::BBitiran2Click);
  connect(BBitiran2, &QPushButton::clicked, this, &TMainForm::BBitiran2Click);
  connect(BBkasi, &QPushButton::clicked, this, &TMainForm::BBkasiClick);
  connect(BBnew, &QPushButton::clicked, this, &TMainForm::BBnewClick);
  connect(BBmypage, &QPushButton::clicked, this, &TMainForm::BBmypageClick);
  connect(Bmypageok, &QPushButton::clicked, this, &TMainForm::BmypageokClick);
  connect(LkanriCHAR, &ui::ClickLabel::doubleClicked, this, &TMainForm::LkanriCHARDblClick);
  connect(Lenv, &ui::ClickLabel::doubleClicked, this, &TMainForm::LkanriCHARDblClick);
  connect(Lterm, &ui::ClickLabel::doubleClicked, this, &TMainForm::LtermDblClick);
  connect(BBclose, &QPushButton::clicked, this, &TMainForm::LtermDblClick);
  connect(BBsettei, &QPushButton::clicked, this, &TMainForm::BBsetteiClick);
  connect(Lver, &ui::ClickLabel::clicked, this, &TMainForm::LverClick);
  connect(Lupdate, &ui::ClickLabel::clicked, this, &TMainForm::LupdateClick);

  // The frame has to exist before FormCreate, which starts the session through it.
  frame_ = new frame::ProgramFrame(this, program_.session, InfoProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  auto* events = new ui::FormEvents(this);
  // Activation can arrive while FormCreate is still at work; FormActivate ignores it until
  // started_ is set.
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The design size equals the resize above, so the scaler starts from a factor of one. Change
  // both together.
  new ui::FormScaler(this, QSize(1002, 583));
  ui::CenterOnScreen(this);

  // Comes last: it uses the frame, the timer and the widgets made above.
  FormCreate(arguments);
}

TMainForm::~TMainForm() {
  // These are deleted while this window is still whole. A QObject child that is deleted takes
  // itself off its parent's list, so the base destructor does not delete it a second time.
  delete itiran;
  delete syousai;
  delete jpeg;
  delete myhelp;
}

// The keys stand in a grid of 50 x 50 cells, column by column, with the editing keys in a row below; the grid
// shares out the panel's room, so that the keys follow the window's size (the form scaler scales their fonts)
// and stay whole inside the panel.
void TMainForm::BuildKeys() {
  auto* grid = new QGridLayout(Pgrid);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  for (int j = 0; j < 14; ++j)
    for (int k = 0; k < 7; ++k) {
      // Key numbers start at 1 and run down each column: column 2, row 3 gives 7 * 2 + 3 + 1 = 18,
      // which reads index 17 of both text tables. The last key, column 13, row 6, is 98.
      const int n = 7 * j + k + 1;
      auto* b = new QPushButton(QString(kKeyText[n - 1]) + QString(kCompanionText[n - 1]), Pgrid);
      b->setObjectName(QStringLiteral("Bkey%1").arg(n));
      b->setMinimumSize(50, 50);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      QFont f(QStringLiteral("ＭＳ 明朝"));
      f.setPixelSize(24);
      b->setFont(f);
      ui::SetHint(b, kKeyHint);
      // n is captured by value, as each key must keep its own number after the loop has moved on.
      connect(b, &QPushButton::clicked, this, [this, n] { BkeyClick(n); });
      grid->addWidget(b, k, j);
      keys.append(b);
    }
  grid->setRowMinimumHeight(7, 10);
  Bdelall = Button(QStringLiteral("Bdelall"), QStringLiteral("再入力"));
  Bdelback = Button(QStringLiteral("Bdelback"), QStringLiteral("１文字削除"));
  Bspace = Button(QStringLiteral("Bspace"), QStringLiteral("スペース"));
  BBsettei = Button(QStringLiteral("BBsettei"), QStringLiteral("設定"));
  auto* editing = new QHBoxLayout;
  editing->setSpacing(10);
  for (QPushButton* b : {Bdelall, Bdelback, Bspace, BBsettei}) {
    b->setMinimumSize(150, 45);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Four buttons of stretch 15 and an end stretch of 6 make 66 shares, so each button gets 15/66
    // of the spare width.
    editing->addWidget(b, 15);
  }
  editing->addStretch(6);
  grid->addLayout(editing, 8, 0, 1, 14);
  grid->setRowMinimumHeight(9, 5);
  // The staff's key keeps its place while hidden, so the pupils' keys stand where they stand for staff.
  QSizePolicy staffKey = BBsettei->sizePolicy();
  staffKey.setRetainSizeWhenHidden(true);
  BBsettei->setSizePolicy(staffKey);
  BBsettei->hide();
}

// Starts the program behind the window. The order matters: the mode comes from the arguments
// first, the frame then sets up the session, the settings are read with both, and only then are
// the dialogs created and connected. started_ is set at the very end.
void TMainForm::FormCreate(const QStringList& arguments) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
  // QRect::right() is the last column inside the screen, so a 1920 wide screen at 0 gives 1919 + 1
  // = 1920. Without a primary screen 1920 x 1080 is assumed.
  program_.windows.screenWidth = desk.right() + 1;
  program_.windows.screenHeight = desk.bottom() + 1;
  program_.jrMode = JrModeOf(arguments);
  if (program_.jrMode) BBkasi->show();
  program_.startFolder = QDir::currentPath();
  if (!frame_->FormCreate()) {
    // The quit is queued because this runs inside the constructor, where the event loop may not
    // have started and a direct quit would have no effect. started_ stays false, so activation and
    // closing skip the work that needs a complete start.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return;
  }
  kiosk::ReadKioskSchoolSettings(program_.school);
  // A failed load is reported but does not stop the start; the program goes on with what
  // program_.settings and program_.table hold.
  if (LoadInfoSettings(program_.settings, program_.table, program_.jrMode, program_.session.readOnly) != 0)
    ui::ShowError(this, windowTitle(), QStringLiteral("設定ファイルを読み込めませんでした！\n") + kInfoSettingsPath);
  // Kept for later: LBdataClick passes this flag on as rootMoved when it reads the lending record,
  // and the star label shows it on screen.
  program_.kasiDirMarker = store::lending::CheckKasiDirIdou() == 1;
  Lkasidir->setVisible(program_.kasiDirMarker);
  // A callback set beforehand is kept. The default answers whether the page really exists: page 2
  // needs kasi, which is made only in Jr mode, page 1 needs nbook, and any other number gives
  // false.
  if (!showStartPage) showStartPage = [this](int page) {
    ShowPage(page);
    return page == 2 ? kasi != nullptr : page == 1 && nbook != nullptr;
  };

  // The other windows, created once in the kiosk's order.
  nbook = new TNewDialog(program_, nullptr, this);
  if (program_.jrMode) kasi = new TKasiDialog(program_, this);
  itiran = new TItiranDialog(program_, nullptr, this);
  syousai = new TSyousaiDialog(program_, this);
  mypage = new TMypageDialog(program_, this);
  env = new TEnvDialog(program_, this);
  jpeg = new TJpegDialog(this);
  myhelp = new TMyhelpDialog(this);
  nbook->SetItiran(itiran);
  mypage->myhelp = myhelp;
  itiran->SetSyousai(syousai);
  // Page 0 means this search page, which has to be restored from its minimized state; other
  // numbers open a modeless page.
  nbook->showOpener = [this](int page) {
    if (page == 0) ShowAgain();
    else ShowPage(page);
  };
  nbook->switchAdminMode = [this] { LkanriCHARDblClick(); };
  nbook->endProgram = [this] { close(); };
  nbook->openSettings = [this] { env->exec(); };
  nbook->openMypage = [this](const QString& id, const QString& account, const QString& password) {
    // The last argument names the page that asked, so that OpenMypageDialog restarts the right
    // idle timer: 0 search, 1 new arrivals, 2 lending.
    OpenMypageDialog(id, account, password, 1);
  };
  // Runs after the callbacks are set, so they are already there for anything the dialog does while
  // it starts.
  nbook->FormCreate();
  if (kasi) {
    kasi->showOpener = [this](int page) {
      if (page == 0) ShowAgain();
      else ShowPage(page);
    };
    kasi->switchAdminMode = [this] { LkanriCHARDblClick(); };
    kasi->endProgram = [this] { close(); };
    kasi->openMypage = [this](const QString& id, const QString& account, const QString& password) {
      OpenMypageDialog(id, account, password, 2);
    };
    kasi->openSettings = [this] { env->exec(); };
    kasi->FormCreate();
  }
  // The search page gives way only if the start page could be shown; otherwise it would be
  // minimized with nothing in its place.
  if (program_.settings.startPage != 0 && showStartPage(program_.settings.startPage)) showMinimized();
  // Opening the detail window stopped the idle timer. It starts again only when the search page
  // was the opener and a start page is configured; with startPage 0 there is no page to return to.
  syousai->closed = [this] {
    if (program_.openerPage == 0 && program_.settings.startPage != 0) RestartTimer();
  };
  itiran->closed = [this] {
    // While openerPage is 4 the real opener is in rememberedOpener, so that value decides who gets
    // control back. Opener 0 restarts this page's timer, opener 1 reactivates the new-arrivals
    // page if it is still visible.
    const int opener = program_.openerPage == 4 ? program_.rememberedOpener : program_.openerPage;
    if (opener == 0 && program_.settings.startPage != 0) RestartTimer();
    if (opener == 1 && nbook && nbook->isVisible()) nbook->FormActivate();
  };

  // Bounds are taken from the windows as just built, so this has to follow their creation. Entries
  // not filled here stay value-initialized.
  std::array<frame::Bounds, kKioskWindows> own{};
  own[kMainWindow] = BoundsOf(this);
  own[kItiranWindow] = BoundsOf(itiran);
  own[kSyousaiWindow] = BoundsOf(syousai);
  own[kEnvWindow] = BoundsOf(env);
  LoadKioskWindowStates(program_.windows, own);

  // The settings dialog's creation finishes the start: timer seconds, the screens' texts, the year list.
  env->mainForm = this;
  // The settings dialog reaches the other windows through these pointers, so all of them must be
  // set before its FormCreate. kasi is passed on even when Jr mode is off and no lending page was
  // made.
  env->nbook = nbook;
  env->kasi = kasi;
  env->itiran = itiran;
  env->syousai = syousai;
  env->jpeg = jpeg;
  env->FormCreate();

  started_ = true;
}

// Runs on window activation and is also called by ShowAgain. It resets the idle count, so coming
// back to the page gives the user the full waiting time again.
void TMainForm::FormActivate() {
  if (!started_) return;
  Lidhttp->setText(program_.session.makerWebDisabled ? QStringLiteral("◇") : QStringLiteral("◆"));
  if (program_.settings.useMypage == 1) BBmypage->show();
  program_.idleTicks = 0;
  if (program_.settings.startPage != 0) Timerbase->start();
  PlaceKioskWindow(program_.windows, kMainWindow, this);
}

// Does the closing work once and always allows the close. closed_ is set before anything else, so
// a second close request on the way out returns at once and neither saves the position nor writes
// the record again.
bool TMainForm::FormCloseQuery() {
  if (closed_) return true;
  closed_ = true;
  Timerbase->stop();
  // After a start that failed there is no window position or start record to bring up to date.
  if (!started_) return true;
  KeepKioskWindow(program_.windows, kMainWindow, this);
  frame::UpdateKidouRecord(program_.session, program_.session.terminalNumber, InfoProgramInfo().code, 0, QString());
  // The other windows are top-level too and would stay on the screen after this one has closed.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  // Queued so that the close event finishes before the event loop ends.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  return true;
}

// Reduces a key press to one character: 13 for Return and for the keypad's Enter, a null character
// for keys without text such as the arrows, otherwise the first character of the text. Enter in a
// login field is used up if MypageLoginFields handles it; other keys go on to the field after the
// search handlers have seen them.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QChar c = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? QChar(13)
                    : key->text().isEmpty()                                     ? QChar()
                                                                                 : key->text()[0];
    if (c == QChar(13) && MypageLoginFields{Eid, Euser, Epass, Bmypageok}.Enter(watched)) return true;
    if (watched == Ekey1) Ekey1KeyPress(c);
    else if (watched == Ekey2) Ekey2KeyPress(c);
    else if (watched == Ekey3) Ekey3KeyPress(c);
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- the keyboard ----

void TMainForm::BkeyClick(int key) {
  if (key < 1 || key > 98) return;
  if (Pkeybtn->isHidden()) {
    Lkey0->clear();
    Ekey0->clear();
    Ptyping->hide();
    Pkeybtn->show();
  }
  ShowKeyword(KeywordAfterKey(Lkey0->text(), kKeyText[key - 1]));
  // Drawn at once, because the setText that follows can start a search that holds up the event
  // loop.
  Lkey0->repaint();
  // Triggers Ekey0Change, and with it the search once the keyword has three characters.
  Ekey0->setText(Lkey0->text());
}

void TMainForm::ShowKeyword(const QString& text) {
  Lkey0->setText(text);
  // A keyword longer than the field shows its end.
  const bool over = Lkey0->fontMetrics().horizontalAdvance(text) > Lkey0->contentsRect().width();
  Lkey0->setAlignment((over ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TMainForm::BdelallClick() {
  Lhitnum->setText(QStringLiteral("0"));
  LBdata->clear();
  Lkey0->clear();
  for (QLineEdit* e : {Ekey0, Ekey1, Ekey2, Ekey3}) e->clear();
}

void TMainForm::BdelbackClick() {
  // The change triggers Ekey0Change: going from four characters to three searches again, going
  // from three to two leaves the list as it was. An empty keyword is skipped.
  if (!Ekey0->text().isEmpty()) Ekey0->setText(Ekey0->text().chopped(1));
  ShowKeyword(Ekey0->text());
}

void TMainForm::BspaceClick() {
  // A full-width space counts as a character, so two characters and a space already reach the
  // three that Ekey0Change needs.
  Ekey0->setText(Ekey0->text() + QStringLiteral("　"));
  ShowKeyword(Ekey0->text());
}

void TMainForm::LkeyinputClick() {
  Lhitnum->setText(QStringLiteral("0"));
  LBdata->clear();
  // Clearing Ekey0 fires Ekey0Change, which returns at once on an empty text. The other three
  // fields are not connected to textChanged, so clearing them starts nothing.
  for (QLineEdit* e : {Ekey0, Ekey1, Ekey2, Ekey3}) e->clear();
  Pkeybtn->hide();
  Ptyping->show();
  // Focus is set after the panel is shown, as a hidden field cannot take the keyboard.
  Ekey1->setFocus();
}

void TMainForm::LkeyinagainClick() {
  Lhitnum->setText(QStringLiteral("0"));
  LBdata->clear();
  for (QLineEdit* e : {Ekey0, Ekey1, Ekey2, Ekey3}) e->clear();
  Ekey1->setFocus();
}

// Runs a new search, or with refine narrows the hits already held in program_.search, and redraws
// the list from there. The wait cursor is application-wide and stacked, so each set needs its
// restore.
void TMainForm::Search(const QString& word, bool refine) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = refine ? search::RefineByKeyword(program_.search, word) : search::SearchByKeyword(program_.search, word);
  QApplication::restoreOverrideCursor();
  ShowHits();
  // The count shows what a search found, also a narrowing that left no hit; a word that found nothing
  // changes nothing.
  if (n >= 0 && program_.search.found > 0) Lhitnum->setText(QString::number(n));
}

void TMainForm::ShowHits() {
  LBdata->clear();
  LBdata->addItems(program_.search.data);
}

void TMainForm::Ekey0Change() {
  Ekey0->repaint();
  // The on-screen keyword searches by itself with each change, so it waits for three characters;
  // the typing fields are confirmed with Enter and accept two.
  if (Ekey0->text().size() < 3) return;
  LBdata->clear();
  Search(Ekey0->text(), false);
}

void TMainForm::Ekey1KeyPress(QChar key) {
  // The list is emptied on each key press, whichever key it is, since the hits no longer belong to
  // the text being typed. Enter then fills it again if the field has at least two characters.
  LBdata->clear();
  if (key == QChar(13) && Ekey1->text().size() >= 2) Search(Ekey1->text(), false);
}

void TMainForm::Ekey2KeyPress(QChar key) {
  // Narrows the current hits instead of searching anew, so the result depends on what Ekey1 or an
  // earlier narrowing found. Ekey3 does the same.
  if (key == QChar(13) && Ekey2->text().size() >= 2) Search(Ekey2->text(), true);
}

void TMainForm::Ekey3KeyPress(QChar key) {
  if (key == QChar(13) && Ekey3->text().size() >= 2) Search(Ekey3->text(), true);
}

// ---- a hit and the list ----

bool TMainForm::LBdataClick(int row) {
  if (row < 0 || row >= LBdata->count()) return false;
  const int n = search::KioskHitNumber(LBdata->item(row)->text());
  if (n < 0) return false;
  search::SearchSlot slot;
  if (search::ReadKioskSlot(n, slot) != 1) return false;
  const int f = slot.placeFile, r = slot.placeRecord;
  QString basic;
  if (slot.place < 0 || store::ReadBsyosiRecord(f, r, basic) != 0) return false;
  syousai->ClearSyousaiFields();
  search::KioskDetail detail;
  search::ShowBsyosiDetail(store::RecordBody(basic), detail);
  search::DetailFields holdingFields;
  QString holding;
  // The holding record is optional: if it cannot be read, the window opens with empty holding
  // fields.
  if (store::ReadLsyosiRecord(f, r, holding) == 0) search::ShowLsyosiDetail(store::RecordBody(holding), 0, holdingFields);
  syousai->ShowDetail(detail, holdingFields);
  syousai->Lkeyword->setText(Ekey1->text());
  syousai->Lznum->setText(QString::number(n));
  // File and record joined in one number: file 2, record 15 gives 2015.
  syousai->Lsentory->setText(QString::number(f * 1000 + r));
  program_.openerPage = 0;
  program_.idleTicks = 0;
  // The idle timer must not swap pages under a modal window. The closed callback set in FormCreate
  // starts it again.
  Timerbase->stop();
  kiosk::KioskLending lending(program_.session);
  lending.lending.rootMoved = program_.kasiDirMarker;
  store::lending::KasiRecord record;
  const int s = kiosk::ReadKioskKasiRecord(lending.lending, f, r, &record);
  syousai->Lkasidasi->setText(kiosk::KioskLendingStatusText(s, record));
  syousai->exec();
  return true;
}

// Opens the list window with all hits of program_.search, not just a selected row. withSlot counts
// the hits that have a slot; when it is 0 the window is not opened and the idle timer runs on.
bool TMainForm::BBitiran2Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int withSlot = 0;
  const QList<ItiranRecord> records = search::KioskItiranRecords(program_.search.data, &withSlot);
  QApplication::restoreOverrideCursor();
  if (withSlot == 0) return false;
  itiran->SetRecords(records, Ekey1->text());
  program_.openerPage = 0;
  program_.idleTicks = 0;
  Timerbase->stop();
  itiran->exec();
  return true;
}

void TMainForm::BBkasiClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  if (!kasi) return;
  // The position is kept while the window still has its normal size; after showMinimized it would
  // be too late. BBnewClick follows the same order.
  KeepKioskWindow(program_.windows, kMainWindow, this);
  program_.openerPage = 0;
  Pmypage->hide();
  // Stopped so that this page does not count idle time behind the other one. ShowAgain starts it
  // again through FormActivate.
  Timerbase->stop();
  showMinimized();
  ShowPage(2);
}

void TMainForm::BBnewClick() {
  if (!nbook) return;
  KeepKioskWindow(program_.windows, kMainWindow, this);
  program_.openerPage = 0;
  Pmypage->hide();
  Timerbase->stop();
  showMinimized();
  ShowPage(1);
}

// Shows another page over the search page (modeless): 1 the new-arrivals page, 2 the lending page.
void TMainForm::ShowPage(int page) {
  QDialog* shown = page == 1 ? static_cast<QDialog*>(nbook) : page == 2 ? static_cast<QDialog*>(kasi) : nullptr;
  if (!shown) return;
  shown->show();
  shown->raise();
  shown->activateWindow();
}

// Back to the search page from another page.
void TMainForm::ShowAgain() {
  showNormal();
  raise();
  activateWindow();
  // Called directly so that the idle count and timer are renewed even if no activation event
  // comes.
  FormActivate();
}

void TMainForm::BmypagecanClick() {
  for (QLineEdit* e : {Eid, Euser, Epass}) e->clear();
  Pmypage->hide();
}

void TMainForm::BBmypageClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  // Emptied at each opening, so that the form never starts with what the previous user typed.
  for (QLineEdit* e : {Eid, Euser, Epass}) e->clear();
  Pmypage->show();
  Eid->setFocus();
}

void TMainForm::BmypageokClick() {
  if (!MypageLoginFields{Eid, Euser, Epass, Bmypageok}.Filled()) return;
  Pmypage->hide();
  OpenMypageDialog(Eid->text(), Euser->text(), Epass->text(), 0);
}

// Opens a my page for any of the three pages and returns the result of the login. A negative
// result shows the reason and then the code, and no timer has been touched by then. Otherwise the
// dialog runs modally, and afterwards only the opener's idle timer starts again.
int TMainForm::OpenMypageDialog(const QString& id, const QString& account, const QString& password, int opener) {
  kiosk::KioskMypage page;
  const int r = kiosk::OpenMypageAtKiosk(program_.session, InfoProgramInfo().code, id, account, password, page);
  // The message goes over the window the user is looking at, which may be the new-arrivals or
  // lending page while this one is minimized.
  QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : this;
  if (r < 0) {
    ui::ShowMessage(over, page.message);
    ui::ShowMessage(over, kiosk::kMypageNoAccess + QString::number(r));
    return r;
  }
  // Result 1 opens the page as well, but with the notice about the initial password.
  mypage->SetPage(page, r == 1 ? kiosk::kMypageInitialPassword : QString());
  program_.openerPage = opener;
  program_.idleTicks = 0;
  // A pupil's open page never times out: no page's idle timer runs while it is shown.
  Timerbase->stop();
  if (nbook) nbook->Timerbase->stop();
  if (kasi) kasi->Timerbase->stop();
  mypage->exec();
  if (opener == 0) RestartIdleTimer();
  else if (opener == 1 && nbook) nbook->RestartIdleTimer();
  else if (opener == 2 && kasi) kasi->RestartIdleTimer();
  return r;
}

// Unlike RestartTimer this checks the start page itself, so it can be called without asking first.
void TMainForm::RestartIdleTimer() {
  program_.idleTicks = 0;
  if (program_.settings.startPage != 0) Timerbase->start();
}

void TMainForm::BBsetteiClick() {
  program_.openerPage = 0;
  program_.idleTicks = 0;
  Timerbase->stop();
  if (env) env->exec();
}

// Starts the timer without any check; the closed callbacks test startPage before they call it.
void TMainForm::RestartTimer() {
  program_.idleTicks = 0;
  Timerbase->start();
}

void TMainForm::TimerbaseTimer() {
  if (program_.settings.startPage == 0) return;
  ++program_.idleTicks;
  // The switch comes one tick after the limit: with 60 seconds set, tick 60 still returns and tick
  // 61 changes the page.
  if (program_.idleTicks <= program_.settings.searchTimerSeconds) return;
  program_.openerPage = program_.settings.startPage;
  // If the start page cannot be shown, the timer keeps running and the next tick tries again, as
  // idleTicks stays above the limit.
  if (showStartPage && showStartPage(program_.settings.startPage)) {
    Timerbase->stop();
    if (!isMinimized()) showMinimized();
  }
}

// ---- staff ----

void TMainForm::LkanriCHARDblClick() {
  if (!program_.adminMode && !PassStaffLogin()) return;
  program_.adminMode = !program_.adminMode;
  BBsettei->setVisible(program_.adminMode);
  Pver->setVisible(program_.adminMode);
  BBclose->setVisible(program_.adminMode);
  if (kasi) kasi->ShowAdminControls(program_.adminMode);
  if (nbook) nbook->ShowAdminControls(program_.adminMode);
}

bool TMainForm::PassStaffLogin() {
  // Pupils use this PC: with the login in force the staff mode (settings, deleting my pages, registration)
  // opens only to a staff login.
  const int level = menus::StaffSwitchLoginLevel();
  // Level 0 means that no login is in force, so the mode opens without a question. Unreadable
  // login files refuse it instead of counting as level 0.
  if (level == 0) return true;
  if (level == menus::kLoginFilesUnreadable) {
    ui::ShowMessage(this, menus::kLoginFilesUnreadableText);
    return false;
  }
  // The check is tied to the program number, 603 in Jr mode and 501 otherwise. The lambda below
  // takes it by reference, so it must live until AskLoginTries returns.
  const auto check = menus::LoginChecker(program_.session, program_.jrMode ? 603 : 501);
  return ui::AskLoginTries(
      this, QStringLiteral("管理者モードにするには、ユーザー名とパスワードを入力して下さい。"),
      [level, &check](const QString& user, const QString& password) { return check(level, user, password) == 1; },
      program_.askLogin);
}

// Goes through close(), so FormCloseQuery saves the position and ends the program.
void TMainForm::LtermDblClick() { close(); }

void TMainForm::LverClick() { frame_->N7Click(); }

void TMainForm::LupdateClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  // The question appears only when no newer version is known; with updateAvailable set the
  // download starts without it.
  if (!program_.session.updateAvailable &&
      ui::AskYesNo(this, QStringLiteral("更新の確認"), QStringLiteral("このメニューは最新版です。Webからダウンロードしますか?")) !=
          ui::Answer::Yes)
    return;
  // Logged before the program begins to close, while the session is still in use.
  frame::AppendOpLog(program_.session, 0, QStringLiteral("501888"), QStringLiteral("アップデート実行"), QStringLiteral("－"));
  ui::ShowMessage(this, QStringLiteral("実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                                       "ダウンロードダイアログが開きますので、\nLX4\\Bin フォルダーに保存して下さい。"));
  platform::OpenAddress(InfoProgramInfo().downloadAddress);
  // The running program cannot be replaced, so it ends once the download page has been opened.
  close();
}

// ---- Jr texts ----

void TMainForm::SetDefaultSearchTexts() { ApplyScreenTexts(this, SearchPageTexts(), nullptr); }

void TMainForm::SetCustomSearchTexts(const SettingsTable& texts) { ApplyScreenTexts(this, SearchPageTexts(), &texts); }

}  // namespace lx::info

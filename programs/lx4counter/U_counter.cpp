// The counter's main window.
#include "U_counter.h"

#include "windows/counter/DeskCheckList.h"
#include "windows/counter/DeskView.h"
#include "windows/counter/DueDatePanel.h"
#include "Hikiate.h"
#include "HikiatePanels.h"
#include "C_menus.h"
#include "windows/counter/TMenuPanels.h"
#include "RegistrationPanel.h"
#include "WindowStates.h"
#include "windows/counter/TKenvDialog.h"
#include "windows/counter/TKobetuDialog.h"
#include "UserPanels.h"
#include "YoyakuPanels.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "circulation/LendSet.h"
#include "circulation/ReturnSet.h"
#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LoanCountCheck.h"
#include "store/reservations/CounterUserLookup.h"
#include "store/reservations/HikiateNotices.h"
#include "ui/WindowChecks.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"
#include "ui/MessageBox.h"

namespace lx::counter {

namespace circ = lx::circulation;
namespace lend = lx::store::lending;
using lx::counterwindow::CheckList;
using lx::counterwindow::RemoveCheckedLines;
using lx::counterwindow::ShowDeskLines;

// Builds the counter window with its lending, return and reservation pages and ties the controls
// to the state in CCounter. Most input takes one path: a key, click, timer tick or gesture calls a
// function on program_, which changes the state and returns a PageAction, and Carry shows its
// messages, asks its questions and moves the focus. ShowDesk then writes the widgets from the
// state. The constructor makes the widgets first, then calls FormCreate for settings and start
// checks, then makes the panels and dialogs. started_ becomes true only after a complete start,
// and activation and closing depend on it.
TMainForm::TMainForm(CCounter& program, QWidget* parent) : CounterMainForm(program, parent), program_(program) {
  setWindowTitle(kCounterCaption);
  resize(911, 541);
  // The size is recorded here, before a saved window state or a zoom can change it; FormGesture
  // passes it to CloseOrZoomByGesture as the reference size.
  program_.designWidth = width();
  program_.designHeight = height();
  setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* root = new QVBoxLayout(central);

  QHBoxLayout* head = MakeDateHead(central, QStringLiteral("貸出・返却・予約"));
  head->setSpacing(2);
  root->addLayout(head);

  // PCcounter comes from this call, so it has to precede the lines below. The reservation tab is
  // added after the pages made here, and tab positions matter: PCcounterChange and the focus
  // methods compare the tab index directly with the circ::kPage constants.
  MakeDeskPages(central, true);
  PCcounter->setToolTip(QStringLiteral("ページタブをクリックするか、ファンクションキーを押すか、タッチジェスチャーで切り替えます。"));
  TSyoyaku = new QWidget(PCcounter);
  PCcounter->addTab(TSyoyaku, QStringLiteral("予約"));
  root->addWidget(PCcounter, 1);
  auto* panels = new QHBoxLayout;
  root->addLayout(panels);

  // The user's-loans panel and the panel of collection-data errors, shared by the lending and return pages.
  MakeLoansPanel(central);
  // Belongs to the loans panel, so it disappears with it. ShowDesk sets its visibility from
  // program_.Bkozin_henbook, while its enabled state follows the clicks in LBkozinkasi.
  Bkozin_henbook = new QPushButton(QStringLiteral("選択した資料を返却する"), Pkozinkasi);
  Bkozin_henbook->hide();
  // The cast is unchecked and relies on MakeLoansPanel giving the panel a QVBoxLayout. Index 2
  // puts the button third in that layout, and the tab order set below leads from it to Label103.
  static_cast<QVBoxLayout*>(Pkozinkasi->layout())->insertWidget(2, Bkozin_henbook);
  setTabOrder(Bkozin_henbook, Label103);
  Psrerr = new QWidget(central);
  auto* srerr = new QVBoxLayout(Psrerr);
  srerr->addWidget(new QLabel(QStringLiteral("◆書誌データの異常◆"), Psrerr));
  auto* srerrText = new QLabel(QStringLiteral(
      "書誌データの記録場所を管理する「蔵書管理データ」または「書誌エントリーデータ」に異常があります。左のリストに表示されるデータをメモ書きし、QVNのサポートを受けて下さい。"),
      Psrerr);
  srerrText->setObjectName(QStringLiteral("Lsrerrtext"));
  srerrText->setWordWrap(true);
  srerr->addWidget(srerrText);
  LBsrerr = new QListWidget(Psrerr);
  srerr->addWidget(LBsrerr);
  LclosePsrerr = new QPushButton(QStringLiteral("このパネルを閉じる"), Psrerr);
  srerr->addWidget(LclosePsrerr);
  Psrerr->hide();

  // The reservation page: its fields receive what the other pages hand over.
  auto* yoyaku = new QGridLayout(TSyoyaku);
  yoyaku->addWidget(new QLabel(QStringLiteral("利用者ID："), TSyoyaku), 0, 0);
  Eyoyakuuserbar = new QLineEdit(TSyoyaku);
  ui::SetImeMode(Eyoyakuuserbar, ui::ImeMode::Off);  // scan fields, as on the other pages
  yoyaku->addWidget(Eyoyakuuserbar, 0, 1);
  Lyoyakuuserinfo = new QLabel(TSyoyaku);
  yoyaku->addWidget(Lyoyakuuserinfo, 1, 0, 1, 2);
  yoyaku->addWidget(new QLabel(QStringLiteral("資料番号："), TSyoyaku), 2, 0);
  Eyoyakusiryoubar = new QLineEdit(TSyoyaku);
  ui::SetImeMode(Eyoyakusiryoubar, ui::ImeMode::Off);
  yoyaku->addWidget(Eyoyakusiryoubar, 2, 1);
  Lyoyakusiryouinfo = new QLabel(TSyoyaku);
  yoyaku->addWidget(Lyoyakusiryouinfo, 3, 0, 1, 2);
  yoyaku->addWidget(new QLabel(QStringLiteral("貸出情報："), TSyoyaku), 4, 0);
  Lyoyakukasiinfo = new QLabel(TSyoyaku);
  yoyaku->addWidget(Lyoyakukasiinfo, 4, 1);
  Lhukuhon = new QLabel(TSyoyaku);
  Lhukuhon->setStyleSheet(QStringLiteral("color: red"));
  yoyaku->addWidget(Lhukuhon, 5, 0, 1, 2);
  CLByoyakudata = CheckList(TSyoyaku);
  yoyaku->addWidget(CLByoyakudata, 6, 0, 1, 2);
  Byoyakuok = new QPushButton(QStringLiteral("予約登録"), TSyoyaku);
  // Disabled until the state allows a registration: ShowDesk copies program_.Byoyakuok into the
  // button on each repaint.
  Byoyakuok->setEnabled(false);
  yoyaku->addWidget(Byoyakuok, 7, 1);

  panels->addWidget(Pkozinkasi);
  panels->addWidget(Psrerr);

  // Totals and status line.
  auto* totals = new QHBoxLayout;
  totals->addWidget(new QLabel(QStringLiteral("現在貸出中の資料総数："), central));
  Lckasinum = new QLabel(central);
  totals->addWidget(Lckasinum);
  totals->addWidget(new QLabel(QStringLiteral("冊　本日の貸出資料数："), central));
  Ltkasinum = new QLabel(central);
  totals->addWidget(Ltkasinum);
  totals->addWidget(new QLabel(QStringLiteral("冊　現在の予約資料数："), central));
  Lcyoyakunum = new QLabel(central);
  totals->addWidget(Lcyoyakunum);
  totals->addWidget(new QLabel(QStringLiteral("件"), central));
  Lchkasinum = new QLabel(QStringLiteral("数値に問題がある場合はここをクリックして下さい"), central);
  Lchkasinum->setToolTip(QStringLiteral("貸出データをチェックして、現在の貸出数、予約数を正しい値に調整します。"));
  // A QLabel has no clicked signal, so the window filters this label's events and eventFilter
  // turns a mouse release on it into N22Click.
  Lchkasinum->installEventFilter(this);
  totals->addWidget(Lchkasinum);
  totals->addStretch();
  root->addLayout(totals);

  auto* status = new QHBoxLayout;
  status->addWidget(new QLabel(QStringLiteral("カウンター設定："), central));
  LsintyakuOK = new QLabel(QStringLiteral("新着追加=OK"), central);
  LmitourokuOK = new QLabel(central);
  LopacOK = new QLabel(central);
  Lopacmode = new QLabel(QStringLiteral("検索モード"), central);
  Lizitaimode = new QLabel(QStringLiteral("異字体を置換"), central);
  Lizitaimode->hide();
  Lhaita = new QLabel(central);
  Lhaita->setToolTip(QStringLiteral("排他処理の状態を表示します。"));
  Lhaitawait = new QLabel(QStringLiteral("＊"), central);
  Lhaitawait->hide();
  Lkasidir = new QLabel(QStringLiteral("*"), central);
  Lkasidir->setToolTip(QStringLiteral("貸出記録データの保存場所を、全てLXBASEGYOに変更済み"));
  Lkasidir->hide();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Ltimer = new QLabel(QStringLiteral("―"), central);
  Ltimer->setToolTip(QStringLiteral(
      "プライバシー保護タイマーのアニメーションが有効　（カウントダウンが０になると、自動的に処理が確定されます。）"));
  for (QLabel* l : {Ltimer, LsintyakuOK, LmitourokuOK, LopacOK, Lopacmode, Lizitaimode, Lhaita, Lhaitawait,
                    Lkasidir, Lidhttp})
    status->addWidget(l);
  // The touch-gesture pictures, shown in touch mode.
  const QString pageHint = QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=→←　動作＝タブページの移動");
  IMGtoutch1 = new QLabel(QStringLiteral("←→"), central);
  IMGges2 = new QLabel(QStringLiteral("←"), central);
  IMGges3 = new QLabel(QStringLiteral("→"), central);
  Image2 = new QLabel(QStringLiteral("✓"), central);
  for (QLabel* l : {IMGtoutch1, IMGges2, IMGges3}) l->setToolTip(pageHint);
  Image2->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= チェック　動作＝フォームを閉じる"));
  for (QLabel* l : {IMGtoutch1, IMGges2, IMGges3, Image2}) {
    l->hide();
    status->addWidget(l);
  }
  status->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  status->addWidget(BBclose);
  root->addLayout(status);
  // The first call creates the status bar, which is where QMainWindow displays the status tips
  // given to the menu items below.
  statusBar();

  // Menus, in the order of the menu tree.
  const auto item = [this](QMenu* menu, const QString& caption, const QString& hint, auto handler) {
    // Returns the action so that the caller can name it and, where it is needed later, keep it in
    // a member. The handler is a member of this window, so the connection ends with the window.
    QAction* a = menu->addAction(caption);
    if (!hint.isEmpty()) a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  QMenu* n1 = menuBar()->addMenu(QStringLiteral("メニュー"));
  n1->setObjectName(QStringLiteral("N1"));
  N1 = n1;
  ui::Named(item(n1, QStringLiteral("カウンターの環境設定"), QStringLiteral("貸出条件など、貸出に関する環境設定を行います。"),
       &TMainForm::N13Click), "N13");
  N15 = ui::Named(item(n1, QStringLiteral("個別館書誌"),
             QStringLiteral("未登録の資料を登録するときに利用する「個別館データ」（書店・費目・各種種別など）を設定します。"),
             &TMainForm::N15Click), "N15");
  N8 = ui::Named(item(n1, QStringLiteral("バーコードの桁数"),
            QStringLiteral("カウンターでスキャンするバーコードの設定を確認します。変更は、｛システム設定｝メニューで行います。"),
            &TMainForm::N8Click), "N8");
  n1->addSeparator();
  ui::Named(item(n1, QStringLiteral("貸出予約状況の検査"), QStringLiteral("貸出データをチェックして、現在の貸出数、予約数を正しい値に調整します。"),
       &TMainForm::N22Click), "N22");
  n1->addSeparator();
  QMenu* n28 = n1->addMenu(QStringLiteral("・相互貸借"));
  n28->setObjectName(QStringLiteral("N28"));
  n28->menuAction()->setStatusTip(QStringLiteral("｛相互貸借｝メニューをコールし、他館資料の貸し出しや返却を行います。"));
  N29 = ui::Named(item(n28, QStringLiteral("相互貸借貸出"), QStringLiteral("相互貸借資料の貸し出しを行います。"), &TMainForm::N29Click), "N29");
  N30 = ui::Named(item(n28, QStringLiteral("相互貸借返却"), QStringLiteral("相互貸借資料の返却を行います。"), &TMainForm::N30Click), "N30");
  N17 = ui::Named(item(n1, QStringLiteral("・貸出状況"),
             QStringLiteral("｛カウンター｝を起動した状態で、｛貸出状況｝メニューを起動します。"), &TMainForm::N17Click), "N17");
  N18 = ui::Named(item(n1, QStringLiteral("・利用者管理"),
             QStringLiteral("｛カウンター｝を起動した状態で、｛利用者管理｝メニューを起動します。"), &TMainForm::N18Click), "N18");
  N20 = ui::Named(item(n1, QStringLiteral("・バーコード印刷"),
             QStringLiteral("｛カウンター｝を起動した状態で、｛バーコード印刷｝メニューを起動します。"), &TMainForm::N20Click), "N20");
  N23 = ui::Named(item(n1, QStringLiteral("*相互貸借"),
             QStringLiteral("｛カウンター｝を終了し、｛相互貸借｝メニューを起動します。他館の資料を受け入れたり、貸出・返却を行います。"),
             &TMainForm::N23Click), "N23");
  n1->addSeparator();
  ui::Named(item(n1, QStringLiteral("このメニューを終了する"), QString(), &TMainForm::N3Click), "N3");
  QAction* n10 = AddKeyItem(QStringLiteral("貸出&･f1"), "N10", Qt::Key_F1);
  QAction* n11 = AddKeyItem(QStringLiteral("返却&･f2"), "N11", Qt::Key_F2);
  QAction* n12 = AddKeyItem(QStringLiteral("予約&･f3"), "N12", Qt::Key_F3);
  QAction* n14 = AddKeyItem(QStringLiteral("処理確定&･f5"), "N14", Qt::Key_F5);
  // The two actions returned with the help menu are connected further down, because their
  // receiver, frame_, is not made yet.
  const auto [help, n5, n21] = AddHelpMenuHead();
  N24 = ui::Named(item(help, QStringLiteral("このメニューの印刷マクロをダウンロード"), QString(), &TMainForm::N24Click), "N24");
  QMenu* n25 = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  n25->setObjectName(QStringLiteral("N25"));
  n25->menuAction()->setStatusTip(QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。"));
  N26 = ui::Named(item(n25, QStringLiteral("オリジナルに戻す"), QStringLiteral("ウィンドウサイズを規定値に戻します。"), &TMainForm::N26Click), "N26");
  N27 = ui::Named(item(n25, QStringLiteral("終了時の状態を保存"), QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。"),
             &TMainForm::N27Click), "N27");
  N27->setCheckable(true);
  help->addSeparator();
  detanobakkuappu1 = ui::Named(item(help, QStringLiteral("LXBASEデータのバックアップ"),
                          QStringLiteral("保存場所を指定して、LXBASEデータのイメージバックアップを行います。"),
                          &TMainForm::detanobakkuappu1Click), "detanobakkuappu1");
  help->addSeparator();
  N33 = ui::Named(item(help, QStringLiteral("このメニューの更新情報"), QString(), &TMainForm::N33Click), "N33");
  QAction* n7 = help->addAction(QStringLiteral("バージョン情報"));
  n7->setObjectName(QStringLiteral("N7"));
  N34 = ui::Named(item(help, QStringLiteral("貸出記録の詳細なログを記録する"), QString(), &TMainForm::N34Click), "N34");
  N34->setCheckable(true);
  QAction* n16 = AddKeyItem(QStringLiteral("処理中止&･f8"), "N16", Qt::Key_F8);

  // Made after the three labels it is attached to, and before FormCreate, which calls it to run
  // the common start steps.
  frame_ = new frame::ProgramFrame(this, program_.session, CounterProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  connect(n5, &QAction::triggered, frame_, &frame::ProgramFrame::Web1Click);
  connect(n21, &QAction::triggered, frame_, &frame::ProgramFrame::N29Click);
  connect(n7, &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  ConnectDeskControls();
  // These five fields must be the same ones that eventFilter tests for. A field missing here would
  // never have its Enter key handled; one missing there would be treated as an ordinary widget.
  for (QLineEdit* e : {Ekasiuserbar, Ekasisiryoubar, Ehensiryoubar, Eyoyakuuserbar, Eyoyakusiryoubar})
    e->installEventFilter(this);
  connect(Byoyakuok, &QPushButton::clicked, this, &TMainForm::ByoyakuokClick);
  connect(LBkozinkasi, &QListWidget::itemClicked, this, &TMainForm::LBkozinkasiClick);
  connect(Bkozin_henbook, &QPushButton::clicked, this, &TMainForm::Bkozin_henbookClick);
  connect(LclosePsrerr, &QPushButton::clicked, this, &TMainForm::LclosePsrerrClick);
  connect(BBclose, &QPushButton::clicked, this, &TMainForm::close);
  connect(n10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(n11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(n12, &QAction::triggered, this, &TMainForm::N12Click);
  connect(n14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(n16, &QAction::triggered, this, &TMainForm::N16Click);
  const std::pair<QWidget*, const char*> named[] = {
      {Eyoyakuuserbar, "Eyoyakuuserbar"}, {Eyoyakusiryoubar, "Eyoyakusiryoubar"}, {CLByoyakudata, "CLByoyakudata"},
      {Byoyakuok, "Byoyakuok"},           {Bkozin_henbook, "Bkozin_henbook"},
  };
  for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
  // Runs while the panels below are still null. It calls ShowDesk, which is why ShowDesk tests
  // each panel pointer before using it. A start that is refused only returns from FormCreate: the
  // constructor still goes on to make the panels and dialogs.
  FormCreate();
  // The dialogs are made once, after the window, and kept for the program's life.
  HikiatePanels = new THikiatePanels(program_, *this, centralWidget());
  DueDatePanel = new TDueDatePanel(program_, centralWidget());
  // A picked date changes the lending state, and the due-date labels are written by ShowDesk, so
  // the whole desk is repainted.
  connect(DueDatePanel, &TDueDatePanel::DueDatePicked, this, &TMainForm::ShowDesk);
  HikiatePanels->ShowNotices();
  UserPanels = new TUserPanels(program_, *this, centralWidget());
  YoyakuPanels = new TYoyakuPanels(program_, *this, centralWidget());
  CLBhensiryou->setToolTip(QStringLiteral(
      "返却処理を行う資料をクリックすると、その資料の利用者の、全ての貸出中資料リストを表示します。"));
  CLBhensiryou->setCursor(Qt::PointingHandCursor);
  // Closing the barcode panel would otherwise leave the focus away from the scan fields, and the
  // next scan would go nowhere useful.
  links.barcodePanelClosed = [this] { FocusScanField(); };
  MenuPanels = new TMenuPanels(program_, links, this, centralWidget(), UpdateHistoryText());
  RegistrationPanel = new TRegistrationPanel(program_, *this, centralWidget());
  MenuPanels->ShowBarcodeSettings();
  // Gestures work in every mode; the touch mode only shows their pictures.
  MakeGestureArea(true);
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.rememberWindowState = false; });
  // The repaint in FormCreate came before the panels existed; this one brings them to the current
  // state too.
  ShowDesk();
  // The expired-holds panel's button and note follow the dialog's choice; with no choice both stay hidden.
  links.expiredHoldChoiceChanged = [this](int index, const QString& text) {
    // Index 0 shows the button and hides the note, 1 or 2 does the reverse, and another value such
    // as -1 hides both. The text is set in each case.
    if (!HikiatePanels) return;
    HikiatePanels->Lkigenenv->setText(text);
    HikiatePanels->BkaizyoOK->setVisible(index == 0);
    HikiatePanels->Lkigengire->setVisible(index == 1 || index == 2);
  };
  MakeSettingsDialogs();
  HikiateDialog = new THikiateDialog(program_, this);
  LX_NAME_CONTROLS(TSyoyaku, Psrerr, LBsrerr, LclosePsrerr, Lyoyakuuserinfo, Lyoyakusiryouinfo, Lyoyakukasiinfo,
                   Lhukuhon, Lckasinum, Ltkasinum, Lcyoyakunum, Lchkasinum, LsintyakuOK, LmitourokuOK, LopacOK,
                   Lopacmode, Lizitaimode, Lhaita, Lhaitawait, Lkasidir, Lidhttp, Ltimer, IMGtoutch1, IMGges2,
                   IMGges3, Image2, BBclose, HikiatePanels, DueDatePanel, UserPanels, YoyakuPanels, MenuPanels,
                   RegistrationPanel, HikiateDialog);
  LX_NAME_CONTROLS(N15, N24, N26, N27, N33, N34, N8, detanobakkuappu1);
  // Opened, the notice strip grows upwards over the pages, and the due-date calendar hangs down over the
  // lending page's right end (closed, over the empty right of the tab row); the strip, closed, stands on its
  // place. The pages' controls are all made by now.
  QStringList pages{PCcounter->objectName()};
  // Collects names, not pointers, so it has to follow the naming calls above: a control still
  // without a name here is left out of the list. findChildren searches all levels, so controls
  // nested inside the pages are included.
  for (const QWidget* w : PCcounter->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) pages << w->objectName();
  ui::MarkLiesOver(HikiatePanels->Phikiaterenraku, pages + QStringList{QStringLiteral("Phikiaterenrakuplace")});
  ui::MarkLiesOver(DueDatePanel->Pcal, pages);
  // 予約確認's file panel and hints stand in the column the reservation page keeps free for them.
  for (QWidget* w : std::initializer_list<QWidget*>{YoyakuPanels->Pyoyakukakunin, YoyakuPanels->Padd1, YoyakuPanels->Padd2})
    ui::MarkLiesOver(w, pages);
  // The registration panel floats over the page it serves.
  ui::MarkLiesOver(RegistrationPanel->Popac, pages);
  // The calendar, opened, closes the floating panel shown before, as the menus' panels do.
  connect(DueDatePanel->Lcal, &QPushButton::clicked, this, [this] {
    // A height of 100 or more counts as opened, the same test ShowingPanel uses. At 99 the click
    // is taken as a closing one and the other panels stay as they are.
    if (DueDatePanel->Pcal->height() >= 100) ShowingPanel(DueDatePanel->Pcal);
  });
}

// Loads settings and checks step by step, and returns at the first step that fails. As started_ is
// set only near the end, a start broken off midway makes FormActivate return at once and keeps
// FormCloseQuery from closing a counter that was never opened.
void TMainForm::FormCreate() {
  CCounter& p = program_;
  QString created;
  LoadCounterTerminalSettings(p, created);
  if (!created.isEmpty()) ui::ShowMessage(this, created);
  LsintyakuOK->setText(p.LsintyakuOK);
  circ::ReadLogSettingsAtCounter(p.session);
  // The start line, the build check with its update offer and the launch record.
  if (!frame_->FormCreate()) return;
  // Read only after the frame's own start has succeeded. The flag and the tick of N27 are set
  // together here and wherever N26Click or N27Click changes them.
  p.rememberWindowState = frame_->mainWindowState().remember;
  N27->setChecked(p.rememberWindowState);
  // Both missing-file cases differ only in the log detail, the text and the settings program to
  // offer, so these are the parameters. It does not end the start by itself: each caller has to
  // return after it.
  const auto refuse = [&](const QString& detail, const QString& text, const QString& settingsProgram) {
    counterwindow::RefuseCounterStart(this, p.session, circ::kCounterProgramCode, kCounterCaption,
                                      QStringLiteral("201002"), detail, text, settingsProgram);
  };
  if (ReadSchoolSettingsAtCounter(p) != 0) {
    refuse(QStringLiteral("学校設定ファイル不在"), kSchoolSettingsMissingText, QStringLiteral("lx4school"));
    return;
  }
  // Filled when there is a more specific reason for the failure. It is shown first, and the
  // general refusal for the settings file follows in either case.
  QString refusal;
  if (LoadCounterSettings(p, refusal) != 0) {
    if (!refusal.isEmpty()) ui::ShowMessage(this, refusal);
    refuse(QStringLiteral("システム設定ファイル不在"), kSystemSettingsMissingText, QStringLiteral("lx4sysset"));
    return;
  }
  // A place a desk registration of a killed counter of this PC still held is given back.
  circ::GiveBackDeskPlacesOfEndedCounters(p.session);
  Lopacmode->setText(p.Lopacmode);
  Lizitaimode->setVisible(p.variantCharSearch);
  // The constructor hid these pictures; only touchMode 1 brings them out. Gestures themselves do
  // not depend on it.
  for (QLabel* l : {IMGtoutch1, IMGges2, IMGges3, Image2}) l->setVisible(p.session.touchMode == 1);
  counterwindow::ShowTodayLabels(Ltmonth, Ltday, Ltweek);
  // The result is kept in the state because its check part is used at the end of this method,
  // where OfferLoanStatus reports a mismatch found at the start.
  p.start = lend::StartCounterLending(p.lending);
  Lkasidir->setVisible(p.lending.rootMoved);
  p.affiliations = store::reservations::LoadCounterAffiliations();
  store::reservations::ShowHikiateNotices(p.counter);
  p.detailedLendLog = ReadDetailedLogSwitch();
  // The switch is held twice, once for the program and once in the log, and both take the value
  // just read, so that the menu tick and the logging agree.
  p.log.detailedSwitch = p.detailedLendLog;
  N34->setChecked(p.detailedLendLog);
  Buskakunin->setVisible(p.options.showLoanCheckButton == 1);
  ShowTotals();
  ShowDesk();
  // Set before OfferLoanStatus, which can open modal boxes: an activation or a close handled while
  // a box is open already finds the counter started.
  started_ = true;
  OfferLoanStatus(p.start.check);
}

// Returns to the lending page each time, then goes by activationState. At 0 it clears the user
// card and runs the first-activation steps, at 1 or more it only repaints, and below 0 it runs
// those steps without clearing the card.
void TMainForm::FormActivate() {
  CCounter& p = program_;
  if (!started_) return;
  // Raised around the tab change so that PCcounterChange returns at once. Without it, this
  // internal change would be handled as if the operator had clicked the tab, through
  // PageTabChanged and Carry.
  showingPage_ = true;
  PCcounter->setCurrentIndex(circ::kPageLend);
  showingPage_ = false;
  p.desk.page = circ::kPageLend;
  if (p.activationState == 0) {
    // Clears the value in the state, not the widget; the text disappears from the screen with the
    // next ShowDesk.
    p.desk.Ekasiuserbar.clear();
    Ekasiuserbar->setFocus();
  }
  if (p.activationState > 0) {
    ShowDesk();
    return;
  }
  // Comes before the repaint below, since ShowDesk writes the due-date labels from p.lending.
  lend::PrepareDueDates(p.lending);
  const lend::KasienvSettings& c = p.lending.conditions;
  LopacOK->setText(c.registerUnregistered ? QStringLiteral("OPAC自動登録=OK") : QStringLiteral("OPAC自動登録=NO"));
  LmitourokuOK->setText(c.lendUnregistered ? QStringLiteral("未登録貸出=OK") : QStringLiteral("未登録貸出=NO"));
  Lopacmode->setVisible(c.registerUnregistered);
  // The text is held back until the window is fully painted, because the message box stops this
  // method until the operator answers it.
  const QString released = FirstActivation(p);
  frame_->FormActivate();
  ShowDesk();
  HikiatePanels->ShowExpiredHolds();
  DueDatePanel->ShowToday();
  if (!released.isEmpty()) ui::ShowMessage(this, released);
}

// Does not refuse the close: it returns true in each case. The work of closing is done once, as
// started_ is cleared afterwards and a second query skips the block. Carry runs before the frame
// closes, so messages and questions from CloseCounter still appear over a working window.
bool TMainForm::FormCloseQuery() {
  if (started_) {
    Carry(CloseCounter(program_, Opener()));
    frame_->FormClose();
    started_ = false;
  }
  return true;
}

// The widgets are matched to the members of DeskPageControls by position: six for the lending
// page, then three for the return page. A swap of two with the same type would still compile and
// would fill the wrong control.
counterwindow::DeskPageControls TMainForm::DeskPages() const {
  return {Ekasiuserbar, Ekasisiryoubar, Lkasiuserinfo, CLBkasisiryou, Luszan, Pkasiover,
          Ehensiryoubar, Lhenuserinfo, CLBhensiryou};
}

// Adds the two reservation fields, which exist only in this window, to the lookup of the base
// class; other numbers are passed on to it unchanged.
QLineEdit* TMainForm::FieldOf(int field) const {
  if (field == circ::kFieldReservationUser) return Eyoyakuuserbar;
  if (field == circ::kFieldReservationItem) return Eyoyakusiryoubar;
  return CounterMainForm::FieldOf(field);
}

// Handles clicks on the totals label and keys in the five scan fields; other events go on to
// QMainWindow. Returning true swallows an event, returning false lets the field receive it.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Lchkasinum && event->type() == QEvent::MouseButtonRelease) {
    N22Click();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == Ekasiuserbar || watched == Ekasisiryoubar || watched == Ehensiryoubar ||
      watched == Eyoyakuuserbar || watched == Eyoyakusiryoubar) {
    // Reported for each key in a scan field, ahead of the guard, so a key that the guard then
    // holds back has been counted as input too.
    KeyInScanField(program_);
    // Every key in a user field hides the user search.
    if (UserPanels && (watched == Ekasiuserbar || watched == Eyoyakuuserbar)) UserPanels->Puskensaku->hide();
    // A key after a decode only disarms the guard; the key still goes into the field.
    if (!circ::PassKeyGuard(program_.desk.scan)) return enter;
    // Ordinary characters go on into the field. Only Enter starts a step of the page, and it gets
    // this far only if the guard let it pass; an Enter that meets the armed guard is swallowed
    // without any step.
    if (!enter) return false;
    // Each handler reads the text from its widget, because what was typed is not in the state yet.
    // The event is reported as handled afterwards, so the field does not see the Enter as well.
    if (watched == Ekasiuserbar) EkasiuserbarKeyPress();
    else if (watched == Ekasisiryoubar) EkasisiryoubarKeyPress();
    else if (watched == Ehensiryoubar) EhensiryoubarKeyPress();
    else if (watched == Eyoyakuuserbar) EyoyakuuserbarKeyPress();
    else EyoyakusiryoubarKeyPress();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Lets the commit functions open the hold dialog in the middle of their work without knowing this
// window. The lock argument of OpenHoldRequest keeps its default here. The returned function holds
// a plain pointer to the window and must not outlive it.
circ::HoldDialogOpener TMainForm::Opener() {
  return [this](const circ::HoldDialogRequest& request) { OpenHoldRequest(request); };
}

// Shows the request's notice, runs the dialog, then refreshes the notices and totals that the
// answer may have changed.
void TMainForm::OpenHoldRequest(const circ::HoldDialogRequest& request, bool lendingLockHeld) {
  // The return commit holds the item's lending-file lock while the operator answers: it is kept fresh, so
  // no other terminal takes it over as a dead writer's, and the allotment writes nothing once it is lost.
  std::optional<frame::HaitaLockKeeper> keep;
  // The lock name is "counter" followed by the item's number: for Lzfni 120 it is "counter120".
  // Below kLockFull, or with no lock held, the keeper stays empty and the dialog receives a null
  // pointer. The keeper lives until this method returns, so it covers the whole dialog.
  if (lendingLockHeld && program_.session.lockMode >= frame::kLockFull)
    keep.emplace(program_.session, QStringLiteral("counter") + QString::number(request.Lzfni),
                 program_.session.terminalNumber);
  if (!request.notice.isEmpty()) ui::ShowMessage(this, request.notice);
  HikiateDialog->ShowFor(request, lendingLockHeld, keep ? &*keep : nullptr);
  HikiatePanels->ShowNotices();
  ShowTotals();
}

// Performs what a page function asked for, in a fixed order: repaint and messages, the three
// questions, a program start, the hand-over, and last the focus. The operator therefore answers
// with the current desk on screen, and a later step has the last word on the focus.
void TMainForm::Carry(const PageAction& action) {
  ShowDeskAndMessages(action.messages);
  if (action.askLendRefusal) {
    const bool yes = ui::AskYesNo(this, circ::kLendRefusalCaption, circ::kLendRefusalQuestion) == ui::Answer::Yes;
    // Called for No as well as Yes, since the desk has to settle the refused item in both cases.
    // The repaint below shows the result before any move to the reservation page.
    const circ::LendRefusalResult r = circ::AnswerLendRefusal(program_.desk, yes);
    if (!r.commit.message.isEmpty()) ui::ShowMessage(this, r.commit.message);
    ShowDesk();
    if (r.toReservationPage) HandOver(circ::kFieldReservationItem);
  }
  if (action.askCopyContinue) {
    const bool yes = ui::AskYesNo(this, kCopyContinueCaption, kCopyContinueQuestion) == ui::Answer::Yes;
    // The answer yields a second action, of which only the messages are used here. They are shown
    // after the repaint, so they appear over the updated desk.
    const PageAction after = AnswerCopyContinue(program_, yes);
    ShowDesk();
    for (const QString& m : after.messages) ui::ShowMessage(this, m);
  }
  if (action.askReturnHold) {
    const bool yes = ui::AskYesNo(this, circ::kReturnHoldCaption, circ::kReturnHoldQuestion) == ui::Answer::Yes;
    // The answer is passed on either way, but the dialog opens only on Yes. It is opened with
    // false for the lock, so OpenHoldRequest starts no keeper.
    const circ::HoldDialogRequest request = circ::AnswerReturnHoldQuestion(program_.desk, action.returnAsked, yes);
    if (yes) OpenHoldRequest(request, false);
    ShowDesk();
  }
  if (!action.startProgram.isEmpty())
    platform::StartProgram(action.startProgram, action.startArgument, platform::StartKind::GoOn);
  // A negative number means no hand-over. The test includes 0, which is treated as a field number
  // like any other.
  if (action.handOverField >= 0) HandOver(action.handOverField);
  if (action.focusUserField) Ekasiuserbar->setFocus();
}

// Writes the state into the widgets, never the other way round. Text typed but not yet taken into
// the state is overwritten, so a handler must read its field before calling this. It may be called
// at any time, also before the panels are made.
void TMainForm::ShowDesk() {
  const CCounter& p = program_;
  const circ::CirculationDesk& d = p.desk;
  // The loan count is blank only when no user is shown and the count is 0. A user without loans
  // gets "0", which tells the two cases apart. showingPage_ goes along so that setting the tab is
  // not mistaken for a click.
  counterwindow::ShowDeskPages(
      d, PCcounter, showingPage_, DeskPages(),
      d.Lkasiuserinfo.isEmpty() && d.userLoanCount == 0 ? QString() : QString::number(d.userLoanCount));
  Eyoyakuuserbar->setText(p.counter.Eyoyakuuserbar);
  Lyoyakuuserinfo->setText(p.counter.Lyoyakuuserinfo);
  Eyoyakusiryoubar->setText(d.Eyoyakusiryoubar);
  Lyoyakusiryouinfo->setText(p.counter.Lyoyakusiryouinfo);
  Lyoyakukasiinfo->setText(p.Lyoyakukasiinfo);
  Lhukuhon->setText(p.counter.Lhukuhon);
  ShowDeskLines(CLByoyakudata, p.counter.yoyaku.CLByoyakudata);
  Byoyakuok->setEnabled(p.Byoyakuok);
  Pkozinkasi->setVisible(p.Pkozinkasi);
  Bkozin_henbook->setVisible(p.Bkozin_henbook);
  // The list is not rebuilt on each repaint, because that would drop the line the operator has
  // chosen for Bkozin_henbookClick.
  if (LBkozinkasi->count() != p.loans.LBkozinkasi.size() || !p.Pkozinkasi) {
    LBkozinkasi->clear();
    LBkozinkasi->addItems(p.loans.LBkozinkasi);
  }
  Psrerr->setVisible(p.loans.Psrerr);
  LBsrerr->clear();
  LBsrerr->addItems(p.loans.LBsrerr);
  counterwindow::ShowDueDateLabels(p.lending, Lhmonth, Lhday, Lhweek);
  Ltimer->setText(p.Ltimer);
  // With privacySteps at 0 there is no countdown to show, so the mark is hidden.
  Ltimer->setVisible(p.lending.conditions.privacySteps != 0);
  ShowTotals();
  // The timer follows the flag in the state. Handlers that stop the countdown through StopPrivacy
  // only need to repaint afterwards.
  counterwindow::RunPrivacyTimer(Tchecker, d.privacy.enabled);
  if (HikiatePanels) HikiatePanels->ShowChangedNotices();
  if (UserPanels) UserPanels->ShowState();
  if (YoyakuPanels) YoyakuPanels->ShowState();
  if (RegistrationPanel) RegistrationPanel->ShowState();
}

void TMainForm::EkasiuserbarKeyPress() {
  Carry(LendUserEnter(program_, Ekasiuserbar->text()));
  // The focus goes on to the item field once user information is shown; otherwise it stays for
  // another try. It is left alone when the step moved to another page or new-user mode is on,
  // where the input belongs elsewhere.
  if (program_.desk.page == circ::kPageLend && program_.newUserMode == 0)
    (program_.desk.Lkasiuserinfo.isEmpty() ? Ekasiuserbar : Ekasisiryoubar)->setFocus();
}

void TMainForm::EkasisiryoubarKeyPress() {
  // The action is kept for the focus test below: if Carry has sent the focus to the user field for
  // the next user, it must not be pulled back to the item field.
  const PageAction a = LendItemEnter(program_, Ekasisiryoubar->text());
  Carry(a);
  // The registration panel, once open, keeps the focus in its own ISBN field.
  if (program_.desk.page == circ::kPageLend && !program_.desk.Popac && !a.focusUserField &&
      !Ekasiuserbar->hasFocus())
    Ekasisiryoubar->setFocus();
}

void TMainForm::EhensiryoubarKeyPress() {
  Carry(ReturnItemEnter(program_, Ehensiryoubar->text(), Opener()));
  if (program_.desk.page == circ::kPageReturn && !program_.desk.Popac) Ehensiryoubar->setFocus();
}

void TMainForm::EyoyakuuserbarKeyPress() {
  Carry(ReserveUserEnter(program_, Eyoyakuuserbar->text()));
  // Works like the lending page: on to the item field if the user was found, back to the user
  // field if not.
  if (program_.desk.page == circ::kPageReservation && program_.newUserMode == 0)
    (program_.counter.Lyoyakuuserinfo.isEmpty() ? Eyoyakuuserbar : Eyoyakusiryoubar)->setFocus();
}

void TMainForm::EyoyakusiryoubarKeyPress() {
  Carry(ReserveItemEnter(program_, Eyoyakusiryoubar->text()));
  // An item may be scanned before the card. With no card in the state the focus goes to the user
  // field; with one it stays on the item field for the next item.
  if (program_.desk.page == circ::kPageReservation && !program_.desk.Popac)
    (program_.counter.Eyoyakuuserbar.isEmpty() ? Eyoyakuuserbar : Eyoyakusiryoubar)->setFocus();
}

void TMainForm::ByoyakuokClick() {
  Carry(CommitYoyaku(program_));
  // The card still shown is selected, so that the next card scanned replaces it.
  Ekasiuserbar->setFocus();
  Ekasiuserbar->selectAll();
}

void TMainForm::BkasisyoriClick() {
  Carry(LendCommitClick(program_));
  Ekasiuserbar->setFocus();
}

void TMainForm::BremovekasisiryouClick() {
  // The ticks exist only in the widget, so both the widget and the desk's list are passed. This
  // has to come before ShowDesk, which writes the list again from the desk.
  RemoveCheckedLines(CLBkasisiryou, program_.desk.CLBkasisiryou);
  // With the last line gone there is nothing left to commit when the countdown runs out, so it is
  // stopped.
  if (program_.desk.CLBkasisiryou.isEmpty()) StopPrivacy(program_, 0);
  ShowDesk();
  Ekasisiryoubar->setFocus();
}

// Only ticks the lines; nothing leaves the desk until the remove button is used. The focus is put
// on that button as the likely next step.
void TMainForm::BkasiallcheckClick() {
  counterwindow::CheckAllLines(CLBkasisiryou);
  Bremovekasisiryou->setFocus();
}

void TMainForm::BhensiryouClick() {
  Carry(ReturnCommitClick(program_, Opener()));
  Ehensiryoubar->setFocus();
}

void TMainForm::BhenallcheckClick() {
  counterwindow::CheckAllLines(CLBhensiryou);
  Bremovehensiryou->setFocus();
}

void TMainForm::CLBhensiryouClick(int row) {
  // Rejects a row outside the desk's list, such as -1 when there is no row, as the row is used as
  // an index below.
  if (row < 0 || row >= program_.desk.CLBhensiryou.size()) return;
  ShowBorrowerLoans(program_, program_.desk.CLBhensiryou[row]);
  // Reset after ShowBorrowerLoans, so that this value holds: opened from the return list, the
  // panel only shows the borrower's loans and offers no button to return them.
  program_.Bkozin_henbook = false;
  ShowDesk();
}

void TMainForm::BuskakuninClick() {
  QString failure;
  // A false result leaves the screen as it is and only puts the focus back. After a recount the
  // return button is disabled, so a line must be clicked again before it can be used.
  if (RecountUserLoans(program_, &failure)) {
    Bkozin_henbook->setEnabled(false);
    ShowDesk();
    if (!failure.isEmpty()) ui::ShowMessage(this, failure);
  }
  Ekasiuserbar->setFocus();
}

// A click on a line is what enables the return button; Bkozin_henbookClick disables it again after
// each use.
void TMainForm::LBkozinkasiClick() { Bkozin_henbook->setEnabled(true); }

void TMainForm::Bkozin_henbookClick() {
  QListWidgetItem* chosen = LBkozinkasi->currentItem();
  // Disabled before anything else, so one click on a line allows one return, also when no line
  // turns out to be current.
  Bkozin_henbook->setEnabled(false);
  if (!chosen) return;
  // The item's text has to be read before the list is cleared, because clear() deletes the items
  // and chosen would then point to nothing.
  const PageAction a = ReturnChosenLoan(program_, chosen->text());
  // Emptied so that ShowDesk, called by Carry, finds the counts different and refills the list.
  // With 2 loans left, 0 against 2 triggers the refill; with none left, the list is already right.
  LBkozinkasi->clear();
  Carry(a);
  ShowTotals();
}

// Closes the loans panel through the state: both flags and the list are reset, and ShowDesk then
// hides the widgets. Hiding the widget alone would not last beyond the next repaint.
void TMainForm::Label103Click() {
  program_.Pkozinkasi = false;
  program_.Bkozin_henbook = false;
  program_.loans.LBkozinkasi.clear();
  ShowDesk();
}

void TMainForm::LclosePsrerrClick() {
  // The flag is cleared in the state, since ShowDesk sets the panel's visibility from it and would
  // otherwise bring the panel back.
  program_.loans.Psrerr = false;
  program_.loans.LBsrerr.clear();
  ShowDesk();
}

void TMainForm::PCcounterChange(int index) {
  // Tab changes made by the program itself arrive here too; the flag lets only the operator's own
  // through.
  if (showingPage_) return;
  Carry(PageTabChanged(program_, index, Opener()));
  (index == circ::kPageLend ? Ekasiuserbar : index == circ::kPageReturn ? Ehensiryoubar : Eyoyakuuserbar)->setFocus();
}

void TMainForm::N10Click() {
  const bool closed = ShowPage(program_, circ::kPageLend);
  // Must come before FocusScanField, which reads the current tab and the field texts from the
  // widgets and would otherwise go by the old page. When ShowPage returns false, the focus is left
  // where it is.
  ShowDesk();
  if (closed) FocusScanField();
}

void TMainForm::N11Click() {
  const bool closed = ShowPage(program_, circ::kPageReturn);
  ShowDesk();
  if (closed) FocusScanField();
}

void TMainForm::N12Click() {
  const bool closed = ShowPage(program_, circ::kPageReservation);
  ShowDesk();
  if (closed) FocusScanField();
}

void TMainForm::N13Click() { KenvDialog->Open(); }

void TMainForm::N14Click() {
  // Acts on the page that is active in the state. The page is read again below because the commit
  // may have changed it; on the reservation page the focus is left to Carry.
  Carry(CommitActivePage(program_, Opener()));
  if (program_.desk.page == circ::kPageLend) Ekasiuserbar->setFocus();
  else if (program_.desk.page == circ::kPageReturn) Ehensiryoubar->setFocus();
}

void TMainForm::N16Click() {
  // The repaint that follows empties the fields on screen, and FocusScanField depends on that,
  // since it picks a field by whether its text is empty.
  CancelActivePage(program_);
  ShowDesk();
  // The lending and return pages start again at their first field; the reservation page goes on to the item
  // field when the lending page's user was carried over.
  FocusScanField();
}

void TMainForm::N22Click() {
  // Reached from the menu and from the label beside the totals. The two corrections are reported
  // separately, so one run can show no message, one or both, and the totals are read again before
  // any mismatch is offered for checking.
  const lend::LoanCountResult r = lend::VerifyLoanCounts(program_.lending);
  if (r.itemsOutCorrected) ui::ShowMessage(this, lend::kItemsOutCorrectedText);
  if (r.reservationsCorrected) ui::ShowMessage(this, lend::kReservationsCorrectedText);
  ShowTotals();
  OfferLoanStatus(r);
}

void TMainForm::OfferLoanStatus(const lend::LoanCountResult& check) {
  // Used at the start and after a manual check. Without a mismatch it is silent; with one, the
  // text is shown first and the question after it. On No, nothing is started and nothing is
  // logged.
  if (!check.mismatch) return;
  ui::ShowMessage(this, check.MismatchText());
  if (ui::AskYesNo(this, lend::kStartTienCaption, lend::kStartTienQuestion) != ui::Answer::Yes) return;
  // The lending-status program checks the reservations; the counter waits for it.
  platform::StartProgram(QStringLiteral("lx4tien"), QStringLiteral("c"), platform::StartKind::Wait);
  frame::AppendOpLog(program_.session, 1, QStringLiteral("201126"), QStringLiteral("予約データ不整合"),
                     QStringLiteral("｛貸出状況｝起動"));
}

// Picks the field where the next scan belongs, going by the widgets. On the lending and
// reservation pages an empty user field comes first; with a card in it the item field is chosen.
// The return page has a single field.
void TMainForm::FocusScanField() {
  const int page = PCcounter->currentIndex();
  if (page == circ::kPageLend) (Ekasiuserbar->text().isEmpty() ? Ekasiuserbar : Ekasisiryoubar)->setFocus();
  else if (page == circ::kPageReservation) (Eyoyakuuserbar->text().isEmpty() ? Eyoyakuuserbar : Eyoyakusiryoubar)->setFocus();
  else Ehensiryoubar->setFocus();
}

// Unlike FocusScanField it ignores what the fields contain: the lending and reservation pages
// start at the user field even if a card is shown there.
void TMainForm::FocusFirstFieldOfPage() {
  const int page = PCcounter->currentIndex();
  if (page == circ::kPageLend) Ekasiuserbar->setFocus();
  else if (page == circ::kPageReturn) Ehensiryoubar->setFocus();
  else if (page == circ::kPageReservation) Eyoyakuuserbar->setFocus();
}

void TMainForm::N3Click() { close(); }

void TMainForm::TcheckerTimer() {
  // Advances the privacy countdown by one tick. When time runs out the function has done its work
  // on the desk and Carry shows the outcome with a full repaint; before that, only the mark is
  // updated.
  const PageAction a = PrivacyTick(program_, Opener());
  if (a.timedOut) {
    Carry(a);
    return;
  }
  // Only the countdown's mark changes: the fields keep what is being typed into them.
  Ltimer->setText(program_.Ltimer);
  // ShowDesk, which normally matches the timer to the flag, is not called on this path, so a
  // countdown that has ended is stopped here.
  if (!program_.desk.privacy.enabled) Tchecker->stop();
}

void TMainForm::N8Click() {
  // The other floating panels are closed first; the barcode panel is the argument, so it is exempt
  // from the closing.
  ShowingPanel(MenuPanels->Pbarcodeformat);
  MenuPanels->N8Click();
}

// Keeps one floating panel open at a time by closing the others. The given panel is only compared,
// not shown, and one that is none of the four closes them all. The null tests allow a call while
// panels are still being made. The calendar is closed only if opened, that is, at a height of 100
// or more.
void TMainForm::ShowingPanel(const QWidget* panel) {
  if (MenuPanels && panel != MenuPanels->Pbarcodeformat) MenuPanels->Pbarcodeformat->hide();
  if (DueDatePanel && panel != DueDatePanel->Pcal && DueDatePanel->Pcal->height() >= 100) DueDatePanel->LcloseCalClick();
  if (UserPanels && panel != UserPanels->Puskensaku) UserPanels->Puskensaku->hide();
  if (HikiatePanels && panel != HikiatePanels->Phikiaterenraku) HikiatePanels->Fold();
}

void TMainForm::N15Click() { KobetuDialog->Open(); }

void TMainForm::Launch(const QString& item) {
  // Takes the card from the field itself, so a number typed but not yet entered goes along.
  const MenuLaunch launch = MenuLaunchOf(item, Ekasiuserbar->text());
  platform::WaitHooks hooks;
  // Only a start that waits gets hooks, which keep this window minimized meanwhile; for the other
  // kinds they stay empty and the counter remains usable.
  if (launch.kind == platform::StartKind::Wait) hooks = ui::MinimizedWhileWaiting(this);
  const QString failed = RunMenuLaunch(program_, launch, hooks);
  if (!failed.isEmpty()) ui::ShowMessage(this, failed);
}

void TMainForm::N17Click() { Launch(QStringLiteral("N17")); }
void TMainForm::N18Click() { Launch(QStringLiteral("N18")); }
void TMainForm::N20Click() { Launch(QStringLiteral("N20")); }
void TMainForm::N23Click() { Launch(QStringLiteral("N23")); }
void TMainForm::N29Click() { Launch(QStringLiteral("N29")); }
void TMainForm::N30Click() { Launch(QStringLiteral("N30")); }

void TMainForm::N24Click() { platform::OpenAddress(MacroWorkbookAddress(program_.spreadsheetKind)); }

void TMainForm::N26Click() {
  // The files of all three windows are deleted; the dialogs keep their bounds and neither apply nor save. The
  // main window gets back the bounds it opened with, before a saved state was applied: its size at its first
  // activation, where the window manager placed it.
  frame_->N33Click();
  // Cleared together with the tick, so that neither the state nor the menu still says that the
  // bounds are to be saved.
  program_.rememberWindowState = false;
  N27->setChecked(false);
}

void TMainForm::N27Click() {
  frame_->N34Click();
  program_.rememberWindowState = true;
  // Qt toggles a checkable item by itself when it is clicked. A second click would remove the tick
  // although saving stays on, so it is set explicitly; N26Click is the way to turn it off.
  N27->setChecked(true);
}

void TMainForm::N33Click() { MenuPanels->N33Click(); }

void TMainForm::N34Click() {
  // Starts as true, so the message appears only if the toggle reports a failed write. The tick is
  // set from the returned state, which overrides the toggle Qt has already made on the click.
  bool written = true;
  N34->setChecked(ToggleDetailedLogSwitch(program_, &written));
  if (!written) ui::ShowMessage(this, QStringLiteral("ファイルに書き込めません！\n") + kDetailedLogSwitchPath);
}

void TMainForm::detanobakkuappu1Click() {
  counterwindow::RunBackupDialog(this, program_.session, kBackupEventCode);
}

void TMainForm::FormGesture(int id) {
  // While the loans panel is open, a stroke does nothing at all: no commit, no page change, no
  // closing.
  if (Pkozinkasi->isVisible()) return;
  // A stroke drawn on the calendar's gesture area is the calendar's (it turns the month there).
  if (DueDatePanel && DueDatePanel->Image3->isVisible() &&
      DueDatePanel->Image3->rect().contains(DueDatePanel->Image3->mapFromGlobal(QCursor::pos())))
    return;
  // Stopped before the commits, so that the countdown cannot run out and commit the same lines
  // while a message or dialog is open.
  StopPrivacy(program_, 0);
  PageAction a;
  // Pending lending and returns are committed whatever the stroke means, before the window may
  // close or the page may turn. Both functions add to the same action, so Carry presents their
  // messages and questions in one go.
  CommitLendIfAny(program_, a);
  CommitReturnIfAny(program_, a, Opener());
  Carry(a);
  // A stroke that closes or zooms the window ends here. Only the remaining left and right strokes
  // turn the page.
  if (CloseOrZoomByGesture(id, QSize(program_.designWidth, program_.designHeight))) return;
  if (id == ui::sgiRight || id == ui::sgiLeft) {
    // A right stroke passes true to NextPage, a left one false. The page is read after Carry, as a
    // question answered there may have moved the desk to another page. ShowDesk then sets the tab
    // to match.
    program_.desk.page = NextPage(program_.desk.page, id == ui::sgiRight);
    ShowDesk();
  }
}

}  // namespace lx::counter

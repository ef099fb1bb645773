/*
 * Shows the settings table in a tabbed window and takes the user's choices back into it. The
 * constructor builds the controls, connects them and then calls FormCreate, which reads the file
 * and fills the controls through ShowTable. Most choices go into `program_.table` at the click,
 * while backup drives wait in the weekday grid until they are confirmed. The file itself is
 * rewritten by SaveSettings, from the save button or from the question asked on leaving.
 * `program_.changed` decides whether that question appears, and `started_` whether the closing
 * steps run at all.
 */
#include "U_tanmatu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>

#include "frame/HaitaLock.h"
#include "windows/frame/FloatingPanel.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/ReadonlyCheck.h"
#include "platform/Launch.h"
#include "ui/WindowPlace.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/HistoryPanel.h"
#include "ui/NamedControls.h"

namespace lx::tanmatu {
namespace {

const QString kSaveCaption = QStringLiteral("保存の確認");
const QString kSaveQuestion = QStringLiteral("変更を保存しますか?");
const QString kChooseSlotFirst = QStringLiteral("最初に12カ所のメニューバーをクリックして下さい。");
const QString kSlotColour = QStringLiteral("background-color: rgb(192,220,192); border: 1px solid gray;");
const QString kSlotPlain = QStringLiteral("background-color: white; border: 1px solid gray;");

QLabel* Text(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// One instance is built together with the main form and opened again by N2Click, so it holds fixed
// text and no state. The controls belong to the dialog through their Qt parent.
TBKDialog::TBKDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("バックアップについて"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text(QStringLiteral("◇バックアップの重要性：\n蔵書データベースは図書館の財産です。"
                                        "バックアップは、故障や誤操作からこの財産を守ります。"), this));
  layout->addWidget(Text(QStringLiteral("◇バックアップの危険性：\nバックアップは前回のバックアップを上書きします。"
                                        "異状のあるデータをバックアップすると、正しい控えが失われます。"), this));
  auto* warn = Text(QStringLiteral("運用に異状があった時は、バックアップしてはいけない！\n"
                                   "バックアップ前に、運用に問題が無かったことをしっかり確認した上で、ボタンを押しましょう。"),
                    this);
  warn->setStyleSheet(QStringLiteral("color: red;"));
  layout->addWidget(warn);
  layout->addWidget(Text(QStringLiteral("◇世代バックアップ：\n別々の日に取った三世代のバックアップをお勧めします。"), this));
  layout->addWidget(Text(QStringLiteral("◇バックアップスケジュール\n複数の端末では端末ごとに曜日を分けます"
                                        "（二台なら奇数日と偶数日、三台以上なら別々の曜日）。"
                                        "一台だけの場合は、複数のバックアップディスクや高速なリムーバブルメディアを使って下さい。"),
                         this));
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  layout->addWidget(BBclose, 0, Qt::AlignRight);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(BBclose);
}

// The order matters: labels exist before AttachLabels, `frame_` before the help menu that connects
// to it, the switches before the loop that connects them, and everything before FormCreate.
TMainForm::TMainForm(CTanmatu& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kTanmatuCaption);
  resize(760, 560);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  PCtanmatu = new QTabWidget(central);
  layout->addWidget(PCtanmatu, 1);

  // 端末番号とバックアップ
  auto* p1 = new QWidget(PCtanmatu);
  auto* g1 = new QGridLayout(p1);
  CBtanmatu = new QComboBox(p1);
  CBtanmatu->addItem(QStringLiteral("0：（メイン端末）"));
  // The item index is the terminal number itself; CBtanmatuClick stores the index as the value of
  // code 0. New items must keep that order.
  for (int n = 1; n <= 9; ++n) CBtanmatu->addItem(QString::number(n) + QStringLiteral("："));
  Ltanmatu = new QLabel(QStringLiteral("0：メイン端末"), p1);
  g1->addWidget(new QLabel(QStringLiteral("端末番号（0）"), p1), 0, 0);
  g1->addWidget(CBtanmatu, 0, 1);
  g1->addWidget(Ltanmatu, 0, 2);
  CBbkset = new QComboBox(p1);
  // Here too the index is the value: items 0..5 are the set numbers that ApplyBackupSet stores.
  CBbkset->addItem(QStringLiteral("セット０（バックアップしない）"));
  for (const char* s : {"セット１", "セット２", "セット３", "セット４", "セット５"}) CBbkset->addItem(QString::fromUtf8(s));
  g1->addWidget(new QLabel(QStringLiteral("バックアップセット（22）"), p1), 1, 0);
  g1->addWidget(CBbkset, 1, 1);
  CBbkup = new QComboBox(p1);
  CBbkup->addItems(BackupDriveItems());
  CBbksuke = new QComboBox(p1);
  // The order is the pattern number FillWeekdayPattern expects: 0 none, 1 daily, 2 and 3 alternate
  // days, 4..10 Monday to Sunday. Moving an item changes which days it fills.
  CBbksuke->addItems({QStringLiteral("バックアップしない"), QStringLiteral("毎日"), QStringLiteral("月水金曜日（隔日）"),
                      QStringLiteral("火木土曜日（隔日）"), QStringLiteral("毎月曜日"), QStringLiteral("毎火曜日"),
                      QStringLiteral("毎水曜日"), QStringLiteral("毎木曜日"), QStringLiteral("毎金曜日"),
                      QStringLiteral("毎土曜日"), QStringLiteral("毎日曜日")});
  g1->addWidget(new QLabel(QStringLiteral("ドライブ"), p1), 2, 0);
  g1->addWidget(CBbkup, 2, 1);
  g1->addWidget(new QLabel(QStringLiteral("曜日"), p1), 3, 0);
  g1->addWidget(CBbksuke, 3, 1);
  SGbkSKJL = new QTableWidget(1, 7, p1);
  SGbkSKJL->setHorizontalHeaderLabels({QStringLiteral(" 月"), QStringLiteral(" 火"), QStringLiteral(" 水"),
                                       QStringLiteral(" 木"), QStringLiteral(" 金"), QStringLiteral(" 土"),
                                       QStringLiteral(" 日")});
  SGbkSKJL->verticalHeader()->hide();
  SGbkSKJL->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGbkSKJL->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  SGbkSKJL->setFixedHeight(64);
  // QTableWidget returns null for a cell without an item. Weekdays and SetWeekdays use the seven
  // items without a test, so they are created here.
  for (int c = 0; c < 7; ++c) SGbkSKJL->setItem(0, c, new QTableWidgetItem);
  g1->addWidget(SGbkSKJL, 4, 0, 1, 3);
  BsetSKJL = new QPushButton(QStringLiteral("このセットを有効にする"), p1);
  // Off until the user picks a set, a drive or weekdays, or resets the grid.
  BsetSKJL->setEnabled(false);
  BresetSKJL = new QPushButton(QStringLiteral("リセット"), p1);
  g1->addWidget(BresetSKJL, 5, 1);
  g1->addWidget(BsetSKJL, 5, 2);
  g1->setRowStretch(6, 1);
  PCtanmatu->addTab(p1, QStringLiteral("端末番号とバックアップ"));

  // メニューの構成
  auto* p2 = new QWidget(PCtanmatu);
  auto* g2 = new QGridLayout(p2);
  for (int i = 0; i < 12; ++i) {
    auto* l = new QLabel(p2);
    l->setObjectName(QStringLiteral("Lmenu%1").arg(i + 1));
    l->setStyleSheet(kSlotPlain);
    l->setMinimumWidth(200);
    // QLabel has no click signal, so clicks on the twelve bars arrive through eventFilter. Object
    // names count from 1, the array from 0.
    l->installEventFilter(this);
    Lmenu[static_cast<size_t>(i)] = l;
    g2->addWidget(new QLabel(QStringLiteral("（%1）").arg(i + 1), p2), i, 0);
    g2->addWidget(l, i, 1);
  }
  LBmenulist = new QListWidget(p2);
  g2->addWidget(LBmenulist, 0, 2, 12, 1);
  CBninsyou = new QComboBox(p2);
  // Index 0 is off and 1 is on, the same values that code 20 stores.
  CBninsyou->addItems({QStringLiteral("認証を無効にする"), QStringLiteral("認証を有効にする")});
  CBtoppage = new QComboBox(p2);
  CBtoppage->addItems(kTopPageItems);
  Bnimsyou = new QPushButton(QStringLiteral("個別メニューの認証設定"), p2);
  Luserninsyou = new QLabel(QStringLiteral("ユーザーファイル・未確認"), p2);
  Lmenuninsyou = new QLabel(QStringLiteral("認証ファイル・未確認"), p2);
  Lsysninsyou = new QLabel(QStringLiteral("システム設定・認証無効"), p2);
  auto* auth = new QHBoxLayout;
  auth->addWidget(new QLabel(QStringLiteral("認証（20）"), p2));
  auth->addWidget(CBninsyou);
  auth->addWidget(Bnimsyou);
  for (QLabel* l : {Luserninsyou, Lmenuninsyou, Lsysninsyou}) auth->addWidget(l);
  auth->addWidget(new QLabel(QStringLiteral("※実際の認証には、左記の設定も必要です。"), p2));
  g2->addLayout(auth, 12, 0, 1, 3);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("トップページ（21）"), p2));
  top->addWidget(CBtoppage);
  top->addStretch();
  g2->addLayout(top, 13, 0, 1, 3);
  PCtanmatu->addTab(p2, QStringLiteral("メニューの構成"));

  // Each row binds a check box member to a table cell, given as code and cell. Cells count from 0,
  // so {24, 4} is the fifth value after code 24. A wrong pair would show and overwrite another
  // setting.
  AddSwitchPage(QStringLiteral("プライバシーとカウンターチェック"), {
      {&TMainForm::CBbookH, "書名を表示しない", 23, 0},
      {&TMainForm::CBbookP, "書名を印刷しない", 23, 1},
      {&TMainForm::CBuserH, "利用者名を表示しない", 23, 2},
      {&TMainForm::CBuserP, "利用者名を印刷しない", 23, 3},
      {&TMainForm::CBkintai, "禁帯図書（貸出・返却）", 24, 0},
      {&TMainForm::CBkyouka, "教科図書（貸出・返却）", 24, 1},
      {&TMainForm::CBheika, "閉架図書（貸出・返却）", 24, 2},
      {&TMainForm::CBzyoseki, "除籍図書（貸出・返却）", 24, 3},
      {&TMainForm::CBkari, "仮登録図書（返却）", 24, 4},
      {&TMainForm::CBmitouroku, "未登録図書（返却）", 24, 5},
      {&TMainForm::CBkozinkasi, "チェックボタンを表示する", 25, 0},
  });

  AddSwitchPage(QStringLiteral("書誌登録の設定"), {
      {&TMainForm::CBautokobetuload, "個別館書誌を常にロード", 31, 0},
      {&TMainForm::CBndlkensaku, "NDL-OPACを検索する", 32, 0},
      {&TMainForm::CBschool, "学校番号を検査する", 33, 0},
      {&TMainForm::CBsintyaku, "新着データを追加する", 34, 0},
      {&TMainForm::CBkobetukanch, "個別館データ未入力を検査する", 35, 0},
      {&TMainForm::CBhurigana, "ふりがなの自動入力", 36, 0},
      {&TMainForm::CBkobetuhokan, "基本的な個別館データの\n未入力を補完する", 40, 0},
  });

  // その他の設定
  auto* p5 = new QWidget(PCtanmatu);
  auto* v5 = new QVBoxLayout(p5);
  // Built through AddSwitch like the boxes of the two pages above, so it is in `switches_` and
  // gets its click handler from the same loop.
  CBtoutch = AddSwitch(p5, v5, QStringLiteral("タッチ機能を使用する"), 19, 0);
  CBcalc = new QComboBox(p5);
  CBcalc->addItems({QStringLiteral("0,Excel"), QStringLiteral("1,LibreOffice")});
  v5->addWidget(CBcalc);
  Lcalcseigen = new QLabel(QStringLiteral("制限事項を表示"), p5);
  Lcalcseigen->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  Lcalcseigen->setCursor(Qt::PointingHandCursor);
  Lcalcseigen->installEventFilter(this);
  v5->addWidget(Lcalcseigen);
  v5->addStretch();
  PCtanmatu->addTab(p5, QStringLiteral("その他の設定"));

  Pcalcseigen = new QFrame(central);
  Pcalcseigen->setFrameShape(QFrame::Panel);
  Pcalcseigen->setAutoFillBackground(true);
  auto* pv = new QVBoxLayout(Pcalcseigen);
  pv->addWidget(new QLabel(QStringLiteral("LibreOfficeを使用する上での制限事項"), Pcalcseigen));
  pv->addWidget(Text(QStringLiteral("・印刷は自動では行われません。シートが開いたら、そのメニューから印刷して下さい。\n"
                                    "・LibreOfficeは自動では閉じません。変更を保存してはいけません！\n"
                                    "・マクロがエラーを表示することがあります。"), Pcalcseigen));
  auto* LclosePC = ui::Named(new QPushButton(QStringLiteral("閉じる"), Pcalcseigen), "LclosePC");
  pv->addWidget(LclosePC, 0, Qt::AlignRight);
  Pcalcseigen->hide();
  ui::DragWithMouse(Pcalcseigen);
  layout->addWidget(Pcalcseigen);

  Pkousinrireki = ui::Named(ui::UpdateHistoryPanel(this, QString()), "Pkousinrireki");

  auto* bottom = new QHBoxLayout;
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(central);
  bottom->addWidget(Lhaita);
  bottom->addWidget(Lhaitawait);
  bottom->addWidget(Lidhttp);
  bottom->addStretch();
  Bsave = new QPushButton(QStringLiteral("設定を保存"), central);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(Bsave);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  statusBar();

  BKDialog = new TBKDialog(this);

  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N11"), &QAction::triggered, this, &TMainForm::N11Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("バックアップについて")), "N2"), &QAction::triggered, this, &TMainForm::N2Click);

  frame_ = new frame::ProgramFrame(this, program_.session, TanmatuProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "herupu1");
  connect(ui::Named(help->addAction(QStringLiteral("WEBマニュアルを見る")), "WEB1"), &QAction::triggered, frame_,
          &frame::ProgramFrame::Web1Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N4"), &QAction::triggered, this,
          &TMainForm::N4Click);
  QMenu* window = ui::Named(help->addMenu(QStringLiteral("起動時のウィンドウ表示")), "N72");
  connect(ui::Named(window->addAction(QStringLiteral("オリジナルに戻す")), "N6"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N33Click);
  connect(ui::Named(window->addAction(QStringLiteral("終了時の状態を保つ")), "N7"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N34Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの更新履歴")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  connect(ui::Named(help->addAction(QStringLiteral("バージョン情報")), "N10"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  connect(Bsave, &QPushButton::clicked, this, &TMainForm::BsaveClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  // `activated` is sent when the user chooses an item, `currentIndexChanged` also when code sets
  // the index. Handlers that write the table therefore hang on `activated`; the ones on
  // `currentIndexChanged` merely set the changed mark.
  connect(CBtanmatu, &QComboBox::activated, this, &TMainForm::CBtanmatuClick);
  for (QComboBox* c : {CBtanmatu, CBbkup, CBbksuke, CBtoppage, CBninsyou})
    connect(c, &QComboBox::currentIndexChanged, this, &TMainForm::CBtanmatuChange);
  connect(CBbkset, &QComboBox::currentIndexChanged, this, &TMainForm::CBbksetChange);
  connect(CBcalc, &QComboBox::currentIndexChanged, this, &TMainForm::CBcalcChange);
  connect(CBbkset, &QComboBox::activated, this, &TMainForm::CBbksetClick);
  connect(CBbkup, &QComboBox::activated, this, &TMainForm::CBbkupClick);
  connect(CBbksuke, &QComboBox::activated, this, &TMainForm::CBbksukeClick);
  connect(BresetSKJL, &QPushButton::clicked, this, &TMainForm::BresetSKJLClick);
  connect(BsetSKJL, &QPushButton::clicked, this, &TMainForm::BsetSKJLClick);
  connect(CBtoppage, &QComboBox::activated, this, &TMainForm::CBtoppageClick);
  connect(LBmenulist, &QListWidget::itemClicked, this, &TMainForm::LBmenulistClick);
  connect(CBninsyou, &QComboBox::activated, this, &TMainForm::CBninsyouClick);
  connect(Bnimsyou, &QPushButton::clicked, this, &TMainForm::BnimsyouClick);
  connect(CBcalc, &QComboBox::activated, this, &TMainForm::CBcalcClick);
  connect(LclosePC, &QPushButton::clicked, this, &TMainForm::LclosePCClick);
  // This signal reports clicks on the tab bar. A page turned by a gesture goes through
  // setCurrentIndex and does not pass here.
  connect(PCtanmatu, &QTabWidget::tabBarClicked, this, [this](int) { PCtanmatuChange(); });
  // The lambda holds its own copy of the Switch, so it does not depend on the vector after the
  // loop. The loop has to follow the last AddSwitch call, or later boxes would store nothing.
  for (const Switch& s : switches_) connect(s.box, &QCheckBox::clicked, this, [this, s] { SwitchClick(s); });

  // Gestures over the tab pages, and on each page the picture that shows where they are taken.
  PCtanmatuGestures = new ui::GestureArea(PCtanmatu, {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiChevronDown,
                                                      ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(PCtanmatuGestures, &ui::GestureArea::Gesture, this, &TMainForm::PCtanmatuGesture);
  for (int i = 0; i < PCtanmatu->count(); ++i) {
    QWidget* page = PCtanmatu->widget(i);
    QLabel* picture = ui::GestureHintPicture(
        page, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=← →  動作＝ページの切り替え／"
                             "Gesture=チェック 動作=フォームを閉じる"));
    picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    // Called through the QLayout base, so the same line serves the grid pages and the box pages.
    page->layout()->addWidget(picture);
    Image[static_cast<size_t>(i)] = picture;
  }

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // Runs before the window closes, whichever way the closing was asked for: button, menu, gesture
  // or title bar.
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Has to follow the gesture area and the pictures, because it switches both according to the
  // touch setting.
  FormCreate();
  LX_NAME_CONTROLS(PCtanmatu, CBtanmatu, Ltanmatu, CBbkset, CBbkup, CBbksuke, SGbkSKJL, BsetSKJL, BresetSKJL,
                   LBmenulist, CBninsyou, CBtoppage, Bnimsyou, Luserninsyou, Lmenuninsyou, Lsysninsyou, CBtoutch,
                   CBbookH, CBbookP, CBuserH, CBuserP, CBkintai, CBkyouka, CBheika, CBzyoseki, CBkari, CBmitouroku,
                   CBkozinkasi, CBautokobetuload, CBndlkensaku, CBschool, CBsintyaku, CBkobetukanch, CBhurigana,
                   CBkobetuhokan, CBcalc, Lcalcseigen, Pcalcseigen, Pkousinrireki, Bsave, BBclose, Lhaita, Lhaitawait,
                   Lidhttp, BKDialog);
}

// Registers the box with its cell. ShowTable reads this list to tick the boxes and SwitchClick
// writes back through the same pair, so a switch needs no code of its own.
QCheckBox* TMainForm::AddSwitch(QWidget* page, QLayout* layout, const QString& caption, int code, int cell) {
  auto* box = new QCheckBox(caption, page);
  layout->addWidget(box);
  switches_.push_back(Switch{box, code, cell});
  return box;
}

void TMainForm::AddSwitchPage(const QString& caption, std::initializer_list<SwitchRow> rows) {
  auto* page = new QWidget(PCtanmatu);
  auto* layout = new QVBoxLayout(page);
  // `r.box` is a pointer to a member, so the new check box lands in the named field of this form.
  for (const SwitchRow& r : rows) this->*r.box = AddSwitch(page, layout, QString::fromUtf8(r.caption), r.code, r.cell);
  layout->addStretch();
  PCtanmatu->addTab(page, caption);
}

// Reads in a fixed order: the read-only flag, the authentication state with the system settings,
// then the table, and shows each result before the frame's own start. The menu list comes last,
// because it is needed only when the program really starts.
void TMainForm::FormCreate() {
  CTanmatu& p = program_;
  // Kept as the lower limit for the zoom-out gesture.
  createdSize_ = size();
  // Must come before ReadTanmatuTable, which picks the text for a newly created file by this flag.
  frame::ReadReadonlyFlag(p.session);
  if (p.startCode == 101) ui::ShowMessage(this, kMainTerminalReadonlyText);
  CheckAuthenticationState(p);
  if (p.authentication.loginUserFile) Luserninsyou->setText(QStringLiteral("ユーザーファイル・確認済"));
  if (p.authentication.menuRightsFile) Lmenuninsyou->setText(QStringLiteral("認証ファイル・確認済"));
  if (p.authentication.systemSwitch) Lsysninsyou->setText(QStringLiteral("システム設定・認証有効"));
  QString created;
  ReadTanmatuTable(p, created);
  if (!created.isEmpty()) ui::ShowMessage(this, created);
  ShowTable();
  const bool touch = p.table.Int(19) == 1;
  PCtanmatuGestures->setActive(touch);
  for (QLabel* picture : Image) picture->setVisible(touch);
  // Log settings, the start line, the build check with its update offer and the launch record.
  if (!frame_->FormCreate()) return;
  menuEntries_ = LoadQuickMenuList();
  LBmenulist->addItems(menuEntries_);
  // The table holds menu numbers, the bars show the list entry found for them. A number that is
  // not in the list leaves its bar empty while the table keeps the number.
  for (int slot = 1; slot <= 12; ++slot)
    Lmenu[static_cast<size_t>(slot - 1)]->setText(MenuSlotCaption(menuEntries_, p.table.Int(slot)));
  // Set when the frame has let the program start. After an early return above it stays false, and
  // FormCloseQuery then neither asks about saving nor runs the frame's closing steps.
  started_ = true;
}

void TMainForm::ShowTable() {
  TanmatuTable& t = program_.table;
  // Setting an index in code sends currentIndexChanged, which would mark the settings as changed.
  // The blockers last until the end of the function and then restore the signals by themselves.
  const QSignalBlocker b1(CBtanmatu), b2(CBninsyou), b3(CBtoppage), b4(CBbkset), b5(CBcalc), b6(CBbkup);
  // Stored numbers beyond 0..9 have no item and select item 0, while the label below still names
  // the stored number.
  const int number = t.Int(0);
  // A file without a terminal number shows none chosen.
  CBtanmatu->setCurrentIndex(t.At(0, 0).isEmpty() ? -1 : number >= 0 && number <= 9 ? number : 0);
  if (number > 0) Ltanmatu->setText(QString::number(number) + QStringLiteral("：サブ端末"));
  CBninsyou->setCurrentIndex(t.Int(20) == 1 ? 1 : 0);
  CBtoppage->setCurrentIndex(TopPageItem(t.At(21, 0)));
  const int set = ShownBackupSet(t);
  CBbkset->setCurrentIndex(set);
  if (set == 0) CBbkup->setCurrentIndex(0);
  ShowBackupSetCells(set);
  // setChecked does not send `clicked`, so no blocker is needed and SwitchClick writes nothing
  // back. Just the exact text "1" ticks a box; an empty cell leaves it off.
  for (const Switch& s : switches_) s.box->setChecked(t.At(s.code, s.cell) == QLatin1String("1"));
  // The loop above covers CBtoutch as well, so this line has to come after it to apply its wider
  // test: a stored 2 ticks the box here.
  CBtoutch->setChecked(t.Int(19) > 0);
  CBcalc->setCurrentIndex(t.Int(49) == 1 ? 1 : 0);
}

void TMainForm::ShowBackupSetCells(int set) { SetWeekdays(set >= 1 && set <= 5 ? BackupSetDrives(program_.table, set) : WeekdayCells{}); }

// The grid is the working copy of the backup drives. Its texts reach the table when BsetSKJLClick
// passes them to ApplyBackupSet.
WeekdayCells TMainForm::Weekdays() const {
  WeekdayCells cells;
  for (int d = 0; d < 7; ++d) cells[static_cast<size_t>(d)] = SGbkSKJL->item(0, d)->text();
  return cells;
}

void TMainForm::SetWeekdays(const WeekdayCells& cells) {
  for (int d = 0; d < 7; ++d) SGbkSKJL->item(0, d)->setText(cells[static_cast<size_t>(d)]);
}

void TMainForm::FormActivate() {
  // The mark is cleared once, after the controls were set at start; later activations (after the backup
  // dialog) keep the user's changes.
  if (!activatedOnce_) program_.changed = false;
  activatedOnce_ = true;
  frame_->FormActivate();
}

// Clears the mark after either answer, so the same edits are asked about once. The result is true
// in both cases and no answer holds the window open.
bool TMainForm::AskSaveIfChanged() {
  if (!program_.changed) return true;
  if (ui::AskYesNo(this, kSaveCaption, kSaveQuestion) == ui::Answer::Yes) SaveSettings();
  program_.changed = false;
  return true;
}

bool TMainForm::FormCloseQuery() {
  // False when the start was broken off or when BnimsyouClick has already run the closing steps;
  // they must not run twice.
  if (started_) {
    // Comes before the frame's closing steps, so that the save still works with a running session.
    AskSaveIfChanged();
    frame_->FormClose();
  }
  return true;
}

// Shows one message for each outcome and returns the code, by which BsaveClick decides whether the
// window may close.
int TMainForm::SaveSettings() {
  const int rc = SaveTanmatuTable(program_);
  if (rc == 0) ui::ShowMessage(this, kSavedText);
  else ui::ShowMessage(this, rc == -1 ? kLockRefusedText : kSaveFailedText);
  return rc;
}

void TMainForm::BsaveClick() {
  if (SaveSettings() != 0) return;  // nothing written: the form stays open with the edits
  // Has to precede close(), which leads to FormCloseQuery; with the mark still set the user would
  // be asked to save what was just saved.
  program_.changed = false;
  close();
}

void TMainForm::CBtanmatuClick() {
  // The index is -1 while nothing is chosen; the limit turns that into 0.
  program_.table.At(0, 0) = QString::number(std::max(0, CBtanmatu->currentIndex()));
  program_.changed = true;
}

void TMainForm::CBtanmatuChange() { program_.changed = true; }
void TMainForm::CBbksetChange() { program_.changed = true; }
void TMainForm::CBcalcChange() { program_.changed = true; }

// Shows the drives stored for the chosen set. Code 22 is not touched yet: the choice takes effect
// in the table with BsetSKJLClick.
void TMainForm::CBbksetClick() {
  const int set = std::max(0, CBbkset->currentIndex());
  const QSignalBlocker b1(CBbkup), b2(CBbksuke);
  // With no drive selected, CBbksukeClick works with an empty drive and clears the days it fills.
  // After changing the set the user therefore picks the drive first and the weekdays second.
  CBbkup->setCurrentIndex(-1);
  CBbksuke->setCurrentIndex(-1);
  ShowBackupSetCells(set);
  BsetSKJL->setEnabled(true);
  program_.changed = true;
}

// Changes no cell by itself; the drive is used by the next weekday choice.
void TMainForm::CBbkupClick() { BsetSKJL->setEnabled(true); }

void TMainForm::CBbksukeClick() {
  BsetSKJL->setEnabled(true);
  WeekdayCells cells = Weekdays();
  // Index 0 is the no-backup text and -1 means nothing chosen; both give an empty drive. With D
  // chosen and pattern 2, cells 0, 2 and 4 become D and the other four keep what they had.
  const QString drive = CBbkup->currentIndex() > 0 ? CBbkup->currentText() : QString();
  FillWeekdayPattern(cells, CBbksuke->currentIndex(), drive);
  SetWeekdays(cells);
  program_.changed = true;
}

// Empties the grid alone. The stored drives of the set remain until the grid is confirmed with
// BsetSKJL.
void TMainForm::BresetSKJLClick() {
  SetWeekdays(WeekdayCells{});
  BsetSKJL->setEnabled(true);
}

void TMainForm::BsetSKJLClick() {
  // The single place where the form writes the backup set and its weekday row. For set 0 just the
  // set number is stored, so the grid has no effect then.
  ApplyBackupSet(program_.table, std::max(0, CBbkset->currentIndex()), Weekdays());
  BsetSKJL->setEnabled(false);
  program_.changed = true;
}

void TMainForm::CBtoppageClick() {
  const QString v = TopPageValue(CBtoppage->currentText());
  // An empty text means the item has no storable value; neither the table nor the mark changes.
  if (v.isEmpty()) return;
  program_.table.At(21, 0) = v;
  program_.changed = true;
}

// First half of a two-step choice: marks one bar and remembers its slot, and LBmenulistClick then
// fills it. Clicking another bar first simply moves the mark.
void TMainForm::LmenuClick(int slot) {
  if (slot < 1 || slot > 12) return;
  for (QLabel* l : Lmenu) l->setStyleSheet(kSlotPlain);
  Lmenu[static_cast<size_t>(slot - 1)]->setStyleSheet(kSlotColour);
  program_.chosenSlot = slot;
}

void TMainForm::LBmenulistClick() {
  QListWidgetItem* item = LBmenulist->currentItem();
  if (!item) return;
  if (program_.chosenSlot == 0) {
    ui::ShowMessage(this, kChooseSlotFirst);
    return;
  }
  QLabel* l = Lmenu[static_cast<size_t>(program_.chosenSlot - 1)];
  // With slot 3 chosen, a click on an entry numbered 201 shows the whole entry on the bar and
  // stores "201" in row 3.
  l->setText(item->text());
  l->setStyleSheet(kSlotPlain);
  AssignMenuSlot(program_.table, program_.chosenSlot, item->text());
  // Back to none, so each list click needs a bar chosen before it and a second click cannot
  // overwrite the same slot by accident.
  program_.chosenSlot = 0;
  program_.changed = true;
}

void TMainForm::CBninsyouClick() {
  program_.table.At(20, 0) = QString::number(std::max(0, CBninsyou->currentIndex()));
  program_.changed = true;
}

void TMainForm::BnimsyouClick() {
  // Asked first, while the session is still open and the table can be written under its lock.
  AskSaveIfChanged();
  // The program below is named without a path, so the current folder is set back to the one at
  // start before the launch.
  QDir::setCurrent(program_.startFolder);
  // The login program takes this program's place: its close steps run first, so that the launch record and
  // the window state are left as after a normal close.
  frame_->FormClose();
  // The close() at the end goes through FormCloseQuery again. With this false it neither asks nor
  // runs the frame's closing steps a second time. The window closes even when the launch failed,
  // because those steps are already done.
  started_ = false;
  const int rc = platform::StartProgram(QStringLiteral("lx4ninsyou.exe"), QStringLiteral("0"), platform::StartKind::InPlace);
  if (rc < 0) ui::ShowMessage(this, QStringLiteral("lx4ninsyou.exe を起動できませんでした！"));
  close();
}

void TMainForm::CBcalcClick() {
  program_.table.At(49, 0) = QString::number(std::max(0, CBcalc->currentIndex()));
  program_.changed = true;
}

void TMainForm::SwitchClick(const Switch& s) {
  // Off is stored as "0" and not as an empty text, since an empty cell would end the row on saving
  // and drop the switches after it.
  program_.table.At(s.code, s.cell) = s.box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  program_.changed = true;
}

void TMainForm::LcalcseigenClick() { Pcalcseigen->setVisible(!Pcalcseigen->isVisible()); }
void TMainForm::LclosePCClick() { Pcalcseigen->hide(); }
void TMainForm::PCtanmatuChange() { Pcalcseigen->hide(); }
void TMainForm::PCtanmatuGesture(int gesture) {
  // Read from the table at each gesture, so clearing the touch check box stops gestures at once,
  // before any save.
  if (program_.table.Int(19) != 1) return;
  // The action carries one effect at most; the untouched fields keep their defaults of false, -1
  // and 0, which the tests below skip.
  const GestureAction a = TabPageGesture(gesture, PCtanmatu->currentIndex(), PCtanmatu->count());
  if (a.close) {
    close();
  } else if (a.tab >= 0) {
    PCtanmatu->setCurrentIndex(a.tab);
  } else if (a.scale > 1) {
    // Zoomed in, the window with its frame does not grow past the screen's work area.
    const QRect b = ui::ZoomInBounds(QRect(x(), y(), width(), height()), ui::WorkArea(), ui::FrameMargins(this));
    resize(b.size());
    move(b.topLeft());
  } else if (a.scale > 0) {
    // Reached with 0.8. The created size is the lower limit, so repeated zooming out stops at the
    // size the window was built with.
    const frame::Bounds b = ScaledAroundCentre(frame::Bounds{width(), height(), x(), y()}, a.scale,
                                               createdSize_.width(), createdSize_.height());
    resize(b.width, b.height);
    move(b.left, b.top);
  }
}

// Goes through close() and not a direct quit, so unsaved changes are still asked about.
void TMainForm::N11Click() { close(); }
void TMainForm::N2Click() {
  // Centred over the window, its frame inside the screen, at every opening.
  BKDialog->adjustSize();
  ui::CenterOver(BKDialog, this);
  ui::KeepOnScreen(BKDialog);
  BKDialog->exec();
}
void TMainForm::N9Click() { Pkousinrireki->show(); }

void TMainForm::N4Click() {
  // Refused here, before the frame's update function is reached, when the session is marked
  // read-only.
  if (program_.session.readOnly) {
    ui::ShowMessage(this, frame::kReadonlyRefuseFunctionText);
    return;
  }
  frame_->N29Click();
}

// Receives the events of the twelve bars and of the restrictions link. The action follows the
// release of any mouse button, and returning true ends the handling of that event; everything else
// goes on to the base class.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 12; ++i)
      if (watched == Lmenu[static_cast<size_t>(i)]) {
        LmenuClick(i + 1);
        return true;
      }
    if (watched == Lcalcseigen) {
      LcalcseigenClick();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::tanmatu

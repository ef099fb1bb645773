// The main window: its permanent controls, menus, start, activation and close.
#include "U_ikkatu.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "FormParts.h"
#include "U_help.h"
#include "U_kobetu.h"
#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "platform/Launch.h"
#include "store/collection/ControlRecord.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/WindowChecks.h"
#include "ui/NamedControls.h"

namespace lx::ikkatu {

// Shows a text and an index that need not belong together, without running the slots connected to
// the box. The index goes first because setCurrentIndex overwrites the edit text: with -1 and
// "abc", an editable box shows "abc" with no entry selected. A box that is not editable ignores
// the text and shows the entry at index.
void ShowChoice(QComboBox* box, const QString& text, int index) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(index);
  if (box->isEditable()) box->setEditText(text);
}

// The order of the steps matters: the panels first, then the frame and the menus, then FormCreate,
// which fills the controls and creates the dialogs. A failed start does not throw; it is kept in
// program_.startStatus until FormActivate.
TMainForm::TMainForm(CIkkatu& program, const QString& argument, QWidget* parent)
    : QMainWindow(parent), program_(program) {
  setWindowTitle(kIkkatuCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  BuildMain(central);
  BuildSettingsPanel(central);
  BuildIndexPanel(central);
  BuildNumberPanel(central);
  BuildFixedPanel(central);
  BuildFilePanel(central);
  BuildBackupPanel(central);
  BuildNotesPanel(central);
  for (QFrame* p : {Pikkatu, Ptextfile, PznumSet, Pkobetukan, Pselect}) ui::DragWithMouse(p);

  // Needs Lidhttp from BuildMain, and must itself exist before BuildMenus, which hands its help
  // items to the frame.
  frame_ = new frame::ProgramFrame(this, program_.session, IkkatuProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  // KobetuDialog is created at the end of FormCreate and is missing if the start stopped early,
  // hence the test.
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] {
    if (KobetuDialog) KobetuDialog->ForgetWindowState();
  });
  BuildMenus();
  MarkPanelsOverTheList();
  // Wide enough for the fixed-value panel to stand over the target list alone, the column beside it free.
  resize(1180, 700);
  // The scaler is given the current size, so the resize has to come before it.
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The close request is answered by FormCloseQuery, which does the closing work as well.
  events->closeQuery = [this] { return FormCloseQuery(); };
  // KobetuDialog is looked up when the function is called, so this can be set before FormCreate
  // makes the dialog.
  showKobetuModal = [this] { return KobetuDialog->ShowForRun(); };
  FormCreate(argument);
  // Stands after FormCreate, which assigns HelpDialog and KobetuDialog, the last two in the list.
  LX_NAME_CONTROLS(N31, N8, N22, N2, N3, N4, N10, N9, N5, N12, N13, N14, Lkoumoku, Lsetumei, Lhaitaexp, Lhaita,
                   Llastzn, Lidhttp, LdataN, LsyuuseiN, CLBznum, Lselall, Lcanall, LdelSel, EbookN, Eznum, BkobetuH,
                   Bkaisi, BsaveLog, BsyosiBK, BBclose, CBkekka, Pikkatu, CBnoother, CBibunE, CBibunC, CBautoexe,
                   CBkoumokuCode, CBkihonsyosi, CBsiryouhokan, CBusyubetuhokan, LsaikeisanRen, BsaveTan, Lpiclose,
                   Pselect, Bsetdef, Bsaveindex, Lpindexclose, PznumSet, Estznum, Eedznum, Lstznum, BrenzokuAdd,
                   Bnumfile, Lnumfileformat, LopenPkobetukan, LclosePznum, Lpnumfile, Pnumfilefmt, Pkobetukan,
                   CBchUkey, CBchSsyu, CBchUsyu, CBchHimo, CBchMise, CBchZei, CBchTana, CBchBetu, CBchKyou, CBchBun,
                   CBchKinka, Pukey, Pssyu, Pusyu, Phimoku, Pmise, Pzei, Ptana, Pbetu, Pkyou, Pbun, Pkinka, Eukey,
                   Ewari, Eszei, Ebunrui, CBsiryou, CBsyubetu, CBhimoku, CBmise, CBwsiki, CBzsiki, CBtana, CBbetu,
                   CBkyouka, CBkinka, UDwari, UDzei, CBtekiyouMset, CBmiseAcalc, Btoday, Bszeisave, Bmise, Bsiryou,
                   Bsyubetu, Bhimoku, Btana, Bbetu, Bkyouka, LsaikeisanSiki, LkobetukanCan, LclosePkobetu, Ptextfile,
                   Ltestinport, LclosePinport, Binportfile, BinportOK, EinportFname, CLBinportdata, Pmihon, CLBsyosi,
                   BexportChecked, LclosePmihon, Pbkup, Pbkdrive, LBentory, Bchdrv, BbkupExe, Lbkcan, LbkDrv,
                   Pkousinrireki, Mrireki, LclosePrireki, HelpDialog, KobetuDialog);
}

TMainForm::~TMainForm() = default;

// This is the working directory of the process, which need not be the folder of the executable.
QString TMainForm::ProgramFolder() const { return QDir::currentPath(); }

// Lays out the headings on top, the target list on the left and a column of fields and buttons on
// the right, then connects them. The floating panels are not part of this layout; they are placed
// by coordinates measured from it.
void TMainForm::BuildMain(QWidget* central) {
  auto* v = new QVBoxLayout(central);
  Lkoumoku = NamedLabel(QStringLiteral("一括書誌修正"), "Lkoumoku", central);
  Lkoumoku->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold;"));
  Lsetumei = NamedLabel(QString(), "Lsetumei", central);
  Lhaitaexp = NamedLabel(correction::kIkkatuLockWarning, "Lhaitaexp", central);
  Lhaitaexp->setStyleSheet(QStringLiteral("color:red;"));
  Lhaitaexp->setWordWrap(true);
  // Shown by FormCreate once the lock mode is known and above 0.
  Lhaitaexp->hide();
  v->addWidget(Lkoumoku);
  v->addWidget(Lsetumei);
  v->addWidget(Lhaitaexp);
  auto* row = new QHBoxLayout;
  v->addLayout(row, 1);
  auto* left = new QVBoxLayout;
  row->addLayout(left, 2);
  left->addWidget(new QLabel(QStringLiteral("一括修正対象資料："), central));
  CLBznum = Named(new QListWidget(central), "CLBznum");
  // Numbers run down and continue in a new column when the height is used up; Adjust lays them out
  // again on each resize.
  CLBznum->setFlow(QListView::TopToBottom);
  CLBznum->setWrapping(true);
  CLBznum->setResizeMode(QListView::Adjust);
  CLBznum->setUniformItemSizes(true);
  left->addWidget(CLBznum, 1);
  auto* counts = new QHBoxLayout;
  LdataN = NamedLabel(QStringLiteral("データ数：0"), "LdataN", central);
  LsyuuseiN = NamedLabel(QStringLiteral("選択数：0"), "LsyuuseiN", central);
  Lselall = NamedLink(QStringLiteral("全て選択"), "Lselall", central);
  Lselall->setStatusTip(QStringLiteral("リストのデータを全て選択にします。"));
  Lcanall = NamedLink(QStringLiteral("全て解除"), "Lcanall", central);
  Lcanall->setStatusTip(QStringLiteral("リストのデータを全て非選択にします。"));
  LdelSel = NamedLink(QStringLiteral("選択した番号を一覧から除外"), "LdelSel", central);
  for (QWidget* w : std::initializer_list<QWidget*>{LdataN, LsyuuseiN, Lselall, Lcanall, LdelSel}) counts->addWidget(w);
  counts->addStretch();
  left->addLayout(counts);

  auto* right = new QGridLayout;
  row->addLayout(right, 1);
  // Kept for PlaceBesideList, which puts panels into this column; resizeEvent does nothing until
  // it is set.
  sideColumn_ = right;
  EbookN = NamedEdit("EbookN", central);
  EbookN->setReadOnly(true);
  Eznum = NamedEdit("Eznum", central);
  Eznum->setReadOnly(true);
  BkobetuH = NamedButton(QStringLiteral("詳細を表示"), "BkobetuH", central);
  BkobetuH->setEnabled(false);
  Bkaisi = NamedButton(QStringLiteral("一括修正実行"), "Bkaisi", central);
  CBkekka = NamedChoice({}, "CBkekka", central);
  BsaveLog = NamedButton(QStringLiteral("ログを保存"), "BsaveLog", central);
  BsyosiBK = NamedButton(QStringLiteral("選択した書誌をバックアップ"), "BsyosiBK", central);
  BBclose = NamedButton(QStringLiteral("メニューの終了"), "BBclose", central);
  right->addWidget(new QLabel(QStringLiteral("書名："), central), 0, 0);
  right->addWidget(EbookN, 0, 1);
  right->addWidget(new QLabel(QStringLiteral("登録番号："), central), 1, 0);
  right->addWidget(Eznum, 1, 1);
  right->addWidget(BkobetuH, 2, 1);
  right->addWidget(Bkaisi, 3, 1);
  right->addWidget(new QLabel(QStringLiteral("処理結果ログ："), central), 4, 0);
  right->addWidget(CBkekka, 4, 1);
  right->addWidget(BsaveLog, 5, 1);
  right->addWidget(new QLabel(QStringLiteral("選択した書誌を含むファイルブロックを指定した場所にバックアップします。"), central), 6, 0, 1, 2);
  right->addWidget(BsyosiBK, 7, 1);
  // Row 8 takes the spare height and pushes BBclose to the foot. The gap between BsyosiBK in row 7
  // and BBclose in row 9 is where PlaceBesideList puts its panels.
  right->setRowStretch(8, 1);
  right->addWidget(BBclose, 9, 1);

  Lhaita = NamedLabel(QString(), "Lhaita", this);
  Llastzn = NamedLabel(QStringLiteral("最終登録番号："), "Llastzn", this);
  Lidhttp = NamedLabel(QStringLiteral("◆"), "Lidhttp", this);
  statusBar()->addPermanentWidget(Llastzn);
  statusBar()->addPermanentWidget(Lhaita);
  statusBar()->addPermanentWidget(Lidhttp);

  connect(CLBznum, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // itemChanged also fires when code fills or ticks the list; without this guard, filling would
    // write back into the targets it is reading from.
    if (filling_) return;
    // The row number is used as the index into program_.targets, so list and targets must have the
    // same entries in the same order.
    program_.targets.SetTicked(CLBznum->row(item), item->checkState() == Qt::Checked);
    CLBznumClickCheck();
  });
  connect(CLBznum, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { CLBznumClick(CLBznum->row(item)); });
  connect(Lselall, &ui::ClickLabel::clicked, this, &TMainForm::LselallClick);
  connect(Lcanall, &ui::ClickLabel::clicked, this, &TMainForm::LcanallClick);
  connect(LdelSel, &ui::ClickLabel::clicked, this, &TMainForm::LdelSelClick);
  connect(BkobetuH, &QPushButton::clicked, this, &TMainForm::BkobetuHClick);
  connect(Bkaisi, &QPushButton::clicked, this, &TMainForm::BkaisiClick);
  connect(BsaveLog, &QPushButton::clicked, this, &TMainForm::BsaveLogClick);
  connect(BsyosiBK, &QPushButton::clicked, this, &TMainForm::BsyosiBKClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
}

// Needs frame_, but not the dialogs: the actions look up their pointers when triggered, so the
// menus can be built before FormCreate.
void TMainForm::BuildMenus() {
  QMenu* n1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  N31 = n1->addAction(QStringLiteral("一括書誌修正の端末設定"), this, &TMainForm::N31Click);
  N8 = n1->addAction(QStringLiteral("インデックス設定"), this, &TMainForm::N8Click);
  N22 = n1->addAction(QStringLiteral("・インデックス再構築"), this, &TMainForm::N22Click);
  n1->addSeparator();
  N2 = n1->addAction(QStringLiteral("このメニューを終了する"), this, &QWidget::close);
  N3 = menuBar()->addAction(QStringLiteral("修正資料追加"), this, &TMainForm::N3Click);
  N4 = menuBar()->addAction(QStringLiteral("修正書誌設定"), this, &TMainForm::N4Click);
  N10 = menuBar()->addAction(QStringLiteral("個別書誌修正"), this, &TMainForm::N10Click);
  N9 = menuBar()->addAction(QStringLiteral("ファイルを使用して修正"), this, &TMainForm::N9Click);
  QMenu* n6 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N6");
  // Created as a child of the menu but not added to it here; the frame receives it through
  // AddHelpItems below.
  N5 = new QAction(QStringLiteral("このメニューについて"), n6);
  connect(N5, &QAction::triggered, this, [this] { HelpDialog->Open(); });
  N14 = new QAction(QStringLiteral("このメニューの更新情報"), n6);
  connect(N14, &QAction::triggered, this, [this] { ShowBesideList(Pkousinrireki); });
  // Has to run before the lookup of N12 below, which searches the children of n6 by object name.
  frame_->AddHelpItems(n6, {N5, N14});
  // The frame's window-state items are N12 "オリジナルに戻す" and N13 "終了時の状態を保存"; this program's
  // versions also forget the dialog's state.
  N12 = n6->findChild<QAction*>(QStringLiteral("N12"));
  N13 = frame_->rememberItem();
}

// Reads settings and tables, then fills the controls. A failed settings read sets startStatus and
// returns: 3 for the school settings, 4 or 5 for the form of the registration number, 6 for a
// missing system settings file. The dialogs do not exist after such a return. FormActivate closes
// the window for a status above 0, and FormCloseQuery acts on 6.
void TMainForm::FormCreate(const QString& argument) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 1920 by 1080 is assumed.
  screenWidth_ = screen ? screen->size().width() : 1920;
  screenHeight_ = screen ? screen->size().height() : 1080;
  program_.startMode = StartModeOf(argument);
  frame::Session& s = program_.session;
  // The terminal number first: the frame's start adds the launch record under it.
  QString tanMessage;
  const int tanRead = ReadIkkatuTerminalSettings(s, program_.terminal, &tanMessage);
  // Start line, build check, launch record and the window state through the frame.
  if (!frame_->FormCreate()) return;
  if (correction::ReadIkkatuSchoolSettings(program_.settings) != 0) {
    IkkatuLog(s, 1, QStringLiteral("107003"), QStringLiteral("学校設定データ不在！"));
    program_.startStatus = 3;
    return;
  }
  QString message;
  const int rc = correction::ReadIkkatuSystemSettings(program_.settings, &message);
  // These two codes are tested before the general rc < 0 below, which would otherwise take them
  // too: -2 becomes status 4, -3 becomes 5, and any other negative result 6.
  if (rc == -2 || rc == -3) {
    ui::ShowMessage(this, message);
    IkkatuLog(s, 1, rc == -2 ? QStringLiteral("107004") : QStringLiteral("107005"),
              QStringLiteral("蔵書登録番号の形式が不正です！"), QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"));
    program_.startStatus = rc == -2 ? 4 : 5;
    return;
  }
  if (rc < 0) {
    IkkatuLog(s, 1, QStringLiteral("107006"), QStringLiteral("システム設定ファイル不在エラー！"),
              QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"));
    ui::ShowMessage(this, QStringLiteral("システム設定ファイルが見つかりません！\n｛システム設定｝メニューを起動します。"));
    // The message announces the system settings program; FormCloseQuery starts it when it finds
    // this status.
    program_.startStatus = 6;
    return;
  }
  // The session gets its own copy of the lock settings; FormActivate takes the lock text from
  // there.
  s.lockMode = program_.settings.lockMode;
  s.lockWait = program_.settings.lockRetry;
  Lhaitaexp->setVisible(s.lockMode > 0);
  program_.LoadTaxRate();
  program_.today = correction::MakeTodayDateTexts(platform::Today());
  program_.LoadTables();
  // Failing to read the terminal settings does not stop the start; the message has been held back
  // until the required settings were read.
  if (tanRead != 0) ui::ShowMessage(this, tanMessage);
  store::EbaseRecord ebase;
  // If the record cannot be read, the label keeps its caption without a number.
  if (store::ReadEbase(ebase) >= 0) Llastzn->setText(QStringLiteral("最終登録番号：") + QString::number(ebase.lastMaterialNumber));
  program_.PrepareEditor();
  // Needs the tables and the tax rate loaded above. A negative savedTaxRate gives 0 as the default
  // rate.
  program_.fixed = DefaultFixedValues(program_.mise, program_.siryou, program_.syubetu, program_.himoku,
                                      program_.tana, program_.betu, program_.kyouka,
                                      program_.savedTaxRate >= 0 ? program_.savedTaxRate : 0);
  // The panels' lists and values.
  auto fill = [](QComboBox* c, const store::ListField& l) {
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(l.items);
    // addItems selects the first entry of an empty box, so the wanted index is set after it, and
    // the text last because a change of index replaces it.
    c->setCurrentIndex(l.itemIndex);
    if (c->isEditable()) c->setEditText(l.text);
  };
  FixedValues& f = program_.fixed;
  fill(CBmise, f.CBmise);
  fill(CBwsiki, f.CBwsiki);
  fill(CBzsiki, f.CBzsiki);
  fill(CBsiryou, f.CBsiryou);
  fill(CBsyubetu, f.CBsyubetu);
  fill(CBhimoku, f.CBhimoku);
  fill(CBtana, f.CBtana);
  fill(CBbetu, f.CBbetu);
  fill(CBkyouka, f.CBkyouka);
  fill(CBkinka, f.CBkinka);
  {
    // Both are blocked so that neither writes into the other through the coupling made in
    // BuildFixedPanel. Text that is not a whole number gives 0 in the spin box.
    const QSignalBlocker b1(UDzei), b2(Eszei);
    Eszei->setText(f.Eszei);
    UDzei->setValue(f.Eszei.toInt());
  }
  ShowSwitches();
  // Created at the end, when the controls of the window behind *this are built and filled. The
  // window is the parent of both dialogs and deletes them.
  KobetuDialog = new TKobetuDialog(*this, this);
  HelpDialog = new THelpDialog(this);
}

// Activation comes each time the window gets the focus, but the work below belongs to the first
// time; activated_ stops the repeats.
void TMainForm::FormActivate() {
  if (activated_) return;
  activated_ = true;
  if (!targetsLoaded_) {
    // FormCreate runs inside the constructor and can merely record a failure; the window is closed
    // here, at its first activation.
    if (program_.startStatus > 0) {
      close();
      return;
    }
    const int mode = program_.startMode;
    if (mode >= 1 && mode <= 4) {
      QString message;
      // A message does not end the start: it is shown, and the list appears with whatever was
      // loaded.
      program_.targets.LoadCorrectionTargets(kHumeiSyosiHandoffPath, &message);
      if (!message.isEmpty()) ui::ShowMessage(this, message);
      Lkoumoku->setText(HeadingOfMode(mode));
      ShowTargets();
      LdataN->setText(QStringLiteral("データ数：") + QString::number(program_.targets.size()));
      LsyuuseiN->setText(QStringLiteral("選択数：") + QString::number(program_.targets.size()));
      targetsLoaded_ = true;
      // The start mode decides which item is ticked in advance: 1 the receipt date, 2 the
      // classification, 3 the bookshop, 4 the expense item. Mode 2, for example, ticks CBchBun,
      // and CBchMiseClick then enables Pbun.
      QCheckBox* box = mode == 1 ? CBchUkey : mode == 2 ? CBchBun : mode == 3 ? CBchMise : CBchHimo;
      box->setChecked(true);
      CBchMiseClick();
    }
  }
  Pikkatu->move(88, 8);
  // The fixed-value panel stands over the target list and leaves the run and log buttons beside it uncovered.
  Pkobetukan->move(8, 98);
  // Comes after the moves, because it measures the panels where they now stand.
  KeepListUnderPanels();
  // Without a start mode there are no targets yet, so the panel for entering numbers opens first;
  // otherwise the list is there and the fixed values are asked for.
  if (program_.startMode < 1) {
    Lsetumei->setText(QStringLiteral("一括修正する資料を指定して下さい。"));
    Pkobetukan->hide();
    ShowBesideList(PznumSet);
    Estznum->setFocus();
  } else {
    Lsetumei->setText(QStringLiteral("一括修正する個別館データを指定して下さい。"));
    Pkobetukan->show();
    Pkobetukan->raise();
    PznumSet->hide();
  }
  const QString lock = frame::LockStatusText(program_.session.lockMode);
  Lhaita->setText(lock);
  Lhaita->setVisible(!lock.isEmpty());
  frame_->FormActivate();
}

// Does the closing work and lets every close go ahead, since it returns true on its only path.
bool TMainForm::FormCloseQuery() {
  if (driveSelector) delete driveSelector;
  // Missing if FormCreate stopped early, hence the test.
  if (HelpDialog) HelpDialog->close();
  frame_->FormClose();
  // Comes after the frame's closing work, so the settings program starts when this one has
  // finished its own.
  if (program_.startStatus == 6) platform::StartProgram(QStringLiteral("lx4sysset"), QStringLiteral("z"), platform::StartKind::InPlace);
  return true;
}

void TMainForm::N22Click() {
  // The session is closed before the index program is started, so the two do not overlap.
  frame::CloseProgramSession(program_.session, IkkatuProgramInfo());
  platform::StartProgram(QStringLiteral("lx4mkindex"), QStringLiteral("107"), platform::StartKind::InPlace);
}

void TMainForm::N10Click() { KobetuDialog->ShowForNumber(); }

void TMainForm::N12Click() { frame_->N33Click(); }
void TMainForm::N13Click() { frame_->N34Click(); }

// The settings, fixed-value and file panels float over the target list, the window's working field, which
// shows again when they close; the column beside the list stays free for the run, the log and the backup.
void TMainForm::MarkPanelsOverTheList() {
  const QStringList list = {QStringLiteral("CLBznum")};
  // Pikkatu names the heading labels too, because FormActivate moves it to y = 8, up among them.
  ui::MarkLiesOver(Pikkatu, list + QStringList{QStringLiteral("Lkoumoku"), QStringLiteral("Lsetumei"), QStringLiteral("Lhaitaexp")});
  ui::MarkLiesOver(Ptextfile, list);
  ui::MarkLiesOver(Pkobetukan, list);
  for (QWidget* row : {Pukey, Pssyu, Pusyu, Phimoku, Pmise, Pzei, Ptana, Pbetu, Pkyou, Pbun, Pkinka}) ui::MarkLiesOver(row, list);
}

// The target list is never smaller than the panels that stand over it: a window made or restored narrower
// than it opens keeps them over the list alone, clear of the column beside it and of the counts below.
void TMainForm::KeepListUnderPanels() {
  // Forces pending layout work now; otherwise the list's geometry could still be the one from
  // before the panels were built or the window resized.
  centralWidget()->layout()->activate();
  QRect over;
  // Starts from an empty rectangle, which takes on the first panel's. Hidden panels count too, as
  // geometry() does not depend on visibility.
  for (QWidget* p : {Pikkatu, Pkobetukan, Ptextfile}) over |= p->geometry();
  const QRect list = CLBznum->geometry();
  // right() and bottom() name the last pixel inside, hence the + 1. If Pkobetukan alone set the
  // bounds, at 8, 98 with 700 by 470, they would be 707 and 567; a list starting at 10, 110 would
  // then need at least 698 by 458.
  CLBznum->setMinimumSize(std::max(0, over.right() - list.left() + 1), std::max(0, over.bottom() - list.top() + 1));
}

// These panels share one place in the side column. A panel added here is hidden when another one
// opens and follows the column on resize.
QList<QWidget*> TMainForm::BesideListPanels() const { return {PznumSet, Pselect, Pkousinrireki, Pmihon, Pbkup, Pnumfilefmt}; }

// Hides the other panels of the column first, so that one at a time is seen, and places the panel
// before showing it so that it does not jump.
void TMainForm::ShowBesideList(QWidget* panel) {
  for (QWidget* w : BesideListPanels())
    if (w != panel) w->hide();
  PlaceBesideList(panel);
  panel->show();
  panel->raise();
}

// Puts the panel into the gap of the side column. The built height is stored at the first call,
// before setGeometry changes it, so repeated calls do not shrink the panel for good.
void TMainForm::PlaceBesideList(QWidget* panel) {
  // The height it was built with, which a short column cuts and a taller one gives back.
  if (!panel->property("lxBuiltHeight").isValid()) panel->setProperty("lxBuiltHeight", panel->height());
  centralWidget()->layout()->activate();
  const QRect column = sideColumn_->geometry();
  const int top = BsyosiBK->geometry().bottom() + 8;
  // Eight pixels stay free above and below. With BsyosiBK ending at 400 and BBclose starting at
  // 640, top is 408 and room is 224, so a panel built 240 high is cut to 224, unless its minimum
  // hint is larger.
  const int room = BBclose->geometry().top() - 8 - top;
  // A window made smaller than it opens leaves the panel its least height, over the foot of the column.
  panel->setGeometry(column.left(), top, column.width(),
                     std::min(panel->property("lxBuiltHeight").toInt(), std::max(room, panel->minimumSizeHint().height())));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A resize can arrive before BuildMain has made the column.
  if (!sideColumn_) return;
  // The panel beside the list keeps to the column as the window takes a new size (a remembered one, a person's).
  for (QWidget* w : BesideListPanels())
    if (w->isVisible()) PlaceBesideList(w);
}

void TMainForm::BuildNotesPanel(QWidget* parent) {
  Pkousinrireki = NamedPanel("Pkousinrireki", parent);
  auto* v = new QVBoxLayout(Pkousinrireki);
  Mrireki = Named(new QPlainTextEdit(Pkousinrireki), "Mrireki");
  Mrireki->setReadOnly(true);
  Mrireki->setPlainText(QStringLiteral(
      "Bld.037 2016/10/21\n"
      "・一括修正は、排他モードが設定されている場合、メイン端末でのみ実行できます。\n"
      "・基本書誌が読み出せない資料は、修正せずに結果ログに記録します。\n"
      "・バックアップ先のフォルダー名は、年月日を８桁で付けます。"));
  LclosePrireki = NamedLink(QStringLiteral("このパネルを閉じる"), "LclosePrireki", Pkousinrireki);
  v->addWidget(Mrireki);
  v->addWidget(LclosePrireki);
  // The height is what PlaceBesideList stores as the built height; the width gives way to that of
  // the column.
  Pkousinrireki->resize(420, 240);
  connect(LclosePrireki, &ui::ClickLabel::clicked, Pkousinrireki, &QWidget::hide);
}

}  // namespace lx::ikkatu

/*
 * Builds the registration window and passes its input to routines that work on the shared
 * program_. They change its state (listed, folderKind, editIndex), and the handlers then redraw
 * from it: OpenedFolder and ShowFolder for the list, ShowEntry and ClearEntry for the entry panel.
 * A row of LBtourokuuser is an index into program_.listed, so the list has to be refilled whenever
 * listed changes. An editIndex of 0 or more means a correction, a negative one a new user.
 * filling_ is set while code, not the user, writes the ID field.
 */
#include "U_kuser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_file.h"
#include "U_help.h"
#include "U_itiran.h"
#include "U_kousin.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/NameRoutines.h"
#include "store/users/SimpleUserList.h"
#include "store/users/UserIds.h"
#include "store/users/UserProgramState.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "windows/users/EntrySteps.h"

namespace lx::kuser {

namespace su = store::users;

namespace {
// Moves the list by `by` scroll bar units and keeps the result between 0 and the smaller of limit
// and the bar's maximum: from 10, a step of -15 gives -5 and so 0. limit must not be negative,
// because std::clamp needs its lower bound not to exceed the upper one.
void Scroll(QListWidget* list, int by, int limit) {
  QScrollBar* bar = list->verticalScrollBar();
  bar->setValue(std::clamp(bar->value() + by, 0, std::min(limit, bar->maximum())));
}
}  // namespace

TMainForm::TMainForm(CKuser& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kKuserCaption);
  resize(760, 560);
  // Taken before anything can resize the window; FormGesture passes it to ZoomWindowOut as the
  // size the window was created with.
  creationSize_ = size();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* top = new QHBoxLayout;
  Lschoolnum = new QLabel(central);
  Lschoolnum->hide();
  Lschoolname = new QLabel(central);
  Lmaxgr = new QLabel(central);
  Lmaxcl = new QLabel(central);
  Lmaxcn = new QLabel(central);
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  top->addWidget(Lschoolname);
  top->addWidget(new QLabel(QStringLiteral("学年数："), central));
  top->addWidget(Lmaxgr);
  top->addWidget(new QLabel(QStringLiteral("クラス数："), central));
  top->addWidget(Lmaxcl);
  top->addWidget(new QLabel(QStringLiteral("座席数："), central));
  top->addWidget(Lmaxcn);
  top->addStretch(1);
  for (QLabel* l : {Lschoolnum, Lhaita, Lhaitawait, Lidhttp}) top->addWidget(l);
  layout->addLayout(top);

  auto* body = new QHBoxLayout;
  // Panel1: the folders and the admission years.
  auto* Panel1 = new QWidget(central);
  auto* p1 = new QVBoxLayout(Panel1);
  p1->addWidget(new QLabel(QStringLiteral("利用者フォルダー："), Panel1));
  LBtouroku = new QListWidget(Panel1);
  p1->addWidget(LBtouroku, 1);
  p1->addWidget(new QLabel(QStringLiteral("入学年度："), Panel1));
  CBnnendo = new QComboBox(Panel1);
  CBnnendo->setEditable(true);
  // Added here so that it stays first: FormCreate appends the admission years behind it.
  CBnnendo->addItem(QStringLiteral("職員"));
  p1->addWidget(CBnnendo);
  body->addWidget(Panel1);

  // Panel2: the registered users.
  auto* Panel2 = new QWidget(central);
  auto* p2 = new QVBoxLayout(Panel2);
  auto* head = new QHBoxLayout;
  Lfdname = new QLabel(Panel2);
  Ltourokunum = new QLabel(Panel2);
  head->addWidget(new QLabel(QStringLiteral("登録者："), Panel2));
  head->addWidget(Lfdname);
  head->addWidget(Ltourokunum);
  head->addStretch(1);
  p2->addLayout(head);
  LBtourokuuser = new QListWidget(Panel2);
  p2->addWidget(LBtourokuuser, 1);
  // Radio buttons exclude each other within one parent widget, so each sort group needs its own
  // panel. Putting both groups in one parent would let a choice for staff clear the one for
  // pupils.
  Psort1 = new QWidget(Panel2);
  auto* s1 = new QHBoxLayout(Psort1);
  s1->addWidget(new QLabel(QStringLiteral("並び順："), Psort1));
  RBsortSid = new QRadioButton(QStringLiteral("ID"), Psort1);
  RBsortSgr = new QRadioButton(QStringLiteral("学年"), Psort1);
  RBsortDnm = new QRadioButton(QStringLiteral("名前"), Psort1);
  RBsortSid->setChecked(true);
  for (QRadioButton* b : {RBsortSid, RBsortSgr, RBsortDnm}) s1->addWidget(b);
  Psort2 = new QWidget(Panel2);
  auto* s2 = new QHBoxLayout(Psort2);
  s2->addWidget(new QLabel(QStringLiteral("並び順："), Psort2));
  RBsortTid = new QRadioButton(QStringLiteral("ID"), Psort2);
  RBsortTsz = new QRadioButton(QStringLiteral("所属"), Psort2);
  RBsortTnm = new QRadioButton(QStringLiteral("名前"), Psort2);
  RBsortTid->setChecked(true);
  for (QRadioButton* b : {RBsortTid, RBsortTsz, RBsortTnm}) s2->addWidget(b);
  Psort2->hide();
  p2->addWidget(Psort1);
  p2->addWidget(Psort2);
  body->addWidget(Panel2, 1);

  // The entry panel.
  Pentry = new QGroupBox(QStringLiteral("利用者の登録・修正"), central);
  auto* pe = new QGridLayout(Pentry);
  Bnewuser = new QPushButton(QStringLiteral("新規IDを発行"), Pentry);
  Eid = new QLineEdit(Pentry);
  CBgakunen = new QComboBox(Pentry);
  Ekumi = new QLineEdit(Pentry);
  Eseki = new QLineEdit(Pentry);
  Ename = new QLineEdit(Pentry);
  CBstate = new QComboBox(Pentry);
  CBstate->addItems(kStateItems);
  Psyozoku = new QWidget(Pentry);
  auto* ps = new QHBoxLayout(Psyozoku);
  ps->setContentsMargins(0, 0, 0, 0);
  ps->addWidget(new QLabel(QStringLiteral("所属："), Psyozoku));
  CBsyozoku = new QComboBox(Psyozoku);
  ps->addWidget(CBsyozoku, 1);
  Psyozoku->hide();
  Lclname = new QLabel(QStringLiteral("組名："), Pentry);
  CBclname = new QComboBox(Pentry);
  Bsetclass = new QPushButton(QStringLiteral("設定"), Pentry);
  Lclname->hide();
  CBclname->hide();
  Bsetclass->hide();
  CBrenzoku = new QCheckBox(QStringLiteral("連続して処理する"), Pentry);
  Badd = new QPushButton(QStringLiteral("更新･登録"), Pentry);
  Bcan = new QPushButton(QStringLiteral("中止"), Pentry);
  Lfilename = new QLabel(Pentry);
  // The last widget placed in a grid row carries the row++, so a widget added to a row belongs
  // before that call.
  int row = 0;
  pe->addWidget(Bnewuser, row, 0);
  pe->addWidget(new QLabel(QStringLiteral("ID："), Pentry), row, 1);
  pe->addWidget(Eid, row++, 2, 1, 3);
  pe->addWidget(new QLabel(QStringLiteral("学年："), Pentry), row, 0);
  pe->addWidget(CBgakunen, row, 1);
  pe->addWidget(new QLabel(QStringLiteral("組："), Pentry), row, 2);
  pe->addWidget(Ekumi, row, 3);
  pe->addWidget(new QLabel(QStringLiteral("席："), Pentry), row, 4);
  pe->addWidget(Eseki, row++, 5);
  pe->addWidget(Lclname, row, 0);
  pe->addWidget(CBclname, row, 1, 1, 2);
  pe->addWidget(Bsetclass, row++, 3);
  pe->addWidget(Psyozoku, row++, 0, 1, 6);
  pe->addWidget(new QLabel(QStringLiteral("氏名："), Pentry), row, 0);
  pe->addWidget(Ename, row, 1, 1, 3);
  pe->addWidget(new QLabel(QStringLiteral("状態："), Pentry), row, 4);
  pe->addWidget(CBstate, row++, 5);
  pe->addWidget(CBrenzoku, row, 0, 1, 2);
  pe->addWidget(Badd, row, 3);
  pe->addWidget(Bcan, row++, 4);
  pe->addWidget(Lfilename, row++, 0, 1, 6);
  Bitiran = new QPushButton(QStringLiteral("一覧を表示"), Pentry);
  pe->addWidget(Bitiran, row, 5);
  body->addWidget(Pentry, 1);
  layout->addLayout(body, 1);

  Psetumei = new QGroupBox(QStringLiteral("利用者バーコードについて"), central);
  const userforms::ExplanationControls explanation = userforms::BuildExplanationPanel(Psetumei);
  Lbmode = explanation.Lbmode;
  CBexpnoagain = explanation.CBexpnoagain;
  Bcloseexp = explanation.Bcloseexp;
  layout->addWidget(Psetumei);
  Pbmode = new QGroupBox(QStringLiteral("現在のバーコードモード"), central);
  auto* pb = new QHBoxLayout(Pbmode);
  Lbmode2 = new QLabel(Pbmode);
  pb->addWidget(Lbmode2, 1);
  auto* Lpbmode = new QPushButton(QStringLiteral("閉じる"), Pbmode);
  pb->addWidget(Lpbmode);
  Pbmode->hide();
  layout->addWidget(Pbmode);
  Pprireki = new QGroupBox(QStringLiteral("このメニューの更新情報"), central);
  auto* pr = new QVBoxLayout(Pprireki);
  auto* Mprireki = new QLabel(QStringLiteral("Bld.042 2016/10/17　ファイルを利用した在校生の更新、登録者一覧の書式印刷に対応しました。"),
                              Pprireki);
  Mprireki->setWordWrap(true);
  pr->addWidget(Mprireki);
  auto* LclosePrireki = new QPushButton(QStringLiteral("閉じる"), Pprireki);
  pr->addWidget(LclosePrireki);
  Pprireki->hide();
  layout->addWidget(Pprireki);
  setCentralWidget(central);
  statusBar();

  // Menus.
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  N13 = N1->addAction(QStringLiteral("利用者一覧を表示"));
  connect(N13, &QAction::triggered, this, [this] { BitiranClick(false); });
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ファイルを利用して登録")), "N3"), &QAction::triggered, this, &TMainForm::N3Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ファイルを利用して更新")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  // Has to be created before the help menu, whose actions connect to its slots, and after the
  // three labels that AttachLabels receives.
  frame_ = new frame::ProgramFrame(this, program_.session, KuserProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  QMenu* N4 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N4");
  connect(ui::Named(N4->addAction(QStringLiteral("このメニューについて")), "N5"), &QAction::triggered, this, [this] { N5Click(0); });
  connect(ui::Named(N4->addAction(QStringLiteral("ホームページのマニュアルを見る")), "N6"), &QAction::triggered, frame_,
          &frame::ProgramFrame::Web1Click);
  connect(ui::Named(N4->addAction(QStringLiteral("利用者バーコードについて")), "N10"), &QAction::triggered, Psetumei, &QWidget::show);
  QMenu* window = N4->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  window->setObjectName(QStringLiteral("Mwindow"));
  N15 = window->addAction(QStringLiteral("終了時の状態を保存"));
  N15->setCheckable(true);
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  connect(ui::Named(window->addAction(QStringLiteral("オリジナルに戻す")), "N14"), &QAction::triggered, this, [this] {
    frame_->N33Click();
    N15->setChecked(false);
  });
  connect(ui::Named(N4->addAction(QStringLiteral("このメニューの最新版をダウンロードする")), "N17"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  connect(ui::Named(N4->addAction(QStringLiteral("現在のバーコードモード")), "N19"), &QAction::triggered, Pbmode, &QWidget::show);
  N4->addSeparator();
  connect(ui::Named(N4->addAction(QStringLiteral("このメニューの更新情報")), "N30"), &QAction::triggered, Pprireki, &QWidget::show);
  connect(ui::Named(N4->addAction(QStringLiteral("バージョン情報")), "N8"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  connect(LBtouroku, &QListWidget::currentRowChanged, this, &TMainForm::LBtourokuClick);
  // activated reports a choice made by the user, not setCurrentIndex or setEditText. That is why
  // FormCreate can empty this box and LBtourokuClick can write a year into it without opening a
  // folder a second time.
  connect(CBnnendo, &QComboBox::activated, this, [this] { SelectAdmissionYear(CBnnendo->currentText()); });
  connect(CBnnendo->lineEdit(), &QLineEdit::returnPressed, this, [this] { SelectAdmissionYear(CBnnendo->currentText()); });
  connect(LBtourokuuser, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LBtourokuuserClick(LBtourokuuser->row(item)); });
  const std::initializer_list<std::pair<QRadioButton*, int>> sorts{{RBsortSid, 0}, {RBsortSgr, 1}, {RBsortDnm, 2},
                                                                   {RBsortTid, 0}, {RBsortTsz, 1}, {RBsortTnm, 2}};
  // clicked is not emitted by setChecked, so OpenedFolder can tick the button of the stored order
  // without sorting again. The numbers 0, 1 and 2 have the same meaning as the values OpenedFolder
  // reads from program_.orders.
  for (const auto& [button, order] : sorts)
    connect(button, &QRadioButton::clicked, this, [this, order] { SortClick(order); });
  connect(Bnewuser, &QPushButton::clicked, this, &TMainForm::BnewuserClick);
  connect(Eid, &QLineEdit::textEdited, this, &TMainForm::EidChange);
  connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(Bitiran, &QPushButton::clicked, this, [this] { BitiranClick(true); });
  connect(Ekumi, &QLineEdit::editingFinished, this, &TMainForm::EkumiExit);
  connect(CBclname, &QComboBox::activated, this, &TMainForm::CBclnameClick);
  connect(Bsetclass, &QPushButton::clicked, this, &TMainForm::BsetclassClick);
  connect(CBgakunen, &QComboBox::activated, Ekumi, [this] { Ekumi->setFocus(); });
  connect(CBsyozoku, &QComboBox::activated, Ename, [this] { Ename->setFocus(); });
  // Enter moves to the next field; from the ID and the name to the register button, which it enables.
  connect(Ekumi, &QLineEdit::returnPressed, Eseki, [this] { Eseki->setFocus(); });
  connect(Eseki, &QLineEdit::returnPressed, Ename, [this] { Ename->setFocus(); });
  for (QLineEdit* e : {Eid, Ename})
    connect(e, &QLineEdit::returnPressed, Badd, [this] {
      Badd->setEnabled(true);
      Badd->setFocus();
    });
  connect(Bcloseexp, &QPushButton::clicked, this, &TMainForm::BcloseexpClick);
  connect(Lpbmode, &QPushButton::clicked, Pbmode, &QWidget::hide);
  connect(LclosePrireki, &QPushButton::clicked, Pprireki, &QWidget::hide);

  auto* gestures = new ui::GestureArea(LBtourokuuser, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiUp, ui::sgiDown,
                                                        ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  auto* folderGestures = new ui::GestureArea(LBtouroku, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiUp, ui::sgiDown,
                                                          ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(folderGestures, &ui::GestureArea::Gesture, this, &TMainForm::Panel1Gesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  // Read after FormCreate, because the frame's start and the settings load run there.
  gestures->setActive(program_.session.touchMode == 1);
  folderGestures->setActive(program_.session.touchMode == 1);

  // The dialogs, created once after the main form in the program's order.
  FileDialog = new TFileDialog(*this);
  HelpDialog = new THelpDialog(this);
  ItiranDialog = new TItiranDialog(*this);
  // Must come after FormCreate: the TKousinDialog constructor takes the ID format and the mode
  // items from the program's state, which LoadKuserSettings fills.
  KousinDialog = new TKousinDialog(*this);
  LX_NAME_CONTROLS(Lschoolnum, Lschoolname, Lmaxgr, Lmaxcl, Lmaxcn, Lhaita, Lhaitawait, Lidhttp, Panel1, LBtouroku,
                   CBnnendo, Panel2, Lfdname, Ltourokunum, LBtourokuuser, Psort1, RBsortSid, RBsortSgr, RBsortDnm,
                   Psort2, RBsortTid, RBsortTsz, RBsortTnm, Pentry, Bnewuser, Eid, CBgakunen, Ekumi, Eseki, Ename,
                   CBstate, Psyozoku, CBsyozoku, Lclname, CBclname, Bsetclass, CBrenzoku, Badd, Bcan, Lfilename,
                   Bitiran, Psetumei, Pbmode, Lbmode2, Lpbmode, Pprireki, Mprireki, LclosePrireki, FileDialog,
                   HelpDialog, ItiranDialog, KousinDialog);
  LX_NAME_CONTROLS(N13, N15);
}

// Fills the window from the settings. The two session hooks are set first, so that the frame's
// start and the settings load can already report through this window. If the frame's start returns
// false, the settings are not loaded and the lists stay unfilled, while the constructor still goes
// on to create the dialogs.
void TMainForm::FormCreate() {
  program_.session.lockWaitIndicator = [this](bool on) { Lhaitawait->setText(on ? QStringLiteral("＊") : QString()); };
  program_.session.showMessage = [this](const QString& t) { ui::ShowMessage(this, t); };
  if (!frame_->FormCreate()) return;
  QString message;
  LoadKuserSettings(program_, message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  const su::UserProgramState& s = program_.state;
  Lschoolnum->setText(s.school3);
  Lschoolname->setText(s.schoolName);
  Lmaxgr->setText(QString::number(s.maxGrade));
  Lmaxcl->setText(QString::number(s.classes));
  Lmaxcn->setText(QString::number(s.seats));
  Lbmode->setText(su::UserBarcodeModeLabel(s.idFormat.mode));
  Lbmode2->setText(su::UserBarcodeModeLabel(s.idFormat.mode));
  CBgakunen->addItems(s.gradeChoices);
  CBsyozoku->addItems(s.affiliations);
  CBclname->addItems(s.classNames);
  for (QWidget* w : std::initializer_list<QWidget*>{Lclname, CBclname, Bsetclass}) w->setVisible(!s.classNames.isEmpty());
  LBtouroku->addItems(program_.folderList);
  CBnnendo->addItems(program_.admissionYears);
  // A combo box selects its first item when it is filled from empty, so without this "職員" would
  // look chosen although no folder is open. ClearEntry does the same for the boxes of the entry
  // panel.
  CBnnendo->setCurrentIndex(-1);
  userforms::ApplyExplanationSwitch(Psetumei, CBexpnoagain);
  N15->setChecked(frame_->mainWindowState().remember);
  OpenedFolder(false);
  ClearEntry();
}

void TMainForm::FormActivate() { frame_->FormActivate(); }

// Does the frame's closing work at the moment the window asks whether it may close. The answer is
// true in every case, so the window itself never holds a close back.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Brings the controls in line with program_.folderKind: 1 is a pupils' folder, 2 the staff folder,
// 0 none. The caller must have set that state already. The pupils' sort panel is also the one
// shown when nothing is open. The order stored for the kind picks the button: orders[1] == 1 ticks
// RBsortSgr, 2 ticks RBsortDnm, and other values RBsortSid.
void TMainForm::OpenedFolder(bool opened) {
  for (QWidget* w : std::initializer_list<QWidget*>{Bnewuser, Bitiran, Pentry}) w->setEnabled(opened);
  N13->setEnabled(opened);
  const bool staff = program_.folderKind == 2;
  Psyozoku->setVisible(staff);
  Psort2->setVisible(staff);
  Psort1->setVisible(!staff);
  if (program_.folderKind == 1) {
    (program_.orders[1] == 2 ? RBsortDnm : program_.orders[1] == 1 ? RBsortSgr : RBsortSid)->setChecked(true);
  } else if (staff) {
    (program_.orders[2] == 2 ? RBsortTnm : program_.orders[2] == 1 ? RBsortTsz : RBsortTid)->setChecked(true);
  }
  ShowFolder();
}

// Refills the list in the order of program_.listed, which LBtourokuuserClick relies on when it
// uses the row as an index. The number shown is the size of program_.working, not of listed, and
// it is blank when no folder is open.
void TMainForm::ShowFolder() {
  LBtourokuuser->clear();
  LBtourokuuser->addItems(program_.listed);
  Lfdname->setText(program_.folderName);
  Ltourokunum->setText(program_.folderKind == 0 ? QString() : QString::number(program_.working.size()));
}

// Resets the program's side of the entry first and then the fields. Index -1 leaves the choices
// blank, so CurrentEntry reads an empty grade and affiliation afterwards. Saving stays disabled
// until a user is loaded, a new ID is issued, or Enter is pressed in the ID or name field.
void TMainForm::ClearEntry() {
  ClearUserEntry(program_);
  filling_ = true;
  for (QLineEdit* e : {Eid, Ekumi, Eseki, Ename}) e->clear();
  for (QComboBox* c : {CBgakunen, CBstate, CBsyozoku}) c->setCurrentIndex(-1);
  filling_ = false;
  Lfilename->clear();
  Badd->setText(QStringLiteral("更新･登録"));
  Badd->setEnabled(false);
  Bcan->setEnabled(false);
}

// Shows a loaded user for correction. Just the fields of the open folder's kind are written, so a
// caller that may come from other data clears the entry first, as LBtourokuuserClick does.
void TMainForm::ShowEntry(const EntryFields& e) {
  filling_ = true;
  Eid->setText(e.id);
  if (program_.folderKind == 2) {
    // An index beyond the choices leaves the box blank: with 4 affiliations, index 5 becomes -1.
    // The grade below is treated in the same way.
    CBsyozoku->setCurrentIndex(e.affiliationIndex < CBsyozoku->count() ? e.affiliationIndex : -1);
  } else {
    CBgakunen->setCurrentIndex(e.gradeIndex < CBgakunen->count() ? e.gradeIndex : -1);
    Ekumi->setText(e.className);
    Eseki->setText(e.seat);
  }
  Ename->setText(e.name);
  CBstate->setCurrentIndex(e.stateIndex);
  // Item 2 takes the user's own state text when that is the state loaded; otherwise the standard
  // text is put back, so that the text of the user shown before is not offered for this one.
  CBstate->setItemText(2, e.stateIndex == 2 ? e.stateText : kStateItems[2]);
  filling_ = false;
  Lfilename->setText(program_.targetFile);
  Badd->setText(QStringLiteral("更　新"));
  Badd->setEnabled(true);
  Bcan->setEnabled(true);
}

HandEntry TMainForm::CurrentEntry() const {
  HandEntry e;
  e.id = Eid->text();
  e.grade = CBgakunen->currentText();
  e.className = Ekumi->text();
  e.seat = Eseki->text();
  e.name = Ename->text();
  // With no state chosen, the entry counts as item 1, the same item that BnewuserClick selects for
  // a new user.
  e.stateText = CBstate->currentIndex() < 0 ? kStateItems[1] : CBstate->currentText();
  e.affiliationText = CBsyozoku->currentText();
  return e;
}

void TMainForm::LBtourokuClick(int row) {
  // currentRowChanged passes -1 when the list has no current row, and item(-1) would give a null
  // pointer.
  if (row < 0) return;
  Psetumei->hide();
  ClearEntry();
  const int kind = OpenFolderItem(program_, LBtouroku->item(row)->text());
  // Shows the folder's year in four digits: S17 gives 17 and so 2017.
  if (kind == 1) CBnnendo->setEditText(QString::number(2000 + su::FolderYearText(program_.folderName).toInt()));
  OpenedFolder(kind != 0);
}

// The entry is cleared before the grade is set, since ClearEntry would blank it again. Grades
// count from 1 and the box from 0, so grade 1 selects index 0; a grade of 0 selects nothing.
void TMainForm::SelectAdmissionYear(const QString& text) {
  ClearEntry();
  int grade = 0;
  // The namespace is needed: inside the class the plain name finds this member, which hides the
  // free function.
  const bool opened = kuser::SelectAdmissionYear(program_, text, &grade);
  if (opened && grade > 0) CBgakunen->setCurrentIndex(grade - 1);
  OpenedFolder(opened);
}

// Loads the clicked user for correction. On -1 the entry stays cleared and nothing is said. On
// another nonzero result the fields that were read are shown with a message, but editIndex goes
// back to -1, so the entry is no longer tied to the listed user.
void TMainForm::LBtourokuuserClick(int row) {
  if (row < 0 || row >= program_.listed.size()) return;
  ClearEntry();
  program_.editIndex = row;
  EntryFields e;
  const int result = LoadUserToEntry(program_, program_.listed[row], e);
  if (result == -1) {
    program_.editIndex = -1;
    return;
  }
  ShowEntry(e);
  if (result != 0) {
    program_.editIndex = -1;
    ui::ShowMessage(this, kBadUserDataMessage);
  }
}

void TMainForm::SortClick(int order) {
  SortFolder(program_, order);
  ShowFolder();
}

// The ID is fetched before anything is cleared, so an empty result leaves the present entry as it
// was.
void TMainForm::BnewuserClick() {
  const QString id = NewUserId(program_);
  if (id.isEmpty()) return;
  ClearEntry();
  filling_ = true;
  Eid->setText(id);
  filling_ = false;
  if (program_.folderKind == 1) {
    // Without a grade from the folder, the grade is looked up by the two-digit admission year:
    // 2017 % 100 gives 17. If none is found, the grade stays blank for the user to choose.
    const int g = program_.folderGrade > 0
                      ? program_.folderGrade
                      : su::FindGradeOfAdmissionYear(program_.state, platform::FieldInt(CBnnendo->currentText()) % 100);
    if (g > 0) CBgakunen->setCurrentIndex(g - 1);
  } else {
    CBsyozoku->setFocus();
  }
  CBstate->setCurrentIndex(1);
  Badd->setText(QStringLiteral("追　加"));
  Badd->setEnabled(true);
  Bcan->setEnabled(true);
  Lfilename->setText(program_.folderPath + id);
  if (program_.folderKind == 1) Ekumi->setFocus();
}

// Warns as soon as the text typed matches a taken ID, but does not stop the typing; SaveUserByHand
// makes its own check. A user being corrected is passed over, because that ID is taken by the user
// itself.
void TMainForm::EidChange() {
  if (filling_ || program_.editIndex >= 0) return;
  if (IsUserIdTaken(program_, Eid->text().trimmed())) ui::ShowMessage(this, kTakenIdMessage);
}

// Saves the entry and, in a pupils' folder with CBrenzoku ticked, prepares the next one. After
// 1005170003 is added with seat 5, the fields show 1005170004 and seat 6, with grade and class
// kept and the name empty. A correction moves on to the next listed user instead. Whatever yields
// no next entry, such as the last user of the list, ends in ClearEntry.
void TMainForm::BaddClick() {
  const HandResult r = SaveUserByHand(program_, CurrentEntry());
  if (r.result != 0) {
    // Nothing was written: the entry stays as typed so that it can be saved again.
    ui::ShowMessage(this, r.message);
    return;
  }
  ShowFolder();
  if (program_.folderKind == 1 && CBrenzoku->isChecked()) {
    const QString seat = Eseki->text();
    // Must be read before NextEntryInSeries, which can move editIndex on to the next user.
    const bool wasNew = program_.editIndex < 0;
    const SeriesStep s = NextEntryInSeries(program_, seat);
    if (s.result == 0 && wasNew) {
      filling_ = true;
      Eid->setText(s.id);
      Eseki->setText(s.seat);
      Ename->clear();
      CBstate->setCurrentIndex(1);
      filling_ = false;
      Lfilename->setText(program_.folderPath + s.id);
      Badd->setText(QStringLiteral("登録"));
      // Enter in the ID or name field enables the button again, so a proposed entry is not saved
      // before one of these has been confirmed.
      Badd->setEnabled(false);
      Bcan->setEnabled(true);
      Ename->setFocus();
      return;
    }
    if (s.result == 1 && program_.editIndex >= 0) {
      ShowEntry(s.entry);
      return;
    }
  }
  ClearEntry();
}

void TMainForm::BcanClick() { ClearEntry(); }

// The list is copied first, then the grids are filled from the copy, and the dialog opens last, so
// it starts with the current folder. fromButton affects just the title.
void TMainForm::BitiranClick(bool fromButton) {
  CopyListToDialog(program_);
  FillListGrids(program_, program_.folderKind, 0);
  ItiranDialog->Open(program_.folderKind, ListDialogTitle(program_.folderKind, CBnnendo->currentText(), fromButton));
}

// A class that is not all digits, such as 3A, is emptied when the field is left.
void TMainForm::EkumiExit() { userforms::CheckClassField(Ekumi); }

void TMainForm::CBclnameClick() {
  Ekumi->setText(CBclname->currentText());
  Eseki->setFocus();
}

// Hides the label, the choice and the button itself when EditClassNames returns false, matching
// FormCreate, which hides them when there are no class names.
void TMainForm::BsetclassClick() {
  const bool names = userforms::EditClassNames(program_.state, CBclname);
  for (QWidget* w : std::initializer_list<QWidget*>{Lclname, CBclname, Bsetclass}) w->setVisible(names);
}

void TMainForm::BcloseexpClick() { userforms::CloseExplanationPanel(Psetumei, CBexpnoagain); }

void TMainForm::N3Click() { userforms::ShowDialogOverPanel(Psetumei, FileDialog); }

void TMainForm::N9Click() { userforms::ShowDialogOverPanel(Psetumei, KousinDialog); }

void TMainForm::N5Click(int page) { HelpDialog->ShowPage(page); }

// The action is checkable, so a click on a ticked item would untick it. Saving the window state
// again must leave the tick in place; N14 is the item that removes it.
void TMainForm::N15Click() {
  frame_->N34Click();
  N15->setChecked(true);
}

// The limit 1 << 30 lies far above a list's scroll range, so the bar's own maximum decides. The
// gestures work on the user list; Panel1Gesture sends its other strokes here too, so a check over
// the folders also closes the window.
void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiDown: Scroll(LBtourokuuser, 15, 1 << 30); break;
    case ui::sgiUp: Scroll(LBtourokuuser, -15, 1 << 30); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

// Scrolls the folder list, where the position is also held to 4995: from 4990, a step of 15 stops
// there.
void TMainForm::Panel1Gesture(int gesture) {
  if (gesture == ui::sgiDown) Scroll(LBtouroku, 15, 4995);
  else if (gesture == ui::sgiUp) Scroll(LBtouroku, -15, 4995);
  else FormGesture(gesture);
}

}  // namespace lx::kuser

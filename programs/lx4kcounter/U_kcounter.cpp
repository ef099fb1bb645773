// The simple counter's main window.
#include "U_kcounter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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

#include "circulation/CounterBackup.h"
#include "circulation/ScanCode.h"
#include "windows/counter/DeskCheckList.h"
#include "windows/counter/DeskView.h"
#include "windows/counter/DueDatePanel.h"
#include "windows/counter/HourglassAsker.h"
#include <QSignalBlocker>
#include "windows/counter/TKenvDialog.h"
#include "windows/counter/TKobetuDialog.h"
#include "windows/counter/TMenuPanels.h"
#include "frame/BuildCheck.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LoanCountCheck.h"
#include "store/reservations/CounterUserLookup.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/MessageBox.h"

namespace lx::kcounter {

namespace circ = lx::circulation;
namespace lend = lx::store::lending;

// The order of the steps matters: the controls come first because FormCreate writes into several
// of them, then the frame that FormCreate calls, then FormCreate, and last the calendar panel, the
// menu panels and the dialogs, which work on loaded settings. The closing ShowDesk brings the
// desk's state into the finished window.
TMainForm::TMainForm(CKcounter& program, QWidget* parent) : CounterMainForm(program, parent), program_(program) {
  setWindowTitle(kKcounterCaption);
  resize(program_.designWidth, program_.designHeight);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* root = new QVBoxLayout(central);

  root->addLayout(MakeDateHead(central, QStringLiteral("貸出・返却")));
  for (const QString& note : {kNoReservationNote, kReservationCountNote}) {
    auto* l = new QLabel(note, central);
    l->setStyleSheet(QStringLiteral("color: red"));
    l->setWordWrap(true);
    root->addWidget(l);
  }

  auto* middle = new QHBoxLayout;
  root->addLayout(middle, 1);
  // Pkasiover and PCcounter are used directly below, so this call has to stay ahead of them.
  MakeDeskPages(central, false);
  Pkasiover->setStyleSheet(QStringLiteral("color: red"));
  middle->addWidget(PCcounter, 3);

  // The library's totals, the user's-loans panel and the new-user panel on the right.
  auto* right = new QVBoxLayout;
  middle->addLayout(right, 2);
  auto* totals = new QGridLayout;
  totals->addWidget(new QLabel(QStringLiteral("現在貸出中の資料総数："), central), 0, 0);
  Lckasinum = new QLabel(central);
  totals->addWidget(Lckasinum, 0, 1);
  totals->addWidget(new QLabel(QStringLiteral("本日の貸出資料数："), central), 1, 0);
  Ltkasinum = new QLabel(central);
  totals->addWidget(Ltkasinum, 1, 1);
  totals->addWidget(new QLabel(QStringLiteral("現在の予約資料数："), central), 2, 0);
  Lcyoyakunum = new QLabel(central);
  totals->addWidget(Lcyoyakunum, 2, 1);
  right->addLayout(totals);
  right->addSpacing(40);  // the calendar panel's link

  MakeLoansPanel(central);
  right->addWidget(Pkozinkasi);

  Pmkuser = new QWidget(central);
  auto* mk = new QGridLayout(Pmkuser);
  Lmkusercaption = new QLabel(Pmkuser);
  mk->addWidget(Lmkusercaption, 0, 0, 1, 2);
  Enen = new QLineEdit(Pmkuser);
  Ekumi = new QLineEdit(Pmkuser);
  Eseki = new QLineEdit(Pmkuser);
  CBsyozoku = new QComboBox(Pmkuser);
  Ename = new QLineEdit(Pmkuser);
  Eadrs = new QLineEdit(Pmkuser);
  Erenrakusaki = new QLineEdit(Pmkuser);
  for (QLineEdit* e : {Enen, Ekumi, Eseki, Erenrakusaki}) ui::SetImeMode(e, ui::ImeMode::Off);
  for (QLineEdit* e : {Ename, Eadrs}) ui::SetImeMode(e, ui::ImeMode::Hiragana);
  const std::pair<const char*, QWidget*> rows[] = {{"学年：", Enen},   {"組：", Ekumi},  {"席：", Eseki},
                                                   {"所属：", CBsyozoku}, {"氏名：", Ename}, {"住所：", Eadrs},
                                                   {"連絡先：（電話番号など）", Erenrakusaki}};
  // Row 0 holds the caption across both columns. The label and its field share a row because row
  // is raised by the second addWidget; the seven pairs fill rows 1 to 7, which leaves row at 8 for
  // the two buttons.
  int row = 1;
  for (const auto& [caption, w] : rows) {
    mk->addWidget(new QLabel(QString::fromUtf8(caption), Pmkuser), row, 0);
    mk->addWidget(w, row++, 1);
  }
  Buseradd = new QPushButton(QStringLiteral("登録"), Pmkuser);
  Busercan = new QPushButton(QStringLiteral("登録中止"), Pmkuser);
  mk->addWidget(Buseradd, row, 0);
  mk->addWidget(Busercan, row, 1);
  // The panel stays hidden until ShowDesk finds mkuser.shown set. The same goes for Popac below,
  // which ShowRegistrationPanel opens.
  Pmkuser->hide();
  right->addWidget(Pmkuser);

  Popac = new QWidget(central);
  auto* op = new QGridLayout(Popac);
  op->addWidget(new QLabel(QStringLiteral("未登録書誌の登録："), Popac), 0, 0, 1, 3);
  op->addWidget(new QLabel(QStringLiteral("ISBN(JAN)："), Popac), 1, 0);
  Eisbn = new QLineEdit(Popac);
  ui::SetImeMode(Eisbn, ui::ImeMode::Off);
  op->addWidget(Eisbn, 1, 1, 1, 2);
  op->addWidget(new QLabel(QStringLiteral("購入書店："), Popac), 2, 0);
  CBmise = new QComboBox(Popac);
  CBmise->setEditable(true);
  op->addWidget(CBmise, 2, 1, 1, 2);
  op->addWidget(new QLabel(QStringLiteral("受入年月日："), Popac), 3, 0);
  Eukey = new QLineEdit(Popac);
  ui::SetImeMode(Eukey, ui::ImeMode::Off);
  op->addWidget(Eukey, 3, 1);
  Btoday = new QPushButton(QStringLiteral("今日"), Popac);
  op->addWidget(Btoday, 3, 2);
  Bkobetukan = new QPushButton(QStringLiteral("個別館データを表示"), Popac);
  Bisbncan = new QPushButton(QStringLiteral("検索中止"), Popac);
  Bsyosican = new QPushButton(QStringLiteral("登録中止"), Popac);
  op->addWidget(Bkobetukan, 4, 0);
  op->addWidget(Bisbncan, 4, 1);
  op->addWidget(Bsyosican, 4, 2);
  Popac->hide();
  right->addWidget(Popac);
  // The floating panels are dragged with the left mouse button.
  for (QWidget* panel : {Pmkuser, Popac, Pkozinkasi}) ui::DragWithMouse(panel);
  right->addStretch();

  auto* status = new QHBoxLayout;
  Ltimer = new QLabel(kTimerIdleMark, central);
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Label61 = new QLabel(QStringLiteral("カウンター設定："), central);
  auto* label61 = Label61;
  LsintyakuOK = new QLabel(QStringLiteral("新着追加=OK"), central);
  LmitourokuOK = new QLabel(central);
  LopacOK = new QLabel(central);
  Lopacmode = new QLabel(central);
  Lkasidir = new QLabel(QStringLiteral("*"), central);
  Lkasidir->setToolTip(QStringLiteral("貸出記録の保存場所を、全てLXBASEGYOフォルダーに変更済み"));
  Lkasidir->hide();
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(QStringLiteral("＊"), central);
  Lhaitawait->hide();
  IMGtoutch1 = new QLabel(QStringLiteral("←→"), central);
  IMGtoutch1->hide();
  for (QLabel* l : {Ltimer, Lidhttp, label61, LsintyakuOK, LmitourokuOK, LopacOK, Lopacmode, Lkasidir, Lhaita,
                    Lhaitawait, IMGtoutch1})
    status->addWidget(l);
  status->addStretch();
  root->addLayout(status);
  statusBar();

  // Adds a menu entry and connects it to a member function of this window. The action is returned
  // so that the caller can give it an object name in the same statement.
  const auto item = [this](QMenu* menu, const QString& caption, auto handler) {
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  QMenu* n1 = menuBar()->addMenu(QStringLiteral("メニュー"));
  n1->setObjectName(QStringLiteral("N1"));
  ui::Named(item(n1, QStringLiteral("貸出条件の設定"), &TMainForm::N13Click), "N13");
  ui::Named(item(n1, QStringLiteral("個別館書誌"), &TMainForm::N15Click), "N15");
  // This entry is connected near the end of the constructor, because its receiver MenuPanels does
  // not exist yet. N33 waits for the same reason, and N5, N26 and N7 wait for frame_.
  QAction* n8 = n1->addAction(QStringLiteral("バーコードの桁数"));
  n8->setObjectName(QStringLiteral("N8"));
  n1->addSeparator();
  ui::Named(item(n1, QStringLiteral("貸出予約状況の検査"), &TMainForm::N22Click), "N22");
  n1->addSeparator();
  ui::Named(item(n1, QStringLiteral("・簡単貸出状況"), &TMainForm::N17Click), "N17");
  ui::Named(item(n1, QStringLiteral("・簡単利用者管理"), &TMainForm::N18Click), "N18");
  ui::Named(item(n1, QStringLiteral("・バーコード印刷"), &TMainForm::N20Click), "N20");
  n1->addSeparator();
  connect(ui::Named(n1->addAction(QStringLiteral("このメニューを終了する")), "N3"), &QAction::triggered, this, &TMainForm::close);
  QAction* n10 = AddKeyItem(QStringLiteral("貸出&･f1"), "N10", Qt::Key_F1);
  QAction* n11 = AddKeyItem(QStringLiteral("返却&･f2"), "N11", Qt::Key_F2);
  QAction* n14 = AddKeyItem(QStringLiteral("処理確定&･f5"), "N14", Qt::Key_F5);
  QAction* n16 = AddKeyItem(QStringLiteral("処理中止&･f8"), "N16", Qt::Key_F8);
  const auto [help, n5, n21] = AddHelpMenuHead();
  QMenu* n25 = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  n25->setObjectName(QStringLiteral("N25"));
  QAction* n26 = n25->addAction(QStringLiteral("オリジナルに戻す"));
  n26->setObjectName(QStringLiteral("N26"));
  N27 = n25->addAction(QStringLiteral("終了時の状態を保存"));
  N27->setCheckable(true);
  help->addSeparator();
  ui::Named(item(help, QStringLiteral("LXBASEデータのバックアップ"), &TMainForm::N28Click), "N28");
  QAction* n33 = help->addAction(QStringLiteral("このメニューの更新履歴"));
  n33->setObjectName(QStringLiteral("N33"));
  QAction* n7 = help->addAction(QStringLiteral("バージョン情報"));
  n7->setObjectName(QStringLiteral("N7"));

  // The frame has to exist before the connections below and before FormCreate, which starts it and
  // reads the remembered window state from it.
  frame_ = new frame::ProgramFrame(this, program_.session, KcounterProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  connect(n5, &QAction::triggered, frame_, &frame::ProgramFrame::Web1Click);
  connect(n21, &QAction::triggered, this, &TMainForm::N21Click);
  connect(n7, &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);
  // "オリジナルに戻す" deletes the files of all three windows; "終了時の状態を保存" saves the main window now.
  connect(n26, &QAction::triggered, this, [this] {
    frame_->N33Click();
    program_.rememberWindowState = false;
    N27->setChecked(false);
  });
  // Qt flips a checkable action before it emits triggered, so a second click would take the mark
  // away. Setting it to true keeps the mark on, and setChecked does not emit triggered, so the
  // handler is not entered again. The mark is taken off through N26.
  connect(N27, &QAction::triggered, this, [this] {
    frame_->N34Click();
    program_.rememberWindowState = true;
    N27->setChecked(true);
  });
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.rememberWindowState = false; });

  ConnectDeskControls();
  // Enter in these five fields is handled in eventFilter, which tells them apart by their pointer.
  // A field added here also needs its branch there, or its keys just pass through.
  for (QLineEdit* e : {Ekasiuserbar, Ekasisiryoubar, Ehensiryoubar, Eisbn, Eukey}) e->installEventFilter(this);
  connect(Bisbncan, &QPushButton::clicked, this, &TMainForm::BisbncanClick);
  connect(Bsyosican, &QPushButton::clicked, this, &TMainForm::BsyosicanClick);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(Bkobetukan, &QPushButton::clicked, this, &TMainForm::BkobetukanClick);
  connect(CBmise, &QComboBox::activated, this, &TMainForm::CBmiseClick);
  // A QLabel has no clicked signal, so the click is caught as a mouse release in eventFilter.
  label61->installEventFilter(this);
  connect(Buseradd, &QPushButton::clicked, this, &TMainForm::BuseraddClick);
  connect(Busercan, &QPushButton::clicked, this, &TMainForm::BusercanClick);
  connect(n10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(n11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(n14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(n16, &QAction::triggered, this, &TMainForm::N16Click);

  const std::pair<QWidget*, const char*> named[] = {
      {Enen, "Enen"},         {Ekumi, "Ekumi"},       {Eseki, "Eseki"},   {Ename, "Ename"},
      {Buseradd, "Buseradd"}, {Busercan, "Busercan"}, {Eisbn, "Eisbn"},   {Bisbncan, "Bisbncan"},
      {Bsyosican, "Bsyosican"},
  };
  for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
  // FormCreate may return early when the start is refused. The constructor still runs to its end,
  // so what follows must also work with started_ false and settings that were not loaded.
  FormCreate();
  DueDatePanel = new counterwindow::TDueDatePanel(program_, central);
  // The calendar panel stands at the right end of the top line, where closed it shows only its link; opened,
  // it stands under the three totals, so that it covers neither them nor the red notice.
  DueDatePanel->openBelow = Lcyoyakunum;
  connect(DueDatePanel, &counterwindow::TDueDatePanel::DueDatePicked, this, &TMainForm::ShowDesk);
  // links is filled before TMenuPanels receives it. The callbacks in it use DueDatePanel and the
  // desk fields, which exist by this point.
  links.simpleEdition = true;
  links.kenvWindowStateName = QStringLiteral("lxz_kcounter_2");
  links.kobetuWindowStateName = QStringLiteral("lxz_kcounter_3");
  links.kenvClosed = [this] { DueDatePanel->ShowToday(); };
  // Puts the focus where the next scan is expected: the return field on the return page, otherwise
  // the user field while it is empty and the item field once it holds text.
  links.barcodePanelClosed = [this] {
    if (program_.desk.page == circ::kPageReturn) Ehensiryoubar->setFocus();
    else (Ekasiuserbar->text().isEmpty() ? Ekasiuserbar : Ekasisiryoubar)->setFocus();
  };
  MenuPanels = new counterwindow::TMenuPanels(program_, links, this, central, UpdateHistoryText());
  MenuPanels->ShowBarcodeSettings();
  connect(n8, &QAction::triggered, MenuPanels, &counterwindow::TMenuPanels::N8Click);
  connect(n33, &QAction::triggered, MenuPanels, &counterwindow::TMenuPanels::N33Click);
  MakeSettingsDialogs();
  MakeGestureArea(program_.session.touchMode == 1);
  ShowDesk();
  LX_NAME_CONTROLS(Lckasinum, Ltkasinum, Lcyoyakunum, Pmkuser, Lmkusercaption, CBsyozoku, Eadrs, Erenrakusaki, Popac,
                   CBmise, Eukey, Btoday, Bkobetukan, Ltimer, Lidhttp, Label61, LsintyakuOK, LmitourokuOK, LopacOK,
                   Lopacmode, Lkasidir, Lhaita, Lhaitawait, IMGtoutch1);
  LX_NAME_CONTROLS(N27);
}

// Loads the settings in stages, each building on the one before, and sets started_ on the last
// line. Any return before that leaves it false, and then FormActivate does nothing and
// FormCloseQuery closes without calling CloseCounter.
void TMainForm::FormCreate() {
  CKcounter& p = program_;
  QString created;
  circ::LoadCounterTerminalSettings(p, created);
  if (!created.isEmpty()) ui::ShowMessage(this, created);
  LsintyakuOK->setText(p.LsintyakuOK);
  circ::ReadLogSettingsAtCounter(p.session, kKcounterProgramCode);
  if (!frame_->FormCreate()) return;
  p.rememberWindowState = frame_->mainWindowState().remember;
  N27->setChecked(p.rememberWindowState);
  // Gathers the arguments that both refusals share. It does not end FormCreate, so each caller has
  // to return after it.
  const auto refuse = [&](const QString& event, const QString& detail, const QString& text, const QString& settings) {
    counterwindow::RefuseCounterStart(this, p.session, kKcounterProgramCode, kKcounterCaption, event, detail, text,
                                      settings);
  };
  if (circ::ReadSchoolSettingsAtCounter(p) != 0) {
    refuse(QStringLiteral("602002"), QStringLiteral("学校設定ファイル不在"), kSchoolSettingsMissingText,
           QStringLiteral("lx4school"));
    return;
  }
  QString refusal;
  // Two messages can follow one failure: the specific text in refusal, if there is one, and then
  // the general refusal for the missing system settings.
  if (circ::LoadCounterSettings(p, refusal, true) != 0) {
    if (!refusal.isEmpty()) ui::ShowMessage(this, refusal);
    refuse(QStringLiteral("602003"), QStringLiteral("システム設定ファイル不在"), kSystemSettingsMissingText,
           QStringLiteral("lx4sysset"));
    return;
  }
  // A place a desk registration of a killed counter of this PC still held is given back.
  circ::GiveBackDeskPlacesOfEndedCounters(p.session);
  p.Lopacmode = LookupModeText(p.webLookupDepth);
  Lopacmode->setText(p.Lopacmode);
  IMGtoutch1->setVisible(p.session.touchMode == 1);
  counterwindow::ShowTodayLabels(Ltmonth, Ltday, Ltweek);
  // The lending root, the folders, the conditions, the calendar, the totals and the count check.
  p.start = lend::StartCounterLending(p.lending, lend::LoanCountLog::SimpleCounter);
  // rootMoved is read after StartCounterLending, which sets up the lending data the flag belongs
  // to.
  Lkasidir->setVisible(p.lending.rootMoved);
  p.affiliations = store::reservations::LoadCounterAffiliations();
  // With no affiliations the combo box gets one placeholder row while p.affiliations stays empty.
  // TakeNewUserPanel passes on the row number, so index 0 can then arrive with no list entry
  // behind it.
  CBsyozoku->addItems(p.affiliations.isEmpty() ? QStringList{store::reservations::kNoAffiliationEntry} : p.affiliations);
  Buskakunin->setVisible(p.options.showLoanCheckButton == 1);
  ShowTotals();
  started_ = true;
}

// Brings the window back to the lending page on activation and refreshes what depends on the date
// and the lending conditions. Before a completed start it does nothing.
void TMainForm::FormActivate() {
  CKcounter& p = program_;
  if (!started_) return;
  p.desk.page = circ::kPageLend;
  // While showingPage_ is set, PCcounterChange returns at once. Without it, this change of tab
  // could be taken for the user's own and run PageChanged.
  showingPage_ = true;
  PCcounter->setCurrentIndex(circ::kPageLend);
  showingPage_ = false;
  // With no item waiting to be lent, the user's number is dropped from the desk. If items are
  // listed, it is kept, so that an interrupted lending can go on.
  if (p.desk.CLBkasisiryou.isEmpty()) p.desk.Ekasiuserbar.clear();
  lend::PrepareDueDates(p.lending);
  // A userId of 0 means that no user is entered. Otherwise the due date is set again for that
  // user's kind, after PrepareDueDates has renewed the dates.
  if (p.desk.userId != 0) lend::ShowDueDate(p.lending, p.desk.userKind);
  const lend::KasienvSettings& c = p.lending.conditions;
  LopacOK->setText(c.registerUnregistered ? QStringLiteral("OPAC自動登録=ON") : QStringLiteral("OPAC自動登録=OFF"));
  LmitourokuOK->setText(c.lendUnregistered ? QStringLiteral("未登録貸出=ON") : QStringLiteral("未登録貸出=OFF"));
  Lopacmode->setVisible(c.registerUnregistered);
  frame_->FormActivate();
  // The panel is made after FormCreate has set started_, so the pointer can still be null when
  // this point is reached.
  if (DueDatePanel) DueDatePanel->ShowToday();
  ShowDesk();
  Ekasiuserbar->setFocus();
}

// Closes the counter once. Clearing started_ makes a second close request skip the work, and the
// result is true in both cases, so closing is not held up here.
bool TMainForm::FormCloseQuery() {
  if (started_) {
    Carry(CloseCounter(program_));
    frame_->FormClose();
    started_ = false;
  }
  return true;
}

// Returning true swallows the event and returning false lets the field handle it. Enter is
// swallowed once its handler has run, while ordinary typing goes on to the line edit.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched == Label61) {
    Label61Click();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  if (watched == Eisbn || watched == Eukey) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter) {
      // Typing the ISBN by hand starts the countdown again from its full length.
      if (watched == Eisbn) circ::StartPrivacyTimer(program_.desk.privacy, 0);
      return false;
    }
    if (watched == Eisbn) EisbnKeyPress();
    else EukeyKeyPress();
    return true;
  }
  if (watched != Ekasiuserbar && watched != Ekasisiryoubar && watched != Ehensiryoubar)
    return QMainWindow::eventFilter(watched, event);
  // When the guard refuses the key, an Enter is swallowed without running the entry, so it cannot
  // enter the field a second time. Other keys still reach the field.
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // A key after a decode only disarms the guard.
  if (!circ::PassKeyGuard(program_.desk.scan)) return enter;
  if (!enter) return false;
  if (watched == Ekasiuserbar) EkasiuserbarKeyPress();
  else if (watched == Ekasisiryoubar) EkasisiryoubarKeyPress();
  else EhensiryoubarKeyPress();
  return true;
}

// Carries out what a program-unit call asks of the window. The messages come first, then the
// hand-over if its field number is 0 or more (a negative number means none), and the user field's
// focus last, so that it wins over the steps before.
void TMainForm::Carry(const PageAction& action) {
  ShowDeskAndMessages(action.messages);
  if (action.handOverField >= 0) HandOver(action.handOverField);
  if (action.focusUserField) Ekasiuserbar->setFocus();
}

// Copies the program's state into the controls, in that direction only. Handlers therefore change
// program_ first and call this afterwards; a change made to a list control alone would be lost at
// the next redraw.
void TMainForm::ShowDesk() {
  const CKcounter& p = program_;
  const circ::CirculationDesk& d = p.desk;
  counterwindow::ShowDeskPages(d, PCcounter, showingPage_,
                               {Ekasiuserbar, Ekasisiryoubar, Lkasiuserinfo, CLBkasisiryou, Luszan, Pkasiover,
                                Ehensiryoubar, Lhenuserinfo, CLBhensiryou},
                               QString::number(d.userLoanCount));
  Pkozinkasi->setVisible(p.Pkozinkasi);
  LBkozinkasi->clear();
  LBkozinkasi->addItems(p.loans.LBkozinkasi);
  const KNewUserPanel& mk = p.mkuser;
  // The fields are filled when the panel opens, not on each redraw, so a refresh while it is open
  // leaves the typed text alone.
  if (mk.shown && !Pmkuser->isVisible()) {
    Lmkusercaption->setText(mk.caption);
    Enen->setText(mk.Enen);
    Ekumi->setText(mk.Ekumi);
    Eseki->setText(mk.Eseki);
    Ename->setText(mk.Ename);
    Eadrs->setText(mk.Eadrs);
    Erenrakusaki->setText(mk.Erenrakusaki);
    // No affiliation is preselected. If none is chosen, TakeNewUserPanel hands over -1.
    CBsyozoku->setCurrentIndex(-1);
    // Mode and kind decide which fields can be filled in. Mode 1 with kind 2 enables the
    // affiliation and puts the focus there; mode 1 with kind 3 enables address and contact and
    // starts at the name. Mode 2 counts as pupil whatever the kind is, so grade, class and seat
    // are enabled and the affiliation is not.
    const bool pupil = mk.mode == 2 || mk.kind == 1;
    for (QWidget* w : {static_cast<QWidget*>(Enen), static_cast<QWidget*>(Ekumi), static_cast<QWidget*>(Eseki)})
      w->setEnabled(pupil);
    CBsyozoku->setEnabled(mk.mode == 1 && mk.kind == 2);
    Eadrs->setEnabled(mk.mode == 1 && mk.kind == 3);
    Erenrakusaki->setEnabled(mk.mode == 1 && mk.kind == 3);
    Pmkuser->show();
    (pupil ? static_cast<QWidget*>(Enen) : mk.kind == 2 ? static_cast<QWidget*>(CBsyozoku) : Ename)->setFocus();
  } else if (!mk.shown) {
    Pmkuser->hide();
  }
  ShowRegistrationPanel();
  counterwindow::ShowDueDateLabels(p.lending, Lhmonth, Lhday, Lhweek);
  Ltimer->setText(p.Ltimer);
  Ltimer->setVisible(p.lending.conditions.privacySteps != 0);
  ShowTotals();
  // The timer follows the desk's countdown flag, so a handler that starts or stops the countdown
  // takes effect on Tchecker with the next ShowDesk.
  counterwindow::RunPrivacyTimer(Tchecker, d.privacy.enabled);
}

void TMainForm::EkasiuserbarKeyPress() {
  // The focus is chosen after Carry, from the state the entry left behind. Without user info it
  // goes back to the user field for another try, otherwise on to the item field. With the new-user
  // panel open, the focus that ShowDesk gave it is left alone.
  Carry(LendUserEnter(program_, Ekasiuserbar->text()));
  if (program_.desk.page == circ::kPageLend && !program_.mkuser.shown)
    (program_.desk.Lkasiuserinfo.isEmpty() ? Ekasiuserbar : Ekasisiryoubar)->setFocus();
}

// Carry may have sent the focus to the user field through focusUserField. The hasFocus test keeps
// the item field from taking it back.
void TMainForm::EkasisiryoubarKeyPress() {
  Carry(LendItemEnter(program_, Ekasisiryoubar->text()));
  // The registration panel, once open, keeps the focus in its own ISBN field.
  if (program_.desk.page == circ::kPageLend && !program_.desk.Popac && !Ekasiuserbar->hasFocus())
    Ekasisiryoubar->setFocus();
}

void TMainForm::EhensiryoubarKeyPress() {
  Carry(ReturnItemEnter(program_, Ehensiryoubar->text()));
  if (program_.desk.page == circ::kPageReturn && !program_.desk.Popac) Ehensiryoubar->setFocus();
}

void TMainForm::BkasisyoriClick() { Carry(LendCommitClick(program_)); }

// The checked lines must leave the desk's list as well as the control, because ShowDesk fills the
// control from the desk.
void TMainForm::BremovekasisiryouClick() {
  counterwindow::RemoveCheckedLines(CLBkasisiryou, program_.desk.CLBkasisiryou);
  ShowDesk();
  Ekasisiryoubar->setFocus();
}

void TMainForm::BkasiallcheckClick() {
  counterwindow::CheckAllLines(CLBkasisiryou);
}

void TMainForm::BhensiryouClick() {
  Carry(ReturnCommitClick(program_));
  Ehensiryoubar->setFocus();
}

void TMainForm::BhenallcheckClick() {
  counterwindow::CheckAllLines(CLBhensiryou);
}

void TMainForm::BuskakuninClick() {
  QString failure;
  // A true result can still come with a failure text, which is shown after the redraw. On false
  // the window just returns the focus.
  if (RecountUserLoans(program_, &failure)) {
    ShowDesk();
    if (!failure.isEmpty()) ui::ShowMessage(this, failure);
  }
  Ekasiuserbar->setFocus();
}

void TMainForm::CLBhensiryouClick(int row) {
  // The row is checked against the desk's list, not the control, since it indexes that list. A row
  // of -1, meaning none, is ignored.
  if (row < 0 || row >= program_.desk.CLBhensiryou.size()) return;
  ShowBorrowerLoans(program_, program_.desk.CLBhensiryou[row]);
  ShowDesk();
}

// The opposite direction to ShowDesk: it takes the typed fields into program_.mkuser.
// RegisterNewUser is given only program_, so this has to run before it.
void TMainForm::TakeNewUserPanel() {
  KNewUserPanel& mk = program_.mkuser;
  mk.Enen = Enen->text();
  mk.Ekumi = Ekumi->text();
  mk.Eseki = Eseki->text();
  mk.Ename = Ename->text();
  mk.Eadrs = Eadrs->text();
  mk.Erenrakusaki = Erenrakusaki->text();
  mk.CBsyozoku = CBsyozoku->currentIndex();
}

void TMainForm::BuseraddClick() {
  TakeNewUserPanel();
  Carry(RegisterNewUser(program_));
  // If the registration did not go through, the panel stays shown with its text and keeps the
  // focus.
  if (!program_.mkuser.shown) Ekasisiryoubar->setFocus();
}

void TMainForm::BusercanClick() {
  CancelNewUser(program_);
  ShowDesk();
  Ekasiuserbar->setFocus();
}

// Only the visibility changes. desk.Popac and popacShown_ stay set, so later redraws neither
// reopen nor refill a panel hidden this way, and the next click shows it with its text intact.
void TMainForm::Label61Click() {
  // "カウンター設定：" shows or hides the registration panel of the book in hand.
  if (program_.desk.Popac) Popac->setVisible(!Popac->isVisible());
}

void TMainForm::Label103Click() {
  // Both the flag and the list are reset, so ShowDesk hides the panel and leaves no borrower's
  // loans in the hidden list.
  program_.Pkozinkasi = false;
  program_.loans = circ::UserLoanList{};
  ShowDesk();
}

void TMainForm::PCcounterChange(int index) {
  if (showingPage_) return;
  Carry(PageChanged(program_, index));
  (index == circ::kPageReturn ? Ehensiryoubar : Ekasiuserbar)->setFocus();
}

// The tab widget signals a change only when the index differs. The direct call makes F1 run the
// page change even when the lending page is already in front; N11Click does the same for returns.
void TMainForm::N10Click() {
  PCcounter->setCurrentIndex(circ::kPageLend);
  PCcounterChange(circ::kPageLend);
}

void TMainForm::N11Click() {
  PCcounter->setCurrentIndex(circ::kPageReturn);
  PCcounterChange(circ::kPageReturn);
}

void TMainForm::N14Click() { Carry(CommitActivePage(program_)); }

void TMainForm::N16Click() {
  CancelActivePage(program_);
  ShowDesk();
  (program_.desk.page == circ::kPageReturn ? Ehensiryoubar : Ekasiuserbar)->setFocus();
}

void TMainForm::N22Click() {
  // The recount corrects the stored totals silently.
  lend::VerifyLoanCounts(program_.lending, lend::LoanCountLog::SimpleCounter);
  ShowTotals();
}

// Two results are reported, a program that was not found and one that could not be started. Any
// other result passes without a message.
void TMainForm::Launch(const QString& name) {
  // Beside the simple counter, not waited for.
  const int r = platform::StartProgram(name, QStringLiteral("c"), platform::StartKind::GoOn);
  if (r == platform::kStartNotFound)
    ui::ShowMessage(this, QStringLiteral("プログラム（") + name + QStringLiteral("）がインストールされていません！"));
  else if (r == platform::kStartFailed)
    ui::ShowMessage(this, QStringLiteral("プログラム（") + name + QStringLiteral("）を起動できませんでした！"));
}

void TMainForm::ShowRegistrationPanel() {
  const CKcounter& p = program_;
  // popacShown_ marks the step from closed to open. Values are filled in at that step alone, so
  // redraws during the registration do not wipe the ISBN or the date being typed; closing resets
  // the flag for the next book.
  if (p.desk.Popac && !popacShown_) {
    popacShown_ = true;
    // The panel opens with the per-library dialog's shop and acceptance date.
    const QSignalBlocker block(CBmise);
    CBmise->clear();
    CBmise->addItems(p.kobetuLists.mise);
    // An index below 0 stands for a shop typed by hand. With 2 the third list entry is shown; with
    // -1 nothing is selected and the stored text goes into the edit line.
    CBmise->setCurrentIndex(p.panelMiseIndex);
    if (p.panelMiseIndex < 0) CBmise->setEditText(p.panelMise);
    Eukey->setText(p.panelUkey);
    Eisbn->clear();
    Popac->show();
    Eisbn->setFocus();
  } else if (!p.desk.Popac) {
    popacShown_ = false;
    Popac->hide();
  }
}

// While the registration panel is visible, the focus stays inside it. On the lending page this
// goes to the item field, unlike N16Click, which goes back to the user field.
void TMainForm::FocusPageField() {
  if (Popac->isVisible()) return;
  (program_.desk.page == circ::kPageReturn ? Ehensiryoubar : Ekasisiryoubar)->setFocus();
}

void TMainForm::EisbnKeyPress() {
  // The action is declared outside the lambda because the result is needed after the hourglass run
  // has ended; messages and redraw then follow.
  PageAction a;
  counterwindow::RunWithHourglass(this, [&](const circ::RegistrationAsker& asker) {
    a = EisbnEnter(program_, Eisbn->text(), asker);
  });
  Carry(a);
  // The panel is still open, so another ISBN is expected. The field is set here from the desk,
  // because ShowRegistrationPanel does not refill an open panel.
  if (program_.desk.Popac) {
    Eisbn->setText(program_.desk.Eisbn);
    Eisbn->setFocus();
    return;
  }
  FocusPageField();
}

void TMainForm::BisbncanClick() {
  // The namespace has to be written out: inside the class the plain name finds this member, which
  // takes no argument, and hides the program unit's function.
  Carry(kcounter::BisbncanClick(program_));
  FocusPageField();
}

void TMainForm::BsyosicanClick() {
  Carry(kcounter::BsyosicanClick(program_));
  FocusPageField();
}

void TMainForm::CBmiseClick(int index) {
  // The dialog's shop follows, with the shop's discount and formulas.
  store::ChooseShop(program_.kobetu, program_.kobetuLists, index);
  // The choice is stored twice, in the per-library data by ChooseShop and in the panel's own copy
  // here. The text is read after ChooseShop has set it, and ShowValues then brings the dialog into
  // line.
  program_.panelMiseIndex = index;
  program_.panelMise = program_.kobetu.mise.text;
  KobetuDialog->ShowValues();
}

// Runs on Enter in the date field and from BtodayClick. A date typed without Enter has not yet
// reached the program's data.
void TMainForm::EukeyKeyPress() {
  program_.kobetu.ukey = Eukey->text();
  program_.panelUkey = Eukey->text();
  KobetuDialog->ShowValues();
  Eisbn->setFocus();
}

void TMainForm::BtodayClick() {
  Eukey->setText(store::TodaySlashText());
  // setText raises no key event, so the Enter handler is called directly to store the date and
  // move on to the ISBN.
  EukeyKeyPress();
}

void TMainForm::BkobetukanClick() {
  KobetuDialog->Open();
  // The panel is already open, so ShowRegistrationPanel would not refill it. The shop and date are
  // therefore copied back here after the dialog, with the combo box's signals blocked meanwhile.
  const QSignalBlocker block(CBmise);
  CBmise->setCurrentIndex(program_.panelMiseIndex);
  if (program_.panelMiseIndex < 0) CBmise->setEditText(program_.panelMise);
  Eukey->setText(program_.panelUkey);
}

void TMainForm::N13Click() {
  KenvDialog->Open();
  ShowDesk();
}

void TMainForm::N15Click() {
  KobetuDialog->Open();
  ShowDesk();
}

void TMainForm::N17Click() { Launch(QStringLiteral("lx4ktien")); }
void TMainForm::N18Click() { Launch(QStringLiteral("LX4kuser")); }
void TMainForm::N20Click() { Launch(QStringLiteral("lx32bar")); }

// The build list is read again, so the answer is today's; when it cannot be read now, a newer build the
// start saw cannot be fetched.
void TMainForm::N21Click() {
  frame::Session& session = program_.session;
  const frame::ProgramInfo& info = KcounterProgramInfo();
  // Starts from what the program start found and is replaced only if the new check returns 0. If
  // the start saw a newer build and the check now gives -1, newer stays true and the user is told
  // that no update is possible. With checks switched off, status stays 0 and the start's finding
  // decides.
  bool newer = session.updateAvailable;
  int status = 0;
  if (!session.makerWebDisabled && !session.buildCheckDisabled) {
    status = frame::CheckMenuBuild(session, info.code, frame::OwnBuild(info));
    if (status == 0) newer = session.updateAvailable;
  }
  if (!newer) {
    ui::ShowMessage(this, QStringLiteral("お使いのBldは最新版です。"));
    return;
  }
  if (status < 0) {
    ui::ShowMessage(this, QStringLiteral("このメニューは現在更新できません！"));
    return;
  }
  // The update is logged and announced before the address is opened, and the window closes last.
  // With no address, it closes without opening anything.
  frame::LogUpdate(session, info, info.updateFromMenuEvent);
  ui::ShowMessage(this, frame::kUpdateRunningText);
  if (!info.downloadAddress.isEmpty()) platform::OpenAddress(info.downloadAddress);
  close();
}

void TMainForm::N28Click() { counterwindow::RunBackupDialog(this, program_.session, QStringLiteral("201017")); }

// A gesture first settles the work in hand: the countdown stops, and pending lendings and returns
// are committed into one action, whichever gesture it is. Nothing happens while the borrower's
// loans panel is visible.
void TMainForm::FormGesture(int id) {
  if (Pkozinkasi->isVisible()) return;
  StopPrivacy(program_);
  PageAction a;
  CommitLendIfAny(program_, a);
  CommitReturnIfAny(program_, a);
  Carry(a);
  if (CloseOrZoomByGesture(id, QSize(program_.designWidth, program_.designHeight))) return;
  // There are two pages, so a swipe in either direction goes to the other one. From the lending
  // page both left and right lead to returns.
  if (id == ui::sgiLeft || id == ui::sgiRight) {
    const int page = program_.desk.page == circ::kPageLend ? circ::kPageReturn : circ::kPageLend;
    PCcounter->setCurrentIndex(page);
    PCcounterChange(page);
  }
}

void TMainForm::TcheckerTimer() {
  // A countdown that is not used ("使用しない") only stops; one that ran out committed and cleared its page.
  const bool counts = program_.lending.conditions.privacySteps != 0 && program_.desk.privacy.pageMark != 0;
  // PrivacyTick can change the countdown's state, so counts is taken before it. If a used
  // countdown ends on this tick, its action is carried out with a full redraw; otherwise just the
  // mark is updated, and the timer stops if the countdown is off.
  const PageAction a = PrivacyTick(program_);
  if (counts && !program_.desk.privacy.enabled) {
    Carry(a);
    return;
  }
  // Only the countdown's mark changes: the fields keep what is being typed into them.
  Ltimer->setText(program_.Ltimer);
  if (!program_.desk.privacy.enabled) Tchecker->stop();
}

}  // namespace lx::kcounter

/*
 * Runs the start menu's main window, from building its widgets to the backup at its end. The
 * constructor finishes with FormCreate, which runs the start-up and fills the labels; when that
 * fails, started_ turns activation and closing into near empty steps. LaunchMenuEntry starts a
 * program at once or leaves its menu, kind and page in the login panel, from where LoginEnter
 * passes them to LaunchMenuAfterLogin. Closing goes through FormCloseQuery, which holds the window
 * open while state_.options.backupDue is set, so the backup handlers clear that flag before they
 * call close().
 */
#include "U_start.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>


#include "U_backup.h"
#include "U_login.h"
#include "U_menupages.h"
#include "frame/CloseRequests.h"
#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/ReadonlyCheck.h"
#include "frame/WindowState.h"
#include "menus/LaunchRules.h"
#include "menus/MakerWebGet.h"
#include "menus/SchoolYearStart.h"
#include "menus/StartLog.h"
#include "platform/Launch.h"
#include "store/lending/LendingPaths.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "platform/SingleInstance.h"
#include "frame/TanmatuSettings.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlace.h"
#include "ui/LongJob.h"

namespace lx::start {
namespace {
}

TMainForm::TMainForm(CStart& program, QWidget* parent)
    : QMainWindow(parent), program_(program), state_(program.menu) {
  setWindowTitle(kStartCaption);
  resize(1000, 700);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Luser = new QLabel(central);
  Ltanmatu = new QLabel(central);
  top->addWidget(Luser);
  top->addWidget(Ltanmatu);
  Lreadonly = new QLabel(frame::kReadonlyLabelText, central);
  Lreadonly->setToolTip(frame::kReadonlyLabelHint);
  Lreadonly->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  Lreadonly->hide();
  top->addWidget(Lreadonly);
  top->addStretch();
  Lninsyou = new QLabel(QStringLiteral("認証有効"), central);
  Lninsyou->hide();
  Ldupri = new QLabel(central);
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(central);
  for (QLabel* l : {Lninsyou, Ldupri, Lhaita, Lhaitawait, Lidhttp}) top->addWidget(l);
  layout->addLayout(top);
  Pninsyou = new TLoginPanel(central);
  layout->addWidget(Pninsyou);
  Pbkup = new TBackupPanel(central);
  Pbkup->hide();
  layout->addWidget(Pbkup);
  pages = new TMenuPages(state_, central);
  layout->addWidget(pages, 1);
  auto* bottom = new QHBoxLayout;
  Lbkup = new QLabel(central);
  bottom->addWidget(Lbkup);
  Lkasidir = new QLabel(QStringLiteral("移動完了"), central);
  Lkasidir->hide();
  bottom->addWidget(Lkasidir);
  Losversion = new QLabel(central);
  bottom->addWidget(Losversion);
  Lsupport = new QLabel(QStringLiteral("<a href=\"#\">QVNサポート</a>"), central);
  Lsupport->setToolTip(QStringLiteral("QVNサポートWEBサイトに接続します。"));
  bottom->addWidget(Lsupport);
  BBdialy = new QPushButton(QStringLiteral("図書館ダイアリー"), central);
  BBdialy->setToolTip(QStringLiteral("スケジュール、図書館日誌を利用します。|別メニューを開きます。"));
  bottom->addWidget(BBdialy);
  BBcloseLX4 = new QPushButton(QStringLiteral("LXBASEの終了"), central);
  BBcloseLX4->setToolTip(QStringLiteral("LXBASEV4を終了します。　終了時のバックアップは、スケジュールに従います。"));
  bottom->addWidget(BBcloseLX4);
  bottom->addStretch();
  layout->addLayout(bottom);
  setCentralWidget(central);
  statusBar();

  // Needed before FormCreate, which reads and fills the window state kept in this frame.
  frame_ = new frame::ProgramFrame(this, program_.session, StartProgramInfo());
  frame_->AttachLabels(nullptr, Lhaitawait, Lidhttp);
  BuildMenus();
  central->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(central, &QWidget::customContextMenuRequested, this,
          [this, central](const QPoint& at) { PopupMenu->popup(central->mapToGlobal(at)); });
  AttachPictures(central);
  AttachHelpCenter();

  connect(pages, &TMenuPages::launchRequested, this,
          [this](int m, int kind) { LaunchMenuEntry(m, kind, state_.options.currentPage); });
  connect(pages, &TMenuPages::message, this, &TMainForm::Message);
  connect(pages, &TMenuPages::menuIndexDownloadRequested, this, &TMainForm::LmenuindexClick);
  connect(pages, &TMenuPages::saveSettingsRequested, this, &TMainForm::SaveOptions);
  connect(pages, &TMenuPages::assignmentSaved, this, [this] {
    frame::AppendOpLog(program_.session, 0, menus::kEventAssignment, QStringLiteral("メニュー割付"), QStringLiteral("－"));
  });
  connect(pages, &TMenuPages::assignmentReset, this, [this] {
    frame::AppendOpLog(program_.session, 0, menus::kEventAssignment, QStringLiteral("メニュー割付初期化"),
                       QStringLiteral("－"));
    menus::RestartStartMenu(program_.session, state_);
    // Makes FormCloseQuery leave out CloseStartMenu for this close.
    closing_ = true;  // the new start menu could not be started: this one closes
    close();
  });
  connect(Pbkup, &TBackupPanel::BbkupClick, this, &TMainForm::BbkupClick);
  connect(Pbkup, &TBackupPanel::BnobkupClick, this, &TMainForm::BnobkupClick);
  connect(Pbkup, &TBackupPanel::LbksetClick, this, &TMainForm::LbksetClick);
  connect(Pninsyou, &TLoginPanel::EuserEnter, this, &TMainForm::EuserKeyPress);
  connect(Pninsyou, &TLoginPanel::EpassEnter, this, &TMainForm::EpassKeyPress);
  connect(Pninsyou, &TLoginPanel::LnincloseClick, this, &TMainForm::LnincloseClick);

  Tprocess = new QTimer(this);
  // Sets how often TprocessTimer looks for close requests, in milliseconds: every ten seconds. The
  // timer is started only at the end of a successful FormCreate.
  Tprocess->setInterval(10000);
  connect(Tprocess, &QTimer::timeout, this, &TMainForm::TprocessTimer);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The start menu runs its activation steps (the April question among them) also when the user comes back
  // to it from a program it launched.
  events->activatesOnReturnFromOtherPrograms = true;
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Comes after the widgets, menus, pictures and connections, because it writes to the labels,
  // ticks menu items and loads the background pictures.
  FormCreate();
  LX_NAME_CONTROLS(Luser, Ltanmatu, Lreadonly, Lninsyou, Ldupri, Lhaita, Lhaitawait, Lidhttp, Lbkup, Lkasidir,
                   Losversion, Lsupport, BBdialy, BBcloseLX4);
}

void TMainForm::Message(const QString& text) { ui::ShowMessage(this, text); }

// Restores the working folder before the window, as a launched program or a dialog may have left
// another folder current.
void TMainForm::BringBack() {
  QDir::setCurrent(state_.startFolder);
  ui::BringBackAfterWait(this);
}

platform::WaitHooks TMainForm::ReturnHooks() {
  platform::WaitHooks hooks = ui::MinimizedWhileWaiting(this);
  // Replaces any afterWait step the hooks came with, so that the return from a waited program
  // resets the working folder as well.
  hooks.afterWait = [this] { BringBack(); };
  return hooks;
}

int TMainForm::RunAndWait(const QString& file, const QString& argument) {
  return platform::StartProgram(file, argument, platform::StartKind::Wait, ReturnHooks());
}

void TMainForm::SaveOptions() { menus::SaveStartMenuOptions(program_.session, state_.grid); }

// Runs the start-up and then carries its results into the window. The start argument and the own
// build go into state_ first, because the steps after them read it. If the start-up fails, the
// method ends early: the labels stay unset and the request timer does not run.
void TMainForm::FormCreate() {
  state_.startArgument = program_.startArgument;
  state_.ownBuild = frame::OwnBuild(StartProgramInfo());
  // The tray icon exists only on a fresh start, which is why later uses test tray first.
  if (state_.FreshStart()) {
    // The suite's icon installed beside the programs, as the desktop's menu entry shows it.
    QIcon icon(QCoreApplication::applicationDirPath() + QStringLiteral("/lxbasev4.png"));
    // Falls back from the installed picture to the application's icon and then to a standard one
    // of the style, so the tray has something to show.
    if (icon.isNull()) icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    QApplication::setWindowIcon(icon);
    tray = new ui::TrayIcon(icon, QStringLiteral("LXBASEV4スタート"), this);
  }
  menus::StartUpHooks hooks;
  hooks.message = [this](const QString& t) { Message(t); };
  hooks.runSettingsProgram = [this](const QString& f, const QString& a) { return RunAndWait(f, a); };
  hooks.addTrayIcon = [this] {
    // The icon was only created above; it becomes visible when the start-up asks for it through
    // this hook.
    if (tray) tray->Show();
  };
  hooks.openAddress = [](const QString& a) { platform::ShellOpen(QStringLiteral("IExplore"), a); };
  hooks.httpGet = menus::MakerWebGet(web_);
  started_ = menus::RunStartUp(program_.session, state_, hooks);
  program_.currentPage = state_.options.currentPage;
  if (!started_) {
    ui::TerminateApplication();
    return;
  }
  // The labels of the settings.
  Lreadonly->setVisible(program_.session.readOnly);
  Luser->setText(state_.school.schoolNumberText + QStringLiteral("：") + state_.school.schoolName);
  const int terminal = state_.options.terminalNumber;
  // An unnumbered terminal shows the caption with nothing after it instead of the internal number.
  Ltanmatu->setText(QStringLiteral("端末番号：") +
                    (terminal == frame::kUnnumberedTerminal ? QString() : QString::number(terminal)));
  Ldupri->setText(menus::DuplicateModeText(state_.system.duplicateMode));
  Lidhttp->setText(state_.system.MakerWebPermitted() ? QStringLiteral("◆") : QStringLiteral("◇"));
  const QString lock = menus::StartLockModeText(state_.system.lockMode);
  Lhaita->setText(lock);
  Lhaita->setVisible(!lock.isEmpty());
  Lninsyou->setVisible(state_.authentication && state_.terminalAuthentication);
  Lbkup->setText(state_.options.backupLabel);
  Lbkup->setToolTip(state_.options.backupSet == 0 ? QStringLiteral("バックアップは設定されていません。")
                                                  : state_.options.backupSchedule);
  pages->LayoutMenuTiles();
  pages->ApplyStartMenuSettings();
  Lkasidir->setVisible(store::lending::CheckKasiDirIdou() == 1);
  Pbkup->SetOptions(state_.backupOptions);
  Pbkup->Lbkdrv->setText(state_.options.backupDriveLabel);
  // Taken before the saved window state is loaded below.
  createdSize_ = size();
  // These two items stay visible on terminal number 0 only.
  if (state_.options.terminalNumber != 0) {
    N19->setVisible(false);
    N26->setVisible(false);
  }
  (state_.options.clockAtStart ? N69 : N68)->setChecked(true);
  if (tray) connect(tray, &ui::TrayIcon::BalloonClicked, this, &TMainForm::TrayIconMessage);
  AttachGestures();
  LoadBackgroundImages(false);
  if (Losversion->text().isEmpty()) CreateDesktopShortcut();
  CreateMessageWindow();

  frame::WindowState& ws = frame_->mainWindowState();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen 1920 x 1080 is assumed, so that LoadWindowState still gets a desktop
  // size beside the present bounds.
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(ws, frame::Bounds{width(), height(), x(), y()}, desktop.width(), desktop.height());
  Tprocess->start();
}

void TMainForm::AttachGestures() {
  // The gesture areas and hint pictures are created in every mode; touch mode 1 only makes them
  // active and visible.
  const bool touch = state_.options.touchMode == 1;
  for (QWidget* page : {pages->TSMpage1, pages->TSMpage2, pages->TSMpage3}) {
    auto* g = new ui::GestureArea(page, {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiSemiCircleLeft,
                                         ui::sgiSemiCircleRight, ui::sgiChevronDown});
    g->setActive(touch);
    connect(g, &ui::GestureArea::Gesture, this, &TMainForm::IMGmokutekiGesture);
  }
  // Each menu page shows where it takes gestures, beside its own controls (its layout keeps the picture off them).
  const QString hint = QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=← →　動作＝メニューページの切り替え／"
                                      "Gesture=半円　動作＝ウィンドウの拡大・縮小／Gesture=チェック　動作＝スタートメニューの終了");
  // The three arrays run in parallel: index 0 pairs Image1 with TSMpage1 and the name "Image1", so
  // an entry must be added or moved in all of them.
  QLabel** images[3] = {&Image1, &Image2, &Image3};
  QWidget* menuPages[3] = {pages->TSMpage1, pages->TSMpage2, pages->TSMpage3};
  const char* names[3] = {"Image1", "Image2", "Image3"};
  for (int i = 0; i < 3; ++i) {
    QLabel* picture = ui::Named(ui::GestureHintPicture(menuPages[i], hint), names[i]);
    // Only a box layout can take the picture this way; on a page with another kind of layout it
    // remains a plain child of the page.
    if (auto* box = qobject_cast<QBoxLayout*>(menuPages[i]->layout())) box->addWidget(picture, 0, Qt::AlignRight | Qt::AlignTop);
    picture->setVisible(touch);
    *images[i] = picture;
  }
  auto* tabs = new ui::GestureArea(pages->PCcategory->tabBar(), {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiChevronDown});
  tabs->setActive(touch);
  connect(tabs, &ui::GestureArea::Gesture, this, &TMainForm::PCcategoryGesture);
}

// Runs at each activation, not just the first, so steps meant to happen once clear their own
// trigger. The order matters: the login ends the activation before the school-year question, and a
// notice may do so too.
void TMainForm::FormActivate() {
  if (!started_) return;
  menus::StartMenuState& s = state_;
  if (s.options.clockAtStart)
    platform::StartProgram(QStringLiteral("lx41tokei.exe"), QString(), platform::StartKind::GoOn);
  if (s.system.scheduleAtStart == 1) {
    platform::StartProgram(QStringLiteral("lx4chyotei.exe"), QStringLiteral("0"), platform::StartKind::GoOn);
    // Cleared in memory so that a later activation does not start the schedule program again.
    s.system.scheduleAtStart = 0;
  }
  frame_->FormActivate();
  menus::Notice n;
  bool noticeEndsActivation = false;
  if (menus::NoticeAtActivation(s, n)) {
    // Remembered rather than acted on here, because the login below must still get its turn.
    noticeEndsActivation = n.endsActivation;
    if (tray) tray->ShowBalloon(ui::Balloon{n.title, n.text, ui::BalloonIcon::Info, n.timeoutMs});
    lastNotice = n;
    noticeWasShown = true;
    // Set even when there is no tray icon and so no balloon was shown.
    s.noticeShown = true;
    s.balloonKind = n.balloonKind;
  }
  // The start menu's own login is asked also when a hint balloon was shown, so the menu is never usable
  // without it.
  if (s.LoginPanelAtStart()) {
    // Menu 0 means that nothing is waiting: after a successful login LaunchMenuAfterLogin sees the
    // 0, closes the panel and starts no program.
    Pninsyou->pendingMenu = Pninsyou->pendingKind = Pninsyou->pendingPage = 0;
    Pninsyou->requiredLevel = s.ownLevel;
    Pninsyou->Open();
    // The menu pages stay disabled until LoginEnter accepts the login. The return below also puts
    // off the school-year question to a later activation.
    pages->PCmenu->setEnabled(false);
    return;
  }
  if (noticeEndsActivation) return;
  SchoolYearStart();
}

void TMainForm::SchoolYearStart() {
  if (ui::LongJob::Of(this).running()) return;  // activated again while the marks are made
  if (!menus::SchoolYearQuestionDue(program_.session, state_)) return;
  if (ui::AskYesNo(this, menus::kSchoolYearCaption, menus::kSchoolYearQuestion) != ui::Answer::Yes) return;
  // The marks go through every pupil's file (seconds on a share) off the window's thread, which paints under
  // the wait cursor and takes no command until they are made (ui/LongJob.h). The close requests, which use
  // the same session, wait meanwhile.
  const bool polling = Tprocess->isActive();
  Tprocess->stop();
  // Both functions given to the job share this string, which keeps it alive for as long as the job
  // needs it: the first writes the text, the second shows it.
  auto result = std::make_shared<QString>();
  ui::LongJob::Of(this).Run(
      [this, result, state = state_](ui::LongJob&) { *result = menus::RunSchoolYearPreparation(program_.session, state); },
      [this, result, polling] {
        // The timer is started again only if it was running before, so this job does not switch on
        // polling by itself.
        if (polling) Tprocess->start();
        Message(*result);
      });
}

// Decides whether the window may close. It returns false only while a backup is due, in which case
// the panel is shown and one of its buttons has to clear backupDue and call close() again.
bool TMainForm::FormCloseQuery() {
  if (tray) tray->Hide();
  // After a failed start-up there is no state worth saving, and the close is let through at once.
  if (!started_) return true;
  // Every close request saves the window state and writes the end records (start log, launch record, the
  // end line of the log), also one held back for the exit backup; the close after the backup panel writes
  // them again.
  frame::SaveWindowState(frame_->mainWindowState(), frame::Bounds{width(), height(), x(), y()}, false);
  // closing_ becomes true only when a close is let through, so after a close held back for the
  // backup this call is made again. A forced end leaves it out.
  if (!closing_ && !forcedEnd_) menus::CloseStartMenu(program_.session, state_);
  if (state_.options.backupDue) {
    // The close waits for the operator's choice on the backup panel.
    Pbkup->show();
    Pbkup->Bbkup->setFocus();
    return false;
  }
  closing_ = true;
  Tprocess->stop();
  return true;
}

void TMainForm::N5Click() { close(); }

// Runs the exit backup and closes when it succeeds. Without a usable drive, or after a failed
// backup, it returns with backupDue still set, so the panel stays and the operator can try again
// or give up.
void TMainForm::BbkupClick() {
  const menus::ExitBackupOptions o = Pbkup->Options();
  state_.backupOptions = o;
  // The drive of today's plan: the one found at start, or (from the right-click menu on a day without a
  // backup) the plan's value, which must name a drive that is there.
  QChar drive = state_.options.backupDrive;
  if (drive.isNull()) {
    const QString planned = state_.options.backupDriveLabel;
    // Takes the first character of the plan's value as the drive. "E:" gives E, while an empty
    // value, ":" or "0" leaves the drive unset and leads to the message below.
    if (!planned.isEmpty() && planned[0] != QLatin1Char(':') && planned[0] != QLatin1Char('0')) drive = planned[0];
  }
  if (drive.isNull()) {
    Message(QStringLiteral("本日のバックアップドライブが設定されていません！\n｛この端末の環境設定｝でバックアップを設定するか、＜バックアップ中止＞で終了して下さい。"));
    return;
  }
  if (!platform::DriveExists(drive)) {
    Message(QStringLiteral("バックアップドライブ ") + drive + QStringLiteral(": が見つかりません！\nドライブを接続してから、もう一度クリックして下さい。"));
    return;
  }
  const menus::BackupTargets targets = menus::ExitBackupTargets(drive, o.dateNames, platform::Today());
  if (o.warnOverwrite && menus::BackupTargetsExist(targets) &&
      ui::AskYesNo(this, QStringLiteral("上書きバックアップの確認"),
                   QStringLiteral("既に存在するバックアップフォルダーに、\n上書きバックアップを実行しようとしています。\n開始してよろしいか?")) ==
          ui::Answer::No) {
    // Refusing to overwrite means leaving without a backup, not going back to the panel.
    state_.options.backupDue = false;
    close();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs on the window's own thread, so the window does not respond until it returns; the wait
  // cursor covers that time.
  const menus::BackupResult r = menus::RunExitBackup(program_.session, targets);
  QApplication::restoreOverrideCursor();
  if (!r.ok()) {
    Message(menus::BackupFailedText(r));  // the start menu stays open with the panel
    return;
  }
  // Must come before close(), as FormCloseQuery would otherwise hold the window open again.
  state_.options.backupDue = false;
  close();
}

void TMainForm::BnobkupClick() {
  Pbkup->hide();
  state_.options.backupDue = false;
  close();
}

// Saves the panel's choices without running a backup; they also take effect in state_ when writing
// the file fails.
void TMainForm::LbksetClick() {
  state_.backupOptions = Pbkup->Options();
  if (menus::SaveExitBackupOptions(state_.backupOptions) == 0) Message(QStringLiteral("設定を保存しました。"));
  else Message(QStringLiteral("保存できませんでした！"));
}

// Ends without a backup, even on a day when one is planned.
void TMainForm::N14Click() {
  state_.options.backupDue = false;
  close();
}

void TMainForm::N15Click() {
  // Asks for a backup on a day without one: the close() below is then held back by FormCloseQuery,
  // which shows the backup panel.
  state_.options.backupDue = true;
  close();
}

void TMainForm::Lxb1Click() {
  // Leaves out CloseStartMenu at this close; the window state is still saved, and a due backup
  // still holds the window open.
  forcedEnd_ = true;
  close();
}

void TMainForm::N7Click() {
  // Only a result of 0 counts as a new list, and only then is the index in memory loaded again.
  if (menus::BuildMenuBuildList(program_.session.readOnly) == 0) {
    Message(QStringLiteral("メニューリストを更新しました。"));
    menus::LoadMenuIndex(state_.catalogue, true);
  } else {
    Message(QStringLiteral("更新できませんでした！"));
  }
}

void TMainForm::N8Click() {
  Message(QStringLiteral("ダイアログが開いたら\n　　") + state_.startFolder +
          QStringLiteral("　　に\n保存して下さい。（開く(実行)ではありません。）"));
  platform::ShellOpen(QStringLiteral("IExplore"), menus::MenuListDownloadAddress());
  // The download runs in another program whose end is not seen here, so this message box does the
  // waiting: N7Click must not read the folder before the operator confirms.
  Message(QStringLiteral("ダウンロードが完了してからこのメッセージボックスの＜OK＞をクリックして下さい。"));
  N7Click();
}

void TMainForm::LmenuindexClick() {
  Message(QStringLiteral("ダイアログが開いたら\n　　") + state_.startFolder +
          QStringLiteral("　　に\n保存して下さい。（開く(実行)ではありません。）"));
  platform::ShellOpen(QStringLiteral("IExplore"), menus::MakerFileAddress(QStringLiteral("menuindex.csv")));
  Message(QStringLiteral("ダウンロードが完了してから、このメッセージボックスを閉じて下さい。"));
  QStringList lines;
  // The catalogue is replaced only when the file exists and was read; otherwise the index in
  // memory stays and the purpose field is not enabled.
  if (QFileInfo::exists(platform::MapPath(menus::kMenuIndexPath)) &&
      platform::LoadTextLines(menus::kMenuIndexPath, lines) == 0) {
    state_.catalogue.purposeIndex = lines;
    state_.catalogue.purposeIndexLoaded = true;
    pages->Emokuteki->setEnabled(true);
    pages->Emokuteki->setFocus();
  }
}

void TMainForm::K1Click() { pages->EnterAssignmentMode(false); }

// Launches a menu entry, or prepares its login. A result of 0 also covers the case where only the
// login panel was opened, so it does not prove that a program ran.
int TMainForm::LaunchMenuEntry(int menu, int kind, int page) {
  if (state_.MenuClosedWithoutLoginFiles(menu, state_.options.terminalNumber)) {
    Message(menus::kStartLoginFilesUnreadableText);
    return -1;
  }
  // The login settings opened to set a lost login again ask no login here: nobody could pass it.
  const bool login = state_.MenuNeedsLogin(menu) && !state_.loginFilesUnreadable;
  const menus::LaunchPlan plan =
      menus::PlanMenuLaunch(state_.catalogue, menu, kind, page, program_.session.readOnly, login);
  switch (plan.action) {
    case menus::LaunchAction::Refuse:
      Message(menus::kReadOnlyMenuRefusal);
      return plan.result;
    case menus::LaunchAction::Message:
      // This program is started without an argument, and the start menu neither minimises nor
      // records a launch.
      platform::StartProgram(plan.file, QString(), platform::StartKind::GoOn);
      return 0;
    case menus::LaunchAction::NoProgram:
      return plan.result;
    case menus::LaunchAction::Login:
      // Kept in the panel until the login succeeds. The page comes from the plan, not from the
      // parameter, so a page changed by the planning is what gets launched.
      Pninsyou->pendingMenu = menu;
      Pninsyou->pendingKind = kind;
      Pninsyou->pendingPage = plan.page;
      Pninsyou->requiredLevel = state_.ninsyou.LevelOf(menu);
      Pninsyou->Open();
      return 0;
    default: break;
  }
  showMinimized();
  // The launch is recorded before the program starts, because RunAndWait comes back only after the
  // program has ended.
  menus::UpdateKidoutanmatu(program_.session, state_.startDate, state_.options.terminalNumber, menu);
  if (plan.action == menus::LaunchAction::Wait) {
    RunAndWait(plan.file, plan.argument);
  } else if (plan.action == menus::LaunchAction::InPlace) {
    platform::StartProgram(plan.file, plan.argument, platform::StartKind::InPlace);
  }
  // Covers the in-place start, which is given no return hooks; after a waited program the hook has
  // already done the same.
  BringBack();
  return 0;
}

// Second half of a launch that needed a login. A refusal because of read-only mode leaves the
// panel open; every other outcome closes it.
int TMainForm::LaunchMenuAfterLogin(int menu, int kind, int page) {
  const menus::LaunchPlan plan = menus::PlanLaunchAfterLogin(state_.catalogue, menu, kind, page,
                                                             program_.session.readOnly);
  // Menu 0 comes from the start menu's own login, set in FormActivate: only the panel has to go.
  if (menu == 0) {
    Pninsyou->Close();
    return 0;
  }
  if (plan.action == menus::LaunchAction::Refuse) {
    Message(menus::kReadOnlyMenuRefusal);
    return plan.result;
  }
  Pninsyou->Close();
  if (plan.action == menus::LaunchAction::NoProgram) return plan.result;
  menus::UpdateKidoutanmatu(program_.session, state_.startDate, state_.options.terminalNumber, menu);
  showMinimized();
  if (plan.action == menus::LaunchAction::Wait) RunAndWait(plan.file, plan.argument);
  else if (plan.action == menus::LaunchAction::InPlace)
    platform::StartProgram(plan.file, plan.argument, platform::StartKind::InPlace);
  BringBack();
  return 0;
}

// Handles Enter in either login field. While the other field is empty the cursor just moves there;
// the check is made once both hold text, whichever field was filled first.
void TMainForm::LoginEnter(bool fromPassword) {
  QLineEdit* self = fromPassword ? Pninsyou->Epass : Pninsyou->Euser;
  QLineEdit* other = fromPassword ? Pninsyou->Euser : Pninsyou->Epass;
  (void)self;
  if (other->text().isEmpty()) {
    other->setFocus();
    return;
  }
  // As used below, 1 is a pass and a negative value a failure: -1 sends the cursor back to the
  // user field, -2 to the password field, and -3 is noted as a login failure.
  const int r = menus::CheckMenuLogin(state_.users, state_.ownLevel, Pninsyou->requiredLevel,
                                      Pninsyou->Euser->text(), Pninsyou->Epass->text());
  if (r == -3) menus::NoteLoginFailure(program_.session, menus::kStartMenuCode, Pninsyou->Euser->text());
  // ownLevel above 0 means the start menu's own login is still open, so one failed check closes
  // the start menu. The failure is noted above, before this exit.
  if (r < 0 && state_.ownLevel > 0) {
    close();
    return;
  }
  // Reached after a pass, or after a failure when ownLevel was 0 already; a failed own login never
  // gets here to enable the pages.
  state_.ownLevel = 0;
  pages->PCmenu->setEnabled(true);
  if (!fromPassword && r == -2) Pninsyou->Epass->setFocus();
  if (fromPassword && r == -1) Pninsyou->Euser->setFocus();
  if (r == 1) {
    // Menu 408 confirmed from the password field is started in place whatever kind was pending;
    // from the user field it keeps the pending kind.
    const int kind = fromPassword && Pninsyou->pendingMenu == 408 ? menus::kKindInPlace : Pninsyou->pendingKind;
    LaunchMenuAfterLogin(Pninsyou->pendingMenu, kind, Pninsyou->pendingPage);
  }
}

void TMainForm::EuserKeyPress() { LoginEnter(false); }
void TMainForm::EpassKeyPress() { LoginEnter(true); }

void TMainForm::LnincloseClick() {
  // While the start menu's own login is open, dismissing the panel means leaving the start menu.
  // Otherwise only the pending launch is dropped.
  if (state_.ownLevel > 0) {
    close();
    return;
  }
  Pninsyou->Close();
}

void TMainForm::TprocessTimer() {
  // The start menu carries out close requests; a shutdown request is left for the desk clock.
  QList<frame::CloseRequest> requests;
  frame::TakeCloseRequests(program_.session, state_.options.terminalNumber,
                           [](const frame::CloseRequest& r) { return !r.IsShutdown(); }, requests);
  // Collected first and acted on after the loop, so that the other requests of the same batch are
  // passed on before this window closes.
  bool closeSelf = false;
  for (const frame::CloseRequest& r : requests) {
    // Code "1" is meant for the start menu itself; any other request names its window by caption.
    if (r.code == QLatin1String("1"))
      closeSelf = true;
    else
      platform::RequestCloseWindow(r.caption, 1000, frame::RunningInstance());
  }
  if (closeSelf) close();
}

}  // namespace lx::start

// The start menu's main form: its menus and the commands that reach the suite's settings and
// administration programs, the restart, the desktop shortcut, the clock, the maker's pages, the balloon
// click and the touch gestures.
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>

#include "U_menupages.h"
#include "U_msg.h"
#include "U_start.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/ReadonlyCheck.h"
#include "menus/LaunchRules.h"
#include "menus/MakerPages.h"
#include "menus/MakerWebGet.h"
#include "menus/StartLog.h"
#include "platform/ShellOpen.h"
#include "platform/Shortcut.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PrinterSetup.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlace.h"

namespace lx::start {
namespace {

// Last argument of the log lines that have no further detail to give.
const QString kNoDetail = QStringLiteral("－");
// Announces that the menu will end and a download will open, so code that shows it must go on to
// do both, as LX41Click and balloon kind 4 do.
const QString kUpdateRunning = QStringLiteral(
    "実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、実行中のメニューを終了し、\n"
    "ダウンロードダイアログが開きますので、\nLX4\\Bin フォルダーに保存して下さい。");
// Differs from kUpdateRunning in the folder the user is told to save to; balloon kind 1 shows it.
const QString kUpdaterRunning = QStringLiteral(
    "実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、実行中のメニューを終了し、\n"
    "ダウンロードダイアログが開きますので、\n<LXBASEV4セットアップドライブ>に保存して下さい。");

// Adds an action and connects it with the receiver as context, so the handler is dropped when the
// receiver is destroyed. The action is returned so that the caller can name it or keep it in a
// field.
template <typename F>
QAction* Item(QMenu* menu, const QString& caption, QObject* receiver, F handler) {
  QAction* a = menu->addAction(caption);
  QObject::connect(a, &QAction::triggered, receiver, handler);
  return a;
}

}  // namespace

// Fills the menu bar and the popup menu, then connects the buttons and page signals. The frame,
// the pages, BBdialy, BBcloseLX4 and Lsupport must exist before this runs, since they are used
// here without a check.
void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* n1 = bar->addMenu(QStringLiteral("メニュー"));
  n1->setObjectName(QStringLiteral("N1"));
  ui::Named(Item(n1, QStringLiteral("*メニュー管理"), this, [this] { N11Click(); }), "N11");
  n1->addSeparator();
  ui::Named(Item(n1, QStringLiteral("このメニューを終了する"), this, [this] { N5Click(); }), "N5");
  QMenu* n2 = bar->addMenu(QStringLiteral("簡単起動メニュー"));
  n2->setObjectName(QStringLiteral("N2"));
  ui::Named(Item(n2, QStringLiteral("簡単起動メニューの設定"), this, [this] { K1Click(); }), "K1");
  connect(ui::Named(bar->addAction(QStringLiteral("カテゴリーメニュー")), "N3"), &QAction::triggered, this, &TMainForm::N3Click);
  connect(ui::Named(bar->addAction(QStringLiteral("目的からメニューを開く")), "N4"), &QAction::triggered, this, &TMainForm::N4Click);
  // Kept in a field because CreateMessageWindow later decides whether it is visible and may
  // disable it.
  N12 = bar->addAction(QStringLiteral("メッセージ"));
  N12->setVisible(false);  // shown once the message window knows the message service
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  QMenu* help = bar->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("herupu1"));
  ui::Named(Item(help, QStringLiteral("メニュー検査"), this, [this] { N7Click(); }), "N7");
  ui::Named(Item(help, QStringLiteral("メニューリストのダウンロード"), this, [this] { N8Click(); }), "N8");
  frame_->AddHelpItems(help);
  // The frame's items by the names of this menu.
  const std::pair<const char*, const char*> names[] = {
      {"起動時のウィンドウ表示", "N72"}, {"オリジナルに戻す", "N73"}, {"終了時の状態を保存", "N74"},
      {"ホームページのマニュアルを見る", "N28"}, {"*このメニューの最新版をダウンロードする", "N27"}, {"バージョン情報", "N6"}};
  // Child actions and listed actions are joined because a menu can list an action it does not own.
  // One found twice just gets the same name again. The match is on the exact caption, so a caption
  // changed in StartProgramInfo must be changed in the table above as well; otherwise that action
  // is not renamed here.
  for (QAction* a : help->findChildren<QAction*>() + help->actions())
    for (const auto& [caption, name] : names)
      if (a->text() == QString::fromUtf8(caption)) a->setObjectName(QLatin1String(name));
  connect(ui::Named(bar->addAction(QStringLiteral("LXBASEの強制終了")), "Lxb1"), &QAction::triggered, this, &TMainForm::Lxb1Click);

  PopupMenu = new QMenu(this);
  QMenu* n13 = PopupMenu->addMenu(QStringLiteral("このメニューを終了する"));
  n13->setObjectName(QStringLiteral("N13"));
  ui::Named(Item(n13, QStringLiteral("バックアップしないで終了"), this, [this] { N14Click(); }), "N14");
  ui::Named(Item(n13, QStringLiteral("バックアップして終了"), this, [this] { N15Click(); }), "N15");
  PopupMenu->addSeparator();
  ui::Named(Item(PopupMenu, QStringLiteral("この端末の環境設定"), this, [this] { N18Click(); }), "N18");
  N19 = ui::Named(Item(PopupMenu, QStringLiteral("･起動中の端末・メニューの検査"), this, [this] { N19Click(); }), "N19");
  N26 = ui::Named(Item(PopupMenu, QStringLiteral("･排他制御の状態の検査"), this, [this] { N26Click(); }), "N26");
  PopupMenu->addSeparator();
  ui::Named(Item(PopupMenu, QStringLiteral("デスクトップにショートカットを作成する"), this, [this] { N16Click(); }), "N16");
  ui::Named(Item(PopupMenu, QStringLiteral("プリンターの設定"), this, [this] { N22Click(); }), "N22");
  BuildPictureMenu(ui::Named(PopupMenu->addMenu(QStringLiteral("メニューの背景画像")), "N9"));
  QMenu* n54 = PopupMenu->addMenu(QStringLiteral("･LXBASE起動時の多機能時計表示"));
  n54->setObjectName(QStringLiteral("N54"));
  // The group is exclusive by default, so checking N68 unchecks N69 and the reverse.
  // SetClockAtStart relies on this and checks one of them without touching the other.
  auto* clock = new QActionGroup(this);
  N68 = ui::Named(Item(n54, QStringLiteral("表示しない"), this, [this] { N68Click(); }), "N68");
  N69 = ui::Named(Item(n54, QStringLiteral("表示する"), this, [this] { N69Click(); }), "N69");
  for (QAction* a : {N68, N69}) {
    a->setCheckable(true);
    clock->addAction(a);
  }
  // Setting the check from code does not emit triggered, so N68Click does not run and no options
  // are saved while the menus are being built.
  N68->setChecked(true);
  n54->addSeparator();
  ui::Named(Item(n54, QStringLiteral("今だけ表示"), this, [this] { N71Click(); }), "N71");
  PopupMenu->addSeparator();
  ui::Named(Item(PopupMenu, QStringLiteral("ホームページのマニュアルを見る"), frame_, [this] { frame_->Web1Click(); }), "HPlook");
  ui::Named(Item(PopupMenu, QStringLiteral("ＱＶＮのホームページ（ＬＸ４のページ）"), this, [this] { N25Click(); }), "N25");
  ui::Named(Item(PopupMenu, QStringLiteral("*LX4アップデートを実行"), this, [this] { LX41Click(); }), "LX41");
  ui::Named(Item(PopupMenu, QStringLiteral("バージョン情報"), frame_, [this] { frame_->N7Click(); }), "N23");

  connect(BBdialy, &QPushButton::clicked, this, &TMainForm::BBdialyClick);
  connect(BBcloseLX4, &QPushButton::clicked, this, &TMainForm::BBcloseLX4Click);
  // The pages' request to end and the close button share one slot, so both leave through close().
  connect(pages, &TMenuPages::terminateRequested, this, &TMainForm::BBcloseLX4Click);
  connect(Lsupport, &QLabel::linkActivated, this, &TMainForm::LsupportClick);
  connect(pages, &TMenuPages::saveSubMenuRequested, this, &TMainForm::LsaveSubMenuClick);
  LX_NAME_CONTROLS(PopupMenu);
  LX_NAME_CONTROLS(N12, N19, N26, N68, N69);
}

// Returns true when the command must stop, with the user already told. Callers ask this first,
// before they log, minimise or write a record, so that a refused command leaves nothing behind.
bool TMainForm::RefusedOnReadOnly() {
  if (!program_.session.readOnly) return false;
  Message(frame::kReadonlyRefuseFunctionText);
  return true;
}

// Starts a program and reports the two failures it knows, not found and not started. The result is
// passed through unchanged, so a caller that must react to a failure, such as N18Click, tests it
// without showing a second message.
int TMainForm::StartProgramOrSay(const QString& file, const QString& argument, platform::StartKind kind) {
  platform::WaitHooks hooks;
  // The other kinds of start get empty hooks; the return hooks belong to a start that waits for
  // the program to end.
  if (kind == platform::StartKind::Wait) hooks = ReturnHooks();
  const int r = platform::StartProgram(file, argument, kind, hooks);
  if (r == platform::kStartNotFound)
    Message(QStringLiteral("プログラム（") + file + QStringLiteral("）がインストールされていません！"));
  else if (r == platform::kStartFailed)
    Message(QStringLiteral("プログラム（") + file + QStringLiteral("）を起動できませんでした！"));
  return r;
}

// Hands over to the menu administration program. The records for leaving (code 404, start menu
// record 0) and the end line are written before the start, because a successful in-place start
// does not come back to this method. After a failure the records are set back to 1 and
// kStartMenuCode.
void TMainForm::N11Click() {
  frame::Session& s = program_.session;
  QDir::setCurrent(state_.startFolder);
  showMinimized();
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, 404);
  menus::UpdateStartMenuRecord(s, state_, 0);
  frame::AppendOpLog(s, 0, menus::kEventEnd, QStringLiteral("メニュー管理起動"), kNoDetail);
  StartProgramOrSay(QStringLiteral("lx4menu.exe"), QStringLiteral("w"), platform::StartKind::InPlace);
  // Still here: the program list did not start, and this start menu goes on running.
  menus::UpdateStartMenuRecord(s, state_, 1);
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, menus::kStartMenuCode);
  BringBack();
}

void TMainForm::N3Click() { pages->SwitchPage(pages->TSMpage2); }
void TMainForm::N4Click() {
  // Only the page switches (no page-change steps); the focus goes where the purpose is typed.
  pages->SwitchPage(pages->TSMpage3);
  if (pages->Emokuteki->isEnabled()) pages->Emokuteki->setFocus();
}

// MsgDialog needs no null check: N12 stays hidden until CreateMessageWindow has created the window
// and its FormCreate has returned true.
void TMainForm::N12Click() {
  if (RefusedOnReadOnly()) return;
  MsgDialog->Open();
}

// Creates the message window and gives it what it needs from this form. The session and state are
// passed as pointers, so both must outlive the window. The callbacks capture this form, which is
// the window's parent.
void TMainForm::CreateMessageWindow() {
  MessageContext c;
  c.session = &program_.session;
  c.state = &state_;
  c.httpGet = menus::MakerWebGet(web_);
  // The text as it stands now; a later change of Luser does not reach the context, so the label
  // must be filled before this method runs.
  c.userLabel = Luser->text();
  c.startWatcher = [this] { LaunchMenuEntry(0, menus::kKindMessage, 0); };
  c.startSougo = [this] { StartProgramOrSay(QStringLiteral("lx4sougo.exe"), QStringLiteral("0"), platform::StartKind::Wait); };
  // A callback and not a value, so the window can ask for the current setting, which may change
  // during the run.
  c.rememberWindows = [this] { return frame_->mainWindowState().remember; };
  MsgDialog = new TMsgDialog(std::move(c), this);
  // The result of FormCreate decides whether the command appears at all; the signal below can
  // later grey it out but does not hide it.
  N12->setVisible(MsgDialog->FormCreate());
  connect(MsgDialog, &TMsgDialog::messageCommandDisabled, this, [this] { N12->setEnabled(false); });
  LX_NAME_CONTROLS(MsgDialog);
}

// The log line is written before the shortcut code decides whether there is anything to do, so it
// records the command and not a new shortcut.
void TMainForm::N16Click() {
  frame::AppendOpLog(program_.session, 0, QStringLiteral("001008"), QStringLiteral("ショートカット作成"), kNoDetail);
  CreateDesktopShortcut();
}

// Shows the system version, then on a fresh start creates the desktop entry if none works. A
// restarted menu updates the label and stops there. The message appears only when an entry was
// really written (result 0); an entry that already works or a failed write passes silently.
void TMainForm::CreateDesktopShortcut() {
  Losversion->setText(QStringLiteral("OSﾊﾞｰｼﾞｮﾝ：") + QSysInfo::prettyProductName());
  if (!state_.FreshStart()) return;
  const QString link = platform::DesktopFolder() + QStringLiteral("/LXBASEV4.desktop");
  // An entry that still starts the start menu stays; one naming a program no longer there is written anew.
  if (platform::ShellShortcutWorks(link)) return;
  QString target = platform::FindProgram(QStringLiteral("lx4start"));
  // If the program search finds nothing, the entry points to the running executable. Its folder
  // also becomes the working folder of the entry.
  if (target.isEmpty()) target = QCoreApplication::applicationFilePath();
  if (platform::CreateShellShortcut(link, target, QString(), QFileInfo(target).absolutePath(),
                                    QStringLiteral("LXBASEV4起動")) == 0)
    Message(QStringLiteral("デスクトップにLXBASE起動の\nショートカットを作成しました。"));
}

// Runs the terminal settings and waits for them, with code 6 recorded in the meantime. A start
// that fails restores the start menu's code and brings the window back. A normal end leads to a
// restart of the menu, and the lines after RestartStartMenu run when that restart did not succeed.
void TMainForm::N18Click() {
  frame::Session& s = program_.session;
  frame::AppendOpLog(s, 0, QStringLiteral("001009"), QStringLiteral("端末環境設定実行"), kNoDetail);
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, 6);
  showMinimized();
  // Any negative result counts as not started. StartProgramOrSay has already reported a missing
  // program or a failed start, so nothing is shown here.
  if (StartProgramOrSay(QStringLiteral("LX4TANMATU.EXE"), QStringLiteral("0"), platform::StartKind::Wait) < 0) {
    menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, menus::kStartMenuCode);
    BringBack();
    return;
  }
  // The new terminal settings take effect in a new start menu.
  menus::RestartStartMenu(s, state_);
  // It could not be started: this one stays and counts as running again.
  menus::UpdateStartMenuRecord(s, state_, 1);
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, menus::kStartMenuCode);
  Message(QStringLiteral("スタートメニューを再起動できませんでした！\n新しい端末設定は、次回の起動から有効になります。"));
  BringBack();
}

// Code 10 is recorded for as long as the inspection program runs. The result of the start is not
// needed, because the start menu's code has to be written back in either case.
void TMainForm::N19Click() {
  if (RefusedOnReadOnly()) return;
  frame::Session& s = program_.session;
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, 10);
  StartProgramOrSay(QStringLiteral("LX4KIDOUTAN.EXE"), QStringLiteral("0"), platform::StartKind::Wait);
  menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, menus::kStartMenuCode);
}

// Unlike N19Click this does not wait, so no code is recorded for the program: the start menu stays
// in use beside it.
void TMainForm::N26Click() {
  if (RefusedOnReadOnly()) return;
  StartProgramOrSay(QStringLiteral("LX4HAITAKANRI.EXE"), QStringLiteral("0"), platform::StartKind::GoOn);
  QDir::setCurrent(state_.startFolder);
}

// The read-only check comes before showMinimized, so a refused command leaves the window as it
// was. BringBack runs whatever the result, as the window is minimised by then even if the program
// did not start.
void TMainForm::BBdialyClick() {
  if (RefusedOnReadOnly()) return;
  QDir::setCurrent(state_.startFolder);
  showMinimized();
  menus::UpdateKidoutanmatu(program_.session, state_.startDate, state_.options.terminalNumber, 8);
  StartProgramOrSay(QStringLiteral("lx4dialy.exe"), QString(), platform::StartKind::Wait);
  BringBack();
}

void TMainForm::N22Click() {
  // Written before the dialog opens, so the line stands even if the user cancels the printer
  // setup.
  frame::AppendOpLog(program_.session, 0, QStringLiteral("001011"), QStringLiteral("プリンター設定実行"), kNoDetail);
  ui::ShowPrinterSetup(this);
}

// This and LsupportClick just open a page: no log line and no read-only check, and the menu keeps
// running, unlike LX41Click, which closes it.
void TMainForm::N25Click() { platform::ShellOpen(QStringLiteral("IExplore"), menus::ProductPageAddress()); }
void TMainForm::LsupportClick() { platform::ShellOpen(QStringLiteral("IExplore"), menus::SupportPageAddress()); }

// The order follows the text of kUpdateRunning: the user closes the box, the download page opens,
// then the menu ends. The page must be opened before close(), since the menu may be gone
// afterwards.
void TMainForm::LX41Click() {
  if (RefusedOnReadOnly()) return;
  frame::AppendOpLog(program_.session, 0, menus::kEventRestart, QStringLiteral("アップデート実行"), kNoDetail);
  Message(kUpdateRunning);
  platform::ShellOpen(QStringLiteral("IExplore"), menus::StartMenuDownloadAddress());
  close();
}

// Stores the choice in the settings grid and in the options, which must agree. Row 61 holds its
// own number in column 0 and the value in column 1: on gives "61", "1" and off gives "61", "0".
// SaveOptions comes last so that it finds both already changed.
void TMainForm::SetClockAtStart(bool on) {
  state_.grid.At(61, 0) = QStringLiteral("61");
  state_.grid.At(61, 1) = on ? QStringLiteral("1") : QStringLiteral("0");
  state_.options.clockAtStart = on;
  (on ? N69 : N68)->setChecked(true);
  SaveOptions();
}

void TMainForm::N68Click() { SetClockAtStart(false); }

// Switching the setting on also starts the clock at once. N68Click changes the setting alone and
// does not end a clock that is running, and N71Click starts the clock without changing the
// setting.
void TMainForm::N69Click() {
  SetClockAtStart(true);
  StartProgramOrSay(QStringLiteral("lx41tokei.exe"), QString(), platform::StartKind::GoOn);
}

void TMainForm::N71Click() { StartProgramOrSay(QStringLiteral("lx41tokei.exe"), QString(), platform::StartKind::GoOn); }

void TMainForm::N73Click() { frame_->N33Click(); }
void TMainForm::N74Click() { frame_->N34Click(); }

void TMainForm::BBcloseLX4Click() { close(); }

// Saves the current category tab as the one to show at start. Tabs count from 1 here and are
// stored with a leading 1: index 2 is tab 3 and gives "13". Tab 1, a tab above 6 and no current
// tab (index -1, tab 0) all give "11".
void TMainForm::LsaveSubMenuClick() {
  const int tab = pages->PCcategory->currentIndex() + 1;
  state_.grid.At(21, 0) = QStringLiteral("21");
  state_.grid.At(21, 1) = tab >= 2 && tab <= 6 ? QStringLiteral("1") + QString::number(tab) : QStringLiteral("11");
  SaveOptions();
  Message(QStringLiteral("起動時に表示するサブメニューページを変更しました。"));
}

// Acts on a click on the balloon according to the kind of notice it showed. Kinds 1 and 4 open a
// download and close the menu, so they return before BringBack; kind 3 and any other kind end by
// bringing the window back.
void TMainForm::TrayIconMessage() {
  frame::Session& s = program_.session;
  QDir::setCurrent(state_.startFolder);
  switch (state_.balloonKind) {
    case 1:
      frame::AppendOpLog(s, 0, menus::kEventRestart, QStringLiteral("LX4アップデート実行"), kNoDetail);
      Message(kUpdaterRunning);
      platform::ShellOpen(QStringLiteral("IExplore"), menus::UpdaterDownloadAddress());
      close();
      return;
    case 3:
      frame::AppendOpLog(s, 0, QStringLiteral("001013"), QStringLiteral("システム設定実行"), kNoDetail);
      menus::UpdateKidoutanmatu(s, state_.startDate, state_.options.terminalNumber, 5);
      showMinimized();
      // Waits for the system settings to end, so BringBack below does not run while they are still
      // open.
      StartProgramOrSay(QStringLiteral("LX4SYSSET.EXE"), QStringLiteral("0"), platform::StartKind::Wait);
      break;
    case 4:
      frame::AppendOpLog(s, 0, menus::kEventRestart, QStringLiteral("アップデート実行"), kNoDetail);
      showMinimized();
      Message(kUpdateRunning);
      platform::ShellOpen(QStringLiteral("IExplore"), menus::StartMenuDownloadAddress());
      close();
      return;
    default: break;
  }
  BringBack();
}

// Gestures on the main pages, obeyed only in touch mode 1. Ids 24 and 32 close the menu, 1 and 2
// turn the page, 30 and 29 zoom.
void TMainForm::IMGmokutekiGesture(int id) {
  if (state_.options.touchMode != 1) return;
  if (id == 24 || id == 32) {
    close();
    return;
  }
  QWidget* cycle[3] = {pages->TSMpage1, pages->TSMpage2, pages->TSMpage3};
  QWidget* now = pages->PCmenu->currentWidget();
  // Stays -1 on a page outside the cycle, such as the help center; ids 1 and 2 then do nothing,
  // while closing and zooming still work.
  int at = -1;
  for (int i = 0; i < 3; ++i)
    if (cycle[i] == now) at = i;
  // Id 2 goes one page on, id 1 one back. Back is written as +2 modulo 3 so that the index never
  // becomes negative: from index 0, (0 + 2) % 3 gives 2, the third page.
  if ((id == 1 || id == 2) && at >= 0) pages->SwitchPage(cycle[(at + (id == 2 ? 1 : 2)) % 3]);
  if (id == 30) ui::ZoomWindowIn(this);
  if (id == 29) ui::ZoomWindowOut(this, createdSize_);
}

// The same gestures for the category tabs, without zoom.
void TMainForm::PCcategoryGesture(int id) {
  if (state_.options.touchMode != 1) return;
  if (id == 24 || id == 32) {
    close();
    return;
  }
  const int n = pages->PCcategory->count();
  // Adding n - 1 steps back without a negative remainder: with 6 tabs at index 0, (0 + 5) % 6 is
  // 5, the last tab. At least one tab must exist, since n is the divisor.
  if (id == 2 || id == 1) pages->SwitchCategoryTab((pages->PCcategory->currentIndex() + (id == 2 ? 1 : n - 1)) % n);
}

}  // namespace lx::start

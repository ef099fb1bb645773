#include "windows/frame/ProgramWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "frame/BuildCheck.h"
#include "frame/HaitaLock.h"
#include "frame/ReadonlyCheck.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

using namespace lx::frame;
using lx::ui::testing::Child;
using lx::ui::testing::ChooseMenu;
using lx::ui::testing::MouseEnter;
using lx::ui::testing::MouseLeave;
using lx::ui::testing::ShowActive;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "frame_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_USER_NAME", "u");
    qputenv("LX_COMPUTER_NAME", "c");
    qputenv("LX_OPENER", "/bin/true");
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
    QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    WriteRaw(roots.local() + "/LX4LENV/ltanmatu.txt", "0,0\r\n");
    info.code = 101;
    info.fileName = "lx4ztouroku";
    info.caption = "reg";
    info.buildText = kBuild;
    info.startEvent = 5;
    info.endEvent = 16;
    info.updateAtStartEvent = 10;
    info.updateFromMenuEvent = 23;
    info.windowStateNames = QStringList{"lxz_ztouroku", "lxz_ztouroku_2"};
    form.setWindowTitle("reg");
    form.resize(520, 300);
    form.move(5, 6);
    lockStatus = new QLabel(&form);
    lockWait = new QLabel(&form);
    web = new QLabel(&form);
    frame = new ProgramFrame(&form, session, info);
    frame->AttachLabels(lockStatus, lockWait, web);
    frame->AddHelpItems(form.menuBar()->addMenu("help"));
  }
  void TearDown() override {
    lx::platform::ClearTestClock();
    qunsetenv("LX_OPENER");
  }
  QByteArray Log() const { return ReadRaw(roots.data() + "/LXBASEGYO/LXLGS/20261221.log"); }
  // The help menu's item of that name chosen through the menu bar, as a person chooses it.
  void Choose(QMainWindow& window, const char* name) {
    ASSERT_TRUE(ShowActive(&window));
    ChooseMenu(Child<QAction>(&window, QString::fromLatin1(name)));
  }
  static constexpr char kBuild[] = "Bld.458 2016/09/10";
  QApplication& app = App();  // before any widget
  lx::platform::TestRoots roots;
  lx::ui::TestScript script;
  ProgramInfo info;
  Session session;
  QMainWindow form;
  QLabel* lockStatus = nullptr;
  QLabel* lockWait = nullptr;
  QLabel* web = nullptr;
  ProgramFrame* frame = nullptr;
};

TEST_F(ProgramWindowTest, UpdateOfferAnsweredNoStartsNormally) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  script.Push(lx::ui::Answer::No);
  EXPECT_TRUE(frame->FormCreate());
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, kUpdateCaption);
  EXPECT_EQ(script.boxes()[0].text, kUpdateOfferText);
  EXPECT_EQ(script.boxes()[0].icon, lx::ui::BoxIcon::Question);
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"), QByteArray("101,reg\r\n"));
  EXPECT_EQ(web->text(), kWebAllowedMark);
  frame->FormClose();
  EXPECT_EQ(Log(), lx::platform::ToCp932(QString::fromUtf8("10:00:00,101,起動,101005,－,c,u\r\n"
                                                           "10:00:00,101,終了,101016,－,c,u\r\n")));
}

TEST_F(ProgramWindowTest, UpdateOfferAnsweredYesEndsTheProgramAtOnce) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  script.Push(lx::ui::Answer::Yes).Push(lx::ui::Answer::OK);
  EXPECT_FALSE(frame->FormCreate());
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text, kUpdateRunningText);
  EXPECT_FALSE(QFile::exists(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"));
  frame->FormClose();  // the program ends without its close steps
  EXPECT_EQ(Log(), lx::platform::ToCp932(QString::fromUtf8("10:00:00,101,起動,101005,－,c,u\r\n"
                                                           "10:00:00,101,アップデート実行,101010,－,c,u\r\n")));
  QCoreApplication::removePostedEvents(nullptr);  // the posted end of the program is not for the next test
}

TEST_F(ProgramWindowTest, MakerWebOffShowsTheDisabledMarkAndAsksNothing) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt", "7,1,\r\n3,2,5,\r\n");
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  EXPECT_TRUE(frame->FormCreate());
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_EQ(web->text(), kWebDisabledMark);
  MouseEnter(web);
  EXPECT_EQ(form.statusBar()->currentMessage(), QString::fromUtf8("QVN-WEB通信無効"));
  MouseLeave(web);
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
  frame->FormActivate();
  EXPECT_EQ(lockStatus->text(), QString::fromUtf8("自動排他"));
  EXPECT_FALSE(lockStatus->isHidden());
}

TEST_F(ProgramWindowTest, DownloadWithoutUpdateAsksFirst) {
  ASSERT_TRUE(frame->FormCreate());
  script.Clear();
  script.Push(lx::ui::Answer::No);
  Choose(form, "N29");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kUpToDateAskText);
  EXPECT_FALSE(Log().contains("101023"));  // No: no log line
  script.Clear();
  script.Push(lx::ui::Answer::Yes).Push(lx::ui::Answer::OK);
  Choose(form, "N29");
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text, kUpdateRunningText);
  EXPECT_TRUE(Log().contains(lx::platform::ToCp932(QString::fromUtf8(",アップデート実行,101023,－,"))));
  // A read-only terminal refuses the download before asking anything.
  session.readOnly = true;
  script.Clear();
  Choose(form, "N29");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kReadonlyRefuseFunctionText);
}

// A program whose menu spells the items otherwise, and whose download line is logged under another code.
TEST_F(ProgramWindowTest, TheProgramsOwnCaptionsAndTheDownloadLinesCode) {
  ProgramInfo own = info;
  own.helpItems.manual = QString::fromUtf8("WEBマニュアルを見る");
  own.helpItems.download = QString::fromUtf8("このメニューの最新版をダウンロードする");
  own.helpItems.remember = QString::fromUtf8("終了時の状態を保存");
  own.updateFromMenuEvent = 888;
  own.updateFromMenuCode = 208;
  QMainWindow other;
  other.setWindowTitle("reg");
  auto* f = new ProgramFrame(&other, session, own);
  QMenu* help = other.menuBar()->addMenu("help");
  f->AddHelpItems(help);
  QStringList captions;
  for (QAction* a : help->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("バージョン情報"), own.helpItems.download, own.helpItems.manual,
                                   QString::fromUtf8("起動時のウィンドウ表示")}));
  EXPECT_EQ(f->rememberItem()->text(), own.helpItems.remember);
  ASSERT_TRUE(f->FormCreate());
  script.Clear();
  script.Push(lx::ui::Answer::Yes).Push(lx::ui::Answer::OK);
  Choose(other, "N29");
  EXPECT_TRUE(Log().contains(lx::platform::ToCp932(QString::fromUtf8(",アップデート実行,208888,－,"))));
}

TEST_F(ProgramWindowTest, VersionText) {
  Choose(form, "N7");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith("Bld.458 2016/09/10 \nLXBASEV4 lx4ztouroku.exe\n"));
}

TEST_F(ProgramWindowTest, WindowStateIsAppliedRememberedAndReset) {
  WriteRaw(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku.txt", "600\r\n400\r\n10\r\n20\r\n");
  ASSERT_TRUE(frame->FormCreate());
  ASSERT_NE(frame->rememberItem(), nullptr);
  EXPECT_TRUE(frame->rememberItem()->isChecked());
  EXPECT_TRUE(frame->remembering());
  frame->FormActivate();
  EXPECT_EQ(form.width(), 600);
  EXPECT_EQ(form.height(), 400);
  form.resize(650, 450);
  frame->FormClose();  // remembering is on: the close rewrites the file
  EXPECT_EQ(ReadRaw(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku.txt").left(10), QByteArray("650\r\n450\r\n"));
  WriteRaw(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku_2.txt", "600\r\n400\r\n0\r\n0\r\n");
  int resets = 0;
  QObject::connect(frame, &ProgramFrame::WindowStatesReset, [&resets] { ++resets; });
  Choose(form, "N33");
  EXPECT_EQ(resets, 1);  // the program's dialogs stop remembering too
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku.txt"));
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku_2.txt"));
  EXPECT_FALSE(frame->rememberItem()->isChecked());
  EXPECT_FALSE(frame->remembering());
  EXPECT_EQ(form.width(), 520);
  Choose(form, "N34");
  EXPECT_TRUE(frame->rememberItem()->isChecked());
  EXPECT_TRUE(frame->remembering());
  EXPECT_TRUE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku.txt"));
}

// The remembered bounds are taken once, at the first activation: a window the person moves afterwards stays
// there when the program is active again (a dialog closed), and the reset puts it back where it opened.
TEST_F(ProgramWindowTest, TheRememberedBoundsAreTakenOnceAndTheResetPutsTheOpeningPlaceBack) {
  WriteRaw(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku.txt", "600\r\n400\r\n10\r\n20\r\n");
  ASSERT_TRUE(frame->FormCreate());
  form.move(40, 50);  // placed after its creation, before it is shown
  ASSERT_TRUE(ShowActive(&form));
  frame->FormActivate();
  EXPECT_EQ(form.pos(), QPoint(10, 20));
  form.move(200, 150);
  frame->FormActivate();
  EXPECT_EQ(form.pos(), QPoint(200, 150));
  Choose(form, "N34");  // remembering switched on where it stands
  form.move(220, 170);
  frame->FormActivate();
  EXPECT_EQ(form.pos(), QPoint(220, 170));
  Choose(form, "N33");
  EXPECT_EQ(form.pos(), QPoint(40, 50));
  EXPECT_EQ(form.size(), QSize(520, 300));
}

// The help menu's items top down, as object names: "-" a separator, a submenu as its name with its items.
QStringList MenuOrder(const QMenu& menu) {
  QStringList names;
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator()) names << QStringLiteral("-");
    else if (a->menu()) names << a->menu()->objectName() + "(" + MenuOrder(*a->menu()).join(' ') + ")";
    else names << a->objectName();
  }
  return names;
}

// Each program's order of the help items, its own items one to a slot and the rest at the end; a program that
// remembers no window has no window items.
TEST_F(ProgramWindowTest, TheHelpMenuFollowsTheProgramsOrder) {
  using H = HelpItem;
  const struct Case {
    QList<HelpItem> order;
    bool remembers;
    const char* names;
  } cases[] = {
      {HelpItemCaptions().order, true, "N7 N29 Web1 N32(N33 N34) own own2"},
      {kWindowItemsFirstOrder, true, "N32(N33 N34) - Web1 N29 N7 own own2"},
      {kManualFirstOrder, true, "Web1 N29 N32(N33 N34) - N7 own own2"},
      {{H::Manual, H::Download, H::ProgramItems, H::Reset, H::Remember, H::Version}, true, "Web1 N29 own N33 N34 N7 own2"},
      {{H::Manual, H::ProgramItems, H::Reset, H::Remember, H::Version}, false, "Web1 own N7 own2"},
      {{H::ProgramItems, H::Separator, H::ProgramItems, H::Version}, false, "own - own2 N7"},
  };
  for (const Case& c : cases) {
    ProgramInfo i = info;
    i.helpItems.order = c.order;
    if (!c.remembers) i.windowStateNames.clear();
    QMainWindow window;
    ProgramFrame f(&window, session, i);
    auto* own = new QAction("own", &window);
    own->setObjectName("own");
    auto* own2 = new QAction("own2", &window);
    own2->setObjectName("own2");
    QMenu* help = window.menuBar()->addMenu("help");
    f.AddHelpItems(help, {own, own2});
    EXPECT_EQ(MenuOrder(*help).join(' '), QString::fromLatin1(c.names));
  }
}

// A dialog's own state file turns remembering on for the whole program, though the main window has none.
TEST_F(ProgramWindowTest, ADialogsStateFileTurnsRememberingOnForTheProgram) {
  WriteRaw(roots.local() + "/LX4LENV/LXZ/lxz_ztouroku_2.txt", "640\r\n480\r\n30\r\n40\r\n");
  ASSERT_TRUE(frame->FormCreate());
  EXPECT_TRUE(frame->remembering());
  EXPECT_FALSE(frame->rememberItem()->isChecked());  // the main window's own file is missing
  Choose(form, "N33");
  EXPECT_FALSE(frame->remembering());
}

TEST_F(ProgramWindowTest, WaitIndicatorWhileALockIsWaitedFor) {
  session.lockMode = 1;
  session.lockWait = 2;
  session.terminalNumber = 1;
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/lsysenv_H.txt", "2\r\n");
  QList<bool> seen;
  const auto show = session.lockWaitIndicator;
  session.lockWaitIndicator = [&](bool on) {
    show(on);
    seen << !lockWait->isHidden();
  };
  EXPECT_EQ(AcquireHaitaLock(session, "lsysenv", 1, 1), -1);
  EXPECT_EQ(lockWait->text(), QString::fromUtf8("＊"));
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_TRUE(seen.first());
  EXPECT_FALSE(seen.last());
  EXPECT_TRUE(lockWait->isHidden());
}

// A long job waits for a lock on its own thread: the window's wait mark is shown and hidden on the window's
// thread all the same.
TEST_F(ProgramWindowTest, ALockWaitedForOffTheWindowsThreadIsMarkedOnIt) {
  session.lockMode = 1;
  session.lockWait = 2;
  session.terminalNumber = 1;
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/lsysenv_H.txt", "2\r\n");
  ASSERT_TRUE(ShowActive(&form));
  struct Watch : QObject {
    QList<QThread*> threads;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show || e->type() == QEvent::Hide) threads << QThread::currentThread();
      return false;
    }
  } watch;
  lockWait->installEventFilter(&watch);
  std::atomic<int> rc{0};
  std::atomic<bool> done{false};
  std::thread job([&] {
    rc = AcquireHaitaLock(session, "lsysenv", 1, 1);
    done = true;
  });
  while (!done) QApplication::processEvents(QEventLoop::AllEvents, 20);
  job.join();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(rc, -1);
  ASSERT_FALSE(watch.threads.isEmpty());
  for (QThread* t : watch.threads) EXPECT_EQ(t, form.thread());
  EXPECT_TRUE(lockWait->isHidden());
}

// The keeper refreshes a held lock on the window thread's timer while the operator is asked something.
TEST(HaitaLockKeeperTest, RefreshesTheHeldLockWhileItLives) {
  App();
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  Session session;
  session.lockMode = 3;
  session.lockWait = 0;
  session.terminalNumber = 1;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  ASSERT_EQ(AcquireHaitaLock(session, "counter77", 1, 1), 1);
  const QString lock = roots.data() + "/LXBASEGYO/HAITA/counter77_H.txt";
  {
    HaitaLockKeeper keeper(session, "counter77", 1, 20);
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 5)));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && !ReadRaw(lock).contains("10:05:00")) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(ReadRaw(lock).contains("2026/12/21 10:05:00"));
  }
  // Five minutes after taking, refreshed: another terminal still waits.
  Session other = session;
  other.terminalNumber = 2;
  EXPECT_EQ(AcquireHaitaLock(other, "counter77", 2, 1), -1);
  lx::platform::ClearTestClock();
}

}  // namespace

namespace {

QMessageBox* ShownWaitMessage() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == kLockWaitMessageText)
      return box;
  return nullptr;
}

// A commit's wait past the lock wait, as the lock layer shows it each second: the message over the form,
// which takes no input meanwhile, until its stop is clicked; then hidden.
TEST_F(ProgramWindowTest, TheLockWaitMessageStaysUntilItsStopIsClicked) {
  ASSERT_TRUE(ShowActive(&form));
  ASSERT_TRUE(session.lockWaitMessage);
  EXPECT_FALSE(session.lockWaitMessage(true));
  EXPECT_FALSE(session.lockWaitMessage(true)) << "not stopped by a second showing";
  QMessageBox* box = ShownWaitMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), info.caption);
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  ASSERT_EQ(box->buttons().size(), 1);
  QAbstractButton* stop = box->buttons().front();
  EXPECT_EQ(stop->text(), kLockWaitStopText);
  QMetaObject::invokeMethod(stop, [stop] { lx::ui::testing::Click(stop); }, Qt::QueuedConnection);
  bool stopped = false;
  for (int second = 0; second < 20 && !stopped; ++second) stopped = session.lockWaitMessage(true);
  EXPECT_TRUE(stopped);
  session.lockWaitMessage(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(ShownWaitMessage(), nullptr);
}

}  // namespace

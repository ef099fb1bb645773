// The main form's commands (menus, right-click menu, buttons, balloon, gestures) and background pictures.
#include <algorithm>
#include <QAction>
#include <QImage>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <QApplication>

#include "StartFormFixture.h"
#include "frame/tests/DayLog.h"
#include "menus/StartLog.h"
#include "platform/Files.h"
#include "platform/tests/RecordingOpener.h"
#include "ui/BackgroundPicture.h"
#include "ui/Gestures.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlace.h"

namespace lx::start {
namespace {

using namespace test;
using ui::testing::Click;

class CommandsTest : public StartMenuFormTest {
 protected:
  void SetUp() override {
    StartMenuFormTest::SetUp();
    for (const char* name : {"lx4kidoutan", "lx4haitakanri", "lx4dialy", "lx41tokei", "lx4sysset", "lx4tanmatu"})
      StandIn(QString::fromLatin1(name));
  }
  QStringList Log() {
    return frame::test::OpLogLinesSinceStart();
  }
  bool Logged(const QString& part) {
    for (const QString& l : Log())
      if (l.contains(part)) return true;
    return false;
  }
  // Waits for a program that was started without waiting.
  bool Recorded(const QString& line) {
    // Up to 20 s: a busy machine may take seconds to start it.
    for (int i = 0; i < 1000; ++i) {
      if (Lines(kRecord).contains(line)) return true;
      QThread::msleep(20);
    }
    return false;
  }
  // Lines of this terminal's start log with a program code (the log is kept in text order).
  int StartLogCount(const QString& code) {
    int n = 0;
    for (const QString& l : Lines(menus::kStartLogPath)) n += l.section(QLatin1Char(','), 1) == QStringLiteral("0,") + code;
    return n;
  }
  QString LastBox() { return script.boxes().isEmpty() ? QString() : script.boxes().last().text; }
  // The click on the tray icon's last balloon, as the desktop reports it.
  void ClickBalloon() {
    ASSERT_NE(form->tray, nullptr);
    emit form->tray->BalloonClicked();
  }
  // A gesture drawn over `w`.
  void Gesture(QWidget* w, int gesture) {
    ui::GestureArea* area = ui::GestureArea::Of(w);
    ASSERT_NE(area, nullptr) << w->objectName().toStdString();
    EXPECT_TRUE(area->active());  // touch mode
    area->Inject(gesture);
  }
};

TEST_F(CommandsTest, SettingsAndAdministrationProgramsStartAndAreRecorded) {
  Create();
  Command("N19");
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4kidoutan 0")});  // waited for
  EXPECT_EQ(StartLogCount(QStringLiteral("10")), 1);
  EXPECT_EQ(StartLogCount(QStringLiteral("1")), 2);  // the start, and the return from the monitor
  Click(form->BBdialy);
  EXPECT_TRUE(Lines(kRecord).contains(QStringLiteral("lx4dialy ")));
  EXPECT_EQ(StartLogCount(QStringLiteral("8")), 1);
  Command("N26");
  EXPECT_TRUE(Recorded(QStringLiteral("lx4haitakanri 0")));
  // Balloon of kind 3 (the maker web is off): the system settings.
  ASSERT_EQ(program.menu.balloonKind, 3);
  ClickBalloon();
  EXPECT_TRUE(Lines(kRecord).contains(QStringLiteral("lx4sysset 0")));
  EXPECT_TRUE(Logged(QStringLiteral(",システム設定実行,001013,－,")));
  EXPECT_EQ(StartLogCount(QStringLiteral("5")), 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(CommandsTest, TheClockChoiceIsSavedAndStartsTheClock) {
  Create();
  EXPECT_TRUE(form->N68->isChecked());
  Command("N69");
  EXPECT_TRUE(form->N69->isChecked());
  EXPECT_TRUE(Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains(QStringLiteral("61,1,")));
  EXPECT_TRUE(Recorded(QStringLiteral("lx41tokei ")));
  Command("N68");
  EXPECT_TRUE(form->N68->isChecked());
  EXPECT_TRUE(Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains(QStringLiteral("61,0,")));
  Command("N71");
  for (int i = 0; i < 1000 && Lines(kRecord).count(QStringLiteral("lx41tokei ")) < 2; ++i) QThread::msleep(20);
  EXPECT_EQ(Lines(kRecord).count(QStringLiteral("lx41tokei ")), 2);
}

TEST_F(CommandsTest, TerminalSettingsThenARestartThatCannotStart) {
  Create();
  Command("N18");
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4tanmatu 0")});
  EXPECT_TRUE(Logged(QStringLiteral(",端末環境設定実行,001009,－,")));
  EXPECT_TRUE(Logged(QStringLiteral(",終了後再起動,001888,－,")));
  EXPECT_TRUE(Logged(QStringLiteral(",再起動,001999,－,")));
  // No LX4START to start in its place: this start menu stays and counts as running again.
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("スタートメニューを再起動できませんでした！")));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(StartLogCount(QStringLiteral("1")), 1);  // after the end the failed restart recorded
  EXPECT_EQ(Lines(menus::kStartLogPath).last().section(QLatin1Char(','), 1), QStringLiteral("0,1"));
  EXPECT_EQ(Lines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList{QStringLiteral("1,LXBASEV4・スタートメニュー")});
}

TEST_F(CommandsTest, ACommandWhoseProgramIsNotInstalledSaysSo) {
  Create();
  Command("N11");  // no lx4menu here
  EXPECT_EQ(LastBox(), QStringLiteral("プログラム（lx4menu.exe）がインストールされていません！"));
  EXPECT_TRUE(Logged(QStringLiteral(",メニュー管理起動,001999,－,")));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(StartLogCount(QStringLiteral("404")), 1);
  EXPECT_EQ(StartLogCount(QStringLiteral("1")), 2);  // the start menu runs on
  EXPECT_EQ(Lines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList{QStringLiteral("1,LXBASEV4・スタートメニュー")});
  QFile::remove(platform::MapPath(QStringLiteral("\\LX4\\Bin\\lx4tanmatu")));
  Command("N18");
  EXPECT_EQ(LastBox(), QStringLiteral("プログラム（LX4TANMATU.EXE）がインストールされていません！"));
  EXPECT_FALSE(Logged(QStringLiteral(",終了後再起動,")));
}

TEST_F(CommandsTest, AReadOnlyTerminalRefusesTheWritingCommands) {
  Put(QStringLiteral("C:\\LX4LENV\\readonly.txt"), {QStringLiteral("1")});
  // With the message service's address the message command is offered.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("11,2"), QStringLiteral("13,http://127.0.0.1:9/")});
  Create(1);
  for (const char* item : {"N12", "N19", "N26", "LX41"}) Command(item);
  Click(form->BBdialy);
  ASSERT_EQ(script.boxes().size(), 5);
  for (const ui::ShownBox& b : script.boxes())
    EXPECT_EQ(b.text, QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"));
  EXPECT_TRUE(Lines(kRecord).isEmpty());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(CommandsTest, MakerPagesAndTheUpdateOpenInTheBrowser) {
  auto opener = std::make_unique<lx::testing::RecordingOpener>(roots.base());
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:9/");
  Create();
  Command("N25");
  ui::testing::ClickLink(form->Lsupport);
  Command("LX41");
  QStringList got = opener->Opened(3);
  opener.reset();
  qunsetenv("LX_MAKER_WEB_BASE");
  got.sort();  // each opener runs on its own
  EXPECT_EQ(got, (QStringList{QStringLiteral("http://127.0.0.1:9/lx4/"), QStringLiteral("http://127.0.0.1:9/lx4/download/lx4start.exe"),
                              QStringLiteral("http://127.0.0.1:9/support/")}));
  EXPECT_TRUE(Logged(QStringLiteral(",アップデート実行,001888,－,")));
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("実行中のメニューを更新する事はできません。")));
  EXPECT_FALSE(form->isVisible());  // the update closes the start menu
}

TEST_F(CommandsTest, BalloonsOfTheUpdatesOpenTheDownloadsAndClose) {
  qputenv("LX_OPENER", "/bin/true");
  for (int kind : {1, 4}) {
    form.reset();
    Create();
    program.menu.balloonKind = kind;  // the balloon of an update that was found
    ClickBalloon();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(LastBox().startsWith(QStringLiteral("実行中のメニューを更新する事はできません。")));
  }
  qunsetenv("LX_OPENER");
  EXPECT_TRUE(Logged(QStringLiteral(",LX4アップデート実行,001888,－,")));
  EXPECT_TRUE(Logged(QStringLiteral(",アップデート実行,001888,－,")));
  EXPECT_TRUE(script.boxes()[script.boxes().size() - 2].text.contains(QStringLiteral("<LXBASEV4セットアップドライブ>")));
}

TEST_F(CommandsTest, TheDesktopShortcutIsMadeOnAFreshStartWhenMissing) {
  const QString link = roots.desktop() + QStringLiteral("/LXBASEV4.desktop");
  QFile::remove(link);
  Create(2);  // a restart makes none
  EXPECT_FALSE(QFileInfo::exists(link));
  EXPECT_TRUE(form->Losversion->text().startsWith(QStringLiteral("OSﾊﾞｰｼﾞｮﾝ：")));
  form.reset();
  Create();
  EXPECT_TRUE(QFileInfo::exists(link));
  EXPECT_EQ(script.boxes().first().text, QStringLiteral("デスクトップにLXBASE起動の\nショートカットを作成しました。"));
  QByteArray entry;
  platform::ReadWholeFile(link, entry);
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(entry.contains("\nComment=LXBASEV4起動\n"));
  EXPECT_TRUE(entry.contains("\nExec=\""));
  EXPECT_TRUE(entry.contains("\nIcon="));
  EXPECT_TRUE(entry.contains("\nCategories=Education;\n"));
  script.Clear();
  Command("N16");  // there already: nothing more
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_TRUE(Logged(QStringLiteral(",ショートカット作成,001008,－,")));
  // An entry of an older install naming a program no longer there is written anew at the next start.
  form.reset();
  ASSERT_TRUE(platform::WriteFileAtomic(
      link, "[Desktop Entry]\nType=Application\nName=LXBASEV4\nExec=\"/opt/old/LX4/Bin/lx4start\"\n"));
  Create();
  platform::ReadWholeFile(link, entry);
  EXPECT_FALSE(entry.contains("/opt/old/")) << entry.toStdString();
  EXPECT_TRUE(entry.contains("\nCategories=Education;\n"));
}

TEST_F(CommandsTest, PrinterPagesSubMenuPageAndWindowState) {
  tanmatu << QStringLiteral("21,11");
  Put(QStringLiteral("\\LX4\\Bin\\menuindex.csv"), {QStringLiteral("本を借りる,201")});
  Create();
  ASSERT_TRUE(ui::testing::ShowActive(form.get()));
  script.Push(ui::Answer::OK);
  Command("N22");
  EXPECT_EQ(script.boxes().last().caption, QStringLiteral("プリンターの設定"));
  EXPECT_TRUE(Logged(QStringLiteral(",プリンター設定実行,001011,－,")));
  // The menu items only switch the page: the page number stays.
  Command("N4");
  EXPECT_EQ(form->pages->PCmenu->currentWidget(), form->pages->TSMpage3);
  EXPECT_EQ(program.menu.options.currentPage, 2);
  EXPECT_EQ(form->focusWidget(), form->pages->Emokuteki);  // where the purpose is typed next
  Command("N3");
  EXPECT_EQ(form->pages->PCmenu->currentWidget(), form->pages->TSMpage2);
  ui::testing::ChoosePage(form->pages->PCcategory, 2);
  EXPECT_EQ(program.menu.options.currentPage, 4);  // a tab change by the user sets it
  EXPECT_TRUE(form->pages->LsaveSubMenu->isEnabled());
  ui::testing::ClickLink(form->pages->LsaveSubMenu);
  EXPECT_TRUE(Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains(QStringLiteral("21,13,")));
  EXPECT_EQ(LastBox(), QStringLiteral("起動時に表示するサブメニューページを変更しました。"));
  const QString state = QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_start1.txt");
  Command("N74");
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(state)));
  Command("N73");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(state)));
  Click(form->pages->BBterminate);  // the end button of the category page
  EXPECT_FALSE(form->isVisible());
}

TEST_F(CommandsTest, GesturesInTouchMode) {
  tanmatu << QStringLiteral("19,1");
  Create();
  const QSize created = form->size();
  TMenuPages* p = form->pages;
  // Each menu page shows its gesture hint, laid out beside its controls.
  for (QWidget* page : {p->TSMpage1, p->TSMpage2, p->TSMpage3}) {
    const auto pictures = page->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Image[123]$")));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0]->isVisibleTo(page));
    EXPECT_TRUE(pictures[0]->toolTip().startsWith(QStringLiteral("Windows Touch&Gesture のスペースです。")));
  }
  Gesture(p->TSMpage1, ui::sgiRight);
  EXPECT_EQ(p->PCmenu->currentWidget(), p->TSMpage2);
  Gesture(p->TSMpage2, ui::sgiLeft);
  Gesture(p->TSMpage1, ui::sgiLeft);
  EXPECT_EQ(p->PCmenu->currentWidget(), p->TSMpage3);
  EXPECT_EQ(program.menu.options.currentPage, 1);  // a gesture leaves the page number
  Gesture(p->TSMpage3, ui::sgiSemiCircleLeft);  // not below the size at creation
  EXPECT_EQ(form->size(), created);
  Gesture(p->TSMpage3, ui::sgiSemiCircleRight);
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(form.get()));
  EXPECT_EQ(form->width(), std::max(created.width(), std::min(static_cast<int>(created.width() * 1.2), room.width())));
  EXPECT_EQ(form->height(), std::max(created.height(), std::min(static_cast<int>(created.height() * 1.2), room.height())));
  Gesture(p->TSMpage3, ui::sgiRight);
  ASSERT_EQ(p->PCmenu->currentWidget(), p->TSMpage1);
  Gesture(p->TSMpage1, ui::sgiRight);
  // The category tabs take their own gestures.
  Gesture(p->PCcategory->tabBar(), ui::sgiLeft);
  EXPECT_EQ(p->PCcategory->currentIndex(), 5);
  EXPECT_EQ(p->PCmenu->currentWidget(), p->TSMpage2);
  Gesture(p->PCcategory->tabBar(), ui::sgiRight);
  EXPECT_EQ(p->PCcategory->currentIndex(), 0);
  Gesture(p->PCcategory->tabBar(), ui::sgiCheck);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(CommandsTest, NoGestureHintsOutsideTouchMode) {
  Create();
  for (const char* name : {"Image1", "Image2", "Image3"}) {
    const QLabel* picture = form->findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_FALSE(picture->isVisibleTo(form.get())) << name;
  }
}

TEST_F(CommandsTest, BackgroundPicturesFromTheirSettings) {
  const QString a = roots.base() + QStringLiteral("/a.png");
  const QString b = roots.base() + QStringLiteral("/b.png");
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(a));
  ASSERT_TRUE(img.save(b));
  const QStringList file{QStringLiteral("1"), a, b, QString(), roots.base() + QStringLiteral("/gone.png"), b};
  Put(QStringLiteral("C:\\LX4LENV\\haikeiimg.txt"), file);
  Create();
  EXPECT_TRUE(form->N46->isChecked());
  EXPECT_TRUE(form->IMGback->hasPicture());
  EXPECT_EQ(form->IMGkantan->path(), b);
  EXPECT_FALSE(form->IMGcate->hasPicture());
  EXPECT_FALSE(form->IMGmokuteki->hasPicture());  // a missing file is passed over
  for (int i = 1; i <= 6; ++i) {
    const auto* tab = form->findChild<ui::BackgroundPicture*>(QStringLiteral("IMGold%1").arg(i));
    ASSERT_NE(tab, nullptr) << i;
    EXPECT_EQ(tab->path(), b);
  }
  // The four text colour items are there by their names and never offered.
  for (const char* name : {"N35", "N37", "N39", "N41"}) {
    const QAction* colour = form->PopupMenu->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(colour, nullptr) << name;
    EXPECT_EQ(colour->text(), QStringLiteral("文字色設定"));
    EXPECT_FALSE(colour->isEnabled());
  }
  ui::testing::ChooseMenu(form->N45);
  EXPECT_FALSE(form->IMGkantan->hasPicture());
  Command("N44");
  QStringList off = file;
  off[0] = QStringLiteral("0");
  EXPECT_EQ(Lines(QStringLiteral("C:\\LX4LENV\\haikeiimg.txt")), off);
  ui::testing::ChooseMenu(form->N46);
  EXPECT_TRUE(form->IMGkantan->hasPicture());
  script.PushPath(a);
  Command("N40");
  EXPECT_EQ(form->IMGmokuteki->path(), a);
  Command("N49");  // the base picture on every page
  EXPECT_EQ(form->IMGkantan->path(), a);
  EXPECT_EQ(form->IMGcate->path(), a);
  // A file of five lines is not used.
  Put(QStringLiteral("C:\\LX4LENV\\haikeiimg.txt"), file.mid(0, 5));
  ui::testing::ChooseMenu(form->N46);
  EXPECT_EQ(LastBox(), QStringLiteral("背景画像ファイルが指定されていません！\n背景を設定して下さい。"));
}

}  // namespace
}  // namespace lx::start

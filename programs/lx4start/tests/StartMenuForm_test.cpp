// The start menu's main form, headless, on fresh roots: pages, launching, read-only refusals and login.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "StartFormFixture.h"
#include "C_start.h"
#include "U_backup.h"
#include "U_login.h"
#include "U_menupages.h"
#include "U_start.h"
#include "frame/tests/DayLog.h"
#include "menus/Login.h"
#include "menus/StartLog.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/TrayIcon.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.258 2026/12/21";

namespace lx::start {
namespace {

using namespace test;
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::Retype;

TEST_F(StartMenuFormTest, PagesOfTilesFromTheMenuList) {
  Create();
  EXPECT_EQ(Tile(0, 0)->text(), QStringLiteral("書誌登録"));
  EXPECT_TRUE(Tile(0, 0)->isEnabled());
  EXPECT_TRUE(Tile(0, 1)->styleSheet().contains(QStringLiteral("yellow")));  // 258 published, 250 installed
  EXPECT_FALSE(Tile(0, 2)->isEnabled());                                       // suppressed
  EXPECT_TRUE(Tile(0, 7)->styleSheet().contains(QStringLiteral("red")));      // absent
  EXPECT_EQ(Tile(1, 0)->text(), QStringLiteral("カウンター"));
  EXPECT_EQ(form->pages->Bl[0]->text(), QStringLiteral("書誌登録"));
  EXPECT_EQ(form->pages->Bl[1]->text(), QStringLiteral("書誌検索"));
  EXPECT_EQ(form->pages->PCmenu->currentWidget(), form->pages->TSMpage1);
  EXPECT_TRUE(form->pages->CBtop1->isChecked());
  EXPECT_EQ(form->Luser->text(), QStringLiteral("101：みどり小学校"));
  EXPECT_EQ(form->Ltanmatu->text(), QStringLiteral("端末番号：0"));
  // A fresh start on terminal 0 with the maker web off shows the hint balloon.
  EXPECT_TRUE(form->noticeWasShown);
  EXPECT_EQ(form->lastNotice.balloonKind, 3);
  ASSERT_NE(form->tray, nullptr);
  EXPECT_EQ(form->tray->tip(), QStringLiteral("LXBASEV4スタート"));
  EXPECT_EQ(form->tray->balloons(), 1);
  EXPECT_EQ(form->tray->lastBalloon().title, QStringLiteral("LXBASEV4運用ヒント"));
  EXPECT_TRUE(form->tray->lastBalloon().text.startsWith(QStringLiteral("QVN-WEBとの通信を許可すると")));
  EXPECT_TRUE(script.boxes().isEmpty());
}

// A terminal settings file that another program re-created without a number ("0,<n>") stays without one: the
// start menu neither writes "0,0" into it nor runs as the main terminal.
TEST_F(StartMenuFormTest, ATerminalFileWithoutANumberIsNotTheMainTerminal) {
  tanmatu = {QStringLiteral("19,0,"), QStringLiteral("20,0,"), QStringLiteral("21,0,")};
  Create();
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  const QStringList lines = Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"));
  EXPECT_FALSE(lines.isEmpty());
  for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QStringLiteral("0,"))) << line.toStdString();
  EXPECT_EQ(form->Ltanmatu->text(), QStringLiteral("端末番号："));
  for (const char* item : {"N19", "N26"}) {
    const QList<QAction*> found = form->findChildren<QAction*>(QLatin1String(item));
    ASSERT_EQ(found.size(), 1);
    EXPECT_FALSE(found[0]->isVisible()) << item;
  }
  EXPECT_FALSE(form->noticeWasShown);  // the main terminal's hint balloon
}

TEST_F(StartMenuFormTest, TileClickStartsTheProgramWithThePageAndWaits) {
  Create();
  ui::testing::ChoosePageOf(Tile(0, 0));  // the category page, its first tab: page 2
  Click(Tile(0, 0));
  // The stand-in pauses before it records: the record is there at once only because the start waited.
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4ztouroku 2")});
  ui::testing::ChoosePage(form->pages->PCmenu, 0);
  Click(form->pages->Bl[1]);
  EXPECT_EQ(Lines(kRecord), (QStringList{QStringLiteral("lx4ztouroku 2"), QStringLiteral("lx4skensaku 1")}));
  const QStringList log = Lines(menus::kStartLogPath);
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[1].endsWith(QStringLiteral(",0,101")));
  EXPECT_TRUE(log[2].endsWith(QStringLiteral(",0,102")));
  EXPECT_FALSE(form->isMinimized());
}

TEST_F(StartMenuFormTest, RestartArgumentShowsItsPageAndNoNotice) {
  Create(3);
  EXPECT_EQ(form->pages->PCmenu->currentWidget(), form->pages->TSMpage2);
  EXPECT_EQ(form->pages->PCcategory->currentIndex(), 1);
  EXPECT_FALSE(form->noticeWasShown);
  EXPECT_EQ(form->tray, nullptr);  // no tray icon on a restart
  Click(Tile(1, 0));  // menu 201 without a program file installed: nothing is recorded
  EXPECT_TRUE(Lines(kRecord).isEmpty());
}

TEST_F(StartMenuFormTest, ReadOnlyTerminalRefusesOtherMenus) {
  Put(QStringLiteral("C:\\LX4LENV\\readonly.txt"), {QStringLiteral("1")});
  Create(1);  // a restart takes the flag from the flag file
  Click(form->pages->Bl[0]);  // 書誌登録
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこのメニューを実行することはできません！"));
  Click(form->pages->Bl[1]);  // 書誌検索
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4skensaku 1")});
  EXPECT_TRUE(Lines(menus::kStartLogPath).isEmpty());  // nothing recorded on a read-only terminal
}

TEST_F(StartMenuFormTest, LoginWithRightAndWrongPassword) {
  system[0] = QStringLiteral("1,1,");
  tanmatu.append(QStringLiteral("20,1"));
  Put(menus::kNinsyouPath, {QStringLiteral("101,書誌登録,2")});
  Put(menus::kScrtPath, {menus::ScrtLine(1, QStringLiteral("生徒"), QStringLiteral("abc")),
                         menus::ScrtLine(2, QStringLiteral("先生"), QStringLiteral("secret"))});
  Create();
  EXPECT_TRUE(form->Lninsyou->isVisible());
  ui::testing::ChoosePageOf(Tile(0, 0));
  Click(Tile(0, 0));
  EXPECT_TRUE(form->Pninsyou->isVisible());
  EXPECT_TRUE(Lines(kRecord).isEmpty());
  TLoginPanel* p = form->Pninsyou;
  QElapsedTimer refused;
  refused.start();
  Retype(p->Euser, QStringLiteral("先生"));
  Retype(p->Epass, QStringLiteral("wrong"));
  Enter(p->Epass);
  EXPECT_TRUE(p->isVisible());  // a failed menu login leaves the panel open, nothing started
  EXPECT_TRUE(Lines(kRecord).isEmpty());
  Retype(p->Euser, QStringLiteral("生徒"));  // level 1 is below the menu's level 2
  Retype(p->Epass, QStringLiteral("abc"));
  Enter(p->Epass);
  EXPECT_TRUE(Lines(kRecord).isEmpty());
  // Each refusal is logged with the name typed, never the password, and waited for.
  EXPECT_GE(refused.elapsed(), 2 * menus::kLoginFailureWaitMs);
  QStringList failures;
  for (const QString& l : frame::test::OpLogLinesSinceStart())
    if (l.contains(QStringLiteral("ログイン失敗"))) failures << l;
  ASSERT_EQ(failures.size(), 2) << failures.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(failures[0].contains(QStringLiteral("ログイン失敗,001099,user=先生")));
  EXPECT_TRUE(failures[1].contains(QStringLiteral("user=生徒")));
  EXPECT_FALSE(failures.join(QString()).contains(QStringLiteral("wrong")));
  Retype(p->Euser, QStringLiteral("先生"));
  Retype(p->Epass, QStringLiteral("secret"));
  Enter(p->Euser);
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4ztouroku 2")});
  EXPECT_TRUE(script.boxes().isEmpty());  // no message for a failed login
}

TEST_F(StartMenuFormTest, OwnLoginFailureClosesTheStartMenu) {
  system[0] = QStringLiteral("1,1,");
  tanmatu.append(QStringLiteral("20,1"));
  Put(menus::kNinsyouPath, {QStringLiteral("1,スタートメニュー,3")});
  Put(menus::kScrtPath, {menus::ScrtLine(3, QStringLiteral("管理者"), QStringLiteral("pw"))});
  Create();
  EXPECT_TRUE(form->Pninsyou->isVisible());
  EXPECT_FALSE(form->pages->PCmenu->isEnabled());
  Retype(form->Pninsyou->Euser, QStringLiteral("管理者"));
  Retype(form->Pninsyou->Epass, QStringLiteral("px"));
  Enter(form->Pninsyou->Epass);
  EXPECT_FALSE(form->isVisible());  // closed
  EXPECT_TRUE(Lines(menus::kStartLogPath).last().endsWith(QStringLiteral(",0,0")));
}

TEST_F(StartMenuFormTest, OwnLoginSuccessEnablesTheMenu) {
  system[0] = QStringLiteral("1,1,");
  tanmatu.append(QStringLiteral("20,1"));
  Put(menus::kNinsyouPath, {QStringLiteral("1,スタートメニュー,3")});
  Put(menus::kScrtPath, {menus::ScrtLine(3, QStringLiteral("管理者"), QStringLiteral("pw"))});
  Create();
  Retype(form->Pninsyou->Euser, QStringLiteral("管理者"));
  Retype(form->Pninsyou->Epass, QStringLiteral("pw"));
  Enter(form->Pninsyou->Epass);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->Pninsyou->isVisible());
  EXPECT_TRUE(form->pages->PCmenu->isEnabled());
}

// Departure: login files lost on the share keep the menus closed while the login is in force (a login is
// checked where it is named); the login used to be switched off for the run.
TEST_F(StartMenuFormTest, AuthenticationTablesMissingKeepTheMenusClosed) {
  system[0] = QStringLiteral("1,1,");
  tanmatu.append(QStringLiteral("20,1"));
  Create();
  ui::testing::ChoosePageOf(Tile(0, 0));
  Click(Tile(0, 0));
  EXPECT_FALSE(form->Pninsyou->isVisible());
  EXPECT_EQ(Lines(kRecord), QStringList());
  EXPECT_EQ(script.boxTexts().value(script.boxTexts().size() - 1), menus::kStartLoginFilesUnreadableText);
}

TEST_F(StartMenuFormTest, AssignmentBindsAButtonAndSaves) {
  Create();
  Command("K1");
  EXPECT_TRUE(form->pages->LBwarituke->isVisible());
  ui::testing::ClickCell(form->pages->LBwarituke, 0);  // "101,書誌登録,258,258"
  Click(form->pages->Bl[6]);
  EXPECT_EQ(form->pages->Bl[6]->text(), QStringLiteral("書誌登録"));
  Click(form->pages->Bwarituke);
  EXPECT_FALSE(form->pages->LBwarituke->isVisible());
  EXPECT_TRUE(Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains(QStringLiteral("7,101,")));
}

TEST_F(StartMenuFormTest, CloseRequestsOfThisTerminal) {
  Create();
  const QString file = QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_0.txt");
  // A request of two fields names a window by its caption after "ＬＸＢＡＳＥＶ４　"; one of four fields is
  // passed over; the shutdown is the desk clock's: it stays in the file.
  Put(file, {QStringLiteral("101,蔵書登録"), QStringLiteral("102,a,b,c"), QStringLiteral("SDWN,SDWN,SDWN")});
  form->TprocessTimer();
  EXPECT_EQ(Lines(file), QStringList{QStringLiteral("SDWN,SDWN,SDWN")});
  EXPECT_TRUE(form->isVisible());
  Put(file, {QStringLiteral("101,書誌登録,LXBASEV4・書誌登録"), QStringLiteral("SDWN,SDWN,SDWN"),
             QStringLiteral("1,スタートメニュー,LXBASEV4・スタートメニュー")});
  form->TprocessTimer();
  EXPECT_EQ(Lines(file), QStringList{QStringLiteral("SDWN,SDWN,SDWN")});
  EXPECT_FALSE(form->isVisible());  // the start menu closed itself
  const QStringList log = frame::test::OpLogLinesSinceStart();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().contains(QStringLiteral(",終了,001999,－,")));
  EXPECT_EQ(Lines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList());
}

// "1,スタート" (two fields) closes the start menu. With a backup due the close is held back for the backup
// panel, and the end records are written already: the start log says the menu ended, its launch record line
// is gone, the log has its end line; the close after the panel writes them again.
TEST_F(StartMenuFormTest, AHeldBackCloseWritesTheEndRecordsAndTheFinalCloseAgain) {
  Create();
  const QString file = QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_0.txt");
  program.menu.options.backupDue = true;
  const auto endLines = [] {
    int n = 0;
    for (const QString& l : frame::test::OpLogLinesSinceStart()) n += l.contains(QStringLiteral(",終了,001999,－,"));
    return n;
  };
  Put(file, {QStringLiteral("1,スタート")});
  form->TprocessTimer();
  EXPECT_FALSE(QFile::exists(platform::MapPath(file)));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->Pbkup->isVisible());
  EXPECT_EQ(endLines(), 1);
  const QStringList startLog = Lines(menus::kStartLogPath);
  ASSERT_FALSE(startLog.isEmpty());
  EXPECT_TRUE(startLog.last().endsWith(QStringLiteral(",0,0"))) << startLog.last().toStdString();
  EXPECT_EQ(Lines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList());
  // The panel's choice clears the due backup; the close goes through and writes the end line again.
  program.menu.options.backupDue = false;
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(endLines(), 2);
}

// The help menu in its order and with its captions; the window items' hints.
TEST_F(StartMenuFormTest, TheHelpMenuReadsAsTheStartMenusOwn) {
  Create();
  QMenu* help = form->findChild<QMenu*>(QStringLiteral("herupu1"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->title(), QStringLiteral("ヘルプ"));
  QStringList captions;
  for (QAction* a : help->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(captions, (QStringList{"メニュー検査", "メニューリストのダウンロード", "起動時のウィンドウ表示", "-",
                                   "ホームページのマニュアルを見る", "*このメニューの最新版をダウンロードする", "バージョン情報"}));
  const auto item = [&](const char* name) { return help->findChild<QAction*>(QLatin1String(name)); };
  ASSERT_NE(item("N72"), nullptr);
  EXPECT_EQ(item("N72")->toolTip(), QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。"));
  ASSERT_NE(item("N73"), nullptr);
  EXPECT_EQ(item("N73")->toolTip(), QStringLiteral("ウィンドウサイズを規定値に戻します。"));
  ASSERT_NE(item("N74"), nullptr);
  EXPECT_EQ(item("N74")->text(), QStringLiteral("終了時の状態を保存"));
  EXPECT_EQ(item("N74")->toolTip(), QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。"));
  // The purpose page's texts and hint.
  QStringList texts;
  for (const QLabel* l : form->pages->TSMpage3->findChildren<QLabel*>()) texts << l->text();
  for (const char* t : {"目的からメニューを開く", "何がしたいかを言葉で入力して下さい。", "エンターキーを押すとメニューを検索します。"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  EXPECT_EQ(form->pages->Emokuteki->toolTip(), QStringLiteral("LXBASEで行いたい作業を簡単なキーワードで入力して下さい。"));
}

TEST_F(StartMenuFormTest, ResetOfTheAssignmentWritesDefaultsAndRestarts) {
  Create();
  ui::testing::ClickLink(form->pages->Lwarituke);  // the assignment, with its reset button
  Click(form->pages->Binitwarituke);
  const QStringList t = Lines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"));
  EXPECT_TRUE(t.contains(QStringLiteral("4,105,")));
  EXPECT_TRUE(t.contains(QStringLiteral("12,401,")));
  const QStringList log = frame::test::OpLogLinesSinceStart();
  ASSERT_GE(log.size(), 4);
  EXPECT_TRUE(log[log.size() - 3].contains(QStringLiteral(",メニュー割付初期化,001007,－,")));
  EXPECT_TRUE(log[log.size() - 2].contains(QStringLiteral(",終了後再起動,001888,－,")));
  EXPECT_TRUE(log[log.size() - 1].contains(QStringLiteral(",再起動,001999,－,")));
  EXPECT_FALSE(form->isVisible());  // no LX4START here to start in its place: this one closes
}

TEST_F(StartMenuFormTest, MenuCheckRewritesTheListFromTheProgramFiles) {
  Create();
  const QString native = platform::MapPath(QStringLiteral("\\LX4\\Bin\\lx4ztouroku"));
  QByteArray bytes = QByteArray(3000, '\0') + "Bld";
  platform::WriteFileAtomic(native, bytes + ".257 2026/12/01");
  Command("N7");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("メニューリストを更新しました。"));
  const QStringList list = Lines(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"));
  ASSERT_EQ(list.size(), 199);
  EXPECT_EQ(list[1], QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,258,登録,258,257,"));
  EXPECT_EQ(list[4], QStringLiteral("+,408,インデックス構築,lx4mkindex.exe,258,索引,258,-1,"));
  EXPECT_EQ(program.menu.catalogue.rows[101].installedBuild, QStringLiteral("257"));
}

}  // namespace
}  // namespace lx::start

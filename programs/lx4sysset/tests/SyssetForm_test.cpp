// The system settings program: its form headless on fresh roots (the first start, loading and writing back,
// the save lock, the formats, the lock-folder reset, the connection test) and the real executable.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "C_sysset.h"
#include "U_sysset.h"
#include "frame/tests/DayLog.h"
#include "menus/Login.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/TestServer.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.090 2016/08/04";

namespace lx::sysset {
namespace {

const QString kSysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
const QString kLock = QStringLiteral("\\LXBASEGYO\\HAITA\\lsysenv_H.txt");

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;
using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::Retype;
using ui::testing::ShowStarted;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

QString TodayLog() {
  return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log")));
}

void StartMenuFolders() {
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
}

class SyssetFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    qputenv("LX_OPENER", "/bin/true");
    StartMenuFolders();
  }
  void TearDown() override {
    form.reset();
    program.reset();
    qunsetenv("LX_MAKER_WEB_BASE");
    platform::ClearTestClock();
  }
  void Create() {
    program = std::make_unique<CSysset>();
    form = std::make_unique<TMainForm>(*program);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CSysset> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(SyssetFormTest, FirstStartWritesTheDefaultSetAndSavesTheChanges) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
  // A newer build is listed, but the run that creates the file asks nothing about updates.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\menubldlist.txt"), Crlf({"5,lx4sysset.exe,120,120"}));
  Create();
  EXPECT_EQ(Read(kSysenv), Crlf({"1,0,", "2,0,", "3,0,5,", "4,0,10,1,1,2,3,5,6,0,0,0,0,0",
                                 "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "6,2,", "7,0,", "9,0,"}));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("システム設定ファイルを初期化しました。")});
  EXPECT_TRUE(TodayLog().contains(QStringLiteral(",5,システム設定ファイルを初期化しました。,005002,－,"))) << TodayLog().toStdString();
  EXPECT_TRUE(form->RBnoninsyou->isChecked());
  EXPECT_EQ(form->CBzyuuhuku->currentIndex(), 0);
  EXPECT_EQ(form->CBhaita->currentIndex(), 0);
  EXPECT_EQ(form->CBmatizikan->currentText(), QStringLiteral("5"));
  EXPECT_TRUE(form->RBbk[0]->isChecked());
  EXPECT_EQ(form->Lbarexp1->text(), QStringLiteral("Assszzzzzz"));
  EXPECT_EQ(form->Lbarz->text(), QStringLiteral("0009123456"));
  EXPECT_EQ(form->Lbarexp2->text(), QStringLiteral("Asssyyuuuu"));
  EXPECT_EQ(form->CBsyozou->currentIndex(), 2);
  EXPECT_TRUE(form->RBqvnwebok->isChecked());
  EXPECT_EQ(form->Lidhttp->text(), QStringLiteral("◆"));
  EXPECT_TRUE(form->RBautomenuY->isChecked() && form->RBautomenuY->isEnabled());
  EXPECT_FALSE(program->changed);

  // Saved at once: nothing was changed, so the file stays as it is.
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新しました。")});
  EXPECT_EQ(Read(kSysenv), Crlf({"1,0,", "2,0,", "3,0,5,", "4,0,10,1,1,2,3,5,6,0,0,0,0,0",
                                 "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "6,2,", "7,0,", "9,0,"}));

  // Changes through the controls. The lock mode read at start (0) decides that this save takes no lock.
  Click(form->RByesninsyou);
  Choose(form->CBhaita, 2);
  Choose(form->CBmatizikan, 9);  // "10"
  Click(form->RBbk[4]);          // カスタム設定: ten "*", total kept
  EXPECT_TRUE(form->Pbkcustum->isVisibleTo(form.get()));
  EXPECT_EQ(form->Lbarexp1->text(), QStringLiteral("**********"));
  EXPECT_EQ(form->Ebktotal->text(), QStringLiteral("10"));
  Click(form->RBus[3]);          // total 0: the previous example stays
  EXPECT_EQ(form->Lbarexp2->text(), QStringLiteral("Asssyyuuuu"));
  Choose(form->CBsyozou, 3);
  Click(form->RBqvnwebno);
  EXPECT_FALSE(form->Btest->isEnabled());
  EXPECT_FALSE(form->RBautomenuY->isEnabled());
  EXPECT_TRUE(program->changed);
  Put(kLock, "5\r\n");
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新しました。")});
  // Only the records the controls changed are rewritten; 2 and 9 stay as they were.
  EXPECT_EQ(Read(kSysenv), Crlf({"1,1,0,", "2,0,", "3,2,10,0,", "4,4,10,0,0,0,0,0,0,0,0,0,0,0,",
                                 "5,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "6,3,0,", "7,1,0,", "9,0,"}));
  EXPECT_EQ(Read(kLock), QByteArray("5\r\n"));
  EXPECT_FALSE(program->changed);
}

TEST_F(SyssetFormTest, LoadedRecordsAreShownAndOnlyChangedOnesWrittenBack) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,2"}));
  Put(kSysenv, Crlf({"1,1,", "8,6", "3,1,7,", "2,9,", "6,4,", "120,x,", "", "abc,5,",
                     "5,3,10,1,1,1,1,2,3,5,2,7,4,0,K,1,2,3,", "8,5,9", "15,1"}));
  Create();
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_TRUE(form->RByesninsyou->isChecked());
  EXPECT_EQ(form->CBzyuuhuku->currentIndex(), -1);  // a number outside the list: no selection
  EXPECT_EQ(form->CBhaita->currentIndex(), 1);
  EXPECT_EQ(form->CBmatizikan->currentText(), QStringLiteral("7"));
  EXPECT_EQ(form->CBsyozou->currentIndex(), 0);     // "4" shows item 0
  EXPECT_TRUE(form->RBqvnwebok->isChecked());       // no record 7
  // Record 5 in the custom mode: the layout as loaded; the identification part overwrites the kind digit.
  EXPECT_TRUE(form->RBus[3]->isChecked());
  EXPECT_TRUE(form->Puscustum->isVisibleTo(form.get()));
  EXPECT_EQ(form->Lbarexp2->text(), QStringLiteral("xsssyyzzzz"));
  EXPECT_EQ(form->Lbaru->text(), QStringLiteral("8333881111"));
  EXPECT_EQ(form->Eustotal->text(), QStringLiteral("10"));

  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新しました。")});
  // The records the form changed (2, 6) are rewritten in place, those it adds (4, 7, 9) appended; every
  // other line, also one the form cannot show, stays as it was.
  EXPECT_EQ(Read(kSysenv), Crlf({"1,1,", "8,6", "3,1,7,", "2,-1,0,", "6,0,0,", "120,x,", "", "abc,5,",
                                 "5,3,10,1,1,1,1,2,3,5,2,7,4,0,K,1,2,3,", "8,5,9", "15,1", "4,0,", "7,0,", "9,0,"}));
  // The lock of the save (lock mode 1) was taken and released.
  EXPECT_FALSE(Exists(kLock));
}

// A file without a valid login switch (record 1 missing, malformed or given twice) keeps the login on: the
// form shows it on, and a save of another setting leaves it on for every program.
TEST_F(SyssetFormTest, AFileWithoutAValidLoginSwitchShowsAndKeepsTheLoginOn) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
  const QStringList rest = {"2,0,", "3,0,5,", "7,1,"};
  for (const QStringList& record : {QStringList{}, QStringList{"1,01,"}, QStringList{"1,"}, QStringList{"1,0,", "1,0,"}}) {
    const std::string what = record.join(' ').toStdString();
    Put(kSysenv, Crlf(record + rest));
    Create();
    EXPECT_TRUE(form->RByesninsyou->isChecked()) << what;
    Choose(form->CBhaita, 2);
    script.Clear();
    Click(form->Bsave);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新しました。")}) << what;
    EXPECT_TRUE(menus::SystemLoginOn()) << what << ": " << Read(kSysenv).toStdString();
    form.reset();
    program.reset();
  }
  // Turned off by a hand, it is off for every program.
  Put(kSysenv, Crlf(QStringList{"1,01,"} + rest));
  Create();
  Click(form->RBnoninsyou);
  Click(form->Bsave);
  EXPECT_FALSE(menus::SystemLoginOn()) << Read(kSysenv).toStdString();
}

TEST_F(SyssetFormTest, ALockHeldByAnotherTerminalRefusesTheSave) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,3"}));
  const QByteArray original = Crlf({"1,0,", "3,1,2,", "7,1,"});
  Put(kSysenv, original);
  Put(kLock, "5\r\n");
  Create();
  EXPECT_EQ(form->Lidhttp->text(), QStringLiteral("◇"));
  EXPECT_FALSE(form->Btest->isEnabled());
  Click(form->RByesninsyou);
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("他の端末により排他抑制されました！")});
  EXPECT_EQ(Read(kSysenv), original);
  EXPECT_EQ(Read(kLock), QByteArray("5\r\n"));
  EXPECT_TRUE(program->changed);

  // Closing asks again; Cancel discards the change and the window closes.
  script.Clear();
  script.Push(ui::Answer::Cancel);
  EXPECT_TRUE(form->close());
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("保存の確認"));
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("設定が変更されています。\n変更を保存します、よろしいか？"));
  EXPECT_EQ(script.boxes()[0].buttons, ui::BoxButtons::OKCancel);
  EXPECT_EQ(Read(kSysenv), original);
  form.reset();

  // Once the lock is free, OK at closing writes the file under the program's own lock (owner 3) and releases it.
  QFile::remove(platform::MapPath(kLock));
  script.Clear();
  Create();
  Click(form->RByesninsyou);
  script.Push(ui::Answer::OK);
  form->close();
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("設定が変更されています。\n変更を保存します、よろしいか？"),
                                     QStringLiteral("更新しました。")}));
  EXPECT_EQ(Read(kSysenv), Crlf({"1,1,0,", "3,1,2,", "7,1,", "2,0,", "4,0,", "5,0,", "6,2,", "9,0,"}));
  EXPECT_FALSE(Exists(kLock));
  // The launch record line went at closing.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt")), QByteArray());
}

TEST_F(SyssetFormTest, FormatModesAndCustomExamples) {
  const QStringList bk[] = {{"10", "1", "1", "2", "3", "5", "6"}, {"7", "1", "1", "0", "0", "2", "6"},
                            {"10", "5", "1", "1", "4", "6", "5"}, {"6", "1", "1", "0", "0", "2", "5"}};
  const char* bkPattern[] = {"Assszzzzzz", "Azzzzzz", "ssssAzzzzz", "Azzzzz"};
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(RegistrationModeLayout(m), bk[m]);
    EXPECT_EQ(RegistrationModeExample(m).pattern, QLatin1String(bkPattern[m]));
    // A custom layout equal to the mode's own draws the same pattern.
    FormatExample ex;
    ASSERT_TRUE(RegistrationCustomExample(bk[m], ex));
    EXPECT_EQ(ex.pattern, QLatin1String(bkPattern[m]));
  }
  FormatExample ex;
  ASSERT_TRUE(RegistrationCustomExample({"10", "1", "1", "2", "3", "5", "6"}, ex));
  EXPECT_EQ(ex.sample, QStringLiteral("9333111111"));
  // Overlapping parts: the later part wins; positions beyond the total are not drawn.
  ASSERT_TRUE(RegistrationCustomExample({"6", "1", "3", "2", "2", "5", "4"}, ex));
  EXPECT_EQ(ex.pattern, QStringLiteral("Ass*zz"));
  EXPECT_FALSE(RegistrationCustomExample({"4", "1", "1", "0", "0", "2", "3"}, ex));
  EXPECT_EQ(UserIdModeLayout(2), (QStringList{"6", "1", "1", "2", "2", "0", "0", "2", "2", "4", "3"}));
  EXPECT_EQ(UserIdModeExample(2).sample, QStringLiteral("911123"));
  EXPECT_EQ(RegistrationModeOf(QStringLiteral("7")), 0);
  EXPECT_EQ(UserIdModeOf(QStringLiteral("3")), 3);
  EXPECT_EQ(LookupDepthItem(QStringLiteral("7")), 2);
  EXPECT_EQ(ChosenWaitCount(QStringLiteral("45")), 30);

  // On the form: mode 0 with a 7-digit layout shows the fixed example and writes the layout back.
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
  Put(kSysenv, Crlf({"4,0,7,1,1,0,0,2,6,0,0,0,0,0,"}));
  Create();
  EXPECT_EQ(form->Lbarexp1->text(), QStringLiteral("Assszzzzzz"));
  EXPECT_EQ(form->Ebktotal->text(), QStringLiteral("10"));
  // A custom layout typed into the layout boxes redraws the example.
  Click(form->RBbk[4]);
  Retype(form->Lbk[1], QStringLiteral("1"));
  Retype(form->Lbk[2], QStringLiteral("2"));
  EXPECT_EQ(form->Lbarexp1->text(), QStringLiteral("AA*****"));
  Click(form->Bsave);
  // Record 1 is not there, which keeps the login on: the save adds no switch.
  EXPECT_EQ(Read(kSysenv), Crlf({"4,4,7,1,2,0,0,0,0,0,0,0,0,0,0,", "2,0,", "3,0,", "5,0,", "6,2,", "7,0,", "9,0,"})) << Read(kSysenv).toStdString();
}

// Each group's custom layout panel, shown when カスタム設定 is chosen, takes its place within the window's
// design height: the window does not grow past the screen while a person sets the layout.
TEST_F(SyssetFormTest, TheCustomLayoutPanelsOpenWithinTheWindow) {
  Create();
  const int height = form->height();
  Click(form->RBbk[4]);
  Click(form->RBus[3]);
  QApplication::processEvents();
  EXPECT_TRUE(form->Pbkcustum->isVisible());
  EXPECT_TRUE(form->Puscustum->isVisible());
  EXPECT_EQ(form->height(), height);
  for (QLineEdit* box : {form->Lbk[6], form->Lus[10]})
    EXPECT_TRUE(form->rect().contains(QRect(box->mapTo(form.get(), QPoint(0, 0)), box->size()))) << box->objectName().toStdString();
}

TEST_F(SyssetFormTest, LockFolderResetDeletesTheLocksOfIdleTerminals) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
  Put(kSysenv, Crlf({"3,0,5,"}));
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\school_H.txt"), "2\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN0001000012_H.txt"), "1\r\n");
  Create();
  script.Push(ui::Answer::No);
  Click(form->Bhaita);
  EXPECT_TRUE(Exists(QStringLiteral("\\LXBASEGYO\\HAITA\\school_H.txt")));
  script.Push(ui::Answer::Yes);
  Click(form->Bhaita);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].caption, QStringLiteral("排他制御ファイル初期化の確認"));
  EXPECT_TRUE(QDir(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA"))).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Exists(QStringLiteral("\\LXBASEGYO\\HAITA")));
}

TEST_F(SyssetFormTest, ConnectionTestReportsWhatCame) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
  Put(kSysenv, Crlf({"3,0,5,", "7,0,", "9,1,"}));
  platform::test::TestServer server([](const platform::test::SeenRequest& r) {
    if (r.target == "/lx4/qvnwebtest.txt") return platform::test::Answer{platform::test::HttpAnswer(200, "OK\r\n")};
    return platform::test::Answer{platform::test::HttpAnswer(404, "<html>not found</html>")};
  });
  qputenv("LX_MAKER_WEB_BASE", server.Url(QStringLiteral("/")).toUtf8());
  Create();
  Click(form->Btest);
  EXPECT_EQ(form->Lwebtest->text(), QStringLiteral("通信OK"));
  EXPECT_TRUE(script.boxes().isEmpty());
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].headers.value("user-agent"), QByteArray("MyApp"));

  // An error page is no answer.
  qputenv("LX_MAKER_WEB_BASE", server.Url(QStringLiteral("/other/")).toUtf8());
  Click(form->Btest);
  EXPECT_EQ(form->Lwebtest->text(), QStringLiteral("通信失敗"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("受信できませんでした!")});
}

// The real executable: started by the start menu on a new installation, closed by its caption.
TEST(Lx4syssetProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4sysset");
  ASSERT_TRUE(QFile::exists(exe));
  StartMenuFolders();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1"}));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {QStringLiteral("0")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("5,LXBASEV4・システム設定")));
  // A second start ends at once, silently.
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(exe, {QStringLiteral("0")});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 255);
  EXPECT_EQ(platform::RequestClose(QStringLiteral("lx4system005"), QStringLiteral("LXBASEV4・システム設定"), 10000),
            platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(Read(kSysenv), Crlf({"1,0,", "2,0,", "3,0,5,", "4,0,10,1,1,2,3,5,6,0,0,0,0,0",
                                 "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "6,2,", "7,0,", "9,0,"}));
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  QFile ui(logs.path() + "/ui.log");
  ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
  const QString shown = QString::fromUtf8(ui.readAll());
  EXPECT_TRUE(shown.contains(QStringLiteral("システム設定ファイルを初期化しました。"))) << shown.toStdString();
  const QString text = frame::test::OpLogSinceStart();
  EXPECT_TRUE(text.contains(QStringLiteral(",5,起動,005001,"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(",5,システム設定ファイルを初期化しました。,005002,"))) << text.toStdString();
}

// The help menu top down: manual, download, the window submenu, the update notes, version.
TEST_F(SyssetFormTest, HelpMenuItemsInTheirOrder) {
  Create();
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N5"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"WEB1 WEBマニュアルを見る", "N6 このメニューの最新版をダウンロード", "N7 起動時のウィンドウ表示",
                         "  N8 オリジナルに戻す", "  N9 終了時の状態を保存", "kono1 このメニューの更新情報",
                         "N11 バージョン情報"}));
}

}  // namespace
}  // namespace lx::sysset

// The launched-menu monitor: its grid from launch records on fresh roots, the close requests it sends, the
// rewrite of stale lines, and a real start menu on another terminal closing at its request.
#include "platform/TestNeeds.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "C_kidoutan.h"
#include "U_kidoutan.h"
#include "frame/CloseRequests.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/ColumnHeadings.h"
#include "ui/CutText.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.036 2016/08/06";

#include "ui/tests/Events.h"

namespace lx::kidoutan {
namespace {

using namespace lx::ui::testing;

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

QString Kidou(int n) { return QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu") + QString::number(n) + QStringLiteral(".txt"); }

class KidoutanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
        Crlf({"2026/12/21,000,list,,,,,", "+,1,スタートメニュー,lx4start.exe,", "+,101,書誌登録,lx4ztouroku.exe,",
              "+,201,カウンター,lx4counter.exe,", "+,10,起動メニュー一覧,LX4kidoutan.exe,"}));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Create() {
    form = std::make_unique<TMainForm>(session);
    ASSERT_TRUE(form->started());
    form->show();
    QApplication::processEvents();
  }
  QString Cell(int row, int column) const { return form->SGdata->item(row, column)->text(); }
  QStringList Boxes() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  std::unique_ptr<TMainForm> form;
};

// The three captions left of the grid stand beside the rows they name (the header row, the status row, the
// first program row), each shown whole.
TEST_F(KidoutanTest, TheRowCaptionsStandBesideTheirRowsWhole) {
  Create();
  QStringList placed;
  for (const ui::HeadingPlacement& p : ui::HeadingPlacements(form.get()))
    placed << QStringLiteral("%1:%2%3").arg(p.text).arg(p.row).arg(p.placed() ? "" : " misplaced");
  EXPECT_EQ(placed, (QStringList{"端末番号：:0", "状態または:1", "起動中のメニュー：:2"}));
  for (const QString& cut : ui::CutLabels(*form)) ADD_FAILURE() << cut.toStdString();
}

TEST_F(KidoutanTest, GridOfTwoTerminalsRequestsAndTheRewriteOfStaleLines) {
  Put(Kidou(2), Crlf({"101,LXBASEV4・書誌登録", "101,LXBASEV4・書誌登録", "", "201,LXBASEV4・カウンター",
                      "102,LXBASEV4 書誌検索", "0,休止"}));
  Put(Kidou(5), QByteArray());
  Create();
  EXPECT_TRUE(Boxes().isEmpty());
  // The monitor recorded itself on terminal 0: three columns, 0, 2 and 5, packed from the left.
  EXPECT_EQ(Read(Kidou(0)), Crlf({"10,LXBASEV4・起動メニュー一覧"}));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("端末 0"));
  EXPECT_EQ(Cell(2, 0), QStringLiteral("10:起動メニュー一覧"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("端末 2"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("起動中"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("101:書誌登録"));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("201:カウンター"));
  EXPECT_EQ(Cell(4, 1), QString());  // a caption with a blank, menu 0: not shown
  EXPECT_EQ(Cell(0, 2), QStringLiteral("端末 5"));
  EXPECT_EQ(Cell(1, 2), QStringLiteral("休止中"));
  EXPECT_EQ(Cell(0, 3), QString());
  EXPECT_TRUE(form->checking());  // the activation turned continuous checking on
  EXPECT_FALSE(form->Bclosetan->isEnabled());

  ui::testing::ClickCell(form->SGdata, 1, 0);
  EXPECT_EQ(Boxes(), QStringList{kMainTerminalText});
  EXPECT_FALSE(form->Bclosetan->isEnabled());
  script.Clear();
  // Two requests to terminal 2: the counter's close, then the shutdown, in the order sent.
  ui::testing::ClickCell(form->SGdata, 3, 1);
  EXPECT_TRUE(form->Bclosetan->isEnabled());
  Click(form->Bclosetan);
  ui::testing::ClickCell(form->SGdata, 1, 1);
  Click(form->Bclosetan);
  EXPECT_FALSE(form->Bclosetan->isEnabled());
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_2.txt")),
            Crlf({"201,カウンター,LXBASEV4・カウンター", "SDWN,SDWN,SDWN"}));
  ASSERT_EQ(Boxes().size(), 2);
  EXPECT_EQ(Boxes()[0], QStringLiteral("端末 2 に、{カウンター} の終了コードを送信しました。指定したメニューの、実行状態によっては、終了できない場合があります。"));
  EXPECT_TRUE(Boxes()[1].startsWith(QStringLiteral("端末 2 に、シャットダウンコードコードを送信しました。")));

  // The registration program no longer runs there: its line is blanked and the records written back.
  ui::testing::ClickCell(form->SGdata, 2, 1);
  Click(form->BclsKidou);
  EXPECT_FALSE(form->checking() && form->Bagain->isHidden());
  EXPECT_TRUE(form->Bagain->isVisibleTo(form.get()));
  EXPECT_EQ(Cell(2, 1), QString());
  // Meanwhile another program starts on terminal 2: its line survives the rewrite.
  Put(Kidou(2), Read(Kidou(2)) + Crlf({"202,LXBASEV4・延滞管理"}));
  Click(form->Bagain);
  EXPECT_EQ(Read(Kidou(2)), Crlf({"201,LXBASEV4・カウンター", "202,LXBASEV4・延滞管理"}));
  EXPECT_EQ(Read(Kidou(5)), QByteArray());
  EXPECT_FALSE(form->Bagain->isVisibleTo(form.get()));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("201:カウンター"));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("202:"));  // not in the menu list: no name

  Click(form->Btimer);
  EXPECT_FALSE(form->checking());
  EXPECT_EQ(form->Btimer->text(), QStringLiteral("連続検査を有効にする"));
  form->close();
  EXPECT_EQ(Read(Kidou(0)), QByteArray());  // its own line went at closing
}

TEST_F(KidoutanTest, MissingTerminalSettingsAndMenuListAndARefusedLock) {
  platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));  // lock waits pass at once
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  QFile::remove(platform::MapPath(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv")));
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\kidoumenu_H.txt"), Crlf({"7"}));
  Put(Kidou(3), Crlf({"101,LXBASEV4・書誌登録"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,1,", "7,1,"}));
  Create();
  EXPECT_EQ(Boxes(), (QStringList{kTanmatuCreatedText, kNotRecordedText}));
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")), Crlf(frame::NewTerminalSet(KidoutanTanmatuDefaultSet())));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("端末 3"));
  EXPECT_EQ(Cell(2, 0), QStringLiteral("101:"));
  // A request that cannot be written is not reported as sent.
  ui::testing::ClickCell(form->SGdata, 2, 0);
  script.Clear();
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\kidoumenu_H.txt")));
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\CLWIN_3_H.txt"), Crlf({"7"}));
  Click(form->Bclosetan);
  EXPECT_EQ(Boxes(), QStringList{kRequestNotWrittenText});
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_3.txt"))));
}

TEST_F(KidoutanTest, TheStartMenuOfAnotherTerminalClosesAtTheMonitorsRequest) {
  const QString startMenu = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4start";
  LX_REQUIRE_OR_SKIP(QFile::exists(startMenu), "lx4start not built beside the tests");
  // Terminal 2 runs its start menu (from its own local root); the monitor runs here, on terminal 0.
  QTemporaryDir pc2;
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,101", "1,みどり小学校"}));
  platform::MakeFolders(pc2.path() + "/LX4LENV");
  platform::WriteFileAtomic(pc2.path() + "/LX4LENV/ltanmatu.txt", "0,2\r\n");
  QTemporaryDir logs;
  QProcess start;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_DATA_ROOT", roots.data());
  env.insert("LX_LOCAL_ROOT", pc2.path());
  env.insert("LX_DESKTOP_DIR", pc2.path() + "/desktop");  // its first start makes a shortcut: never on a real desktop
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_OPENER", "/bin/true");
  start.setProcessEnvironment(env);
  start.start(startMenu, {});
  ASSERT_TRUE(start.waitForStarted(10000));
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath(Kidou(2)), QStringLiteral("1,LXBASEV4・スタートメニュー")));
  Create();
  EXPECT_EQ(Cell(0, 1), QStringLiteral("端末 2"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("1:スタートメニュー"));
  ui::testing::ClickCell(form->SGdata, 2, 1);
  Click(form->Bclosetan);
  // The start menu looks every ten seconds; it takes its request and closes.
  EXPECT_TRUE(start.waitForFinished(30000));
  EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_2.txt"))));
  form->RefreshTerminalGrid();
  EXPECT_EQ(Cell(1, 1), QStringLiteral("休止中"));
}

}  // namespace
}  // namespace lx::kidoutan

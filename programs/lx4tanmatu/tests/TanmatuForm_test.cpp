// The terminal settings program: its form headless on fresh roots (first start, editing and saving, the
// save lock), and the real executable started and closed like a user would.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "C_tanmatu.h"
#include "U_tanmatu.h"
#include "frame/TanmatuSettings.h"
#include "frame/tests/DayLog.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "ui/Gestures.h"
#include "ui/WindowPlace.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.070 2016/08/03";

namespace lx::tanmatu {
namespace {

const QString kTanmatu = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;
using ui::testing::Child;
using ui::testing::Choose;
using ui::testing::ChoosePageOf;
using ui::testing::Click;
using ui::testing::ClickCell;

// The folders the start menu creates on the data drive.
void StartMenuFolders() {
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
}

// A file made for a PC without one keeps the login on ("20,1"): a missing file never turns it off.
const QStringList kCommonTail = {"19,0", "20,1", "21,0", "22,0,0,0", "23,0,0,0,0", "24,0", "25,0", "31,0",
                                 "32,1", "34,1", "35,1", "36,0", "33,0", "40,1", "41,0", "42,0",
                                 "43,0", "44,0", "45,0", "46,0", "47,0", "48,0", "49,0"};

class TanmatuFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    qputenv("LX_OPENER", "/bin/true");
    ASSERT_TRUE(driveD.isValid() && driveE.isValid());
    qputenv("LX_DRIVE_D", driveD.path().toLocal8Bit());
    qputenv("LX_DRIVE_E", driveE.path().toLocal8Bit());
    StartMenuFolders();
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,1,", "3,0,5,", "7,1,"}));
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
        Crlf({"2026/12/01,000,リスト,,,,,", "+,101,書誌登録,lx4ztouroku.exe,258,登録,258,258,",
              "+,6,端末設定,lx4tanmatu.exe,70,端末,70,70,", "-,103,蔵書目録資料,lx4siryou.exe,258,目録,258,258,",
              "+,201,カウンター,lx4counter.exe,258,貸出,258,258,"}));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_DRIVE_D");
    qunsetenv("LX_DRIVE_E");
    platform::ClearTestClock();
  }
  void Create(int startCode = 0) {
    program.startCode = startCode;
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  // A combo box's row chosen by a hand, on its page.
  void Pick(QComboBox* box, int row) {
    ChoosePageOf(box);
    Choose(box, row);
  }
  // A check box ticked or unticked by a hand, on its page.
  void Tick(QCheckBox* box) {
    ChoosePageOf(box);
    Click(box);
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  QTemporaryDir driveD;
  QTemporaryDir driveE;
  ui::TestScript script;
  CTanmatu program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TanmatuFormTest, FirstStartWritesTheDefaultSetOfTheStartSituation) {
  const QStringList full = {"1,101", "2,102", "3,103", "4,105", "5,501", "6,502", "7,6", "8,401",
                            "9,201", "10,202", "11,204", "12,7"};
  const QStringList readOnly = {"1,102", "2,502", "5,501", "6,603", "9,6"};
  struct Case {
    int code;
    bool readOnlyFlag;
    QString first;
    QStringList slotLines;
  };
  const Case cases[] = {{101, true, "0,1", readOnly}, {110, false, "0,1", full}, {111, true, "0,2", readOnly},
                        {111, false, "0,2", readOnly}, {0, false, "", full}, {57, false, "", full}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    platform::TestRoots fresh;
    StartMenuFolders();
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "7,1,"}));
    if (c.readOnlyFlag) Put(QStringLiteral("C:\\LX4LENV\\readonly.txt"), "1\r\n");
    script.Clear();
    program = CTanmatu{};
    Create(c.code);
    // The created lines carry no trailing comma.
    // A plain start names no terminal: the file has no code-0 line and no PC becomes the main terminal.
    EXPECT_EQ(Read(kTanmatu), Crlf((c.first.isEmpty() ? QStringList{} : QStringList{c.first}) + c.slotLines + kCommonTail));
    QStringList expected;
    if (c.code == 101) expected << QStringLiteral("メイン端末が書き込み禁止の可能性があります。");
    expected << (c.readOnlyFlag ? QStringLiteral("この端末をサブ端末として初期化しました。\n正しい端末番号に変更して下さい。")
                                : QStringLiteral("この端末の端末設定ファイルを初期化しました。"));
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(form->CBtanmatu->currentIndex(), c.first.isEmpty() ? -1 : c.first.mid(2).toInt());
    // The program's line in the launch record of its terminal; a PC without a number keeps none.
    if (c.first.isEmpty())
      EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"))));
    else
      EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu") + c.first.mid(2) + QStringLiteral(".txt")),
                Crlf({"6,LXBASEV4・端末設定"}));
    form.reset();
  }
}

TEST_F(TanmatuFormTest, EditedValuesAreSavedInPlace) {
  Put(kTanmatu, Crlf({"0,0", "1,101", "3,777", "20,0", "21,1", "22,3,1,1", "23,0,0,0,0", "24,0,0,0,0,0,0",
                      "31,1", "49,0", "50,図書館,,後", "64,D,0,D,0,D,0,0", "150,kept", "5", "200,1", "1,2,3,4,5,6,7,8,9,10,11",
                      "41,0", "41,5"}));
  Create();
  EXPECT_TRUE(BoxTexts().isEmpty());
  // Read into the controls.
  EXPECT_EQ(form->CBtoppage->currentText(), QStringLiteral("11:蔵書管理"));
  EXPECT_EQ(form->CBbkset->currentIndex(), 3);
  EXPECT_EQ(form->Weekdays(), (WeekdayCells{"D", "", "D", "", "D", "", ""}));
  EXPECT_TRUE(form->CBautokobetuload->isChecked());
  EXPECT_EQ(form->Lmenu[0]->text(), QStringLiteral("101,書誌登録"));
  EXPECT_EQ(form->Lmenu[2]->text(), QString());  // 777 is not in the menu list: kept, shown empty
  EXPECT_EQ(form->LBmenulist->count(), 3);
  EXPECT_FALSE(program.changed);

  // A list click without a chosen slot assigns nothing.
  ChoosePageOf(form->LBmenulist);
  ClickCell(form->LBmenulist, 2);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("最初に12カ所のメニューバーをクリックして下さい。")});
  EXPECT_EQ(program.table.At(2, 0), QString());

  Pick(form->CBtanmatu, 2);
  ChoosePageOf(form->LBmenulist);
  Click(form->Lmenu[1]);
  ClickCell(form->LBmenulist, 2);  // 201,カウンター into slot 2
  EXPECT_EQ(form->Lmenu[1]->text(), QStringLiteral("201,カウンター"));
  Tick(form->CBbookH);
  Tick(form->CBmitouroku);
  Tick(form->CBautokobetuload);  // off
  Pick(form->CBtoppage, 1);  // "1:カテゴリーメニュー"
  Pick(form->CBcalc, 1);
  Pick(form->CBninsyou, 1);
  // Backup set 2: drive D on Monday, Wednesday and Friday, then drive E on Tuesday.
  Pick(form->CBbkset, 2);
  EXPECT_TRUE(form->BsetSKJL->isEnabled());
  Pick(form->CBbkup, form->CBbkup->findText(QStringLiteral("D")));
  Pick(form->CBbksuke, 2);
  Pick(form->CBbkup, form->CBbkup->findText(QStringLiteral("E")));
  Pick(form->CBbksuke, 5);
  Click(form->BsetSKJL);
  EXPECT_FALSE(form->BsetSKJL->isEnabled());
  EXPECT_TRUE(program.changed);

  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("端末設定を更新しました。")});
  EXPECT_FALSE(form->isVisible());
  // The codes the form changed are rewritten in place (each value followed by a comma up to the first empty
  // one) or appended; every other line, also those the form cannot hold, stays as it was.
  EXPECT_EQ(Read(kTanmatu),
            Crlf({"0,2,", "1,101", "3,777", "20,1,", "21,11,", "22,2,1,1,", "23,1,0,0,0,", "24,0,0,0,0,0,1,", "31,0,", "49,1,",
                  "50,図書館,,後", "64,D,0,D,0,D,0,0", "150,kept", "5", "200,1", "1,2,3,4,5,6,7,8,9,10,11", "41,0", "41,5",
                  "2,201,", "63,D,E,D,0,D,0,0,"})) << Read(kTanmatu).toStdString();
  // Closing took the program out of the launch record (read at start for terminal 0).
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QByteArray());
}

TEST_F(TanmatuFormTest, TheMenuItemsCarryTheNamesOfTheirHandlers) {
  Put(kTanmatu, Crlf({"0,0", "19,0"}));
  Create();
  const std::pair<const char*, const char*> items[] = {
      {"WEB1", "WEBマニュアルを見る"}, {"N6", "オリジナルに戻す"}, {"N7", "終了時の状態を保つ"}, {"N10", "バージョン情報"}};
  for (const auto& [name, caption] : items) {
    const QAction* item = Child<QAction>(form.get(), QString::fromUtf8(name));
    EXPECT_EQ(item->text(), QString::fromUtf8(caption)) << name;
  }
  ui::testing::ChooseMenu(Child<QAction>(form.get(), QStringLiteral("N11")));  // "このメニューを終了する"
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TanmatuFormTest, CloseAsksToSaveChanges) {
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    Put(kTanmatu, Crlf({"0,0", "19,0"}));
    script.Clear();
    program = CTanmatu{};
    Create();
    Tick(form->CBtoutch);
    // The backup dialog does not make the form forget the change.
    ui::testing::InDialog(
        form->BKDialog, [this] { ui::testing::ClickMenuBarItem(Child<QAction>(form.get(), "N2")); },
        [this] { Click(form->BKDialog->BBclose); });
    QApplication::processEvents();
    script.Push(answer);
    Click(form->BBclose);
    ASSERT_GE(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("保存の確認"));
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("変更を保存しますか?"));
    EXPECT_EQ(Read(kTanmatu), answer == ui::Answer::Yes ? Crlf({"0,0", "19,1,"}) : Crlf({"0,0", "19,0"}));
    form.reset();
  }
}

TEST_F(TanmatuFormTest, SaveTakesTheLockWhenTheLockModeAsks) {
  const QString lock = QStringLiteral("\\LXBASEGYO\\HAITA\\ltanmatu_H.txt");
  const QByteArray original = Crlf({"0,3", "19,0"});
  // Lock mode 1, wait 2: a lock held by terminal 5 refuses the save; nothing is written.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,2,", "7,1,"}));
  Put(kTanmatu, original);
  Put(lock, "5\r\n");
  Create();
  EXPECT_EQ(form->Lhaita->text(), QStringLiteral("排他無効"));
  Tick(form->CBtoutch);
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("排他抑制の為に更新できません！")});
  EXPECT_EQ(Read(kTanmatu), original);
  EXPECT_EQ(Read(lock), QByteArray("5\r\n"));
  EXPECT_TRUE(form->isVisible());
  // Once the lock is free the save writes the file and releases the lock it took (owner terminal 3).
  QFile::remove(platform::MapPath(lock));
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("端末設定を更新しました。")});
  EXPECT_EQ(Read(kTanmatu), Crlf({"0,3", "19,1,"}));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(lock)));
  form.reset();

  // Lock mode 0: no lock is looked at.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,2,", "7,1,"}));
  Put(kTanmatu, original);
  Put(lock, "5\r\n");
  program = CTanmatu{};
  Create();
  EXPECT_EQ(SaveTanmatuTable(program), 0);
  EXPECT_EQ(Read(lock), QByteArray("5\r\n"));
  form.reset();

  // A read-only terminal takes no lock and counts it as taken.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,2,", "7,1,"}));
  Put(QStringLiteral("C:\\LX4LENV\\readonly.txt"), "1\r\n");
  Put(kTanmatu, original);
  program = CTanmatu{};
  Create();
  EXPECT_EQ(SaveTanmatuTable(program), 0);
  EXPECT_EQ(Read(kTanmatu), original);  // nothing changed, nothing written
  EXPECT_EQ(Read(lock), QByteArray("5\r\n"));
}

TEST_F(TanmatuFormTest, BackupSetsAndTopPagesAsStored) {
  Put(kTanmatu, Crlf({"0,1", "21,99", "22,7,5,5"}));
  Create();
  EXPECT_EQ(form->Ltanmatu->text(), QStringLiteral("1：サブ端末"));
  EXPECT_EQ(form->CBtoppage->currentIndex(), 0);
  EXPECT_EQ(program.table.At(21, 0), QStringLiteral("99"));  // left as it is
  EXPECT_EQ(form->CBbkset->currentIndex(), 0);                 // set 7 shows set 0
  EXPECT_EQ(program.table.At(22, 1), QStringLiteral("0"));
  EXPECT_EQ(program.table.At(22, 2), QStringLiteral("0"));
  WeekdayCells cells;
  FillWeekdayPattern(cells, 1, QStringLiteral("C"));
  FillWeekdayPattern(cells, 3, QStringLiteral("D"));
  FillWeekdayPattern(cells, 10, QString());
  EXPECT_EQ(cells, (WeekdayCells{"C", "D", "C", "D", "C", "D", ""}));
  FillWeekdayPattern(cells, 42, QStringLiteral("C"));
  EXPECT_EQ(cells, WeekdayCells{});
}

TEST_F(TanmatuFormTest, GesturesTurnPagesInTouchModeOnly) {
  // A gesture drawn over the page shown.
  const auto draw = [this](int gesture) {
    ui::GestureArea* area = ui::GestureArea::Of(form->PCtanmatu->currentWidget());
    ASSERT_NE(area, nullptr);
    area->Inject(gesture);
  };
  Put(kTanmatu, Crlf({"0,0", "19,0"}));
  Create();
  EXPECT_FALSE(ui::GestureArea::Of(form->PCtanmatu)->active());
  EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
  draw(kGestureRight);
  EXPECT_EQ(form->PCtanmatu->currentIndex(), 0);
  form.reset();
  Put(kTanmatu, Crlf({"0,0", "19,1"}));
  program = CTanmatu{};
  Create();
  EXPECT_TRUE(ui::GestureArea::Of(form->PCtanmatu)->active());
  for (int i = 1; i <= 5; ++i) {
    const QLabel* picture = form->findChild<QLabel*>(QStringLiteral("Image%1").arg(i));
    ASSERT_NE(picture, nullptr) << i;
    EXPECT_FALSE(picture->isHidden()) << i;
    EXPECT_EQ(picture->parentWidget(), form->PCtanmatu->widget(i - 1));
  }
  draw(kGestureLeft);
  EXPECT_EQ(form->PCtanmatu->currentIndex(), 4);
  draw(kGestureRight);
  EXPECT_EQ(form->PCtanmatu->currentIndex(), 0);
  const frame::Bounds small = ScaledAroundCentre(frame::Bounds{800, 600, 100, 100}, 0.8, 760, 560);
  EXPECT_EQ(small, (frame::Bounds{760, 560, 120, 120}));
  EXPECT_EQ(ScaledAroundCentre(frame::Bounds{800, 600, 100, 100}, 1.2, 760, 560), (frame::Bounds{960, 720, 20, 40}));
  // Zoomed in three times, the window grows no larger than the screen's work area holds with its frame (a
  // window already larger, as on this small test screen, keeps its size).
  const QSize before = form->size();
  for (int i = 0; i < 3; ++i) draw(kGestureSemicircleRight);
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(form.get()));
  EXPECT_LE(form->width(), std::max(room.width(), before.width()));
  EXPECT_LE(form->height(), std::max(room.height(), before.height()));
  EXPECT_GT(form->width() * form->height(), 0);
  draw(kGestureCheck);
  EXPECT_FALSE(form->isVisible());
}

// A file without a valid code 20 keeps the login on: the form shows it on (and the system's switch as the
// tools read it), and a save of another setting leaves it on.
TEST_F(TanmatuFormTest, AFileWithoutAValidLoginSwitchShowsAndKeepsTheLoginOn) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,01,", "3,0,5,", "7,1,"}));
  for (const QStringList& file : {QStringList{"0,0"}, QStringList{"0,0", "20,"}, QStringList{"0,0", "20,01"},
                                  QStringList{"0,0", "20,0", "20,0"}, QStringList{}}) {
    const std::string what = file.join(' ').toStdString();
    Put(kTanmatu, Crlf(file));
    Create();
    EXPECT_EQ(form->CBninsyou->currentIndex(), 1) << what;
    EXPECT_EQ(form->Lsysninsyou->text(), QStringLiteral("システム設定・認証有効")) << what;
    Pick(form->CBcalc, 1);
    script.Clear();
    Click(form->Bsave);
    EXPECT_TRUE(frame::TanmatuLoginOn()) << what << ": " << Read(kTanmatu).toStdString();
    form.reset();
    program = CTanmatu();
  }
}

TEST_F(TanmatuFormTest, LoginProgramButtonAsksToSaveFirst) {
  Put(kTanmatu, Crlf({"0,0"}));
  Create();
  Pick(form->CBninsyou, 0);
  script.Push(ui::Answer::Yes);
  Click(form->Bnimsyou);  // no lx4ninsyou in \LX4\Bin of the test roots: the start fails and is reported
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("変更を保存しますか?"), QStringLiteral("端末設定を更新しました。"),
                                     QStringLiteral("lx4ninsyou.exe を起動できませんでした！")}));
  EXPECT_EQ(Read(kTanmatu), Crlf({"0,0", "20,0,"}));
  EXPECT_FALSE(form->isVisible());
}

// The real executable: started by the start menu with situation 111 on a fresh PC, closed by its caption.
TEST(Lx4tanmatuProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4tanmatu");
  ASSERT_TRUE(QFile::exists(exe));
  StartMenuFolders();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "7,1,"}));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_USER_NAME", "librarian");
  env.insert("LX_COMPUTER_NAME", "PC-02");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {QStringLiteral("111")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("6,LXBASEV4・端末設定")));
  EXPECT_EQ(platform::RequestClose(QStringLiteral("lx4tanmatu006"), QStringLiteral("LXBASEV4・端末設定"), 10000),
            platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(Read(kTanmatu), Crlf(QStringList{"0,2", "1,102", "2,502", "5,501", "6,603", "9,6"} + kCommonTail));
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  QFile ui(logs.path() + "/ui.log");
  ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(ui.readAll()).contains(QStringLiteral("この端末の端末設定ファイルを初期化しました。")));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral(",6,起動,006001,***,"))) << log.toStdString();
}

}  // namespace
}  // namespace lx::tanmatu

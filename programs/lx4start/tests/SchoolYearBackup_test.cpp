// The start menu's yearly and daily work on the shared data: the April school-year question, the exit
// backup and the move of the lending folders.
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "StartFormFixture.h"
#include "U_backup.h"
#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "frame/tests/DayLog.h"
#include "menus/ExitBackup.h"
#include "menus/StartLog.h"
#include "platform/Clock.h"
#include "ui/FormEvents.h"

#include <QGuiApplication>
#include <QWindow>

namespace lx::start {
namespace {

using namespace test;
using ui::testing::Click;

class SchoolYearBackupTest : public StartMenuFormTest {
 protected:
  void TearDown() override { platform::ClearTestClock(); }
  // The start menu left for another program (one it launched from a tile) and clicked again: its activation
  // runs again.
  void ComeBack() {
    ui::FormEvents* events = ui::FormEvents::Of(form.get());
    ASSERT_NE(events, nullptr);
    const int before = events->activations();
    QWindow other;  // a window of none of this program's forms, as another program's window is
    other.resize(300, 200);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(ui::testing::Until(
        [&] { return QGuiApplication::focusWindow() == &other && QApplication::activeWindow() == nullptr; }));
    ASSERT_TRUE(ui::testing::Activate(form.get()));
    EXPECT_TRUE(ui::testing::Until([&] { return events->activations() > before; }));
  }
};

TEST_F(SchoolYearBackupTest, AprilStartAsksTheSchoolYearQuestionAndMarksPupils) {
  platform::SetTestClock(QDateTime(QDate(2027, 4, 5), QTime(8, 30)));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("2,6"), QStringLiteral("11,2")});
  const QString pupil = QStringLiteral("\\LXBASEGYO\\KASIDASI\\S26\\1101260001");
  Put(pupil, {QStringLiteral("0,1"), QStringLiteral("1,1101260001"), QStringLiteral("4,1")});
  Create();  // the first activation ends with the hint balloon (the maker web is off)
  script.Clear();
  script.Push(ui::Answer::No);
  ComeBack();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("学年更新準備開始の確認"));
  EXPECT_EQ(script.boxes()[0].buttons, ui::BoxButtons::YesNo);
  EXPECT_EQ(Lines(pupil).value(0), QStringLiteral("0,1"));
  const QString marker = QStringLiteral("\\LXBASEGYO\\KASIDASI\\userkousinJ2027.txt");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(marker)));

  script.Push(ui::Answer::Yes);
  ComeBack();  // asked again, and this time done
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_EQ(script.boxes().size(), 3);
  EXPECT_EQ(script.boxes()[2].text, QStringLiteral("1 件の学年進行準備が完了しました。"));
  EXPECT_EQ(Lines(pupil).value(0), QStringLiteral("0,2,未更新"));
  EXPECT_EQ(Lines(marker), QStringList{QStringLiteral("2027/4/5")});
  ComeBack();
  EXPECT_EQ(script.boxes().size(), 3);  // not asked again this year
}

// With the users' locks on, a pupil whose lock another terminal holds is left: the preparation says it could
// not be done, writes no marker, and the question comes again; once the lock is let go it is done.
TEST_F(SchoolYearBackupTest, APupilLockedElsewhereLeavesThePreparationToBeDoneAgain) {
  platform::SetTestClock(QDateTime(QDate(2027, 4, 5), QTime(8, 30)));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("2,6"), QStringLiteral("11,2")});
  system[2] = QStringLiteral("3,3,0,");
  const QString locked = QStringLiteral("\\LXBASEGYO\\KASIDASI\\S26\\1101260001");
  const QString free = QStringLiteral("\\LXBASEGYO\\KASIDASI\\S25\\1101250001");
  Put(locked, {QStringLiteral("0,1"), QStringLiteral("1,1101260001"), QStringLiteral("4,1")});
  Put(free, {QStringLiteral("0,1"), QStringLiteral("1,1101250001"), QStringLiteral("4,2")});
  ASSERT_TRUE(QDir().mkpath(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA"))));
  frame::Session other;
  other.lockMode = frame::kLockFull;
  other.terminalNumber = 7;
  ASSERT_EQ(frame::AcquireHaitaLock(other, QStringLiteral("1101260001"), 7, 1), 1);
  Create();
  script.Clear();
  script.Push(ui::Answer::Yes);
  ComeBack();
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text,
            QStringLiteral("学年進行準備を行えませんでした。errno=-2\nメニュー｛業務管理｝｛学年進行｝で再度実行して下さい。"));
  EXPECT_EQ(Lines(locked).value(0), QStringLiteral("0,1"));
  EXPECT_EQ(Lines(free).value(0), QStringLiteral("0,2,未更新"));
  const QString marker = QStringLiteral("\\LXBASEGYO\\KASIDASI\\userkousinJ2027.txt");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(marker)));

  frame::AcquireHaitaLock(other, QStringLiteral("1101260001"), 7, 9);
  script.Push(ui::Answer::Yes);
  ComeBack();
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_EQ(script.boxes().size(), 4);
  EXPECT_EQ(script.boxes()[3].text, QStringLiteral("1 件の学年進行準備が完了しました。"));
  EXPECT_EQ(Lines(locked).value(0), QStringLiteral("0,2,未更新"));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(marker)));
}

// A backup medium mounted as drive Q, planned for every day of the week in backup set 1.
class ExitBackupTest : public StartMenuFormTest {
 protected:
  void SetUp() override {
    StartMenuFormTest::SetUp();
    usb = roots.base() + QStringLiteral("/usb");
    QDir().mkpath(usb);
    qputenv("LX_DRIVE_Q", usb.toLocal8Bit());
    tanmatu << QStringLiteral("22,1") << QStringLiteral("62,Q,Q,Q,Q,Q,Q,Q");
    Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), {QStringLiteral("書誌")});
  }
  void TearDown() override { qunsetenv("LX_DRIVE_Q"); }
  QStringList Log() {
    return frame::test::OpLogLinesSinceStart();
  }
  int LogCount(const QString& part) {
    int n = 0;
    for (const QString& l : Log()) n += l.contains(part) ? 1 : 0;
    return n;
  }
  QString usb;
};

TEST_F(ExitBackupTest, ADueBackupIsMadeOnCloseAndLogged) {
  Create();
  EXPECT_TRUE(form->Lbkup->text().endsWith(QStringLiteral(" ﾄﾞﾗｲﾌﾞ Q:")));
  Command("N5");  // このメニューを終了する
  EXPECT_TRUE(form->isVisible());  // held back: the panel asks first
  EXPECT_TRUE(form->Pbkup->isVisible());
  // The held-back close has written its end records already; the close after the panel writes them again.
  EXPECT_EQ(LogCount(QStringLiteral(",終了,001999,")), 1);
  EXPECT_TRUE(Lines(menus::kStartLogPath).last().endsWith(QStringLiteral(",0,0")));
  Click(form->Pbkup->Bbkup);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Lines(usb + QStringLiteral("/LXBASEDBK/ZBDATA/BSYOSI0")), QStringList{QStringLiteral("書誌")});
  EXPECT_TRUE(QFileInfo::exists(usb + QStringLiteral("/LXBASEGBK/LXI/school.txt")));
  EXPECT_EQ(LogCount(QStringLiteral(",バックアップ実行,001777,－,")), 1);
  EXPECT_EQ(LogCount(QStringLiteral(",終了,001999,－,")), 2);
  EXPECT_TRUE(Lines(menus::kStartLogPath).last().endsWith(QStringLiteral(",0,0")));
}

// A departure, listed in docs/ARCHITECTURE.md: a failed copy is said, not closed over as a backup made
// (ruling "Failure reported as success").
TEST_F(ExitBackupTest, AFailedBackupSaysSoAndKeepsTheStartMenuOpen) {
  Put(usb + QStringLiteral("/LXBASEDBK"), {QStringLiteral("a file where the backup folder should be")});
  Create();
  Command("N5");  // このメニューを終了する
  Click(form->Pbkup->Bbkup);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->Pbkup->isVisible());
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("バックアップできませんでした！")));
  EXPECT_EQ(LogCount(QStringLiteral(",バックアップ失敗,001777,")), 1);
  EXPECT_EQ(LogCount(QStringLiteral(",終了,001999,")), 1);  // the held-back close's
  Click(form->Pbkup->Bnobkup);  // the operator ends without the backup
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(LogCount(QStringLiteral(",終了,001999,－,")), 2);
}

TEST_F(ExitBackupTest, DateNamesWithTheWarningAskBeforeOverwriting) {
  Put(QStringLiteral("C:\\LX4LENV\\imgbkact.txt"), {QStringLiteral("0,1"), QStringLiteral("1,1")});
  const QString suffix = menus::BackupDateSuffix(QDate::currentDate());
  QDir().mkpath(usb + QStringLiteral("/LXBASEGBK") + suffix);
  Create();
  EXPECT_TRUE(form->Pbkup->RBdate->isChecked());
  EXPECT_TRUE(form->Pbkup->CBuwagaki->isChecked());
  Command("N5");  // このメニューを終了する
  // The panel's choices are saved as two lines.
  Click(form->Pbkup->RBkotei);
  Click(form->Pbkup->CBuwagaki);
  ui::testing::ClickLink(form->Pbkup->Lbkset);
  EXPECT_EQ(Lines(QStringLiteral("C:\\LX4LENV\\imgbkact.txt")), (QStringList{QStringLiteral("0,0"), QStringLiteral("1,0")}));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("設定を保存しました。"));
  // Back to the dated names with the warning for this backup.
  Click(form->Pbkup->RBdate);
  Click(form->Pbkup->CBuwagaki);
  script.Push(ui::Answer::No);
  Click(form->Pbkup->Bbkup);
  EXPECT_EQ(script.boxes().last().caption, QStringLiteral("上書きバックアップの確認"));
  EXPECT_FALSE(form->isVisible());  // No ends without copying
  EXPECT_FALSE(QFileInfo::exists(usb + QStringLiteral("/LXBASEDBK") + suffix));
  EXPECT_EQ(LogCount(QStringLiteral(",バックアップ実行,001777,")), 0) << "the log tells of no backup that never ran";
  EXPECT_EQ(menus::BackupDateSuffix(QDate(2017, 1, 15)), QStringLiteral("17115"));
  EXPECT_EQ(menus::BackupDateSuffix(QDate(2017, 11, 5)), QStringLiteral("17115"));
}

TEST_F(ExitBackupTest, EndingWithoutBackupAndTheForcedEnd) {
  Create();
  Command("N14");
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(QFileInfo::exists(usb + QStringLiteral("/LXBASEDBK")));
  EXPECT_EQ(LogCount(QStringLiteral(",終了,001999,")), 1);
}

TEST_F(StartMenuFormTest, ForcedEndLeavesTheRecordsAloneAndRightClickEndAsksForTheBackup) {
  Create();
  Command("N15");  // no backup planned today: the panel still opens
  EXPECT_TRUE(form->Pbkup->isVisible());
  Click(form->Pbkup->Bbkup);
  EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("本日のバックアップドライブが設定されていません！")));
  Click(form->Pbkup->Bnobkup);
  EXPECT_FALSE(form->isVisible());
  form.reset();
  Create();
  Command("Lxb1");
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(Lines(menus::kStartLogPath).last().endsWith(QStringLiteral(",0,1")));  // no end recorded
  EXPECT_EQ(Lines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")),
            QStringList{QStringLiteral("1,LXBASEV4・スタートメニュー")});
}

}  // namespace
}  // namespace lx::start

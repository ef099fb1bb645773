// The start menu's yearly and daily work on the shared data: the April school-year question, the exit
// backup and the move of the lending folders.
#include <QApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include "StartFormFixture.h"
#include "platform/Clock.h"

namespace lx::start {
namespace {

using namespace test;

class SchoolYearBackupTest : public StartMenuFormTest {
 protected:
  void TearDown() override { platform::ClearTestClock(); }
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
  form->FormActivate();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("学年更新準備開始の確認"));
  EXPECT_EQ(script.boxes()[0].buttons, ui::BoxButtons::YesNo);
  EXPECT_EQ(Lines(pupil).value(0), QStringLiteral("0,1"));
  const QString marker = QStringLiteral("\\LXBASEGYO\\KASIDASI\\userkousinJ2027.txt");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(marker)));

  script.Push(ui::Answer::Yes);
  form->FormActivate();  // asked again, and this time done
  ASSERT_EQ(script.boxes().size(), 3);
  EXPECT_EQ(script.boxes()[2].text, QStringLiteral("1 件の学年進行準備が完了しました。"));
  EXPECT_EQ(Lines(pupil).value(0), QStringLiteral("0,2,未更新"));
  EXPECT_EQ(Lines(marker), QStringList{QStringLiteral("2027/4/5")});
  form->FormActivate();
  EXPECT_EQ(script.boxes().size(), 3);  // not asked again this year
}

}  // namespace
}  // namespace lx::start

// The program's rules: start argument, dates, users, lending schools, entry checks and print data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "C_sougo.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"

namespace lx::sougo {
namespace {

// The parent folders are made here first, for the mapped path; SaveTextLines takes the suite path
// itself.
void Put(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}

// Reads raw bytes, so a comparison with EncodeLines also covers the encoding and the line ends. A
// file that can't be opened gives an empty array, the same as an empty file.
QByteArray Bytes(const QString& suitePath) {
  QFile f(platform::MapPath(suitePath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SougoRules, StartArgumentAndDates) {
  EXPECT_EQ(ParseStartArgument({}).mode, StartMode::Normal);
  EXPECT_EQ(ParseStartArgument({"0"}).mode, StartMode::Normal);
  // Neither a letter nor a three-digit number counts as a user ID, so both select the list mode.
  EXPECT_EQ(ParseStartArgument({"k"}).mode, StartMode::List);
  EXPECT_EQ(ParseStartArgument({"202"}).mode, StartMode::List);
  const StartArgument u = ParseStartArgument({"1001170007"});
  EXPECT_EQ(u.mode, StartMode::User);
  EXPECT_EQ(u.userId, "1001170007");
  const SougoDates march = DatesOf(QDate(2017, 3, 15));
  // The school year changes on 1 April, so 15 March 2017 still belongs to 2016.
  EXPECT_EQ(march.schoolYear, 2016);
  // The index counts 31 slots for every month, not calendar days: 2 * 31 + 15 = 77 here and 3 * 31
  // + 1 = 94 for 1 April, where the calendar would give 74 and 91.
  EXPECT_EQ(march.dayIndex, 77);
  EXPECT_EQ(march.slashed, "2017/03/15");
  const SougoDates april = DatesOf(QDate(2017, 4, 1));
  EXPECT_EQ(april.schoolYear, 2017);
  EXPECT_EQ(april.month, 4);
  EXPECT_EQ(april.dayIndex, 94);
}

TEST(SougoRules, UsersSchoolsAndEntries) {
  platform::TestRoots roots;
  // Each line starts with its field number: 4 grade, 5 class, 6 seat, 7 name. The 17 of the folder
  // is the fifth and sixth digit of the ID.
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170007", {"4,3", "5,2", "6,5", "7,山田　花子"});
  Put("\\LXBASEGYO\\KASIDASI\\T17\\2001170005", {"4,0,教務", "7,鈴木　先生"});
  SougoUser u;
  ASSERT_EQ(ReadSougoUser(1, "1001170007", {}, u), 0);
  EXPECT_EQ(SougoUserText(1, u), "3年2組5席 山田　花子");
  EXPECT_EQ(u.gradeNumber, 3);
  EXPECT_EQ(u.classNumber, 2);
  // The same record is filled again, so nothing of the pupil may remain in the staff text.
  ASSERT_EQ(ReadSougoUser(2, "2001170005", {}, u), 0);
  EXPECT_EQ(SougoUserText(2, u), "職員 鈴木　先生");
  // One code, -1, stands for a user without a file, an ID with path parts and kind 4.
  EXPECT_EQ(ReadSougoUser(1, "1001179999", {}, u), -1);
  EXPECT_EQ(ReadSougoUser(1, "../../x/1001170007", {}, u), -1);
  EXPECT_EQ(ReadSougoUser(4, "4001170007", {}, u), -1);

  QString school;
  // Full-width digits and colon become half-width. A non-digit in the number gives -2, a missing
  // colon -1.
  EXPECT_EQ(NormalizeLendingSchool("１２：○○小学校", school), 0);
  EXPECT_EQ(school, "12:○○小学校");
  EXPECT_EQ(NormalizeLendingSchool("1a:東小", school), -2);
  EXPECT_EQ(NormalizeLendingSchool("12 東小", school), -1);
  // In form the lines differ only by the closing comma, and only the line that has it yields a
  // school.
  const QStringList group{"x,5,東小学校,北地区", "x,7,西小学校,南地区,"};
  EXPECT_EQ(GroupLineSchool(group[0]), "");
  EXPECT_EQ(GroupLineSchool(group[1]), "7:西小学校");
  EXPECT_EQ(FindGroupSchool({"005,東", "007,西"}, "007"), 1);
  EXPECT_EQ(FindGroupSchool({"005,東"}, "009"), -1);

  ReceiveEntry e{"1", "20170610", "6000000001", "", "本", "913", "5:東小", "20170710", "20170624"};
  EXPECT_EQ(CheckReceiveEntry(e), 0);  // the JAN may be empty
  e.title.clear();
  EXPECT_EQ(CheckReceiveEntry(e), -5);
  // The title is still empty here, so -1 instead of -5 shows that the number is checked before the
  // title.
  e.number.clear();
  EXPECT_EQ(CheckReceiveEntry(e), -1);
}

TEST(SougoRules, PrintDataOfTheSlipAndTheList) {
  platform::TestRoots roots;
  // The print data carries the current day, so the clock is fixed to make the expected bytes
  // constant.
  platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 0)));
  const QString path = "C:\\LX4FPTMP\\lx4fpsougodata.$$$";
  SlipData slip{{"5", "20170610", "6000000005", "9784000000000", "はらぺこ あおむし", "913.6", "7:西小学校",
                 "20170710", "20170624"},
                "", ""};
  ASSERT_EQ(WriteSougoPrintData(0, false, path, "3:東小学校", false, &slip), 0);
  // The first line holds the print kind and the flag passed second. The JAN moves behind the
  // class, and the last two lines stay empty because this slip names no user.
  EXPECT_EQ(Bytes(path), platform::EncodeLines({"0,0,", "2017/06/10", "5", "6000000005", "はらぺこ あおむし", "913.6",
                                                "9784000000000", "7:西小学校", "3:東小学校", "20170710", "20170624",
                                                "", ""}));
  // The list needs the register; without one nothing is written and the older file is gone, so the
  // workbook never prints the last slip again.
  EXPECT_EQ(WriteSougoPrintData(1, true, path, "3:東小学校", false), -1);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(path)));
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", {"1,20170601,6000000001,,本,,5:東小,,", "*2,20170601,6000000002,,消,,5:東小,,"});
  ASSERT_EQ(WriteSougoPrintData(1, true, path, "3:東小学校", false), 0);
  // Register lines are copied as they stand, including the one marked with an asterisk.
  EXPECT_EQ(Bytes(path), platform::EncodeLines({"1,1,", "3:東小学校", "2017/06/10", "1,20170601,6000000001,,本,,5:東小,,",
                                                "*2,20170601,6000000002,,消,,5:東小,,"}));
  platform::ClearTestClock();
}

TEST(SougoRules, LentItemsPrintDataAndHoldingText) {
  platform::TestRoots roots;
  platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 0)));
  const QString path = "C:\\LX4FPTMP\\lx4fpsougodata.$$$";
  LentSlipData lent{"8", {"0000045", "ぐりとぐら", "913", "7:西小", "2017/06/10", "20170624", "貸出中", "表紙破れ"}};
  ASSERT_EQ(WriteSougoPrintData(2, true, path, "3:東小学校", false, nullptr, &lent), 0);
  // Here the day precedes the school, as in kind 3; kind 1 writes the school first.
  EXPECT_EQ(Bytes(path), platform::EncodeLines({"2,1,", "2017/06/10", "3:東小学校", "8", "0000045", "ぐりとぐら", "913",
                                                "7:西小", "2017/06/10", "20170624", "貸出中", "表紙破れ"}));
  EXPECT_EQ(WriteSougoPrintData(3, false, path, "3:東小学校", false), -1);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(path)));  // the slip above is deleted first
  Put("\\LXBASEDAT\\SOUGO\\KASIDASI.txt", {"1,1,0000045,本,913,7:西小,,,貸出中,,", "*2,2,0000046,消,,7:西小,,,,,"});
  ASSERT_EQ(WriteSougoPrintData(3, false, path, "3:東小学校", false), 0);
  EXPECT_EQ(Bytes(path), platform::EncodeLines({"3,0,", "2017/06/10", "3:東小学校", "1,1,0000045,本,913,7:西小,,,貸出中,,",
                                                "*2,2,0000046,消,,7:西小,,,,,"}));
  platform::ClearTestClock();

  // Of twelve digits the fifth to tenth are the number, here 567890. Seven digits are taken whole,
  // and a text of three gives 0.
  EXPECT_EQ(ScannedMaterialNumber("123456789012"), 567890);
  EXPECT_EQ(ScannedMaterialNumber("0000123"), 123);
  EXPECT_EQ(ScannedMaterialNumber("123"), 0);
  QString title, cls;
  // The class loses its leading E: E726.6 becomes 726.6.
  ParseHoldingTitleClass("0000001,$Tぐりとぐら,$bE726.6,$q1,$", title, cls);
  EXPECT_EQ(title, "ぐりとぐら");
  EXPECT_EQ(cls, "726.6");
  ParseHoldingTitleClass("0000001,$Tぐりとぐら,$b913", title, cls);  // a field that ends the text is not read
  // cls held 726.6 from the first call, so the empty text also shows that it is reset.
  EXPECT_EQ(cls, "");
}

}  // namespace
}  // namespace lx::sougo

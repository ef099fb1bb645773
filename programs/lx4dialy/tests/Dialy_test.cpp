// The diary's rules on fresh roots: dates, day files, settings, phrase list, extension calendars, lending
// figures and the output.
#include <QDate>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "C_dialy.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.042 2016/08/04";

namespace lx::dialy {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

namespace lending = store::lending;

const QString kSysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");

bool Exists(const QString& p) { return QFileInfo::exists(platform::MapPath(p)); }

class DialyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    session.lockMode = 3;
    session.lockWait = 1;
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST(DiaryDates, MonthsCaptionsAndSchoolYear) {
  struct Case {
    QDate today;
    int prevY, prevM, nextY, nextM, schoolYear;
  };
  for (const Case& c : {Case{QDate(2017, 1, 15), 2016, 12, 2017, 2, 2016}, Case{QDate(2017, 3, 31), 2017, 2, 2017, 4, 2016},
                        Case{QDate(2017, 4, 1), 2017, 3, 2017, 5, 2017}, Case{QDate(2016, 12, 10), 2016, 11, 2017, 1, 2016}}) {
    DiaryDates d;
    SetDiaryDates(d, c.today);
    EXPECT_EQ(d.PrevYear, c.prevY);
    EXPECT_EQ(d.PrevMonth, c.prevM);
    EXPECT_EQ(d.NextYear, c.nextY);
    EXPECT_EQ(d.NextMonth, c.nextM);
    EXPECT_EQ(d.SchoolYear, c.schoolYear) << c.today.toString().toStdString();
  }
  DiaryDates d;
  SetDiaryDates(d, QDate(2017, 1, 5));
  EXPECT_EQ(d.TodayText, "2017/01/05");
  EXPECT_EQ(d.TodayKey, "20170105");
  EXPECT_EQ(MonthCaption(d.PrevMonth), "12 月");
  EXPECT_EQ(MonthCaption(d.NextMonth), "2 月");
  // Past midnight into a new school year: today and the school year follow, the shown day stays.
  SetDiaryDates(d, QDate(2017, 3, 31));
  EXPECT_TRUE(RenewToday(d, QDate(2017, 4, 1)));
  EXPECT_EQ(d.TodayKey, "20170401");
  EXPECT_EQ(d.SchoolYear, 2017);
  EXPECT_EQ(d.ShownKey, "20170331");
  EXPECT_FALSE(RenewToday(d, QDate(2017, 4, 1)));
}

TEST_F(DialyTest, DayFilesByteForByteInTheirOwnSchoolYear) {
  ASSERT_EQ(SaveDiaryDay(session, "2017/03/31", {}, {"晴れ", "来館者多数"}), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20170331"), Crlf({"Y,", "N,晴れ,来館者多数,"}));
  // A day of the school year before goes into that year's folder, whatever the day of the saving.
  ASSERT_EQ(SaveDiaryDay(session, "2017/04/01", {"10:00 会議", "本,雑誌", "10:00　会議"}, {}), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2017\\20170401"), Crlf({"Y,\"10:00 会議\",\"本,雑誌\",10:00　会議,", "N,"}));
  QStringList lines, schedule, diaryLines;
  ASSERT_EQ(ReadDiaryDay("2017/04/01", lines), 0);
  DiaryDayMemos(lines, schedule, diaryLines);
  EXPECT_EQ(schedule, QStringList({"10:00 会議", "本,雑誌", "10:00　会議"}));
  EXPECT_TRUE(diaryLines.isEmpty());
  EXPECT_EQ(ReadDiaryDay("2017/04/02", lines), -1);
  // Older files with unquoted lines split as they always did; two schedule records show one after the other.
  DiaryDayMemos({"Y,10:00 会議,", "N,a,b,", "Y,c,", "X,d,"}, schedule, diaryLines);
  EXPECT_EQ(schedule, QStringList({"10:00", "会議", "c"}));
  EXPECT_EQ(diaryLines, QStringList({"a", "b"}));
}

TEST_F(DialyTest, LockRefusedWritesNothing) {
  Put("\\LXBASEGYO\\HAITA\\dialy_H.txt", Crlf({"5"}));
  EXPECT_EQ(SaveDiaryDay(session, "2017/01/05", {"a"}, {"b"}), -999);
  EXPECT_EQ(SaveDiaryFromList(session, "20170105", {"b"}), -999);
  EXPECT_FALSE(Exists("\\LXBASEGYO\\Dialy\\2016\\20170105"));
  // Below lock mode 3 the diary takes no lock.
  session.lockMode = 2;
  EXPECT_EQ(SaveDiaryDay(session, "2017/01/05", {"a"}, {"b"}), 0);
}

TEST_F(DialyTest, CorrectionFromTheList) {
  Put("\\LXBASEGYO\\Dialy\\2016\\20161201", Crlf({"Y,会議,"}));
  ASSERT_EQ(SaveDiaryFromList(session, "20161201", {"x"}), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20161201"), Crlf({"Y,会議,"}));  // no diary record: unchanged
  Put("\\LXBASEGYO\\Dialy\\2016\\20161202", Crlf({"Y,会議,", "N,old,"}));
  ASSERT_EQ(SaveDiaryFromList(session, "20161202", {"new 1", "new2"}), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20161202"), Crlf({"Y,会議,", "N,\"new 1\",new2,"}));
  ASSERT_EQ(SaveDiaryFromList(session, "20161203", {"晴れ"}), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20161203"), Crlf({"Y,,,,", "N,晴れ,"}));
}

TEST_F(DialyTest, ListOffersTheSchoolYearsDaysInDateOrder) {
  for (const char* key : {"20170331", "20160401", "20161231", "20170101", "20160331", "20170401", "notes"})
    Put(QStringLiteral("\\LXBASEGYO\\Dialy\\2016\\") + key, Crlf({"Y,", "N,"}));
  EXPECT_EQ(ListDiaryDays(2016), QStringList({"20160401", "20161231", "20170101", "20170331"}));
  EXPECT_TRUE(ListDiaryDays(2015).isEmpty());
}

TEST_F(DialyTest, SystemSettingsReadAndRecord15) {
  struct Case {
    const char* line;
    int mode, wait;
  };
  for (const Case& c : {Case{"3,3,0,", 3, 5}, Case{"3,3,99,", 3, 30}, Case{"3,-1,", 0, 5}}) {
    Put(kSysenv, Crlf({c.line, "15,2,"}));
    DiarySettings s;
    ASSERT_EQ(ReadDiarySystemSettings(s), 0);
    EXPECT_EQ(s.lockMode, c.mode) << c.line;
    EXPECT_EQ(s.lockWait, c.wait) << c.line;
    EXPECT_FALSE(s.viewerAutoStart);
  }
  Put(kSysenv, Crlf({"7,1,", "15,1,"}));
  DiarySettings s;
  ReadDiarySystemSettings(s);
  EXPECT_TRUE(s.makerWebDisabled);
  EXPECT_TRUE(s.viewerAutoStart);

  Put(kSysenv, Crlf({"3,1,5,", "7,0,"}));
  ASSERT_EQ(SaveViewerAutoStart(session, true), 0);
  EXPECT_EQ(Read(kSysenv), Crlf({"3,1,5,", "7,0,", "15,1,"}));
  ASSERT_EQ(SaveViewerAutoStart(session, false), 0);
  EXPECT_EQ(Read(kSysenv), Crlf({"3,1,5,", "7,0,", "15,0,"}));
  QFile::remove(platform::MapPath(kSysenv));
  ASSERT_EQ(SaveViewerAutoStart(session, true), 0);
  QStringList want = DiarySystemDefaults();
  want.last() = "15,1,";
  EXPECT_EQ(Read(kSysenv), Crlf(want));
}

// Adding and deleting re-read the phrase list under its lock and show the file's list as written, so a phrase
// another terminal added meanwhile is kept.
TEST_F(DialyTest, PhraseListAddAndDeleteKeepOtherTerminalsPhrases) {
  EXPECT_EQ(LoadPhraseList().size(), 8);
  EXPECT_TRUE(IsPhraseSeparator(BuiltInPhrases()[2]));
  QStringList shown;
  ASSERT_EQ(AddPhrase(session, "読書週間", shown), 0);
  EXPECT_EQ(shown.size(), 9);
  EXPECT_EQ(Read(kYoteiListPath), Crlf(BuiltInPhrases() << "読書週間"));
  // Another terminal added one meanwhile; this one deletes "職員会議" from the list it shows.
  Put(kYoteiListPath, Crlf(BuiltInPhrases() << "読書週間" << "他端末の予定"));
  ASSERT_EQ(RemovePhrase(session, "職員会議", shown), 0);
  QStringList want = BuiltInPhrases();
  want.removeAt(1);
  want << "読書週間" << "他端末の予定";
  EXPECT_EQ(shown, want);
  EXPECT_EQ(LoadPhraseList(), want);
}

TEST_F(DialyTest, YearBuilderAndSaturdaySetting) {
  lending::EntyouCalendar slot;
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KASIDASI"));
  ASSERT_EQ(BuildDiaryEntyouYear(lending::EntyouPath(2016), 2016, slot, false), 0);
  EXPECT_EQ(slot.firstWeekday(), 4);
  EXPECT_EQ(slot.leapFlag(), 1);
  EXPECT_EQ(slot.dayType(2, 29), 0);
  EXPECT_EQ(slot.dayType(1, 2), 15);
  EXPECT_EQ(slot.dayType(1, 3), 16);
  EXPECT_EQ(slot.dayType(2, 30), 100);
  EXPECT_EQ(Read(lending::EntyouPath(2016)), slot.image());
  ASSERT_EQ(BuildDiaryEntyouYear(lending::EntyouPath(2017), 2017, slot, true), 0);
  EXPECT_EQ(slot.firstWeekday(), 6);
  EXPECT_EQ(slot.dayType(1, 7), 5);
  // A missing year is built on load.
  EXPECT_EQ(LoadEntyouMonth(2008, slot, false), 1);
  EXPECT_EQ(slot.firstWeekday(), 1);
  EXPECT_TRUE(Exists(lending::EntyouPath(2008)));
  EXPECT_EQ(LoadEntyouMonth(2008, slot, false), 0);

  // Key 16: the file made of the defaults when missing; otherwise only its own line changes, on the file as
  // it is now (the counter changed key 1 after the diary started).
  EXPECT_FALSE(ReadSaturdayOpen());
  ASSERT_EQ(SaveSaturdayOpenSetting(session, true), 0);
  QStringList want = KasienvDefaultLines();
  want[15] = "16,1";
  EXPECT_EQ(Read(lending::KasienvPath()), Crlf(want));
  EXPECT_TRUE(ReadSaturdayOpen());
  Put(lending::KasienvPath(), Crlf({"1,5", "2,10"}));
  ASSERT_EQ(SaveSaturdayOpenSetting(session, false), 0);
  EXPECT_EQ(Read(lending::KasienvPath()), Crlf({"1,5", "2,10", "16,0"}));
  Put("\\LXBASEGYO\\HAITA\\kasienv_H.txt", Crlf({"4"}));
  EXPECT_EQ(SaveSaturdayOpenSetting(session, true), -999);
  EXPECT_EQ(Read(lending::KasienvPath()), Crlf({"1,5", "2,10", "16,0"}));
}

TEST_F(DialyTest, LendingFiguresOfTheDay) {
  lending::KasiinfoRecord r;
  r.kasirui = 70000;
  r.ckasi = 120;
  r.cyoyaku = 3;
  r.nkasi = 900;
  r.yearReservations = 40;
  r.tkasi[41] = 12;
  r.then[41] = 8;
  r.tkasi[134] = 5;
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016", lending::EncodeKasiinfo(r));
  LendingTotals t;
  ASSERT_EQ(ReadLendingTotals("20170210", t), 0);
  EXPECT_EQ(LendingTotalsLines(t), QStringList({"貸出累計：70000/年度貸出数：900/年度予約数：40",
                                                "現在の貸出数：120/現在の予約数：3",
                                                "今日の貸出数：12/今日の返却数：8/今日の予約数：0"}));
  ASSERT_EQ(ReadLendingTotals("20160510", t), 0);
  EXPECT_EQ(t.dayLoans, 5);
  EXPECT_EQ(ReadLendingTotals("20180510", t), -2);
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2015", QByteArray(100, '\0'));
  EXPECT_EQ(ReadLendingTotals("20160110", t), -4);
}

TEST_F(DialyTest, PrintDataAndTextOutput) {
  Put("\\LXBASEGYO\\Dialy\\2016\\20160804", Crlf({"Y,会議,", "N,晴れ,来館者多数,"}));
  Put("\\LXBASEGYO\\Dialy\\2016\\20160805", QByteArray());
  const QStringList keys = {"20160804", "20160805", "20160806"};
  EXPECT_EQ(DiaryOutputLines(1, true, "みどり小学校", "2016 年度", 2016, keys, 0, 2),
            QStringList({"0,1,みどり小学校,2016 年度", "DD,2016年,08月 04日 木曜日,2016,08", "YN,会議", "YF",
                         "NN,晴れ", "NN,来館者多数", "NF", "TT", "EE"}));
  EXPECT_EQ(DiaryOutputLines(0, false, "", "", 2016, keys, 0, 0),
            QStringList({QString(30, '-'), "◇2016年08月04日木曜日", "予定：", "会議", "", "日誌：", "晴れ", "来館者多数", ""}));
  // An end before the start: the header and "EE" only, or nothing.
  EXPECT_EQ(DiaryOutputLines(1, false, "校", "2016 年度", 2016, keys, 2, 0), QStringList({"0,0,校,2016 年度", "EE"}));
  EXPECT_TRUE(DiaryOutputLines(0, false, "", "", 2016, keys, 2, 0).isEmpty());
  ASSERT_EQ(WriteDiaryOutput(1, kPrintDataPath, {"0,0,校,x", "EE"}), 0);
  EXPECT_EQ(Read(kPrintDataPath), Crlf({"0,0,校,x", "EE"}));
}

}  // namespace
}  // namespace lx::dialy

namespace lx::dialy {
namespace {

QProcess* Helper(const QStringList& args) {
  auto* p = new QProcess;
  p->start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/dialy_helper", args);
  return p;
}

void Finish(QProcess* p) {
  EXPECT_TRUE(p->waitForFinished(120000));
  EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  delete p;
}

// The diary's Saturday switch and the counter's lending conditions saved at once from two terminals: each
// keeps the other's lines.
TEST_F(DialyTest, SaturdaySwitchBesideTheCountersConditions) {
  Put(lending::KasienvPath(), Crlf(KasienvDefaultLines() << "19,1"));
  QProcess* diary = Helper({"saturday", "1", "40"});
  QProcess* counter = Helper({"counter", "2", "40"});
  Finish(diary);
  Finish(counter);
  const QString text = platform::FromCp932(Read(lending::KasienvPath()));
  EXPECT_TRUE(text.contains("\r\n16,0\r\n")) << text.toStdString();  // the diary's last save (i = 39)
  EXPECT_TRUE(text.contains("1,4\r\n")) << text.toStdString();       // the counter's last save (i = 39)
  EXPECT_TRUE(text.contains("19,1")) << text.toStdString();
  EXPECT_EQ(text.count("16,"), 1);
}

// The day's own save and the diary list's correction at once: the schedule record stays, the diary record is
// whole.
TEST_F(DialyTest, DaySaveAndCorrectionAtOnce) {
  Put("\\LXBASEGYO\\Dialy\\2016\\20161201", Crlf({"Y,会議,", "N,晴れ,"}));
  // This terminal waits for the lock as long as the other one does: on a busy machine the other's forty
  // corrections in a row can keep the day's file locked longer than the fixture's short wait.
  session.lockWait = 30;
  QProcess* correct = Helper({"correct", "1", "40"});
  for (int i = 0; i < 40; ++i) ASSERT_EQ(SaveDiaryDay(session, "2016/12/01", {"会議", QStringLiteral("準備 %1").arg(i)}, {"晴れ"}), 0);
  Finish(correct);
  QStringList lines, schedule, diaryLines;
  ASSERT_EQ(ReadDiaryDay("2016/12/01", lines), 0);
  ASSERT_EQ(lines.size(), 2);
  DiaryDayMemos(lines, schedule, diaryLines);
  EXPECT_EQ(schedule, QStringList({"会議", "準備 39"}));
  ASSERT_EQ(diaryLines.size(), 1);
  EXPECT_TRUE(diaryLines[0] == "晴れ" || diaryLines[0] == "訂正 39") << diaryLines[0].toStdString();
}

}  // namespace
}  // namespace lx::dialy

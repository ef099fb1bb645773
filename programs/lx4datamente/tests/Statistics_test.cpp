// The lending statistics correction: thresholds, this terminal's work copy and the commit of only the
// operator's changes, the title counters, the user recount and the adjusted summary.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QLineEdit>
#include <QComboBox>

#include <optional>

#include "Collection.h"
#include "UserCorrection.h"
#include "frame/HaitaLockSet.h"
#include "store/lending/KirokuHistory.h"
#include "KtoukeiWork.h"
#include "ui/ClickLabel.h"
#include "ui/WindowChecks.h"
#include "U_ktoukei.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/LittleEndian.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/StatisticsCorrection.h"
#include "store/lending/Userkasi.h"
#include "ui/Script.h"
#include "ui/GridScroll.h"
#include "ui/tests/Events.h"

namespace lx::datamente {
namespace {

namespace ktk = store::lending::ktk;
using store::lending::kKtkSize;
using test::Put;
using test::Read;

QByteArray EmptyKtoukei() { return QByteArray(kKtkSize * store::lending::kKtoukeiRecords, '\0'); }
void Put16(QByteArray& b, int day, int at, int v) { platform::PutLe16(b.data() + (day - 1) * kKtkSize + at, static_cast<qint16>(v)); }
int Get16(const QByteArray& b, int day, int at) { return platform::GetLe16(b.constData() + (day - 1) * kKtkSize + at); }

TEST(DayThresholds, LimitsByGroupAndFactor) {
  DayThresholds t = ComputeDayThresholds("500", 0);
  QByteArray r(kKtkSize, '\0');
  platform::PutLe16(r.data() + ktk::kTkt, 500);
  platform::PutLe16(r.data() + ktk::kTkt + 2, 499);
  platform::PutLe16(r.data() + ktk::kGkt, -3);
  r[ktk::SktOffset(0, 1, 1)] = char(250);
  r[ktk::SktOffset(0, 1, 2)] = char(249);
  ApplyDayThresholds(r, t);
  EXPECT_EQ(platform::GetLe16(r.constData() + ktk::kTkt), 0);
  EXPECT_EQ(platform::GetLe16(r.constData() + ktk::kTkt + 2), 499);
  EXPECT_EQ(platform::GetLe16(r.constData() + ktk::kGkt), 0);
  EXPECT_EQ(quint8(r[ktk::SktOffset(0, 1, 1)]), 0);
  EXPECT_EQ(quint8(r[ktk::SktOffset(0, 1, 2)]), 249);
  t = ComputeDayThresholds("10", 2);
  EXPECT_EQ(t.staff(9), 30);
  EXPECT_EQ(t.pupils(9), 15);
  EXPECT_EQ(t.pupils(3), 5);
  EXPECT_EQ(ComputeDayThresholds("---", -1).limit, 100);
  EXPECT_EQ(ComputeDayThresholds("---", -1).pupils(0), 50);
}

TEST(DayPanel, ValuesOutsideTheirFieldsAreRefused) {
  QByteArray r(kKtkSize, '\0');
  EXPECT_FALSE(SetDayPanelValues(r, 1, {{0}, {0}, {256}}));
  EXPECT_EQ(r, QByteArray(kKtkSize, '\0'));
  EXPECT_FALSE(SetDayPanelValues(r, 13, {{1}}));
  ASSERT_TRUE(SetDayPanelValues(r, 2, {{7}, {8}, {255, 3}}));
  EXPECT_EQ(platform::GetLe16(r.constData() + ktk::kGkt), 7);
  EXPECT_EQ(platform::GetLe16(r.constData() + ktk::kTkt), 8);
  EXPECT_EQ(quint8(r[ktk::SktOffset(0, 2, 1)]), 255);
  EXPECT_EQ(quint8(r[ktk::SktOffset(1, 2, 1)]), 3);
}

// The school of the dialog tests: three grades of two classes in the school year 2024.
void SchoolOf2024(CDatamente& program) {
  program.school.grades = 3;
  program.school.classes = 2;
  program.school.currentSchoolYear = 2024;
  program.school.schoolNumber = "123";
  program.school.groups = {{"一般", "E00", 3}, {"職員", "T00", 2}, {"1 年", "S24", 1}};
}

// A button pressed on its page.
void Press(QPushButton* b) {
  ui::testing::ChoosePageOf(b);
  ui::testing::Click(b);
}

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    session.lockMode = 3;
    session.lockWait = 20;
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(StatisticsTest, TheCommitWritesOnlyTheOperatorsChangesAndKeepsLoansCountedMeanwhile) {
  QByteArray stored = EmptyKtoukei();
  Put16(stored, 5, ktk::kTkt, 900);  // implausible
  Put16(stored, 5, ktk::kGkt + 6, 2);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", stored);
  KtoukeiWork work;
  ASSERT_EQ(work.Make(2024, 3), 0);
  EXPECT_TRUE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\3\\Ktoukei")));
  ASSERT_EQ(work.Clean(ComputeDayThresholds("500", 0)), 0);
  // Meanwhile a counter counts loans on day 5 and day 9.
  Put16(stored, 5, ktk::kGkt + 6, 3);
  Put16(stored, 9, ktk::kTkt, 1);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", stored);
  ASSERT_EQ(work.Commit(session), 0);
  const QByteArray after = Read("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei");
  EXPECT_EQ(Get16(after, 5, ktk::kTkt), 0);       // the operator's correction
  EXPECT_EQ(Get16(after, 5, ktk::kGkt + 6), 3);   // the loan counted since the copy
  EXPECT_EQ(Get16(after, 9, ktk::kTkt), 1);
  work.Remove();
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\3\\Ktoukei")));
  EXPECT_EQ(work.Commit(session), -1);
}

TEST_F(StatisticsTest, TitleCountersAboveTheLimitAreCleared) {
  QByteArray ttk(12 * 10, '\0');  // a short file of 10 records
  ttk[0] = 31;
  ttk[1] = 32;
  ttk[12 + 3] = char(200);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3", ttk);
  ASSERT_EQ(store::lending::ClipTtkFile(session, 2024, 3, 31), 0);
  const QByteArray after = Read("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3");
  ASSERT_EQ(after.size(), 12000);
  EXPECT_EQ(after[0], 31);
  EXPECT_EQ(after[1], 0);
  EXPECT_EQ(after[15], 0);
  EXPECT_EQ(store::lending::ClipTtkFile(session, 2024, 4, 31), -1);
}

// The search of abnormal title counts examines every record of the block, the first one too, and goes on
// from the one it found.
TEST_F(StatisticsTest, TheTitleCountSearchBeginsAtRecordZero) {
  ui::TestScript script;
  CDatamente program;
  SchoolOf2024(program);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", EmptyKtoukei());
  QByteArray ttk(12 * 1000, '\0');
  ttk[10] = char(100);        // record 0, January
  ttk[12 * 7 + 3] = char(40);  // record 7, April
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk0", ttk);
  TKtoukeiDialog d(program);
  d.show();
  ui::testing::Activate(&d);
  ui::testing::Choose(d.CBnendo, 0);
  EXPECT_EQ(d.SGttk->rowCount(), 1010);
  auto* search = ui::testing::Child<QPushButton>(&d, "BserchHuseiTTK");
  Press(search);
  EXPECT_EQ(ui::TopRow(d.SGttk), 1);
  EXPECT_TRUE(d.BsaveTTKdata->isEnabled());
  Press(search);
  EXPECT_EQ(ui::TopRow(d.SGttk), 8);
  const int boxes = script.boxes().size();
  Press(search);
  ASSERT_EQ(script.boxes().size(), boxes + 1);
  EXPECT_EQ(script.boxes().last().text, "異常データは見つかりませんでした。");
}

// The day panel and the result panel stand over their tab pages where they are placed: the screen checks know
// them to lie there.
TEST_F(StatisticsTest, TheDayAndResultPanelsLieOverTheirPagesAsPlaced) {
  ui::TestScript script;
  CDatamente program;
  SchoolOf2024(program);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", EmptyKtoukei());
  TKtoukeiDialog d(program);
  d.show();
  ui::testing::Activate(&d);
  ui::testing::Choose(d.CBnendo, 0);
  ui::testing::ClickCell(d.SGdayTKS, 2, 0);
  ASSERT_TRUE(d.PdayKTK->isVisible());
  EXPECT_EQ(ui::PanelsOver(d), QStringList());
  d.PCtoukei->setCurrentIndex(2);
  ui::ClickLabel* again = nullptr;
  for (ui::ClickLabel* l : d.findChildren<ui::ClickLabel*>())
    if (l->text() == QStringLiteral("パネル再表示")) again = l;
  ASSERT_NE(again, nullptr);
  ui::testing::Click(again);
  ASSERT_TRUE(d.Pkozinsum->isVisible());
  EXPECT_EQ(ui::PanelsOver(d), QStringList());
}

TEST_F(StatisticsTest, UserRecountMatchesTheWholeIdAndCountsLoansOnly) {
  test::HandBuiltCollection();  // material 1 at (0, 0) with class 913 in its holding record only
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {{0, "0000/0000,$v1,$T1本,$b913,$$"}}));
  const QString id = "1123240005";
  const QString lines = "1,1,20240512," + id + "\r\n" +          // counted: May, literature
                        "0,1,20240513," + id + "\r\n" +          // a return
                        "2,1,20240514," + id + "\r\n" +          // a reservation
                        "1,1,20240515,X" + id + "\r\n" +         // another ID containing this one
                        "1,99,20240516," + id + "\r\n" +         // an item without record: month only
                        "1,1,2024\r\n";                          // a damaged line
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2024\\5.txt", platform::ToUtf16Le(lines));
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2025\\1.txt", platform::ToUtf16Le("1,1,20260110," + id + "\r\n"));
  store::lending::UserkasiRecord stored;
  stored.words[1] = 2;
  const store::lending::UserkasiRecord r = RecountUserLoans(id, FirstSchoolYearOf(id), 2025, 6, stored);
  EXPECT_EQ(FirstSchoolYearOf(id), 2024);
  EXPECT_EQ(r.words[store::lending::userkasi::GradeMonthWord(1, 5)], 2);
  EXPECT_EQ(r.words[store::lending::userkasi::GradeMonthWord(2, 1)], 1);
  EXPECT_EQ(r.words[2 + 9], 2);
  EXPECT_EQ(r.words[0], 3);
  EXPECT_EQ(r.words[1], 2);
  EXPECT_EQ(FirstSchoolYearOf("1123500005"), 2050);
  EXPECT_EQ(FirstSchoolYearOf("1123510005"), 1951);
}

TEST(AdjustedUserRecord, LargerOrSmallerAfterCleaning) {
  store::lending::UserkasiRecord stored, recount;
  stored.words[1] = 4;
  stored.words[2 + 3] = 12;
  recount.words[2 + 3] = 9;
  stored.words[store::lending::userkasi::GradeMonthWord(1, 4)] = 150;  // cleaned to 0
  recount.words[store::lending::userkasi::GradeMonthWord(1, 4)] = 7;
  store::lending::UserkasiRecord s2 = stored, r2 = recount;
  const store::lending::UserkasiRecord a = MakeAdjustedUserRecord(stored, recount, 1, true);
  EXPECT_EQ(a.words[2 + 3], 12);
  EXPECT_EQ(a.words[store::lending::userkasi::GradeMonthWord(1, 4)], 7);
  EXPECT_EQ(a.words[0], 12);
  EXPECT_EQ(a.words[1], 4);
  const store::lending::UserkasiRecord b = MakeAdjustedUserRecord(s2, r2, 1, false);
  EXPECT_EQ(b.words[store::lending::userkasi::GradeMonthWord(1, 4)], 0);
  EXPECT_EQ(b.words[2 + 3], 9);
}

TEST_F(StatisticsTest, OneUsersRecordIsWrittenAlone) {
  QByteArray file(2001 * 512, '\0');
  file[6 * 512] = 9;
  Put("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", file);
  store::lending::UserkasiRecord before, r;
  r.words[0] = 40;
  ASSERT_EQ(store::lending::CommitUserkasiChanges(session, "S24", 5, before, r), 0);
  store::lending::UserkasiRecord back;
  ASSERT_EQ(ReadUserkasiRecordAt("S24", 5, back), 0);
  EXPECT_EQ(back.words[0], 40);
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi")[6 * 512], 9);
  // Items out set from 2 to 3 while a return on another terminal took them to 1: 2 now, not 4.
  store::lending::UserkasiRecord was, set;
  was.words[store::lending::userkasi::kOut] = 2;
  set.words[store::lending::userkasi::kOut] = 3;
  QByteArray returned = Read("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi");
  returned[5 * 512 + 2] = 1;
  Put("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", returned);
  ASSERT_EQ(store::lending::CommitUserkasiChanges(session, "S24", 5, was, set), 0);
  ASSERT_EQ(ReadUserkasiRecordAt("S24", 5, back), 0);
  EXPECT_EQ(back.words[store::lending::userkasi::kOut], 2);
  EXPECT_EQ(store::lending::CommitUserkasiChanges(session, "S24", 2000, before, r), -3);
  EXPECT_EQ(store::lending::CommitUserkasiChanges(session, "../", 5, before, r), -3);
}

// A counter on another terminal: LX_DATAMENTE_LENDS loans of pupil 1123240005 (grade 1, class 2, literature)
// on 10 June 2024, each counted into the pupil's summary and the day statistics as the lend commit counts it.
constexpr char kLendsFlag[] = "LX_DATAMENTE_LENDS";
const QDateTime kLendDay(QDate(2024, 6, 10), QTime(9, 0));

// With LX_DATAMENTE_HISTORY set, each lend is instead made as the lenders make it with the history, under the
// lock of its item's lending file KASI_1 from the history line to the summary, in turn in the three ways they
// take the other locks (LendWay).
constexpr char kHistoryFlag[] = "LX_DATAMENTE_HISTORY";

// How a lend takes the locks of the history and of the pupil's summary: a counter commit that took all its
// locks together at its start, one that found one of them held and takes each when it needs it (the summary's
// after the history line is written), both holding them to its end in the commits' order; the kiosk, which
// takes each for its write alone.
enum class LendWay { kTogether, kInOrder, kKiosk };

void LendWithHistory(store::lending::LendingContext& ctx, LendWay way) {
  const QString line = store::lending::KirokuLineText(1, "1", 20240610, "1123240005");
  const QStringList names{"counter1", store::lending::KirokuLockName('A'), store::lending::KirokuLockName('B'),
                          "userkasiS24"};
  std::optional<frame::HaitaLockSet> locks;
  if (way != LendWay::kKiosk) locks.emplace(*ctx.session, names);
  frame::ScopedHaitaLock item(*ctx.session, "counter1", frame::kLockFull);
  ASSERT_TRUE(item.held());
  if (way == LendWay::kTogether) {
    for (const QString& name : names) ASSERT_TRUE(locks->Take(name, frame::kLockFull));
  }
  ASSERT_EQ(store::lending::AppendKirokuTexts(ctx, line, line), 2);
  QThread::usleep(300);  // the lender's other writes
  ASSERT_EQ(store::lending::WriteUserkasiOnLend(ctx, 1, "1123240005", 0, 9, 1), 0);
}

TEST(DatamenteOtherTerminal, DISABLED_CounterLends) {
  ASSERT_TRUE(qEnvironmentVariableIsSet(kLendsFlag)) << "started by the tests below";
  platform::SetRunningTestClock(kLendDay);
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 20;
  session.terminalNumber = 4;
  store::lending::LendingContext ctx(session);
  for (int i = 0; i < qEnvironmentVariableIntValue(kLendsFlag); ++i) {
    if (qEnvironmentVariableIsSet(kHistoryFlag)) {
      LendWithHistory(ctx, static_cast<LendWay>(i % 3));
      if (::testing::Test::HasFatalFailure()) return;
      continue;
    }
    ASSERT_EQ(store::lending::WriteUserkasiOnLend(ctx, 1, "1123240005", 0, 9, 1), 0);
    ASSERT_EQ(store::lending::AddKtoukeiLoan(ctx, 1, 9, 1, 2), 0);
  }
}

// Recounts of a pupil's loans saved again and again, as the recount or as the adjusted record, while a counter
// lends the pupil books: a loan lent between the read of the summary and the read of the history would be
// counted twice; loans in all stay what the history holds.
TEST_F(StatisticsTest, RecountsBesideACounterCountEachLoanOnce) {
  namespace uk = store::lending::userkasi;
  // The clock runs, as the counter's does: under a fixed clock a wait for the counter's lock would pass in
  // sleeps that wait for nothing, and the counter's live lock would soon look old enough to be taken over.
  platform::SetRunningTestClock(kLendDay);
  Put("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", QByteArray(2001 * 512, '\0'));
  Put(store::lending::KasidasiFolder(false) + "\\KASI_1", QByteArray(4 * 128, '\0'));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kLendsFlag, "90");  // below the month cell's limit of 100
  env.insert(kHistoryFlag, "1");
  QProcess counter;
  counter.setProcessEnvironment(env);
  ASSERT_TRUE(platform::StartPatiently(counter, QCoreApplication::applicationFilePath(),
                                       {"--gtest_filter=DatamenteOtherTerminal.DISABLED_CounterLends", "--gtest_also_run_disabled_tests"}));
  // At every moment no lend is under way (the item's lock held), loans in all are the lends of the history.
  const auto countsAgree = [&] {
    frame::ScopedHaitaLock item(session, "counter1", frame::kLockFull);
    store::lending::UserkasiRecord now;
    if (!item.held() || ReadUserkasiRecordAt("S24", 5, now) != 0) return false;
    const QString text = platform::DecodeWithBom(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2024\\6.txt"),
                                                 platform::Encoding::Utf16Le);
    return now.words[uk::kLoans] == text.count(QStringLiteral("1,1,20240610,"));
  };
  int saves = 0, wrong = 0;
  while (counter.state() != QProcess::NotRunning) {
    UserCorrection user;
    user.Select("S24", 5);
    user.Recount(session, "1123240005", 2024, 6);
    user.Adjust(1, saves % 4 < 2);
    ASSERT_EQ(user.Save(session, saves % 2 == 1), 0);  // the recount, or the adjusted record
    ++saves;
    wrong += !countsAgree();
    counter.waitForFinished(1);
  }
  ASSERT_TRUE(platform::FinishPatiently(counter));
  const QByteArray said = counter.readAll();
  ASSERT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
  EXPECT_EQ(wrong, 0) << saves << " saves";
  EXPECT_TRUE(countsAgree());
  platform::ClearTestClock();
}

// The operator corrects implausible counts, a pupil's summary in the dialog and a day's statistics in the
// work copy, while a counter lends the pupil three books. The corrections move the fields they change; the
// counter's loans stay counted, in the corrected fields too, and the pupil still has the books out.
TEST_F(StatisticsTest, CorrectionsKeepTheLoansACounterCountsMeanwhile) {
  ui::TestScript script;
  platform::SetTestClock(kLendDay);
  namespace uk = store::lending::userkasi;
  const int day = store::lending::DaySlotOf(kLendDay.date());
  QByteArray ktoukei = EmptyKtoukei();
  const int cell = (day - 1) * kKtkSize + ktk::SktOffset(9, 1, 2);
  ktoukei[cell] = char(200);  // implausible
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", ktoukei);
  store::lending::UserkasiRecord pupil;
  pupil.words[uk::kLoans] = 12;
  pupil.words[uk::kOut] = 1;
  pupil.words[uk::kGroup0 + 9] = 12;
  pupil.words[uk::GradeMonthWord(1, 4)] = 12;
  pupil.words[uk::GradeMonthWord(1, 6)] = 150;  // implausible
  QByteArray summaries(2001 * 512, '\0');
  summaries.replace(5 * 512, 512, store::lending::EncodeUserkasi(pupil));
  Put("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", summaries);
  platform::SaveTextLines("\\LXBASEGYO\\KASIDASI\\S24\\1123240005", {"1,1123240005", "4,1", "5,2", "6,3", "7,山田"});

  CDatamente program;
  program.session.lockMode = 3;
  program.session.lockWait = 20;
  SchoolOf2024(program);
  TKtoukeiDialog d(program);
  d.show();
  ui::testing::Activate(&d);
  ui::testing::ChoosePageOf(d.CBkuser);
  ui::testing::Choose(d.CBkuser, 2);
  Press(d.findChild<QPushButton*>("Bchktk"));
  Press(d.BktkMkdata);
  KtoukeiWork work;
  ASSERT_EQ(work.Make(2024, 0), 0);
  ASSERT_EQ(work.Clean(ComputeDayThresholds("---", -1)), 0);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kLendsFlag, "3");
  QProcess counter;
  counter.setProcessEnvironment(env);
  ASSERT_TRUE(platform::StartPatiently(counter, QCoreApplication::applicationFilePath(),
                                       {"--gtest_filter=DatamenteOtherTerminal.DISABLED_CounterLends", "--gtest_also_run_disabled_tests"}));
  ASSERT_TRUE(platform::FinishPatiently(counter));
  const QByteArray said = counter.readAll();
  ASSERT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();

  Press(d.BsaveKozin);
  EXPECT_EQ(script.boxes().last().text, "調整データで統計値を修正しました。");
  ASSERT_EQ(work.Commit(session), 0);
  store::lending::UserkasiRecord after;
  ASSERT_EQ(ReadUserkasiRecordAt("S24", 5, after), 0);
  EXPECT_EQ(after.words[uk::kOut], 4);
  EXPECT_EQ(after.words[uk::kLoans], 15);
  EXPECT_EQ(after.words[uk::kGroup0 + 9], 15);
  EXPECT_EQ(after.words[uk::GradeMonthWord(1, 4)], 12);
  EXPECT_EQ(after.words[uk::GradeMonthWord(1, 6)], 3);  // corrected from 150 to 0, and the three loans
  EXPECT_EQ(quint8(Read("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei")[cell]), 3);  // 200 cleaned, three loans
  // A second save of the same correction changes nothing more.
  Press(d.BsaveKozin);
  store::lending::UserkasiRecord again;
  ASSERT_EQ(ReadUserkasiRecordAt("S24", 5, again), 0);
  EXPECT_EQ(again.words, after.words);
  platform::ClearTestClock();
}

TEST_F(StatisticsTest, DialogYearChoiceBackupsAndSaves) {
  ui::TestScript script;
  CDatamente program;
  SchoolOf2024(program);
  QByteArray stored = EmptyKtoukei();
  Put16(stored, 94, ktk::kTkt, 600);
  Put("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei", stored);
  TKtoukeiDialog d(program);
  // The year prompt comes once the dialog stands drawn: it is not shown over a window not yet painted.
  struct PaintsBeforeBox : QObject {
    const ui::TestScript& script;
    int paints = 0;
    explicit PaintsBeforeBox(const ui::TestScript& s) : script(s) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && script.boxes().isEmpty()) ++paints;
      return false;
    }
  } paints(script);
  d.installEventFilter(&paints);
  d.show();
  EXPECT_TRUE(script.boxes().isEmpty());
  ui::testing::Activate(&d);
  ASSERT_TRUE(ui::testing::Until([&] { return !script.boxes().isEmpty(); }));
  EXPECT_EQ(script.boxes().last().text, "統計年度を指定してください。");
  EXPECT_GT(paints.paints, 0);
  d.removeEventFilter(&paints);
  ASSERT_EQ(d.CBnendo->count(), 1);
  ui::testing::Choose(d.CBnendo, 0);
  EXPECT_TRUE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\0\\Ktoukei")));
  // The limits save needs the day backup first. Enter in the limit box offers the save.
  EXPECT_FALSE(d.BsaveGRCLdata->isEnabled());
  ui::testing::ChoosePageOf(d.EoutAtai);
  ui::testing::Enter(d.EoutAtai);
  Press(d.BsaveGRCLdata);
  EXPECT_EQ(script.boxes().last().text, "保存前にこの統計データのバックアップを行って下さい。");
  Press(d.BbkTKday);
  EXPECT_EQ(script.boxes().last().text, "現在の統計値をバックアップしました。");
  EXPECT_EQ(QDir(platform::MapPath("\\LXBASEGYO\\KASITOUKEI\\2024\\BKup")).entryList(QDir::Files).size(), 1);
  Press(d.BsaveGRCLdata);
  EXPECT_EQ(script.boxes().last().text, "修正を記録しました。");
  EXPECT_EQ(Get16(Read("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), 94, ktk::kTkt), 600);  // only the work copy
  Press(d.BsaveKTK);
  EXPECT_EQ(script.boxes().last().text, "分類別クラス別貸出統計を更新しました。");
  EXPECT_EQ(Get16(Read("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), 94, ktk::kTkt), 0);
  // The user recount keeps to the user selected.
  Put("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", QByteArray(2001 * 512, '\0'));
  platform::SaveTextLines("\\LXBASEGYO\\KASIDASI\\S24\\1123240005", {"1,1123240005", "4,1", "5,2", "6,3", "7,山田"});
  ui::testing::ChoosePageOf(d.CBkuser);
  ui::testing::Choose(d.CBkuser, 2);
  ASSERT_EQ(d.LBuserlist->count(), 1);
  EXPECT_EQ(d.LBuserlist->item(0)->text(), "1123240005/1年2組3席/山田");
  // The heading rows of the user grids, with the pupils' grades.
  const auto heading = [](const QTableWidget* grid, int c) { return grid->item(0, c) ? grid->item(0, c)->text() : QString(); };
  EXPECT_EQ(heading(d.SGtkAll, 0), "番号");
  EXPECT_EQ(heading(d.SGtkAll, 1), "　　　利用者");
  EXPECT_EQ(heading(d.SGtkAll, 5), "1年");
  EXPECT_EQ(heading(d.SGtkKozin, 1), "累計");
  EXPECT_EQ(heading(d.SGtkKozin, 4), "1年");
  EXPECT_EQ(heading(d.SGtkKozin2, 5), "2年");
  // An ID typed before the slash that is not the selected user's is refused, not recounted for another user.
  QPushButton* recount = d.findChild<QPushButton*>("Bchktk");
  ui::testing::Retype(d.Euserinfo, "1123240006/1年2組3席/山田");
  Press(recount);
  EXPECT_TRUE(script.boxes().last().text.startsWith("利用者のID番号が一覧で選択した利用者と一致しません！"));
  ui::testing::Retype(d.Euserinfo, "1123240005/1年2組3席/山田");
  Press(recount);
  Press(d.BktkMkdata);
  Press(d.BsaveKozin);
  EXPECT_EQ(script.boxes().last().text, "調整データで統計値を修正しました。");
  ui::testing::Click(d.findChild<QPushButton*>("BBclose"));
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\0\\Ktoukei")));
  // Opened again and left with Escape: the work copy goes too, so the next opening starts from the file.
  d.show();
  ui::testing::Activate(&d);
  ui::testing::Choose(d.CBnendo, 0);
  ASSERT_TRUE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\0\\Ktoukei")));
  ui::testing::Key(d.CBnendo, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\menteWork\\0\\Ktoukei")));
}

}  // namespace
}  // namespace lx::datamente

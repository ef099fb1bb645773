// The simple overdue program: the loan scan over hand-built files, the window's filters and marks, its three
// outputs byte for byte, and the program started through the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include "U_ktien.h"
#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingContext.h"
#include "overdue/tests/LoanFixture.h"
#include "platform/tests/ProgramProcess.h"
#include "ui/CutText.h"
#include "platform/TestTerminal.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/FormScaler.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.034 2016/12/11";

namespace lx::ktien {
namespace {

using namespace lx::overdue::testing;
using ui::testing::ChooseMenu;
using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::ClickCell;

class Ktien : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    Collection();
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  void Open() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
    ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* i = form->SGdata->item(row, column);
    return i ? i->text() : QString();
  }
  QStringList Row(int row) const {
    QStringList r;
    for (int c = 1; c <= 16; ++c) r << Cell(row, c);
    return r;
  }
  QString LogText() const { return lx::testing::AllLogText(roots.base()); }

  platform::TestRoots roots;
  ui::TestScript script;
  CKtien program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Ktien, TheScanListsOwnAndBorrowedLoansWithTheirMarks) {
  Open();
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・簡単貸出状況");
  EXPECT_EQ(Row(0), (QStringList{"0001", "000042", "ぐりとぐら", "1001250001", "1年2組15席", "山田　太郎", "貸出中",
                                 "2025/06/01", "2025/06/20", "5", "0", "1", "10215", "1", "1", "913"}));
  // The lend and due dates read whole in their cells at the window's design size.
  for (int c : {8, 9}) {
    const int margins = 2 * (form->SGdata->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, form->SGdata) + 1);
    EXPECT_LE(form->SGdata->fontMetrics().horizontalAdvance(Cell(0, c)) + margins, form->SGdata->columnWidth(c)) << c;
  }
  EXPECT_EQ(Cell(1, 7), "貸出中");  // due today
  EXPECT_EQ(Cell(1, 3), "はらぺこ_あおむし");
  EXPECT_EQ(Cell(2, 5), "職員");
  EXPECT_EQ(Cell(2, 7), "貸出中/遅延/予約");
  EXPECT_EQ(Cell(2, 13), "88888");
  EXPECT_EQ(Cell(3, 2), "---");  // a discarded place has no material number
  EXPECT_EQ(Row(4), (QStringList{"5", "77", "(*他館)よそのとしょかんの本", "1001250001", "1年2組15席", "山田　太郎",
                                 "貸出中/遅延", "2025/05/01", "2025/06/01", "", "", "3", "10215", "1", "1", "000"}));
  EXPECT_TRUE(Cell(5, 1).isEmpty());
  EXPECT_EQ(form->Ltyear->text(), "2025");
  EXPECT_EQ(form->Ltmonth->text(), "6");
  EXPECT_EQ(form->Ltkasinum->text(), "1200");
  EXPECT_EQ(form->Lnkasinum->text(), "300");
  EXPECT_EQ(form->Lckasinum->text(), "9");
  // The totals say 9 items are out, the scan found 5 (four records and the borrowed item): logged as a
  // difference, the file left as it was (a departure: the log names both counts and no correction, as none is
  // made).
  EXPECT_TRUE(LogText().contains("606002"));
  EXPECT_FALSE(LogText().contains("自動修正"));
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025"), Kasiinfo(1200, 9, 0, 300));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2025")));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2025")));
}

// Totals that count the borrowed item's loan as an item out, as the counters' start-up check writes them,
// agree with the scan: no difference is logged.
TEST_F(Ktien, TotalsWithTheBorrowedItemsLoanAgreeWithTheScan) {
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025", Kasiinfo(1200, 5, 0, 300));
  Open();
  EXPECT_EQ(form->Lckasinum->text(), "5");
  EXPECT_FALSE(LogText().contains("不一致")) << qPrintable(LogText());
}

TEST_F(Ktien, UnreadableUsersShortBorrowedFilesAndOverflowingTotals) {
  // A five-line user file, an eight-line borrowed-item file and one of user kind 4 still take a row number.
  Put("\\LXBASEGYO\\KASIDASI\\T25\\2001250002", Crlf({"0,1", "1,2001250002", "2,0", "3,1", "4,0"}));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\70.txt", Crlf({"70", "x", "x", "1001250001", "x", "x", "x", "20250501"}));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\71.txt",
      Crlf({"71", "x", "x", "4001250001", "x", "x", "x", "20250501", "20250601"}));
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025", Kasiinfo(1000000, 4, 0, -3));
  Open();
  EXPECT_EQ(Cell(2, 4), "不明");
  for (int c = 5; c <= 14; ++c) EXPECT_TRUE(Cell(2, c).isEmpty()) << c;
  EXPECT_EQ(Cell(2, 3), "日本の歴史");
  EXPECT_EQ(Cell(2, 17), "0");
  EXPECT_EQ(Cell(4, 1), "7");  // 70 and 71 took 5 and 6
  EXPECT_EQ(Cell(4, 2), "77");
  EXPECT_TRUE(Cell(5, 1).isEmpty());
  // Loans of all time past 999999 and of the year below 0 are set to 0 under the lock and saved.
  EXPECT_EQ(form->Ltkasinum->text(), "0");
  EXPECT_EQ(form->Lnkasinum->text(), "0");
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025").left(10), Kasiinfo(0, 4, 0, 0).left(10));
  EXPECT_TRUE(LogText().contains("通算貸出累計"));
}

// The inter-library program's own ten-line loan file is listed with its user and dates; its returned-loan
// history file beside it is no loan.
TEST_F(Ktien, TenLineInterLibraryLoansAreListedAndTheirHistoryIsNot) {
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt",
      Crlf({"77", "3", "1", "0", "1001250001", "1年2組15席 山田", "1", "20250601", "2025/05/02", "20250603"}));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\77-20250401101010.txt",
      Crlf({"77", "3", "1", "0", "1001250001", "x", "1", "20250410", "2025/04/01", "20250415"}));
  Open();
  EXPECT_EQ(Row(4).mid(0, 9), (QStringList{"5", "77", "(*他館)よそのとしょかんの本", "1001250001", "1年2組15席",
                                           "山田　太郎", "貸出中/遅延", "2025/05/02", "2025/06/03"}));
  EXPECT_TRUE(Cell(5, 1).isEmpty());  // neither the history file nor 78sumi.txt is a loan
}

TEST_F(Ktien, ChoicesNarrowAndSortTheListAndMarksToggle) {
  Open();
  EXPECT_EQ(form->CBukubun->count(), 9);  // all, pupils, six grades, staff
  EXPECT_EQ(form->CBukubun->itemText(2), "    1年生");
  EXPECT_EQ(form->CBukubun->itemText(8), "職員");
  EXPECT_EQ(form->CBssyubetu->count(), 4);
  Choose(form->CBukubun, 8);
  EXPECT_EQ(Cell(0, 2), "000044");
  EXPECT_EQ(Cell(1, 2), "---");
  EXPECT_TRUE(Cell(2, 1).isEmpty());
  Choose(form->CBukubun, 2);  // grade 1
  EXPECT_EQ(Cell(0, 2), "000042");
  EXPECT_EQ(Cell(2, 2), "77");
  EXPECT_TRUE(Cell(3, 1).isEmpty());
  Choose(form->CBssort, 5);  // due date
  Click(form->RBdsnd);
  EXPECT_EQ(Cell(0, 9), "2025/06/20");
  EXPECT_EQ(Cell(2, 9), "2025/06/01");
  ClickCell(form->SGdata, 0, 0);
  EXPECT_EQ(Cell(0, 0), "ﾚ");
  ClickCell(form->SGdata, 0, 0);
  EXPECT_TRUE(Cell(0, 0).isEmpty());
  ClickCell(form->SGdata, 10, 0);  // an empty row stays unmarked
  EXPECT_TRUE(Cell(10, 0).isEmpty());
  // Activation resets the boxes but keeps the filter value: another window of the program in front, then
  // this one again.
  {
    QWidget other;
    ASSERT_TRUE(ui::testing::ShowActive(&other));
  }
  const int activations = ui::FormEvents::Of(form.get())->activations();
  ASSERT_TRUE(ui::testing::Activate(form.get()));
  ASSERT_TRUE(ui::testing::Until([&] { return ui::FormEvents::Of(form.get())->activations() > activations; }));
  EXPECT_EQ(form->CBukubun->currentIndex(), 0);
  EXPECT_TRUE(form->RBasnd->isChecked());
  EXPECT_EQ(Cell(0, 2), "000042");
  EXPECT_TRUE(Cell(3, 1).isEmpty());
}

TEST_F(Ktien, GradeOneKeepsOnlyGradeOneNotGradesTenToTwelve) {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉学園", "2,12"}));
  Put("\\LXBASEGYO\\KASIDASI\\S25\\1001250001", Crlf(UserLines("1001250001", "11", "2", "15", "山田　太郎")));
  Open();
  Choose(form->CBukubun, 2);
  EXPECT_TRUE(Cell(0, 1).isEmpty());
  Choose(form->CBukubun, 12);  // grade 11
  EXPECT_EQ(Cell(0, 2), "000042");
  // Grade 8 keeps no staff loan, though the staff's number "88888" begins with 8 (a departure: the grade is
  // the pupil's year-class-seat number as a number).
  Choose(form->CBukubun, 9);
  EXPECT_TRUE(Cell(0, 1).isEmpty());
}

// The window made larger: the loan grid's columns and rows follow it, each to the nearest pixel, halves up.
TEST_F(Ktien, TheLoanGridFollowsTheWindowsSize) {
  Open();
  QList<int> design;
  for (int c = 0; c < form->SGdata->columnCount(); ++c) design << form->SGdata->columnWidth(c);
  form->resize(form->width() * 5 / 4, form->height() * 3 / 2);
  auto* scaler = form->findChild<ui::FormScaler*>(QStringLiteral("ResizeKit1"));
  ASSERT_NE(scaler, nullptr);
  scaler->FinishResize();
  const double x = scaler->horizontal(), y = scaler->vertical();
  ASSERT_GT(x, 1.1);
  for (int c = 0; c < form->SGdata->columnCount(); ++c)
    EXPECT_EQ(form->SGdata->columnWidth(c), static_cast<int>(std::floor(design[c] * x + 0.5))) << c;
  EXPECT_EQ(form->SGdata->verticalHeader()->defaultSectionSize(), static_cast<int>(std::floor(18 * y + 0.5)));
}

// More than 5000 loans are all listed (a departure from a cap of 5000 rows, which dropped the rest).
TEST_F(Ktien, MoreThanFiveThousandLoansAreAllListed) {
  const qint64 pupil = 1001250001;
  QList<Kasi> lent;
  for (int i = 0; i < 1000; ++i) lent << Kasi{1, 0, 0, 1, 1, 0, pupil, 20250601, 20250620, 20250601, 0, 0};
  for (int f = 1; f <= 5; ++f) Put(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_%1").arg(f), KasiFile(lent));
  Open();
  // The collection's four, the borrowed item and 5000: row 5005 is the last.
  EXPECT_EQ(Cell(5004, 1), "5005");
  EXPECT_TRUE(Cell(5005, 1).isEmpty());
}

// The output panel opens off the columns the rows are marked and read by, and the grid's headings are whole.
TEST_F(Ktien, TheOutputPanelLeavesTheMarkedColumnsInViewAndTheHeadingsAreWhole) {
  Open();
  ChooseMenu(form->N8);
  ASSERT_TRUE(form->Pout1->isVisible());
  QTableWidget* grid = form->SGdata;
  // The mark, number, material number, title and user ID stay in view.
  const int idEnd = grid->viewport()->mapTo(form.get(), QPoint(grid->columnViewportPosition(4) + grid->columnWidth(4), 0)).x();
  EXPECT_GE(form->Pout1->mapTo(form.get(), QPoint(0, 0)).x(), idEnd);
  EXPECT_TRUE(form->centralWidget()->rect().contains(form->Pout1->geometry()));
  QStringList cut;
  for (const QString& line : ui::CutControls(*form))
    if (line.startsWith(QStringLiteral("SGdata"))) cut << line;
  EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// The material numbers (a borrowed item's ten digits), user IDs, names, states, dates and headings of the loan
// grid read whole at the opening size and at each size a zoom gives the window (the form's fonts grow at once,
// its columns once the resize has ended), also before the grid is rescaled.
TEST_F(Ktien, BoundedValuesAndHeadingsShowWholeAtEachSizeTheProgramSets) {
  Put("\\LXBASEGYO\\KASIDASI\\S25\\1001250001",
      Crlf(UserLines("1001250001", "11", "2", "15", "長長長長長長長長長長　長長長長長長長長長長")));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000012.txt",
      Crlf({"6000000012", "x", "x", "1001250001", "x", "x", "x", "20250501", "20250601"}));
  Open();
  ASSERT_TRUE(Cell(4, 2) == "6000000012" || Cell(5, 2) == "6000000012");
  QStringList headings;
  for (int c = 0; c < form->SGdata->columnCount(); ++c) headings << form->SGdata->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headings.join(',').toStdString(),
            "ﾚ選択,番号,資料番号,タイトル,利用者ID,所属,利用者名,状態,貸出日,返却期限,貸出回数,予約回数,,,,,分類番号,,,,,,,,");
  auto cutInGrid = [this] {
    QStringList cut;
    for (const QString& line : ui::CutCells(*form) + ui::CutControls(*form))
      if (line.startsWith(QStringLiteral("SGdata"))) cut << line;
    return cut.join('\n').toStdString();
  };
  EXPECT_EQ(cutInGrid(), "");
  ExpectNothingCutAtEachZoom(form.get(), cutInGrid);
  // A title, of free length, shows whole where the pointer rests on it.
  EXPECT_EQ(form->SGdata->item(0, 3)->toolTip(), Cell(0, 3));
}

TEST_F(Ktien, TheThreeOutputsByteForByte) {
  Open();
  ClickCell(form->SGdata, 0, 0);
  ClickCell(form->SGdata, 4, 0);
  ChooseMenu(form->N8);
  EXPECT_FALSE(form->Pout1->isHidden());
  // The loan list as print data, preview on, marked rows only; the folder is made when missing.
  Put("\\LX4\\Bin\\LX4fptien.ods", "x");
  Click(form->CBout1prev);
  Click(form->CBout1SEL);
  ASSERT_TRUE(form->CBout1prev->isChecked() && form->CBout1SEL->isChecked());
  script.Push(ui::Answer::OK);
  Click(form->Bprint1);
  EXPECT_EQ(Read(kTienPrintDataPath),
            Crlf({"0,1,", "2025/6/10", "貸出累計：,年度内貸出累計：,貸出残：", "1200,300,9", "全ての貸出状況",
                  "全利用者", "全資料", "ソートしない 昇順", "",
                  "0001,000042,ぐりとぐら,913,1001250001,1年2組15席,山田　太郎,2025/06/01,貸出中",
                  "5,77,(*他館)よそのとしょかんの本,000,1001250001,1年2組15席,山田　太郎,2025/05/01,貸出中/遅延"}));
  EXPECT_TRUE(form->Pout1->isHidden());
  // Reminder letters: the two marked rows stand apart, so one user gets two letters; sorted by user ID, one.
  Click(form->CBtokusoku2);
  EXPECT_FALSE(form->Bfile1->isEnabled());
  EXPECT_TRUE(form->CBout1SEL->isChecked());
  Click(form->CBout1prev);
  Put("\\LX4\\Bin\\LX4fptoku.ods", "x");
  script.Push(ui::Answer::OK);
  Click(form->Bprint1);
  // Marked rows of one user with no other marked row between them make one letter.
  EXPECT_EQ(Read(kTokuPrintDataPath),
            Crlf({"1,0,", "青葉小学校,2025/6/10", "",
                  "0001,1001250001,1年2組15席,山田　太郎,1,1,000042,ぐりとぐら,913,77,(*他館)よそのとしょかんの本,000"}));
  // Marked rows of two users alternating make one letter per run.
  ClickCell(form->SGdata, 2, 0);
  script.Push(ui::Answer::OK);
  Click(form->Bprint1);
  EXPECT_EQ(Read(kTokuPrintDataPath),
            Crlf({"1,0,", "青葉小学校,2025/6/10", "",
                  "0001,1001250001,1年2組15席,山田　太郎,1,1,000042,ぐりとぐら,913",
                  "0003,2001250002,職員,鈴木　先生,1,1,000044,日本の歴史,210",
                  "5,1001250001,1年2組15席,山田　太郎,1,1,77,(*他館)よそのとしょかんの本,000"}));
  Choose(form->CBssort, 2);
  ClickCell(form->SGdata, 0, 0);
  ClickCell(form->SGdata, 1, 0);
  script.Push(ui::Answer::OK);
  Click(form->Bprint1);
  EXPECT_TRUE(platform::FromCp932(Read(kTokuPrintDataPath))
                  .endsWith("0001,1001250001,1年2組15席,山田　太郎,1,1,000042,ぐりとぐら,913,000043,はらぺこ_あおむし,\r\n"))
      << platform::FromCp932(Read(kTokuPrintDataPath)).toStdString();
  // The list as a file: every row, header first, fields quoted where they hold a comma.
  Click(form->CBtokusoku2);
  program.grid[2][col::kTitle] = "はらぺこ,\"あお\"";
  const QString out = roots.base() + "/list.csv";
  script.PushPath(out).Push(ui::Answer::OK);
  Click(form->Bfile1);
  const QString text = platform::FromCp932(Read(out));
  EXPECT_TRUE(text.startsWith("貸出・遅延図書一覧\r\n2025/6/10\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\r\n\r\n番号,資料番号,タイトル,分類番号,利用者ID,所属,利用者名,貸出日,状態\r\n"));
  EXPECT_TRUE(text.contains("\r\n0002,000043,\"はらぺこ,\"\"あお\"\"\",,1001250001,"));
  EXPECT_TRUE(text.contains("\r\n5,77,(*他館)よそのとしょかんの本,000,1001250001,1年2組15席,山田　太郎,2025/05/01,貸出中/遅延\r\n"));
  EXPECT_TRUE(text.endsWith("鈴木　先生,2025/06/02,貸出中\r\n"));
  EXPECT_TRUE(LogText().contains("606003"));
  EXPECT_TRUE(LogText().contains("606005"));
}

TEST_F(Ktien, AFailedWriteKeepsTheOldFileAndSaysSo) {
  Open();
  // A folder where the print data file should be: the write fails, the message names the code.
  platform::MakeFolders(platform::MapPath(kTienPrintDataPath));
  script.Push(ui::Answer::OK);
  ChooseMenu(form->N8);
  Click(form->Bprint1);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "仮ﾌｧｲﾙを作成できませんでした！ ercode=-1");
}

// A counter's lends in a process of its own (run by the test below): each adds one loan to the summary.
TEST(Lx4ktienTotals, DISABLED_CounterLendsInAnotherProcess) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("LX_KTIEN_LENDS")) << "started by TheRepairBesideCounterLendsLosesNothing";
  // A clock that runs: the waits for the other process's lock are real waits (a fixed clock, advanced by each
  // wait, would soon find the other's lock two minutes old and take it over).
  platform::SetRunningTestClock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  frame::Session session;
  session.lockMode = 3;
  session.terminalNumber = 2;
  const int lends = qEnvironmentVariableIntValue("LX_KTIEN_LENDS");
  for (int i = 0; i < lends; ++i) {
    store::lending::LendingContext ctx(session);
    store::lending::KasiinfoChange change;
    change.loans = 1;
    while (store::lending::WriteKasiinfo(ctx, change) != 0) QThread::msleep(1);
  }
}

TEST(Lx4ktienTotals, TheRepairBesideCounterLendsLosesNothing) {
  platform::TestRoots roots;
  platform::SetRunningTestClock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  BaseSettings();
  const QString path = "\\LXBASEGYO\\KASIDASI\\kasiinfo.2025";
  Put(path, Kasiinfo(1000000, 4, 0, 10));
  const int lends = 40;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_KTIEN_LENDS", QString::number(lends));
  QProcess child;
  child.setProcessEnvironment(env);
  ASSERT_TRUE(platform::StartPatiently(child, QCoreApplication::applicationFilePath(),
                                       {"--gtest_filter=Lx4ktienTotals.DISABLED_CounterLendsInAnotherProcess", "--gtest_also_run_disabled_tests"}));
  frame::Session session;
  session.lockMode = 3;
  session.terminalNumber = 1;
  int repairs = 0;
  while (child.state() != QProcess::NotRunning && repairs < 1500) {
    // Loans of all time go out of range again (under the lock, as any writer), and the repair runs beside the lends.
    {
      frame::ScopedHaitaLock lock(session, "kasiinfo2025", frame::kLockFull);
      if (!lock.held()) continue;
      QByteArray b = Read(path);
      Le<qint32>(b, 0, 1000000);
      ASSERT_TRUE(platform::WriteFileAtomic(platform::MapPath(path), b));
    }
    TotalsState totals;
    TotalsEvents events;
    ShowKasiinfoTotals(session, totals, 0, {}, events);
    ++repairs;
    child.waitForFinished(40);  // room for the lender to take the lock between the rounds
  }
  ASSERT_TRUE(platform::FinishPatiently(child, 600000));
  const QByteArray childOutput = child.readAll();
  EXPECT_EQ(child.exitCode(), 0) << childOutput.toStdString();
  EXPECT_TRUE(childOutput.contains("[  PASSED  ] 1 test")) << childOutput.toStdString();
  EXPECT_GT(repairs, 0);
  const store::lending::KasiinfoRecord r = store::lending::DecodeKasiinfo(Read(path));
  EXPECT_EQ(r.ckasi, 4 + lends);
  EXPECT_EQ(r.nkasi, 10 + lends);
  platform::ClearTestClock();
}

TEST(Lx4ktienProgram, StartsUnattendedAndLogsItsStart) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4ktien"),
                                          roots.base(), logs.path(), {"ignored"}));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("606,LXBASEV4・簡単貸出状況")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4ktien606"), kKtienCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  const QString log = lx::testing::AllLogText(roots.base());
  EXPECT_TRUE(log.contains("606001")) << log.toStdString();
  EXPECT_TRUE(log.contains("606999"));
}

// The help menu top down: manual, download, the window submenu and a separator, the update history, version.
TEST_F(Ktien, HelpMenuItemsInTheirOrder) {
  Open();
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N4 WEBマニュアルを見る", "N7 このメニューの最新版をダウンロードする", "N32 起動時のウィンドウ表示",
                         "  N13 オリジナルに戻す", "  N14 終了時の状態を保存", "N15 このメニューの更新履歴",
                         "N5 バージョン情報"}));
  ASSERT_EQ(help->actions().size(), 6);
  EXPECT_TRUE(help->actions()[3]->isSeparator());
}

}  // namespace
}  // namespace lx::ktien

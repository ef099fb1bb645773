// Whole runs: the real lx4hat started unattended and closed through the close channel, and two order books
// saving while registration appends receipts, in three processes at once.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "HatFixture.h"
#include "U_hat.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::hat {
namespace {

using namespace lx::hat::test;

// Writes the settings every run here needs before a program starts. Only the first line of
// lsysenv.txt differs between callers; the shop list holds one shop, so the tests enter that shop
// for each order.
void Settings(const QString& lockLine) {
  WriteText("\\LXBASEGYO\\LXI\\lsysenv.txt", lockLine + "\r\n7,1\r\n9,1\r\n");
  WriteText("\\LXBASEGYO\\LXI\\MISE.csv", "1,駅前書店,0,1,1,\r\n");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
}

// Numbers the orders from 0001 up, padded to four digits, all with the ordered status and the same
// shop; the columns not set stay empty. BaseOrders(3) gives 0001, 0002 and 0003 with titles 本1 to
// 本3.
QString BaseOrders(int count) {
  QString text;
  for (int n = 1; n <= count; ++n) {
    QStringList c(store::kOrderColumns);
    c[0] = QString::number(n).rightJustified(4, u'0');
    c[1] = store::kOrderOrdered;
    c[2] = "001:駅前書店";
    c[4] = "本" + QString::number(n);
    text += store::OrderDataLine(c) + "\r\n";
  }
  return text;
}

TEST(HatRun, StartedUnattendedBesideAReceiptAndClosedThroughTheChannel) {
  platform::TestRoots roots;
  QTemporaryDir ui;
  Settings("3,3,5");
  WriteText("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n19,0\r\n49,0\r\n");
  WriteText(store::kOrderDataPath, BaseOrders(3));
  // Order 0002 appears twice: its ordinary line, then an appended receipt line that carries the
  // received date and the accepted status, while the order file still says ordered.
  WriteText(store::kOrderDatePath, "0001,,\r\n0002,2016/08/01,\r\n0003,,\r\n"
                                   "0002,2016/08/01,2016/09/10,2:受入済み,1:駅前書店,1:図書費,1:一般書\r\n");
  // Both files are read as raw bytes before the program starts, so the comparison at the end
  // notices even a rewrite that leaves the meaning unchanged.
  const QByteArray data = ReadFile(store::kOrderDataPath), date = ReadFile(store::kOrderDatePath);
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4hat", roots.base(), ui.path()));
  const QString record = platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt");
  // The close request must wait for the start record, otherwise it could be sent before the
  // program is up.
  ASSERT_TRUE(lx::testing::WaitForFileText(record, "302,LXBASEV4・発注帳簿管理"));
  EXPECT_EQ(lx::testing::CloseProgramWindow("lx4hat302", kHatCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QString log = lx::testing::AllLogText(roots.base());
  EXPECT_TRUE(log.contains(",302001,")) << log.toStdString();
  EXPECT_TRUE(log.contains(",302999,"));
  // The 302 entry that showed the program as running has to be gone after a normal close.
  EXPECT_FALSE(ReadText("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt").contains("302,"));
  // Nothing was changed, so nothing was written: the receipt waits for the next save.
  EXPECT_EQ(ReadFile(store::kOrderDataPath), data);
  EXPECT_EQ(ReadFile(store::kOrderDatePath), date);
}

// The second order book of the next test: started as a child with LX_HAT_SAVE_LOOP=<go file>.
TEST(HatRun, DISABLED_SecondOrderBookSaves) {
  // The variable carries the path of the go file. Without it the test fails at once, since there
  // is no parent to give the start signal.
  const QString go = qEnvironmentVariable("LX_HAT_SAVE_LOOP");
  ASSERT_FALSE(go.isEmpty()) << "started by ConcurrentSavesAndReceiptsLoseNothing";
  ui::TestScript script;
  CHat program;
  TMainForm form(program);
  form.show();
  // The ready file appears only after the form is shown, so the parent does not count this
  // process's start-up time into the race.
  QFile ready(go + ".ready");
  if (ready.open(QIODevice::WriteOnly)) ready.close();
  // Polls for at most about 8 seconds (4000 times 2 ms) and then carries on even without the go
  // file, so a dead parent cannot leave this process hanging.
  for (int i = 0; i < 4000 && !QFile::exists(go); ++i) QThread::msleep(2);
  int failed = 0;
  // Uses numbers 2001 to 2015, apart from the parent's 1001 to 1015 and the base orders 0001 to
  // 0030, so a missing number can be traced to its writer.
  for (int i = 1; i <= 15; ++i) {
    ui::testing::Retype(form.CBmise, "001:駅前書店");
    ui::testing::Retype(form.Ehnum, QString::number(2000 + i));
    ui::testing::Retype(form.Etitle, "子の本" + QString::number(i));
    ui::testing::Click(form.Badd);
    ui::testing::Click(form.Bsave);
    // A book still marked as changed after the save click counts as a save that did not go
    // through.
    if (program.changed) ++failed;
  }
  // The parent searches this process's output for this exact text, so the wording must match on
  // both sides.
  std::printf("HAT_SAVE_FAILURES=%d\n", failed);
  EXPECT_EQ(failed, 0);
}

TEST(HatRun, ConcurrentSavesAndReceiptsLoseNothing) {
  platform::TestRoots roots;
  // The child needs a local folder of its own, because the terminal number is read from there and
  // both order books would otherwise run as terminal 1.
  QTemporaryDir childLocal;
  Settings("3,3,30");
  WriteText("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n19,0\r\n49,0\r\n");
  QDir().mkpath(childLocal.path() + "/LX4LENV");
  QFile t(childLocal.path() + "/LX4LENV/ltanmatu.txt");
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("0,2\r\n19,0\r\n49,0\r\n");
  t.close();
  WriteText(store::kOrderDataPath, BaseOrders(30));
  const QString go = roots.base() + "/go";
  const QString bin = qEnvironmentVariable("LX_TEST_BIN_DIR");

  QProcess receipts;
  // The helper gets the range 1 to 30, the same orders BaseOrders(30) wrote, and the same go path
  // as the second order book.
  receipts.start(bin + "/store_orders_helper", {"receipt", "1", "30", go});
  ASSERT_TRUE(receipts.waitForStarted(10000));
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_LOCAL_ROOT", childLocal.path());  // another terminal (number 2)
  env.insert("LX_HAT_SAVE_LOOP", go);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  // Runs this same test binary again. Both arguments are needed: the filter picks the one test,
  // and gtest skips a DISABLED_ name unless told to run it.
  second.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HatRun.DISABLED_SecondOrderBookSaves", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(second.waitForStarted(10000));

  ui::TestScript script;
  CHat program;
  auto form = std::make_unique<TMainForm>(program);
  form->show();
  // All three start together once the second order book is up.
  for (int i = 0; i < 1000 && !QFile::exists(go + ".ready"); ++i) QThread::msleep(10);
  // The file stays empty; its existence alone is the signal.
  QFile g(go);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.close();
  int failed = 0;
  for (int i = 1; i <= 15; ++i) {
    ui::testing::Retype(form->CBmise, "001:駅前書店");
    ui::testing::Retype(form->Ehnum, QString::number(1000 + i));
    ui::testing::Retype(form->Etitle, "親の本" + QString::number(i));
    ui::testing::Click(form->Badd);
    ui::testing::Click(form->Bsave);
    if (program.changed) ++failed;
  }
  EXPECT_EQ(failed, 0);
  // The clicks let events run, so a process may have been seen ending already.
  ASSERT_TRUE(receipts.state() == QProcess::NotRunning || receipts.waitForFinished(60000));
  EXPECT_EQ(receipts.readAllStandardOutput().trimmed(), "0");
  ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(60000));
  const QByteArray out = second.readAllStandardOutput();
  EXPECT_TRUE(out.contains("HAT_SAVE_FAILURES=0")) << out.toStdString();
  // Guards against a filter that matches nothing, which gtest would also end without a failure. If
  // the child test is renamed, the filter above must follow.
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();

  store::OrderBook book;
  // Loads the book afresh from disk once all writers have ended, so the checks see what was stored
  // and not what the parent's form holds.
  ASSERT_GE(store::LoadOrderBook(book), 0);
  QStringList numbers = Column(book, store::kOrderNumber);
  for (int i = 1; i <= 15; ++i) {
    EXPECT_TRUE(numbers.contains(QString::number(1000 + i))) << i;
    EXPECT_TRUE(numbers.contains(QString::number(2000 + i))) << i;
  }
  int accepted = 0;
  for (const store::OrderRow& r : book.rows)
    if (r.cells[store::kOrderStatus] == store::kOrderAccepted) ++accepted;
  EXPECT_EQ(accepted, 30);  // every receipt reached its order
  // 30 base orders plus 15 from each order book make 60; a higher count would mean a duplicated
  // row, a lower one a lost row.
  EXPECT_EQ(book.rows.size(), 60);
}

}  // namespace
}  // namespace lx::hat

#include "platform/SingleInstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include "platform/TestRoots.h"
#include "platform/tests/TestHelpers.h"

using namespace lx::platform;
using lx::platform::test::HelperPath;
using lx::platform::test::WaitForFile;

namespace {

const QString kCaption = QString::fromUtf8("ＬＸＢＡＳＥＶ４　蔵書登録");

// A holder program of `name` with one window captioned kCaption, started and ready.
class Holder {
 public:
  Holder(const QString& name, const QString& outFile, const QStringList& more = {}) : out_(outFile) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LX_HOLDER_OUT", outFile);
    env.insert("LX_CHILD_OUT", outFile + ".child");
    env.insert("LX_CHILD_SLEEP_MS", "3000");
    proc_.setProcessEnvironment(env);
    proc_.start(HelperPath("InstanceHolder"), QStringList{name, kCaption} + more);
  }
  ~Holder() {
    if (proc_.state() != QProcess::NotRunning) {
      ::kill(pid_t(proc_.processId()), SIGCONT);
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
  bool WaitReady() { return !WaitForFile(out_).isNull(); }
  QProcess& proc() { return proc_; }

 private:
  QString out_;
  QProcess proc_;
};

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  TestRoots roots;
  {
    SingleInstance first("lx4counter201");
    ASSERT_TRUE(first.held());
    SingleInstance second("lx4counter201");
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.state(), InstanceState::TakenByAnother);
    EXPECT_EQ(first.state(), InstanceState::Held);
    EXPECT_TRUE(SingleInstance("lx4ztou101").held());
  }
  EXPECT_TRUE(SingleInstance("lx4counter201").held());
  EXPECT_EQ(SingleInstance("../lx4counter201").state(), InstanceState::Unavailable);
  EXPECT_FALSE(SingleInstance("").held());
  // Another local root is another PC: its names are apart.
  SingleInstance here("lx4start001");
  ASSERT_TRUE(here.held());
  {
    TestRoots other;
    qputenv("XDG_RUNTIME_DIR", roots.runtime().toLocal8Bit());  // the same runtime folder: the root alone decides
    EXPECT_TRUE(SingleInstance("lx4start001").held());
  }
  EXPECT_FALSE(SingleInstance("lx4start001").held());
}

TEST(SingleInstance, AKilledHolderLeavesTheNameFree) {
  TestRoots roots;
  // The holder has started a program that runs on after it: the name must not live on in that program.
  const QString out = roots.base() + "/holder1";
  Holder holder("lx4start001", out, {HelperPath("ChildProgram")});
  ASSERT_TRUE(holder.WaitReady());
  EXPECT_FALSE(SingleInstance("lx4start001").held());
  // A second program under the name ends at once with -1 (255).
  QProcess second;
  second.start(HelperPath("InstanceHolder"), {"lx4start001", "x"});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 255);

  holder.proc().kill();
  ASSERT_TRUE(holder.proc().waitForFinished(5000));
  EXPECT_EQ(RequestClose("lx4start001", kCaption, 2000), kCloseNoListener);  // its channel went with it
  SingleInstance after("lx4start001");
  EXPECT_TRUE(after.held());
  EXPECT_FALSE(QFile::exists(out + ".child"));  // the program it started still runs
  EXPECT_FALSE(WaitForFile(out + ".child").isNull());
}

TEST(SingleInstance, CloseRequestsAreDeliveredAndAnswered) {
  TestRoots roots;
  const QString out = roots.base() + "/holder2";
  Holder holder("lx4ztou101", out);
  ASSERT_TRUE(holder.WaitReady());
  EXPECT_EQ(RequestClose("lx4nobody000", kCaption, 2000), kCloseNoListener);
  EXPECT_EQ(RequestClose("lx4ztou101", QString::fromUtf8("ＬＸＢＡＳＥＶ４　カウンター"), 5000), kCloseNoWindow);
  EXPECT_EQ(RequestCloseWindow(QString::fromUtf8("ＬＸＢＡＳＥＶ４　カウンター"), 5000), kCloseNoWindow);
  EXPECT_FALSE(holder.proc().waitForFinished(200));  // still running

  // A listener that does not answer (stopped) ends the wait by the time-out.
  ::kill(pid_t(holder.proc().processId()), SIGSTOP);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(RequestClose("lx4ztou101", QStringLiteral("stale"), 300), kCloseTimedOut);
  EXPECT_LT(t.elapsed(), 3000);
  ::kill(pid_t(holder.proc().processId()), SIGCONT);

  // A program that listens itself asks its own windows directly and never waits on its own channel.
  SingleInstance self("lx4start001");
  QStringList ownAsked;
  ASSERT_TRUE(self.Listen([&](const QString& c) {
    ownAsked << c;
    return c == QStringLiteral("own");
  }));
  EXPECT_EQ(RequestCloseWindow("own", 5000, &self), kCloseHandled);
  t.restart();
  EXPECT_EQ(RequestCloseWindow("nobody's", 5000, &self), kCloseNoWindow);
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_EQ(ownAsked, (QStringList{"own", "nobody's"}));

  // The window closes, and the answer comes after it was handled.
  EXPECT_EQ(RequestCloseWindow(kCaption, 5000, &self), kCloseHandled);
  EXPECT_EQ(QString::fromUtf8(WaitForFile(out + ".closed", 100)), kCaption);
  ASSERT_TRUE(holder.proc().waitForFinished(5000));
  EXPECT_EQ(holder.proc().exitCode(), 0);
}

}  // namespace

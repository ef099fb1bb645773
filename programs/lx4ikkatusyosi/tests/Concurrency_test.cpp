// A correction run beside a registration on another terminal that writes other records of the same place
// files: neither loses a record.
#include <gtest/gtest.h>

#include <QProcess>

#include <QThread>

#include "CorrectionRuns.h"
#include "IkkatuFixture.h"
#include "frame/HaitaLock.h"
#include "platform/TestTerminal.h"

namespace lx::ikkatu {
namespace {

TEST(IkkatuConcurrency, FileRunBesideARegistrationLosesNothing) {
  platform::TestRoots roots;
  frame::Session s = testing::LockedSession();
  QStringList lines{QStringLiteral("v;登録番号,C;定価,u;受入年月日")};
  for (int n = 1; n <= 60; ++n) {
    testing::AddItem(s, n, 0, n - 1, testing::Basic(n, QStringLiteral("本%1").arg(n)), testing::Holding(n));
    lines << QStringLiteral("%1,%2,2015/8/8").arg(n).arg(1000 + n);
  }
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/ikkatu_register_helper");
  ASSERT_TRUE(QFile::exists(helper));
  QProcess other;
  other.start(helper, {roots.data(), "0", "500", "100", "8"});
  ASSERT_TRUE(other.waitForStarted());
  correction::CorrectionEditor editor;
  CorrectionRunner runner(s, editor);
  CorrectionHeader h;
  ASSERT_EQ(ParseCorrectionHeader(lines[0], h), 3);
  QStringList log;
  // Passes until the other writer is done (at least two, at most twenty): the runs overlap its writes.
  int passes = 0;
  while (passes < 2 || (other.state() != QProcess::NotRunning && passes < 20)) {
    log.clear();
    runner.RunBatchCorrection(h, lines, QList<bool>(lines.size(), true), log);
    ++passes;
  }
  ASSERT_TRUE(other.waitForFinished(60000));
  EXPECT_EQ(other.exitCode(), 0);
  for (int n = 1; n <= 60; ++n) {
    EXPECT_EQ(log.at(n - 1), QStringLiteral("%1,完了").arg(n));
    EXPECT_TRUE(testing::StoredHolding(0, n - 1).contains(QStringLiteral(",$u2015/8/8,"))) << n;
    EXPECT_TRUE(testing::StoredHolding(0, n - 1).contains(QStringLiteral(",$C%1,").arg(1000 + n))) << n;
  }
  for (int r = 500; r < 600; ++r) {
    EXPECT_EQ(testing::StoredBasic(0, r), QStringLiteral(",$v%1,$T1登録8,$$").arg(r + 1)) << r;
    EXPECT_EQ(testing::StoredHolding(0, r), QStringLiteral(",$v%1,$u2016/4/8,$$").arg(r + 1)) << r;
  }
}

// A registration window on terminal 5 (a second process of this test program) has material 2 open: it holds
// the record-edit lock until the file "closed" appears beside the data folder.
TEST(IkkatuOtherTerminal, DISABLED_KeepsMaterialTwoOpen) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_IKKATU_OTHER_TERMINAL"), 0) << "started by the test below";
  frame::Session s = testing::LockedSession(5);
  ASSERT_EQ(frame::LockZnRecord(s, 2, 5, 1), 1);
  printf("OPEN\n");
  fflush(stdout);
  const QString closed = platform::MapPath(QStringLiteral("\\closed"));
  for (int i = 0; i < 6000 && !QFile::exists(closed); ++i) QThread::msleep(20);
  frame::LockZnRecord(s, 2, 5, 9);
}

// The correction run leaves the material open in the registration window, with a line naming its terminal,
// so the window's later save does not meet a record changed under it; the others are corrected.
TEST(IkkatuConcurrency, AMaterialOpenInARegistrationWindowElsewhereIsLeftAndNamed) {
  platform::TestRoots roots;
  frame::Session s = testing::LockedSession();
  s.lockWait = 1;
  QStringList lines{QStringLiteral("v;登録番号,C;定価")};
  for (int n = 1; n <= 3; ++n) {
    testing::AddItem(s, n, 0, n - 1, testing::Basic(n, QStringLiteral("本%1").arg(n)), testing::Holding(n));
    lines << QStringLiteral("%1,%2").arg(n).arg(1000 + n);
  }
  platform::TestTerminal window;
  ASSERT_TRUE(window.Start(QStringLiteral("IkkatuOtherTerminal.*"), QStringLiteral("LX_IKKATU_OTHER_TERMINAL"), "OPEN"));
  correction::CorrectionEditor editor;
  CorrectionRunner runner(s, editor);
  CorrectionHeader h;
  ASSERT_EQ(ParseCorrectionHeader(lines[0], h), 2);
  QStringList log;
  const QString before = testing::StoredHolding(0, 1);
  runner.RunBatchCorrection(h, lines, QList<bool>(lines.size(), true), log);
  QFile(platform::MapPath(QStringLiteral("\\closed"))).open(QIODevice::WriteOnly);
  ASSERT_TRUE(window.Finish());
  EXPECT_EQ(log, (QStringList{"1,完了", "2,失敗,他の端末で編集中（端末5）", "3,完了"}));
  EXPECT_EQ(testing::StoredHolding(0, 1), before);
  EXPECT_TRUE(testing::StoredHolding(0, 2).contains(QStringLiteral(",$C1003,")));
  // No record-edit lock of the run is left.
  EXPECT_FALSE(QFile::exists(platform::MapPath(frame::HaitaLockPath(QStringLiteral("ZN1")))));
  EXPECT_FALSE(QFile::exists(platform::MapPath(frame::HaitaLockPath(QStringLiteral("ZN3")))));
}

}  // namespace
}  // namespace lx::ikkatu

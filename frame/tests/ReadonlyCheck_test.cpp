#include "platform/TestNeeds.h"
#include "frame/ReadonlyCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

TEST(ReadonlyCheck, WritableDriveAndMissingFolder) {
  lx::platform::TestRoots roots;
  Session s;
  EXPECT_EQ(CheckReadonlyDrive(s), 1);  // no \LXBASEGYO: counts as read-only
  EXPECT_TRUE(s.readOnly);
  EXPECT_FALSE(QDir(roots.data() + "/LXBASEGYO").exists());  // the check creates no data folder
  EXPECT_EQ(ReadRaw(roots.local() + "/LX4LENV/readonly.txt"), QByteArray("1\r\n"));
  QDir().mkpath(roots.data() + "/LXBASEGYO");
  EXPECT_EQ(CheckReadonlyDrive(s), 0);  // writable again: the next fresh start writes 0
  EXPECT_FALSE(s.readOnly);
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/readonly.txt"), QByteArray("TEST\r\n"));
  EXPECT_EQ(ReadRaw(roots.local() + "/LX4LENV/readonly.txt"), QByteArray("0\r\n"));
}

TEST(ReadonlyCheck, FlagFileReading) {
  struct Case {
    const char* file;  // nullptr: no file
    bool before;
    int flag;
  } cases[] = {{"1\r\n", false, 1}, {"0\r\n", true, 0}, {"\r\n1\r\n", true, 0}, {"abc\r\n", true, 0},
               {"", true, 1},       {nullptr, true, 1}, {nullptr, false, 0}};
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    if (c.file) WriteRaw(roots.local() + "/LX4LENV/readonly.txt", c.file);
    Session s;
    s.readOnly = c.before;
    EXPECT_EQ(ReadReadonlyFlag(s), c.flag) << (c.file ? c.file : "none");
  }
}

// A data folder that exists but cannot be written. File modes do not stop root, so the check runs in a
// private mount namespace where the data folder is bind-mounted read-only.
TEST(ReadonlyCheck, ReadOnlyShare) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/frame_lock_helper";
  const QString unshare = QStandardPaths::findExecutable("unshare");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper) && !unshare.isEmpty(), "needs frame_lock_helper and unshare");
  lx::platform::TestRoots roots;
  const QString gyo = roots.data() + "/LXBASEGYO";
  QDir().mkpath(gyo);
  QProcess p;
  p.start(unshare, {"-rm", "sh", "-c",
                    "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" --readonly-check",
                    "sh", gyo, helper});
  ASSERT_TRUE(p.waitForFinished(20000));
  LX_REQUIRE_OR_SKIP(p.exitCode() == 0, "no private read-only mount here: " + p.readAllStandardError().toStdString());
  EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("1"));
  EXPECT_FALSE(QFile::exists(gyo + "/readonly.txt"));
  EXPECT_EQ(ReadRaw(roots.local() + "/LX4LENV/readonly.txt"), QByteArray("1\r\n"));
  Session later;
  EXPECT_EQ(ReadReadonlyFlag(later), 1);  // a program started afterwards sees the flag
}

}  // namespace

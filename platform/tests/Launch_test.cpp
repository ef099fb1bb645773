#include "platform/Launch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/CommandLine.h"
#include "platform/TestRoots.h"
#include "platform/tests/TestHelpers.h"

using namespace lx::platform;
using lx::platform::test::HelperPath;
using lx::platform::test::WaitForFile;

namespace {

// A data root whose program folder holds the child program as "Lx4TestChild" and a caller as "lx4TestParent".
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin = roots.data() + "/LX4/Bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    Install(HelperPath("ChildProgram"), "Lx4TestChild");
    Install(HelperPath("InPlaceParent"), "lx4TestParent");
    out = roots.base() + "/child.txt";
    qputenv("LX_CHILD_OUT", out.toLocal8Bit());
  }
  void TearDown() override {
    for (const char* v : {"LX_CHILD_OUT", "LX_CHILD_EXIT", "LX_CHILD_SLEEP_MS", "LX_PARENT_OUT"}) qunsetenv(v);
  }
  void Install(const QString& from, const QString& name) {
    ASSERT_TRUE(QFile::copy(from, bin + "/" + name)) << from.toStdString();
    QFile(bin + "/" + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // The child's record: its process id and its arguments.
  QStringList ChildLines() {
    const QByteArray b = WaitForFile(out);
    QStringList lines = QString::fromUtf8(b).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  TestRoots roots;
  QString bin;
  QString out;
};

TEST_F(LaunchTest, ProgramsAreFoundByBareNameWhateverTheCase) {
  EXPECT_EQ(FindProgram("LX4TESTCHILD.EXE"), bin + "/Lx4TestChild");
  EXPECT_EQ(FindProgram("lx4testchild"), bin + "/Lx4TestChild");
  EXPECT_EQ(FindProgram("Lx4TestChild.Exe"), bin + "/Lx4TestChild");
  EXPECT_EQ(FindProgram("lx4testparent.exe"), bin + "/lx4TestParent");
  for (const char* none : {"lx4nosuch.exe", "", "..", "../LX4/Bin/Lx4TestChild", "Bin\\Lx4TestChild", "/bin/sh", "C:sh"})
    EXPECT_TRUE(FindProgram(none).isEmpty()) << none;
  // A file that is not executable is no program; one that is marked executable but is none fails to start.
  QFile plain(bin + "/lx4plain");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("not a program");
  plain.close();
  EXPECT_TRUE(FindProgram("LX4PLAIN.EXE").isEmpty());
  EXPECT_EQ(StartProgram("lx4plain", "", StartKind::Wait), kStartNotFound);
  EXPECT_EQ(StartProgramFile(bin + "/lx4plain", {}, StartKind::Wait), kStartFailed);
  plain.setPermissions(plain.permissions() | QFileDevice::ExeOwner);
  EXPECT_EQ(StartProgram("lx4plain.exe", "1", StartKind::Wait), kStartFailed);
  EXPECT_EQ(StartProgram("lx4plain.exe", "1", StartKind::GoOn), kStartFailed);
  EXPECT_EQ(StartProgram("lx4nosuch.exe", "1", StartKind::Wait), kStartNotFound);
  EXPECT_EQ(StartProgram("lx4nosuch.exe", "1", StartKind::InPlace), kStartNotFound);
}

TEST_F(LaunchTest, WaitReturnsTheExitCodeAndCallsTheHooksAround) {
  qputenv("LX_CHILD_EXIT", "7");
  QStringList seen;
  WaitHooks hooks{[&] { seen << (QFile::exists(out) ? "before:ran" : "before"); },
                  [&] { seen << (QFile::exists(out) ? "after:ran" : "after"); }};
  EXPECT_EQ(StartProgram("LX4TESTCHILD.EXE", "12 d", StartKind::Wait, hooks), 7);
  EXPECT_EQ(seen, (QStringList{"before", "after:ran"}));
  const QStringList lines = ChildLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines.mid(1), (QStringList{"12", "d"}));
  // A second start of an instance-bound program ends with -1, which arrives as 255.
  qputenv("LX_CHILD_EXIT", "-1");
  EXPECT_EQ(StartProgram("lx4testchild", "", StartKind::Wait), 255);
  // A start that fails before anything runs calls no hook: the caller's window was never minimised.
  seen.clear();
  EXPECT_EQ(StartProgramFile(bin + "/missing", {}, StartKind::Wait, hooks), kStartNotFound);
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(LaunchTest, ArgumentsArriveSplitAsTheCRuntimeSplitsThem) {
  const char* texts[] = {"3",
                         "",
                         "j2",
                         "\"C:\\LX4TMP\\a b.txt\" 2",
                         "a\\\\\\\"b \"c\"\"d\" e\\f",
                         "蔵書 \"登 録\"",
                         "$(rm -rf x) `id` ; | & > *"};
  for (const char* t : texts) {
    QFile::remove(out);
    const QString text = QString::fromUtf8(t);
    ASSERT_EQ(StartProgram("lx4testchild", text, StartKind::Wait), 0) << t;
    EXPECT_EQ(ChildLines().mid(1), SplitCommandLine(text)) << t;
  }
}

TEST_F(LaunchTest, GoOnReturnsAtOnce) {
  qputenv("LX_CHILD_SLEEP_MS", "1500");
  QElapsedTimer t;
  t.start();
  const int pid = StartProgram("lx4testchild", "12 d", StartKind::GoOn);
  EXPECT_LT(t.elapsed(), 1000);
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(QFile::exists(out));
  const QStringList lines = ChildLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "pid " + QString::number(pid));
  EXPECT_EQ(lines.mid(1), (QStringList{"12", "d"}));
}

TEST_F(LaunchTest, InPlaceReplacesTheCallerWithoutItsCloseSteps) {
  const QString parentOut = roots.base() + "/parent.txt";
  qputenv("LX_PARENT_OUT", parentOut.toLocal8Bit());
  qputenv("LX_CHILD_EXIT", "3");
  // The caller's waiter sees the new program's exit code: it is the same process.
  EXPECT_EQ(StartProgram("lx4testparent", "LX4TESTCHILD.EXE \"x \\\"y z\\\"\"", StartKind::Wait), 3);
  const QStringList lines = ChildLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines.mid(1), (QStringList{"x", "y z"}));
  EXPECT_EQ(lines[0] + "\n", QString::fromUtf8(WaitForFile(parentOut)));  // same process id
  EXPECT_FALSE(QFile::exists(parentOut + ".closed"));

  // When the program cannot be started, the caller goes on and runs its close steps.
  QFile::remove(parentOut);
  EXPECT_EQ(StartProgram("lx4testparent", "lx4nosuch 1", StartKind::Wait), 92);
  EXPECT_EQ(WaitForFile(parentOut + ".closed"), QByteArray::number(kStartNotFound));
}

}  // namespace

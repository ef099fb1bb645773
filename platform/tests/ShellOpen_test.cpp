/*
 * Runs the opening functions against a small shell script put in place of the real opener through
 * LX_OPENER. Each started opener appends the arguments it received to a file, and the tests read
 * that file back. So they check both the returned code and what really reached the other process,
 * including that refused addresses never got there.
 */
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "platform/tests/TestHelpers.h"

using namespace lx::platform;
using lx::platform::test::WaitForFile;

namespace {

// A stand-in opener that appends its arguments, one per line, to a file.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = roots.base() + "/opened.txt";
    const QString script = roots.base() + "/opener";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out.toUtf8() + "'; done\n");
    // The script must be closed before it is run: this flushes its text, and Linux refuses to
    // execute a file still open for writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("LX_OPENER", script.toLocal8Bit());
  }
  void TearDown() override { qunsetenv("LX_OPENER"); }
  // Waits until the opener has written `lines` lines and returns them.
  QStringList Opened(int lines) {
    // The openers run on their own, so the file can exist while lines are still missing; it is
    // read again every 10 ms until enough have arrived. An empty list means they never came.
    for (int i = 0; i < 500; ++i) {
      QStringList l = QString::fromUtf8(WaitForFile(out)).split('\n', Qt::SkipEmptyParts);
      if (l.size() >= lines) return l;
      QThread::msleep(10);
    }
    return {};
  }
  TestRoots roots;
  QString out;
};

TEST_F(ShellOpenTest, OnlyWebAddressesAreOpened) {
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.jp/", "C:\\LX4\\x.html",
                          "-oProxyCommand=x", "", "lx4start"}) {
    EXPECT_EQ(OpenAddress(QString::fromUtf8(bad)), kOpenRefused) << bad;
    // The form with a program name is held only to a negative result, not to one particular code.
    EXPECT_EQ(ShellOpen("IExplore", QString::fromUtf8(bad)) < 0, true) << bad;
  }
  EXPECT_EQ(ShellOpen("file:///etc/passwd"), kOpenRefused);
  EXPECT_EQ(OpenAddress("https://example.jp/manual/index.html"), kOpenStarted);
  EXPECT_EQ(ShellOpen("IExplore", QString::fromUtf8("http://example.jp/search?q=夏目 漱石"), true), kOpenStarted);
  // Only the two good addresses ever reached the opener.
  const QStringList lines = Opened(2);
  ASSERT_EQ(lines.size(), 2);
  // Looked up by content, not position, as two separate processes append to the file.
  EXPECT_TRUE(lines.contains("https://example.jp/manual/index.html"));
  EXPECT_TRUE(lines.contains("http://example.jp/search?q=%E5%A4%8F%E7%9B%AE%20%E6%BC%B1%E7%9F%B3"));
}

TEST_F(ShellOpenTest, DocumentsOpenByTheirNativePath) {
  ASSERT_TRUE(QDir().mkpath(roots.local() + "/LX4TMP"));
  QFile memo(roots.local() + "/LX4TMP/Memo.txt");
  ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
  memo.close();
  // The lower-case suite path must reach the opener as the spelling on disk, LX4TMP/Memo.txt.
  EXPECT_EQ(ShellOpen("notepad.exe", "C:\\lx4tmp\\memo.txt"), kOpenStarted);
  EXPECT_EQ(OpenDocument("C:\\LX4TMP\\none.txt"), kOpenNotFound);
  EXPECT_EQ(Opened(1), (QStringList{roots.local() + "/LX4TMP/Memo.txt"}));
  qputenv("LX_OPENER", (roots.base() + "/no-such-opener").toLocal8Bit());
  EXPECT_EQ(OpenAddress("https://example.jp/"), kOpenNoOpener);
}

}  // namespace

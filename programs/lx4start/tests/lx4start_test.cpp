// The real lx4start executable, started as a user would start it, on fresh data and local roots.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "frame/tests/DayLog.h"
#include "platform/CodePage.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"

namespace {

const QString kCaption = QString::fromUtf8("LXBASEV4・スタートメニュー");

class Lx4startTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4start";
    env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LX_UI_LOG", logs.path() + "/ui.log");
    env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
    env.insert("LX_USER_NAME", "librarian");
    env.insert("LX_COMPUTER_NAME", "PC-01");
    env.insert("LX_OPENER", "/bin/true");
  }
  void Start(QProcess& p) {
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(roots.base());
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  // Waits until `path` exists and holds `text`.
  static bool WaitFor(const QString& path, const QByteArray& text, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 50) {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) return true;
      QThread::msleep(50);
    }
    return false;
  }
  // The settings a school has after its first setup: school, system (maker web off) and terminal settings.
  void PutSettings() {
    auto put = [](const QString& path, const QString& text) {
      QDir().mkpath(QFileInfo(path).path());
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(lx::platform::ToCp932(text));
    };
    put(roots.data() + "/LXBASEGYO/LXI/school.txt", QString::fromUtf8("0,101\r\n1,みどり小学校\r\n"));
    put(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt", "1,0,\r\n2,0,\r\n3,0,5,\r\n7,1,\r\n");
    put(roots.local() + "/LX4LENV/ltanmatu.txt", "0,0\r\n");
    put(roots.data() + "/LX4/Bin/lx4menulist.csv", "2026/12/21,000,list,,,,,\r\n");
    // The shortcut made at an earlier start, naming a program that is there.
    put(roots.desktop() + "/LXBASEV4.desktop", "[Desktop Entry]\nExec=\"/bin/sh\"\nIcon=lxbasev4\nCategories=Education;\n");
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void CloseByCaption(QProcess& p) {
    EXPECT_EQ(lx::platform::RequestClose("lx4start", kCaption, 10000), lx::platform::kCloseHandled);
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }
  lx::platform::TestRoots roots;
  QTemporaryDir logs;
  QString program;
  QProcessEnvironment env;
};

TEST_F(Lx4startTest, SecondStartShowsTheMessageAndEndsWithMinusOne) {
  ASSERT_TRUE(QFile::exists(program));
  PutSettings();
  QFile answers(logs.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("OK\n");
  answers.close();
  QProcess first;
  Start(first);
  ASSERT_TRUE(WaitFor(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt", lx::platform::ToCp932("1," + kCaption)));
  QProcess second;
  Start(second);
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(static_cast<signed char>(second.exitCode()), -1);
  EXPECT_EQ(Read(logs.path() + "/ui.log"), QString::fromUtf8("確認\t既に起動しています！\tOK\n").toUtf8());
  EXPECT_EQ(first.state(), QProcess::Running);  // the first copy runs on
  CloseByCaption(first);
  // Closing took the start menu out of the launch record.
  EXPECT_EQ(Read(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"), QByteArray());
}

TEST_F(Lx4startTest, OperationLogOfAStartAndACloseOnAnEmptyDataFolder) {
  // An empty data folder has no \LXBASEGYO: the fresh start finds the drive read-only, creates C:\LX4LGS
  // and writes its log there, and creates nothing on the data drive. Without school settings and without the
  // school settings program, it says so and ends.
  QProcess p;
  Start(p);
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = lx::frame::test::OpLogSinceStart(lx::frame::kLocalLogFolder);
  static const QRegularExpression line(
      QString::fromUtf8("^\\d\\d:\\d\\d:\\d\\d,1,起動,001001,学校設定の失敗,PC-01,librarian\r\n$"));
  EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
  EXPECT_EQ(QDir(roots.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(Read(roots.local() + "/LX4LENV/readonly.txt"), QByteArray("1\r\n"));
  const QString ui = QString::fromUtf8(Read(logs.path() + "/ui.log"));
  EXPECT_TRUE(ui.contains(QString::fromUtf8("学校設定ファイルが見つかりません！\\n設定を開始します。"))) << ui.toStdString();
  EXPECT_TRUE(ui.contains(QString::fromUtf8("lx4school.exe"))) << ui.toStdString();
}

TEST_F(Lx4startTest, OperationLogOfAStartAndACloseWithSettings) {
  PutSettings();
  QProcess p;
  Start(p);
  QElapsedTimer waited;
  waited.start();
  while (!lx::frame::test::OpLogSinceStart().contains("001006") && waited.elapsed() < 20000) QThread::msleep(50);
  ASSERT_TRUE(lx::frame::test::OpLogSinceStart().contains("001006"));
  CloseByCaption(p);
  const QString text = lx::frame::test::OpLogSinceStart();
  static const QRegularExpression line(
      QString::fromUtf8("^\\d\\d:\\d\\d:\\d\\d,1,起動,001006,－,PC-01,librarian\r\n"
                        "\\d\\d:\\d\\d:\\d\\d,1,終了,001999,－,PC-01,librarian\r\n$"));
  EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
  const QString startLog = lx::platform::FromCp932(Read(roots.data() + "/LXBASEGYO/kidoutanmatu.txt"));
  EXPECT_TRUE(QRegularExpression("^\\d{14},0,0\r\n$").match(startLog).hasMatch()) << startLog.toStdString();
}

TEST_F(Lx4startTest, ProgramFileCarriesItsBuildMarker) {
  const QByteArray bytes = Read(program);
  const qsizetype at = bytes.indexOf(QByteArray("Bld") + '.');
  ASSERT_GE(at, 0);
  EXPECT_EQ(bytes.mid(at, 18), QByteArray("Bld.258 2026/12/21"));
}

}  // namespace

/*
 * Starts and closes programs in temporary folders and checks what is left behind: the values in
 * the Session, the terminal's launch record, the log lines and the terminal settings file. The
 * system settings must be read before the build check, because they can switch it off. The update
 * question comes before the launch record, so a start that ends in an update leaves no record.
 * CloseProgramSession then empties the record and logs the end event.
 */
#include "frame/ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "frame/SystemSettings.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

QByteArray Sjis(const char* utf8) { return lx::platform::ToCp932(QString::fromUtf8(utf8)); }

// The fixture describes program 101 with start event 5 and end event 16, which appear in the log
// as 101005 and 101016.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_USER_NAME", "u");
    qputenv("LX_COMPUTER_NAME", "c");
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(12, 0, 0)));
    QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    info.code = 101;
    info.fileName = "lx4ztouroku";
    info.buildText = kBuild;
    info.startEvent = 5;
    info.endEvent = 16;
  }
  void TearDown() override {
    lx::platform::ClearTestClock();
    qunsetenv("LX_USER_NAME");
    qunsetenv("LX_COMPUTER_NAME");
  }
  static constexpr char kBuild[] = "Bld.458 2016/09/10";
  lx::platform::TestRoots roots;
  ProgramInfo info;
  Session session;
};

// The three files drive the checks below: "3,1,5," gives lock mode 1, "0,2" makes this terminal 2
// and so names kidoumenu2.txt, and build 459 against the running 458 brings the update question.
TEST_F(ProgramStartTest, StartAndCloseOrder) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt", "3,1,5,\r\n");
  WriteRaw(roots.local() + "/LX4LENV/ltanmatu.txt", "0,2\r\n");
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  int asked = 0;
  EXPECT_TRUE(StartProgramSession(session, info, QString::fromUtf8("書誌登録"), [&asked] {
    ++asked;
    return false;  // "No": the program starts normally
  }));
  EXPECT_EQ(asked, 1);
  // Answering "No" does not clear the flag, so the session still knows that a newer build is
  // there.
  EXPECT_TRUE(session.updateAvailable);
  EXPECT_EQ(session.terminalNumber, 2);
  EXPECT_EQ(session.lockMode, 1);
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu2.txt"), Sjis("101,書誌登録\r\n"));
  LogUpdate(session, info, 10);
  CloseProgramSession(session, info);
  // The record is emptied, not deleted: a file that is gone would read as "<missing>".
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu2.txt"), QByteArray());
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/LXLGS/20261221.log"),
            Sjis("12:00:00,101,起動,101005,－,c,u\r\n12:00:00,101,アップデート実行,101010,－,c,u\r\n"
                 "12:00:00,101,終了,101016,－,c,u\r\n"));
  EXPECT_TRUE(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files).isEmpty());
}

TEST_F(ProgramStartTest, ASystemSettingsFileThatCannotBeReadIsSaidAndLeft) {
  // A folder in the file's place: the start says so once, runs on defaults and leaves it.
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt");
  WriteRaw(roots.local() + "/LX4LENV/ltanmatu.txt", "0,2\r\n");
  QStringList shown;
  session.showMessage = [&shown](const QString& text) { shown.append(text); };
  EXPECT_TRUE(StartProgramSession(session, info, QString::fromUtf8("書誌登録"), [] { return false; }));
  EXPECT_EQ(shown, QStringList{kSystemSettingsUnreadableText});
  EXPECT_EQ(session.lockMode, 0);
  EXPECT_TRUE(QFileInfo(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt").isDir());
  // An unreadable file gives -1, which keeps it apart from a missing one, reported as -2.
  EXPECT_EQ(ReadSystemSettings(session), -1);
  CloseProgramSession(session, info);
}

// The file lists build 459, which would normally bring the question. Type 7 with value 1
// suppresses it in the first start, type 9 with value 1 in the second.
TEST_F(ProgramStartTest, NoBuildCheckWhenTheMakerWebIsOff) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt", "7,1,\r\n");
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  int asked = 0;
  // The callback would count itself and choose the update, so an unwanted question would show both
  // in the counter and in a false result.
  EXPECT_TRUE(StartProgramSession(session, info, "x", [&asked] { return ++asked > 0; }));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(session.updateAvailable);
  lx::platform::TestRoots other;
  QDir().mkpath(other.data() + "/LXBASEGYO/LXI");
  WriteRaw(other.data() + "/LXBASEGYO/LXI/lsysenv.txt", "9,1\r\n");
  WriteRaw(other.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,459,459\r\n");
  // A new Session, so that the switch read in the first start cannot be what silences the second.
  Session s;
  EXPECT_TRUE(StartProgramSession(s, info, "x", [&asked] { return ++asked > 0; }));
  EXPECT_EQ(asked, 0);
}

// False tells the caller not to go on. Neither the launch record nor the terminal settings file
// has been created by then.
TEST_F(ProgramStartTest, ChoosingTheUpdateEndsTheStartBeforeTheLaunchRecord) {
  WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", "101,lx4ztouroku.exe,460,460\r\n");
  EXPECT_FALSE(StartProgramSession(session, info, "x", [] { return true; }));
  EXPECT_FALSE(QFile::exists(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"));
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/ltanmatu.txt"));
}

TEST_F(ProgramStartTest, StartMenuOrderOnAReadOnlyTerminal) {
  // The start menu's flavour: its log goes to C:\LX4LGS on a read-only terminal, the start line comes
  // after the launch record, and a missing terminal settings file is not created.
  info.code = 1;
  info.startEvent = 6;
  info.endEvent = 999;
  info.logsLocallyWhenReadOnly = true;
  info.startLineLast = true;
  info.tanmatuReader = TanmatuReader::NumberIfPresent;
  // The fixture's own root already holds LXBASEGYO, so the check that a read-only start creates no
  // shared folder needs a root without it.
  lx::platform::TestRoots empty;
  QDir().mkpath(empty.local() + "/LX4LGS");
  Session s;
  s.readOnly = true;
  // No update callback is passed, so this start has nothing to ask with.
  EXPECT_TRUE(StartProgramSession(s, info, "x"));
  CloseProgramSession(s, info);
  // The program column shows the plain number 1, while the event code pads it: 001006 and 001999.
  EXPECT_EQ(ReadRaw(empty.local() + "/LX4LGS/20261221.log"),
            Sjis("12:00:00,1,起動,001006,－,c,u\r\n12:00:00,1,終了,001999,－,c,u\r\n"));
  EXPECT_FALSE(QDir(empty.data() + "/LXBASEGYO").exists());
  EXPECT_FALSE(QFile::exists(empty.local() + "/LX4LENV/ltanmatu.txt"));
}

}  // namespace

/*
 * Runs the whole start of the start menu on files in test folders and checks the messages, logs
 * and state it leaves. RunStartUp loads the settings, the menu list and the login files into a
 * StartMenuState. When a settings file is missing it shows a message, runs the program that sets
 * it up, and goes on only if the file can then be read. Notices, login questions, closing and
 * restarting build on that state and so come after it. Shell scripts and a local HTTP server stand
 * in for the other programs and the maker's web.
 */
#include "menus/StartUp.h"

#include <QFile>
#include <QFileInfo>

#include <string>

#include <gtest/gtest.h>

#include "frame/TanmatuSettings.h"
#include "menus/MakerWebGet.h"
#include "menus/StartLog.h"
#include "menus/tests/HttpTestServer.h"
#include "menus/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/Launch.h"
#include "platform/TestRoots.h"
#include "store/users/PasswordHash.h"

namespace lx::menus {
namespace {

using test::PutBytes;
using test::PutLines;
using test::ReadLines;

// Must name the same file as the path inside the script of StandIn, which reaches it through
// LX_DATA_ROOT.
const QString kRecord = QStringLiteral("\\LXBASEGYO\\standin-args.txt");

// A stand-in settings program: records its name and argument; with `writes` it also writes a settings file.
void StandIn(const QString& name, const QString& writes = QString(), const QString& line = QString()) {
  // The script appends, so a program started twice would leave two lines and fail the comparisons
  // with a single one.
  QByteArray script = "#!/bin/sh\nprintf '%s %s\\r\\n' " + name.toUtf8() + " \"$1\" >> \"$LX_DATA_ROOT/LXBASEGYO/standin-args.txt\"\n";
  // The shell opens this path itself, so callers pass a native path from MapPath and not a suite
  // path. The file is replaced, not extended.
  if (!writes.isEmpty()) script += "printf '" + line.toUtf8() + "\\r\\n' > \"" + writes.toUtf8() + "\"\n";
  PutBytes(QStringLiteral("\\LX4\\Bin\\") + name, script);
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The date also decides the name of the day's log, which LogLines reads.
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7)));
    // From here on a complete and valid set of files is laid out, and the tests then remove or
    // replace the one they are about. Record 7 with the value 1 keeps the maker's web off, so a
    // test that needs it has to write another value.
    PutLines(kStartSchoolSettingsPath, {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("2,6")});
    PutLines(kStartSystemSettingsPath, {QStringLiteral("1,0,"), QStringLiteral("2,0,"), QStringLiteral("3,0,5,"),
                                        QStringLiteral("4,0,10,1,1,"), QStringLiteral("7,1,")});
    PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("1,101")});
    PutLines(kMenuListPath, {QStringLiteral("2026/12/01,000,リスト,,,,,"),
                             QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,1,登録,1,1,")});
    hooks.message = [this](const QString& t) { messages.append(t); };
    // The start has to wait for the program to end, because the settings file is read again
    // straight afterwards and would otherwise not be there yet.
    hooks.runSettingsProgram = [](const QString& file, const QString& arg) {
      return platform::StartProgram(file, arg, platform::StartKind::Wait);
    };
  }
  void TearDown() override { platform::ClearTestClock(); }

  QStringList LogLines() { return ReadLines(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log")); }
  bool LogHas(const QString& event, const QString& detail) {
    for (const QString& l : LogLines())
      if (l.contains(QLatin1Char(',') + event + QLatin1Char(',') + detail + QLatin1Char(','))) return true;
    return false;
  }

  platform::TestRoots roots;
  frame::Session session;
  StartMenuState state;
  StartUpHooks hooks;
  QStringList messages;
};

TEST_F(StartUpTest, FreshStartWithAllSettingsWritesLogLaunchRecordAndStartLog) {
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(LogHas(QStringLiteral("001006"), QStringLiteral("－")));
  EXPECT_TRUE(LogLines().first().startsWith(QStringLiteral("09:05:07,1,起動,001006,－,")));
  EXPECT_EQ(ReadLines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")),
            QStringList{QStringLiteral("1,LXBASEV4・スタートメニュー")});
  // Terminal 0 has started program 1, the start menu itself.
  EXPECT_EQ(ReadLines(kStartLogPath), QStringList{QStringLiteral("20261221090507,0,1")});
  EXPECT_EQ(state.catalogue.FileOf(101), QStringLiteral("lx4ztouroku.exe"));
  EXPECT_EQ(state.options.currentPage, 1);
  EXPECT_EQ(state.school.schoolNumberText, QStringLiteral("101"));
  EXPECT_EQ(ReadLines(QStringLiteral("C:\\LX4LENV\\readonly.txt")), QStringList{QStringLiteral("0")});
  // The maker web is off: notice row 1.
  Notice n;
  // The menus run on terminal 0 and were not restarted. Both are needed for a notice to appear.
  ASSERT_TRUE(NoticeAtActivation(state, n));
  EXPECT_EQ(n.balloonKind, 3);
  EXPECT_TRUE(n.endsActivation);

  CloseStartMenu(session, state);
  EXPECT_TRUE(LogHas(QStringLiteral("001999"), QStringLiteral("－")));
  // Closing empties the launch record and replaces the terminal's line in the start log by one
  // with code 0. A line left behind would show the menu as still running.
  EXPECT_EQ(ReadLines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList());
  EXPECT_EQ(ReadLines(kStartLogPath), QStringList{QStringLiteral("20261221090507,0,0")});
}

TEST_F(StartUpTest, MissingSchoolSettingsStartsItsProgramAndEnds) {
  QFile::remove(platform::MapPath(kStartSchoolSettingsPath));
  StandIn(QStringLiteral("lx4school"));
  EXPECT_FALSE(RunStartUp(session, state, hooks));
  EXPECT_EQ(messages, QStringList{QStringLiteral("学校設定ファイルが見つかりません！\n設定を開始します。")});
  EXPECT_EQ(ReadLines(kRecord), QStringList{QStringLiteral("lx4school 0")});
  EXPECT_TRUE(LogHas(QStringLiteral("001001"), QStringLiteral("学校設定の失敗")));
  EXPECT_FALSE(LogHas(QStringLiteral("001006"), QStringLiteral("－")));
}

TEST_F(StartUpTest, AbsentSettingsProgramIsReported) {
  QFile::remove(platform::MapPath(kStartSystemSettingsPath));
  EXPECT_FALSE(RunStartUp(session, state, hooks));
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0], QStringLiteral("システム設定ファイルが見つかりません！\n設定を開始します。"));
  EXPECT_TRUE(messages[1].contains(QStringLiteral("lx4sysset.exe")));
  EXPECT_TRUE(LogHas(QStringLiteral("001002"), QStringLiteral("システム設定の失敗")));
}

TEST_F(StartUpTest, SettingsProgramThatWritesTheFileLetsTheStartGoOn) {
  QFile::remove(platform::MapPath(kStartTanmatuPath));
  StandIn(QStringLiteral("lx4tanmatu"), platform::MapPath(kStartTanmatuPath), QStringLiteral("0,2"));
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_EQ(messages, QStringList{QStringLiteral("端末設定ファイルが見つかりません！\n設定を開始します。")});
  // The terminal settings program gets the argument 100, while the school and system programs get
  // 0.
  EXPECT_EQ(ReadLines(kRecord), QStringList{QStringLiteral("lx4tanmatu 100")});
  EXPECT_EQ(state.options.terminalNumber, 2);
  // The start of program 6 was recorded before the terminal number was known.
  EXPECT_EQ(ReadLines(kStartLogPath),
            (QStringList{QStringLiteral("20261221090507,-1,6"), QStringLiteral("20261221090507,2,1")}));
  Notice n;
  EXPECT_FALSE(NoticeAtActivation(state, n));  // not terminal 0
}

TEST_F(StartUpTest, MissingSystemSettingsProgramStarted) {
  PutLines(kStartSystemSettingsPath, {QStringLiteral("5,0"), QStringLiteral("6,2")});  // counts as missing
  // One usable record is enough: after the script has written record 7 the start goes on, although
  // records 1 to 4 are absent.
  StandIn(QStringLiteral("lx4sysset"), platform::MapPath(kStartSystemSettingsPath), QStringLiteral("7,1,"));
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_EQ(ReadLines(kRecord), QStringList{QStringLiteral("lx4sysset 0")});
}

TEST_F(StartUpTest, RestartShowsItsPageAndNoNotice) {
  state.startArgument = 3;
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_EQ(state.options.currentPage, 3);
  Notice n;
  // The settings are those that gave a notice after a fresh start. The start argument alone
  // suppresses it here.
  EXPECT_FALSE(NoticeAtActivation(state, n));
}

// A restart whose new start menu cannot be started leaves the terminal marked as ended, not running.
TEST_F(StartUpTest, FailedRestartRecordsTheEnd) {
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_LT(RestartStartMenu(session, state), 0);  // no LX4START in \LX4\Bin
  const QStringList log = ReadLines(kStartLogPath);
  // Stops the test before last() is called, which must not be used on an empty list.
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().endsWith(QStringLiteral(",0,0")));
  // The line of the start has been replaced and not joined by a second one, so the terminal counts
  // as ended.
  EXPECT_EQ(log.size(), 1);
  EXPECT_EQ(ReadLines(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QStringList());
}

TEST_F(StartUpTest, MissingMenuListEndsAfterTheManualDownload) {
  QFile::remove(platform::MapPath(kMenuListPath));
  QStringList opened;
  hooks.openAddress = [&](const QString& a) { opened.append(a); };
  // Unlike the settings files, the list has no program to set it up. The start tries to rebuild
  // it, then opens the download address for the user and ends.
  EXPECT_FALSE(RunStartUp(session, state, hooks));
  EXPECT_TRUE(LogHas(QStringLiteral("001003"), QStringLiteral("メニュー一覧の再構成を実行")));
  EXPECT_TRUE(LogHas(QStringLiteral("001004"), QStringLiteral("メニュー一覧の再構成に失敗")));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("lx4/lx4menulist.csv")));
  EXPECT_EQ(messages.size(), 3);
}

// Departure: with the login in force on this PC, login files that cannot be read keep the menus closed
// (a login is checked where it is named: deleting one file on the share must not remove the login); the
// main terminal may still open the login settings to set the login again.
TEST_F(StartUpTest, AuthenticationTablesMissingKeepTheMenusClosed) {
  // The login is in force only when system record 1 and terminal code 20 both ask for it. Neither
  // the rights file nor the user file exists yet.
  PutLines(kStartSystemSettingsPath, {QStringLiteral("1,1,"), QStringLiteral("7,1,")});
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("20,1")});
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  EXPECT_TRUE(state.loginFilesUnreadable);
  EXPECT_EQ(messages.value(messages.size() - 1), kStartLoginFilesUnreadableText);
  // Without users nobody could log in, so no panel is offered and the menus are closed instead.
  EXPECT_FALSE(state.LoginPanelAtStart());
  EXPECT_TRUE(state.MenuClosedWithoutLoginFiles(101, 0));
  EXPECT_TRUE(state.MenuClosedWithoutLoginFiles(kLoginSettingsMenu, 1));
  // The second argument is the terminal number: the login settings open on terminal 0 and stay
  // closed on terminal 1.
  EXPECT_FALSE(state.MenuClosedWithoutLoginFiles(kLoginSettingsMenu, 0));

  // Only the users lost: the menus without a level still open.
  PutLines(kNinsyouPath, {QStringLiteral("1,スタートメニュー,0"), QStringLiteral("101,書誌登録,2")});
  StartMenuState users;
  ASSERT_TRUE(RunStartUp(session, users, hooks));
  // The rights file can be read again, so each menu is judged by its own level: 101 has level 2
  // and is closed, while 201 is not listed and stays open.
  EXPECT_TRUE(users.MenuClosedWithoutLoginFiles(101, 0));
  EXPECT_FALSE(users.MenuClosedWithoutLoginFiles(201, 0));

  // The login not applied on this PC: nothing is closed.
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("20,0")});
  StartMenuState off;
  ASSERT_TRUE(RunStartUp(session, off, hooks));
  EXPECT_FALSE(off.MenuClosedWithoutLoginFiles(101, 0));
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("20,1")});

  PutLines(kNinsyouPath, {QStringLiteral("1,スタートメニュー,2"), QStringLiteral("101,書誌登録,2")});
  PutLines(kScrtPath, {QStringLiteral("2,先生,x")});
  StartMenuState again;
  ASSERT_TRUE(RunStartUp(session, again, hooks));
  // Menu 1 is the start menu itself. Its level has gone from 0 to 2, which brings up the panel at
  // the start.
  EXPECT_TRUE(again.LoginPanelAtStart());
  EXPECT_TRUE(again.MenuNeedsLogin(101));
}

// Every file that holds no valid switch keeps the login on, in the start menu and in the tools alike, and
// the start menu writes no switch back: a terminal file that is missing, empty, damaged, a link to a device
// or far too large; system settings without a valid record 1; a rights file that gives a menu twice.
class LoginSwitchTest : public StartUpTest {
 protected:
  void SetUp() override {
    // The base class lays out its files first, and the lines below then overwrite some of them.
    // The login is on everywhere to begin with, so a test that damages one file shows the effect
    // of that file alone.
    StartUpTest::SetUp();
    PutLines(kStartSystemSettingsPath, {QStringLiteral("1,1,"), QStringLiteral("2,0,"), QStringLiteral("3,0,5,"),
                                        QStringLiteral("4,0,10,1,1,"), QStringLiteral("7,1,")});
    PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("20,1")});
    PutLines(kNinsyouPath, {QStringLiteral("1,スタートメニュー,2"), QStringLiteral("101,書誌登録,3")});
    PutLines(kScrtPath, {QStringLiteral("3,先生,") + store::users::HashPassword(QStringLiteral("x"), 1000)});
  }
  QString Native(const QString& suitePath) const { return platform::MapPath(suitePath); }
  QByteArray Bytes(const QString& suitePath) const {
    QFile f(Native(suitePath));
    // The marker differs from empty content, so a file that cannot be opened is not mistaken for
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unread>");
  }
  // The tools, the kiosk's staff switch and the start menu all ask for the login of menu 101.
  void ExpectLoginOn(const std::string& what, bool startMenuOpens = true) {
    EXPECT_EQ(ToolLoginLevel(101), 3) << what;
    EXPECT_EQ(StaffSwitchLoginLevel(), kStaffLoginLevel) << what;
    StartMenuState started;
    // Leaves just the messages of this start, which callers look at after the helper returns.
    messages.clear();
    ASSERT_EQ(RunStartUp(session, started, hooks), startMenuOpens) << what;
    if (startMenuOpens) {
      EXPECT_TRUE(started.LoginPanelAtStart()) << what;
      EXPECT_TRUE(started.MenuNeedsLogin(101)) << what;
    }
    // Asked a second time because the start menu may have repaired the terminal file, and that
    // must not have turned the login off.
    EXPECT_EQ(ToolLoginLevel(101), 3) << what << ": after the start menu";
  }
};

TEST_F(LoginSwitchTest, TerminalFilesWithoutAValidSwitch) {
  // Reports success without creating the file, so a missing terminal file is still missing at the
  // second look.
  hooks.runSettingsProgram = [](const QString&, const QString&) { return 0; };  // writes nothing
  struct Case {
    const char* what;
    // Two values are markers and not content. The garbage case gives its length of 12 because it
    // holds a zero byte, at which a plain string would end.
    QByteArray bytes;  // "-" missing, "->" a link to /dev/null
    // False for what cannot be read as a settings file: no file, a link to a device, or 20 * 1024
    // * 1024 commas.
    bool readable;
  } cases[] = {
      {"missing", "-", false},
      {"empty", "", true},
      {"CR LF only", "\r\n\r\n\r\n", true},
      {"garbage", QByteArray("\x81\xfe\x00\xff\x1a\x82\x20,\x7f\r\n\x85", 12), true},
      {"truncated", QByteArray("0,0\r\n20,1\r\n").left(3), true},
      {"no code 20", "0,0\r\n1,101\r\n21,0\r\n", true},
      {"20,", "0,0\r\n20,\r\n", true},
      {"20,01", "0,0\r\n20,01\r\n", true},
      {"linked to /dev/null", "->", false},
      {"20 MB of commas", QByteArray(20 << 20, ','), false},
  };
  for (const Case& c : cases) {
    const QString native = Native(kStartTanmatuPath);
    // The name must be free before each case: link() fails on an existing name, and writing
    // through the link of an earlier case would send the bytes to the device.
    QFile::remove(native);
    if (c.bytes == "->") ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), native));
    else if (c.bytes != "-") PutBytes(kStartTanmatuPath, c.bytes, false);
    // Only the missing file stops the start menu. Empty, damaged and unreadable files let it open
    // with the login on.
    ExpectLoginOn(c.what, std::string(c.what) != "missing");
    if (c.bytes == "-") {
      EXPECT_FALSE(QFileInfo::exists(native)) << c.what;
    } else if (c.bytes == "->") {
      EXPECT_TRUE(QFileInfo(native).isSymLink()) << c.what;
    } else if (!c.readable) {
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays, 20 MB each, on a
      // failure.
      EXPECT_TRUE(Bytes(kStartTanmatuPath) == c.bytes) << c.what << ": left as it is";
    }
    if (!c.readable && c.bytes != "-") {
      EXPECT_TRUE(messages.contains(frame::kTanmatuUnreadableText)) << c.what;
    }
    // Repair may add other codes to a readable file, but a switch that says off must not be among
    // them.
    for (const QString& line : ReadLines(kStartTanmatuPath))
      EXPECT_FALSE(line == QLatin1String("20,0") || line.startsWith(QLatin1String("20,0,"))) << c.what;
  }
}

TEST_F(LoginSwitchTest, SystemRecordOneWithoutAValidSwitch) {
  const QStringList rest = {QStringLiteral("2,0,"), QStringLiteral("3,0,5,"), QStringLiteral("4,0,10,1,1,"),
                            QStringLiteral("7,1,")};
  struct Case {
    const char* what;
    QStringList record;
  } cases[] = {{"record 1 missing", {}},         {"1,01", {"1,01,"}}, {"1,", {"1,"}},
               {"1 alone", {"1"}},               {"1,2", {"1,2,"}},   {"given twice", {"1,0,", "1,0,"}},
               {"disagreeing", {"1,0,", "1,1,"}}};
  for (const Case& c : cases) {
    PutLines(kStartSystemSettingsPath, c.record + rest);
    ExpectLoginOn(c.what);
  }
  // The switch as the settings program writes it turns the login off everywhere.
  PutLines(kStartSystemSettingsPath, QStringList{QStringLiteral("1,0,")} + rest);
  EXPECT_EQ(ToolLoginLevel(101), 0);
  StartMenuState off;
  ASSERT_TRUE(RunStartUp(session, off, hooks));
  EXPECT_FALSE(off.MenuNeedsLogin(101));
  // Missing or empty: the tools ask, and the start menu does not open without its settings.
  hooks.runSettingsProgram = [](const QString&, const QString&) { return 0; };
  PutBytes(kStartSystemSettingsPath, QByteArray(), false);
  // An empty system file stops the start, whereas an empty terminal file does not. The tools ask
  // for the login in both cases.
  ExpectLoginOn("empty", false);
  QFile::remove(Native(kStartSystemSettingsPath));
  ExpectLoginOn("missing", false);
}

TEST_F(LoginSwitchTest, AMenuGivenTwiceKeepsItsHigherLevelAndIsSaidSo) {
  // The second line would lower menu 101 from level 3 to 0. The higher level has to win whichever
  // line comes last.
  PutLines(kNinsyouPath, {QStringLiteral("1,スタートメニュー,2"), QStringLiteral("101,書誌登録,3"),
                          QStringLiteral("101,書誌登録,0")});
  ExpectLoginOn("101 given twice");
  EXPECT_TRUE(messages.contains(kNinsyouGivenTwiceText));
  EXPECT_TRUE(kNinsyouGivenTwiceText.contains(QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi")));
  QStringList shown;
  session.showMessage = [&shown](const QString& t) { shown << t; };
  // Stays -1 if the login is never asked for, so the check for 3 also proves that the callback
  // ran.
  int asked = -1;
  // The callback refuses, which ends the tool's start with LoginRefused. The warning about the
  // double entry reaches the user through the session here and not through the start-up hooks.
  EXPECT_EQ(CheckToolStart(session, 101, false, [&asked](int level) { asked = level; return false; }),
            ToolStart::LoginRefused);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(shown, QStringList{kNinsyouGivenTwiceText});
}

// The build list fetched from a server on 127.0.0.1 when the maker web is permitted.
TEST_F(StartUpTest, BuildListFromTheMakerWeb) {
  // Record 7 with the value 0 permits the maker's web.
  PutLines(kStartSystemSettingsPath, {QStringLiteral("1,0,"), QStringLiteral("7,0,")});
  test::HttpTestServer server(200, "2026/12/20,000,list,,,,,\r\n+,1,スタート,lx4start.exe,2,,2,0,\r\n");
  // Sends the request to the local server. The variable belongs to the process and not to the
  // test, so it is removed again afterwards.
  qputenv("LX_MAKER_WEB_BASE", server.Base());
  // The list on the server gives build 2 for program 1, so this start menu counts as outdated.
  state.ownBuild = 1;
  platform::HttpSession web;
  hooks.httpGet = MakerWebGet(web);
  ASSERT_TRUE(RunStartUp(session, state, hooks));
  qunsetenv("LX_MAKER_WEB_BASE");
  EXPECT_EQ(server.requests(), 1);
  EXPECT_NE(server.lastRequest().find("GET /lx4/lx4menulist.csv"), std::string::npos);
  EXPECT_EQ(state.fetchResult, 0);
  // The download is not stored as it came: a row is cut down to its number, its file and two build
  // fields. The date of the first row, 2026/12/20, is kept in the state as 20261220.
  EXPECT_EQ(ReadLines(kBuildListPath), (QStringList{QStringLiteral("000,,,"), QStringLiteral("1,lx4start.exe,2,2")}));
  EXPECT_EQ(state.web.webListDate, 20261220);
  EXPECT_TRUE(state.web.ownBuildOld);
}

// An error page or a time-out of the maker's service leaves the old build list in place.
TEST_F(StartUpTest, ErrorPageOrTimeOutKeepsTheOldBuildList) {
  PutLines(kStartSystemSettingsPath, {QStringLiteral("1,0,"), QStringLiteral("7,0,")});
  const QStringList old{QStringLiteral("1,lx4start.exe,1,1")};
  platform::HttpSession web;
  {
    // The page has enough commas to pass for a row of the list, so counting fields alone would not
    // reject it.
    test::HttpTestServer server(404, "<html><body>Not Found,a,b,c,d,e,f,g,h</body></html>\r\n");
    qputenv("LX_MAKER_WEB_BASE", server.Base());
    // Written before the start, so that an unchanged file proves the failed fetch did not replace
    // or empty it.
    PutLines(kBuildListPath, old);
    StartMenuState s1;
    hooks.httpGet = MakerWebGet(web);
    ASSERT_TRUE(RunStartUp(session, s1, hooks));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_LT(s1.fetchResult, 0);
    EXPECT_EQ(ReadLines(kBuildListPath), old);
    Notice n;
    ASSERT_TRUE(NoticeAtActivation(s1, n));
    // Kind 2 tells a failed check from kind 3, which is shown when the maker's web is switched
    // off.
    EXPECT_EQ(n.balloonKind, 2);  // the build check did not complete
  }
  {
    // This server accepts the request but gives no answer, so the fetch can end only by its time
    // limit, set to 500 below.
    test::HttpTestServer silent(200, QByteArray(), true);
    qputenv("LX_MAKER_WEB_BASE", silent.Base());
    // A fresh state, so that the negative result comes from this start and not from the 404 before
    // it.
    StartMenuState s2;
    hooks.httpGet = MakerWebGet(web, 500);
    ASSERT_TRUE(RunStartUp(session, s2, hooks));
    EXPECT_LT(s2.fetchResult, 0);
    EXPECT_EQ(ReadLines(kBuildListPath), old);
  }
  qunsetenv("LX_MAKER_WEB_BASE");
}

}  // namespace
}  // namespace lx::menus

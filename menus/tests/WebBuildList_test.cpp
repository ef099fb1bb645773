/*
 * Runs the menu list fetch and the web address helpers without a network. Answer() stands in for
 * the HTTP call, and TestRoots gives the suite paths a place where the tests can write the build
 * list and read it back. The address tests steer MakerWebBase() through the LX_MAKER_WEB_BASE
 * variable, which belongs to the whole process, so each of them unsets it at its end.
 */
#include "menus/WebBuildList.h"

#include <gtest/gtest.h>

#include "menus/MakerPages.h"
#include "menus/tests/TestFiles.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

using test::PutLines;
using test::ReadLines;

// Status and body are captured by value, since the returned function outlives the arguments. The
// address asked for is ignored.
HttpGet Answer(int status, const QString& body) {
  return [status, body](const QString&, QByteArray& out) {
    out = platform::ToCp932(body);
    return status;
  };
}

const QString kWebList = QStringLiteral(
    "2017/01/15,000,リスト日付,,,,,\r\n"
    "+,1,スタートメニュー,lx4start.exe,259,起動,259,0,\r\n"
    "+,101,書誌登録,lx4ztouroku.exe,258,登録,258\r\n"  // seven fields: not copied
    "+,201,カウンター,lx4counter.exe,255,貸出,255,0,extra,more\r\n");

TEST(FetchMenuBuildList, WritesTheBuildListAndRunValues) {
  platform::TestRoots roots;
  WebBuildListState st;
  ASSERT_EQ(FetchMenuBuildList(false, Answer(200, kWebList), QStringLiteral("http://x/"), 258, st), 0);
  // A file line is made of fields 1, 3, 4 and 6 of a web line, counted from 0. The date line has
  // eight fields and so is copied too, as "000,,,"; the line for 101 has seven and is dropped.
  EXPECT_EQ(ReadLines(kBuildListPath),
            (QStringList{QStringLiteral("000,,,"), QStringLiteral("1,lx4start.exe,259,259"),
                         QStringLiteral("201,lx4counter.exe,255,255")}));
  EXPECT_EQ(st.webListDate, 20170115);
  EXPECT_TRUE(st.ownBuildOld);
  WebBuildListState same;
  // The list names build 259 for the start menu: 258 counts as old, an equal 259 does not.
  ASSERT_EQ(FetchMenuBuildList(false, Answer(200, kWebList), QStringLiteral("http://x/"), 259, same), 0);
  EXPECT_FALSE(same.ownBuildOld);
}

TEST(FetchMenuBuildList, OwnLineOnlyWhenFieldOneIsExactlyOne) {
  // Starts as true, so the test also shows that the flag is cleared. Build 300 is above 258, so
  // only the text "001" differing from "1" keeps the line from counting.
  bool old = true;
  BuildListLines({QStringLiteral("+,001,スタート,lx4start.exe,300,,300,0,")}, 258, old);
  EXPECT_FALSE(old);
}

// An error page, an empty answer, a page that is no menu list or a read-only terminal keep the old list (the
// error status and the page without menu lines are a departure, listed in docs/ARCHITECTURE.md).
TEST(FetchMenuBuildList, FailuresKeepTheOldList) {
  platform::TestRoots roots;
  const QStringList old{QStringLiteral("1,lx4start.exe,250,250")};
  struct Case { bool readOnly; int status; QString body; int result; };
  // The 404 body has enough commas to pass for a list line, so only its status can refuse it.
  const Case cases[] = {
      {false, 404, QStringLiteral("<html><body>Not Found,,,,,,,,</body></html>"), -1},
      {false, 500, kWebList, -1},
      {false, -28, QString(), -1},  // time-out
      {false, 200, QString(), -1},
      {false, 200, QStringLiteral("<html>\r\n<body>メンテナンス中</body>\r\n</html>"), -2},
      {true, 200, kWebList, -1},
  };
  for (const Case& c : cases) {
    // Written afresh for each case, so that one case cannot hide the damage of another.
    PutLines(kBuildListPath, old);
    WebBuildListState st;
    st.webListDate = 0;
    EXPECT_EQ(FetchMenuBuildList(c.readOnly, Answer(c.status, c.body), QStringLiteral("http://x/"), 258, st), c.result)
        << c.status;
    EXPECT_EQ(ReadLines(kBuildListPath), old) << c.status;
    EXPECT_EQ(st.webListDate, 0);
    EXPECT_FALSE(st.ownBuildOld);
  }
}

TEST(MakerWebBase, SettingAndAddress) {
  qunsetenv("LX_MAKER_WEB_BASE");
  EXPECT_EQ(MakerWebBase(), kDefaultMakerWebBase);
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:8080/base");
  EXPECT_EQ(WebMenuListAddress(MakerWebBase()), QStringLiteral("http://127.0.0.1:8080/base/lx4/lx4menulist.csv"));
  qunsetenv("LX_MAKER_WEB_BASE");
}

// Every program's download and manual follow the setting; the manuals are named in lower case.
TEST(MakerWebBase, ProgramAddresses) {
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:8080/base");
  frame::ProgramInfo info;
  info.fileName = QStringLiteral("LX4gakunen");
  SetMakerAddresses(info);
  EXPECT_EQ(info.downloadAddress, QStringLiteral("http://127.0.0.1:8080/base/lx4/LX4gakunen.exe"));
  EXPECT_EQ(info.manualAddress, QStringLiteral("http://127.0.0.1:8080/base/manual4/lx4gakunen.pdf"));
  // The download keeps the case of the file name; a second argument replaces the name used for the
  // manual.
  info.fileName = QStringLiteral("LX4kuser");
  SetMakerAddresses(info, QStringLiteral("lx4user"));
  EXPECT_EQ(info.downloadAddress, QStringLiteral("http://127.0.0.1:8080/base/lx4/LX4kuser.exe"));
  EXPECT_EQ(info.manualAddress, QStringLiteral("http://127.0.0.1:8080/base/manual4/lx4user.pdf"));
  EXPECT_EQ(MakerWorkbookAddress(QStringLiteral("LX4fpsougo"), true), QStringLiteral("http://127.0.0.1:8080/base/lx4/LX4fpsougo.ods"));
  EXPECT_EQ(MakerWorkbookAddress(QStringLiteral("LX4fpsougo"), false), QStringLiteral("http://127.0.0.1:8080/base/lx4/LX4fpsougo.xls"));
  qunsetenv("LX_MAKER_WEB_BASE");
}

}  // namespace
}  // namespace lx::menus

/*
 * Covers the login from its files up to the answer: password hashes, the table of levels per menu,
 * the user file, and the settings that decide whether a login is asked for at all. The tests write
 * those files under temporary roots and read them back through the loaders, so each test sets up
 * all it needs. Where waiting or dates matter, a test clock stands in for the real one and has to
 * be cleared at the end.
 */
#include "menus/Login.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frame/OpLog.h"
#include "menus/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/users/PasswordHash.h"

namespace lx::menus {
namespace {

using store::users::HashPassword;
using store::users::IsPasswordHash;
using store::users::VerifyPassword;

using test::PutLines;

QString Hash(const char* pw) { return HashPassword(QString::fromUtf8(pw), 1000); }

TEST(LoginPasswords, SaltedHashesInTheUserFile) {
  // The same password is hashed twice on purpose: the results must differ through their salt, and
  // yet the password must verify.
  const QString a = HashPassword(QStringLiteral("ひみつ123"), 1000);
  const QString b = HashPassword(QStringLiteral("ひみつ123"), 1000);
  EXPECT_NE(a, b);  // fresh salt each time
  EXPECT_TRUE(IsPasswordHash(a));
  EXPECT_FALSE(a.contains(QStringLiteral("ひみつ")));
  // A comma inside the hash would split the user line and shift its fields.
  EXPECT_EQ(platform::SplitCommaText(a).size(), 1);  // fits one comma-text field
  EXPECT_TRUE(VerifyPassword(QStringLiteral("ひみつ123"), a));
  EXPECT_FALSE(VerifyPassword(QStringLiteral("ひみつ124"), a));
  EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QStringLiteral("x")));  // a clear or scrambled field never matches

}

TEST(LoadNinsyouTable, LevelsPerMenu) {
  platform::TestRoots roots;
  NinsyouTable t;
  // A missing file gives -1; a file that exists but has no usable line gives -3, whether it is
  // empty or holds only blank and zero codes.
  EXPECT_EQ(LoadNinsyouTable(t), -1);
  PutLines(kNinsyouPath, {});
  EXPECT_EQ(LoadNinsyouTable(t), -3);
  PutLines(kNinsyouPath, {",,", "0,なし,3"});
  EXPECT_EQ(LoadNinsyouTable(t), -3);
  PutLines(kNinsyouPath, {QStringLiteral("1,スタートメニュー,2"), QStringLiteral("101,書誌登録,3"),
                          QStringLiteral("0,なし,3"), QStringLiteral("abc,不正,3"), QStringLiteral("201,カウンター"),
                          QStringLiteral("900,範囲外,3")});
  ASSERT_EQ(LoadNinsyouTable(t), 1);
  // The line with code 1 sets the own level and not that of a menu. Lines with code 0, with a code
  // that is no number or with only two fields set nothing, so menus 201 and 0 stay at level 0.
  EXPECT_EQ(t.ownLevel, 2);
  EXPECT_EQ(t.LevelOf(101), 3);
  EXPECT_EQ(t.LevelOf(201), 0);
  EXPECT_EQ(t.LevelOf(0), 0);
}

// The login of the tools and of the kiosk's staff switch stays on whatever a deleted, damaged or disagreeing
// settings file says; only the files as the settings programs write them switch it off.
TEST(ToolLoginLevel, FilesThatCannotTurnTheLoginOff) {
  const QString tanmatu = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
  const QString sysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
  // Each case damages one file of a working setup. Level 3 is what the rights table gives menu
  // 101, so 3 means that the login stayed on; 0 is reached only where a settings file plainly says
  // so.
  struct Case {
    const char* what;
    std::function<void(const platform::TestRoots&)> change;
    int level;
  } cases[] = {
      {"as written", [](const platform::TestRoots&) {}, 3},
      {"terminal file deleted", [&](const platform::TestRoots&) { QFile::remove(platform::MapPath(tanmatu)); }, 3},
      {"terminal 20,0", [&](const platform::TestRoots&) { PutLines(tanmatu, {"0,0", "20,0"}); }, 0},
      {"two 20 lines disagree", [&](const platform::TestRoots&) { PutLines(tanmatu, {"20,0", "0,0", "20,1"}); }, 3},
      {"terminal file a folder",
       [&](const platform::TestRoots&) {
         QFile::remove(platform::MapPath(tanmatu));
         // A folder in the file's place makes it exist and yet be unreadable as text.
         QDir().mkpath(platform::MapPath(tanmatu));
       },
       3},
      {"system file deleted", [&](const platform::TestRoots&) { QFile::remove(platform::MapPath(sysenv)); }, 3},
      {"system 1,0", [&](const platform::TestRoots&) { PutLines(sysenv, {"1,0,", "3,0,5,"}); }, 0},
      {"terminal file empty", [&](const platform::TestRoots&) { PutLines(tanmatu, {}); }, 3},
      {"system file empty", [&](const platform::TestRoots&) { PutLines(sysenv, {}); }, 3},
      {"rights of only ,,", [](const platform::TestRoots&) { PutLines(kNinsyouPath, {",,"}); }, kLoginFilesUnreadable},
  };
  for (const Case& c : cases) {
    // Fresh roots for each case keep one case's damage out of the next.
    platform::TestRoots roots;
    PutLines(sysenv, {"1,1,", "3,0,5,"});
    PutLines(tanmatu, {"0,0", "20,1"});
    PutLines(kNinsyouPath, {"1,スタートメニュー,0", "101,menu,3"});
    PutLines(kScrtPath, {QStringLiteral("3,admin,") + Hash("adm")});
    // The change comes after all files are written, so it has the last word.
    c.change(roots);
    EXPECT_EQ(ToolLoginLevel(101), c.level) << c.what;
    // With the rights table unusable, the tools' level becomes the error value while the staff
    // switch still asks for its fixed level.
    const int staff = c.level == 0 ? 0 : kStaffLoginLevel;  // the switch reads no rights table
    EXPECT_EQ(StaffSwitchLoginLevel(), staff) << c.what;
    EXPECT_EQ(QFileInfo::exists(platform::MapPath(tanmatu)), std::string(c.what) != "terminal file deleted")
        << c.what;  // the login's readers never create the file
  }
}

TEST(CheckMenuLogin, LevelsNamesAndPasswords) {
  platform::TestRoots roots;
  ScrtUsers users;
  // A missing user file gives -1 and an empty one -2, so a caller can tell them apart.
  EXPECT_EQ(LoadScrtUsers(users), -1);
  PutLines(kScrtPath, {});
  EXPECT_EQ(LoadScrtUsers(users), -2);
  PutLines(kScrtPath, {QStringLiteral("0,zero,") + Hash("pw0"), QStringLiteral("2,staff,") + Hash("old"),
                       QStringLiteral("2,staff,") + Hash("new"), QStringLiteral("3,admin,") + Hash("adm"),
                       QStringLiteral("1,pupil,clear-text")});
  // Loading does not judge the lines: level 0, a repeated name and a clear-text password are all
  // kept, and it is the check that refuses them.
  ASSERT_EQ(LoadScrtUsers(users), 0);
  ASSERT_EQ(users.size(), 5u);
  // A result of 1 is a pass, -1 an empty name, -2 an empty password and -3 any other refusal, so
  // that the caller cannot tell a wrong name from a wrong password. The user's level must reach
  // both the own level and the menu's: with own level 3, staff at level 2 is refused even for a
  // menu of level 1.
  struct Case { int own; int level; const char* user; const char* pw; int result; };
  const Case cases[] = {
      {0, 1, "zero", "pw0", -3},    // level 0 never passes
      {0, 2, "staff", "new", 1},    // the second line with the name matches
      {0, 2, "staff", "old", 1},
      {0, 3, "staff", "new", -3},
      {0, 3, "admin", "adm", 1},
      {0, 1, "Admin", "adm", -3},   // names compared exactly
      {0, 1, "pupil", "clear-text", -3},
      {3, 1, "staff", "new", -3},   // the own level is asked for
      {0, 1, "", "x", -1},
      {0, 1, "staff", "", -2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMenuLogin(users, c.own, c.level, QString::fromUtf8(c.user), QString::fromUtf8(c.pw)), c.result)
        << c.user << " " << c.pw << " " << c.level;
}

// Guessing the login: each refusal is logged and waited for, and an unknown name is refused in the time a
// wrong password takes (its existence does not show in the time).
TEST(CheckMenuLogin, GuessesAreLoggedWaitedForAndTimedAlike) {
  platform::TestRoots roots;
  // The log is written below this folder, which fresh roots do not have.
  QDir().mkpath(roots.data() + "/LXBASEGYO");
  PutLines(kScrtPath, {QStringLiteral("2,staff,") + store::users::HashPassword(QStringLiteral("right"))});
  frame::Session session;
  const QDateTime start(QDate(2026, 12, 29), QTime(10, 0));
  // The waits advance this clock, so ten refusals can be measured exactly without the test
  // sleeping.
  platform::SetTestClock(start);
  frame::ReadLogSettings(session, 1);
  const auto check = LoginChecker(session, 1);
  // Unknown and known name take turns, five guesses each, and all get the same -3.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(check(2, k % 2 ? QStringLiteral("staff") : QStringLiteral("nobody"), QStringLiteral("guess")), -3);
  EXPECT_EQ(platform::Now(), start.addMSecs(10 * kLoginFailureWaitMs));
  EXPECT_EQ(check(2, QStringLiteral("staff"), QStringLiteral("right")), 1);
  EXPECT_EQ(platform::Now(), start.addMSecs(10 * kLoginFailureWaitMs));  // a pass waits for nothing
  // The log file is named after the day of the test clock and written in code page 932, so it is
  // converted before the search.
  QFile log(roots.data() + "/LXBASEGYO/LXLGS/20261229.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = platform::FromCp932(log.readAll());
  EXPECT_EQ(text.count(QStringLiteral("ログイン失敗,001099,user=")), 10) << text.toStdString();
  // The password that was tried must not reach the log, since it may be a mistyped real one.
  EXPECT_FALSE(text.contains(QStringLiteral("guess")));
  // The real clock is back before the timing part, which measures elapsed time with its own timer.
  platform::ClearTestClock();

  ScrtUsers users;
  ASSERT_EQ(LoadScrtUsers(users), 0);
  const auto timed = [&](const char* name) {
    QElapsedTimer t;
    t.start();
    // Three checks per measurement even out small disturbances.
    for (int k = 0; k < 3; ++k) CheckMenuLogin(users, 0, 2, QString::fromLatin1(name), QStringLiteral("guess"));
    return double(t.nsecsElapsed());
  };
  // This first run is thrown away, so that one-time costs do not count against the unknown name.
  timed("nobody");
  const double unknown = timed("nobody"), known = timed("staff");
  // The bounds are wide because the machine may be busy. An early return for unknown names would
  // skip the hashing and push the ratio close to 0.
  EXPECT_GT(unknown / known, 0.5) << unknown << " " << known;
  EXPECT_LT(unknown / known, 2.0) << unknown << " " << known;
}

TEST(LoadScrtUsers, OnlyTheFirstHundredLines) {
  platform::TestRoots roots;
  QStringList lines;
  // The lines run from u0 to u119, so the hundredth and last one kept is u99.
  for (int i = 0; i < 120; ++i) lines.append(QStringLiteral("1,u%1,x").arg(i));
  PutLines(kScrtPath, lines);
  ScrtUsers users;
  ASSERT_EQ(LoadScrtUsers(users), 0);
  EXPECT_EQ(users.size(), 100u);
  EXPECT_EQ(users.back().name, QStringLiteral("u99"));
  // A written user line carries the hash and never the password itself.
  EXPECT_TRUE(ScrtLine(2, QStringLiteral("先生"), QStringLiteral("pw")).startsWith(QStringLiteral("2,先生,pbkdf2$")));
}

TEST(LoginUserFile, OneWriterUnderOneLock) {
  platform::TestRoots roots;
  frame::Session session;
  // Locking is on and does not wait, so a lock held elsewhere shows at once as -999.
  session.lockMode = 1;
  session.lockWait = 0;
  session.terminalNumber = 1;
  platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  PutLines(kScrtPath, {"1,pupil,h1", "3,admin,h2"});
  // The lock files live in this folder.
  QDir().mkpath(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  // The change sees the file as it is now and only its own line changes.
  EXPECT_EQ(RewriteScrtFile(session, [](QStringList& lines) {
              lines[1] = QStringLiteral("3,admin,h3");
              return 0;
            }),
            0);
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(kScrtPath, lines), 0);
  EXPECT_EQ(lines, (QStringList{"1,pupil,h1", "3,admin,h3"}));
  // Another terminal holds "ninsyouuser": nothing is written, whichever program asks.
  PutLines(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyouuser_H.txt"), {"2"});
  // The flag proves that the lock is taken before the change runs: without the lock the callback
  // is not even called.
  bool called = false;
  EXPECT_EQ(RewriteScrtFile(session, [&called](QStringList&) {
              called = true;
              return 0;
            }),
            -999);
  EXPECT_FALSE(called);
  // A refused change writes nothing.
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyouuser_H.txt")));
  // The callback empties the list and then refuses. Its -3 is handed back to the caller, and the
  // emptied list must not reach the file.
  EXPECT_EQ(RewriteScrtFile(session, [](QStringList& l) {
              l.clear();
              return -3;
            }),
            -3);
  ASSERT_EQ(platform::LoadTextLines(kScrtPath, lines), 0);
  EXPECT_EQ(lines.size(), 2);
  platform::ClearTestClock();
}

}  // namespace
}  // namespace lx::menus

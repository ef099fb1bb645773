#include "platform/TestNeeds.h"
#include "store/registration/RegistrationLists.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::SaitourokuListState;
using regtest::PutLe;

// Records built by hand from the layout.
QByteArray SaitourokuBytes(qint32 number, qint32 reason, qint64 isbn, qint16 pf, qint16 pr, qint16 ndc, qint16 skip = 0) {
  QByteArray b(32, '\0');
  PutLe(b, 0, number, 4);
  PutLe(b, 4, reason, 4);
  PutLe(b, 8, isbn, 8);
  PutLe(b, 16, pf, 2);
  PutLe(b, 18, pr, 2);
  PutLe(b, 20, ndc, 2);
  PutLe(b, 22, skip, 2);
  return b;
}

class RegistrationLists : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    session.terminalNumber = 1;
    session.lockWait = 1;
    session.lockMode = 1;
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  }
  void TearDown() override { lx::platform::ClearTestClock(); }
  QString Sintyaku() const { return roots.data() + QStringLiteral("/LXBASEDAT/新着.lxi"); }
  QString Saitouroku() const { return roots.data() + QStringLiteral("/LXBASEDAT/再登録.lxi"); }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

TEST_F(RegistrationLists, AppendsWholeRecords) {
  lx::store::SintyakuRecord n{1234, 1, 234, 9, 3, 12};
  ASSERT_EQ(lx::store::AppendSintyakuList(session, n), 0);
  ASSERT_EQ(lx::store::AppendSintyakuList(session, {5, 0, 4, 10, 0, 0}), 0);
  QByteArray want(64, '\0');
  PutLe(want, 0, 1234, 4);
  PutLe(want, 4, 1, 2);
  PutLe(want, 6, 234, 2);
  PutLe(want, 8, 9, 2);
  PutLe(want, 10, 3, 2);
  PutLe(want, 12, 12, 2);
  PutLe(want, 32, 5, 4);
  PutLe(want, 38, 4, 2);
  PutLe(want, 40, 10, 2);
  EXPECT_EQ(regtest::ReadBytes(Sintyaku()), want);

  // Reasons: holding data missing with NDL再検索 is 1001; the ISBN is read up to its check character.
  ASSERT_EQ(lx::store::AppendSaitourokuList(session, 77, 2, 5, 4, true, 0, 0, 3, QStringLiteral("4-8340-0082-X")), 0);
  ASSERT_EQ(lx::store::AppendSaitourokuList(session, 78, 2, 6, 10, false, 5, 0, 0, QString()), 0);
  EXPECT_EQ(regtest::ReadBytes(Saitouroku()),
            SaitourokuBytes(77, 1001, 483400082, 2, 5, 4) + SaitourokuBytes(78, 100, 0, 2, 6, 10));
}

TEST_F(RegistrationLists, AFailedAppendIsLoggedAndReported) {
  lx::frame::ReadLogSettings(session, 101);
  QDir().mkpath(Sintyaku());  // a folder where the list should be
  EXPECT_EQ(lx::store::AppendSintyakuList(session, {1, 2, 3, 10, 0, 0}), -1);
  const QString log = lx::platform::FromCp932(regtest::ReadBytes(roots.data() + QStringLiteral("/LXBASEGYO/LXLGS/20261221.log")));
  EXPECT_TRUE(log.contains(QStringLiteral(",新着記録失敗,101036,1/2/3/10,"))) << log.toStdString();
  regtest::HoldLock(roots.data(), QStringLiteral("saitouroku"));
  EXPECT_EQ(lx::store::AppendSaitourokuList(session, 2, 0, 0, 10, false, 1, 0, 0, QString()), -999);
  EXPECT_FALSE(QFile::exists(Saitouroku()));
}

TEST_F(RegistrationLists, LoadShowsReasonWordsAndPassesOverSkippedAndShortRecords) {
  QByteArray file = SaitourokuBytes(10, 100, 0, 0, 1, 9) + SaitourokuBytes(11, 1001, 9784834000829, 0, 2, 3) +
                    SaitourokuBytes(12, 0, 0, 0, 3, 10) + SaitourokuBytes(13, 10, 0, 0, 4, 2, 1) +
                    QByteArray(20, '\x01');  // a record cut short
  regtest::WriteBytes(Saitouroku(), file);
  SaitourokuListState state;
  EXPECT_EQ(lx::store::LoadSaitourokuList(state), 3);
  EXPECT_EQ(state.lines, (QStringList{QStringLiteral("10,/近刊/,100,0,1,9,0"),
                                      QStringLiteral("11,/個別館不足/NDL再検索/,1001,0,2,3,9784834000829"),
                                      QStringLiteral("12,/分類不明/,0,0,3,10,0")}));
  QFile::remove(Saitouroku());
  EXPECT_EQ(lx::store::LoadSaitourokuList(state), -9);
}

TEST_F(RegistrationLists, SaveKeepsWhatOtherTerminalsAppendedAndDropsEditedLines) {
  regtest::WriteBytes(Saitouroku(), SaitourokuBytes(10, 100, 0, 0, 1, 9) + SaitourokuBytes(11, 1, 0, 0, 2, 3) +
                                        SaitourokuBytes(12, 10, 0, 0, 3, 4, 1));
  SaitourokuListState state;
  ASSERT_EQ(lx::store::LoadSaitourokuList(state), 2);
  // Another terminal appends two records after the panel loaded the list.
  lx::frame::Session other = session;
  other.terminalNumber = 2;
  ASSERT_EQ(lx::store::AppendSaitourokuList(other, 20, 1, 1, 5, false, 1, 0, 0, QString()), 0);
  ASSERT_EQ(lx::store::AppendSaitourokuList(other, 21, 1, 2, 5, false, 0, 1, 0, QString()), 0);
  // The user deletes the first line and saves.
  state.lines.removeFirst();
  ASSERT_EQ(lx::store::SaveSaitourokuList(session, state), 0);
  EXPECT_EQ(regtest::ReadBytes(Saitouroku()), SaitourokuBytes(11, 1, 0, 0, 2, 3) +
                                                  SaitourokuBytes(20, 100, 0, 1, 1, 5) +
                                                  SaitourokuBytes(21, 10, 0, 1, 2, 5));
  EXPECT_EQ(state.lines.size(), 3);

  // Lines edited to six fields are dropped; a lock held elsewhere leaves the file as it is.
  regtest::HoldLock(roots.data(), QStringLiteral("saitouroku"));
  const QByteArray before = regtest::ReadBytes(Saitouroku());
  EXPECT_EQ(lx::store::SaveSaitourokuList(session, state), -999);
  EXPECT_EQ(regtest::ReadBytes(Saitouroku()), before);
  QFile::remove(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/saitouroku_H.txt"));
  for (QString& line : state.lines) line = line.section(QLatin1Char(','), 0, 5);
  ASSERT_EQ(lx::store::SaveSaitourokuList(session, state), 0);
  EXPECT_EQ(regtest::ReadBytes(Saitouroku()), QByteArray());
}

TEST_F(RegistrationLists, SaveOfAListRemovedElsewhereDoesNotBringItBack) {
  regtest::WriteBytes(Saitouroku(), SaitourokuBytes(10, 100, 0, 0, 1, 9) + SaitourokuBytes(11, 1, 0, 0, 2, 3));
  SaitourokuListState state;
  ASSERT_EQ(lx::store::LoadSaitourokuList(state), 2);
  // Another terminal saved its list without record 10 meanwhile.
  regtest::WriteBytes(Saitouroku(), SaitourokuBytes(11, 1, 0, 0, 2, 3));
  ASSERT_EQ(lx::store::SaveSaitourokuList(session, state), 0);
  EXPECT_EQ(regtest::ReadBytes(Saitouroku()), SaitourokuBytes(11, 1, 0, 0, 2, 3));
}

// A lock is a lease: a list rewrite whose terminal stood still past it while the list was rebuilt (another
// terminal took the lock over meanwhile) writes nothing and answers as a lock refused; within the lease it
// writes.
TEST_F(RegistrationLists, ARewriteUnderALockTakenOverMeanwhileWritesNothing) {
  const QByteArray list = QByteArray(32, '\0');
  const QString lockFile = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/sintyaku_H.txt");
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:09\r\n";
  struct Case {
    const char* name;
    int stoodSeconds;  // how long the terminal stood still while it rebuilt the list
    bool takenOver;
    int rc;
  } cases[] = {{"within the lease", 1, false, 0}, {"past it, taken over", lx::frame::kLeaseMs / 1000 + 1, true, -999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    regtest::WriteBytes(Sintyaku(), list);
    const int rc = lx::store::RewriteSintyakuList(session, [&](const QList<lx::store::SintyakuRecord>& current) {
      lx::platform::SetTestClock(lx::platform::Now().addSecs(c.stoodSeconds));
      if (c.takenOver) regtest::WriteBytes(lockFile, other);
      QList<lx::store::SintyakuRecord> out = current;
      out.append({77, 1, 2, 3, 0, 0});
      return out;
    });
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(regtest::ReadBytes(Sintyaku()).size(), c.rc == 0 ? 64 : 32);
    EXPECT_EQ(regtest::ReadBytes(lockFile), c.takenOver ? other : QByteArray());  // the new holder's lock is left
    QFile::remove(lockFile);
  }
}

TEST(SaitourokuPanel, TheChosenLineGivesItsNumberAndLookupCode) {
  EXPECT_EQ(lx::store::SaitourokuPanelRefusal(0, false), QStringLiteral("再登録が必要なデータはありません。"));
  EXPECT_TRUE(lx::store::SaitourokuPanelRefusal(2, true).startsWith(QStringLiteral("既に登録番号が指定されています。")));
  EXPECT_TRUE(lx::store::SaitourokuPanelRefusal(2, false).isEmpty());
  const std::pair<const char*, const char*> cases[] = {
      {"400000000", "400000000X"}, {"978400000000", "978400000000X"}, {"4000000001", "4000000001"},
      {"9784000000002", "9784000000002"}, {"12345", ""}};
  for (const auto& [isbn, code] : cases) {
    SCOPED_TRACE(isbn);
    SaitourokuListState state;
    state.lines = {QStringLiteral("1,a,b,c,d,e,f"), QStringLiteral("15,再登録,2026/12/21,日本の歴史,x,y,") + isbn};
    lx::store::SaitourokuChoice chosen;
    ASSERT_TRUE(lx::store::TakeSaitourokuLine(state, 1, chosen));
    EXPECT_EQ(chosen.number, QStringLiteral("15"));
    EXPECT_EQ(chosen.lookupCode, QString::fromUtf8(code));
    EXPECT_EQ(state.lines, QStringList{QStringLiteral("1,a,b,c,d,e,f")});
  }
  // A line of other than seven fields stays where it is.
  SaitourokuListState bad;
  bad.lines = {QStringLiteral("15,x")};
  lx::store::SaitourokuChoice chosen;
  EXPECT_FALSE(lx::store::TakeSaitourokuLine(bad, 0, chosen));
  EXPECT_EQ(bad.lines.size(), 1);
}

// Two PCs on one share, each with its share client's cache of sizes: one registers (appending to both lists)
// while the other saves both lists again and again. A save that read the file only as far as the size its
// client kept from before would write the list back without the other PC's new records.
TEST(RegistrationListsOnTwoPcs, SavesBesideTheOtherPcsAppendsLoseNoRecord) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEDAT"));
  constexpr int kRounds = 100;
  lx::frame::Session s;
  s.lockMode = 1;
  s.lockWait = 30;
  const auto looks = [] {
    return QStringList{lx::platform::MapPath(lx::store::kSintyakuListPath),
                       lx::platform::MapPath(lx::store::kSaitourokuListPath)};
  };
  ASSERT_EQ(lx::store::AppendSintyakuList(s, {1, 0, 1, 1, 0, 0}), 0);
  ASSERT_EQ(lx::store::AppendSaitourokuList(s, 1, 1, 1, 0, false, 0, 0, 0, QString()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    share.BecomePc(2);
    s.terminalNumber = 2;
    const lx::platform::KeepLookingAt looking(looks());
    int bad = 0;
    for (int i = 2; i < 2 + kRounds; ++i) {
      bad += lx::store::AppendSintyakuList(s, {i, 0, 1, 1, 0, 0}) != 0;
      bad += lx::store::AppendSaitourokuList(s, i, 1, 1, 0, false, 0, 0, 0, QString()) != 0;
    }
    _exit(bad);
  }
  s.terminalNumber = 1;
  {
    const lx::platform::KeepLookingAt looking(looks());
    for (int i = 0; i < kRounds; ++i) {
      QList<lx::store::SintyakuRecord> loaded;
      ASSERT_GE(lx::store::ReadSintyakuList(loaded), 0);
      EXPECT_EQ(lx::store::SaveSintyakuList(s, loaded, loaded), 0);
      SaitourokuListState state;
      ASSERT_GT(lx::store::LoadSaitourokuList(state), 0);
      EXPECT_EQ(lx::store::SaveSaitourokuList(s, state), 0);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(regtest::ReadBytes(share.back() + QStringLiteral("/LXBASEDAT/新着.lxi")).size(), 32 * (1 + kRounds));
  EXPECT_EQ(regtest::ReadBytes(share.back() + QStringLiteral("/LXBASEDAT/再登録.lxi")).size(), 32 * (1 + kRounds));
}

}  // namespace

#include "platform/TestNeeds.h"
#include "store/registration/IndexSettings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include <functional>

#include "frame/Session.h"
#include "frame/SystemSettings.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/registration/RegistrationSettings.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::IndexSettings;

QString SettingsFile(const lx::platform::TestRoots& roots) { return roots.data() + QStringLiteral("/LXBASEGYO/LXI/indexset.txt"); }

TEST(IndexSettings, ReadingTheFileSwitchesOnlyWhatItNames) {
  struct Case {
    const char* file;
    std::vector<int> on;
  } cases[] = {
      {"6,1\r\n", {6}},
      {"3,1,x\r\n6,1\r\n", {6}},            // three fields: ignored
      {"abc,1\r\n", {0}},                   // a code that is no number reads as 0
      {"25,1\r\n2,0\r\n7,1\r\n", {7}},      // a code outside 0..19 is ignored
      {"garbage\r\n", {}},                  // no valid line: everything off
      // Codes 0..11 on, 12..19 off (as the index builder wrote before it used these codes).
      {"0,1\r\n1,1\r\n2,1\r\n3,1\r\n4,1\r\n5,1\r\n6,1\r\n7,1\r\n8,1\r\n9,1\r\n10,1\r\n11,1\r\n12,0\r\n13,0\r\n"
       "14,0\r\n15,0\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    regtest::WriteBytes(SettingsFile(roots), c.file);
    IndexSettings s = IndexSettings::Standard();
    EXPECT_EQ(lx::store::ReadIndexSettings(s), 0);
    IndexSettings want;
    for (int code : c.on) want.on[static_cast<size_t>(code)] = true;
    EXPECT_EQ(s, want) << c.file;
  }
}

TEST(IndexSettings, WithoutAFileTheSwitchesStayAndSavingWritesTwentyLines) {
  lx::platform::TestRoots roots;
  IndexSettings s = IndexSettings::Standard();
  lx::store::ReadIndexSettings(s);
  EXPECT_EQ(s, IndexSettings::Standard());
  lx::frame::Session session;
  IndexSettings saved = s;
  ASSERT_EQ(lx::store::SaveIndexSettings(session, saved, s), 0);
  EXPECT_EQ(regtest::ReadBytes(SettingsFile(roots)),
            QByteArray("0,1\r\n1,1\r\n2,1\r\n3,1\r\n4,1\r\n5,1\r\n6,1\r\n7,1\r\n8,0\r\n9,1\r\n10,1\r\n11,1\r\n12,0\r\n"
                       "13,0\r\n14,0\r\n15,1\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n"));
  EXPECT_EQ(lx::store::IndexItemCaption(10), QStringLiteral("ISBN・JAN"));
  EXPECT_EQ(lx::store::IndexItemCaption(19), QStringLiteral("追加データ"));
}

TEST(IndexSettings, ASaveThatCannotBeWrittenSaysSo) {
  lx::platform::TestRoots roots;
  QDir().mkpath(SettingsFile(roots));  // a folder where the file should be
  lx::frame::Session session;
  IndexSettings saved = IndexSettings::Standard();
  IndexSettings now = saved;
  now.on[8] = true;
  EXPECT_EQ(lx::store::SaveIndexSettings(session, saved, now), -1);
  EXPECT_FALSE(saved.on[8]);
}

// Two terminals save their own changes at once: each switch one of them changed ends as that one left it,
// the other switches as the file had them.
TEST(IndexSettings, TwoTerminalsSavingAtOnceKeepEachOthersChanges) {
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  constexpr int kRounds = 20;
  const int items[2] = {lx::store::kIndexPublisher, lx::store::kIndexNote};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      lx::frame::Session s;
      s.lockMode = 1;
      s.lockWait = 30;
      s.terminalNumber = c + 1;
      IndexSettings saved = IndexSettings::Standard();
      lx::store::ReadIndexSettings(saved);
      IndexSettings now = saved;
      int ok = 0;
      for (int i = 0; i < kRounds; ++i) {
        now.on[static_cast<size_t>(items[c])] = i % 2 == 1;  // the last round leaves the switch on
        ok += lx::store::SaveIndexSettings(s, saved, now) == 0;
      }
      _exit(ok == kRounds ? 0 : 1);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IndexSettings read;
  ASSERT_EQ(lx::store::ReadIndexSettings(read), 0);
  IndexSettings expected = IndexSettings::Standard();
  expected.on[static_cast<size_t>(items[0])] = true;
  expected.on[static_cast<size_t>(items[1])] = true;
  EXPECT_EQ(read, expected);
}

// A lock is a lease: a settings save on PC 1 whose share stalls after it wrote its new copy, for longer than
// the take-over age, loses its lock to PC 2, which saves its own change. PC 1, going on, finds its lock lost
// before its rename: the index switches write nothing (answered as a lock refused), the web options take the
// lock again and write their lines beside PC 2's; PC 2's change is kept either way.
TEST(SettingsSavesOnTwoPcs, ASaveStalledPastTheTakeOverAgeKeepsTheOtherPcsChange) {
  lx::platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QString allOff;
  for (int code = 0; code < lx::store::kIndexItemCount; ++code) allOff += QString::number(code) + ",0\r\n";
  const auto switchOn = [](int code) {
    IndexSettings saved = IndexSettings::Standard();
    lx::store::ReadIndexSettings(saved);
    IndexSettings now = saved;
    now.on[static_cast<size_t>(code)] = true;
    return [saved, now](lx::frame::Session& s) mutable { return lx::store::SaveIndexSettings(s, saved, now); };
  };
  struct Case {
    const char* name;
    const char* file;
    QByteArray before;
    std::function<int(lx::frame::Session&)> pc1, pc2;
    int pc1Answer;
    QStringList after, notAfter;
  } cases[] = {
      {"index switches", "indexset.txt", allOff.toLatin1(), {}, {}, -999, {"\r\n5,1\r\n", "\r\n3,0\r\n"}, {"3,1"}},
      {"web options", "lsysenv.txt", "1,0,\r\n3,2,30,\r\n6,2,\r\n7,0,\r\n",
       [](lx::frame::Session& s) {
         lx::store::RegistrationSettings p;
         p.webSearchDepth = 3;
         return lx::store::SaveSystemSettingsWebOptions(s, p);
       },
       [](lx::frame::Session& s) { return lx::frame::RewriteSystemRecord(s, 7, QStringLiteral("1,")); }, 0,
       {"\r\n6,3\r\n", "\r\n7,1,\r\n"}, {}},
  };
  const QString lxi = share.back() + QStringLiteral("/LXBASEGYO/LXI");
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    regtest::WriteBytes(lxi + QLatin1Char('/') + QLatin1String(c.file), c.before);
    if (!c.pc1) {
      c.pc1 = [&](lx::frame::Session& s) { return switchOn(3)(s); };
      c.pc2 = [&](lx::frame::Session& s) { return switchOn(5)(s); };
    }
    lx::frame::Session s;
    s.lockMode = 2;
    s.lockWait = 30;
    const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
        lxi,
        [&] {
          s.terminalNumber = 1;
          return c.pc1(s);
        },
        [&] {
          s.terminalNumber = 2;
          EXPECT_EQ(c.pc2(s), 0);  // after the take-over age
        });
    share.BecomePc(1);
    EXPECT_EQ(pc1, c.pc1Answer);
    const QByteArray after = regtest::ReadBytes(lxi + QLatin1Char('/') + QLatin1String(c.file));
    for (const QString& part : c.after) EXPECT_TRUE(after.contains(part.toLatin1())) << part.toStdString() << after.constData();
    for (const QString& part : c.notAfter) EXPECT_FALSE(after.contains(part.toLatin1())) << part.toStdString();
  }
}

}  // namespace

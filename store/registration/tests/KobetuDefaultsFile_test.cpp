/*
 * Checks that saving lines to a numbered defaults file replaces those with the same tag and keeps
 * the rest, first from one process, then with a second program saving to the same file. Both tests
 * compare the whole decoded text, so a lost line or a changed order fails as well. The second test
 * needs the helper program in the folder that LX_TEST_BIN_DIR names.
 */
#include "platform/TestNeeds.h"
#include "store/registration/KobetuDefaultsFile.h"

#include <QProcess>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

class KobetuDefaultsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockWait = 20;
    session.lockMode = 3;
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/LXI"));
  }
  QString File(int n) const { return roots.data() + QStringLiteral("/LXBASEGYO/LXI/個別館%1.csv").arg(n); }
  QString Text(int n) const { return lx::platform::FromCp932(regtest::ReadBytes(File(n))); }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

TEST_F(KobetuDefaultsFile, OnlyTheWritersOwnTagsChange) {
  regtest::WriteBytes(File(1), lx::platform::ToCp932(QStringLiteral(
                                   "$w,10\r\n$b,913\r\n$u,2024/4/1\r\n# a note\r\n$h,棚番\r\n")));
  ASSERT_EQ(lx::store::RewriteKobetuDefaults(session, 1, {QStringLiteral("$u,2025/4/1"), QStringLiteral("$w,5"),
                                                          QStringLiteral("$M,3:みどり書店")}),
            0);
  // A known tag is replaced where it stands, whatever the order of the given lines: $w stays first
  // though $u was passed before it. $M had no line, so it goes to the end.
  EXPECT_EQ(Text(1), QStringLiteral("$w,5\r\n$b,913\r\n$u,2025/4/1\r\n# a note\r\n$h,棚番\r\n$M,3:みどり書店\r\n"));
  // A missing file is made with the given lines; the other files are not touched.
  ASSERT_EQ(lx::store::RewriteKobetuDefaults(session, 2, {QStringLiteral("$x,1:表示")}), 0);
  EXPECT_EQ(Text(2), QStringLiteral("$x,1:表示\r\n"));
  EXPECT_FALSE(QFile::exists(File(3)));
  QStringList lines;
  EXPECT_EQ(lx::store::ReadKobetuDefaults(3, lines), -1);
  // QDir::Files passes over subfolders, so what fails here is a file left behind, such as a
  // lock's.
  EXPECT_EQ(QDir(roots.data() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

TEST_F(KobetuDefaultsFile, TwoProgramsSavingAtOnceKeepEachOthersTags) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  // Both tags are there from the start, which fixes their order for the exact comparison at the
  // end, whichever program saves first.
  regtest::WriteBytes(File(1), "$u,0\r\n$M,0\r\n");
  QProcess other;
  other.start(helper, {QStringLiteral("kobetu"), QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("40")});
  ASSERT_TRUE(other.waitForStarted(5000));
  for (int i = 1; i <= 40; ++i)
    ASSERT_EQ(lx::store::RewriteKobetuDefaults(session, 1, {QStringLiteral("$M,%1").arg(i)}), 0);
  // The helper may still be saving when this loop ends, so the file is read only after it has
  // exited.
  ASSERT_TRUE(other.waitForFinished(60000));
  EXPECT_EQ(other.readAllStandardOutput().trimmed(), "0");
  EXPECT_EQ(Text(1), QStringLiteral("$u,40\r\n$M,40\r\n"));
}

}  // namespace

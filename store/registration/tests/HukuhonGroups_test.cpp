/*
 * Keeps the copies of one title together as a numbered group in two text files: HUKUBASEn.txt
 * describes the title, and HUKUn.txt has five header lines, a to e, followed by one line per copy.
 * A window loads the group, gets a free copy number, adds its member line and saves. Saving works
 * on the file as it is at that moment, since other terminals may have written to it after the
 * load, and it does so under a lock. The last two tests set real processes against each other to
 * check this.
 */
#include "platform/TestNeeds.h"
#include "store/registration/HukuhonGroups.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <unistd.h>

#include "frame/HaitaLockSet.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/registration/tests/TestFiles.h"

namespace {

// Gives each test fresh roots, a session and a fixed clock. The clock is set through a free
// function and would outlast the test, so TearDown clears it.
class HukuhonGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    session.terminalNumber = 1;
    session.lockWait = 1;
    session.lockMode = 1;
    // Locks are files in this folder, which is why it is made up front; the test with four
    // terminals expects it to be empty again at the end.
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  }
  void TearDown() override { lx::platform::ClearTestClock(); }
  // Covers the usual place under LXBASEDAT only; the test with moved lending folders spells out
  // its own paths.
  QString File(const QString& name) const { return roots.data() + QStringLiteral("/LXBASEDAT/hukuhon/") + name; }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

TEST_F(HukuhonGroups, GroupListAndTheNextFreeGroupNumber) {
  QString path;
  EXPECT_EQ(lx::store::ShowHukubaseName(&path), 1);
  // The lower-case name counts as group 2. HUKUBASE04 adds no second 4, and HUKU3 is a member
  // file, so 3 stays free and is the number offered next.
  for (const char* name : {"HUKUBASE1.txt", "hukubase2.txt", "HUKUBASE4.txt", "HUKUBASE04.txt", "HUKU3.txt"})
    regtest::WriteBytes(File(QString::fromLatin1(name)), "0,1\r\n");
  EXPECT_EQ(lx::store::ListHukubaseGroups(), (QList<int>{1, 2, 4}));
  EXPECT_EQ(lx::store::ShowHukubaseName(&path), 3);
  EXPECT_EQ(path, QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKUBASE3.txt"));
}

TEST_F(HukuhonGroups, FreeCopyNumbers) {
  // Copies 1, 2 and 4 are in use and the line with copy 0 occupies no number, so 3 is the lowest
  // one free. The 9 lines loaded are 5 of header and 4 of members.
  regtest::WriteBytes(File(QStringLiteral("HUKU5.txt")),
                      "a,5\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,10,0,9,1,0,0\r\n2,11,0,10,1,0,0\r\n4,12,0,11,1,0,0\r\n"
                      "0,13,0,12,1,0,0\r\n");
  QStringList lines;
  QString path;
  EXPECT_EQ(lx::store::LoadHukuhonGroup(5, &lines, &path), 3);
  EXPECT_EQ(lines.size(), 9);
  EXPECT_EQ(path, QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU5.txt"));
  EXPECT_EQ(lx::store::LoadHukuhonGroup(6, &lines, &path), lx::store::kHukuGroupMissing);
  QStringList full;
  // With copies 1 to 100 all in use there is no number left to give, which is reported as 0.
  for (int c = 1; c <= 100; ++c) full << QStringLiteral("%1,%2,0,0,1,0,0").arg(c).arg(c + 100);
  EXPECT_EQ(lx::store::FreeHukuCopyNumber(full), 0);
}

TEST_F(HukuhonGroups, GroupFilesFollowTheLendingFoldersWhenTheyHaveMoved) {
  // Once the lending folders lie under \LXBASEGYO, the counter reads the groups there: so does registration.
  regtest::WriteBytes(roots.data() + QStringLiteral("/LXBASEGYO/kasi_dir_idou.txt"), "1\r\n");
  regtest::WriteBytes(roots.data() + QStringLiteral("/LXBASEGYO/hukuhon/HUKU7.txt"), "a,7\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n");
  QStringList lines;
  QString path;
  // The file has its header but no member yet, so the first copy number is offered.
  EXPECT_EQ(lx::store::LoadHukuhonGroup(7, &lines, &path), 1);
  EXPECT_EQ(path, QStringLiteral("\\LXBASEGYO\\hukuhon\\HUKU7.txt"));
  EXPECT_EQ(lx::store::HukubasePath(7), QStringLiteral("\\LXBASEGYO\\hukuhon\\HUKUBASE7.txt"));
}

TEST_F(HukuhonGroups, RemoveDeletesTheMaterialsLinesOnlyAndReportsTheReservationMark) {
  // Both lines of copy 2 with material 12 must go. The third begins with the same characters but
  // belongs to material 123, so the fields have to be compared whole.
  regtest::WriteBytes(File(QStringLiteral("HUKU5.txt")),
                      "a,5\r\nb,0\r\nc,0\r\nd,1\r\ne,0\r\n2,12,0,9,1,0,0\r\n2,12,0,9,1,1,0\r\n2,123,0,10,1,0,0\r\n");
  EXPECT_EQ(lx::store::RemoveFromHukuhonGroup(session, QStringLiteral("5"), QStringLiteral("2"), 12), 2);
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU5.txt"))),
            QByteArray("a,5\r\nb,0\r\nc,0\r\nd,1\r\ne,0\r\n2,123,0,10,1,0,0\r\n"));
  EXPECT_EQ(lx::store::RemoveFromHukuhonGroup(session, QStringLiteral("5"), QStringLiteral("2"), 12), 0);
  EXPECT_EQ(lx::store::RemoveFromHukuhonGroup(session, QStringLiteral("6"), QStringLiteral("2"), 12), -1);
  // A group text that is no number gets the same -1 as a group without a file.
  EXPECT_EQ(lx::store::RemoveFromHukuhonGroup(session, QStringLiteral("..\\x"), QStringLiteral("2"), 12), -1);
}

TEST_F(HukuhonGroups, SavingANewGroupAndAMemberLineMergesWithTheFileAsItIsNow) {
  lx::store::HukuhonSave save;
  save.baseLines = lx::store::NewHukubaseLines(1, QStringLiteral("978-4-8340-0082-9"), QStringLiteral("20123456"),
                                               QStringLiteral("はらぺこあおむし"), QStringLiteral("E"));
  save.basePath = lx::store::HukubasePath(1);
  save.memberLines = lx::store::NewHukuhonHeaderLines(1);
  save.memberPath = lx::store::HukuhonPath(1);
  // The four arguments become the first four fields, copy number and material number leading; a
  // new line then ends in 1,0,0.
  save.memberLine = lx::store::HukuhonMemberLine(1, 1001, 1, 0);
  save.copyText = QStringLiteral("1");
  ASSERT_EQ(lx::store::SaveHukuhonFiles(session, save), lx::store::kHukuSaved);
  // はらぺこあおむし in CP932.
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKUBASE1.txt"))),
            QByteArray("0,1\r\n1,978-4-8340-0082-9\r\n2,20123456\r\n3,\x82\xcd\x82\xe7\x82\xd8\x82\xb1\x82\xa0\x82"
                       "\xa8\x82\xde\x82\xb5\r\n4,E\r\n"));
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU1.txt"))),
            QByteArray("a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1001,1,0,1,0,0\r\n"));

  // A second copy: the window loaded the group before the counter lent copy 1 (its flags changed).
  lx::store::HukuhonSave second;
  // Loading before the file is rewritten below leaves the window with outdated lines. The save
  // must keep the file's c,1 and the changed flags of copy 1, and add only its own line.
  lx::store::LoadHukuhonGroup(1, &second.memberLines, &second.memberPath);
  regtest::WriteBytes(File(QStringLiteral("HUKU1.txt")), "a,1\r\nb,0\r\nc,1\r\nd,0\r\ne,0\r\n1,1001,1,0,1,1,0\r\n");
  second.memberLine = lx::store::HukuhonMemberLine(2, 1002, 1, 1);
  second.copyText = QStringLiteral("2");
  ASSERT_EQ(lx::store::SaveHukuhonFiles(session, second), lx::store::kHukuSaved);
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU1.txt"))),
            QByteArray("a,1\r\nb,0\r\nc,1\r\nd,0\r\ne,0\r\n1,1001,1,0,1,1,0\r\n2,1002,1,1,1,0,0\r\n"));
  // Registering copy 2 again replaces its line.
  second.memberLine = lx::store::HukuhonMemberLine(2, 1002, 1, 5);
  ASSERT_EQ(lx::store::SaveHukuhonFiles(session, second), lx::store::kHukuSaved);
  EXPECT_TRUE(regtest::ReadBytes(File(QStringLiteral("HUKU1.txt"))).endsWith("1,1,0\r\n2,1002,1,5,1,0,0\r\n"));

  // Another terminal took group 1 for another title meanwhile: nothing of this group is written.
  save.baseLines[3] = QStringLiteral("3,ぐりとぐら");
  save.memberLine = lx::store::HukuhonMemberLine(1, 2000, 2, 0);
  const QByteArray members = regtest::ReadBytes(File(QStringLiteral("HUKU1.txt")));
  EXPECT_EQ(lx::store::SaveHukuhonFiles(session, save), lx::store::kHukuGroupTaken);
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU1.txt"))), members);
}

TEST_F(HukuhonGroups, ACopyNumberTakenMeanwhileIsNotOverwritten) {
  // The window loaded group 2 with copy 1 and offers copy 2; another terminal registers its copy 2 first.
  regtest::WriteBytes(File(QStringLiteral("HUKU2.txt")), "a,2\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1001,0,1,1,0,0\r\n");
  lx::store::HukuhonSave save;
  ASSERT_EQ(lx::store::LoadHukuhonGroup(2, &save.memberLines, &save.memberPath), 2);
  regtest::WriteBytes(File(QStringLiteral("HUKU2.txt")),
                      "a,2\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1001,0,1,1,0,0\r\n2,1002,0,2,1,1,0\r\n");
  // Asks for copy 2 although material 1002 has it by now. The save moves on to the next free
  // number, 3, and hands it back through written, so callers must use that value and not the one
  // they offered.
  save.memberLine = lx::store::HukuhonMemberLine(2, 1003, 0, 3);
  save.copyText = QStringLiteral("2");
  int written = 0;
  ASSERT_EQ(lx::store::SaveHukuhonFiles(session, save, &written), lx::store::kHukuSaved);
  EXPECT_EQ(written, 3);
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU2.txt"))),
            QByteArray("a,2\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1001,0,1,1,0,0\r\n2,1002,0,2,1,1,0\r\n3,1003,0,3,1,0,0\r\n"));
  // The same material and copy registered again replaces its own line only.
  save.memberLine = lx::store::HukuhonMemberLine(3, 1003, 0, 9);
  ASSERT_EQ(lx::store::SaveHukuhonFiles(session, save, &written), lx::store::kHukuSaved);
  EXPECT_EQ(written, 3);
  EXPECT_TRUE(regtest::ReadBytes(File(QStringLiteral("HUKU2.txt"))).endsWith("2,1002,0,2,1,1,0\r\n3,1003,0,9,1,0,0\r\n"));
  // A full group cannot take the copy.
  QByteArray full("a,2\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n");
  for (int c = 1; c <= 100; ++c) full += QStringLiteral("%1,%2,0,0,1,0,0\r\n").arg(c).arg(c + 100).toLatin1();
  regtest::WriteBytes(File(QStringLiteral("HUKU2.txt")), full);
  // Copy 2 belongs to material 102 here, and 1 to 100 are all in use, so material 5000 gets no
  // number and the file stays byte for byte the same.
  save.memberLine = lx::store::HukuhonMemberLine(2, 5000, 0, 9);
  EXPECT_EQ(lx::store::SaveHukuhonFiles(session, save, &written), lx::store::kHukuNoFreeCopy);
  EXPECT_EQ(regtest::ReadBytes(File(QStringLiteral("HUKU2.txt"))), full);
}

TEST_F(HukuhonGroups, FourTerminalsRegisteringCopiesOfOneGroupAtOnceKeepEveryLine) {
  // Each terminal is a process of its own, so the group is shared through files alone, as between
  // real terminals.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  regtest::WriteBytes(File(QStringLiteral("HUKU4.txt")), "a,4\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,3000,0,0,1,0,0\r\n");
  const QString go = roots.base() + QStringLiteral("/go");
  std::vector<std::unique_ptr<QProcess>> helpers;
  for (int m = 3001; m <= 3004; ++m) {
    helpers.push_back(std::make_unique<QProcess>());
    helpers.back()->start(helper, {QStringLiteral("huku"), QStringLiteral("4"), QString::number(m), go});
    ASSERT_TRUE(helpers.back()->waitForStarted(5000));
  }
  // Written only after all four helpers have started, so that none is finished before the others
  // exist.
  regtest::WriteBytes(go, "go");
  std::set<int> copies;
  for (auto& p : helpers) {
    ASSERT_TRUE(p->waitForFinished(60000));
    copies.insert(p->readAllStandardOutput().trimmed().toInt());
  }
  // Each helper prints the copy number it got. Two equal numbers would collapse in the set, so
  // four different ones prove that no copy was given out twice.
  EXPECT_EQ(copies, (std::set<int>{2, 3, 4, 5}));
  QStringList lines;
  QString path;
  ASSERT_EQ(lx::store::LoadHukuhonGroup(4, &lines, &path), 6);
  // The commas on both sides match the material number as a whole field; exactly one hit each
  // means that no line was lost or doubled.
  for (int m = 3000; m <= 3004; ++m)
    EXPECT_EQ(lines.filter(QStringLiteral(",%1,").arg(m)).size(), 1) << m << " " << lines.join('|').toStdString();
  EXPECT_EQ(QDir(roots.data() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

// A registration's save of a copy into its group on PC 1, under the member file's lock held with the
// registration's others, whose share stalls as the save begins, past the take-over age, while PC 2 takes the
// lock over and saves another copy: PC 1 writes nothing (as a lock refused) and the member file keeps PC 2's
// bytes.
TEST(HukuhonGroupsOnTwoPcs, ASaveStalledPastTheTakeOverAgeKeepsTheOtherPcsFile) {
  lx::platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  const QString members = share.back() + QStringLiteral("/LXBASEDAT/hukuhon/HUKU1.txt");
  regtest::WriteBytes(members, "a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,300,0,0,1,0,0\r\n");
  lx::frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  const auto save = [&](int material, int terminal) {
    s.terminalNumber = terminal;
    lx::store::HukuhonSave h;
    lx::store::LoadHukuhonGroup(1, &h.memberLines, &h.memberPath);
    h.memberLine = lx::store::HukuhonMemberLine(2, material, 0, material % 100);
    h.copyText = QStringLiteral("2");
    return lx::store::SaveHukuhonFiles(s, h);
  };
  // The child plays PC 1 and the parent PC 2; separate processes are needed because one has to
  // stand still while the other works.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    s.terminalNumber = 1;
    lx::frame::HaitaLockSet set(s, {lx::store::kHukuLockName});
    // _exit ends the child without running the parent's test code or destructors a second time; 99
    // marks a lock that could not be taken.
    if (!set.Take(lx::store::kHukuLockName, lx::frame::kLockSettings)) _exit(99);
    lx::platform::TwoPcShare::StandStill();
    share.EndWith(save(401, 1));
  }
  ASSERT_TRUE(share.StallOnceStill(child, 1));
  share.BecomePc(2);
  EXPECT_EQ(save(402, 2), lx::store::kHukuSaved);  // after the take-over age
  // Read before PC 1 is released, so that a late write from it would show as a difference.
  const QByteArray other = regtest::ReadBytes(members);
  // Lets PC 1 go on. Its lock has passed to PC 2 by now, so its save must answer as if the lock
  // had been refused.
  share.Stall(1, false);
  EXPECT_EQ(share.AnswerOf(child), lx::store::kHukuLockRefused);
  EXPECT_EQ(regtest::ReadBytes(members), other);
  EXPECT_TRUE(other.contains("\r\n2,402,0,2,1,0,0\r\n")) << other.constData();
}

}  // namespace

// What the next start does with the locks and the index files of a writer that was killed.
#include "platform/TestNeeds.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "frame/LockFolder.h"
#include "frame/ProgramStart.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/collection/IndexWordFile.h"

namespace {

using lx::index::IndexFileKey;

using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

QString Native(const QString& suitePath) { return lx::platform::MapPath(suitePath); }
QString LockFile(const QString& name) { return Native(lx::frame::HaitaLockPath(name)); }

TEST(IndexFileRepair, APartialLastLineIsCutBackToTheLastWholeLine) {
  lx::platform::TestRoots roots;
  const QString file = roots.data() + QStringLiteral("/f");
  struct Case {
    QByteArray before;
    QByteArray after;
    int result;
    bool kept;
  } cases[] = {
      {"1,ab,1\r\n2,ab,1\r\n", "1,ab,1\r\n2,ab,1\r\n", 0, true},  // whole
      {"1,ab,1\r\n2,a", "1,ab,1\r\n", 1, true},                    // cut inside the next line
      {"1,ab,1\r\n2,ab,1\r", "1,ab,1\r\n2,ab,1\r\n", 1, true},     // only the LF missing: the line is whole
      {"1,a", "", 1, false},                                        // the first line cut: nothing whole is left
      {"", "", 1, false},                                           // a new file the writer never wrote to
      {"1,ab,1\r\n" + QByteArray(9000, 'x'), "1,ab,1\r\n", 1, true},  // a cut line longer than a read block
  };
  for (const Case& c : cases) {
    WriteRaw(file, c.before);
    EXPECT_EQ(lx::index::RepairIndexWordFileTail(file), c.result) << c.before.left(40).toStdString();
    EXPECT_EQ(QFile::exists(file), c.kept) << c.before.left(40).toStdString();
    if (c.kept) {
      EXPECT_EQ(ReadRaw(file), c.after) << c.before.left(40).toStdString();
    }
  }
  EXPECT_EQ(lx::index::RepairIndexWordFileTail(roots.data() + QStringLiteral("/missing")), 0);
  EXPECT_FALSE(QFile::exists(roots.data() + QStringLiteral("/missing")));
}

TEST(IndexFileRepair, ALockNameStandsForEveryFolderItsDigitsCanName) {
  lx::platform::TestRoots roots;
  // "index570" is \57\0 or \5\70; "index5128" only \51\28 (128 is no folder number).
  for (const char* path : {"/LXBASEIDX/57/0/55", "/LXBASEIDX/57/0/56", "/LXBASEIDX/5/70/1", "/LXBASEIDX/51/28/3",
                           "/LXBASEIDX/512/8/3"})
    WriteRaw(roots.data() + QString::fromLatin1(path), "1,x1,1\r\n2,x");
  EXPECT_EQ(lx::index::RepairIndexLockFolders(QStringLiteral("index570")), 3);
  EXPECT_EQ(ReadRaw(roots.data() + QStringLiteral("/LXBASEIDX/5/70/1")), QByteArray("1,x1,1\r\n"));
  EXPECT_EQ(lx::index::RepairIndexLockFolders(QStringLiteral("index5128")), 1);
  EXPECT_EQ(ReadRaw(roots.data() + QStringLiteral("/LXBASEIDX/512/8/3")), QByteArray("1,x1,1\r\n2,x"));
  EXPECT_EQ(lx::index::RepairIndexLockFolders(QStringLiteral("ebase")), 0);
}

class KilledWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_COMPUTER_NAME", "pc1");
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/KIDOU"));
    WriteRaw(roots.data() + QStringLiteral("/LXBASEGYO/LXI/lsysenv.txt"), "3,3,1,\r\n");
    WriteRaw(roots.local() + QStringLiteral("/LX4LENV/ltanmatu.txt"), "0,1\r\n");
    info.code = 101;
    info.fileName = QStringLiteral("lx4ztouroku");
    info.buildText = "Bld.458 2016/09/10";
    info.startEvent = 5;
    info.endEvent = 16;
  }
  void TearDown() override {
    for (QProcess* p : {&dead, &live}) {
      p->kill();
      p->waitForFinished(5000);
    }
    qunsetenv("LX_COMPUTER_NAME");
  }
  QString Helper() const { return qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper"); }
  // Starts the helper holding ZN<material> and index<a><b>, and waits until it holds them.
  void Hold(QProcess& p, const QStringList& args) {
    const QString ready = roots.base() + QStringLiteral("/ready") + args[0];
    p.start(Helper(), QStringList{QStringLiteral("hold")} + args.mid(0, 3) + QStringList{ready} + args.mid(3));
    ASSERT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 3000 && !QFile::exists(ready); ++i) QThread::msleep(10);
    ASSERT_EQ(ReadRaw(ready), QByteArray("0"));
  }
  QStringList LogLines() const {
    QStringList lines;
    const QDir logs(roots.data() + QStringLiteral("/LXBASEGYO/LXLGS"));
    for (const QString& name : logs.entryList(QDir::Files))
      lines += lx::platform::FromCp932(ReadRaw(logs.filePath(name))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
  }

  lx::platform::TestRoots roots;
  lx::frame::ProgramInfo info;
  lx::frame::Session session;
  QProcess dead;
  QProcess live;
};

TEST_F(KilledWriterTest, TheNextStartReleasesTheKilledWritersLocksAndCutsItsHalfLineButKeepsLiveOnes) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "store_collection_helper not built beside the tests");
  const QString indexFile = Native(QStringLiteral("\\LXBASEIDX\\97\\0\\98"));  // the words "ab..."
  WriteRaw(indexFile, "4,ab,1\r\n");
  Hold(dead, {QStringLiteral("42"), QStringLiteral("97"), QStringLiteral("0"), QStringLiteral("98")});
  Hold(live, {QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("126")});
  // Locks of another PC: never known to be gone, whatever their process number.
  const QByteArray otherPc = "3\r\npc9\r\n" + QByteArray::number(dead.processId()) + "\r\n2026/12/28 08:00:00\r\n";
  WriteRaw(LockFile(QStringLiteral("ZN44")), otherPc);
  WriteRaw(LockFile(QStringLiteral("index10178")), otherPc);
  dead.kill();
  ASSERT_TRUE(dead.waitForFinished(10000));
  EXPECT_EQ(ReadRaw(indexFile), QByteArray("4,ab,1\r\n5,ab,1\r\n6,a"));
  EXPECT_EQ(QDir(QFileInfo(indexFile).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

  ASSERT_TRUE(lx::frame::StartProgramSession(session, info, QStringLiteral("書誌登録"), {},
                                             lx::index::RepairIndexLockFolders));

  EXPECT_FALSE(QFile::exists(LockFile(QStringLiteral("ZN42"))));
  EXPECT_FALSE(QFile::exists(LockFile(QStringLiteral("index970"))));
  for (const char* kept : {"ZN43", "index44126", "ZN44", "index10178"})
    EXPECT_TRUE(QFile::exists(LockFile(QString::fromLatin1(kept)))) << kept;
  EXPECT_EQ(ReadRaw(indexFile), QByteArray("4,ab,1\r\n5,ab,1\r\n"));
  EXPECT_EQ(QDir(QFileInfo(indexFile).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"98"});
  EXPECT_EQ(LogLines().filter(QStringLiteral("終了したプログラムの排他ファイル解除")).size(), 2);
  // Nothing the killed writer made is left in the lock folder, not even a private file.
  QStringList left = QDir(roots.data() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files | QDir::Hidden);
  left = left.filter(QStringLiteral("970")) + left.filter(QStringLiteral("ZN42"));
  EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();

  // The next registration on another terminal appends a whole line after the whole ones.
  lx::frame::Session other;
  other.terminalNumber = 3;
  other.lockMode = 3;
  other.lockWait = 1;
  IndexFileKey key{97, 0, 98};
  ASSERT_EQ(lx::index::WriteIndexFileWordsLocked(other, key, QStringLiteral("7"), {QStringLiteral("ab")},
                                                 lx::index::IndexWrite::NewNumber),
            lx::index::kIndexWritten);
  EXPECT_EQ(ReadRaw(indexFile), QByteArray("4,ab,1\r\n5,ab,1\r\n7,ab,1\r\n"));
}

// A writer killed on one PC and a program started on the other, both on one share: the start takes the dead
// writer's index lock over once the other PC has seen it stand unchanged past the take-over age (on its own
// steady clock, from a look of an earlier program of that PC), cuts its half line and removes its new copy
// and its private file in the lock folder, which have stood unchanged as long by the share's clock. A live
// writer's lock (refreshed) and private file of that PC stay, and so does the dead writer's record-edit lock,
// which only the operator takes over.
TEST(KilledOnAnotherPc, TheOtherPcsStartClearsWhatItLeftOnceItStoodPastTheTakeOverAge) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_collection_helper not built beside the tests");
  const QString back = share.back();
  const QString haita = back + QStringLiteral("/LXBASEGYO/HAITA/");
  QDir().mkpath(haita);
  QDir().mkpath(back + QStringLiteral("/LXBASEGYO/KIDOU"));
  WriteRaw(back + QStringLiteral("/LXBASEGYO/LXI/lsysenv.txt"), "3,3,1,\r\n");
  WriteRaw(share.local(2) + QStringLiteral("/LX4LENV/ltanmatu.txt"), "0,1\r\n");
  const QString indexFolder = back + QStringLiteral("/LXBASEIDX/97/0/");
  WriteRaw(indexFolder + QStringLiteral("98"), "4,ab,1\r\n");

  // PC 1: two writers, one killed in the middle of its index write, one that goes on.
  QProcess dead, live;
  const auto hold = [&](QProcess& p, QStringList args) {
    const QString ready = share.local(1) + QStringLiteral("/ready") + args[0];
    args.insert(3, ready);
    p.start(helper, QStringList{QStringLiteral("hold")} + args);
    if (!p.waitForStarted(10000)) return false;
    for (int i = 0; i < 3000 && !QFile::exists(ready); ++i) QThread::msleep(10);
    return ReadRaw(ready) == "0";
  };
  ASSERT_TRUE(hold(dead, {QStringLiteral("42"), QStringLiteral("97"), QStringLiteral("0"), QStringLiteral("98")}));
  ASSERT_TRUE(hold(live, {QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("126")}));
  const QString deadPrivate = haita + QStringLiteral(".school_H.txt.~new.PC1.%1.abc").arg(dead.processId());
  const QString livePrivate = haita + QStringLiteral(".school_H.txt.~new.PC1.%1.abc").arg(live.processId());
  WriteRaw(deadPrivate, "x");
  WriteRaw(livePrivate, "x");
  dead.kill();
  ASSERT_TRUE(dead.waitForFinished(10000));
  const QStringList copies = QDir(indexFolder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".~new."));
  ASSERT_EQ(copies.size(), 1);

  // What the dead writer left has stood past the take-over age; the live writer's is fresh.
  const QDateTime past = QDateTime::currentDateTime().addSecs(-lx::frame::kShortLockSeconds - 5);
  for (const QString& path : {haita + QStringLiteral("index970_H.txt"), haita + QStringLiteral("ZN42_H.txt"),
                              indexFolder + copies[0], deadPrivate}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
  }

  // An earlier program of PC 2 met the locks; PC 2's start comes after the take-over age.
  share.BecomePc(2);
  lx::frame::Session earlier;
  EXPECT_EQ(lx::frame::ClearDeadWritersLocks(earlier, {}), 0);
  QThread::msleep((lx::frame::kShortLockSeconds + 1) * 1000 + 200);
  WriteRaw(livePrivate, "xy");  // its live writer is still writing it
  lx::frame::ProgramInfo info;
  info.code = 101;
  info.fileName = QStringLiteral("lx4ztouroku");
  info.buildText = "Bld.458 2016/09/10";
  info.startEvent = 5;
  info.endEvent = 16;
  lx::frame::Session session;
  ASSERT_TRUE(lx::frame::StartProgramSession(session, info, QStringLiteral("書誌登録"), {},
                                             lx::index::RepairIndexLockFolders));
  live.kill();
  live.waitForFinished(10000);

  EXPECT_FALSE(QFile::exists(haita + QStringLiteral("index970_H.txt")));
  for (const char* kept : {"ZN42_H.txt", "ZN43_H.txt", "index44126_H.txt"})
    EXPECT_TRUE(QFile::exists(haita + QString::fromLatin1(kept))) << kept;
  EXPECT_EQ(ReadRaw(indexFolder + QStringLiteral("98")), QByteArray("4,ab,1\r\n5,ab,1\r\n"));
  EXPECT_EQ(QDir(indexFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"98"});
  EXPECT_FALSE(QFile::exists(deadPrivate));
  EXPECT_TRUE(QFile::exists(livePrivate));
}

}  // namespace

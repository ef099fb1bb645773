// The write-back of missing marks beside another terminal that corrects the same records at the same time (a
// second process): each side reads and rewrites a record under its lock, so every record ends with both changes.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "inventory/CheckWriteBack.h"
#include "inventory/tests/TenkenFixture.h"
#include "platform/TwoPcShare.h"

namespace lx::tenken {
namespace {

using testing::TenkenFixture;

class CheckWriteBackRace : public TenkenFixture {};

class CheckWriteBack : public TenkenFixture {};

// The items of a file go under its locks taken once for them: a file whose lock another terminal holds keeps
// its records and counts its items as failed, the other files are written, an item named twice is written
// once, one whose place now holds another item is left alone, and none of the writer's locks is left behind.
TEST_F(CheckWriteBack, WritesFileByFileAndLeavesAHeldFileAlone) {
  QList<Item> items;
  for (int n = 1; n <= 4; ++n) {
    const int f = n <= 2 ? 0 : 1, r = (n - 1) % 2;
    const QString v = QString::number(n);
    items.append({n, f, r, store::kStateRegistered, ",$T本" + v + ",$q1,$b913,$", 0, 0, ",$T本" + v + ",$v" + v + ",$"});
  }
  Build(items);
  const QString haita = Data("LXBASEGYO/HAITA/");
  PutFile(haita + store::BsyosiLockName(1) + "_H.txt", "7\r\n");
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 0;
  session.terminalNumber = 1;
  const RecordOutcome o = RecordCheckResults(
      session, {"1,0,0", "2,0,1", "1,0,0", "3,1,0", "4,1,1", "2,0,0"}, CheckStateMode::Missing, false);
  EXPECT_EQ(o.written, 2);
  EXPECT_EQ(o.unchanged, 1);
  EXPECT_EQ(o.moved, 1);
  EXPECT_EQ(o.failed, 2);
  QStringList basic0, basic1;
  ASSERT_EQ(store::ReadBsyosiFile(0, basic0), 0);
  ASSERT_EQ(store::ReadBsyosiFile(1, basic1), 0);
  EXPECT_EQ(basic0.value(0).count(QStringLiteral(",$U2")), 1);
  EXPECT_TRUE(basic0.value(1).contains(QStringLiteral(",$U2")));
  EXPECT_FALSE(basic1.value(0).contains(QStringLiteral(",$U2")));
  EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{store::BsyosiLockName(1) + "_H.txt"});
}

// The backup before a write-back copies each place file the list names once, however many texts it holds:
// 100,000 distinct texts (as a crafted medium gives) take well under a second, and "007" is file 7.
TEST_F(CheckWriteBack, BackupGathersThePlaceFilesOfALongListAtOnce) {
  Build({{1, 0, 0, store::kStateRegistered, ",$T本,$q1,$", 0, 0, ",$T本,$v1,$"},
         {2, 7, 0, store::kStateRegistered, ",$T本,$q1,$", 0, 0, ",$T本,$v2,$"}});
  QStringList list;
  for (int k = 0; k < 100000; ++k) list << QStringLiteral("%1,%2,0").arg(k + 1).arg(k);
  list << QStringLiteral("2,007,0");
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(BackupSyosiFiles(list, QStringLiteral("-x")), 0);
  EXPECT_LT(t.elapsed(), 1000);
  const QStringList copies = QDir(Data("LXBASEDAT/BKup/ZLDATA")).entryList(QDir::Files);
  EXPECT_EQ(copies, (QStringList{"LSYOSI0-x", "LSYOSI7-x"}));
  EXPECT_EQ(GetFile(Data("LXBASEDAT/BKup/ZBDATA/BSYOSI7-x")), GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI7")));
}

// On a share every open, read and write is a round trip: the write-back of items spread over one place file
// opens each file it changes once per take of its locks and reads the records it changes, no more (the slots
// and statistics records of a take in one read each); each of its four locks (the place file's two, the entry
// file's and the statistics') is looked at once more as it is let go, so only its holder's file is removed.
TEST_F(CheckWriteBack, OnAShareEachFileIsOpenedOncePerTakeAndEachRecordReadOnce) {
  constexpr int kItems = 40;
  QList<Item> items;
  QStringList entries;
  for (int x = 0; x < kItems; ++x) {
    const int n = 3 * x + 1, r = 3 * x;
    const QString v = QString::number(n);
    items.append({n, 0, r, store::kStateRegistered, ",$T本" + v + ",$q1,$b913,$", 0, 0, ",$T本" + v + ",$v" + v + ",$"});
    entries << QStringLiteral("%1,0,%2").arg(n).arg(r);
  }
  Build(items);
  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  platform::TwoPcShare share(200, roots.data());
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const auto trips = [&share] {
    QMap<QByteArray, qint64> out;
    QFile f(share.mount(1) + QStringLiteral("/.slowfs-count"));
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& line : f.readAll().split('\n'))
        if (const QList<QByteArray> w = line.split(' '); w.size() == 2) out.insert(w[0], w[1].toLongLong());
    return out;
  };
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 0;
  session.terminalNumber = 1;
  const QMap<QByteArray, qint64> before = trips();
  const RecordOutcome o = RecordCheckResults(session, entries, CheckStateMode::Missing, false);
  const QMap<QByteArray, qint64> after = trips();
  EXPECT_EQ(o.written, kItems);
  const qint64 opens = after.value("open") - before.value("open"), reads = after.value("read") - before.value("read");
  constexpr int kLockLooks = 4;
  EXPECT_LE(opens, 8 + kLockLooks) << "reads " << reads;
  EXPECT_LE(reads, 2 * kItems + 8 + kLockLooks) << "opens " << opens;
  QStringList basic;
  ASSERT_EQ(store::ReadBsyosiFile(0, basic), 0);
  EXPECT_EQ(basic.filter(QStringLiteral(",$U2")).size(), kItems);
}

TEST_F(CheckWriteBackRace, AWriteBackBesideARegistrationsRewriteOfTheSameRecordsLosesNeither) {
  constexpr int kItems = 300;
  QList<Item> items;
  QStringList entries;
  for (int n = 1; n <= kItems; ++n) {
    const QString v = QString::number(n);
    items.append({n, 0, n - 1, store::kStateRegistered, ",$T本" + v + ",$v" + v + ",$q1,$b913,$", 0, 0,
                  ",$T本" + v + ",$v" + v + ",$"});
    entries << QStringLiteral("%1,0,%2").arg(n).arg(n - 1);
  }
  Build(items);
  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 20;
  session.terminalNumber = 1;

  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess other;
  other.start(helper, {QStringLiteral("retouch"), QStringLiteral("0"), QString::number(kItems), go});
  ASSERT_TRUE(other.waitForStarted(5000));
  // The other terminal goes over the records again and again while the write-back runs, and stops at the end
  // of the pass in which it hears the write-back has finished.
  QFile(go).open(QIODevice::WriteOnly);
  const RecordOutcome o = RecordCheckResults(session, entries, CheckStateMode::Missing, false);
  QFile(go + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(other.waitForFinished(60000));
  const QStringList said = QString::fromLatin1(other.readAllStandardOutput()).split(QLatin1Char(' '));
  ASSERT_EQ(said.size(), 2);
  EXPECT_EQ(said[0].trimmed(), "0");
  const QString last = QStringLiteral("改%1").arg(said[1].trimmed().toInt(), 3, 10, QLatin1Char('0'));
  EXPECT_EQ(o.written, kItems) << o.failed << " failed, " << o.moved << " moved";

  QStringList basic, holding;
  ASSERT_EQ(store::ReadBsyosiFile(0, basic), 0);
  ASSERT_EQ(store::ReadLsyosiFile(0, holding), 0);
  int lost = 0;
  for (int r = 0; r < kItems; ++r) {
    const bool ok = basic.value(r).contains(QStringLiteral(",$U2")) && basic.value(r).contains(",$T" + last) &&
                    holding.value(r).contains(QStringLiteral(",$U2")) && holding.value(r).contains(",$b" + last);
    if (!ok && ++lost <= 3) ADD_FAILURE() << r << ": " << basic.value(r).toStdString() << " | " << holding.value(r).toStdString();
  }
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace lx::tenken

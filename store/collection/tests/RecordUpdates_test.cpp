// Records of one file changed together under one lock: the records between those changed, and those a change
// leaves, keep their bytes; a record named twice is changed twice; a record not there whole, a number of
// another file and a place out of range are refused one by one.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/Clock.h"
#include "platform/TwoPcShare.h"

#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordUpdates.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/tests/CollectionFixture.h"

namespace lx::store {
namespace {

class RecordUpdates : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 0;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  }
};

TEST_F(RecordUpdates, RecordsOfOneFileChangedTogetherLeaveTheOthersAsTheyWere) {
  for (int r = 0; r < 13; ++r) ASSERT_EQ(WriteBsyosiRecord(session, 3, r, QStringLiteral(",$v1,$T本%1,$").arg(r)), 0);
  const QByteArray before = Bytes("LXBASEDAT/ZBDATA/BSYOSI3");
  QList<int> seen;
  const QList<int> rc = UpdateSyosiRecordsUnits(session, RecordKind::Basic, 3, {5, 1, 2, 5, 12, 11, 1000, -1},
                                                [&](qsizetype i, QString& units) {
                                                  seen.append(int(i));
                                                  if (i == 5) return 7;  // left
                                                  units.replace(QStringLiteral(",$T"), QStringLiteral(",$U2,$T"));
                                                  return 0;
                                                });
  EXPECT_EQ(rc, (QList<int>{0, 0, 0, 0, 0, 7, -1, -1}));
  EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, 4, 5}));
  const QByteArray after = Bytes("LXBASEDAT/ZBDATA/BSYOSI3");
  ASSERT_EQ(after.size(), before.size());
  for (int r = 0; r < 1000; ++r) {
    QString units;
    ASSERT_EQ(ReadBsyosiRecord(3, r, units), 0);
    const int marks = r == 5 ? 2 : r == 1 || r == 2 || r == 12 ? 1 : 0;
    EXPECT_EQ(units.count(QStringLiteral(",$U2")), marks) << r;
    if (marks == 0) {
      EXPECT_EQ(after.mid(r * 4096, 4096), before.mid(r * 4096, 4096)) << r;
    }
  }

  // A file cut short: the record past its end is refused, the one inside written, the file not grown.
  Put("LXBASEDAT/ZLDATA/LSYOSI2", QByteArray(1024 * 3, '\0'));
  EXPECT_EQ(UpdateSyosiRecordsUnits(session, RecordKind::Holding, 2, {5, 1},
                                    [](qsizetype, QString& units) {
                                      units = QStringLiteral("0002/0001,$v1,$");
                                      return 0;
                                    }),
            (QList<int>{-4, 0}));
  EXPECT_EQ(Bytes("LXBASEDAT/ZLDATA/LSYOSI2").size(), 1024 * 3);
  // A file that is not there, and a lock another terminal holds.
  EXPECT_EQ(UpdateSyosiRecordsUnits(session, RecordKind::Holding, 4, {0}, [](qsizetype, QString&) { return 0; }),
            QList<int>{-1});
  ForeignLock("bsyosi3");
  EXPECT_EQ(UpdateSyosiRecordsUnits(session, RecordKind::Basic, 3, {0, 1000}, [](qsizetype, QString&) { return 0; }),
            (QList<int>{-999, -1}));
  EXPECT_EQ(Bytes("LXBASEDAT/ZBDATA/BSYOSI3"), after);
}

TEST_F(RecordUpdates, SlotsOfOneEntryFileAndStatisticsRecordsOfOnePlaceFile) {
  ZentorySlot s;
  ASSERT_EQ(ReadZentorySlot(3, s), 0);  // makes the entry files
  ASSERT_EQ(ReadZentorySlot(1003, s), 0);
  ZentoryWrite w;
  w.placeFile = 0;
  ASSERT_EQ(WriteZentorySlot(session, 3, w), 0);
  ASSERT_EQ(WriteZentorySlot(session, 1003, w), 0);
  const QList<int> zc = UpdateZentorySlotsIf(session, {3, 1003, 4, 9}, [](qsizetype i, ZentorySlot& slot) {
    slot.placeRecord = static_cast<qint16>(10 + i);
    return i != 3;
  });
  EXPECT_EQ(zc, (QList<int>{0, -1, 0, 1}));
  ASSERT_GE(ReadZentorySlot(3, s), 0);
  EXPECT_EQ(s.placeRecord, 10);
  ASSERT_GE(ReadZentorySlot(4, s), 0);
  EXPECT_EQ(s.placeRecord, 12);
  ASSERT_GE(ReadZentorySlot(9, s), 0);
  EXPECT_EQ(s.placeRecord, -1);
  ASSERT_GE(ReadZentorySlot(1003, s), 0);
  EXPECT_EQ(s.placeRecord, -1);

  ASSERT_EQ(WriteZtoukeiEntry(session, 0, 0, ZtoukeiRecord{}), 0);
  const QList<int> tc = UpdateZtoukeiRecordsIf(session, 0, {2, 0, 1}, [](qsizetype i, ZtoukeiRecord& z) {
    z.withdrawnCode = 2;
    return i != 2;
  });
  EXPECT_EQ(tc, (QList<int>{0, 0, 1}));
  const QByteArray t = Bytes("LXBASEDAT/ZTOUKEI/Ztoukei0");
  EXPECT_EQ(DecodeZtoukei(t.constData() + 2 * kZtoukeiRecordSize).withdrawnCode, 2);
  EXPECT_EQ(DecodeZtoukei(t.constData()).withdrawnCode, 2);
  EXPECT_EQ(DecodeZtoukei(t.constData() + kZtoukeiRecordSize).withdrawnCode, 0);
}

// A lock is a lease: changes worked out while this terminal stood still past it (another terminal took the
// lock over meanwhile) are not written, and the records keep their bytes.
TEST_F(RecordUpdates, ChangesAreNotWrittenUnderALockTakenOverMeanwhile) {
  for (int r = 0; r < 3; ++r) ASSERT_EQ(WriteBsyosiRecord(session, 3, r, QStringLiteral(",$v1,$T本%1,$").arg(r)), 0);
  const QByteArray before = Bytes("LXBASEDAT/ZBDATA/BSYOSI3");
  platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QList<int> rc = UpdateSyosiRecordsUnits(session, RecordKind::Basic, 3, {0, 2}, [&](qsizetype i, QString& units) {
    if (i == 0) {
      platform::SetTestClock(platform::Now().addSecs(frame::kLeaseMs / 1000 + 1));
      Put("LXBASEGYO/HAITA/bsyosi3_H.txt", "2\r\npc02\r\n4711\r\n2026/12/21 10:00:09\r\n");
    }
    units.replace(QStringLiteral(",$T"), QStringLiteral(",$U2,$T"));
    return 0;
  });
  platform::ClearTestClock();
  EXPECT_EQ(rc, (QList<int>{-999, -999}));
  EXPECT_EQ(Bytes("LXBASEDAT/ZBDATA/BSYOSI3"), before);
}

// The control record's correction, under a lock taken over while the correction was worked out, is refused
// as a lock refused and leaves the record; within the lease it is written.
TEST_F(RecordUpdates, TheControlRecordIsNotCorrectedUnderALockTakenOverMeanwhile) {
  platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:09\r\n";
  for (const bool takenOver : {true, false}) {
    SCOPED_TRACE(takenOver ? "taken over" : "within the lease");
    EbaseRecord out;
    ASSERT_EQ(UpdateEbase(session, [](EbaseRecord& e) { return e.lastMaterialNumber = 5, true; }, out), 0);
    const QByteArray before = Bytes("LXBASEDAT/Ebase");
    const int rc = UpdateEbase(
        session,
        [&](EbaseRecord& e) {
          platform::SetTestClock(platform::Now().addSecs(takenOver ? frame::kLeaseMs / 1000 + 1 : 1));
          if (takenOver) Put("LXBASEGYO/HAITA/ebase_H.txt", other);
          e.lastMaterialNumber = 9;
          return true;
        },
        out);
    EXPECT_EQ(rc, takenOver ? -3 : 0);
    EXPECT_EQ(Bytes("LXBASEDAT/Ebase") == before, takenOver);
    if (takenOver) EXPECT_EQ(Bytes("LXBASEGYO/HAITA/ebase_H.txt"), other);
    QFile::remove(Native("LXBASEGYO/HAITA/ebase_H.txt"));
  }
  platform::ClearTestClock();
}

// A record file this terminal may only read (here one marked unchangeable, which even an administrator cannot
// open for writing): a change the rule leaves answers as the rule says, one it makes is refused as a file that
// cannot be opened, for each kind of record, and nothing is written.
TEST_F(RecordUpdates, AFileThatMayOnlyBeReadIsReadAndLeftAsItWas) {
  ASSERT_EQ(WriteBsyosiRecord(session, 3, 0, QStringLiteral(",$v1,$T本,$")), 0);
  ZentorySlot slot;
  ASSERT_EQ(ReadZentorySlot(3, slot), 0);  // makes the entry file
  ASSERT_EQ(WriteZtoukeiEntry(session, 0, 0, ZtoukeiRecord{}), 0);
  const QStringList files{"LXBASEDAT/ZBDATA/BSYOSI3", "LXBASEDAT/ZENTORY/Zentory0", "LXBASEDAT/ZTOUKEI/Ztoukei0"};
  QList<QByteArray> before;
  const auto setFixed = [&](bool fixed) {
    for (const QString& f : files) {
      const int fd = ::open(QFile::encodeName(Native(f)).constData(), O_RDONLY);
      int flags = 0;
      bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
      flags = fixed ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      if (fd >= 0) ::close(fd);
      if (!ok) return false;
    }
    return true;
  };
  for (const QString& f : files) {
    ASSERT_FALSE(Bytes(f).isEmpty()) << qPrintable(f);
    before.append(Bytes(f));
  }
  const bool fixed = setFixed(true);
  if (!fixed) setFixed(false);
  LX_REQUIRE_OR_SKIP(fixed, "this file system cannot mark a file unchangeable here");
  const auto basic = [&](int decision) {
    return UpdateSyosiRecordsUnits(session, RecordKind::Basic, 3, {0}, [&](qsizetype, QString& units) {
      units += QStringLiteral("x");
      return decision;
    });
  };
  const QList<int> codes{basic(7).first(), basic(0).first(),
                         UpdateZentorySlotIf(session, 3, [](ZentorySlot&) { return false; }),
                         UpdateZentorySlotIf(session, 3, [](ZentorySlot& s) { return ++s.placeRecord, true; }),
                         UpdateZtoukeiRecordIf(session, 0, 0, [](ZtoukeiRecord&) { return false; }),
                         UpdateZtoukeiRecordIf(session, 0, 0, [](ZtoukeiRecord& z) { return z.withdrawnCode = 2, true; })};
  setFixed(false);
  EXPECT_EQ(codes, (QList<int>{7, -3, 1, -2, 1, -3}));
  for (qsizetype i = 0; i < files.size(); ++i) EXPECT_EQ(Bytes(files[i]), before[i]) << qPrintable(files[i]);
}

// A registration's control record write on PC 1, under the record's lock held with the registration's others,
// whose share stalls as the write begins, past the take-over age, while PC 2 takes the lock over and writes
// the record: PC 1 writes nothing (as a lock refused) and the record keeps PC 2's bytes.
TEST(ControlRecordOnTwoPcs, AWriteStalledPastTheTakeOverAgeKeepsTheOtherPcsRecord) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + "/LXBASEGYO/HAITA");
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  EbaseRecord out;
  ASSERT_EQ(WriteEbase(s, 300, 0, 2, false, out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    frame::HaitaLockSet set(s, {kEbaseLockName});
    if (!set.Take(kEbaseLockName, frame::kLockAutomatic)) _exit(99);
    platform::TwoPcShare::StandStill();
    share.EndWith(WriteEbase(s, 401, 0, 5, false, out));
  }
  ASSERT_TRUE(share.StallOnceStill(child, 1));
  share.BecomePc(2);
  s.terminalNumber = 2;
  EXPECT_EQ(WriteEbase(s, 500, 0, 9, false, out), 0);  // after the take-over age
  QFile ebase(share.back() + "/LXBASEDAT/Ebase");
  ASSERT_TRUE(ebase.open(QIODevice::ReadOnly));
  const QByteArray other = ebase.readAll();
  ebase.close();
  share.Stall(1, false);
  EXPECT_EQ(share.AnswerOf(child), -3);
  ASSERT_TRUE(ebase.open(QIODevice::ReadOnly));
  EXPECT_EQ(ebase.readAll(), other);
  EXPECT_EQ(DecodeEbase(other.constData()).lastMaterialNumber, 500);
}

}  // namespace
}  // namespace lx::store

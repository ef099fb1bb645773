// Records of one file changed together under one lock: the records between those changed, and those a change
// leaves, keep their bytes; a record named twice is changed twice; a record not there whole, a number of
// another file and a place out of range are refused one by one.
#include <gtest/gtest.h>

#include <QDir>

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

}  // namespace
}  // namespace lx::store

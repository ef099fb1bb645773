// Items returned to the unregistered state on a temporary data root: the blank records, the empty entry and
// the freed place byte for byte, the refusals that leave an item whole, files never created, and a clearing
// beside another terminal's registration in the same record files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/ItemClearing.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/tests/CollectionFixture.h"

namespace lx::store {
namespace {

using testing::Le16;
using testing::Le32;
using testing::Units;

class ItemClearingTest : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 3;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    // Place file 0 and entry file 0 of 1000 unused entries; items are registered by Register().
    Put("LXBASEDAT/ZENTORY/Zentory0", NewZentoryFile());
    Put("LXBASEDAT/SENTORY/Sentory0", NewSentoryFile());
    Put("LXBASEDAT/ZBDATA/BSYOSI0", NewBsyosiFile(0));
    Put("LXBASEDAT/ZLDATA/LSYOSI0", NewLsyosiFile(0));
  }
  void Register(int n, int f, int r) {
    ZentoryWrite w;
    w.placeFile = f;
    w.placeRecord = r;
    w.webPanelShown = true;
    w.webLevel = 20;
    ASSERT_EQ(WriteZentorySlot(session, n, w), 0);
    ASSERT_EQ(WriteSentorySlot(session, f, r, n), 0);
    ASSERT_EQ(WriteBsyosiRecord(session, f, r, QStringLiteral(",$v%1,$T1本%1,$$").arg(n)), 0);
    ASSERT_EQ(WriteLsyosiRecord(session, f, r, QStringLiteral(",$v%1,$M書店,$$").arg(n)), 0);
  }
  QByteArray Slot(int n) const { return Bytes("LXBASEDAT/ZENTORY/Zentory0").mid((n - 1) * 8, 8); }
  QByteArray PlaceSlot(int r) const { return Bytes("LXBASEDAT/SENTORY/Sentory0").mid(r * 4, 4); }
  QByteArray Basic(int r) const { return Bytes("LXBASEDAT/ZBDATA/BSYOSI0").mid(r * 4096, 4096); }
  QByteArray Holding(int r) const { return Bytes("LXBASEDAT/ZLDATA/LSYOSI0").mid(r * 1024, 1024); }
};

const QByteArray kEmptySlot("\xff\xff\xff\xff\0\0\0\0", 8);

TEST_F(ItemClearingTest, ItemsBecomeUnregisteredByteForByteAndNeighboursStay) {
  Register(5, 0, 3);
  Register(6, 0, 4);
  Register(7, 0, 5);
  const QByteArray neighbour = Basic(4);
  const QList<ItemClearing> out = ClearRegisteredItems(session, {{5, 0, 3}, {7, 0, 5}});
  ASSERT_EQ(out.size(), 2);
  for (const ItemClearing& c : out) {
    EXPECT_EQ(c.refused, 0);
    EXPECT_EQ(c.basic, 0);
    EXPECT_EQ(c.holding, 0);
    EXPECT_EQ(c.entry, 0);
    EXPECT_EQ(c.place, 0);
  }
  EXPECT_EQ(Basic(3), Units("0000/0003" + QString(2037, ' ') + "\r\n"));
  EXPECT_EQ(Holding(5), Units("0000/0005/" + QString(500, ' ') + "\r\n"));
  EXPECT_EQ(Slot(5), kEmptySlot);
  EXPECT_EQ(Slot(7), kEmptySlot);
  EXPECT_EQ(PlaceSlot(3), Le32(0));
  EXPECT_EQ(Basic(4), neighbour);
  EXPECT_EQ(Slot(6), Le16(0) + Le16(4) + QByteArray("\x01\x00\x14\x00", 4));
  EXPECT_EQ(PlaceSlot(4), Le32(6));
  // Cleared again (the row still marked): the same blank records, nothing refused.
  const ItemClearing again = ClearRegisteredItems(session, {{5, 0, 3}}).first();
  EXPECT_EQ(again.refused, 0);
  EXPECT_EQ(again.place, 0);
  EXPECT_EQ(Basic(3), Units("0000/0003" + QString(2037, ' ') + "\r\n"));
}

TEST_F(ItemClearingTest, RefusedItemsAreLeftWhole) {
  Register(5, 0, 3);
  Register(6, 0, 4);
  Register(8, 0, 9);
  const QByteArray basic3 = Basic(3), basic4 = Basic(4), basic9 = Basic(9);
  // 5 listed at (0, 4), which is 6's place now; 6 listed at (0, 3): its entry points at (0, 4).
  // 8 refused by the caller's check (a loan, say).
  const QList<ItemClearing> out = ClearRegisteredItems(session, {{5, 0, 4}, {6, 0, 3}, {8, 0, 9}, {9, 0, 10}},
                                                       [](qsizetype i) { return i == 2 ? -11 : 0; });
  EXPECT_EQ(out[0].refused, kClearEntryMoved);
  EXPECT_EQ(out[1].refused, kClearEntryMoved);
  EXPECT_EQ(out[2].refused, -11);
  EXPECT_EQ(out[3].refused, 0);  // never registered: its blank place is written again
  EXPECT_EQ(Basic(3), basic3);
  EXPECT_EQ(Basic(4), basic4);
  EXPECT_EQ(Basic(9), basic9);
  EXPECT_EQ(PlaceSlot(9), Le32(8));
  // A place that another number holds while the entry points nowhere.
  ASSERT_EQ(WriteSentorySlot(session, 0, 20, 77), 0);
  EXPECT_EQ(ClearRegisteredItems(session, {{10, 0, 20}}).first().refused, kClearPlaceTaken);
  EXPECT_EQ(PlaceSlot(20), Le32(77));
  EXPECT_EQ(ClearRegisteredItems(session, {{0, 0, 3}, {5, 1000, 3}}).first().refused, kClearBadItem);
}

// A long run keeps its locks fresh; once another terminal has one of them (taken over while this program
// stood still), the items after are left whole and that terminal's lock stays where it is.
TEST_F(ItemClearingTest, ARunStopsClearingOnceALockOfItIsAnotherTerminals) {
  Register(5, 0, 3);
  Register(6, 0, 4);
  const QString lock = Native("LXBASEGYO/HAITA/sentory0_H.txt");
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:00\r\n";
  const QByteArray basic = Basic(4);
  const QList<ItemClearing> out = ClearRegisteredItems(session, {{5, 0, 3}, {6, 0, 4}}, [&](qsizetype i) {
    if (i == 0) {
      QFile f(lock);
      if (f.open(QIODevice::WriteOnly)) f.write(other);
      f.close();
      QThread::msleep(frame::kLockRefreshMs + 500);  // the run's refresh finds it another's
    }
    return 0;
  });
  EXPECT_EQ(out[1].refused, kClearLockRefused);
  EXPECT_EQ(Basic(4), basic);
  EXPECT_EQ(PlaceSlot(4), Le32(6));
  QFile f(lock);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), other);
}

// A run that stood still past the take-over age between an item's checks and its writes (stopped, swapped
// out) goes on before its refresher has run again: the lock another terminal took over meanwhile is
// confirmed first, so neither that item nor the next is cleared.
TEST_F(ItemClearingTest, ARunThatStoodStillClearsNothingUnderALockTakenOverMeanwhile) {
  Register(5, 0, 3);
  Register(6, 0, 4);
  platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QString lock = Native("LXBASEGYO/HAITA/bsyosi0_H.txt");
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:12\r\n";
  const QByteArray basic3 = Basic(3), basic4 = Basic(4);
  const QList<ItemClearing> out = ClearRegisteredItems(session, {{5, 0, 3}, {6, 0, 4}}, [&](qsizetype i) {
    if (i == 0) {
      platform::Sleep((frame::kShortLockSeconds + 2) * 1000);  // the steady clock moves, no refresh runs
      QFile f(lock);
      if (f.open(QIODevice::WriteOnly)) f.write(other);
    }
    return 0;
  });
  platform::ClearTestClock();
  EXPECT_EQ(out[0].refused, kClearLockRefused);
  EXPECT_EQ(out[1].refused, kClearLockRefused);
  EXPECT_EQ(Basic(3), basic3);
  EXPECT_EQ(Basic(4), basic4);
  EXPECT_EQ(PlaceSlot(3), Le32(5));
  EXPECT_EQ(Slot(5).mid(2, 2), Le16(3));
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/bsyosi0_H.txt"), other);
}

TEST_F(ItemClearingTest, AHeldLockRefusesTheRunAndMissingFilesAreNotCreated) {
  Register(5, 0, 3);
  ForeignLock("lsyosi0");  // another terminal writes holding records of file 0
  session.lockWait = 1;
  platform::SetTestClock(QDateTime::currentDateTime());  // the lock waits pass on the test clock
  const QByteArray basic = Basic(3);
  EXPECT_EQ(ClearRegisteredItems(session, {{5, 0, 3}}).first().refused, kClearLockRefused);
  EXPECT_EQ(Basic(3), basic);
  EXPECT_EQ(PlaceSlot(3), Le32(5));
  platform::ClearTestClock();
  QFile::remove(Native("LXBASEGYO/HAITA/lsyosi0_H.txt"));

  // No holding file and no entry file 1: those writes fail, nothing is created, and the place of an entry
  // that could not be cleared stays reserved.
  QFile::remove(Native("LXBASEDAT/ZLDATA/LSYOSI0"));
  ASSERT_EQ(WriteSentorySlot(session, 0, 30, 1001), 0);
  const QList<ItemClearing> out = ClearRegisteredItems(session, {{5, 0, 3}, {1001, 0, 30}});
  EXPECT_EQ(out[0].basic, 0);
  EXPECT_EQ(out[0].holding, -1);
  EXPECT_EQ(out[0].entry, 0);
  EXPECT_EQ(out[0].place, 0);
  EXPECT_EQ(out[1].entry, -1);
  EXPECT_EQ(out[1].place, kClearPlaceKept);
  EXPECT_EQ(PlaceSlot(30), Le32(1001));
  EXPECT_FALSE(QFileInfo::exists(Native("LXBASEDAT/ZLDATA/LSYOSI0")));
  EXPECT_FALSE(QFileInfo::exists(Native("LXBASEDAT/ZENTORY/Zentory1")));
}

TEST_F(ItemClearingTest, AClearingBesideARegistrationLosesNothing) {
  // Another terminal registers items 500 .. 559 at places (0, 7) .. (0, 66) of the same record files while
  // this one clears items at places (0, 100) .. (0, 119) again and again.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  ASSERT_TRUE(QFile::exists(helper));
  QList<ItemPlace> items;
  for (int i = 0; i < 20; ++i) {
    Register(100 + i, 0, 100 + i);
    items.append({100 + i, 0, 100 + i});
  }
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess other;
  other.start(helper, {QStringLiteral("register"), QStringLiteral("500"), QStringLiteral("60"), go});
  ASSERT_TRUE(other.waitForStarted(5000));
  QFile(go).open(QIODevice::WriteOnly);
  session.lockWait = 20;
  int runs = 0;
  while (!other.waitForFinished(0)) {
    for (const ItemClearing& c : ClearRegisteredItems(session, items)) EXPECT_EQ(c.basic + c.holding + c.refused, 0);
    ++runs;
  }
  EXPECT_EQ(other.readAllStandardOutput().trimmed(), "0");
  EXPECT_GT(runs, 0);
  for (int i = 0; i < 60; ++i) {
    QString units;
    ASSERT_EQ(ReadBsyosiRecord(0, 7 + i, units), 0);
    EXPECT_TRUE(units.contains(",$v" + QString::number(500 + i) + ",")) << i;
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Basic(100 + i), Units(PlaceStamp(0, 100 + i) + QString(2037, ' ') + "\r\n"));
}

}  // namespace
}  // namespace lx::store

// Collection files on a temporary data root. Expected bytes are built here by hand from the file layouts,
// not by the code under test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>

#include <cstdio>

#include "frame/tests/LockLostOnceTaken.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/FilesAhead.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/EntryState.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/tests/CollectionFixture.h"

namespace lx::store {
namespace {

// A reader opens the file as spelt and looks the letter case up only when nothing lies there as spelt.
TEST(RecordFileReading, FilesAreReadAsSpeltOrWhateverTheirCase) {
  platform::TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/lxbasedat/zentory"));
  QFile f(roots.data() + "/lxbasedat/zentory/ZENTORY3");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abc");
  f.close();
  QByteArray bytes;
  EXPECT_EQ(ReadWholeOf(QStringLiteral("\\lxbasedat\\zentory\\ZENTORY3"), bytes), 0);
  EXPECT_EQ(bytes, QByteArray("abc"));
  bytes.clear();
  EXPECT_EQ(ReadWholeOf(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory3"), bytes), 0);
  EXPECT_EQ(bytes, QByteArray("abc"));
  EXPECT_EQ(ReadWholeOf(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory4"), bytes), -1);
  EXPECT_EQ(ReadWholeOf(QStringLiteral("\\LXBASEDAT\\ZENTORY"), bytes), -3);  // a folder
}

// The descriptors of this process open on `native`.
int OpenDescriptors(const QString& native) {
  const QString target = QFileInfo(native).canonicalFilePath();
  const QDir fds(QStringLiteral("/proc/self/fd"));
  int n = 0;
  for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
    if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) ++n;
  return n;
}

// A record file a commit opened ahead on a share, its range read with the open: the range writes read and
// write it on that descriptor, with no copy of it and no close, and read from the bytes read ahead (the file
// is changed on disk behind them here to show where a read comes from); what they write is in the file and
// in those bytes. A file not opened ahead is opened, read and closed by the write itself.
TEST(RecordFileReading, RangeWritesUseTheDescriptorOfAFileOpenedAhead) {
  platform::TestRoots roots;
  const QString suite = QStringLiteral("\\LXBASEDAT\\Ebase");
  const QString native = roots.data() + "/LXBASEDAT/Ebase";
  const auto put = [&](const QByteArray& bytes) {
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // in place: the descriptor opened ahead sees the same file
    f.write(bytes);
  };
  const auto onDisk = [&] {
    QFile f(native);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  };
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/LXBASEDAT"));
  put("abcdefgh");
  platform::CallLanes lanes;  // slow calls, as on a share: the lanes go side by side
  lanes.Spread(3, [](qsizetype) { QThread::msleep(5); });
  lanes.Spread(16, [](qsizetype) { QThread::msleep(20); });
  ASSERT_TRUE(lanes.sideBySide());
  platform::OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 8}}}});
  ASSERT_EQ(OpenDescriptors(native), 1);
  put("ABCDEFGH");

  QByteArray seen;
  int open = 0;
  // An update that keeps what it was given and how many descriptors were open meanwhile, and writes `with`.
  const auto update = [&](qint64 offset, int size, const QByteArray& with) {
    return UpdateRangeOf(suite, offset, size, [&](QByteArray& b) {
      seen = b;
      open = OpenDescriptors(native);
      b = with;
      return true;
    });
  };
  EXPECT_EQ(update(2, 3, "xyz"), 0);
  EXPECT_EQ(seen, "cde");
  EXPECT_EQ(open, 1);
  EXPECT_EQ(WriteRangeOf(suite, 6, "!!"), 0);
  EXPECT_EQ(WriteRangeOf(suite, 7, "??"), -4);  // past the end
  EXPECT_EQ(onDisk(), "ABxyzF!!");
  EXPECT_EQ(UpdateRangeOf(suite, 0, 8, [&](QByteArray& b) {
              seen = b;
              return false;
            }),
            1);
  EXPECT_EQ(seen, "abxyzf!!");
  EXPECT_EQ(OpenDescriptors(native), 1);  // still open for the commit's next writer
  EXPECT_TRUE(platform::CloseFilesAhead(&lanes));
  EXPECT_EQ(OpenDescriptors(native), 0);

  EXPECT_EQ(update(0, 2, "ab"), 0);
  EXPECT_EQ(seen, "AB");
  EXPECT_EQ(open, 1);
  EXPECT_EQ(OpenDescriptors(native), 0);
  EXPECT_EQ(onDisk(), "abxyzF!!");
}

using testing::Le16;
using testing::Le32;
using testing::Repeat;
using testing::Units;

class CollectionFiles : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    session.terminalNumber = 1;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  }
  void TearDown() override { platform::ClearTestClock(); }
};

// A free entry file is deleted only while its lock is still this terminal's: one that stood still past the
// take-over age after its check may find that another terminal took the lock over (and placed a material in
// the file since), and keeps the file.
TEST_F(CollectionFiles, AFreeEntryFileIsKeptWhenItsLockWasTakenOverBeforeTheDelete) {
  session.lockMode = 3;
  session.lockWait = 5;
  QByteArray free;
  for (int s = 0; s < 1000; ++s) free += testing::Le16(-1) + testing::Le16(-1) + QByteArray(4, '\0');
  Put("LXBASEDAT/ZENTORY/Zentory1", free);
  const frame::test::LockLostOnceTaken lost(session, ZentoryLockName(1));
  EXPECT_EQ(DeleteFreeZentoryFile(session, 1), -2);
  ASSERT_TRUE(lost.happened());
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory1"), free);
  EXPECT_EQ(lost.lockFile(), lost.otherLines());
}

TEST_F(CollectionFiles, EntrySlotFileCreatedAndSlotsPlacedByNumber) {
  ZentorySlot slot;
  EXPECT_EQ(ReadZentorySlot(1001, slot), 0);  // Zentory1 did not exist
  const QByteArray empty = Repeat(QByteArray("\xff\xff\xff\xff\0\0\0\0", 8), 1000);
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory1"), empty);
  EXPECT_EQ(slot.place(), -1);

  // Hand-made entries: number 1 is Zentory0 slot 0, number 1000 slot 999.
  QByteArray file = empty;
  file.replace(0, 8, Le16(12) + Le16(5) + QByteArray("\x01\x01\x14\x00", 4));
  file.replace(999 * 8, 8, Le16(3) + Le16(999) + QByteArray("\x03\x00\x1e\x01", 4));
  Put("LXBASEDAT/ZENTORY/Zentory0", file);
  EXPECT_EQ(ReadZentorySlot(1, slot), 1);
  EXPECT_EQ(slot, (ZentorySlot{12, 5, 1, 1, 20, 0}));
  EXPECT_EQ(slot.place(), 12005);
  EntryState st;
  EXPECT_EQ(ReadZentorySlot(st, 1000), 1);
  EXPECT_EQ(st.place, 3999);
  EXPECT_EQ(st.withdrawnState, 2);
  EXPECT_EQ(st.webLevel, 30);
  EXPECT_EQ(ReadZentorySlot(0, slot), -2);
}

TEST_F(CollectionFiles, EntrySlotWrittenByteForByte) {
  ZentorySlot slot;
  ASSERT_EQ(ReadZentorySlot(1001, slot), 0);
  ZentoryWrite w;
  w.placeFile = 12;
  w.placeRecord = 5;
  w.withdrawnMark = 1;
  w.provisional = 1;
  w.webPanelShown = true;
  w.webLevel = 30;
  w.webRegistered = true;
  ASSERT_EQ(WriteZentorySlot(session, 1001, w), 0);
  QByteArray expect = Repeat(QByteArray("\xff\xff\xff\xff\0\0\0\0", 8), 1000);
  expect.replace(0, 8, Le16(12) + Le16(5) + QByteArray("\x02\x01\x1e\x01", 4));
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory1"), expect);

  // With the web panel hidden the web bytes keep their stored values.
  w.webPanelShown = false;
  w.webLevel = 0;
  w.withdrawnMark = 0;
  w.provisional = 0;
  ASSERT_EQ(WriteZentorySlot(session, 1001, w), 0);
  expect.replace(0, 8, Le16(12) + Le16(5) + QByteArray("\x01\x00\x1e\x01", 4));
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory1"), expect);

  EXPECT_EQ(WriteZentorySlot(session, 5001, w), -1);  // entry file missing
}

// The registration window's read of a number entered: on a share the entry file is kept open from one
// number to the next, and each read still meets the slot as it stands (here written between the reads, and
// its file replaced by another PC); nothing read ahead is left to the thread's next commit. Within a commit, and on
// local disk, the slot is read as always.
TEST_F(CollectionFiles, ANumberEnteredOnAShareIsReadThroughTheEntryFileKeptOpen) {
  QByteArray file = Repeat(QByteArray("\xff\xff\xff\xff\0\0\0\0", 8), 1000);
  file.replace(4 * 8, 8, Le16(12) + Le16(5) + QByteArray("\x01\x00\x00\x00", 4));
  Put("LXBASEDAT/ZENTORY/Zentory1", file);
  session.lanes = std::make_shared<platform::CallLanes>();
  session.lanes->Spread(3, [](qsizetype) { QThread::msleep(5); });
  session.lanes->Spread(16, [](qsizetype) { QThread::msleep(20); });
  ASSERT_TRUE(session.lanes->sideBySide());
  const QString entryFile = QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory1");
  const auto nothingAhead = [&] { return platform::BorrowFileAhead(entryFile, O_RDONLY, nullptr) < 0; };

  EntryState st;
  EXPECT_EQ(ReadZentorySlot(session, st, 1005), 1);
  EXPECT_EQ(st.place, 12005);
  EXPECT_TRUE(nothingAhead());
  ZentoryWrite w;
  w.placeFile = 3;
  w.placeRecord = 7;
  ASSERT_EQ(WriteZentorySlot(session, 1006, w), 0);
  EXPECT_EQ(ReadZentorySlot(session, st, 1006), 1);
  EXPECT_EQ(st.place, 3007);
  EXPECT_EQ(ReadZentorySlot(session, st, 1005), 1);
  EXPECT_EQ(st.place, 12005);
  file.replace(4 * 8, 8, Le16(40) + Le16(1) + QByteArray("\x01\x00\x00\x00", 4));
  Put("LXBASEDAT/ZENTORY/Zentory1.other", file);  // another PC puts a new file in its place
  ASSERT_EQ(std::rename(QFile::encodeName(Native("LXBASEDAT/ZENTORY/Zentory1.other")).constData(),
                        QFile::encodeName(Native("LXBASEDAT/ZENTORY/Zentory1")).constData()),
            0);
  EXPECT_EQ(ReadZentorySlot(session, st, 1005), 1);
  EXPECT_EQ(st.place, 40001);
  EXPECT_TRUE(nothingAhead());

  EXPECT_EQ(ReadZentorySlot(session, st, 2001), 0);  // Zentory2 did not exist: made, no place
  EXPECT_EQ(st.place, -1);
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory2").size(), 8000);
  EXPECT_EQ(ReadZentorySlot(session, st, 0), -2);
}

TEST_F(CollectionFiles, FreeMaterialNumberSearch) {
  QByteArray file0 = Repeat(QByteArray("\xff\xff\xff\xff\0\0\0\0", 8), 1000);
  QByteArray file1 = file0;
  file1[4] = 1;  // 1001 taken
  file0[998 * 8 + 4] = 1;  // 999 taken
  Put("LXBASEDAT/ZENTORY/Zentory0", file0);
  Put("LXBASEDAT/ZENTORY/Zentory1", file1);
  EXPECT_EQ(FindFreeMaterialNumber(1001, 1), 1000);
  EXPECT_EQ(FindFreeMaterialNumber(999, 0), 1000);
  file0[999 * 8 + 4] = 4;  // 1000 destroyed: not free
  Put("LXBASEDAT/ZENTORY/Zentory0", file0);
  EXPECT_EQ(FindFreeMaterialNumber(999, 0), 1002);
  EXPECT_EQ(FindFreeMaterialNumber(1001, 1), 998);
  EXPECT_EQ(FindFreeMaterialNumber(2500, 0), 2500);  // Zentory2 missing: created, the start itself
  EXPECT_TRUE(QFile::exists(Native("LXBASEDAT/ZENTORY/Zentory2")));
  Put("LXBASEDAT/ZENTORY/Zentory2", QByteArray(100, '\0'));
  EXPECT_EQ(FindFreeMaterialNumber(2500, 0), -2);  // damaged file
  EXPECT_EQ(FindFreeMaterialNumber(0, 1), -4);
}

TEST_F(CollectionFiles, PlaceAllocationReservesUnderTheLock) {
  session.lockMode = 3;
  EntryState st;
  st.materialNumber = 4711;
  EXPECT_EQ(AllocateSentorySlot(session, st, 3), 0);  // empty SENTORY: Sentory3 created, record 0
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory3"), Le32(4711) + QByteArray(3996, '\0'));
  EXPECT_EQ(st.place, 3000);
  EXPECT_EQ(st.lastPlaceFile, 3);
  // The reserved place is not handed out again.
  st.materialNumber = 4712;
  EXPECT_EQ(AllocateSentorySlot(session, st, 3), 1);
  EXPECT_FALSE(QFile::exists(Native("LXBASEGYO/HAITA/sentory3_H.txt")));  // released

  // Start file full (a discarded place -9 counts as taken), Sentory0 free at 17.
  QByteArray full;
  for (int r = 0; r < 1000; ++r) full += Le32(r == 500 ? -9 : r + 1);
  Put("LXBASEDAT/SENTORY/Sentory3", full);
  QByteArray file0 = full;
  file0.replace(17 * 4, 4, Le32(0));
  file0.replace(500 * 4, 4, Le32(0));
  Put("LXBASEDAT/SENTORY/Sentory0", file0);
  st.materialNumber = 8000;
  EXPECT_EQ(AllocateSentorySlot(session, st, 3), 17);
  EXPECT_EQ(st.placeFile, 0);
  EXPECT_EQ(st.lastPlaceFile, 0);
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory0").mid(17 * 4, 4), Le32(8000));
  EXPECT_EQ(AllocateSentorySlot(session, st, st.lastPlaceFile), 500);

  // Files 0 and 3 full: the first missing file (1) is created and its record 0 taken.
  EXPECT_EQ(AllocateSentorySlot(session, st, 3), 0);
  EXPECT_EQ(st.placeFile, 1);

  // A given-up registration frees its place; another number's place is left alone.
  EXPECT_EQ(ReleaseSentorySlot(session, 1, 0, 9999), 1);
  EXPECT_EQ(ReleaseSentorySlot(session, 1, 0, 8000), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory1").left(4), Le32(0));

  // Lock of another terminal: refused, nothing written.
  ForeignLock("sentory1");
  const QByteArray before = Bytes("LXBASEDAT/SENTORY/Sentory1");
  EXPECT_EQ(AllocateSentorySlot(session, st, 1), -999);
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory1"), before);

  // A short (damaged) file is passed by: files 0, 1 and 3 full, 2 short, so file 4 is made.
  QFile::remove(Native("LXBASEGYO/HAITA/sentory1_H.txt"));
  Put("LXBASEDAT/SENTORY/Sentory1", full);
  Put("LXBASEDAT/SENTORY/Sentory2", QByteArray(400, '\0'));
  EXPECT_EQ(AllocateSentorySlot(session, st, 3), 0);
  EXPECT_EQ(st.placeFile, 4);
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory2"), QByteArray(400, '\0'));
}

TEST_F(CollectionFiles, PlacesOfABlockReservedTogether) {
  session.lockMode = 3;
  // Sentory2 has free places 3, 5 and 999 only; the rest of the block goes to the first free file (0, made).
  QByteArray file2;
  for (int r = 0; r < 1000; ++r) file2 += Le32(r == 3 || r == 5 || r == 999 ? 0 : 90000 + r);
  Put("LXBASEDAT/SENTORY/Sentory2", file2);
  QList<SentoryPlace> places;
  ASSERT_EQ(AllocateSentorySlots(session, 2, {11, 12, 13, 14, 15}, places), 5);
  const std::pair<int, int> expected[] = {{2, 3}, {2, 5}, {2, 999}, {0, 0}, {0, 1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(places[i].placeFile, expected[i].first);
    EXPECT_EQ(places[i].placeRecord, expected[i].second);
  }
  QByteArray want2 = file2;
  want2.replace(3 * 4, 4, Le32(11));
  want2.replace(5 * 4, 4, Le32(12));
  want2.replace(999 * 4, 4, Le32(13));
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory2"), want2);
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory0").left(12), Le32(14) + Le32(15) + Le32(0));
  EXPECT_FALSE(QFile::exists(Native("LXBASEGYO/HAITA/sentory0_H.txt")));  // released
  // Another terminal holds the next file's lock: what was reserved before it is kept and told.
  ForeignLock("sentory1");
  QByteArray full0;
  for (int r = 0; r < 1000; ++r) full0 += Le32(r + 1);
  full0.replace(999 * 4, 4, Le32(0));
  Put("LXBASEDAT/SENTORY/Sentory0", full0);
  EXPECT_EQ(AllocateSentorySlots(session, 0, {21, 22}, places), 1);
  ASSERT_EQ(places.size(), 1);
  EXPECT_EQ(places[0].placeRecord, 999);
  EXPECT_EQ(AllocateSentorySlots(session, 0, {0}, places), 0);  // no material number
}

TEST_F(CollectionFiles, PlaceSlotWrittenByteForByte) {
  ASSERT_EQ(WriteSentorySlot(session, 12, 5, 123456), 0);
  QByteArray expect(4000, '\0');
  expect.replace(20, 4, QByteArray("\x40\xe2\x01\x00", 4));
  EXPECT_EQ(Bytes("LXBASEDAT/SENTORY/Sentory12"), expect);
  QList<qint32> entries;
  EXPECT_EQ(ReadSentoryFile(12, entries), 0);
  EXPECT_EQ(entries.size(), 1000);
  EXPECT_EQ(entries[5], 123456);
}

QByteArray BlankBasic(int f, int r) {
  return Units(QStringLiteral("%1/%2").arg(f, 4, 10, QChar('0')).arg(r, 4, 10, QChar('0')) + QString(2037, ' ')
               + "\r\n");
}
QByteArray BlankHolding(int f, int r) {
  return Units(QStringLiteral("%1/%2/").arg(f, 4, 10, QChar('0')).arg(r, 4, 10, QChar('0')) + QString(500, ' ')
               + "\r\n");
}

TEST_F(CollectionFiles, BasicAndHoldingRecordsByteForByte) {
  const QString text = ",$v1,$T1はらぺこあおむし,$$";
  ASSERT_EQ(WriteBsyosiRecord(session, 12, 5, text), 0);
  const QByteArray b = Bytes("LXBASEDAT/ZBDATA/BSYOSI12");
  ASSERT_EQ(b.size(), 4096000);
  EXPECT_EQ(b.left(4096), BlankBasic(12, 0));
  EXPECT_EQ(b.mid(999 * 4096, 4096), BlankBasic(12, 999));
  QByteArray rec = Units("0012/0005" + text + "\r\n");
  rec += QByteArray(4092 - rec.size(), '\0');
  rec += Units("\r\n");
  EXPECT_EQ(b.mid(5 * 4096, 4096), rec);

  ASSERT_EQ(WriteLsyosiRecord(session, 12, 6, ""), 0);  // no text: stamp, CR LF and a zero unit
  const QByteArray l = Bytes("LXBASEDAT/ZLDATA/LSYOSI12");
  ASSERT_EQ(l.size(), 1024000);
  EXPECT_EQ(l.left(1024), BlankHolding(12, 0));
  QByteArray lrec = Units("0012/0006\r\n");
  lrec += QByteArray(1020 - lrec.size(), '\0');
  lrec += Units("\r\n");
  EXPECT_EQ(l.mid(6 * 1024, 1024), lrec);

  QString units;
  EXPECT_EQ(ReadBsyosiRecord(12, 5, units), 0);
  EXPECT_EQ(units, "0012/0005" + text + "\r\n");
  EXPECT_EQ(ReadLsyosiRecord(12, 0, units), 0);
  EXPECT_EQ(units, "0012/0000/" + QString(500, ' ') + "\r\n");
  EXPECT_EQ(RecordBody(units), "");
  EXPECT_EQ(ReadBsyosiRecord(13, 0, units), -1);
  EXPECT_EQ(ReadBsyosiRecord(-1, 0, units), -1);
}

TEST_F(CollectionFiles, FullCapacityAndOverCapacity) {
  const QString full = ",$v1,$T1" + QString(499 - 11, u'あ') + ",$$";
  ASSERT_EQ(full.size(), 499);
  ASSERT_EQ(WriteLsyosiRecord(session, 0, 1, full), 0);
  QByteArray rec = Units("0000/0001" + full + "\r\n");
  rec += QByteArray(2, '\0');   // the zero unit on unit 510
  rec += Units("\n");           // LF stays in unit 511
  EXPECT_EQ(Bytes("LXBASEDAT/ZLDATA/LSYOSI0").mid(1024, 1024), rec);
  QString units;
  ASSERT_EQ(ReadLsyosiRecord(0, 1, units), 0);
  EXPECT_EQ(RecordItems::Parse(units, RecordKind::Holding).value("T"), "1" + QString(488, u'あ'));

  // Over capacity: refused, nothing written, no file created.
  EXPECT_EQ(WriteLsyosiRecord(session, 0, 1, full + "x"), kRecordTextRefused);
  EXPECT_EQ(Bytes("LXBASEDAT/ZLDATA/LSYOSI0").mid(1024, 1024), rec);
  EXPECT_EQ(WriteBsyosiRecord(session, 4, 0, QString(2036, u'x')), kRecordTextRefused);
  EXPECT_FALSE(QFile::exists(Native("LXBASEDAT/ZBDATA/BSYOSI4")));
}

TEST_F(CollectionFiles, NothingWrittenPastTheEndOfADamagedFile) {
  Put("LXBASEDAT/ZBDATA/BSYOSI2", QByteArray(4096 * 3, '\0'));
  EXPECT_EQ(WriteBsyosiRecord(session, 2, 5, ",$v1,$$"), -4);
  EXPECT_EQ(Bytes("LXBASEDAT/ZBDATA/BSYOSI2").size(), 4096 * 3);
  Put("LXBASEDAT/ZENTORY/Zentory0", QByteArray(80, '\0'));
  EXPECT_EQ(WriteZentorySlot(session, 500, ZentoryWrite{}), -3);
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory0").size(), 80);
  QList<ZentorySlot> entries;
  EXPECT_EQ(ReadZentoryFile(0, entries), -2);
  EXPECT_EQ(entries.size(), 10);
  QStringList texts;
  EXPECT_EQ(ReadBsyosiFile(2, texts), -2);
  EXPECT_EQ(texts.size(), 3);
}

TEST_F(CollectionFiles, LockRefusedLeavesFilesUntouched) {
  session.lockMode = 3;
  ZentorySlot slot;
  ASSERT_EQ(ReadZentorySlot(1, slot), 0);
  for (const char* name : {"zentory0", "sentory0", "bsyosi0", "lsyosi0", "ztoukei0", "ebase"}) ForeignLock(name);
  const QByteArray zentory = Bytes("LXBASEDAT/ZENTORY/Zentory0");
  EXPECT_EQ(WriteZentorySlot(session, 1, ZentoryWrite{}), -4);
  EXPECT_EQ(WriteSentorySlot(session, 0, 0, 1), -4);
  EXPECT_EQ(WriteBsyosiRecord(session, 0, 0, ",$v1,$$"), -4);
  EXPECT_EQ(WriteLsyosiRecord(session, 0, 0, ",$v1,$$"), -4);
  EXPECT_EQ(WriteZtoukeiEntry(session, 0, 0, ZtoukeiRecord{}), -5);
  EbaseRecord e;
  EXPECT_EQ(WriteEbase(session, 5, 0, 0, false, e), -3);
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory0"), zentory);
  for (const char* f : {"SENTORY/Sentory0", "ZBDATA/BSYOSI0", "ZLDATA/LSYOSI0", "ZTOUKEI/Ztoukei0", "Ebase"})
    EXPECT_FALSE(QFile::exists(Native(QStringLiteral("LXBASEDAT/") + f))) << f;
  // Lock mode 2 locks only the control record.
  session.lockMode = 2;
  EXPECT_EQ(WriteSentorySlot(session, 0, 0, 1), 0);
  EXPECT_EQ(WriteEbase(session, 5, 0, 0, false, e), -3);
}

TEST_F(CollectionFiles, ControlRecordUpdate) {
  EntryState st;
  EXPECT_EQ(ReadEbase(st), 0);  // missing: a zero record is written
  EXPECT_EQ(Bytes("LXBASEDAT/Ebase"), QByteArray(128, '\0'));

  // Stored: last 500, place (3, 7), a collection total 1234 at bytes 8..11 that must survive.
  QByteArray stored = Le32(500) + Le16(3) + Le16(7) + Le32(1234) + QByteArray(116, '\0');
  Put("LXBASEDAT/Ebase", stored);
  ASSERT_EQ(ReadEbase(st), 0);
  EXPECT_EQ(st.ebase.collectionTotal(), 1234);
  EXPECT_EQ(st.ebase.lastMaterialNumber, 500);
  EXPECT_EQ(st.lastPlaceFile, 3);
  EXPECT_EQ(st.lastPlaceRecord, 7);

  st.materialNumber = 400;  // lower: the last number stays
  st.lastPlaceFile = 4;
  st.lastPlaceRecord = 1;
  ASSERT_EQ(WriteEbase(session, st), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/Ebase"), Le32(500) + Le16(4) + Le16(1) + Le32(1234) + QByteArray(116, '\0'));

  st.materialNumber = 600;  // correction: number raised, place kept
  st.correctionMode = true;
  st.lastPlaceFile = 9;
  ASSERT_EQ(WriteEbase(session, st), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/Ebase"), Le32(600) + Le16(4) + Le16(1) + Le32(1234) + QByteArray(116, '\0'));
  EXPECT_EQ(st.ebase.lastMaterialNumber, 600);

  QFile::remove(Native("LXBASEDAT/Ebase"));
  st.correctionMode = false;
  ASSERT_EQ(WriteEbase(session, st), 0);  // missing: created with the state's values
  EXPECT_EQ(Bytes("LXBASEDAT/Ebase"), Le32(600) + Le16(9) + Le16(1) + QByteArray(120, '\0'));
}

TEST_F(CollectionFiles, StatisticsRecordByteForByte) {
  ZtoukeiRecord z;
  z.materialNumber = 70000;
  z.publicationYear = 2016;
  z.acceptYear = 2026;
  z.acceptMonth = 12;
  z.acceptDay = 21;
  z.kindCode = 1;
  z.ndcClass = 9;
  z.classCode = 0;
  z.sizeCode = 3;
  z.acceptKind = 2;
  z.spendingCode = 11;
  z.bookshopCode = 5;
  z.withdrawnCode = 1;
  ASSERT_EQ(WriteZtoukeiEntry(session, 7, 999, z), 0);
  const QByteArray b = Bytes("LXBASEDAT/ZTOUKEI/Ztoukei7");
  ASSERT_EQ(b.size(), 20000);
  EXPECT_EQ(b.left(19980), QByteArray(19980, '\0'));
  EXPECT_EQ(b.mid(19980), Le32(70000) + Le16(2016) + Le16(2026)
                              + QByteArray("\x0c\x15\x01\x09\x00\x03\x02\x0b\x05\x01\x00\x00", 12));
  ZtoukeiRecord back;
  ASSERT_EQ(ReadZtoukeiRecord(7, 999, back), 0);
  EXPECT_EQ(back, z);
  // A short (damaged) file grows by the write to the record's end, with empty (zero) records before it.
  Put("LXBASEDAT/ZTOUKEI/Ztoukei3", QByteArray(100, '\x07'));
  ASSERT_EQ(WriteZtoukeiEntry(session, 3, 9, z), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/ZTOUKEI/Ztoukei3"), QByteArray(100, '\x07') + QByteArray(80, '\0') + b.mid(19980));
  ASSERT_EQ(UpdateZtoukeiRecord(session, 7, 999, [](ZtoukeiRecord& r) { r.withdrawnCode = 2; }), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/ZTOUKEI/Ztoukei7").at(19980 + 17), '\x02');
  QList<ZtoukeiRecord> all;
  EXPECT_EQ(ReadZtoukeiFile(7, all), 0);
  EXPECT_EQ(all.size(), 1000);
}

TEST_F(CollectionFiles, BulkWritersRewriteWholeFiles) {
  ASSERT_EQ(WriteBsyosiRecord(session, 1, 5, ",$v5,$$"), 0);
  const QByteArray rec5 = Bytes("LXBASEDAT/ZBDATA/BSYOSI1").mid(5 * 4096, 4096);
  QStringList texts(3);
  texts[0] = ",$v1000,$T1本,$$";
  texts[2] = ",$v1002,$$";
  ASSERT_EQ(WriteSyosiFile(session, RecordKind::Basic, 1, texts), 0);
  const QByteArray b = Bytes("LXBASEDAT/ZBDATA/BSYOSI1");
  ASSERT_EQ(b.size(), 4096000);
  QByteArray rec0 = Units("0001/0000,$v1000,$T1本,$$\r\n");
  rec0 += QByteArray(4092 - rec0.size(), '\0') + Units("\r\n");
  EXPECT_EQ(b.left(4096), rec0);
  EXPECT_EQ(b.mid(4096, 4096), BlankBasic(1, 1));
  EXPECT_EQ(b.mid(5 * 4096, 4096), rec5);

  texts[1] = QString(2036, u'x');
  EXPECT_EQ(WriteSyosiFile(session, RecordKind::Basic, 1, texts), kRecordTextRefused);
  EXPECT_EQ(Bytes("LXBASEDAT/ZBDATA/BSYOSI1"), b);
  Put("LXBASEDAT/ZLDATA/LSYOSI1", QByteArray(1024 * 10, '\0'));
  EXPECT_EQ(WriteSyosiFile(session, RecordKind::Holding, 1, {",$v1,$$"}), -2);  // damaged: left alone
  EXPECT_EQ(Bytes("LXBASEDAT/ZLDATA/LSYOSI1").size(), 1024 * 10);

  QList<ZtoukeiRecord> stats(2);
  stats[1].materialNumber = 1001;
  stats[1].ndcClass = 9;
  ASSERT_EQ(WriteZtoukeiFile(session, 1, stats), 0);
  QList<ZtoukeiRecord> back;
  ASSERT_EQ(ReadZtoukeiFile(1, back), 0);
  EXPECT_EQ(back.size(), 1000);
  EXPECT_EQ(back[1], stats[1]);
  EXPECT_EQ(back[999], ZtoukeiRecord{});
}

}  // namespace
}  // namespace lx::store

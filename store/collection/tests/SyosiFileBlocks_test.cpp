// Whole record files read block by block: every whole record handed over once, in order, the status of
// short, long, missing and unreadable files.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/LittleEndian.h"
#include "store/collection/SyosiFileBlocks.h"
#include "store/collection/SyosiFilesRead.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/tests/CollectionFixture.h"

namespace lx::store {
namespace {

using testing::Le32;

class SyosiFileBlocksTest : public testing::CollectionFixture {
 protected:
  // A file of `bytes` bytes whose record r begins with r.
  void PutNumbered(const QString& rel, int recordSize, qint64 bytes) {
    QByteArray file(bytes, '\0');
    for (qint64 r = 0; r * recordSize + 4 <= bytes; ++r) file.replace(r * recordSize, 4, Le32(r));
    Put(rel, file);
  }
  // The blocks read as "first+count" and the records whose leading number is not their own.
  QStringList ReadAll(SyosiFileBlocks& blocks, int* wrong) {
    QStringList out;
    int n = 0;
    while ((n = blocks.Next()) > 0) {
      out << QStringLiteral("%1+%2").arg(blocks.first()).arg(n);
      for (int i = 0; i < n; ++i)
        if (platform::GetLe32(blocks.Record(i)) != blocks.first() + i) ++*wrong;
    }
    if (n < 0) out << QString::number(n);
    return out;
  }
};

TEST_F(SyosiFileBlocksTest, EveryWholeRecordOnceAndTheFilesStatus) {
  const QString basic = QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1"), holding = QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1");
  struct Case {
    RecordKind kind;
    int block;
    qint64 bytes;
    QStringList blocks;
    int status;
  } cases[] = {
      {RecordKind::Basic, 256, 4096 * 1000, {"0+256", "256+256", "512+256", "768+232"}, 0},
      {RecordKind::Basic, 256, 4096 * 600 + 100, {"0+256", "256+256", "512+88"}, -2},  // cut inside record 600
      {RecordKind::Basic, 256, 4096 * 512, {"0+256", "256+256"}, -2},                  // ends with a block
      {RecordKind::Basic, 256, 4096 * 1001, {"0+256", "256+256", "512+256", "768+232"}, 0},  // nothing past 1000
      {RecordKind::Basic, 256, 0, {}, -2},
      {RecordKind::Holding, 1000, 1024 * 1000, {"0+1000"}, 0},
      {RecordKind::Holding, 1000, 1024 * 999 + 1023, {"0+999"}, -2},
  };
  SyosiFileBlocks basics(RecordKind::Basic, 256), holdings(RecordKind::Holding, 1000);
  int f = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(f);
    const bool isBasic = c.kind == RecordKind::Basic;
    PutNumbered((isBasic ? basic : holding).arg(f), isBasic ? 4096 : 1024, c.bytes);
    SyosiFileBlocks& blocks = isBasic ? basics : holdings;  // one reader from file to file
    ASSERT_EQ(blocks.Open(f), 0);
    int wrong = 0;
    EXPECT_EQ(ReadAll(blocks, &wrong), c.blocks);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(blocks.Next(), 0);  // stays at the end
    EXPECT_EQ(blocks.Close(), c.status);
    ++f;
  }

  // Missing, no such place, a folder in the file's place, a file spelt otherwise on disk.
  EXPECT_EQ(basics.Open(50), -1);
  EXPECT_EQ(basics.Open(1000), -1);
  EXPECT_EQ(basics.Open(-1), -1);
  ASSERT_TRUE(QDir().mkpath(Native(basic.arg(51))));
  ASSERT_EQ(basics.Open(51), 0);
  int wrong = 0;
  EXPECT_EQ(ReadAll(basics, &wrong), QStringList{QStringLiteral("-3")});
  EXPECT_EQ(basics.Close(), -3);
  PutNumbered(QStringLiteral("LXBASEDAT/ZBDATA/bsyosi52"), 4096, 4096 * 3);
  ASSERT_EQ(basics.Open(52), 0);
  EXPECT_EQ(ReadAll(basics, &wrong), QStringList{QStringLiteral("0+3")});
  EXPECT_EQ(basics.Close(), -2);
}

// Whole files read in rounds give each file as the one-file read gives it, in any order of taking: its
// bytes, whole records and status, a missing and a short file included, and every byte is counted once.
TEST_F(SyosiFileBlocksTest, FilesReadInRoundsAreTheOneFileReads) {
  PutNumbered(QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI0"), 4096, 4096 * 1000);
  PutNumbered(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI0"), 1024, 1024 * 1000);
  PutNumbered(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI1"), 1024, 1024 * 7 + 5);
  PutNumbered(QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI2"), 4096, 4096 * 1000);
  const QList<SyosiFileRef> files{{RecordKind::Basic, 0}, {RecordKind::Holding, 0}, {RecordKind::Basic, 1},
                                  {RecordKind::Holding, 1}, {RecordKind::Basic, 2}};
  SyosiFilesRead reader(files, 2);
  QByteArray got, want;
  qint64 bytes = 0;
  for (const qsizetype i : {0, 1, 3, 2, 4}) {
    SCOPED_TRACE(i);
    int status = 7, wantStatus = 7;
    const int count = reader.Take(i, got, &status);
    EXPECT_EQ(count, ReadSyosiFileBytes(files[i].kind, files[i].placeFile, want, &wantStatus));
    EXPECT_EQ(status, wantStatus);
    if (wantStatus != -1) EXPECT_EQ(got, want);
    bytes += wantStatus == -1 ? 0 : want.size();
  }
  EXPECT_EQ(reader.bytesRead(), bytes);
  // Past the list, and a file taken again: no records, as for a file that is not there.
  for (const qsizetype i : {5, 0}) {
    int status = 0;
    EXPECT_EQ(reader.Take(i, got, &status), 0);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(got.isEmpty());
  }
}

}  // namespace
}  // namespace lx::store

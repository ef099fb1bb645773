// The four checks on a hand-built collection: each fault found by its exact line, nothing written.
#include <gtest/gtest.h>

#include <QDir>

#include "Collection.h"
#include "SyosiChecks.h"
#include "TitlelessCheck.h"
#include "platform/TestRoots.h"

namespace lx::datamente {
namespace {

using test::Read;

TEST(SyosiChecks, EachFaultGivesItsLine) {
  platform::TestRoots roots;
  test::HandBuiltCollection();
  const QByteArray sentory = Read("\\LXBASEDAT\\SENTORY\\Sentory0");
  const QByteArray zentory = Read("\\LXBASEDAT\\ZENTORY\\Zentory0");
  const QByteArray basic = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  int lastDone = 0, lastTotal = 0;
  EXPECT_EQ(CheckSyosiRecords(CheckKind::ZN,
                              [&](int d, int t) {
                                lastDone = d;
                                lastTotal = t;
                              }),
            QStringList({"SnoZN,0,1,0,7", "SnoZN,0,6,0,66", "SnoZN,0,7,-5,0", "SnoZN,0,8,0,123"}));
  EXPECT_EQ(lastDone, 1000);
  EXPECT_EQ(lastTotal, 1000);
  EXPECT_EQ(CheckSyosiRecords(CheckKind::FD), QStringList({"SnoZE,0,2,3"}));
  EXPECT_EQ(CheckSyosiRecords(CheckKind::ZE),
            QStringList({"SerZE,0,2,3,/erS/-1--1", "HKhuiZE,0,3,4,/erZ/0-3", "FDhuiZE,0,4,5,/erZ/0-4",
                         "ZnoZE,0,5,2001,/erZ/0-5"}));
  // Entries past the end of the short place file read as free; a record without ",$v" is listed with -1.
  EXPECT_EQ(CheckSentoryAgainstBsyosi(), QStringList({"SneqZN,0,1,0,7", "SneqZN,0,6,-1,66"}));
  // The checks changed and created nothing.
  EXPECT_EQ(Read("\\LXBASEDAT\\SENTORY\\Sentory0"), sentory);
  EXPECT_EQ(Read("\\LXBASEDAT\\ZENTORY\\Zentory0"), zentory);
  EXPECT_EQ(Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basic);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory2")));
}

// A check only reads: a missing place file reads as all zeros and is not created (only a repair creates it).
TEST(SyosiChecks, MissingEntryAndPlaceFilesAreReadNotCreated) {
  platform::TestRoots roots;
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI3", test::RecordFile(4096, {{0, "0003/0000,$v7,$T1本,$$"},
                                                                    {1, "0003/0001,$v0,$T1本,$$"},
                                                                    {2, "0003/0002,$v8,$U9,$$"}}));
  // A short basic file ends its scan at the last whole record.
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI4", test::RecordFile(4096, {{0, "0004/0000,$v9,$T1本,$$"}}).left(4096 + 100));
  EXPECT_EQ(CheckSyosiRecords(CheckKind::ZE), QStringList({"ZnoZE,3,0,7,/erZ/3-0", "ZnoZE,4,0,9,/erZ/4-0"}));
  EXPECT_EQ(CheckSyosiRecords(CheckKind::ZN), QStringList({"SnoZN,3,1,0,0"}));
  EXPECT_EQ(CheckSentoryAgainstBsyosi(), QStringList({"SneqZN,3,0,7,0", "SneqZN,4,0,9,0"}));
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\SENTORY\\Sentory3")));
  EXPECT_FALSE(QDir(platform::MapPath("\\LXBASEDAT\\ZENTORY")).exists());
}

TEST(SyosiChecks, RecordFactsAndNumbers) {
  struct Case {
    const char* text;
    bool inUse, hasStamp;
    int stampFile, stampRecord, number;
    bool discarded;
  } const cases[] = {
      {"0003/0045,$v12,$T1x,$$", true, true, 3, 45, 12, false},
      {",$v12,$$", true, false, -1, -1, 12, false},
      {"abc,$v12,$$", true, false, -1, -1, 12, false},   // a head without "/"
      {"-1/0002,$v0,$$", true, true, -1, 2, 0, false},   // a negative stamp value: a bad stamp
      {"0000/0001,$T1x,$U9,$$", true, true, 0, 1, 0, true},
      {"0000/0001 no fields", false, false, -1, -1, 0, false},
      {"0000/0001,$v123456789012345678901234,$$", true, true, 0, 1, 2147483647, false},
  };
  for (const Case& c : cases) {
    const RecordFacts f = ExamineRecord(QString::fromUtf8(c.text));
    EXPECT_EQ(f.inUse, c.inUse) << c.text;
    EXPECT_EQ(f.hasStamp, c.hasStamp) << c.text;
    EXPECT_EQ(f.stampFile, c.stampFile) << c.text;
    EXPECT_EQ(f.stampRecord, c.stampRecord) << c.text;
    EXPECT_EQ(f.number, c.number) << c.text;
    EXPECT_EQ(f.discarded, c.discarded) << c.text;
  }
}

}  // namespace
}  // namespace lx::datamente

namespace lx::datamente {
namespace {

TEST(TitlelessCheck, NumbersWithoutTitles) {
  platform::TestRoots roots;
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {{0, "0000/0000,$v1,$T1本 の 題,$$"},
                                                                    {1, "0000/0001,$v2,$T1本,$$"},
                                                                    {2, "0000/0002,$T1番号なし,$$"},
                                                                    {5, "0000/0005,$v123,$b913,$$"}}));
  test::Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", test::RecordFile(1024, {{0, "0000/0000,$v1,$T本 の 題,$$"},
                                                                    {1, "0000/0001,$v2,$b913,$$"}}));
  test::Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s({1, 2, 0, 0, 0, 123}));
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI1", test::RecordFile(4096, {{3, "0001/0003,$v1004,$$"}}));
  TitlelessFindings f = RunTitlelessCheck();
  EXPECT_EQ(f.basic, QStringList({"123,0,5,123", "1004,1,3,-3"}));
  EXPECT_EQ(f.holding, QStringList({"2,0,1,2"}));
  // A short place file: entries it does not hold read "-2".
  test::Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s({1, 2}));
  f = RunTitlelessCheck();
  EXPECT_EQ(f.basic.value(0), "123,0,5,-2");
}

}  // namespace
}  // namespace lx::datamente

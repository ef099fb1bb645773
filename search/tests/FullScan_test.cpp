#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>

#include "search/BunruiSearch.h"
#include "search/FullScan.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

using test::PlainState;

class FullScanTest : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    AddItem(1, 0, 0, QStringLiteral(",$v1,$T1はらぺこあおむし,$A1カール,$b933,$$"), QStringLiteral(",$T1はらぺこ,$M青空書店,$$"));
    AddItem(2, 0, 1, QStringLiteral(",$v2,$T2ぐりとぐらのえんそく大冒険物語,$b913.6,$$"), QStringLiteral(",$Tぐり,$$"));
    AddItem(1001, 1, 0, QStringLiteral(",$v1001,$A1カール,$bE913,$$"), QString());  // no title
    AddItem(1002, 1, 1, QStringLiteral(",$v1002,$T1地図の本,$b291.3,$$"), QString());
    AddItem(1003, 1, 2, QStringLiteral(",$v1003,$T1数の本,$b4913,$$"), QString());
    SetRecord(true, 1, 3, QStringLiteral(",$T1はらぺこ,$b913,$$"));  // free place (slot 0)
    SetPlace(1, 4, -9);                                                 // discarded place, no number
    SetRecord(true, 1, 4, QStringLiteral(",$T1はらぺこ,$b913,$$"));
    ASSERT_EQ(ListSentoryFiles(names_), 0);
  }
  SearchState State() {
    SearchState s = PlainState();
    s.sentoryList = names_;
    return s;
  }
  QStringList names_;
};

TEST_F(FullScanTest, RatesTitlesAndHoldingRecords) {
  SearchState s = State();
  s.keyList = {QStringLiteral("はらぺこ"), QStringLiteral("カール")};
  int calls = 0;
  ASSERT_EQ(ScanCollection(s, [&](int, int) { ++calls; }), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.hits.zn, (QStringList{QStringLiteral("000001"), QStringLiteral("001001")}));
  EXPECT_EQ(s.hits.per, (QStringList{QStringLiteral("1000"), QStringLiteral("0500")}));
  EXPECT_EQ(s.hits.title, (QStringList{QStringLiteral("はらぺこあおむし"), kScanUnknownTitle}));

  // A word only in a holding record needs 個別館も検索; the title is cut to ten units.
  s.keyList = {QStringLiteral("青空書店"), QStringLiteral("ぐりとぐら"), QStringLiteral("大冒険")};
  ASSERT_EQ(ScanCollection(s), 1);
  EXPECT_EQ(s.hits.zn, QStringList{QStringLiteral("000002")});
  EXPECT_EQ(s.hits.per, QStringList{QStringLiteral("0666")});
  EXPECT_EQ(s.hits.title, QStringList{QStringLiteral("ぐりとぐらのえんそく")});
  s.keyList = {QStringLiteral("青空書店"), QStringLiteral("ぐりとぐら"), QStringLiteral("大冒険")};
  s.switches.holdingRecords = true;
  ASSERT_EQ(ScanCollection(s), 2);
  EXPECT_EQ(s.hits.per, (QStringList{QStringLiteral("0333"), QStringLiteral("0666")}));
  SortSearchResults(s, 0);
  EXPECT_EQ(s.itiran.last(), QStringLiteral(" 33 ,000001,はらぺこあおむし"));

  // Tag letters are text too.
  s = State();
  s.keyList = {QStringLiteral("$T")};
  EXPECT_EQ(ScanCollection(s), 4);
  s.keyList = {QStringLiteral("本")};
  EXPECT_EQ(ScanCollection(s), kScanNoWords);
}

TEST_F(FullScanTest, DamagedAndMissingFilesAreSkipped) {
  // BSYOSI1 cut inside its second record: the first record is still examined.
  QByteArray b = Get(Data("LXBASEDAT/ZBDATA/BSYOSI1"));
  Put(Data("LXBASEDAT/ZBDATA/BSYOSI1"), b.left(4096 + 100));
  // Sentory2 and Sentory100 without their BSYOSI files; names that are no place file are not listed.
  SetPlace(2, 0, 2001);
  SetPlace(100, 0, 100001);
  Put(Data("LXBASEDAT/SENTORY/Sentory05"), QByteArray(4000, '\0'));
  Put(Data("LXBASEDAT/SENTORY/Sentory1000"), QByteArray(4000, '\0'));
  Put(Data("LXBASEDAT/SENTORY/Sentory7.bak"), QByteArray(4000, '\0'));
  QStringList names;
  ListSentoryFiles(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Sentory0"), QStringLiteral("Sentory1"), QStringLiteral("Sentory100"),
                                QStringLiteral("Sentory2")}));
  SearchState s = State();
  s.sentoryList = names;
  s.keyList = {QStringLiteral("カール")};
  SearchReport report;
  ASSERT_EQ(ScanCollection(s, {}, &report), 2);
  EXPECT_EQ(report.damagedFiles, 1);
  s.keyList = {QStringLiteral("数の本")};
  EXPECT_EQ(ScanCollection(s), 0);
}

TEST_F(FullScanTest, HoldingFilesCutShortOrUnreadable) {
  SearchState s = State();
  s.switches.holdingRecords = true;
  const QString holdings = Data("LXBASEDAT/ZLDATA/LSYOSI0");
  const QByteArray whole = Get(holdings);
  const auto scan = [&](const QString& word, SearchReport* report = nullptr) {
    s.keyList = {word};
    return ScanCollection(s, {}, report);
  };
  // Cut inside its second record: the first holding record is still matched, the file counted damaged.
  Put(holdings, whole.left(1024 + 10));
  SearchReport report;
  EXPECT_EQ(scan(QStringLiteral("青空書店"), &report), 1);
  EXPECT_EQ(report.damagedFiles, 1);
  Put(holdings, whole.left(100));
  EXPECT_EQ(scan(QStringLiteral("青空書店")), 0);
  // A holding file that cannot be read: its place file is matched on the basic records alone.
  ASSERT_TRUE(QFile::remove(holdings));
  ASSERT_TRUE(QDir().mkdir(holdings));
  EXPECT_EQ(scan(QStringLiteral("青空書店")), 0);
  EXPECT_EQ(scan(QStringLiteral("はらぺこ")), 1);
  EXPECT_EQ(s.hits.zn, QStringList{QStringLiteral("000001")});
}

TEST_F(FullScanTest, TitlesAreNeverCutInsideASurrogatePair) {
  QString title;
  // 𠮷 (U+20BB7) as the tenth and eleventh units of the title.
  ASSERT_EQ(ReadScanTitle(QStringLiteral(",$T1あいうえおかきくけ𠮷野家,$$"), title), 0);
  EXPECT_EQ(title, QStringLiteral("あいうえおかきくけ"));
  ASSERT_EQ(ReadScanTitle(QStringLiteral(",$Tあいうえおかきくけ𠮷,$$"), title), 0);
  EXPECT_EQ(title, QStringLiteral("あいうえおかきくけ"));
  AddItem(3, 0, 2, QStringLiteral(",$v3,$T1") + QString(28, QChar(u'字')) + QStringLiteral("𠮷,$b913,$$"), QString());
  SearchState s = State();
  ASSERT_EQ(SearchByBunrui(s, QStringLiteral("913"), false), 4);
  EXPECT_EQ(s.hits.title[1], QStringLiteral("1") + QString(28, QChar(u'字')));
}

TEST(FindRecordTag, TheFirstTagWhereverItFallsInTheUnitsComparedTogether) {
  const QString pad7(7, QLatin1Char('x')), pad8(8, QLatin1Char('x'));
  const struct {
    QString text;
    qsizetype at;
  } cases[] = {
      {QStringLiteral(",$b913"), 0},
      {pad7 + QStringLiteral(",$b913"), 7},          // the comma last of the first eight units
      {pad8 + pad7 + QStringLiteral(",$b"), 15},      // the tag ends the text
      {pad8 + pad7 + QStringLiteral(",$"), -1},       // cut before its letter
      {pad8 + QStringLiteral(",$T1題,$Bb,$b9"), 17},  // other tags and letters first
      {QStringLiteral("$b913,b,$B"), -1},
      {QString(), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindRecordTag(c.text, u'b'), c.at) << qPrintable(c.text);
}

// A collection of 120,000 materials in 120 place files (Sentory0 … Sentory119): the records are sparse
// files of blank records but for a few, and every file is scanned.
class LargeScanTest : public test::SearchTest {};

TEST_F(LargeScanTest, EveryPlaceFileIsScanned) {
  for (int f = 0; f < 120; ++f) {
    QByteArray places(4000, '\0');
    for (int r = 0; r < 1000; ++r) PutLe(places, r * 4, f * 1000 + r + 1, 4);
    Put(Data(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(f)), places);
    QFile basic(Data(QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1").arg(f)));
    QDir().mkpath(Data("LXBASEDAT/ZBDATA"));
    ASSERT_TRUE(basic.open(QIODevice::WriteOnly));
    ASSERT_TRUE(basic.resize(4096 * 1000));
  }
  SetRecord(true, 119, 999, QStringLiteral(",$v120000,$T1最後の一冊,$b913.6,$$"));
  SetRecord(true, 99, 0, QStringLiteral(",$v99001,$T1九十九番目の一冊,$b913.6,$$"));
  SetRecord(true, 0, 0, QStringLiteral(",$v1,$T1最初の一冊,$b913,$$"));
  // Records side by side inside a place file, one known by its holding record alone.
  SetRecord(true, 7, 255, QStringLiteral(",$v7256,$T1境目の前の一冊,$b913.6,$$"));
  SetRecord(true, 7, 256, QStringLiteral(",$v7257,$T1境目の後,$b913.6,$$"));
  SetRecord(false, 7, 256, QStringLiteral(",$M一冊書房,$$"));
  QStringList names;
  ASSERT_EQ(ListSentoryFiles(names), 0);
  ASSERT_EQ(names.size(), 120);
  EXPECT_EQ(names.mid(0, 4), (QStringList{QStringLiteral("Sentory0"), QStringLiteral("Sentory1"),
                                          QStringLiteral("Sentory10"), QStringLiteral("Sentory100")}));
  EXPECT_EQ(names.last(), QStringLiteral("Sentory99"));

  SearchState s = PlainState();
  s.sentoryList = names;
  s.keyList = {QStringLiteral("一冊")};
  SearchReport report;
  // Large collections are scanned in parts side by side; the progress is told on the calling thread only,
  // rising to every file.
  QList<std::pair<int, int>> told;
  bool elsewhere = false;
  const QThread* caller = QThread::currentThread();
  const auto progress = [&](int done, int total) {
    elsewhere = elsewhere || QThread::currentThread() != caller;
    told.append({done, total});
  };
  ASSERT_EQ(ScanCollection(s, progress, &report), 4);
  EXPECT_EQ(report.filesRead, 120);
  EXPECT_FALSE(elsewhere);
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.last(), std::make_pair(120, 120));
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(s.hits.zn, (QStringList{QStringLiteral("000001"), QStringLiteral("007256"), QStringLiteral("099001"),
                                    QStringLiteral("120000")}));
  EXPECT_EQ(s.hits.title.last(), QStringLiteral("最後の一冊"));
  s.keyList = {QStringLiteral("一冊")};
  s.switches.holdingRecords = true;
  ASSERT_EQ(ScanCollection(s), 5);
  EXPECT_EQ(s.hits.zn[2], QStringLiteral("007257"));
  EXPECT_EQ(s.hits.title[2], QStringLiteral("境目の後"));

  s.keyList.clear();
  ASSERT_EQ(SearchByBunrui(s, QStringLiteral("913.6"), false), 4);
  // The classification search lists its hits in the order of the place files.
  EXPECT_EQ(s.itiran, (QStringList{QStringLiteral("100,120000,最後の一冊"), QStringLiteral("100,007256,境目の前の一冊"),
                                   QStringLiteral("100,007257,境目の後"), QStringLiteral("100,099001,九十九番目の一冊")}));
}

TEST_F(FullScanTest, ClassificationSearch) {
  EXPECT_EQ(NormaliseBunrui(QStringLiteral("Ｅ９１３．６")), QStringLiteral("e913.6"));
  SearchState s = State();
  ASSERT_EQ(SearchByBunrui(s, QStringLiteral("９１３"), false), 3);
  // 913.6, E913 and 4913 hold 913; 933 and 291.3 do not; free and discarded places never count.
  EXPECT_EQ(s.itiran, (QStringList{QStringLiteral("100,000002,ぐりとぐらのえんそく"), QStringLiteral("100,001001,［不明］"),
                                   QStringLiteral("100,001003,数の本")}));
  EXPECT_EQ(s.keyList, QStringList{QStringLiteral("913")});
  EXPECT_EQ(s.hits.title[0], QStringLiteral("2ぐりとぐらのえんそく大冒険物語"));
  EXPECT_EQ(s.hits.title[1], QString());
  EXPECT_EQ(s.hitKeys[1], QString());
  EXPECT_EQ(s.hits.per[0], QStringLiteral("100"));
  // Short numbers meet the next field inside their ten units.
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("$$"), false), 5);
  // A one-character kana number needs one-character keys; Ｅ does not.
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("あ"), false), -1);
  s.switches.oneCharWords = true;
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("あ"), false), 0);
  s.switches.oneCharWords = false;
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("Ｅ"), false), 0);
  EXPECT_EQ(SearchByBunrui(s, QString(), false), -1);
  s.switches.maxHits = 2;
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("9"), false), 2);
}

}  // namespace
}  // namespace lx::search

namespace lx::search {
namespace {

class ConditionsTest : public test::SearchTest {};

TEST_F(ConditionsTest, PublisherAndYearNarrowEverySearch) {
  AddItem(1, 0, 0, QStringLiteral(",$v1,$T1星の図鑑,$P岩波書店,$p1998.4,$b440,$$"), QStringLiteral(",$T1星の図鑑,$$"));
  AddItem(2, 0, 1, QStringLiteral(",$v2,$T1虫の図鑑,$P小学館,$p2005,$b486,$$"), QStringLiteral(",$T1虫の図鑑,$$"));
  AddItem(3, 0, 2, QStringLiteral(",$v3,$T1魚の図鑑,$P岩波書店,$p2012,$b487,$$"), QStringLiteral(",$T1魚の図鑑,$$"));
  AppendIndexLines(QStringLiteral("図鑑"), {QStringLiteral("1,星の図鑑,1"), QStringLiteral("2,虫の図鑑,1"), QStringLiteral("3,魚の図鑑,1")});

  EXPECT_FALSE(ReadSearchConditions(QString(), QStringLiteral("1949"), 1).any());
  const SearchConditions iwanami = ReadSearchConditions(QStringLiteral("岩波"), QString(), 0);
  const SearchConditions since2000 = ReadSearchConditions(QString(), QStringLiteral("2000"), 3);
  const SearchConditions upTo2005 = ReadSearchConditions(QString(), QStringLiteral("2005"), 1);
  const SearchConditions in2005 = ReadSearchConditions(QString(), QStringLiteral("2005"), 2);

  auto indexHits = [&](const SearchConditions& c) {
    SearchState s = test::PlainState();
    s.conditions = c;
    s.keyList = {QStringLiteral("図鑑")};
    SearchIndexFiles(s);
    return s.hits.zn;
  };
  EXPECT_EQ(indexHits(iwanami), (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
  EXPECT_EQ(indexHits(since2000), (QStringList{QStringLiteral("000002"), QStringLiteral("000003")}));
  EXPECT_EQ(indexHits(upTo2005), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
  EXPECT_EQ(indexHits(in2005), QStringList{QStringLiteral("000002")});

  QStringList names;
  ListSentoryFiles(names);
  SearchState s = test::PlainState();
  s.sentoryList = names;
  s.conditions = iwanami;
  s.keyList = {QStringLiteral("図鑑")};
  EXPECT_EQ(ScanCollection(s), 2);
  s.conditions = in2005;
  EXPECT_EQ(SearchByBunrui(s, QStringLiteral("48"), false), 1);
  EXPECT_EQ(s.itiran, QStringList{QStringLiteral("100,000002,虫の図鑑")});
}

}  // namespace
}  // namespace lx::search

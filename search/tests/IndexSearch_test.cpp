#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <random>
#include <vector>

#include "search/HitTitles.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "platform/CommaText.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

using test::PlainState;

class IndexSearchTest : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    AppendIndexLines(QStringLiteral("図書"),
                     {QStringLiteral("5,図書館,1"), QStringLiteral("7,図書館員,1"), QStringLiteral("9,図書室,1"),
                      QStringLiteral("abc,図書館,1"), QStringLiteral("12,図書館"), QStringLiteral("13,図書館,1,x")});
    AppendIndexLines(QStringLiteral("東京"),
                     {QStringLiteral("5,東京都,1"), QStringLiteral("5,東京タワー,1"), QStringLiteral("8,東京,1")});
    AddItem(5, 0, 4, QStringLiteral(",$v5,$T1宮沢賢治童話,$$"), QStringLiteral(",$T1宮沢,賢治 童話,$u20100105,$$"));
    SetEntry(7, 0, 6, 4);  // discarded
    SetEntry(8, 0, 7, 1);  // no holding record
  }
};

TEST_F(IndexSearchTest, MatchRatesRankingAndTitles) {
  SearchState s = PlainState();
  SearchReport report;
  // 東京, 図書館 and 宇宙 (no index file): three words of 333.
  ASSERT_EQ(PrepareSearch(s, QStringLiteral("東京の図書館と宇宙"), false, &report), 3);
  EXPECT_EQ(s.wordCount, 3);
  EXPECT_EQ(report.badLines, 3);  // not a number, two fields, four fields
  EXPECT_EQ(s.hits.zn, (QStringList{QStringLiteral("000005"), QStringLiteral("000007"), QStringLiteral("000008")}));
  // 東京 found 5 through two index words: once.
  EXPECT_EQ(s.hits.per, (QStringList{QStringLiteral("0666"), QStringLiteral("0333"), QStringLiteral("0333")}));
  EXPECT_EQ(ReadAllHitTitles(s.hits), 0);
  EXPECT_EQ(s.hits.title, (QStringList{QStringLiteral("宮沢:賢治/童話"), kDiscardedTitle, kUnknownTitle}));
  EXPECT_EQ(kDiscardedTitle.size(), 15);
  EXPECT_EQ(kUnknownTitle.size(), 15);

  SortSearchResults(s, 0);
  EXPECT_EQ(s.itiran, (QStringList{QStringLiteral(" 66 ,000005,宮沢:賢治/童話"), QStringLiteral(" 33 ,000008,") + kUnknownTitle,
                                   QStringLiteral(" 33 ,000007,") + kDiscardedTitle}));
  SortSearchResults(s, 1);
  EXPECT_EQ(s.itiran.first(), QStringLiteral("000005, 66 ,宮沢:賢治/童話"));
  SortSearchResults(s, 2);
  EXPECT_EQ(s.itiran.first(), QStringLiteral("(タイトル不明)　　　　　　, 33 ,000008"));
  EXPECT_TRUE(s.itiran.contains(QStringLiteral("宮沢:賢治/童話　　　　　　, 66 ,000005")));

  s.switches.threshold = 50;
  SortSearchResults(s, 0);
  EXPECT_EQ(s.itiran.size(), 1);
  s.switches.threshold = 100;  // the best possible is 66
  SortSearchResults(s, 1);
  EXPECT_TRUE(s.itiran.isEmpty());
  s.switches.threshold = 0;
  s.switches.maxHits = 50;
  SortSearchResults(s, 2);
  EXPECT_EQ(s.itiran.size(), 3);
}

TEST_F(IndexSearchTest, TitlesAreReadForTheLinesShownAndKept) {
  // Five hits over five entry and holding files: the search reads no title; the list's lines wait for theirs.
  QStringList lines;
  for (int k = 1; k <= 5; ++k) {
    const int n = k * 1000 + 1;
    AddItem(n, k, 0, QStringLiteral(",$v%1,$$").arg(n), QStringLiteral(",$T1本,%1 巻,$$").arg(n));
    lines.append(QStringLiteral("%1,星座図鑑,1").arg(n));
  }
  SetEntry(3001, 3, 0, 4);  // discarded
  AppendIndexLines(QStringLiteral("星座"), lines);
  SearchState s = PlainState();
  s.keyList = {QStringLiteral("星座図鑑")};
  ASSERT_EQ(SearchIndexFiles(s), 5);
  EXPECT_EQ(s.hits.title, QStringList(5));
  EXPECT_TRUE(TitlesToRead(s.hits));
  SortSearchResults(s, 1);
  EXPECT_EQ(s.itiran.first(), QStringLiteral("001001,100 ,"));
  // The holding record changed after the search: the title is the record's when the line is first shown.
  AddItem(2001, 2, 0, QStringLiteral(",$v2001,$$"), QStringLiteral(",$T1新しい本,$$"));
  EXPECT_EQ(ShownLines(s.hits, s.itiran, 1, 1, 2),
            (QStringList{QStringLiteral("002001,100 ,新しい本"), QStringLiteral("003001,100 ,") + kDiscardedTitle}));
  EXPECT_EQ(s.hits.titleFrom, (QList<int>{kTitleUnlooked, kTitleRead, kTitleRead, kTitleUnlooked, kTitleUnlooked}));
  // A list kept from the first one gets the titles read, without reading them again.
  const QStringList kept = s.itiran;
  Put(Data("LXBASEDAT/ZLDATA/LSYOSI2"), QByteArray());
  EXPECT_EQ(ShownLines(s.hits, kept, 1, 0, 2).at(1), QStringLiteral("002001,100 ,新しい本"));
  EXPECT_EQ(s.hits.title[0], QStringLiteral("本:1001/巻"));
  // The rate order leaves out what is read; the title order reads every title first.
  SortSearchResults(s, 0);
  EXPECT_EQ(s.itiran.first(), QStringLiteral("100 ,005001,"));
  EXPECT_EQ(ShownLines(s.hits, s.itiran, 0, 0, 5).first(), QStringLiteral("100 ,005001,本:5001/巻"));
  SortSearchResults(s, 2);
  EXPECT_FALSE(TitlesToRead(s.hits));
  EXPECT_EQ(s.itiran.first(), kDiscardedTitle.left(14) + QStringLiteral(",100 ,003001"));
}

TEST_F(IndexSearchTest, SynonymOfTheFirstWordAndTheSecondWordScoreFull) {
  Put(Data("LXBASERUIGO/43/243"), platform::Encode(QStringLiteral("図書館/,ライブラリー\r\n"), platform::Encoding::Cp932));
  AppendIndexLines(QStringLiteral("ライ"), {QStringLiteral("20,ライブラリー案内,1")});
  AppendIndexLines(QStringLiteral("東京"), {QStringLiteral("20,東京,1")});
  SearchState s = PlainState();
  s.switches.synonyms = true;
  s.keyList = {QStringLiteral("図書館"), QStringLiteral("東京")};
  ASSERT_GT(SearchIndexFiles(s), 0);
  EXPECT_TRUE(s.keyList.contains(QStringLiteral("ライブラリー")));
  const qsizetype i = s.hits.zn.indexOf(QStringLiteral("000020"));
  ASSERT_GE(i, 0);
  EXPECT_EQ(s.hits.per[i], QStringLiteral("1000"));
}

TEST_F(IndexSearchTest, LimitKeepsTheLowestNumbersThenSortsByRate) {
  QStringList lines;
  for (int n = 80; n >= 1; --n) lines.append(QStringLiteral("%1,犬＊,1").arg(n));
  AppendIndexLines(QStringLiteral("犬＊"), lines);
  SearchState s = PlainState();
  s.keyList = {QStringLiteral("犬")};
  EXPECT_EQ(SearchIndexFiles(s), -3);  // one-character words off: nothing left
  s.keyList = {QStringLiteral("犬")};
  s.switches.oneCharWords = true;
  s.switches.maxHits = 50;
  ASSERT_EQ(SearchIndexFiles(s), 50);
  EXPECT_EQ(s.hits.zn.first(), QStringLiteral("000001"));
  EXPECT_EQ(s.hits.zn.last(), QStringLiteral("000050"));
  SortSearchResults(s, 0);
  EXPECT_EQ(s.itiran.first().left(11), QStringLiteral("100 ,000050"));  // equal rates: higher number first
  s.switches.maxHits = 10;  // lowered after the search
  SortSearchResults(s, 1);
  EXPECT_EQ(s.itiran.size(), 10);
  EXPECT_EQ(s.itiran.first().left(11), QStringLiteral("000001,100 "));
}

TEST(IndexSearch, EmptyListAndRateArithmetic) {
  SearchState s = PlainState();
  EXPECT_EQ(SearchIndexFiles(s), kSearchNoWords);
  QStringList three = {QStringLiteral("000001,0333,a"), QStringLiteral("000001,0333,b"), QStringLiteral("000001,0333,c"),
                       QStringLiteral("000002,0500,a")};
  MergeHitLines(three);
  EXPECT_EQ(three, (QStringList{QStringLiteral("000001,1000,a"), QStringLiteral("000002,0500,a")}));
  QStringList eleven;
  for (int i = 0; i < 11; ++i) eleven.append(QStringLiteral("000003,0090,w%1").arg(i, 2, 10, QLatin1Char('0')));
  MergeHitLines(eleven);
  EXPECT_EQ(eleven, QStringList{QStringLiteral("000003,0990,w00")});
  EXPECT_EQ(ShownRate(QStringLiteral("0500")), QStringLiteral(" 50 "));
  EXPECT_EQ(ShownRate(QStringLiteral("1000")), QStringLiteral("100 "));
  EXPECT_EQ(ShownRate(QStringLiteral("0333")), QStringLiteral(" 33 "));
}

}  // namespace
}  // namespace lx::search

namespace lx::search {
namespace {

TEST_F(IndexSearchTest, DamagedEntryAndHoldingFilesGiveUnknownTitles) {
  // The holding file cut before record 4, the entry file of 1001.. shorter than its slots, an index file
  // with bytes that are no CP932 and lines of too few fields.
  Put(Data("LXBASEDAT/ZLDATA/LSYOSI0"), Get(Data("LXBASEDAT/ZLDATA/LSYOSI0")).left(1024 * 4 + 10));
  Put(Data("LXBASEDAT/ZENTORY/Zentory1"), QByteArray(16, '\0'));
  AppendIndexLines(QStringLiteral("図書"), {QStringLiteral("1005,図書館,1"), QString()});
  Put(IndexPath(QStringLiteral("図書")), Get(IndexPath(QStringLiteral("図書"))) + QByteArray("\x81\xFF\xFE,\x82\r\n6,", 10));
  SearchState s = PlainState();
  s.keyList = {QStringLiteral("図書館")};
  SearchReport report;
  ASSERT_EQ(SearchIndexFiles(s, &report), 3);
  EXPECT_EQ(s.hits.zn, (QStringList{QStringLiteral("000005"), QStringLiteral("000007"), QStringLiteral("001005")}));
  // Record 4 lies past the end of the cut holding file; the slot of 1005 past the end of its entry file.
  EXPECT_EQ(ReadAllHitTitles(s.hits), 1);
  EXPECT_EQ(s.hits.title, (QStringList{kUnknownTitle, kDiscardedTitle, kUnknownTitle}));
  // Bad lines count among the lines that hold the word: the three broken lines of 図書館, not the broken
  // bytes and the line "6," (the search never decodes them).
  EXPECT_EQ(report.badLines, 3);
}

TEST_F(IndexSearchTest, EntrySlotsReadAsToldThoseNotToldAndThoseOfAShortFile) {
  // Entry file 0 whole; entry file 1 cut after the slot of 1003. The numbers told are 5, 9 and 1003, 1007;
  // the others are asked for too, each giving what its slot holds.
  SetEntry(5, 0, 4, 1);
  SetEntry(9, 2, 8, 4);
  SetEntry(700, 3, 7, 2);
  SetEntry(1003, 1, 2, 1);
  Put(Data("LXBASEDAT/ZENTORY/Zentory1"), Get(Data("LXBASEDAT/ZENTORY/Zentory1")).left(3 * 8));
  SlotCache cache;
  for (const int n : {5, 9, 1003, 1007}) cache.Expect(n);
  const struct {
    int number, result, place;
  } cases[] = {
      {9, kSlotDiscarded, -1}, {5, kSlotPlace, 4},       {700, kSlotPlace, 3007}, {3, kSlotNoPlace, -1},
      {1003, kSlotPlace, 1002}, {1007, kSlotShort, -1}, {1002, kSlotNoPlace, -1}, {1500, kSlotShort, -1},
      {2001, kSlotNoFile, -1},
  };
  for (const auto& c : cases) {
    SearchSlot slot;
    EXPECT_EQ(cache.Read(c.number, slot), c.result) << c.number;
    EXPECT_EQ(slot.place, c.place) << c.number;
  }
}

TEST_F(IndexSearchTest, AnIndexFileIsReadToItsLastLine) {
  // 40,000 lines in the file of 図書: the word on the last line is found, and every line counts.
  QStringList lines;
  lines.reserve(40000);
  for (int i = 0; i < 39999; ++i) lines.append(QStringLiteral("%1,図書目録%2,1").arg(100000 + i).arg(i % 7));
  lines.append(QStringLiteral("999999,図書館報,1"));
  AppendIndexLines(QStringLiteral("図書"), lines);
  SearchState s = PlainState();
  s.keyList = {QStringLiteral("図書館報")};
  ASSERT_EQ(SearchIndexFiles(s), 1);
  EXPECT_EQ(s.hits.zn, QStringList{QStringLiteral("999999")});
  s = PlainState();
  s.keyList = {QStringLiteral("図書目録")};
  ASSERT_EQ(SearchIndexFiles(s), 39999);
  EXPECT_EQ(s.hits.zn.last(), QStringLiteral("139998"));
}

TEST_F(IndexSearchTest, ManyHitsOverManyHoldingFilesGetTheirOwnTitles) {
  // 1,200 hits whose holding records lie spread over twelve place files (material n at file (n - 1) % 12,
  // record (n - 1) / 12): enough for the title reads to be split into parts. Material 600 is discarded and
  // the holding file 5 is cut after 50 records.
  constexpr int kItems = 1200;
  QByteArray entries[2] = {QByteArray(8000, '\0'), QByteArray(8000, '\0')};
  QByteArray holdings[12];
  for (QByteArray& h : holdings) h = QByteArray(1024 * 1000, '\0');
  QStringList lines;
  for (int n = 1; n <= kItems; ++n) {
    const int f = (n - 1) % 12, r = (n - 1) / 12;
    QByteArray& e = entries[(n - 1) / 1000];
    const int at = ((n - 1) % 1000) * 8;
    PutLe(e, at, f, 2);
    PutLe(e, at + 2, r, 2);
    e[at + 4] = static_cast<char>(n == 600 ? 4 : 1);
    const QString units = QStringLiteral("%1/%2,$v%3,$T蔵書%3,$$\r\n").arg(f, 4, 10, QLatin1Char('0')).arg(r, 4, 10, QLatin1Char('0')).arg(n);
    for (qsizetype i = 0; i < units.size(); ++i) PutLe(holdings[f], static_cast<int>(r * 1024 + i * 2), units[i].unicode(), 2);
    lines.append(QStringLiteral("%1,蔵書票,1").arg(n));
  }
  Put(Data("LXBASEDAT/ZENTORY/Zentory0"), entries[0]);
  Put(Data("LXBASEDAT/ZENTORY/Zentory1"), entries[1]);
  for (int f = 0; f < 12; ++f) Put(Data(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(f)), f == 5 ? holdings[f].left(1024 * 50) : holdings[f]);
  AppendIndexLines(QStringLiteral("蔵書"), lines);

  SearchState s = PlainState();
  s.keyList = {QStringLiteral("蔵書票")};
  SearchReport report;
  ASSERT_EQ(SearchIndexFiles(s, &report), kItems);
  EXPECT_EQ(ReadAllHitTitles(s.hits), 1);
  int unknown = 0;
  for (int n = 1; n <= kItems; ++n) {
    const qsizetype i = n - 1;
    ASSERT_EQ(s.hits.zn[i], QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
    const bool cut = (n - 1) % 12 == 5 && (n - 1) / 12 >= 50;
    const QString expected = n == 600 ? kDiscardedTitle : cut ? kUnknownTitle : QStringLiteral("蔵書%1").arg(n);
    EXPECT_EQ(s.hits.title[i], expected) << n;
    unknown += cut ? 1 : 0;
  }
  EXPECT_EQ(unknown, 50);
}

TEST_F(IndexSearchTest, ManyHitsOverManyEntryFilesTakeTheirOwnSlots) {
  // 1,200 hits, every fifth number from 1 (1, 6, ..., 5996), over six entry files: enough for the slot
  // reads to be split into parts. Entry file 2 is cut after 100 slots, entry file 4 is missing and 1501 is
  // discarded; hit k's holding record is record k / 12 of place file k % 12.
  constexpr int kItems = 1200;
  QByteArray entries[6];
  for (QByteArray& e : entries) e = QByteArray(8000, '\0');
  QByteArray holdings[12];
  for (QByteArray& h : holdings) h = QByteArray(1024 * 100, '\0');
  QStringList lines;
  for (int k = 0; k < kItems; ++k) {
    const int n = 1 + 5 * k, f = k % 12, r = k / 12;
    const int at = ((n - 1) % 1000) * 8;
    PutLe(entries[(n - 1) / 1000], at, f, 2);
    PutLe(entries[(n - 1) / 1000], at + 2, r, 2);
    entries[(n - 1) / 1000][at + 4] = static_cast<char>(n == 1501 ? 4 : 1);
    const QString units = QStringLiteral(",$v%1,$T蔵書%1,$$\r\n").arg(n);
    for (qsizetype i = 0; i < units.size(); ++i) PutLe(holdings[f], static_cast<int>(r * 1024 + i * 2), units[i].unicode(), 2);
    lines.append(QStringLiteral("%1,蔵書票,1").arg(n));
  }
  for (int e = 0; e < 6; ++e)
    if (e != 4) Put(Data(QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg(e)), e == 2 ? entries[e].left(100 * 8) : entries[e]);
  for (int f = 0; f < 12; ++f) Put(Data(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(f)), holdings[f]);
  AppendIndexLines(QStringLiteral("蔵書"), lines);

  SearchState s = PlainState();
  s.keyList = {QStringLiteral("蔵書票")};
  ASSERT_EQ(SearchIndexFiles(s), kItems);
  ReadAllHitTitles(s.hits);
  for (int k = 0; k < kItems; ++k) {
    const int n = 1 + 5 * k;
    ASSERT_EQ(s.hits.zn[k], QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
    const bool noSlot = (n > 2100 && n <= 3000) || (n > 4000 && n <= 5000);
    const QString expected = n == 1501 ? kDiscardedTitle : noSlot ? kUnknownTitle : QStringLiteral("蔵書%1").arg(n);
    EXPECT_EQ(s.hits.title[k], expected) << n;
  }
}

}  // namespace
}  // namespace lx::search

namespace lx::search {
namespace {

// What the search must find, straight from the rule: the whole file decoded, each line split as comma text,
// a line of three fields whose number is above 0 and whose second field holds the word.
QStringList ExpectedNumbers(const QByteArray& file, const QString& w) {
  std::vector<int> numbers;
  for (const QString& line : platform::DecodeWithBom(file).split(QRegularExpression(QStringLiteral("[\\r\\n]")))) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() == 3 && platform::FieldInt(f[0]) > 0 && f[1].contains(w)) numbers.push_back(platform::FieldInt(f[0]) % 1000000);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  QStringList out;
  for (const int n : numbers) out.append(SixDigits(n));
  return out;
}

TEST_F(IndexSearchTest, LinesFoundByTheirBytesAreTheLinesTheWholeFileGives) {
  // Index files of random lines built from pieces that trip a search of the raw bytes: the word behind a
  // lead byte (its bytes there but not the word), the word split by a quote, doubled quotes, blanks, a lead
  // byte before a line break, bytes that are no CP932, lone CR and LF, a character CP932 holds twice, a
  // quote in the word (doubled in a quoted field).
  const QString words[] = {QStringLiteral("マクリ"), QStringLiteral("図書館"), QStringLiteral("ab"), QStringLiteral("図書∵"),
                           QStringLiteral("ｱｲ"), QStringLiteral("a\"b")};
  std::mt19937 rng(55);
  for (const QString& w : words) {
    const QByteArray wb = platform::ToCp932(w);
    const QByteArray pieces[] = {wb,   wb,     platform::ToCp932(w.chopped(1)), "\x88" + wb, wb.left(2) + "\"" + wb.mid(2),
                                 "\"" + QByteArray(wb).replace("\"", "\"\"") + "\"", "\"\"", " ", "\x83", "\xFF", "\x81\xE6", "\x87\x9A",
                                 platform::ToCp932(QStringLiteral("図書館報")), "x", ","};
    const QByteArray breaks[] = {"\r\n", "\r\n", "\r", "\n", "\x83\r\n", "\r\n\r\n"};
    const auto piece = [&] { return pieces[rng() % std::size(pieces)]; };
    for (int round = 0; round < 40; ++round) {
      // Lines mostly of the form "<number>,<word pieces>,1", with a broken part now and then.
      QByteArray file;
      for (int i = 0; i < 120; ++i) {
        file += rng() % 5 ? QByteArray::number(static_cast<int>(rng() % 1200000) - 5) : piece();
        if (rng() % 6) file += ',';
        for (int k = 1 + rng() % 3; k > 0; --k) file += piece();
        file += rng() % 5 ? QByteArray(",1") : piece();
        file += breaks[rng() % std::size(breaks)];
      }
      Put(IndexPath(w), file);
      SearchState s = PlainState();
      s.keyList = {w};
      SearchIndexFiles(s);
      ASSERT_EQ(s.hits.zn.join(QLatin1Char(' ')).toStdString(), ExpectedNumbers(file, w).join(QLatin1Char(' ')).toStdString())
          << qPrintable(w) << " " << file.toHex().constData();
    }
  }
  // A file with a byte-order mark is decoded whole, as its mark says.
  const QString w = QStringLiteral("図書館");
  const QByteArray file = "\xEF\xBB\xBF" + QStringLiteral("31,図書館,1\r\n32,市立図書館,1\r\n33,図書,1\r\n").toUtf8();
  Put(IndexPath(w), file);
  SearchState s = PlainState();
  s.keyList = {w};
  SearchIndexFiles(s);
  EXPECT_EQ(s.hits.zn, (QStringList{QStringLiteral("000031"), QStringLiteral("000032")}));
}

}  // namespace
}  // namespace lx::search

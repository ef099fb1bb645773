// The expenditure list: dates and codes, the extraction's filters and processed marks, the sort keys with the
// marks following their rows, the output lines, the recording of listed items (two processes at once) and the
// extraction settings file.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>
#include <vector>

#include "budget/ExpenditureList.h"
#include "budget/tests/TestCollection.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace lx::budget {
namespace {

QString Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

void Put(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, platform::ToCp932(text));
}

TEST(ExpenditureList, DatesCodesKindsAndPrices) {
  // A date without a day takes day 31, so "2016/4" gives 20160431. The fiscal year turns in April:
  // 2017.3.31 belongs to 2016. The -2 rows still deliver a fiscal year, the -1 row leaves 0.
  const struct {
    const char* text;
    int number;
    int fiscal;
  } dates[] = {{"2016/4/1", 20160401, 2016}, {"2017.3.31", 20170331, 2016}, {"2016/4", 20160431, 2016},
               {"20170215", 20170215, 2016}, {"1999/5/5", -2, 1999},       {"2016", -1, 0},
               {"2050/12/13", -2, 2050}};
  for (const auto& d : dates) {
    int fiscal = 0;
    EXPECT_EQ(ParseListDate(QString::fromUtf8(d.text), &fiscal), d.number) << d.text;
    EXPECT_EQ(fiscal, d.fiscal) << d.text;
  }
  // A number before the colon wins over the name asked for. Without one, a matching name gives the
  // code passed in.
  EXPECT_EQ(ItemCodeOfRecord("3:図書費", 1, "学級費"), 3);
  EXPECT_EQ(ItemCodeOfRecord("図書費", 2, "図書費"), 2);
  EXPECT_EQ(ItemCodeOfRecord("図書費", 2, "学級費"), -1);
  // 60 is not accepted as a code, so the name after the colon decides.
  EXPECT_EQ(ItemCodeOfRecord("60:図書費", 2, "図書費"), 2);
  // An empty field matches nothing, even when the name asked for is empty too.
  EXPECT_EQ(ItemCodeOfRecord("", 2, ""), -1);
  EXPECT_EQ(MaterialKindOfRecord("0:未設定"), -1);
  EXPECT_EQ(MaterialKindOfRecord("4:紙芝居"), 4);
  EXPECT_EQ(MaterialKindOfRecord("AV資料"), 2);
  EXPECT_EQ(NormalisePrice("1,200"), "1");
  EXPECT_EQ(NormalisePrice("0"), "");
  EXPECT_EQ(EntryName("3,図書費"), "図書費");
  EXPECT_EQ(EntryName("3:図書費"), "図書費");
}

// Materials 1, 2 and 2001 pass the plain filters; the others each miss by one trait, such as kind,
// date or bookshop, so a wrong row in a result points at the filter concerned.
class Extraction : public ::testing::Test {
 protected:
  void SetUp() override {
    using test::AddMaterial;
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    const QString shop = ",$M1:中央書店,$Y1:図書費,$q1:図書";
    AddMaterial(session, 1, 0, 0, shop + ",$u2016/5/1,$C1200,$G10", ",$T1花の名前,$A1山田,$A2田中,$b913,$p2015");
    AddMaterial(session, 2, 0, 1, shop + ",$u2016/4/1,$G9", ",$T星,$b E,$C900");
    AddMaterial(session, 3, 0, 2, ",$M1:中央書店,$Y1:図書費,$q0:未設定,$u2016/6/1", ",$T1種別不明");
    AddMaterial(session, 4, 0, 3, ",$M1:中央書店,$Y1:図書費,$q4:紙芝居,$u2016/6/1", ",$T1紙芝居");
    AddMaterial(session, 5, 0, 4, shop + ",$u2015/6/1", ",$T1前年度");
    AddMaterial(session, 6, 0, 5, shop, ",$T1日付なし");
    AddMaterial(session, 7, 0, 6, ",$M2:駅前書店,$Y1:図書費,$q1:図書,$u2016/6/1", ",$T1別の書店");
    store::WriteLsyosiRecord(session, 0, 7, QStringLiteral(",$T1番号なし,$M1:中央書店,$$"));
    test::AddMaterial(session, 8, 0, 7, "", "");
    // AddMaterial gave material 8 its entry slot but also wrote ",$v8" into this record.
    // Overwriting it afterwards leaves a slot that leads to a holding record without a number.
    store::WriteLsyosiRecord(session, 0, 7, QStringLiteral(",$T1番号なし,$M1:中央書店,$q1:図書,$$"));
    AddMaterial(session, 2001, 2, 0, shop + ",$u2016/7/1", ",$T1三番目の箱");
    request.start = 1;
    request.end = 2001;
    request.shopCode = 1;
    request.shopName = "中央書店";
    request.itemCode = 1;
    request.itemName = "図書費";
    request.highestBsyosiFile = 2;
  }
  // Cell 1 holds the material number, so results are compared by number and in row order.
  QStringList Numbers() {
    QStringList n;
    for (const ListRow& r : list.rows) n << r.cells[1];
    return n;
  }
  // Declared before the session, so the roots are set up first and torn down last.
  platform::TestRoots roots;
  frame::Session session;
  ExtractRequest request;
  ExpenditureList list;
};

// A material number of seven digits stops the whole scan: the rows before it stay, the result is -1.
TEST_F(Extraction, ANumberOfSevenDigitsStopsTheScan) {
  const QString shop = ",$M1:中央書店,$Y1:図書費,$q1:図書,$u2016/5/1";
  test::AddMaterial(session, 999999, 0, 20, shop, ",$T1六桁");
  // Number 1000000 is the last slot of the same entry file, which the slot writer never reaches: its bytes
  // are those of 999999 with another record place.
  const QString entries = platform::MapPath(store::ZentoryPath(999));
  QFile f(entries);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // 1000 slots of 8 bytes. File 999 covers 999001 to 1000000, so 999999 is slot index 998 and
  // 1000000 is index 999.
  ASSERT_EQ(bytes.size(), 8000);
  QByteArray last = bytes.mid(998 * 8, 8);
  // Bytes 2 and 3 are the record place, low byte first: 21 + 0 x 256 = 21, the place of the two
  // records written below.
  last[2] = 21;
  last[3] = 0;
  f.seek(999 * 8);
  f.write(last);
  // Closing flushes the patched slot to disk before the extraction reads it.
  f.close();
  store::WriteLsyosiRecord(session, 0, 21, ",$v1000000" + shop + ",$$");
  store::WriteBsyosiRecord(session, 0, 21, QStringLiteral(",$v1000000,$T1七桁,$$"));
  request.start = 999990;
  request.end = 1000005;
  request.highestBsyosiFile = 1000;
  EXPECT_EQ(ExtractExpenditureList(request, list), -1);
  EXPECT_TRUE(list.numberOutOfRange);
  EXPECT_EQ(Numbers(), QStringList{"999999"});
  // Ending one number earlier never meets the long number. The same list is reused, so this also
  // shows that each extraction resets the flag.
  request.end = 999999;
  EXPECT_EQ(ExtractExpenditureList(request, list), 1);
  EXPECT_FALSE(list.numberOutOfRange);
}

TEST_F(Extraction, FiltersMarksAndRows) {
  // "通算累計", no date: every unprocessed book of the item, bookshop and kinds.
  EXPECT_EQ(ExtractExpenditureList(request, list), 5);
  // 3 and 4 fall out by kind, 7 by bookshop and 8 for its missing number. 5 and 6 stay because no
  // year or date is asked for.
  EXPECT_EQ(Numbers(), (QStringList{"1", "2", "5", "6", "2001"}));
  // The holding record's $C1200 fills both price cells, 12 and 13, and only the first author, $A1,
  // reaches the row.
  EXPECT_EQ(list.rows[0].cells, (QStringList{"1", "1", "花の名前", "", "", "山田", "", "2015", "913", "", "", "",
                                             "1200", "1200", "1:図書費", "2016/5/1", "1:中央書店", "", "1:図書",
                                             "10", ""}));
  EXPECT_EQ(list.rows[1].cells[2], "星");
  EXPECT_EQ(list.rows[1].cells[12], "900");  // the basic record's list price
  // A mark file was made for each block examined.
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\kaikei0.txt").count("\r\n"), 1000);
  request.unknownKinds = true;
  EXPECT_EQ(ExtractExpenditureList(request, list), 6);
  EXPECT_TRUE(Numbers().contains("3"));
  EXPECT_FALSE(Numbers().contains("4"));  // 4:紙芝居 is never listed
  EXPECT_FALSE(Numbers().contains("8"));  // no v field
  request.unknownKinds = false;
  request.year = 2016;
  ExtractExpenditureList(request, list);
  EXPECT_EQ(Numbers(), (QStringList{"1", "2", "2001"}));  // no date never goes with a year
  request.year = 0;
  // Material 2 (1 April) is too early, 2001 (1 July) too late, 5 a year old, and 6 has no date to
  // compare.
  request.startDate = 20160415;
  request.endDate = 20160630;
  ExtractExpenditureList(request, list);
  EXPECT_EQ(Numbers(), QStringList{"1"});
  // Clearing the start date alone lifts the date window: endDate still holds 20160630, yet 2001,
  // dated 1 July, is counted again below.
  request.startDate = 0;
  // Recorded items are left out until asked for.
  ExtractExpenditureList(request, list);
  // Row 2 is material 5. Deselected rows are not recorded, so its mark stays "0" and it alone is
  // left in the next extraction.
  list.rows[2].selected = false;
  ASSERT_EQ(RecordListedItems(session, list, 2001), 0);
  QStringList marks;
  ASSERT_EQ(ReadMarkFile(0, marks), 0);
  EXPECT_EQ(marks.mid(0, 6), (QStringList{"1", "1", "0", "0", "0", "1"}));
  ExtractExpenditureList(request, list);
  EXPECT_EQ(Numbers(), QStringList{"5"});
  request.includeProcessed = true;
  EXPECT_EQ(ExtractExpenditureList(request, list), 5);
  // No entry file exists for this range. The result is the same -1 as for a scan stopped by a
  // seven-digit number.
  request.start = 3001;
  request.end = 4000;
  EXPECT_EQ(ExtractExpenditureList(request, list), -1);
}

TEST(ExpenditureSort, KeysAndMarksFollowTheirRows) {
  // Keys are padded to twelve characters so that comparing them as text orders them by value.
  EXPECT_EQ(SortKeyOf("9", SortRule::Plain), "000000000009");
  EXPECT_EQ(SortKeyOf("", SortRule::Date), "000000000000");
  EXPECT_EQ(SortKeyOf("2015/4/1", SortRule::Date), "000020150401");
  EXPECT_EQ(SortKeyOf("2015.3.31", SortRule::Date), "000020150331");
  // Here a missing day counts as 00, not 31 as in ParseListDate, so a bare month sorts before its
  // first day.
  EXPECT_EQ(SortKeyOf("2015/04", SortRule::Date), "000020150400");
  EXPECT_EQ(SortKeyOf("2015/04/1", SortRule::Date), "000020150401");
  EXPECT_EQ(SortKeyOf("2015/4/15", SortRule::Date), "000020150415");
  // Text without a readable date sorts behind every real date, while an empty cell sorts first.
  EXPECT_EQ(SortKeyOf("平成", SortRule::Date), "000099999988");
  // Three class digits and two decimals, further decimals cut: 913.681 gives 91368. A short class
  // is filled on the right, so "9" sorts as 900.00, and "E" follows the digits.
  EXPECT_EQ(SortKeyOf("913.6", SortRule::Class), "000000091360");
  EXPECT_EQ(SortKeyOf("913.681", SortRule::Class), "000000091368");
  EXPECT_EQ(SortKeyOf("9", SortRule::Class), "000000090000");
  EXPECT_EQ(SortKeyOf("E", SortRule::Class), "0000000E0000");
  EXPECT_EQ(SortKeyOf("2015", SortRule::Year), "000000201500");
  EXPECT_EQ(SortKeyOf("2015/4", SortRule::Year), "000000201504");
  EXPECT_EQ(SortKeyOf("昭和", SortRule::Year), "000000999999");
  // The comma has to go because it separates the cells of a line.
  EXPECT_EQ(SanitiseLine("a b\tc,d", 4), "a_b/c.d");

  ExpenditureList list;
  const char* dates[] = {"2015/4/1", "2015.3.31", "2015/04", ""};
  for (int i = 0; i < 4; ++i) {
    ListRow r;
    r.cells = QStringList(kListColumns);
    r.cells[0] = QString::number(i + 1);
    r.cells[1] = QString::number((i + 1) * 10);
    r.cells[15] = QString::fromUtf8(dates[i]);
    r.source = r.cells.join(',');
    r.selected = i != 0;  // the first row is deselected
    list.rows << r;
  }
  SortExpenditureList(list, 15, false);
  QStringList order;
  for (const ListRow& r : list.rows) order << r.cells[1];
  // The keys end in 20150401, 20150331, 20150400 and 00000000 for rows 10 to 40, which gives 40,
  // 20, 30, 10.
  EXPECT_EQ(order, (QStringList{"40", "20", "30", "10"}));
  EXPECT_FALSE(list.rows[3].selected);  // the mark went with its row
  EXPECT_TRUE(list.rows[0].selected);
  // Cell 0 keeps its number through the date sort, so sorting by it restores the first order.
  SortExpenditureList(list, 0, false);
  EXPECT_EQ(list.rows[0].cells[1], "10");
  EXPECT_FALSE(list.rows[0].selected);
  int count = 0;
  qint64 price = 0;
  list.rows[1].cells[13] = "1000";
  list.rows[2].cells[12] = "500";
  // Three rows are selected: 20 counts cell 13 (1000), 30 has that cell empty and falls back to
  // cell 12 (500), and 40 adds nothing.
  SelectionTotals(list, count, price);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(price, 1500);
  const QStringList out = ExpenditureOutputLines(list, "3,図書費", "1,中央書店", "2016/5/1", true, true);
  ASSERT_EQ(out.size(), 8);
  EXPECT_EQ(out[0], "1,支出図書一覧,2016/5/1");
  EXPECT_EQ(out[1], "予算費目：,3,図書費,合計冊数,3,冊");
  EXPECT_EQ(out[2], "購入書店：,1,中央書店,合計金額,1500,円");
  // The date is printed as it was typed; only the sort key is normalised.
  EXPECT_EQ(out[5], "2,20,,1000,2015.3.31");
}

TEST(ProcessedMarks, ShortFilesBoundsAndTwoTerminals) {
  platform::TestRoots roots;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 30;
  Put("\\LXBASEGYO\\KAIKEI\\kaikei2.txt", "0\r\n5\r\n");  // a short file: the missing lines read "0"
  ExpenditureList list;
  // Three blocks: 1 to 3 lie in file 0, 2002 and 2999 in file 2, and 9000 would need file 8 but
  // lies above the last number, 3000, and is passed over without an error.
  for (int n : {1, 2, 3, 2002, 2999, 9000}) {
    ListRow r;
    r.cells = QStringList(kListColumns);
    r.cells[1] = QString::number(n);
    list.rows << r;
  }
  ASSERT_EQ(RecordListedItems(session, list, 3000), 0);
  QStringList marks;
  ASSERT_EQ(ReadMarkFile(2, marks), 0);
  EXPECT_EQ(marks.size(), 1000);
  // Index 1 is material 2002: recording adds one to the 5 already there, so a mark counts
  // recordings and is not just a flag.
  EXPECT_EQ(marks[1], "6");
  EXPECT_EQ(marks[998], "1");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KAIKEI\\kaikei8.txt")));  // beyond the last number
  // Two terminals recording at once: every recording counts.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/budget_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "budget_helper not built beside the tests");
  const QString go = roots.local() + QStringLiteral("/go");
  std::vector<std::unique_ptr<QProcess>> procs;
  for (int i = 0; i < 2; ++i) {
    procs.push_back(std::make_unique<QProcess>());
    procs.back()->start(helper, {QStringLiteral("record"), QStringLiteral("15"), go, QString::number(5 + i)});
    ASSERT_TRUE(procs.back()->waitForStarted(5000));
  }
  // Written only once both helpers run, so that their recordings overlap. A helper stops waiting
  // after 4000 short sleeps and records anyway.
  Put(go, "go");
  for (auto& p : procs) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->readAllStandardOutput().trimmed(), QByteArray("0"));
  }
  ASSERT_EQ(ReadMarkFile(0, marks), 0);
  // Two helpers of 15 recordings make 30; materials 1 to 3 had one from the recording above. A
  // lower number would mean that one terminal overwrote the other's update.
  EXPECT_EQ(marks.mid(0, 5), (QStringList{"31", "31", "31", "30", "30"}));
  ASSERT_EQ(ReadMarkFile(1, marks), 0);
  EXPECT_EQ(marks[0], "30");
}

TEST(KaikeiSettings, KindsLine) {
  platform::TestRoots roots;
  KaikeiSettings s;
  EXPECT_EQ(LoadKaikeiSettings(s), -1);
  s.all = false;
  s.av = true;
  ASSERT_EQ(SaveKaikeiSettings(s), 0);
  // The kinds are digits of one number: av alone is 10, books with magazines 101, so leading zeros
  // are not written.
  EXPECT_EQ(Read(kKaikeiSettingsPath), "1,10\r\n2,0\r\n3,0\r\n");
  KaikeiSettings back;
  ASSERT_EQ(LoadKaikeiSettings(back), 0);
  EXPECT_TRUE(back.av);
  EXPECT_FALSE(back.all || back.books || back.magazines);
  s.av = false;
  s.books = s.magazines = true;
  SaveKaikeiSettings(s);
  EXPECT_TRUE(Read(kKaikeiSettingsPath).startsWith("1,101\r\n"));
  // With no kind chosen, and all still false in s, the saved settings load back as all kinds.
  s.books = s.magazines = false;
  SaveKaikeiSettings(s);
  KaikeiSettings design;
  LoadKaikeiSettings(design);
  EXPECT_TRUE(design.all);
}

}  // namespace
}  // namespace lx::budget

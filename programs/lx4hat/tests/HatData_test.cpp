// The order book's rules without windows: code tables, settings, keywords, the duplicate searches, the
// outputs, the sorts and renumberings, and the catalogue lookup against a local server.
#include <QDate>

#include <gtest/gtest.h>

#include <thread>

#include "C_hat.h"
#include "DuplicateCheck.h"
#include "HatFixture.h"
#include "HatSettings.h"
#include "OpacLookup.h"
#include "OrderBookOutput.h"
#include "OrderEditing.h"
#include "OrderSheets.h"
#include "store/collection/IndexWordFile.h"
#include "platform/tests/TestServer.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportText.h"
#include "weblookup/WebText.h"

namespace lx::hat {
namespace {

using namespace lx::hat::test;

// The table loaders return -1 for a missing file, -2 for an empty one and 0 after reading. In all
// three cases the list is rebuilt and starts with its "000:" entry for the unset value.
TEST(HatStart, CodeTablesSchoolLabelAndToday) {
  platform::TestRoots roots;
  QStringList list;
  EXPECT_EQ(LoadHimokuList(list), -1);
  EXPECT_EQ(list, QStringList{"000:費目未設定"});
  // Codes are padded to three digits, so 7 becomes "007". The line "9" has no name cell and is
  // dropped, while code 0 is kept as a second "000:" entry after the unset one.
  WriteText("\\LXBASEGYO\\LXI\\HIMOKU.csv", "7,図書費,\r\n0,なし,\r\n9\r\n");
  EXPECT_EQ(LoadHimokuList(list), 0);
  EXPECT_EQ(list, (QStringList{"000:費目未設定", "007:図書費", "000:なし"}));
  // The first line has six cells, counting the empty one after its last comma, and is taken. The
  // second has four and is left out, so a bookshop line needs more than four cells.
  WriteText("\\LXBASEGYO\\LXI\\MISE.csv", "1,駅前書店,0,1,1,\r\n2,四項目,0,1\r\n");
  EXPECT_EQ(LoadMiseList(list), 0);
  EXPECT_EQ(list, (QStringList{"000:書店未設定", "001:駅前書店"}));
  WriteText("\\LXBASEGYO\\LXI\\SIRYOU.csv", "");
  EXPECT_EQ(LoadSiryouList(list), -2);
  EXPECT_EQ(list, QStringList{"000:種別未設定"});

  // The label is both input and output: without a file the text it already holds must stay.
  QString label = "学校名";
  EXPECT_EQ(ReadSchoolLabel(label), -1);
  EXPECT_EQ(label, "学校名");
  WriteText("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n1,旧名\r\n1,緑ヶ丘小学校\r\n");
  EXPECT_EQ(ReadSchoolLabel(label), 0);
  EXPECT_EQ(label, "1234：緑ヶ丘小学校");
  // The date is passed in, so the expected texts do not depend on the day of the run.
  const HatToday t = SetToday(QDate(2016, 3, 5));
  EXPECT_EQ(t.digits, "20160305");
  EXPECT_EQ(t.slashed, "2016/03/05");
}

// Without a file the result is -1 and the settings keep their defaults, lookup off and standard
// input. The cases then show how a file is read, and the end covers saving under a lock.
TEST(HatStart, OrderSettingsReadAndSaved) {
  platform::TestRoots roots;
  frame::Session session;
  OrderSettings s;
  EXPECT_EQ(ReadOrderSettings(s), -1);
  EXPECT_EQ(InputModeLabel(s), "NDL利用しない；入力項目標準");
  struct Case {
    const char* file;
    bool lookup;
    int mode;
    const char* label;
  };
  // A file that lacks one of its two lines does not give the defaults of a missing file: "1,0"
  // alone yields input mode 3, and "2,3" alone yields lookup on. The last case, with mode 7 and a
  // line "x", ends at lookup off and mode 0, still with result 0.
  const Case cases[] = {{"1,1\r\n2,3\r\n", true, 3, "NDL利用する；入力項目 ISBN優先"},
                        {"1,0\r\n2,1\r\n", false, 1, "NDL利用しない；入力項目簡易"},
                        {"1,0\r\n", false, 3, "NDL利用しない；入力項目 ISBN優先"},
                        {"2,3\r\n", true, 3, "NDL利用する；入力項目 ISBN優先"},
                        {"2,7\r\nx\r\n", false, 0, "NDL利用しない；入力項目標準"}};
  for (const Case& c : cases) {
    WriteText(kOrderSettingsPath, c.file);
    // A fresh object for each case, so no value can carry over from the case before.
    OrderSettings r;
    EXPECT_EQ(ReadOrderSettings(r), 0) << c.file;
    EXPECT_EQ(r.lookupOn, c.lookup) << c.file;
    EXPECT_EQ(r.inputMode, c.mode) << c.file;
    EXPECT_EQ(InputModeLabel(r), c.label) << c.file;
  }
  EXPECT_EQ(SaveOrderSettings(session, {true, 3}), 0);
  EXPECT_EQ(ReadFile(kOrderSettingsPath), "1,1\r\n2,3\r\n");
  // A lock held by another terminal refuses the save at lock mode 3 and leaves the file; mode 2 takes none.
  WriteText("\\LXBASEGYO\\HAITA\\hatenv_H.txt", "7\r\n");
  session.lockMode = 3;
  session.lockWait = 1;
  session.terminalNumber = 1;
  // The lock file names terminal 7 while this session is terminal 1, so the save gives up with
  // -999. The file comparison after it proves that nothing was written.
  EXPECT_EQ(SaveOrderSettings(session, {false, 1}), -999);
  EXPECT_EQ(ReadFile(kOrderSettingsPath), "1,1\r\n2,3\r\n");
  session.lockMode = 2;
  EXPECT_EQ(SaveOrderSettings(session, {false, 1}), 0);
  EXPECT_EQ(ReadFile(kOrderSettingsPath), "1,0\r\n2,1\r\n");
}

// A title is cut where the kind of character changes, with full-width letters turned to half-width
// lower case. Kana such as "の" stay with the kanji before them, so "日本の歴史" gives "日本の" and "歴史".
TEST(HatKeywords, TitlesCutAsTheCharacterClassesSay) {
  // The three word lists stand in the order of DuplicateWords' members, because the loop fills
  // that struct by position.
  struct Case {
    const char* title;
    QStringList keep, del, kana;
    QStringList keywords;
  };
  // A keep word holds its text together, so "趣味の園芸" stays one keyword. A del word goes only at its
  // first place: with "の", the first "日本の" becomes "日本" and the second stays. A listed kana ending
  // keeps "かる" joined to "書". A title of one kanji, "猫", gives no keyword at all.
  const Case cases[] = {
      {"日本の歴史", {}, {}, {}, {"日本の", "歴史"}},
      {"ＡＢＣ　趣味の園芸", {}, {}, {}, {"abc", "趣味の", "園芸"}},
      {"3年B組の本", {}, {}, {}, {"3年", "b", "組の", "本"}},
      {"はらぺこあおむし", {}, {}, {}, {"はらぺこあおむし"}},
      {"世界の国々 2010年版", {}, {}, {}, {"世界の", "国", "2010年版"}},
      {"猫", {}, {}, {}, {}},
      {"ＡＢＣ　趣味の園芸", {"趣味の園芸"}, {}, {}, {"abc", "趣味の園芸"}},
      {"日本の歴史と日本の文化", {}, {"の"}, {}, {"日本", "歴史と", "日本の", "文化"}},
      {"アイス・クリーム", {"アイス・クリーム"}, {}, {}, {"アイス・クリーム"}},
      {"アイス・クリーム", {}, {}, {}, {"アイス", "クリーム"}},
      {"書かる本", {}, {}, {",かる,"}, {"書かる", "本"}},
      {"書かる本", {}, {}, {}, {"書", "かる", "本"}},
      // A keep word holding a separator never matches: the working text has "*" there.
      {"ＡＢＣ　趣味の園芸", {"ＡＢＣ　趣味"}, {}, {}, {"abc", "趣味の", "園芸"}},
  };
  for (const Case& c : cases) {
    DuplicateWords w{c.keep, c.del, c.kana};
    EXPECT_EQ(CutTitleKeywords(c.title, w), c.keywords) << c.title;
  }
  // Only the first 50 characters are cut.
  const QString sixty = QString(50, QChar(u'あ')) + QString(10, QChar(u'漢'));
  // Fifty hiragana are followed by ten kanji. If the limit were higher, the kanji would show up as
  // a second keyword.
  EXPECT_EQ(CutTitleKeywords(sixty, {}), QStringList{QString(50, QChar(u'あ'))});
}

// ISBNs typed in different ways must compare equal: hyphens, full-width digits, a leading "ISBN"
// and the case of the check letter all disappear, which leaves "406123456x".
TEST(HatKeywords, ComparisonTextsWordListsAndKanaEndings) {
  EXPECT_EQ(MakeIsbnComparisonText("4-06-123456-X"), "406123456x");
  EXPECT_EQ(MakeIsbnComparisonText("４０６１２３４５６ｘ"), "406123456x");
  EXPECT_EQ(MakeIsbnComparisonText("ISBN4-06-123456-X"), "406123456x");
  EXPECT_EQ(MakeTitleComparisonText("ＡＢＣｄｅ１２Ab"), "abcde12ab");
  EXPECT_EQ(MakeTitleComparisonText(""), "");
  platform::TestRoots roots;
  // Missing word files are no error; the three lists simply stay empty.
  DuplicateWords w = LoadDuplicateWords();
  EXPECT_TRUE(w.keep.isEmpty() && w.del.isEmpty() && w.kana.isEmpty());
  // Commas and blanks both separate words, and quotes protect a blank inside one. The repeated
  // word in the first line is kept only once.
  WriteText("\\LXBASEGYO\\LXI\\chkotoba.txt", "趣味の園芸,趣味の園芸\r\n\"二 語\" 単語\r\n");
  WriteText("\\LXBASEGYO\\LXI\\chkana.txt", ",かる,かれ,\r\n,しい,\r\n");
  w = LoadDuplicateWords();
  EXPECT_EQ(w.keep, (QStringList{"趣味の園芸", "二 語", "単語"}));
  // The result is positive for a listed ending, 0 for one that is not listed, and -1 when there is
  // no list to search.
  EXPECT_EQ(HasKanaEnding("しい", w.kana), 1);
  EXPECT_GT(HasKanaEnding("かれ", w.kana), 0);
  EXPECT_EQ(HasKanaEnding("かり", w.kana), 0);
  EXPECT_EQ(HasKanaEnding("かる", {}), -1);
}

TEST(HatDuplicates, OrdersFoundByIsbnAndTitle) {
  store::OrderBook book;
  // A deleted order still counts as a possible duplicate. Its ISBN matches the full-width one of
  // order 0002 once both are reduced to comparison text, hence the result 2.
  AddRow(book, Order("0001", "9:削除", "001:A書店", {"406123456X", "吾輩は猫である_:_上", "", "夏目漱石", "出版社", "2016"}));
  AddRow(book, Order("0002", "0:未発注", "001:A書店", {"４０６１２３４５６ｘ", "はらぺこ_あおむし"}));
  AddRow(book, Order("0003", "0:未発注", "001:A書店", {"", "別の本"}));
  DuplicateLists lists;
  EXPECT_EQ(FindOrdersByIsbn(book, "4-06-123456-X", lists), 2);
  ASSERT_EQ(lists.orders.size(), 2);
  // The row is put in the order of the dialog's headings and not of the order table: number,
  // bookshop, title, author, publisher, year, status, ISBN.
  EXPECT_EQ(lists.orders[0], (QStringList{"0001", "001:A書店", "吾輩は猫である_:_上", "夏目漱石", "出版社", "2016",
                                          "9:削除", "406123456X"}));
  // Hyphens alone leave nothing to compare, which gives -1 and not a match with the orders that
  // have no ISBN.
  EXPECT_EQ(FindOrdersByIsbn(book, "---", lists), -1);
  // The lists are emptied between searches so that each check starts from its own result.
  lists.Clear();
  EXPECT_EQ(FindOrdersByTitle(book, "吾輩は猫である", lists), 1);
  lists.Clear();
  // The title is searched as part of the stored one, so a single character is enough here,
  // although it gives no keyword in CutTitleKeywords.
  EXPECT_EQ(FindOrdersByTitle(book, "猫", lists), 1);
  lists.Clear();
  // The book holds "_" where the search text has a blank, and the two do not match.
  EXPECT_EQ(FindOrdersByTitle(book, "はらぺこ あおむし", lists), 0);
  EXPECT_EQ(FindOrdersByTitle(book, "", lists), -1);
  // A search that finds more than the list holds stops there and says so.
  store::OrderBook many;
  // All 150 orders share one ISBN, more than the list takes, so the result is the list's size and
  // the cut flag is set.
  for (int i = 1; i <= 150; ++i) AddRow(many, Order(QString::number(i), "0:未発注", {}, {"4061234560", "本"}));
  lists.Clear();
  EXPECT_EQ(FindOrdersByIsbn(many, "4061234560", lists), kDuplicateOrderRows);
  EXPECT_TRUE(lists.ordersCut);
}

// Holdings with their index words, entry slots and holding records.
class HoldingsFixture : public ::testing::Test {
 protected:
  void SetUp() override { session.lockMode = 0; }
  // Stores one holding through its three parts: the entry slot, the holding record and the index
  // words. Number and place are separate: number 1234 uses slot file (1234-1)/1000 = 1, and place
  // 1001 means file 1, record 1. A negative place writes the index words alone, which makes a
  // holding that is found but has no record.
  void AddHolding(int number, int place, const QString& record, const QStringList& words) {
    const int k = (number - 1) / 1000;
    store::CreateZentoryFile(store::ZentoryPath(k));
    if (place >= 0) {
      store::ZentoryWrite z;
      z.placeFile = qint16(place / 1000);
      z.placeRecord = qint16(place % 1000);
      ASSERT_EQ(store::WriteZentorySlot(session, number, z), 0);
      ASSERT_EQ(store::WriteLsyosiRecord(session, place / 1000, place % 1000, record), 0);
    }
    for (const QString& w : words) {
      index::IndexFileKey key;
      ASSERT_TRUE(index::IndexFileKeyOf(w, &key));
      // Several holdings share a word, so the line is added to what the file already holds.
      // Writing the line alone would lose the holdings entered before.
      const QString path = index::IndexWordFilePath(key);
      WriteFile(path, ReadFile(path) + platform::ToCp932(index::IndexLine(QString::number(number), w)) + "\r\n");
    }
  }
  // The title stands late in this record, after the bookshop and the class;
  // ImportedHoldingShownWhole covers the other order.
  static QString Record(const QString& title) {
    return ",$q1:一般書,$b913,$M1:A書店,$Y1:図書費,$u2016/04/01,$L12345678,$T" + title + ",$v1";
  }
  platform::TestRoots roots;
  frame::Session session;
};

// Holding 1234 shares more words with the searched title than 5 or 7 and comes first, although it
// was added after 5. Holdings 8 and 9 are found through their words but cannot be shown, so three
// remain.
TEST_F(HoldingsFixture, HoldingsRankedByKeywordHits) {
  AddHolding(5, 4, Record("日本の歴史"), {"日本の", "歴史"});
  AddHolding(1234, 1001, Record("日本の歴史と文化"), {"日本の", "歴史", "文化"});
  AddHolding(7, 6, Record("文化"), {"文化"});
  AddHolding(8, -1, {}, {"歴史"});                    // no record place
  AddHolding(9, 8, ",$M1:A書店,$v9", {"文化"});      // no title field
  DuplicateLists lists;
  EXPECT_EQ(FindHoldingsByTitle("日本の歴史と文化", {}, lists), 3);
  ASSERT_EQ(lists.holdings.size(), 3);
  // The row follows the headings of the holdings list, while the record has the same fields in
  // another order.
  EXPECT_EQ(lists.holdings[0], (QStringList{"1234", "1:A書店", "日本の歴史と文化", "12345678", "913", "1:一般書",
                                            "1:図書費", "2016/04/01"}));
  EXPECT_EQ(lists.holdings[1][0], "5");
  EXPECT_EQ(lists.holdings[2][0], "7");
  EXPECT_EQ(FindHoldingsByTitle("", {}, lists), -1);
  // A title that gives no keyword is answered like an empty one, with -1 and not 0.
  EXPECT_EQ(FindHoldingsByTitle("猫", {}, lists), -1);

  HoldingSummary s;
  // A comma not followed by "$" belongs to the value and is shown as a colon, so "タイトル,名" becomes
  // "タイトル:名".
  EXPECT_EQ(ReadHoldingSummary(",$Mx書店,$Tタイトル,名,$Y1:後,$q1:図書,$$", s), 1);
  EXPECT_EQ(s.title, "タイトル:名");
  // Fields after the title are read as well (departure: the import writes the title second).
  EXPECT_EQ(s.himoku, "1:後");
  EXPECT_EQ(s.siryou, "1:図書");
  // A text without any field gives 0, which is how a record without a title is told apart.
  EXPECT_EQ(ReadHoldingSummary("本文", s), 0);
}

// A holding as the import writes it: the fields in the order of the line's cells, the title second. Every
// field is read wherever it stands (departure from reading up to the title only, where the import's and the
// registration's records would show differently).
TEST_F(HoldingsFixture, ImportedHoldingShownWhole) {
  importing::ImportBuildSettings s;
  s.tagged = true;
  const importing::ImportBuiltLine b = importing::BuildImportSyosiTexts(
      importing::SplitImportRecord(QStringLiteral("v;10001,T1天機,p;2003,L;12345678,M;1:みどり書店,b1913,"
                                                  "q;1:図書,Y;1:図書費,u;2015/3/1")),
      s);
  // Guards the purpose of the test: if the import ever wrote the bookshop before the title, the
  // later checks would pass without covering this order of fields.
  ASSERT_LT(b.holdingText.indexOf(QStringLiteral(",$T")), b.holdingText.indexOf(QStringLiteral(",$M")));
  AddHolding(10001, 10, b.holdingText + QStringLiteral(",$$"), {"天機"});
  DuplicateLists lists;
  EXPECT_EQ(FindHoldingsByTitle("天機", {}, lists), 1);
  ASSERT_EQ(lists.holdings.size(), 1);
  // The date appears as it was imported, "2015/3/1", without added zeros.
  EXPECT_EQ(lists.holdings[0], (QStringList{"10001", "1:みどり書店", "天機", "12345678", "913", "1:図書", "1:図書費",
                                            "2015/3/1"}));
}

TEST_F(HoldingsFixture, HoldingsListStopsAtItsRows) {
  QString index;
  store::CreateZentoryFile(store::ZentoryPath(0));
  // Slots and index lines are prepared for 320 holdings that all carry the same word. Record n
  // belongs to holding n, so entry 0 of the record file stays empty.
  for (int n = 1; n <= 320; ++n) {
    store::ZentoryWrite z;
    z.placeFile = 0;
    z.placeRecord = qint16(n);
    ASSERT_EQ(store::WriteZentorySlot(session, n, z), 0);
    index += index::IndexLine(QString::number(n), "歴史") + "\r\n";
  }
  QStringList records(1000);
  for (int n = 1; n <= 320; ++n) records[n] = Record("歴史");
  // All records are written as one file of 1000 entries, instead of one record at a time as
  // AddHolding does.
  ASSERT_EQ(store::WriteSyosiFile(session, store::RecordKind::Holding, 0, records), 0);
  index::IndexFileKey key;
  index::IndexFileKeyOf(u"歴史", &key);
  WriteText(index::IndexWordFilePath(key), index);
  DuplicateLists lists;
  // With 320 hits the search stops at the list's size and reports the cut, as the order search
  // does.
  EXPECT_EQ(FindHoldingsByTitle("歴史", {}, lists), kDuplicateHoldingRows);
  EXPECT_TRUE(lists.holdingsCut);
}

TEST(HatEditing, NumbersEntryCleaningDeleteModeAndCapacity) {
  // Short numbers are filled up to four digits, and a text that is no number becomes "0000".
  EXPECT_EQ(AddedOrderNumber("7"), "0007");
  // A longer number is kept whole, on purpose, not cut to its last four digits (fault: "12345" became "2345",
  // the number of another order).
  EXPECT_EQ(AddedOrderNumber("12345"), "12345");
  EXPECT_EQ(AddedOrderNumber("abc"), "0000");
  QString t = "題, 名";
  // The text is changed in place. The comma and the blank each become "_", so "題, 名" ends with two
  // of them.
  EXPECT_TRUE(CleanEntryText(t));
  EXPECT_EQ(t, "題__名");
  // Undoing a deletion does not bring back the former status: "1:発注済み" goes to "9:削除" and from
  // there to an empty status.
  EXPECT_EQ(ToggledDeleteStatus("1:発注済み"), "9:削除");
  EXPECT_EQ(ToggledDeleteStatus("9:削除"), "");
  EXPECT_EQ(ToggledDeleteStatus(""), "9:削除");
  store::OrderBook book;
  // The table is filled to its limit first. One more order must then be refused with -1 and leave
  // the row count as it was.
  for (int i = 0; i < kOrderGridRows; ++i) AddRow(book, Order(QString::number(i + 1), "0:未発注"));
  OrderEntry e;
  e.title = "本";
  EXPECT_EQ(AddOrder(book, e), -1);
  EXPECT_EQ(book.rows.size(), kOrderGridRows);
}

// One table is sorted again and again, so each mode starts from the result of the one before. The
// row ids show that whole rows move and are not made anew.
TEST(HatEditing, SortsKeepRowsAndOrderThemByMode) {
  store::OrderBook book;
  AddRow(book, Order("0002", "0:未発注", "010:B", {}));
  AddRow(book, Order("10", "0:未発注", "002:A", {}));
  AddRow(book, Order("0003", "0:未発注", "002:A", {}));
  book.rows[0].cells[store::kOrderDate] = "2016/05/01";
  book.rows[1].cells[store::kOrderOldNumber] = "10";
  book.rows[2].cells[store::kOrderOldNumber] = "9";
  const quint64 firstId = book.rows[0].id;
  SortOrderTable(book, 0);
  EXPECT_EQ(Column(book, 0), (QStringList{"0002", "0003", "10"}));
  EXPECT_EQ(book.rows[0].id, firstId);
  SortOrderTable(book, 1);
  // Mode 1 is the reverse of mode 0, by order number from high to low.
  EXPECT_EQ(Column(book, 0), (QStringList{"10", "0003", "0002"}));
  SortOrderTable(book, 2);
  EXPECT_EQ(Column(book, 0), (QStringList{"0003", "10", "0002"}));  // same bookshop: "0003" before "10"
  SortOrderTable(book, 3);
  // Only order 0002 has a date. It comes last in mode 3, where empty dates lead, and first in mode
  // 4, which runs the other way.
  EXPECT_EQ(Column(book, 0).last(), "0002");  // without a date first
  SortOrderTable(book, 4);
  EXPECT_EQ(Column(book, 0).first(), "0002");
  SortOrderTable(book, 7);  // old numbers as text: "10" before "9", none ("10000") between "1" and "2"
  EXPECT_EQ(Column(book, 0), (QStringList{"10", "0002", "0003"}));
  // Mode 7 can be sorted by but has no label, so the text is empty.
  EXPECT_EQ(SortModeLabel(7), "");
  EXPECT_EQ(SortModeLabel(4), "発注年月日・降順");
  store::OrderBook empty;
  SortOrderTable(empty, 0);
  EXPECT_TRUE(empty.rows.isEmpty());
}

// The five rows cover the states that matter: not ordered, deleted, accepted, without a status,
// and a bare "9".
TEST(HatEditing, Renumberings) {
  store::OrderBook book;
  AddRow(book, Order("0003", "0:未発注"));
  AddRow(book, Order("0007", "9:削除"));
  AddRow(book, Order("0010", "2:受入済み"));
  AddRow(book, Order("0011", ""));
  AddRow(book, Order("0012", "9"));
  // Renumbering changes the table itself, so the first two variants work on copies.
  store::OrderBook only = book;
  RenumberOrders(only);
  EXPECT_EQ(Column(only, 0), (QStringList{"1", "2", "3", "4", "5"}));
  // The former number moves to column 16, so an order can still be traced after it has received a
  // new one.
  EXPECT_EQ(Column(only, 16), (QStringList{"0003", "0007", "0010", "0011", "0012"}));
  store::OrderBook deletedOnly = book;
  // The result is the next free number: without the deleted 0007 four orders remain, so it is 5.
  EXPECT_EQ(RenumberRemoving(deletedOnly, false), 5);  // the accepted order stays
  EXPECT_EQ(Column(deletedOnly, 16), (QStringList{"0003", "0010", "0011", "0012"}));
  // With true the accepted order 0010 goes as well. Three orders remain and the result is 4.
  EXPECT_EQ(RenumberRemoving(book, true), 4);
  EXPECT_EQ(Column(book, 0), (QStringList{"1", "2", "3"}));
  // An empty status becomes "0:未発注" on the way. The bare "9" is not the deleted status "9:削除", so
  // that order stays and keeps it.
  EXPECT_EQ(Column(book, 1), (QStringList{"0:未発注", "0:未発注", "9"}));
  EXPECT_EQ(Column(book, 16), (QStringList{"0003", "0011", "0012"}));
  EXPECT_EQ(book.removedBases.size(), 0);  // rows added in the session leave no file line to remove
}

TEST(HatReceive, ReceiveLinesAndTheHandOffFile) {
  platform::TestRoots roots;
  QStringList c = Order("0012", "1:発注済み", "003:駅前 書店", {"4-06 123", "本"});
  c[store::kOrderDate] = "2016/08/01";
  // Departure: every field goes through the order file's own field rule, so a blank becomes "_".
  EXPECT_EQ(OrderReceiveLine(c), "0012,4-06_123,003:駅前_書店,本,,,,,,,,,,2016/08/01,");
  QStringList list;
  // The lines are put in sorted places, so 0003 comes before 0012 although it was added later. The
  // repeated line of 0012 is removed only by DropRepeatedLines.
  InsertSorted(list, OrderReceiveLine(c));
  InsertSorted(list, OrderReceiveLine(Order("0003", "")));
  InsertSorted(list, OrderReceiveLine(c));
  DropRepeatedLines(list);
  ASSERT_EQ(list.size(), 2);
  EXPECT_TRUE(list[0].startsWith("0003,"));
  EXPECT_EQ(WriteReceiveHandoff(list), 0);
  // The file has CRLF after the last line too.
  EXPECT_EQ(ReadText(kOrderHandoffFilePath), list.join("\r\n") + "\r\n");
}

TEST(HatSheets, SheetFilesMarkingAndBookshopNames) {
  platform::TestRoots roots;
  store::OrderBook book;
  AddRow(book, Order("0005", "0:未発注", "003:駅前_書店", {"978", "本五", "", "著者", "出版", "2016", "1500"}));
  AddRow(book, Order("0002", "0:未発注", "003:駅前_書店", {"", "本二"}));
  AddRow(book, Order("0004", "0:未発注", "012:ABCDEFG", {"", "本四"}));
  AddRow(book, Order("0006", "1:発注済み", "003:駅前_書店", {"", "済"}));
  AddRow(book, Order("0007", "0:未発注", "000:書店未設定", {"", "未設定"}));
  const QStringList mise{"000:書店未設定", "003:駅前_書店", "012:ABCDEFG", "020:空"};
  QStringList sheet;
  // Four of the five orders are not yet ordered. 0006 is left out, while 0007 is collected
  // although its bookshop is unset.
  EXPECT_EQ(CollectUnorderedSheetLines(book, sheet), 4);
  // Order 0002 now stands in the list twice, once with the full bookshop name and once with the
  // cut one, "003:駅前".
  InsertSorted(sheet, PickSheetLine(book.rows[1].cells));  // the individual mode's line of 0002 (cut names)
  QVector<QStringList> grid = FillSheetGrid(sheet);
  ASSERT_EQ(grid.size(), 5);
  EXPECT_EQ(grid[0].mid(0, 3), (QStringList{"0007", "000:書店未設定", "未設定"}));
  QVector<BookshopCheck> checks;
  // The result 4 counts the lines of real bookshops, 3 for code 3 and 1 for code 12. The unset
  // bookshop is not counted, and "020:空" gets no entry because it has no lines. Both spellings of
  // bookshop 3 fall under one entry.
  EXPECT_EQ(CountSheetLinesPerBookshop(mise, grid, checks), 4);
  ASSERT_EQ(checks.size(), 2);
  EXPECT_EQ(checks[0].Text(), "003:駅前_書店:3 件");
  checks[1].checked = false;  // ABCDEFG stays unordered
  const HatToday today{"20160901", "2016/09/01"};
  // Lines that go into an output are taken out of the sheet, so the same sheet can be passed again
  // later for what is left.
  QVector<SheetOutput> out = TakeSheetOutputs(sheet, checks, false, false, "1234：学校", today);
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].target, "C:\\LX4TMP\\駅前_20160901.csv");
  ASSERT_TRUE(WriteSheetOutput(out[0]));
  EXPECT_EQ(ReadText(out[0].target),
            "発注データ一覧\r\n1234：学校\r\n発注日：20160901\r\n"
            "003:駅前_書店,0005,本五,,著者,出版,2016,1500,978\r\n003:駅前_書店,0002,本二,,,,,,\r\n003:駅前,0002,本二,,,,,,\r\n");
  // The three lines stand for two orders, as 0002 is listed twice. Order 0006 had been ordered
  // before, and 0004 and 0007 must keep their status.
  EXPECT_EQ(MarkOrdered(book, out[0].numbers, today.slashed), 3);
  EXPECT_EQ(Column(book, 1), (QStringList{"1:発注済み", "1:発注済み", "0:未発注", "1:発注済み", "0:未発注"}));
  EXPECT_EQ(book.rows[0].cells[store::kOrderDate], "2016/09/01");
  EXPECT_EQ(sheet.size(), 2);  // the unchecked bookshop's and the unset bookshop's lines stay

  QVector<BookshopCheck> abc{{"012:ABCDEFG", 12, 1, true}};
  // For printing, the target is one fixed file, and a single heading line replaces the three of
  // the sheet file.
  out = TakeSheetOutputs(sheet, abc, true, true, "1234：学校", today);
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].target, kHatPrintDataPath);
  EXPECT_EQ(out[0].lines, (QStringList{"1,1,1234：学校,20160901", "012:ABCDEFG,0004,本四,,,,,,"}));
  // The code is removed and the name cut to five characters; an underscore ends it earlier, as in
  // the next line.
  EXPECT_EQ(SheetFileBookshopName("012:ABCDEFG"), "ABCDE");
  EXPECT_EQ(SheetFileBookshopName("007:駅前_書店"), "駅前");
  EXPECT_EQ(SheetFileBookshopName("008:../x"), "");  // no path out of C:\LX4TMP
  EXPECT_EQ(SheetFileBookshopName("009:a/b"), "");
}

TEST(HatOutputs, OrderBookListsAndStatistics) {
  store::OrderBook book;
  // In the cell list, the price is the seventh value, the expense item the eighth and the class
  // the tenth.
  AddRow(book, Order("0001", "0:未発注", "001:A", {"", "一", "", "", "", "", "1500", "001:図書費", "", "913"}));
  AddRow(book, Order("0002", "1:発注済み", "001:A", {"", "二", "", "", "", "", "800", "001:図書費", "", ""}));
  AddRow(book, Order("0003", "9:削除", "001:A", {"", "三", "", "", "", "", "100円", "002:寄贈", "", "45"}));
  AddRow(book, Order("0004", "2:受入済み", "2:B", {"", "四", "", "", "", "", "", "", "", "1200"}));
  EXPECT_EQ(OrderBookLines(book, 3, 2, "1234：学校", "2016/09/01").mid(3).size(), 2);
  const QStringList print = OrderBookLines(book, 2, 1, "1234：学校", "2016/09/01");
  EXPECT_EQ(print[0], "2,1,1234：学校,発注帳簿（発注済一覧）,2016/09/01");
  EXPECT_EQ(print[1], "0002,1:発注済み,001:A,,二,,,,,800,001:図書費,,,,,,");
  // Sixteen commas mean 17 fields, so empty fields at the end are written out as well.
  EXPECT_EQ(print[1].count(','), 16);
  EXPECT_EQ(OrderBookLines(book, 0, 0, "L", "D").size(), 5);  // the deleted one too
  // Starts at -1, so the 0 proves that the call has set it.
  int taken = -1;
  OrderBookLines(store::OrderBook{}, 4, 0, "L", "D", &taken);
  EXPECT_EQ(taken, 0);

  const OrderStats s = ComputeOrderStats(book, {"000:書店未設定", "001:A", "002:B", "003:C"}, {"000:費目未設定", "001:図書費", "002:寄贈"});
  ASSERT_EQ(s.mise.size(), 2);
  // The total of 3 includes the deleted order, which has no column of its own. The sum is 1500 +
  // 800 + 100 = 2400, with "100円" read as 100.
  EXPECT_EQ(s.mise[0], (QStringList{"001:A", "     3", "     1", "     1", "     0", "     2400"}));
  // The order names its bookshop as "2:B" and is still counted under "002:B", so the code decides
  // and not the text. Bookshop "003:C" has no orders and gets no row.
  EXPECT_EQ(s.mise[1][4], "     1");
  EXPECT_EQ(s.totalCount, 4);
  EXPECT_EQ(s.totalPrice, 2400);
  ASSERT_EQ(s.himoku.size(), 3);
  // Both orders for this expense item add up to 1500 + 800 = 2300.
  EXPECT_EQ(s.himoku[1], (QStringList{"001:図書費", "    2", "    2300"}));
  EXPECT_EQ(s.bunrui[9], (QStringList{"    1", "    1500"}));  // 913 is class 9
  EXPECT_EQ(s.bunrui[10], (QStringList{"    1", "     800"}));  // no class
  EXPECT_EQ(s.bunrui[0][0], "    1");                           // 45 is class 0; 1200 counts nowhere
  // Padding fills up to the width but never cuts, so a number that is too long stays complete.
  EXPECT_EQ(PadLeft("12", 6), "    12");
  EXPECT_EQ(PadLeft("1234567", 6), "1234567");
}

// ---- the catalogue lookup ------------------------------------------------------------------------------

const char* const kRecordPage =
    "<html>詳細情報<table><tr><th class=\"h\">&nbsp;>タイトル 吾輩は猫である<th class=\"h\">x</th></tr>\n"
    "<tr><th class=\"h\">>著者標目<a href=\"http://id/1\">夏目, 漱石, 1867-1916<th class=\"h\"></th></tr>\n"
    "<tr><th class=\"h\">>著者<x>夏目漱石 著<th class=\"h\"></th></tr>\n"
    "<tr><th class=\"h\">>出版社岩波書店<th class=\"h\">>出版年 2016<th class=\"h\"></th></tr>\n"
    "<tr><th class=\"h\">>シリーズ名<a>=岩波文庫<th class=\"h\"></th></tr>\n"
    "<tr><th>>JP番号<21234567<th class=\"h\"></td></tr>\n"
    "<tr><th>>価格<1500円</td></tr>\n"
    "<tr><th>>NDC（9版）913.6 : 日本文学</td></tr>\n"
    "<tr><th>>ISBN 9784003101018 <th class=\"h\"></td></tr>本文ここまで</html>";

TEST(HatLookup, RecordPageParsed) {
  LookedUpBook b;
  // The order of the steps matters: the tags are stripped first, then the layout characters, and
  // the parser reads what is left.
  EXPECT_EQ(ParseOpacDetail(weblookup::StripLayoutChars(StripOpacTags(kRecordPage)), b), 1);
  EXPECT_EQ(b.title, "吾輩は猫である");
  EXPECT_EQ(b.author, "夏目漱石 著");  // the statement wins over the heading
  EXPECT_EQ(b.publisher, "岩波書店");
  EXPECT_EQ(b.year, "2016");
  EXPECT_EQ(b.series, "岩波文庫");
  EXPECT_EQ(b.zenkoku, "21234567");
  // The currency sign after the price is dropped, and the class below loses the subject text after
  // its colon.
  EXPECT_EQ(b.price, "1500");
  EXPECT_EQ(b.bunrui, "913.6");
  EXPECT_EQ(b.isbn, "9784003101018");
  LookedUpBook h;
  // Without a statement the author comes from the heading. Its first comma goes, and the one
  // before the years becomes a semicolon.
  ParseOpacDetail(">著者標目<aaaa http://x>山田, 太郎, 1900-1980<th", h);
  EXPECT_EQ(h.author, "山田 太郎; 1900-1980");
  LookedUpBook n;
  // The class is also read when the page names another edition of the classification.
  ParseOpacDetail(">NDC（10版）913.6<th", n);
  EXPECT_EQ(n.bunrui, "913.6");
  // An empty page gives -2, a page without a title 0, and a parsed record 1.
  EXPECT_EQ(ParseOpacDetail("", n), -2);
  EXPECT_EQ(ParseOpacDetail("no title here", n), 0);
  // Fixes how runs of blanks are treated: the four between "a" and "b" leave one, while the runs
  // of five and two leave none.
  EXPECT_EQ(StripOpacTags("  a    b     c  d   "), "a bcd");
}

TEST(HatLookup, AgainstALocalServer) {
  QString mode = "record";
  // The handler holds mode by reference, so the test changes the server's answers between lookups
  // without starting a new server.
  platform::test::TestServer server([&mode](const platform::test::SeenRequest& r) {
    platform::test::Answer a;
    if (mode == "silent") {
      a.silent = true;
      return a;
    }
    // The search address answers with a link to the record, and other addresses answer with the
    // record page itself.
    if (r.target.startsWith("/api/openurl")) {
      if (mode == "maintenance") a.raw = platform::test::HttpAnswer(200, "<p>maintenance</p>");
      else if (mode == "nolink") a.raw = platform::test::HttpAnswer(200, "<p>no books</p>");
      else a.raw = platform::test::HttpAnswer(200, "<a href=\"/books/R100000002-I000012345678-00\">x</a>");
    } else {
      a.raw = platform::test::HttpAnswer(200, QByteArray(kRecordPage));
    }
    return a;
  });
  platform::HttpSession http;
  weblookup::WebLookupSettings s;
  s.NdlSearchBaseAddress = server.Url("/");
  s.connectTimeoutMs = 2000;
  // Limits how long the silent case at the end can take.
  s.timeoutMs = 1500;
  LookedUpBook b;
  QString message;
  EXPECT_EQ(LookupOpacByIsbn(http, s, "4-00 310101&x", b, &message), 1);
  EXPECT_TRUE(message.isEmpty());
  // The id is the part of the link after "I" and before the last hyphen.
  EXPECT_EQ(b.syosiId, "000012345678");
  EXPECT_EQ(b.title, "吾輩は猫である");
  const auto seen = server.requests();
  // A lookup takes two requests, first the search and then the page behind its link.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].target, "/api/openurl?isbn=4-00%20310101%26x");  // the typed text cannot add a parameter
  EXPECT_EQ(seen[1].target, "/books/R100000002-I000012345678-00");
  mode = "maintenance";
  // Maintenance and a missing link both return -3; only the message tells them apart.
  EXPECT_EQ(LookupOpacByIsbn(http, s, "1", b, &message), -3);
  EXPECT_EQ(message, kOpacMaintenanceText);
  // Two requests from the first lookup and one from this one: the lookup ends at the maintenance
  // answer.
  EXPECT_EQ(server.requests().size(), 3);  // no second request
  mode = "nolink";
  EXPECT_EQ(LookupOpacByIsbn(http, s, "1", b, &message), -3);
  EXPECT_EQ(message, kOpacNoLinkText);
  mode = "silent";
  // The text of the case before is removed, so the last check proves that a time-out sets no
  // message.
  message.clear();
  EXPECT_EQ(LookupOpacByIsbn(http, s, "1", b, &message), -1);  // the time-out ends it
  EXPECT_TRUE(message.isEmpty());
}

}  // namespace
}  // namespace lx::hat

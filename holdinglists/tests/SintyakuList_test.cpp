// The new-arrivals list: loading, the eight orders, the editor's grid operations, the locked save, the older
// version's file; the entry-slot lookup and the keyword search over the index.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "holdinglists/KeywordSearch.h"
#include "holdinglists/ListText.h"
#include "holdinglists/SintyakuList.h"
#include "holdinglists/tests/TestCollection.h"
#include "store/collection/IndexWordFile.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/TestRoots.h"

namespace lx::holdinglists {
namespace {

// Raw bytes of the list file, so that a save is compared byte for byte with Encoded() and not
// through the loader under test.
QByteArray ListBytes() {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(store::kSintyakuListPath), b);
  return b;
}

// Arguments follow the stored order: number, place file, place record, class, shelf, kind. The
// casts are needed because brace initialisation refuses to narrow an int variable.
store::SintyakuRecord Rec(int n, int file, int record, int cls = 9, int shelf = 0, int kind = 1) {
  return {qint32(n), qint16(file), qint16(record), qint16(cls), qint16(shelf), qint16(kind)};
}

// The file is plain record after record, with no header or separator, so the joined encodings are
// the whole expected content.
QByteArray Encoded(const QList<store::SintyakuRecord>& records) {
  QByteArray b;
  for (const auto& r : records) b += store::EncodeSintyakuRecord(r);
  return b;
}

class Sintyaku : public ::testing::Test {
 protected:
  void SetUp() override {
    // The helper process sets the same two lock values, so both sides of the concurrent save test
    // lock alike.
    session.lockMode = 2;
    session.lockWait = 30;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    // Materials 1 and 2 share a day written with different separators, which gives the date orders
    // a tie. Material 4 has no title, 5 is withdrawn, and 1000 and 1001 lie in place file 1.
    const test::Material ms[] = {
        {1, 0, 0, 1, ",$u2016/4/1,$B2:参考,$q1:図書,$b913", u",$T1山の 本,$t1ヤマノホン,$A1山田,$P光社,$S山シリーズ,$p2001,$b913.6"_qs},
        {2, 0, 1, 1, ",$u2016.4.1,$q2:AV", ",$T1川の本,$p1999,$b45"},
        {3, 0, 2, 1, ",$u2015/1/9", ",$T1海の本,$p2010,$bE"},
        {4, 0, 3, 1, ",$u2017/2/3", ",$A1題なし"},
        {5, 0, 4, 2, ",$u2014/1/1,$U1", ",$T1除籍の本"},
        {1000, 1, 0, 1, ",$u2013/1/1", ",$T1千の本"},
        {1001, 1, 1, 1, ",$u2013/1/2", ",$T1千一の本"},
    };
    for (const auto& m : ms) test::AddMaterial(session, m);
  }
  // Replaces the file directly, without a session, so a test can set any starting content before
  // the code under test runs.
  void WriteList(const QList<store::SintyakuRecord>& records) {
    QDir().mkpath(platform::MapPath("\\LXBASEDAT"));
    platform::WriteFileAtomic(platform::MapPath(store::kSintyakuListPath), Encoded(records));
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST(SintyakuText, CodesDatesAndNumbers) {
  // Kind 0 takes a classification: a leading digit gives its value, E and C give 7, K takes the
  // digit after it, and empty text gives 10. Kinds 1 and 2 take the number before a colon, so "12"
  // without one gives 0.
  const struct { int kind; const char16_t* text; int code; } codes[] = {
      {0, u"913.6", 9}, {0, u"E", 7}, {0, u"C123", 7}, {0, u"K3", 3}, {0, u"K", 0}, {0, u"", 10}, {0, u"あ", 0},
      {1, u"12:参考", 12}, {1, u"12", 0}, {1, u"", 0}, {2, u"3:雑誌", 3}};
  for (const auto& c : codes) EXPECT_EQ(CodeFromHoldingText(c.kind, QString::fromUtf16(c.text)), c.code) << c.kind;
  // Slashes and dots both separate, and may be mixed. The year is padded to four digits, not
  // completed to a century: 17/4/6 becomes 0017/04/06. Text without separators passes unchanged.
  const struct { const char* in; const char* out; } dates[] = {
      {"2017/4/6", "2017/04/06"}, {"2017.04.06", "2017/04/06"}, {"20170406", "20170406"}, {"2017/04", "2017/04"},
      {"17/4/6", "0017/04/06"}, {"2017/4.6", "2017/04/06"}, {"", ""}};
  for (const auto& d : dates) EXPECT_EQ(FormatNbookDate(d.in), d.out) << d.in;
  EXPECT_EQ(SintyakuNumberText(123), "000123");
  // The text holds exactly six digits, so a longer number loses its leading ones: 1234567 shows as
  // 234567.
  EXPECT_EQ(SintyakuNumberText(1234567), "234567");
  // A comma would split the list line, so mode 0 swaps it for the full-width comma and mode 1 for
  // a semicolon.
  EXPECT_EQ(EscapeCommas("a,b", 0), u"a，b"_qs);
  EXPECT_EQ(EscapeCommas("1,2", 1), "1;2");
}

TEST_F(Sintyaku, EntrySlotLookup) {
  ListPlace p;
  EXPECT_EQ(ReadZentorySlotForLists(1000, p), 1);
  EXPECT_EQ(p.placeFile, 1);
  EXPECT_EQ(p.placeRecord, 0);
  EXPECT_EQ(ReadZentorySlotForLists(1001, p), 1);
  EXPECT_EQ(p.placeRecord, 1);
  EXPECT_EQ(ReadZentorySlotForLists(5, p), 1);
  EXPECT_EQ(p.state, 2);
  // A result of 1 means that the slot was read, not that a material is there; placeFile -1 tells
  // an unused slot apart.
  EXPECT_EQ(ReadZentorySlotForLists(999, p), 1);  // unused slot
  EXPECT_EQ(p.placeFile, -1);
  EXPECT_EQ(ReadZentorySlotForLists(5001, p), -1);
  // Looking up a number whose entry file is absent must not create that file.
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::ZentoryPath(5))));
  EXPECT_EQ(ReadZentorySlotForLists(0, p), -2);
  // A discarded slot that still holds a place.
  QFile z(platform::MapPath(store::ZentoryPath(0)));
  // ReadWrite keeps the existing slots, where WriteOnly alone would truncate the file.
  ASSERT_TRUE(z.open(QIODevice::ReadWrite));
  // Slots are 8 bytes and start at material 1, so material 3 begins at 8 * 2 = 16; the byte
  // changed is number 4 within it, at offset 20.
  z.seek(8 * 2 + 4);
  z.write(QByteArray(1, '\4'));
  z.close();
  EXPECT_EQ(ReadZentorySlotForLists(3, p), -4);
  // The place still stored in the discarded slot must not reach the caller.
  EXPECT_EQ(p.placeFile, -1);
  // Answers come back in the order asked, one per number, failed lookups included.
  const QList<FoundMaterial> found = LookupMaterials({3, 1000, 5001, 2});
  EXPECT_EQ(found[0].lookup, -4);
  EXPECT_EQ(found[1].fields.title, u"千の本"_qs);
  EXPECT_EQ(found[2].lookup, -1);
  EXPECT_EQ(found[3].fields.classification, "45");
}

TEST_F(Sintyaku, LoadSortAndShow) {
  // 4 stands before 3, so file order differs from number order and a sort that does nothing would
  // show.
  WriteList({Rec(1, 0, 0, 9, 2, 1), Rec(2, 0, 1), Rec(4, 0, 3), Rec(3, 0, 2)});
  // A short last record is not read.
  platform::AppendToFile(platform::MapPath(store::kSintyakuListPath), QByteArray(20, '\1'));
  SintyakuListState state;
  ASSERT_EQ(LoadSintyakuList(state), 3);  // 4 has no title
  // loadedRecords counts the record of 4 too, while lines holds only what can be shown.
  EXPECT_EQ(state.loadedRecords.size(), 4);
  // Fields are number, title, series, classification, year, date, then place file, place record,
  // class, shelf and kind from the list record, then reading, author and publisher. The space in
  // the title becomes an underscore.
  EXPECT_EQ(state.lines[0], u"000001,山の_本,山シリーズ,913.6,2001,2016/04/01,0,0,9,2,1,ヤマノホン,山田,光社"_qs);
  EXPECT_EQ(state.lines[1], u"000002,川の本,,45,1999,2016/04/01,0,1,9,0,1,,,"_qs);

  // A row counts as filled when its first cell is not empty; cell 1 then holds the material
  // number.
  auto numbers = [](const NbookGrid& g) {
    QStringList out;
    for (const QStringList& row : g.rows)
      if (!row[0].isEmpty()) out << row[1];
    return out;
  };
  NbookGrid grid;
  EXPECT_FALSE(ShowSintyakuGrid(SortSintyakuList(state.lines, 3), true, grid));
  EXPECT_EQ(numbers(grid), (QStringList{"000002", "000001", "000003"}));  // one date: higher number first
  EXPECT_EQ(grid.rows[0][0], "1");
  // Cell 0 is the row number, so each line field sits one column further right: field 6, the place
  // file, is in column 7.
  EXPECT_EQ(grid.rows[0][7], "0");
  ShowSintyakuGrid(SortSintyakuList(state.lines, 2), false, grid);
  EXPECT_EQ(numbers(grid), (QStringList{"000003", "000001", "000002"}));
  // Order 5 runs down the classifications as text: E, 913.6, 45.
  ShowSintyakuGrid(SortSintyakuList(state.lines, 5), true, grid);
  EXPECT_EQ(numbers(grid), (QStringList{"000003", "000001", "000002"}));
  ShowSintyakuGrid(SortSintyakuList(state.lines, 6), false, grid);
  EXPECT_EQ(numbers(grid), (QStringList{"000002", "000001", "000003"}));
  ShowSintyakuGrid(SortSintyakuList(state.lines, 1), true, grid);
  EXPECT_EQ(numbers(grid), (QStringList{"000003", "000002", "000001"}));

  QFile::remove(platform::MapPath(store::kSintyakuListPath));
  // A missing file is an empty list, not an error.
  EXPECT_EQ(LoadSintyakuList(state), 0);
}

TEST_F(Sintyaku, GridOperations) {
  QStringList lines;
  for (int i = 1; i <= 150; ++i)
    lines << QStringLiteral("%1,本,,913,2000,2016/01/%2,0,0,9,0,1,,,").arg(SintyakuNumberText(i)).arg(i % 28 + 1, 2, 10, QChar(u'0'));
  // Sorted by number, the two rows of 10 land at indexes 9 and 10. Removing one leaves a blank row
  // at index 9, which the additions below rely on.
  lines << lines[9];  // a duplicate of number 10
  NbookGrid grid;
  ShowSintyakuGrid(SortSintyakuList(lines, 0), false, grid);
  EXPECT_EQ(grid.FilledRows(), 151);
  EXPECT_EQ(RemoveDuplicateRows(grid), 150);
  ToggleNbookMark(grid, 3);
  ToggleNbookMark(grid, 4);
  ToggleNbookMark(grid, 4);   // unmarked again
  ToggleNbookMark(grid, 4000);  // a blank row: nothing
  // A mark is an asterisk before the row number in cell 0, so index 3 reads "*4".
  EXPECT_EQ(grid.rows[3][0], "*4");
  EXPECT_EQ(grid.rows[4][0], "5");
  EXPECT_EQ(DeleteMarkedRows(grid), 149);
  // Deleting blanks the row in place; the rows below keep their positions.
  EXPECT_TRUE(grid.rows[3][0].isEmpty());

  // Added lines go into blank rows only, never over filled ones.
  QStringList add{"7777,足す本,,1,2,2020/01/01,0,0,0,0,0", "8888,次の本,,1,2,2020/01/01,0,0,0,0,0", "short,line"};
  EXPECT_EQ(AddLinesToGrid(grid, add), 2);
  // The line with too few fields is dropped: it is neither counted nor left waiting in the list.
  EXPECT_TRUE(add.isEmpty());
  EXPECT_EQ(grid.rows[3][1], "7777");
  EXPECT_EQ(grid.rows[3][0], "4");
  EXPECT_EQ(grid.rows[9][1], "8888");  // where the duplicate was
  EXPECT_EQ(grid.rows[4][1], "000005");

  ShowSintyakuGrid(SortSintyakuList(lines, 3), true, grid);
  // Rows are kept from the top, so the grid must first be shown newest date first, as order 3
  // does. The result is the number of rows left: 80 rows with a limit of 100 stay 80.
  EXPECT_EQ(KeepNewestRows(grid, 100), 100);
  ShowSintyakuGrid(SortSintyakuList(lines.mid(0, 80), 3), true, grid);
  EXPECT_EQ(KeepNewestRows(grid, 100), 80);
  EXPECT_EQ(KeepNewestRows(grid, 0), 0);
  DeleteAllRows(grid);
  EXPECT_EQ(grid.FilledRows(), 0);

  // A grid with no blank row left keeps the lines it could not take.
  for (QStringList& row : grid.rows) row = QStringList{"1", "000001", "", "", "", "", "0", "0", "0", "0", "0", "0"};
  add = QStringList{"7777,足す本,,1,2,2020/01/01,0,0,0,0,0"};
  EXPECT_EQ(AddLinesToGrid(grid, add), 0);
  EXPECT_EQ(add.size(), 1);
}

TEST_F(Sintyaku, OverflowKeepsTheEntriesNotShown) {
  QList<store::SintyakuRecord> records;
  // The place records cycle through 0, 1 and 2, which all have titles; record 3 has none and its
  // entries would not load.
  for (int i = 1; i <= 5001; ++i) records << Rec(i, 0, i % 3);
  WriteList(records);
  SintyakuListState state;
  ASSERT_EQ(LoadSintyakuList(state), 5001);
  NbookGrid grid;
  EXPECT_TRUE(ShowSintyakuGrid(SortSintyakuList(state.lines, 0), false, grid));
  EXPECT_EQ(grid.FilledRows(), 5000);
  EXPECT_EQ(grid.notShown.size(), 1);
  ASSERT_EQ(SaveSintyakuGrid(session, grid, state), 0);
  // The entry that did not fit is written after the 5000 rows, so a full grid loses nothing on
  // saving.
  EXPECT_EQ(ListBytes(), Encoded(records));
  // Exactly 5000 entries fit, so the boundary case must report no overflow.
  records.removeLast();
  WriteList(records);
  ASSERT_EQ(LoadSintyakuList(state), 5000);
  EXPECT_FALSE(ShowSintyakuGrid(SortSintyakuList(state.lines, 0), false, grid));
}

TEST_F(Sintyaku, SaveKeepsGridOrderAndLaterAppends) {
  WriteList({Rec(1, 0, 0, 9, 2, 1), Rec(2, 0, 1), Rec(3, 0, 2)});
  SintyakuListState state;
  LoadSintyakuList(state);
  NbookGrid grid;
  ShowSintyakuGrid(SortSintyakuList(state.lines, 1), true, grid);
  // Descending order gives 3, 2, 1, so row 1 is material 2. Its blank row then takes 1000, making
  // the grid 3, 1000, 1.
  ToggleNbookMark(grid, 1);
  DeleteMarkedRows(grid);
  QStringList add{"1000,千の本,,,,2013/01/01,1,0,0,0,0"};
  AddLinesToGrid(grid, add);
  // Another terminal registers a book after the editor loaded the list.
  ASSERT_EQ(store::AppendSintyakuList(session, Rec(1001, 1, 1, 10, 0, 0)), 0);
  ASSERT_EQ(SaveSintyakuGrid(session, grid, state), 0);
  // Grid order comes first; 1001, absent from the loaded state, is kept at the end.
  EXPECT_EQ(ListBytes(), Encoded({Rec(3, 0, 2), Rec(1000, 1, 0, 0, 0, 0), Rec(1, 0, 0, 9, 2, 1),
                                  Rec(1001, 1, 1, 10, 0, 0)}));
  // Everything deleted: the file goes.
  LoadSintyakuList(state);
  // The list was loaded again just before, so 1001 is now a known record and an emptied grid
  // removes it too.
  DeleteAllRows(grid);
  ASSERT_EQ(SaveSintyakuGrid(session, grid, state), 0);
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kSintyakuListPath)));
  EXPECT_EQ(LoadSintyakuList(state), 0);
}

// The helper appends while this process loads and rewrites. An append falling between a load and
// its save must survive, so the final count shows whether one was overwritten.
TEST_F(Sintyaku, SaveBesideAnotherTerminalAppending) {
  WriteList({Rec(1, 0, 0)});
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/holdinglists_helper";
  QProcess other;
  other.start(helper, {"append-sintyaku", "7", "60"});
  ASSERT_TRUE(other.waitForStarted());
  SintyakuListState state;
  for (int i = 0; i < 40; ++i) {
    LoadSintyakuList(state);
    NbookGrid grid;
    ShowSintyakuGrid(SortSintyakuList(state.lines, 0), false, grid);
    ASSERT_EQ(SaveSintyakuGrid(session, grid, state), 0);
  }
  // The helper may outlast the 40 saves, so the count has to wait for its last append.
  ASSERT_TRUE(other.waitForFinished(60000));
  ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
  QList<store::SintyakuRecord> now;
  store::ReadSintyakuList(now);
  int appended = 0;
  // The starting list holds only material 1, so each record of material 2 is one of the helper's
  // 60.
  for (const auto& r : now) appended += r.materialNumber == 2 ? 1 : 0;
  EXPECT_EQ(appended, 60);
}

TEST_F(Sintyaku, OlderVersionFileConverted) {
  QByteArray old;
  // Old entries are 8 bytes with the number in the first four, little-endian. The 3 loose bytes
  // added after the loop must be ignored.
  for (int n : {1, 5, 7777, 2, 999}) {
    QByteArray r(8, '\0');
    platform::PutLe32(r.data(), n);
    old += r;
  }
  old += QByteArray(3, '\0');
  const QString path = roots.data() + "/新着";
  platform::WriteFileAtomic(path, old);
  EXPECT_EQ(ConvertOldSintyaku(session, path), 2);  // 5 withdrawn, 7777 unknown, 999 has no record
  // Codes come from the holding text: material 1 has $b913, $B2 and $q1, giving 9, 2, 1. Material
  // 2 has no $b there, so its class is 10 although its basic text says 45.
  EXPECT_EQ(ListBytes(), Encoded({Rec(1, 0, 0, 9, 2, 1), Rec(2, 0, 1, 10, 0, 2)}));
  EXPECT_EQ(SintyakuAddedText(2), u"新着データを 2件 追加しました。\n新着データを再読み込みします。"_qs);
  EXPECT_EQ(ConvertOldSintyaku(session, roots.data() + "/none"), -2);
  // A file past the bound is refused whole, a device is no file that can be read: nothing is appended.
  const QByteArray before = ListBytes();
  const QString large = roots.data() + "/large";
  // One entry more than the bound allows.
  platform::WriteFileAtomic(large, old.mid(16, 8).repeated(kMaxOldSintyakuBytes / 8 + 1));  // 7777
  EXPECT_EQ(ConvertOldSintyaku(session, large), -3);
  if (QFile::exists("/dev/zero")) EXPECT_EQ(ConvertOldSintyaku(session, "/dev/zero"), -2);
  EXPECT_EQ(ListBytes(), before);
  EXPECT_TRUE(SintyakuAddedText(-3).startsWith(u"V3形式新着ファイルが大きすぎるため読み込めません！"_qs));
  EXPECT_EQ(ConvertOldSintyaku(session, roots.data()), -2);  // a folder
  QFile::remove(platform::MapPath(store::kSintyakuListPath));
  QDir().mkpath(platform::MapPath(store::kSintyakuListPath));  // a folder in its place
  // The old file is good here; the append fails because a folder occupies the list's path.
  EXPECT_EQ(ConvertOldSintyaku(session, path), -1);
}

TEST_F(Sintyaku, KeywordSearch) {
  auto writeIndex = [](const QString& word, const QStringList& lines) {
    index::IndexFileKey key;
    // A failed ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(index::IndexFileKeyOf(word, &key));
    QDir().mkpath(platform::MapPath(index::IndexWordFolderPath(key.a, key.b)));
    platform::SaveTextLines(index::IndexWordFilePath(key), lines);
  };
  writeIndex(u"山の"_qs, {u"1,山の本,1"_qs, u"1,山の歌,1"_qs, u"1000,山の千,1"_qs, "4444,山のなし,1",
                        u"3,山のx,1,extra"_qs, u"5,海山の,1"_qs});
  writeIndex("40", {"2,4061234,1"});
  QStringList found;
  // The two lines of material 1 count once, 4444 is unknown, and the line of 3 has an extra field.
  // Material 5 matches in mid-word and is found although withdrawn.
  EXPECT_EQ(SearchIndexByKeyword(u"山の"_qs, SearchTarget::FoundList, found), 3);
  EXPECT_EQ(found, (QStringList{u"1,913.6/山の_本,0,0"_qs, u"1000,/千の本,1,0"_qs, u"5,/除籍の本,0,4"_qs}));
  QStringList add{"old"};
  // The result is the size of the list, with the "old" line already in it, not the number of new
  // hits.
  EXPECT_EQ(SearchIndexByKeyword(u"山の本"_qs, SearchTarget::AddList, add), 2);
  EXPECT_EQ(add[1], u"1,山の_本,山シリーズ,913.6,2001,2016/04/01,0,0,9,2,1"_qs);
  // Hyphens are dropped, so 40612 matches 4061234, and the hit joins the three already found.
  EXPECT_EQ(SearchIndexByKeyword("4-06-12", SearchTarget::FoundList, found), 4);
  EXPECT_EQ(found[3], "2,45/川の本,0,1");
  EXPECT_EQ(SearchIndexByKeyword(u"山の何"_qs, SearchTarget::FoundList, found), 4);
  EXPECT_EQ(SearchIndexByKeyword(u"空の"_qs, SearchTarget::FoundList, found), -1);
  EXPECT_EQ(SearchIndexByKeyword(u"山-"_qs, SearchTarget::FoundList, found), kKeywordTooShort);
  EXPECT_EQ(SearchIndexByKeyword("", SearchTarget::FoundList, found), kKeywordTooShort);
  // Searches without a hit, an index file or enough characters leave earlier results alone.
  EXPECT_EQ(found.size(), 4);
}

}  // namespace
}  // namespace lx::holdinglists

// The four exports over hand-built files, the output file and the item selection file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "exporting/Exports.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "store/collection/PlaceSlots.h"
#include "store/lending/KasiRecordFormat.h"

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in the one
// QString lives in. Failed comparisons then show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::exporting {
namespace {

using holdinglists::test::Material;

Material M(int number, int file, int record, int state, const QString& holding, const QString& basic) {
  Material m;
  m.number = number;
  m.placeFile = file;
  m.placeRecord = record;
  m.state = state;
  m.holding = holding;
  m.basic = basic;
  return m;
}

// An ASSERT in a helper ends only the helper: when the write fails, the test is marked as failed
// but runs on.
void WriteData(const QString& suitePath, const QByteArray& bytes) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
}

// Clears the array before setting the given indexes, so that every item not named is surely off.
ItemTicks Only(std::initializer_list<int> items) {
  ItemTicks t;
  t.fill(false);
  for (int i : items) t[i] = true;
  return t;
}

// Spreads materials over place files 0, 1 and 2 and then damages two of them, so each test meets
// intact, incomplete and withdrawn entries together.
class CollectionExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Material 5 sits in record 5 and material 6 in record 4, out of number order on purpose.
    // Cutting the basic file to 5 * 4096 bytes keeps records 0 to 4, so only material 5 is hit.
    const Material ms[] = {
        M(1, 0, 0, 1, ",$c900,$M1:書店_A,$b913.6", ",$T1はらぺこ あおむし,$A2カール,$A1エリック,$b913,$b726"),
        M(2, 0, 1, 2, ",$c500", ",$T1除籍本,$t1じょせき"),
        M(3, 0, 2, 3, "", ",$T1不明本"),
        M(4, 0, 3, 1, ",$c100", ",$T1著者なし"),
        M(5, 0, 5, 1, ",$c200", ",$T1基本なし"),
        M(6, 0, 4, 1, ",$c300", ",$T1所蔵なし,$D一行目\r\n二行目"),
        M(1001, 1, 0, 1, ",$Y1:図書費", ",$T1二冊目の箱"),
    };
    for (const Material& m : ms) holdinglists::test::AddMaterial(session, m);
    // Material 5 loses its basic record (a short file); material 7 its holding record file.
    QFile::resize(platform::MapPath(store::BsyosiPath(0)), 5 * 4096);
    // Material 7 has place file 2 to itself, so removing that holding file touches no other
    // material.
    holdinglists::test::AddMaterial(session, M(7, 2, 0, 1, ",$c1", ",$T1別の場所"));
    QFile::remove(platform::MapPath(store::LsyosiPath(2)));
    // A slot never registered in block 0 and one of state 0.
    options.kind = ExportKind::Collection;
    options.startText = QStringLiteral("1");
    options.endText = QStringLiteral("2000");
  }
  // Expects success and no message on every call, so tests of failing runs call the export
  // directly.
  QStringList Run() {
    QStringList preview;
    QString message;
    EXPECT_EQ(f_OUTsyosi(session, options, preview, message), 0);
    EXPECT_TRUE(message.isEmpty());
    return preview;
  }
  // Members are built in this order and destroyed in reverse, so the test folders exist before the
  // session and outlast it.
  platform::TestRoots roots;
  frame::Session session;
  ExportOptions options;
};

TEST_F(CollectionExport, PlainLinesOfTheTickedItems) {
  // Items 0, 1 and 8 are the registration number, the first title and the first author, as the
  // expected header shows.
  options.ticked = Only({0, 1, 8});
  options.header = true;
  // Material 1: A1 wins whatever the order; the space of the title is "_"; 5 has no basic record (no line);
  // 7 has no holding record but is listed.
  EXPECT_EQ(Run(), (QStringList{"登録番号,タイトル１,著者１", "1,はらぺこ_あおむし,エリック", "2,除籍本,",
                                "3,不明本,", "4,著者なし,", "6,所蔵なし,", "7,別の場所,", "1001,二冊目の箱,"}));
}

TEST_F(CollectionExport, TagsClassesHoldingsAndLineBreaks) {
  options.ticked = Only({0, 1, 9, 28, 30, 32, 45, 53});
  options.tags = true;
  options.header = true;
  options.exclude = true;
  const QStringList lines = Run();
  // The header and materials 1, 4, 6, 7 and 1001.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], "v;登録番号,T1タイトル１,A2著者２,b1分類番号１,c;購入価格,M;購入書店名,b2分類番号２（個別館）,"
                      "D;一般注記");
  // The basic record holds $b913 and then $b726, and the first one fills b1. The b2 column comes
  // from the holding record, hence "b2" followed by "913.6".
  EXPECT_EQ(lines[1], "v;1,T1はらぺこ_あおむし,A2カール,b1913,c;900,M;1:書店_A,b2913.6,");
  // An empty cell loses its tag but keeps its comma, so the columns still line up.
  EXPECT_EQ(lines[2], "v;4,T1著者なし,,,c;100,,,");  // withdrawn 2 and missing 3 are left out
  EXPECT_EQ(lines[3], "v;6,T1所蔵なし,,,c;300,,,D;一行目//二行目");
  EXPECT_EQ(lines[4], "v;7,T1別の場所,,,,,,");
}

TEST_F(CollectionExport, RangeCapAndFirstColumn) {
  options.ticked = Only({0});
  options.endText = QString();
  EXPECT_TRUE(Run().isEmpty());  // end 0: nothing qualifies
  options.endText = QStringLiteral("1001");
  options.rowCap = 3;
  EXPECT_EQ(Run(), (QStringList{"1", "2", "3"}));
  // Material 5 gives no line and uses up no row: if it did, 7 would not fit within six.
  options.rowCap = 6;  // the cap holds across blocks
  EXPECT_EQ(Run(), (QStringList{"1", "2", "3", "4", "6", "7"}));
  // Only the leading digits count, so the range starts at 2.
  options.startText = QStringLiteral("2abc");
  options.rowCap = 4999;
  // Item 3 is the reading of the title, which material 2 alone has as $t1.
  options.ticked = Only({3});  // 登録番号 unticked (a loaded selection): a line needs its first column
  EXPECT_EQ(Run(), (QStringList{"じょせき"}));
}

TEST_F(CollectionExport, MissingFoldersAreReported) {
  // The inner folder goes first because the export checks the outer one before it; removing the
  // outer one first would hide the -2 case.
  QDir(platform::MapPath(store::ZentoryFolder())).removeRecursively();
  // The old entry shows that a failing run clears the preview too.
  QStringList preview{"old"};
  QString message;
  EXPECT_EQ(f_OUTsyosi(session, options, preview, message), -2);
  EXPECT_EQ(message, "書誌エントリーディレクトリが見つかりません。");
  EXPECT_TRUE(preview.isEmpty());
  QDir(platform::MapPath("\\LXBASEDAT")).removeRecursively();
  EXPECT_EQ(f_OUTsyosi(session, options, preview, message), -1);
  EXPECT_EQ(message, "書誌ディレクトリが見つかりません。");
}

TEST(Separators, FullWidthAndPrepared) {
  EXPECT_EQ(ToFullWidthSeparators("a,b c"), "a，b　c");
  EXPECT_EQ(PrepareRecordText("a b\r\nc"), "a_b//c");
  EXPECT_EQ(LeadingNumber("12ab"), 12);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("x1"), 0);
}

TEST(OrderExport, ByNumberWithTheDateLinesAndMatchingHeaders) {
  platform::TestRoots roots;
  frame::Session session;
  ExportOptions o;
  o.header = true;
  QStringList preview;
  QString message;
  QDir().mkpath(platform::MapPath("\\LXBASEDAT\\Hat"));
  // The lines stand as 3, 1, 2, 0, 4 to show the sorting. Number 0 is not positive and order 4 has
  // only 14 fields, so neither is listed.
  WriteData("\\LXBASEDAT\\Hat\\hatdata.txt",
            platform::ToCp932("3,0:未発注,1:書店,978,三の本,,,,,,,,,,,,,\r\n"
                              "1,1:発注済み,1:書店,977,一の\"本,S,A,P,2020,1000,1:図書費,1:図書,913,JP1,2024/4/1,,,\r\n"
                              "2,0:未発注,,,二の本,,,,,,,,,,\r\n"  // 15 fields: listed
                              "0,0:未発注,,,零,,,,,,,,,,,,,\r\n"
                              "4,0:未発注,,,短い,,,,,,,,,\r\n"));
  EXPECT_EQ(f_OUThat(session, o, preview, message), 253);
  EXPECT_EQ(message, "発注記録データが見つかりません。");
  EXPECT_EQ(preview, QStringList{OrderItemTexts(false).join(',')});
  // Order 1 has two date lines, of which the second fills all seven date cells. Number 9 has no
  // order and must not appear.
  WriteData("\\LXBASEDAT\\Hat\\hatdate.txt", platform::ToCp932("1,2024/4/1,\r\n1,2024/4/1,2024/5/1,2:受入済み,1:書店,1:図書費,1:図書\r\n9,x,y\r\n"));
  EXPECT_EQ(f_OUThat(session, o, preview, message), 0);
  ASSERT_EQ(preview.size(), 4);
  EXPECT_EQ(preview[0], "発注番号,状態,注文書店名,ISBN（JANコード）,タイトル,シリーズ,著者,出版者,出版年,定価,受入費目名,"
                        "資料種別,分類番号,全国書誌番号,発注年月日,受入年月日,旧番号,発注番号（発注記録）,"
                        "発注年月日（発注記録）,受入年月日（発注記録）,状態（発注記録）,受入書店（発注記録）,"
                        "受入費目名（発注記録）,資料種別名（発注記録）");
  // The quote in a title is quoted for the spreadsheet, so the line keeps its 24 fields.
  EXPECT_EQ(preview[1], "1,1:発注済み,1:書店,977,\"一の\"\"本\",S,A,P,2020,1000,1:図書費,1:図書,913,JP1,2024/4/1,,,1,"
                        "2024/4/1,2024/5/1,2:受入済み,1:書店,1:図書費,1:図書");
  EXPECT_EQ(preview[2], "2,0:未発注,,,二の本,,,,,,,,,,,,,,,,,,,");
  EXPECT_TRUE(preview[3].startsWith("3,0:未発注,1:書店,978,三の本"));
  o.tags = true;
  o.header = false;
  EXPECT_EQ(f_OUThat(session, o, preview, message), 0);
  // Index 1 is order 2, as the header is now off. Unlike in the user export, empty cells keep
  // their tag here.
  EXPECT_EQ(preview[1], "a;2,b;0:未発注,c;,d;,e;二の本,f;,g;,h;,i;,j;,k;,l;,m;,n;,o;,p;,q;,r;,s;,t;,u;,v;,w;,x;,");
}

// The folders are created one level at a time, and each step moves the result on to the next
// check.
TEST(OrderExport, MissingFolders) {
  platform::TestRoots roots;
  frame::Session session;
  ExportOptions o;
  QStringList preview;
  QString message;
  EXPECT_EQ(f_OUThat(session, o, preview, message), 255);
  QDir().mkpath(platform::MapPath("\\LXBASEDAT"));
  EXPECT_EQ(f_OUThat(session, o, preview, message), 254);
  EXPECT_EQ(message, "発注ディレクトリが見つかりません。");
  QDir().mkpath(platform::MapPath("\\LXBASEDAT\\Hat"));
  EXPECT_EQ(f_OUThat(session, o, preview, message), 253);
  EXPECT_EQ(message, "発注データが見つかりません。");
}

TEST(UserExport, FoldersInOrderFiveLineFilesSkippedAndCommasQuoted) {
  platform::TestRoots roots;
  frame::Session session;
  ExportOptions o;
  QStringList preview;
  QString message;
  EXPECT_EQ(f_OUTuser(session, o, preview, message), 255);
  QDir().mkpath(platform::MapPath("\\LXBASEGYO"));
  EXPECT_EQ(f_OUTuser(session, o, preview, message), 254);
  EXPECT_EQ(message, "利用者ディレクトリが見つかりません。");
  // The last line "0,1" replaces "0,2,未更新", so this user's first column is 1. The line starting
  // with "10" is ignored and must not disturb column 1.
  const QByteArray pupil = platform::ToCp932("0,2,未更新\r\n1,1500000001\r\n2,0\r\n3,1\r\n4,3\r\n5,2\r\n6,14\r\n7,山田　花子\r\n"
                                             "10,山田　花子\r\n0,1\r\n");
  // User 2 is written before user 1, so the expected order depends on sorting by name.
  WriteData("\\LXBASEGYO\\KASIDASI\\S15\\1500000002", pupil);
  WriteData("\\LXBASEGYO\\KASIDASI\\S15\\1500000001",
            platform::ToCp932("0,2,未更新\r\n1,1500000001\r\n2,0\r\n3,1\r\n4,3\r\n5,2\r\n7,鈴木　一郎\r\n"));
  // Exactly five lines, one too few to be listed.
  WriteData("\\LXBASEGYO\\KASIDASI\\S15\\1500000003", platform::ToCp932("0,1\r\n1,x\r\n2,0\r\n3,1\r\n4,3\r\n"));
  WriteData("\\LXBASEGYO\\KASIDASI\\T15\\2000000001",
            platform::ToCp932("0,1\r\n1,2000000001\r\n2,0\r\n3,2\r\n4,3:国語\r\n7,先生\r\n"));
  WriteData("\\LXBASEGYO\\KASIDASI\\E16\\3000000001",
            platform::ToCp932("0,1\r\n1,3000000001\r\n2,0\r\n3,3\r\n7,一般\r\n8,東京都\r\n9,03-0000\r\n"));
  // With the default options only the S folder is listed, though T15 and E16 exist.
  EXPECT_EQ(f_OUTuser(session, o, preview, message), 0);
  // Departure: a value with a comma is quoted (ruling on CSV files people open), so "0,2,未更新" is one field.
  EXPECT_EQ(preview, (QStringList{"\\LXBASEGYO\\KASIDASI\\S15", "\"2,未更新\",1500000001,0,1,3,2,,鈴木　一郎,,",
                                  "1,1500000001,0,1,3,2,14,山田　花子,,"}));
  o.users = UserKinds::All;
  o.header = true;
  o.tags = true;
  EXPECT_EQ(f_OUTuser(session, o, preview, message), 0);
  const QString header = "a;登録状態,b;ユーザーID,c;旧ユーザーID,d;ユーザー種別,e;学年（所属）,f;組,g;席,h;氏名,i;住所,"
                         "j;電話番号（連絡先）";
  // S15 gives a path, a header and two users; T15 and E16 each give a path, a header and one user:
  // 4 + 3 + 3.
  ASSERT_EQ(preview.size(), 10);
  EXPECT_EQ(preview[1], header);
  EXPECT_EQ(preview[3], "a;1,b;1500000001,c;0,d;1,e;3,f;2,g;14,h;山田　花子,,");
  EXPECT_EQ(preview[4], "\\LXBASEGYO\\KASIDASI\\T15");
  EXPECT_EQ(preview[6], "a;1,b;2000000001,c;0,d;2,e;3:国語,,,h;先生,,");
  EXPECT_EQ(preview[7], "\\LXBASEGYO\\KASIDASI\\E16");
  EXPECT_EQ(preview[8], header);
}

// Builds a file of 1001 records of 32 bytes, zero except for the given ones. A zero record has a
// lent byte of 0, so the export skips it. Indexes have to stay below 1001 for the length to hold.
QByteArray Kasi(std::initializer_list<std::pair<int, store::lending::KasiRecord>> records) {
  QByteArray b(1001 * 32, '\0');
  for (const auto& [k, r] : records) b.replace(k * 32, 32, store::lending::EncodeKasiRecord(r));
  return b;
}

TEST(LendingExport, LentRecordsWithTheirNumbers) {
  platform::TestRoots roots;
  frame::Session session;
  ExportOptions o;
  QStringList preview;
  QString message;
  o.header = true;
  EXPECT_EQ(f_OUTkasidasi(session, o, preview, message), 255);
  EXPECT_EQ(preview.size(), 1);
  QDir().mkpath(platform::MapPath("\\LXBASEDAT"));
  EXPECT_EQ(f_OUTkasidasi(session, o, preview, message), 254);
  store::lending::KasiRecord lent;
  lent.lent = 1;
  lent.userKind = 1;
  lent.timesLent = 12;
  lent.userId = 1500000001;
  lent.lendDate = 20250601;
  lent.dueDate = 20250615;
  lent.lastLendDate = 20250601;
  store::lending::KasiRecord free;
  free.mark = 1;
  free.timesLent = 3;
  // Only slot 2 gets an owner, so the loan in record 1 is expected with the number 000000.
  store::WriteSentorySlot(session, 0, 2, 57);
  // Record 3 has been lent three times but is not out now, so it gives no line.
  WriteData("\\LXBASEDAT\\KASIDASI\\KASI_0", Kasi({{1, lent}, {2, lent}, {3, free}}));
  EXPECT_EQ(f_OUTkasidasi(session, o, preview, message), 0);
  EXPECT_EQ(preview, (QStringList{"登録番号,貸出状況,予約状況,再貸出状況,利用者区分,貸出回数,予約回数,利用者ID,貸出日,返却日（期限）,"
                                  "最後に貸し出した日",
                                  "000000,1,0,0,1,12,0,1500000001,20250601,20250615,20250601,",
                                  "000057,1,0,0,1,12,0,1500000001,20250601,20250615,20250601,"}));
  // With the folder-switch marker the records come from \LXBASEGYO\KASIDASI.
  WriteData("\\LXBASEGYO\\kasi_dir_idou.txt", "");
  // The first file is still there with its two loans, so a single line proves that only the new
  // folder is read. The number 57 still comes from the place file.
  WriteData("\\LXBASEGYO\\KASIDASI\\KASI_0", Kasi({{2, lent}}));
  o.tags = true;
  o.header = false;
  EXPECT_EQ(f_OUTkasidasi(session, o, preview, message), 0);
  EXPECT_EQ(preview, (QStringList{"a;000057,b;1,c;0,d;0,e;1,f;12,g;0,h;1500000001,i;20250601,j;20250615,k;20250601,"}));
}

TEST(ExportFile, Cp932LinesReplacedAndUnwritableRefused) {
  platform::TestRoots roots;
  const QString path = roots.base() + "/out.csv";
  ASSERT_EQ(WriteExportFile(path, {"一,二", "三"}), 0);
  QByteArray b;
  ASSERT_TRUE(platform::ReadWholeFile(path, b));
  EXPECT_EQ(b, platform::ToCp932("一,二\r\n三\r\n"));
  // The shorter second text has to replace the first completely, with nothing appended or left
  // over.
  ASSERT_EQ(WriteExportFile(path, {"四"}), 0);
  ASSERT_TRUE(platform::ReadWholeFile(path, b));
  EXPECT_EQ(b, platform::ToCp932("四\r\n"));
  // The writer creates no folders: a missing one is an error.
  EXPECT_EQ(WriteExportFile(roots.base() + "/no/such/folder/out.csv", {"x"}), -1);
  EXPECT_EQ(WriteExportFile("", {"x"}), -1);
  EXPECT_EQ(WriteExportFile(roots.base(), {"x"}), -1);
}

TEST(ItemSelection, SavedAndLoaded) {
  platform::TestRoots roots;
  ItemTicks t = AllTicked();
  EXPECT_EQ(LoadItemSelection(t), -1);
  ASSERT_EQ(SaveItemSelection(Only({0, 1, 8})), 0);
  QByteArray b;
  ASSERT_TRUE(platform::ReadWholeFile(platform::MapPath(kItemSelectionPath), b));
  // One line end for each of the 58 items, including the last.
  EXPECT_EQ(b.count("\r\n"), 58);
  EXPECT_TRUE(b.startsWith("1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));
  // The failed load above left everything ticked, so the three remaining ticks show that the file
  // cleared the other 55.
  ASSERT_EQ(LoadItemSelection(t), 0);
  EXPECT_EQ(t, Only({0, 1, 8}));
}

}  // namespace
}  // namespace lx::exporting

/*
 * Checks how the texts and small binary records behind a search hit turn into what the screens
 * show: detail fields, result-list rows, loan states, padded titles and normalised dates. The
 * fixture tests first write entry, holding, lending and settings files, then read them back
 * through the search readers, so within a test later steps depend on the files that earlier ones
 * left. Return codes are checked as closely as values, because they tell a missing file from a
 * short one and from a slot without a place.
 */
#include <gtest/gtest.h>

#include "frame/SystemSettings.h"
#include "search/HitRows.h"
#include "search/SearchReaders.h"
#include "search/TextConversions.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

// A suite of its own beside the plain HitRows tests: GoogleTest does not let TEST and TEST_F share
// one suite name.
class HitRowsTest : public test::SearchTest {};

TEST(HitRows, DetailFieldsFromTheBasicRecord) {
  DetailFields f;
  // A repeated $T goes to the second title field. Authors are split at ";" and each one at "/"
  // into name and reading.
  ASSERT_EQ(ShowSearchDetail(QStringLiteral("0000/0001,$v1,$T1銀河鉄道の夜,$t1ギンガテツドウノヨル,$T別題,"
                                            "$A1山田太郎/ヤマダタロウ;鈴木一郎/スズキイチロウ;,$P岩波書店,$p2010.5,$b913,$$\r\n"),
                             f),
            0);
  EXPECT_EQ(f.value("EbookN"), QStringLiteral("銀河鉄道の夜"));
  EXPECT_EQ(f.value("EbookY"), QStringLiteral("ギンガテツドウノヨル"));
  EXPECT_EQ(f.value("Ebook2N"), QStringLiteral("別題"));
  EXPECT_EQ(f.value("EwriterN"), QStringLiteral("山田太郎"));
  // Readings come back five characters long: ヤマダタロウ loses its last character, スズキイチロウ its last
  // two.
  EXPECT_EQ(f.value("EwriterY"), QStringLiteral("ヤマダタロ"));
  EXPECT_EQ(f.value("Ewriter2N"), QStringLiteral("鈴木一郎"));
  EXPECT_EQ(f.value("Ewriter2Y"), QStringLiteral("スズキイチ"));
  EXPECT_EQ(f.value("EpubN"), QStringLiteral("岩波書店"));
  EXPECT_EQ(f.value("Ebunrui"), QStringLiteral("913"));
  DetailFields none;
  // A text with only the place prefix and blanks holds no field, which gives -1 rather than an
  // empty success.
  EXPECT_EQ(ShowSearchDetail(QStringLiteral("0000/0001         "), none), -1);

  HoldingTags tags;
  DetailFields h;
  // A comma not followed by "$" belongs to the value and comes back as ":", so 宮沢,賢治 reads 宮沢:賢治.
  EXPECT_EQ(ShowSearchHolding(QStringLiteral(",$T1宮沢,賢治,$u20100105,$M青空,書店,$$"), 1, &h, tags), 1);
  EXPECT_EQ(tags.title, QStringLiteral("宮沢:賢治"));
  EXPECT_TRUE(h.value("CBmise").isEmpty());  // mode 1 stops at the title
  EXPECT_EQ(ShowSearchHolding(QStringLiteral(",$T1宮沢,賢治,$u20100105,$M青空,書店,$$"), 0, &h, tags), 0);
  EXPECT_EQ(h.value("CBmise"), QStringLiteral("青空:書店"));
  EXPECT_EQ(tags.acquisitionDate, QStringLiteral("20100105"));

  // The hit title the index search takes is mode 1's title with blanks as "/".
  for (const QString text : {QStringLiteral(",$T1宮沢,賢治 童話,$u20100105,$$"), QStringLiteral("0000/0001,$u1,$T2a b\r\nx"),
                             QStringLiteral(",$,$T1x,$$"), QStringLiteral(",$u1,$$"), QStringLiteral(",$T,$$"), QString()}) {
    HoldingTags t;
    // The "-" shows that HoldingTitle leaves its output alone when it finds no title.
    QString title = QStringLiteral("-");
    // Mode 1 takes a null field map, since the title goes into the tags.
    const int found = ShowSearchHolding(text, 1, nullptr, t);
    EXPECT_EQ(HoldingTitle(text, title), found) << qPrintable(text);
    EXPECT_EQ(title, found ? CommaBlankToSlash(t.title) : QStringLiteral("-")) << qPrintable(text);
  }
}

TEST_F(HitRowsTest, ResultListRowsWithMarksAndLoanStatus) {
  // The last argument is the state byte of the entry slot: 2 shows as 除籍資料, and 3 on the next item
  // as 不明資料.
  AddItem(3, 0, 2, QStringLiteral(",$v3,$T1星の王子さま,$T2新訳,$Sこどもの本,$A1サン=テグジュペリ,$A2内藤 濯,$b953,$p1962.3,$L123,$Q9,$$"),
          QStringLiteral(",$T1星の王子さま,$u2010/1/5,$$"), 2);
  AddItem(4, 0, 3, QStringLiteral(",$v4,$T1不明の本,$$"), QStringLiteral(",$T1不明の本,$$"), 3);
  SetEntry(5, -1, -1, 0);  // no place: skipped
  const QStringList itiran = {QStringLiteral(" 50 ,000003,星の王子さま"), QStringLiteral(" 50 ,000005,x"),
                              QStringLiteral(" 50 ,000004,不明の本"), QStringLiteral("garbage")};
  QList<QStringList> rows;
  FillResultList(itiran, 0, 0, rows);
  ASSERT_EQ(rows.size(), 2);
  // Both titles and both authors are joined with a full-width colon, and year and date are padded:
  // 1962.3 becomes 1962.03, 2010/1/5 becomes 2010/01/05.
  EXPECT_EQ(rows[0], (QStringList{QStringLiteral("0001"), QStringLiteral("000003"), QStringLiteral("星の王子さま：新訳"),
                                  QStringLiteral("こどもの本"), QStringLiteral("サン=テグジュペリ：内藤 濯"), QStringLiteral("953"),
                                  QStringLiteral("1962.03"), QStringLiteral("2010/01/05"), QStringLiteral("0"), QStringLiteral("2"),
                                  QStringLiteral("123"), QStringLiteral("9"), QStringLiteral("除籍資料"), QStringLiteral("1"), QString()}));
  EXPECT_EQ(rows[1][0], QStringLiteral("0003"));
  EXPECT_EQ(rows[1][12], QStringLiteral("不明資料"));

  SearchResultDetail d;
  ASSERT_EQ(OpenSearchResult(3, d), 0);
  EXPECT_EQ(d.mark, QStringLiteral("除籍資料"));
  EXPECT_EQ(d.fields.value("EbookN"), QStringLiteral("星の王子さま"));
  // The detail keeps the date as the record has it; the list row above shows it normalised.
  EXPECT_EQ(d.fields.value("Eukey"), QStringLiteral("2010/1/5"));
  EXPECT_EQ(OpenSearchResult(5, d), -1);
  EXPECT_EQ(OpenSearchResult(999, d), -1);

  // Loan status: record 999 lies at bytes 31968..31999.
  QByteArray kasi(32032, '\0');
  kasi[31968] = 1;
  // The due date is a four-byte little-endian number at offset 20 of the 32-byte record.
  PutLe(kasi, 31968 + 20, 20261224, 4);
  // Record n starts at n * 32, so this is record 2. Record 3 stays zero and reads as free to lend.
  kasi[2 * 32] = 2;
  Put(Data("LXBASEDAT/KASIDASI/KASI_0"), kasi);
  store::lending::KasiRecord rec;
  EXPECT_EQ(ReadKasiStatus(session_, false, 0, 999, &rec), 1);
  EXPECT_EQ(rec.dueDate, 20261224);
  EXPECT_EQ(KasiStatusText(ReadKasiStatus(session_, false, 0, 2)), QStringLiteral("予約有り"));
  EXPECT_EQ(KasiStatusText(ReadKasiStatus(session_, false, 0, 3)), QStringLiteral("利用可"));
  // This test writes no KASI_1, hence -1.
  EXPECT_EQ(ReadKasiStatus(session_, false, 1, 0), -1);
  Put(Data("LXBASEDAT/KASIDASI/KASI_2"), QByteArray(100, '\0'));
  // Record 5 would start at byte 160, past the 100 bytes of the file: -3, apart from the -1 of a
  // missing file.
  EXPECT_EQ(ReadKasiStatus(session_, false, 2, 5), -3);
  EXPECT_EQ(ReadKasiStatus(session_, true, 0, 999), -1);  // the lending root under \LXBASEGYO
}

TEST_F(HitRowsTest, EntrySlotsAndSettingsReaders) {
  // The state byte is not the flag handed out: 2 gives withdrawnFlag 1, 3 gives 2, and 4 means
  // discarded.
  SetEntry(1, 0, 5, 2);
  SetEntry(2, 3, 7, 4);
  SetEntry(3, 0, 9, 3);
  SearchSlot slot;
  EXPECT_EQ(ReadSearchSlot(1, slot), kSlotPlace);
  EXPECT_EQ(slot.withdrawnFlag, 1);
  EXPECT_EQ(slot.place, 5);
  EXPECT_EQ(ReadSearchSlot(2, slot), kSlotDiscarded);
  EXPECT_EQ(ReadSearchSlot(3, slot), kSlotPlace);
  EXPECT_EQ(slot.withdrawnFlag, 2);
  // Slot 4 was never set, so its bytes are zero. A zero state byte means no place, although file
  // 0, record 0 is itself a valid place.
  EXPECT_EQ(ReadSearchSlot(4, slot), kSlotNoPlace);
  EXPECT_EQ(ReadSearchSlot(1001, slot), kSlotNoFile);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/ZENTORY/Zentory1")));  // nothing created
  Put(Data("LXBASEDAT/ZENTORY/Zentory1"), QByteArray(80, '\0'));
  // 1011 is the slot at index 10 of its file and would start at byte 10 * 8 = 80, just where the
  // file ends.
  EXPECT_EQ(ReadSearchSlot(1011, slot), kSlotShort);

  int last = -1;
  EXPECT_EQ(ReadLastMaterialNumber(&last), -2);
  QByteArray ebase(128, '\0');
  // The last material number is held in the first four bytes, little-endian.
  PutLe(ebase, 0, 1234, 4);
  Put(Data("LXBASEDAT/Ebase"), ebase);
  EXPECT_EQ(ReadLastMaterialNumber(&last), 0);
  EXPECT_EQ(last, 1234);

  for (int k : {0, 1, 2, 10}) SetPlace(k, 0, 1);
  QStringList names;
  ListSentoryFiles(names);
  // The names are in text order, so Sentory10 comes before Sentory2.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Sentory0"), QStringLiteral("Sentory1"), QStringLiteral("Sentory10"),
                                QStringLiteral("Sentory2")}));

  RegistrationNumberFormat format;
  EXPECT_EQ(ReadSearchSystemSettings(session_, format), -2);
  PutLines(Data("LXBASEGYO/LXI/lsysenv.txt"), {QStringLiteral("3,2,45,"), QStringLiteral("4,1,8,1,2,3,4,5,6,")});
  EXPECT_EQ(ReadSearchSystemSettings(session_, format), 0);
  EXPECT_EQ(session_.lockMode, 2);
  EXPECT_EQ(session_.lockWait, 30);
  EXPECT_EQ(format.digits, 8);
  EXPECT_EQ(format.pairs[5], 6);
  PutLines(Data("LXBASEGYO/LXI/school.txt"), {QStringLiteral("0,012"), QStringLiteral("11,1"), QStringLiteral("13,https://example.jp/")});
  EXPECT_EQ(ReadSearchSchoolSettings(session_), -1);  // no group
  PutLines(Data("LXBASEGYO/LXI/school.txt"),
           {QStringLiteral("0,012"), QStringLiteral("11,1"), QStringLiteral("13,https://example.jp/"), QStringLiteral("14,みなみ")});
  EXPECT_EQ(ReadSearchSchoolSettings(session_), 0);
}

TEST(TextConversions, Table) {
  // Padding uses the ideographic space, so an empty title is still 14 units wide.
  EXPECT_EQ(PadTitle14(QString()), QString(14, QChar(0x3000)));
  EXPECT_EQ(PadTitle14(QStringLiteral("あいうえおかきくけこさしすせそ")), QStringLiteral("あいうえおかきくけこさしすせ"));
  // A surrogate pair on units 14 and 15 is left out whole; an ideographic space keeps the 14 units.
  EXPECT_EQ(PadTitle14(QStringLiteral("あいうえおかきくけこさしす𠮷")), QStringLiteral("あいうえおかきくけこさしす　"));
  // Only the ASCII blank turns into a slash; the ideographic space stays.
  EXPECT_EQ(CommaBlankToSlash(QStringLiteral("a b,c　d")), QStringLiteral("a/b/c　d"));
  EXPECT_EQ(CommaToSlash(QStringLiteral("a,b c")), QStringLiteral("a/b c"));
  // A one-digit month gets a leading zero, a longer one is cut to two digits, and a month that is
  // no number becomes 00. Without a dot, or with nothing after it, the text stays as it is.
  const std::pair<const char*, const char*> years[] = {
      {"2010.5", "2010.05"}, {"2010.12", "2010.12"}, {"2010.123", "2010.12"}, {"2010", "2010"}, {"2010.", "2010."}, {"2010.x", "2010.00"}};
  for (const auto& [in, out] : years) EXPECT_EQ(PadYearMonth(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  // Eight digits or three separated parts are rewritten; anything else, such as 2010/5 or an era
  // date, comes back unchanged.
  const std::pair<const char*, const char*> dates[] = {{"20100105", "2010/01/05"}, {"2010/1/5", "2010/01/05"},
                                                       {"2010.12.25", "2010/12/25"}, {"2010/123", "2010/123"},
                                                       {"2010/5", "2010/5"}, {"平成22年", "平成22年"}};
  for (const auto& [in, out] : dates) EXPECT_EQ(NormaliseDate(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TextConversions, GridSortKeepsRowsWhole) {
  // Fifteen cells as in a result-list row; number and author are enough to follow a row through
  // the sort.
  auto row = [](const char* n, const char* author) {
    QStringList r(15);
    r[0] = QString::fromUtf8(n);
    r[4] = QString::fromUtf8(author);
    return r;
  };
  // The comma and quotes in one author would show up damaged if the sort joined and split cells as
  // comma text. The last row is blank.
  QList<QStringList> rows = {row("0001", "山田 太郎"), row("0002", "あべ, \"ひろし\""), row("0003", "山田 太郎"), QStringList(15)};
  SortItiranGrid(rows, 4, true);
  // Descending order also turns ties round: of the two equal authors, 0003 comes before 0001.
  EXPECT_EQ(rows[0][0], QStringLiteral("0003"));
  EXPECT_EQ(rows[1][0], QStringLiteral("0001"));
  EXPECT_EQ(rows[2][4], QStringLiteral("あべ, \"ひろし\""));
  SortItiranGrid(rows, 4, false);
  EXPECT_EQ(rows[0][0], QStringLiteral("0002"));
  EXPECT_EQ(rows[1][0], QStringLiteral("0001"));
  EXPECT_EQ(rows[2][0], QStringLiteral("0003"));
  // The blank row stays last in ascending order too, instead of sorting to the front as empty
  // text.
  EXPECT_TRUE(rows[3][0].isEmpty());
  QList<QStringList> empty = {QStringList(15)};
  SortItiranGrid(empty, 2, false);
  EXPECT_TRUE(empty[0][0].isEmpty());
}

}  // namespace
}  // namespace lx::search

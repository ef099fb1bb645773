// The counter's user files, work-list lines and user lookup, on hand-built user files, records and index files.
#include "store/reservations/ItemAtCounter.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/CounterUserLookup.h"
#include "store/reservations/WorkList.h"
#include "store/reservations/tests/ReservationFixture.h"

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

// Fourteen lines, each a line number and its values. The text "0,1" plus line end occurs only in
// the state line, which lets a test change the state by a plain replace.
const QString kPupilFile = QStringLiteral(
    "0,1\r\n1,1001160025\r\n2,0\r\n3,1\r\n4,2\r\n5,3\r\n6,15\r\n7,山田　太郎\r\n10,山田　太郎\r\n11,0\r\n12,0\r\n"
    "13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n81,yamada01\r\n");

class CounterUserTest : public CounterTest {
 protected:
  // The folder is S for kind 1 plus the fifth and sixth digits of the ID: 1001160025 goes to S16.
  // Staff files lie under T and general users' files under E.
  void WritePupil() { WriteText("LXBASEGYO/KASIDASI/S16/1001160025", kPupilFile); }
  // An index file of the user index: \LUSERIDX\<K1 mod 128>\<(K2 div 128) mod 128>\<K2 mod 128>.
  void WriteIndex(const QString& key, const QString& lines) {
    // Only the first two characters choose the file, so the key needs at least two. For 山田 (23665
    // and 30000) the path is LUSERIDX/113/106/48.
    const int k1 = key[0].unicode(), k2 = key[1].unicode();
    WriteText(QStringLiteral("LUSERIDX/%1/%2/%3").arg(k1 % 128).arg((k2 / 128) % 128).arg(k2 % 128), lines);
  }
};

TEST_F(CounterUserTest, UserFilesAsTheCounterReadsThem) {
  WritePupil();
  // The name "3" is paired with 33 on purpose: a lookup by name would give 33, while the expected
  // class number is 3.
  ctx.classes.names = QStringList{"1組", "3"};
  ctx.classes.numbers = QStringList{"1", "33"};
  ASSERT_EQ(ReadCounterUserFile(ctx, 1, "1001160025"), kCounterUserValid);
  EXPECT_EQ(ctx.user.state, "1");
  EXPECT_EQ(ctx.user.kind, "1");
  EXPECT_EQ(ctx.user.gradeNumber, 2);
  EXPECT_EQ(ctx.user.classNumber, 3);  // a field of digits is the class number, even where a name is "3"
  EXPECT_EQ(ctx.user.seat, "15");
  EXPECT_EQ(ctx.user.name, "山田　太郎");
  EXPECT_EQ(ctx.user.account, "yamada01");
  EXPECT_EQ(ctx.user.SGidinfo.at(81), (QStringList{"81", "yamada01"}));
  EXPECT_EQ(ctx.user.SGidinfo.at(13).size(), 6);
  EXPECT_EQ(ctx.user.LBkari.size(), 14);

  ctx.hideNames = true;
  ReadCounterUserFile(ctx, 1, "1001160025");
  EXPECT_EQ(ctx.user.name, "＊＊＊＊＊");

  // Staff need six lines, general users seven; states 0 and 2.
  const QString six = QStringLiteral("0,1\r\n1,%1\r\n2,0\r\n3,%2\r\n4,3\r\n7,佐藤　花子\r\n");
  // Both files have the same six lines, apart from ID and kind; only the staff one is complete
  // enough to be valid.
  WriteText("LXBASEGYO/KASIDASI/T00/2001000003", six.arg("2001000003", "2"));
  WriteText("LXBASEGYO/KASIDASI/E00/3001000001", six.arg("3001000001", "3"));
  EXPECT_EQ(ReadCounterUserFile(ctx, 2, "2001000003"), kCounterUserValid);
  EXPECT_EQ(ctx.user.className, "");  // nothing of the pupil read before stays
  EXPECT_EQ(ReadCounterUserFile(ctx, 3, "3001000001"), kCounterUserNotRegistered);
  // The replace works on a copy, as the shared text is const. Only the state differs from the
  // valid pupil.
  WriteText("LXBASEGYO/KASIDASI/S16/1001160026", QString(kPupilFile).replace("0,1\r\n", "0,0\r\n"));
  WriteText("LXBASEGYO/KASIDASI/S16/1001160027", QString(kPupilFile).replace("0,1\r\n", "0,2\r\n"));
  EXPECT_EQ(ReadCounterUserFile(ctx, 1, "1001160026"), kCounterUserNotRegistered);
  EXPECT_EQ(ReadCounterUserFile(ctx, 1, "1001160027"), kCounterUserNeedsUpdate);
  // No file exists for this ID, which gives the same result as state 0.
  EXPECT_EQ(ReadCounterUserFile(ctx, 1, "1001160099"), kCounterUserNotRegistered);
  // Nine digits give -1 and an unknown kind gives -2, even with an ID that has a file.
  EXPECT_EQ(ReadCounterUserFile(ctx, 1, "100116002"), -1);
  EXPECT_EQ(ReadCounterUserFile(ctx, 4, "1001160025"), -2);
  // Ten characters with 16 in the folder position, so the length alone does not turn this ID away;
  // it must still come back as not registered.
  EXPECT_EQ(ReadCounterUserFile(ctx, 1, "1/..16/../"), kCounterUserNotRegistered);
}

TEST_F(CounterUserTest, ClassNumbers) {
  CounterClassList none;
  // Without a class list digits still count as the number, and other text falls back to 1.
  EXPECT_EQ(LookupKumiNumber(none, "3"), 3);
  EXPECT_EQ(LookupKumiNumber(none, "A組"), 1);
  // The third line has no comma and must be left out of both names and numbers.
  WriteText("LXBASEGYO/LXI/KUMI.csv", "1,1組\r\n2,2組\r\nひとつ\r\n");
  const CounterClassList list = LoadCounterClassList();
  EXPECT_EQ(list.names, (QStringList{"1組", "2組"}));
  EXPECT_EQ(LookupKumiNumber(list, "2組"), 2);
  EXPECT_EQ(LookupKumiNumber(list, "3"), 3);  // digits: the class number itself
  EXPECT_EQ(LookupKumiNumber(list, "3組"), 1);  // a name not in the list
  // The full-width blank counts as one character.
  EXPECT_EQ(TextLengthAtCounter("山田　太郎"), 5);
}

TEST_F(CounterUserTest, TitlesAndClassGroupsAsTheCounterReadsThem) {
  // Three records of 1024 bytes each; record r starts at r * 1024.
  QByteArray holding(3 * 1024, '\0');
  const char* const records[] = {",$v55,$T1日本の歴史,$R2,$r3,$$", ",$v56,$T2星の本,$$", ",$v57,$b210,$$"};
  for (int r = 0; r < 3; ++r) {
    const QByteArray units = platform::ToUtf16Le(QStringLiteral("0005/%1").arg(r, 4, 10, QLatin1Char('0')) +
                                                 QString::fromUtf8(records[r]) + QStringLiteral("\r\n"));
    // Replaces as many bytes as it inserts, so the array keeps its length and the later records
    // keep their offsets.
    holding.replace(r * 1024, units.size(), units);
  }
  Write("LXBASEDAT/ZLDATA/LSYOSI5", holding);
  // The digit after $T appears as "_" in the expected title. Record 2 has no $T and gives 書誌情報なし
  // even with titles hidden, because there is nothing to mask.
  const struct {
    int record;
    bool hidden;
    const char* title;
  } titles[] = {{0, false, "_日本の歴史"}, {1, false, "_星の本"}, {2, false, "書誌情報なし"},
                {0, true, "＊＊＊＊＊＊＊＊"}, {2, true, "書誌情報なし"}};
  for (const auto& t : titles) {
    HoldingAtCounter h;
    ASSERT_EQ(ReadLsyosiTitleAtCounter(5, t.record, t.hidden, h), 0);
    EXPECT_EQ(h.title, QString::fromUtf8(t.title)) << t.record << t.hidden;
  }
  HoldingAtCounter h;
  ASSERT_EQ(ReadLsyosiTitleAtCounter(5, 0, false, h), 0);
  EXPECT_EQ(h.materialNumber, 55);
  EXPECT_EQ(h.copyGroup, 2);
  EXPECT_EQ(h.copyNumber, 3);
  // Only file 5 was written, so reading file 6 fails with -1.
  EXPECT_EQ(ReadLsyosiTitleAtCounter(6, 0, false, h), -1);

  const struct {
    const char* classification;
    int group;
  } groups[] = {{"913", 9}, {"E", 7}, {"C779", 7}, {"K3", 3}, {"A1", 17}, {"KA", 17}, {"K", 27}, {"", 10}};
  // C779 and K3 take the digit after the letter, while E gives 7 without one. Results of 10 and
  // above are those for which AddItemToWorkList turns to the basic record.
  for (const auto& g : groups) EXPECT_EQ(ClassificationGroup(QString::fromUtf8(g.classification)), g.group) << g.classification;
}

TEST_F(CounterUserTest, WorkListLinesOfScannedItems) {
  ctx.scannedNumber = "123";
  ctx.materialNumber = 123;
  // The second case has no classification and keeps --- only because no basic record file exists
  // yet; that file has to be written after this loop. The third has one, but without a title the
  // line does not show it.
  const struct {
    const char* record;
    const char* line;
  } cases[] = {
      {",$v123,$Tはらぺこあおむし,$b933,$$", "123//はらぺこあおむし//933,5,17,,"},
      {",$v123,$Tはらぺこあおむし,$$", "123//はらぺこあおむし//---,5,17,,"},
      {",$v123,$b933,$$", "123//書誌情報なし//---,5,17,,"},
  };
  for (const auto& c : cases) {
    ctx.Mlsyosi = QString::fromUtf8(c.record);
    const WorkListLine w = AddItemToWorkList(ctx, kWorkLend, 1, "1001160025", 5, 17);
    EXPECT_EQ(w.text, QString::fromUtf8(c.line)) << c.record;
    EXPECT_EQ(w.place, WorkListPlace::LendList);
  }
  EXPECT_TRUE(logged.contains("8|201059|処理資料追加：開始|123"));
  EXPECT_TRUE(logged.contains("9|201065|処理モード|0"));

  // The classification of the basic record when the holding text gives none that counts.
  QByteArray basic(1000 * 4096, '\0');
  const QByteArray units = platform::ToUtf16Le("0005/0017,$v123,$TX,$bE12,$$\r\n");
  // Basic records are 4096 bytes long, so record 17 starts at byte 69632. The index must match the
  // placeRecord passed below.
  basic.replace(17 * 4096, units.size(), units);
  Write("LXBASEDAT/ZBDATA/BSYOSI5", basic);
  ctx.Mlsyosi = ",$v123,$T星,$$";
  WorkListLine w = AddItemToWorkList(ctx, kWorkLendHeld, 1, "1001160025", 5, 17);
  EXPECT_EQ(w.text, "123//星//E12,5,17,,引当");
  // E12 gives group 7, which is below 10, so both the text and the group come from the basic
  // record.
  EXPECT_EQ(w.classificationGroup, 7);

  // A returned copy of a group with a waiting reservation, scanned as a plain return.
  WritePupil();
  // The return line takes its borrower from ctx.user, so the pupil has to be read before the item
  // is added.
  ReadCounterUserFile(ctx, 1, "1001160025");
  // The line d,y marks the waiting reservation. With d,0 the item would stay a plain return
  // without 予約あり.
  WriteText("LXBASEDAT/hukuhon/HUKU3.txt", "c,k\r\nd,y\r\ne,0\r\n1,123,0,5,1,k,0\r\n2,124,0,5,1,0,0\r\n");
  ctx.Mlsyosi = ",$v123,$T星,$b953,$R3,$r1,$$";
  w = AddItemToWorkList(ctx, kWorkReturn, 1, "1001160025", 5, 17);
  EXPECT_EQ(w.mode, kWorkReturnReserved);
  EXPECT_EQ(w.place, WorkListPlace::ReturnList);
  EXPECT_EQ(w.text, "123//星//953//2年3組15席･山田　太郎,1001160025,5,17,,予約あり,複本/3/1");
  EXPECT_EQ(ctx.copyGroup, 3);
  EXPECT_TRUE(logged.contains("9|201061|返却資料・予約あり|123"));

  // Hidden titles; a staff borrower of a reservation check.
  ctx.hideTitles = true;
  // This text has no $R and $r, so the copy suffix of the item before must not appear again.
  ctx.Mlsyosi = ",$v123,$T星,$b953,$$";
  ctx.reservationText = "123//予約の本";
  // Only the name is changed. The kind passed in the call selects the staff form, and the pupil's
  // grade, class and seat left in ctx.user are not used.
  ctx.user.name = "佐藤　花子";
  w = AddItemToWorkList(ctx, kWorkReservationCheck, 2, "2001000003", 5, 17);
  EXPECT_EQ(w.title, "＊＊＊＊＊＊＊＊");
  // The text comes from ctx.reservationText, while the masked title is only in the title field.
  EXPECT_EQ(w.text, "123//予約の本,5,17,,");
  EXPECT_EQ(w.borrowerText, "職員･佐藤　花子,2001000003");
  EXPECT_EQ(w.place, WorkListPlace::ReservationItem);
}

TEST_F(CounterUserTest, UsersFoundByPartOfAName) {
  WritePupil();
  WriteText("LXBASEGYO/KASIDASI/T00/2001000003",
            "0,1\r\n1,2001000003\r\n2,0\r\n3,2\r\n4,2:数学\r\n7,山田　花子\r\n10,山田　花子\r\n");
  WriteText("LXBASEGYO/KASIDASI/E00/3001000001",
            "0,0\r\n1,3001000001\r\n2,0\r\n3,3\r\n7,山田　一郎\r\n8,市内１\r\n9,0123-45-6789\r\n");
  // Five index lines give four users, since 1001160025 is listed under two names. 1001169999 has
  // no user file: it is still reported, with a message in place of its data, and comes second
  // although its line is last.
  WriteIndex("山田", "1001160025,山田,1\r\n1001160025,山田太郎,1\r\n2001000003,山田,2\r\n3001000001,山田,3\r\n"
                     "1001169999,山田,1\r\n");
  const CounterLookupLists lists{{"0:教科未設定", "1:国語", "2:数学"}, {}, false};
  QStringList results;
  ASSERT_EQ(SearchUsersByName("山田", "111", lists, results), 4);
  EXPECT_EQ(results, (QStringList{"1001160025,山田　太郎,生徒,2年3組15席,", "1001169999,利用者情報を取得できません！",
                                  "2001000003,山田　花子,職員,2:数学,2:数学,",
                                  "3001000001,山田　一郎,一般,0123-45-6789,"}));
  // The kind filter, a name with a blank, an empty text.
  WriteIndex("太郎", "1001160025,太郎,1\r\n");
  // The blank splits the text into two searches whose finds are merged: 1001169999 is listed only
  // under 山田, yet it counts. The filter 100 leaves pupils only, so the staff and general users
  // drop out.
  ASSERT_EQ(SearchUsersByName("山田　太郎", "100", lists, results), 2);
  EXPECT_EQ(results.front(), "1001160025,山田　太郎,生徒,2年3組15席,");
  // An empty text is an error, unlike a name with no match, which gives 0. The earlier results
  // stay in the list.
  EXPECT_EQ(SearchUsersByName("", "111", lists, results), -2);
  EXPECT_EQ(results.size(), 2);
  EXPECT_EQ(SearchUsersByName("林", "111", lists, results), 0);

  // With the variant mode on, a variant typed finds the standard form the index holds.
  WriteIndex("高橋", "1001160025,高橋,1\r\n");
  CounterLookupLists variants = lists;
  // The standard form comes first, then its variant.
  variants.variants.SetLines({"高,髙"});
  // The list alone changes nothing: with the mode off, the search uses 髙橋 as typed, and the index
  // was written under 高橋.
  EXPECT_EQ(SearchUsersByName("髙橋", "111", variants, results), 0);
  variants.variantMode = true;
  EXPECT_EQ(SearchUsersByName("髙橋", "111", variants, results), 1);
  // Every 髙 is replaced, also after the blank; the comma in the name is kept.
  EXPECT_EQ(StandardizeNameAtCounter(variants.variants, "髙橋　髙,子"), "高橋　高,子");

  // No affiliation list was written here, so the single default entry is returned.
  EXPECT_EQ(LoadCounterAffiliations(), QStringList{"0:教科未設定"});
}

}  // namespace
}  // namespace lx::store::reservations

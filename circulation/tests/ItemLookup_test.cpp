// The counter's item lookups on hand-built collection and lending files.
#include "circulation/ItemLookup.h"
#include "circulation/tests/DeskFixture.h"

namespace lx::circulation {
namespace {

using testing::DeskTest;
using testing::Kasi;

using ItemLookupTest = DeskTest;

// One desk state serves every read here, so each lookup must overwrite what the one before it left
// in the place fields and the provisional flag.
TEST_F(ItemLookupTest, EntrySlotGivesTheRecordPlace) {
  PutZentory(1000, 3, 17, 1, 1);
  PutZentory(1001, 4, 2, 2);   // withdrawn: read like any other
  PutZentory(1002, 5, 9, 4);   // discarded: no entry
  EXPECT_EQ(ReadZentorySlotAtCounter(desk, 1000), 1);
  EXPECT_EQ(desk.placeFile, 3);
  EXPECT_EQ(desk.placeRecord, 17);
  // The place number is file * 1000 + record: 3 * 1000 + 17 = 3017, and 4 * 1000 + 2 = 4002 for
  // the next item.
  EXPECT_EQ(desk.placeNumber, 3017);
  EXPECT_EQ(desk.provisional, 1);
  EXPECT_EQ(ReadZentorySlotAtCounter(desk, 1001), 1);
  EXPECT_EQ(desk.placeNumber, 4002);
  EXPECT_EQ(desk.provisional, 0);
  // A slot without an entry must reset the place to -1; otherwise the desk would go on pointing at
  // 4002, the record of the item read before.
  EXPECT_EQ(ReadZentorySlotAtCounter(desk, 1002), 0);
  EXPECT_EQ(desk.placeFile, -1);
  EXPECT_EQ(desk.placeNumber, -1);
  EXPECT_EQ(ReadZentorySlotAtCounter(desk, 0), 0);
  // A block whose entry file does not exist: created with 1000 blank slots.
  EXPECT_EQ(ReadZentorySlotAtCounter(desk, 5123), 0);
  EXPECT_EQ(desk.placeFile, -1);
  const QByteArray created = Bytes("LXBASEDAT/ZENTORY/Zentory5");
  // 1000 slots of 8 bytes. Number 5123 falls in block 5 (5123 / 1000), hence the file name
  // Zentory5.
  ASSERT_EQ(created.size(), 8000);
  EXPECT_EQ(created.mid(0, 4), QByteArray("\xff\xff\xff\xff", 4));
}

TEST_F(ItemLookupTest, UserLoansAreListedFromEveryLendingFile) {
  const qint64 user = 1012240005;
  PutKasi(0, 5, Kasi{1, 0, 1, 1, 0, user, 20240601, 20240615, 20240601, 0, 0});
  // This record gets no entry in Sentory0, so its registration number has to come from the $v
  // field of its holding line, 456.
  PutKasi(0, 9, Kasi{1, 0, 1, 1, 0, user, 20240601, 20240615, 20240601, 0, 0});
  PutKasi(0, 6, Kasi{1, 0, 1, 1, 0, 1012240009, 20240601, 20240615, 20240601, 0, 0});
  PutKasi(0, 7, Kasi{0, 0, 0, 1, 0, user, 0, 0, 20240601, 0, 0});  // not lent
  PutKasi(2, 3, Kasi{1, 0, 1, 1, 0, user, 20240601, 20240615, 20240601, 0, 0});
  Write("LXBASEDAT/KASIDASI/kasiinfo.2024", QByteArray(2416, '\0'));  // not a lending file
  PutSentory(0, 5, 123);
  // The opposite case: the place names item 300 but no holding is stored, so the loan is still
  // listed, with "---" for its title.
  PutSentory(2, 3, 300);
  PutHolding(0, 5, ",$v000123,$Tはらぺこあおむし,$$");
  PutHolding(0, 9, ",$v000456,$Tぐりとぐら,$$");

  const UserLoanList l = ListUserLoans(desk, QStringLiteral("1012240005"));
  EXPECT_EQ(l.count, 3);
  // The order is by lending file, then by record, and leading zeros are dropped from the number
  // ($v000123 gives 123).
  EXPECT_EQ(l.LBkozinkasi, QStringList({"123//はらぺこあおむし,1012240005,0,5", "456//ぐりとぐら,1012240005,0,9",
                                        "300//---,1012240005,2,3"}));
  // Both irregular loans also leave an error line that starts with the place number: 0 * 1000 + 9
  // = 9 and 2 * 1000 + 3 = 2003.
  EXPECT_EQ(l.LBsrerr, QStringList({"9/0/0//456", "2003/300/-1"}));
  EXPECT_TRUE(l.Pkozinkasi);
  EXPECT_TRUE(l.Psrerr);
  EXPECT_EQ(opLogged.filter("201141").size(), 1);
  EXPECT_EQ(opLogged.filter("201142").size(), 1);
  EXPECT_EQ(opLogged.filter("201143"), QStringList({"9|201143|書誌から登録番号を取得|9/456"}));

  EXPECT_EQ(ListUserLoans(desk, QString()).count, 0);
  EXPECT_EQ(ListUserLoans(desk, QStringLiteral("0")).count, 0);
  const UserLoanList none = ListUserLoans(desk, QStringLiteral("3012000001"));
  EXPECT_EQ(none.count, 0);
  EXPECT_FALSE(none.Pkozinkasi);
}

TEST_F(ItemLookupTest, FreePlaceIsReservedWhereItWasFound) {
  // Records 0 to 2 are taken, so the first free place in file 3 is record 3.
  PutSentory(3, 0, 10);
  PutSentory(3, 1, 11);
  PutSentory(3, 2, 12);
  EbaseAtCounter ebase;
  ASSERT_EQ(ReadEbaseAtCounter(ebase), 0);  // a missing control record is created
  EXPECT_EQ(Bytes("LXBASEDAT/Ebase").size(), 128);
  EXPECT_EQ(FindFreeSentorySlotAtCounter(desk, ebase, 3, 777), 3);
  EXPECT_EQ(desk.placeFile, 3);
  EXPECT_EQ(desk.placeRecord, 3);
  EXPECT_EQ(ebase.lastPlaceFile, 3);
  EXPECT_EQ(ebase.lastPlaceRecord, 3);
  const QByteArray places = Bytes("LXBASEDAT/SENTORY/Sentory3");
  // Slots are 4 bytes wide, so record 3 starts at byte 12. The number is already on disk before
  // the control record is written.
  EXPECT_EQ(qFromLittleEndian<qint32>(places.constData() + 12), 777);
  // A second terminal asking now is given the next place.
  EXPECT_EQ(FindFreeSentorySlotAtCounter(desk, ebase, 3, 778), 4);

  ASSERT_EQ(WriteEbaseAtCounter(desk, ebase, 778), 0);
  const QByteArray e = Bytes("LXBASEDAT/Ebase");
  EXPECT_EQ(qFromLittleEndian<qint32>(e.constData()), 778);
  EXPECT_EQ(qFromLittleEndian<qint16>(e.constData() + 4), 3);
  // Record 4, not 3: the second search moved the last place on in the same control record.
  EXPECT_EQ(qFromLittleEndian<qint16>(e.constData() + 6), 4);
  EXPECT_EQ(ebase.Llastzn, QStringLiteral("778"));
  // A fresh struct shows that 778 is read back from the file, not left over in memory.
  EbaseAtCounter again;
  ASSERT_EQ(ReadEbaseAtCounter(again), 0);
  EXPECT_EQ(again.Llastzn, QStringLiteral("778"));
}

}  // namespace
}  // namespace lx::circulation

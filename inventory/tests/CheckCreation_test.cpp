// Making a medium from a hand-built collection: the range scan, the lent count, the derived records.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "inventory/CheckCreation.h"
#include "inventory/CheckMedium.h"
#include "inventory/tests/TenkenFixture.h"

namespace lx::tenken {
namespace {

using testing::TenkenFixture;

// Builds a small collection on disk, makes a check medium from it and compares the bytes and
// decoded records with values worked out by hand. The first two tests share BuildCollection, whose
// six items each stand for a different case, so changing one item shifts the expected counts in
// both. The other two call the tag parsers and the base and list writers directly and need no
// collection. Numbers map to blocks of 1000 starting at 1, so 2001 is the first record of block 2.
class CheckCreationTest : public TenkenFixture {
 protected:
  // Blocks 0 and 2: 5 registered with a full holding record, lent and reserved; 6 discarded; 7 without a
  // holding file; 8 without a place; 2001 in place file 1 reserved; 2500 withdrawn.
  void BuildCollection() {
    // Each filled tag string closes with ",$", because the parser takes no field from the text
    // after the last one.
    Build({
        {5, 0, 0, store::kStateRegistered, ",$T1ねこの本,$b913.6,$u2015/4/1,$Y3,$q2,$y1,$B4,$R256,$r2,$Z0b,$p2014,$", 1, 1, QString()},
        {6, 0, 1, store::kStateDestroyed, ",$Tこわれた本,$", 0, 0, QString()},
        {7, 5, 3, store::kStateRegistered, "", 0, 0, QString()},
        {8, -1, -1, store::kStateRegistered, "", 0, 0, QString()},
        {2001, 1, 0, store::kStateRegistered, ",$TK本,$bK913,$Z3,$u1949/04/01,$", 0, 1, QString()},
        {2500, 1, 1, store::kStateWithdrawn, ",$T除籍,$bE,$Z150,$U1,$u2015.04.01,$Y1,$", 1, 0, QString()},
    });
  }
};

TEST_F(CheckCreationTest, RangeScanAndLentCount) {
  BuildCollection();
  QList<int> blocks;
  int last = 0;
  // Four items count: 5, 7, 2001 and 2500. The discarded 6 and the placeless 8 do not, and 0, 0
  // sets no limits.
  EXPECT_EQ(ScanCheckRange(0, 0, blocks, last), 4);
  EXPECT_EQ(blocks, (QList<int>{0, 2}));
  EXPECT_EQ(last, 2500);
  // Only 2001 lies between 1500 and 2400, and its block is listed by its number, 2. The lists
  // passed in are refilled, not added to.
  EXPECT_EQ(ScanCheckRange(1500, 2400, blocks, last), 1);
  EXPECT_EQ(blocks, QList<int>{2});
  // The lent items are 5 and 2500; 2001 is only reserved. The range 1 to 100 leaves just 5.
  EXPECT_EQ(CountLentInRange(false, 0, 0), 2);
  EXPECT_EQ(CountLentInRange(false, 1, 100), 1);
  // A lending file whose reverse-entry file is missing counts nothing and creates nothing.
  PutFile(Data("LXBASEDAT/KASIDASI/KASI_9"), QByteArray(32, '\x01'));
  EXPECT_EQ(CountLentInRange(false, 0, 0), 2);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/SENTORY/Sentory9")));
}

TEST_F(CheckCreationTest, RecordsAreDerivedFromSlotHoldingAndLending) {
  BuildCollection();
  QList<int> blocks{0, 2};
  ASSERT_EQ(CreateCheckBlocks(QLatin1Char('E'), false, 0, 0, blocks), 4);
  const QByteArray b0 = MediumFile("LX4TENKEN.0");
  const QByteArray b2 = MediumFile("LX4TENKEN.2");
  ASSERT_EQ(b0.size(), 32000);
  // The sizes are asserted because the decoding below reads from raw pointers into these bytes.
  ASSERT_EQ(b2.size(), 32000);

  // The tags give, for instance, $Y3 as budget item 3, $B4 as separate shelf 4, $R256 as copy
  // group 256 and $Z0b as location 1.
  CheckRecord want5;
  want5.placeFile = 0, want5.placeRecord = 0, want5.publicationYear = 2014, want5.acceptYear = 2015;
  want5.budgetItem = 3, want5.materialKind = 2, want5.acceptKind = 1, want5.separateShelf = 4;
  want5.copyGroup = 256, want5.copyNumber = 2, want5.registration = 1, want5.webLevel = 20, want5.webSent = 1;
  want5.classGroup = 9, want5.location = 1, want5.acceptMonth = 4, want5.loanState = 1, want5.reserveState = 1;
  // Number 5 sits at index 4, so its 32 bytes start at 128.
  EXPECT_EQ(b0.mid(4 * 32, 32), EncodeCheckRecord(want5));
  EXPECT_EQ(b0.mid(5 * 32, 32), EncodeCheckRecord(CheckRecord{}));  // discarded: blank
  CheckRecord want7;
  // Place file and record are taken over even though no holding record can be read there. The web
  // values equal those of number 5, so they do not depend on the tags.
  want7.placeFile = 5, want7.placeRecord = 3, want7.registration = 9, want7.provisional = 3;
  want7.webLevel = 20, want7.webSent = 1;
  EXPECT_EQ(b0.mid(6 * 32, 32), EncodeCheckRecord(want7));
  EXPECT_EQ(b0.mid(7 * 32, 32), EncodeCheckRecord(CheckRecord{}));  // no place: blank

  const CheckRecord r2001 = DecodeCheckRecord(b2.constData());
  EXPECT_EQ(r2001.classGroup, 9);
  EXPECT_EQ(r2001.location, 4);
  EXPECT_EQ(r2001.acceptYear, 0);  // 1949 is refused
  EXPECT_EQ(r2001.reserveState, 1);
  EXPECT_EQ(r2001.provisional, 2);
  // Number 2500 is index 499 of block 2. Being withdrawn does not blank it, unlike the discarded
  // 6.
  const CheckRecord r2500 = DecodeCheckRecord(b2.constData() + 499 * 32);
  EXPECT_EQ(r2500.classGroup, 7);
  EXPECT_EQ(r2500.location, 0);
  EXPECT_EQ(r2500.statusMark, 1);
  EXPECT_EQ(r2500.acceptYear, 2015);
  EXPECT_EQ(r2500.acceptMonth, 4);
  EXPECT_EQ(r2500.provisional, 0);
  EXPECT_EQ(r2500.loanState, 1);

  // A part range leaves the numbers outside it blank in the same block files.
  ASSERT_EQ(CreateCheckBlocks(QLatin1Char('E'), false, 2400, 2600, {2}), 1);
  // Number 2001 had a record here after the first call. Finding it blank shows that the block is
  // made anew and not merged with the older file.
  EXPECT_EQ(MediumFile("LX4TENKEN.2").left(32), EncodeCheckRecord(CheckRecord{}));
}

TEST_F(CheckCreationTest, TagParsing) {
  struct DateCase {
    QString value;
    // A refused date leaves both fields at 0: month 13 drops the year 2015 too, and so does a
    // missing day.
    int year, month;
  } dates[] = {{"2015/4/1", 2015, 4}, {"2015.04.01", 2015, 4}, {"1949/04/01", 0, 0}, {"2015/4", 0, 0}, {"2015/13/1", 0, 0}};
  for (const DateCase& c : dates) {
    CheckRecord r;
    ParseAcceptDate(c.value, r);
    EXPECT_EQ(r.acceptYear, c.year) << c.value.toStdString();
    EXPECT_EQ(r.acceptMonth, c.month) << c.value.toStdString();
  }
  EXPECT_EQ(ClassGroupOf("913.6"), 9);
  EXPECT_EQ(ClassGroupOf("K913"), 9);
  EXPECT_EQ(ClassGroupOf("E"), 7);
  // An empty class gives 10, the same value that a blank record carries.
  EXPECT_EQ(ClassGroupOf(""), 10);
  EXPECT_EQ(LocationOf("0b"), 1);
  EXPECT_EQ(LocationOf("3"), 4);
  EXPECT_EQ(LocationOf("150"), 0);
  CheckRecord r;
  ParseHoldingTags(",$Y1,$Y7,$p20", r);  // a later tag wins; text after the last ",$" is no field
  EXPECT_EQ(r.budgetItem, 7);
  EXPECT_EQ(r.publicationYear, 0);
}

TEST_F(CheckCreationTest, BaseFileAndBlockList) {
  CreationValues v;
  v.startDate = "2026/04/01";
  v.schoolNumber = "12";
  v.schoolName = "東,小学校";
  v.barcodeFormat = "0,10,1,1,2,3,5,6";
  v.startText = "1";
  v.endText = "2500";
  v.lastNumber = 2500;
  v.registeredTotal = 4;
  v.toCheck = 4;
  v.lentTotal = 2;
  ASSERT_EQ(WriteNewCheckBase(QLatin1Char('E'), v), 0);
  EXPECT_EQ(MediumFile("tenkenbase.txt"),
            platform::ToCp932(QStringLiteral("0,2026/04/01\r\n1,12,東，小学校\r\n2,0,10,1,1,2,3,5,6\r\n3,1,2500\r\n4,2500,4\r\n5,4,2\r\n")));
  CheckMedium m;
  m.setDrive(DriveRole::Scanning, QLatin1Char('E'));
  ASSERT_EQ(m.LoadTenkenBase(DriveRole::Scanning), 0);
  EXPECT_EQ(m.base.schoolNumber, 12);
  ASSERT_EQ(SaveEntoryList(QLatin1Char('E'), {0, 2}), 0);
  EXPECT_EQ(MediumFile("tenkenentory.txt"), "0\r\n2\r\n");
  PutFile(Drive() + "/tenkenentory.txt", "7\r\n");
  ASSERT_EQ(SaveEntoryList(QLatin1Char('E'), {}), 0);  // an empty list keeps the older file
  EXPECT_EQ(MediumFile("tenkenentory.txt"), "7\r\n");
  // The base file and the list are already on the drive, but only block files count.
  EXPECT_FALSE(AnyBlockFileExists(QLatin1Char('E'), {0, 2}));
  PutFile(Drive() + "/LX4TENKEN.2", QByteArray(32000, '\0'));
  // Block 0 is still missing; one existing file of the list is enough.
  EXPECT_TRUE(AnyBlockFileExists(QLatin1Char('E'), {0, 2}));
}

}  // namespace
}  // namespace lx::tenken

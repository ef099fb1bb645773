// The medium engine: record layout, base file, block files, single-record scans, settings and lists.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "inventory/CheckMedium.h"
#include "inventory/ScanRules.h"
#include "inventory/tests/TenkenFixture.h"

namespace lx::tenken {
namespace {

using testing::TenkenFixture;

// Drives one CheckMedium against files in a temporary drive folder and checks both the return
// codes and the exact bytes left behind. Most tests put a file there, call the medium and read the
// file again, so they pin the formats that ScanSession relies on. All roles used point at drive E,
// which is why a write under one role can be read back under another. The record layout, field
// splitting and scan rules need no files and stand as plain tests outside the fixture.
class CheckMediumTest : public TenkenFixture {
 protected:
  CheckMediumTest() {
    medium.setAllDrives(QLatin1Char('E'));
    medium.setDrive(DriveRole::Scanning, QLatin1Char('E'));
  }
  void PutText(const QString& name, const QByteArray& text) { PutFile(Drive() + "/" + name, text); }
  CheckMedium medium;
};

TEST(CheckRecordTest, FieldsSitAtTheirOffsets) {
  CheckRecord r;
  r.placeFile = 3;
  // 999 is 0x03E7 and must appear as e7 03, low byte first. Values whose two bytes differ, such as
  // this, 2015 and 256, would reveal a swapped order.
  r.placeRecord = 999;
  r.publicationYear = 2015;
  r.copyGroup = 256;
  r.registration = 1;
  r.classGroup = 9;
  r.checkMark = 1;
  const QByteArray b = EncodeCheckRecord(r);
  ASSERT_EQ(b.size(), 32);
  EXPECT_EQ(b.mid(0, 4), QByteArray("\x03\x00\xe7\x03", 4));
  EXPECT_EQ(b.mid(4, 2), QByteArray("\xdf\x07", 2));
  EXPECT_EQ(b.mid(16, 2), QByteArray("\x00\x01", 2));
  EXPECT_EQ(b[20], 1);
  EXPECT_EQ(b[24], 9);
  EXPECT_EQ(b[30], 1);
  // Decoding has to give back the whole record, including the fields not checked by offset above.
  EXPECT_EQ(DecodeCheckRecord(b.constData()), r);
  const QByteArray blank = EncodeCheckRecord(CheckRecord{});
  // Place file and place record are both -1 in a blank record, hence four ff bytes; a zero would
  // name the first file or record.
  EXPECT_EQ(blank.left(4), QByteArray(4, '\xff'));
  EXPECT_EQ(blank[24], 10);
  EXPECT_EQ(blank.mid(4, 20), QByteArray(20, '\0'));
}

TEST_F(CheckMediumTest, BaseLinesAreTakenOnlyWithTheirFieldCount) {
  PutText("tenkenbase.txt",
          platform::ToCp932(QStringLiteral("0,2026/04/01\r\n1,12,東小学校,余分\r\n2,0,10,1,1,2,3,5,6\r\n3,1,2500\r\n"
                                           "4,2500,1999\r\n5,1999,12\r\n6,40\r\n7,1,2,3,4,5\r\n10,2026/04/02-09:05,17\r\n")));
  ASSERT_EQ(medium.LoadTenkenBase(DriveRole::Scanning), 0);
  EXPECT_EQ(medium.base.makeDate, "2026/04/01");
  EXPECT_TRUE(medium.base.schoolText.isEmpty());  // a fourth field: the line is ignored
  EXPECT_EQ(medium.base.barcodeText, "0,10,1,1,2,3,5,6");
  // The digit count is the second value of the barcode line, after the mode.
  EXPECT_EQ(medium.base.barDigits, 10);
  EXPECT_EQ(medium.base.rangeEnd, "2500");
  EXPECT_EQ(medium.base.toCheck, 1999);
  EXPECT_EQ(medium.base.checked, 40);
  // The remaining count is derived and not stored: 1999 to check less 40 checked.
  EXPECT_EQ(medium.base.remaining, 1959);
  EXPECT_EQ(medium.base.anomalies, 5);
  EXPECT_EQ(medium.base.lastCheck, "2026/04/02-09:05-17");
  CheckMedium other;
  other.setDrive(DriveRole::Result, QLatin1Char('F'));
  // Nothing was put on drive F, so the base file is missing there.
  EXPECT_EQ(other.LoadTenkenBase(DriveRole::Result), -1);
}

TEST_F(CheckMediumTest, SavingAppendsOrRewritesOnlyItsOwnLines) {
  platform::SetTestClock(QDateTime(QDate(2016, 8, 4), QTime(9, 5)));
  // The times are a snapshot taken by this call, so the clock has to be set first. The clock text
  // has no leading zeros, while the run key and stamp are padded.
  medium.RefreshCheckTimes();
  EXPECT_EQ(medium.times().clockText, "9:5");
  EXPECT_EQ(medium.times().runKey, "20160804-0905");
  EXPECT_EQ(medium.times().stamp, "2016/08/04-09:05");
  PutText("tenkenbase.txt", "0,2016/08/01\r\n1,1,x\r\n5,10,0\r\n");
  ASSERT_EQ(medium.LoadTenkenBase(DriveRole::Scanning), 0);
  medium.base.checked = 3;
  medium.base.runCount = 3;
  medium.base.lent = 1;
  ASSERT_EQ(medium.SaveTenkenBase(), 0);
  EXPECT_EQ(MediumFile("tenkenbase.txt"),
            "0,2016/08/01\r\n1,1,x\r\n5,10,0\r\n6,3\r\n7,1,0,0,0,0\r\n10,2016/08/04-09:05,3\r\n");
  PutText("tenkenbase.txt", "0,2016/08/01\r\n6,1\r\n9,keep\r\n");
  ASSERT_EQ(medium.LoadTenkenBase(DriveRole::Scanning), 0);
  medium.base.checked = 2;
  ASSERT_EQ(medium.SaveTenkenBase(), 0);
  EXPECT_EQ(MediumFile("tenkenbase.txt"), "0,2016/08/01\r\n6,2\r\n9,keep\r\n7,1,0,0,0,0\r\n10,2016/08/04-09:05,0\r\n");
  platform::ClearTestClock();
}

TEST_F(CheckMediumTest, RecordsAreScannedInPlaceAndUndone) {
  // Number 1000 is the last record of block 0, index 999 at byte 31968. A wrong division would
  // look for it in block 1.
  CheckBlock block = BlankCheckBlock();
  block[999].placeFile = 0;
  block[999].registration = 1;
  block[999].loanState = 1;
  block[999].copyGroup = 256;
  block[999].location = 1;
  PutFile(Drive() + "/LX4TENKEN.0", EncodeCheckBlock(block));
  CautionFlags flags;
  ASSERT_EQ(medium.WriteCheckRecord(1, 1000, flags), 0);
  EXPECT_TRUE(flags.lent);
  EXPECT_TRUE(flags.hasCopies);
  EXPECT_TRUE(flags.closedStacks);
  EXPECT_FALSE(flags.unregistered);
  QByteArray after = MediumFile("LX4TENKEN.0");
  // Byte 30 of the record is its check mark.
  EXPECT_EQ(after[31968 + 30], 1);
  // A repeated scan gives 9 and leaves the file alone, which ScanSession uses to avoid counting an
  // item twice.
  EXPECT_EQ(medium.WriteCheckRecord(1, 1000, flags), 9);
  EXPECT_EQ(MediumFile("LX4TENKEN.0"), after);
  EXPECT_EQ(medium.WriteCheckRecord(0, 1000, flags), 0);
  // Undo has to restore the file byte for byte, so no other field may change with the mark.
  EXPECT_EQ(MediumFile("LX4TENKEN.0"), EncodeCheckBlock(block));
  EXPECT_EQ(medium.WriteCheckRecord(0, 5, flags), 0);  // undo of an unchecked number keeps 0
  EXPECT_EQ(medium.WriteCheckRecord(1, 1001, flags), -1);  // no block 1 on the medium: none is made
  EXPECT_FALSE(QFile::exists(Drive() + "/LX4TENKEN.1"));
  EXPECT_EQ(medium.WriteCheckRecord(1, 0, flags), -1);
  PutFile(Drive() + "/LX4TENKEN.2", QByteArray(320, '\0'));  // a short block file
  // 320 bytes hold ten records, 2001 to 2010. Number 2005 fits, while 2011 would start at byte
  // 320, past the end. The single-record call accepts the short file, but reading the whole block
  // does not.
  EXPECT_EQ(medium.WriteCheckRecord(1, 2005, flags), 0);
  EXPECT_EQ(medium.WriteCheckRecord(1, 2011, flags), -2);
  EXPECT_EQ(medium.ReadCheckBlock(2, DriveRole::Scanning), -3);
  EXPECT_EQ(medium.ReadCheckBlock(7, DriveRole::Scanning), -1);
  EXPECT_EQ(medium.ReadCheckBlock(0, DriveRole::Scanning), 1000);
  // The undone file equals the block built above, so the comparison also covers the reading of
  // every field.
  EXPECT_EQ(medium.block, block);
  medium.block[5].checkMark = 1;
  // The result role names the same drive, so the change shows up in the file just read.
  EXPECT_EQ(medium.WriteCheckBlock(0, DriveRole::Result), 1000);
  EXPECT_EQ(MediumFile("LX4TENKEN.0")[5 * 32 + 30], 1);
  // Writing a block needs an existing file, just as a scan does: block 4 is not created.
  EXPECT_EQ(medium.WriteCheckBlock(4, DriveRole::Result), -1);
  EXPECT_FALSE(QFile::exists(Drive() + "/LX4TENKEN.4"));
}

// A medium line of a million commas stays a few texts (it made a million, past 256 MB for a 9 MB file);
// lines of the fields the medium's readers use split as they stand.
TEST(SplitFieldsTest, ALineOfMillionsOfCommasStaysAFewTexts) {
  const QStringList f = SplitFields(QString(1 << 20, QLatin1Char(',')));
  ASSERT_EQ(f.size(), kMaxMediumFields);
  // Each field before the last uses up one comma and is empty; the last keeps all the remaining
  // commas unsplit.
  EXPECT_EQ(f.last().size(), (1 << 20) - (kMaxMediumFields - 1));
  EXPECT_EQ(SplitFields(QStringLiteral("7,1,0,,0")), (QStringList{"7", "1", "0", "", "0"}));
  // An empty line gives one empty field, not an empty list, so a reader can take the first field.
  EXPECT_EQ(SplitFields(QString()), QStringList{QString()});
}

// A prepared medium whose block file is a link to another file: the scan writes nothing there.
TEST_F(CheckMediumTest, AScanNeverWritesThroughALinkedBlockFile) {
  const QString outside = roots.base() + "/outside.bin";
  PutFile(outside, EncodeCheckBlock(BlankCheckBlock()));
  // The drive folder has to exist before a link can be made in it.
  QDir().mkpath(Drive());
  ASSERT_TRUE(QFile::link(outside, Drive() + "/LX4TENKEN.0"));
  CautionFlags flags;
  // The first and the last record of the block are both tried, and each gives the code of a
  // missing block.
  EXPECT_EQ(medium.WriteCheckRecord(1, 1, flags), -1);
  EXPECT_EQ(medium.WriteCheckRecord(1, 1000, flags), -1);
  QFile f(outside);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), EncodeCheckBlock(BlankCheckBlock()));
}

TEST_F(CheckMediumTest, KeyLockHistoryAndRunLists) {
  PutText("tenkenenv.txt", "0,1\r\n1,0\r\n3,1\r\n4,2\r\n5,1,1\r\n9,1\r\n");
  ASSERT_EQ(medium.LoadKeyLockSettings(), 0);
  // Items 0 and 3 are on. A value of 2 does not switch item 4 on, the line for 5 has one field too
  // many, and 9 is outside the eight items.
  EXPECT_EQ(medium.keyLock, (std::array<bool, 8>{true, false, false, true, false, false, false, false}));
  medium.keyLock[7] = true;
  ASSERT_EQ(medium.SaveKeyLockSettings(), 0);
  // Saving writes all eight lines, so the odd lines read before are gone.
  EXPECT_EQ(MediumFile("tenkenenv.txt"), "0,1\r\n1,0\r\n2,0\r\n3,1\r\n4,0\r\n5,0\r\n6,0\r\n7,1\r\n");

  platform::SetTestClock(QDateTime(QDate(2016, 8, 4), QTime(9, 5)));
  medium.RefreshCheckTimes();
  PutText("tenkenrireki.txt", "1::20160801-1000\r\n");
  medium.LoadCheckHistory();
  // Loading adds this run's own line, numbered after the last one and ending in the run key.
  EXPECT_EQ(medium.history, (QStringList{"1::20160801-1000", "2::20160804-0905"}));
  medium.runList = {"12", "13::貸出中／"};
  ASSERT_EQ(medium.SaveRunScanList(), 0);
  ASSERT_EQ(medium.SaveCheckHistory(), 0);
  EXPECT_EQ(MediumFile("20160804-0905.txt"), platform::ToCp932(QStringLiteral("12\r\n13::貸出中／\r\n")));
  QString title;
  QStringList lines;
  // The part after "::" names the list file, here the one saved above.
  EXPECT_EQ(medium.OpenRunScanList("2::20160804-0905", title, lines), 0);
  EXPECT_EQ(lines.size(), 2);
  // Run 1 is in the history, but its list was never put on the medium. A line without "::" gives
  // -1 instead.
  EXPECT_EQ(medium.OpenRunScanList("1::20160801-1000", title, lines), -2);
  EXPECT_EQ(medium.OpenRunScanList("no key", title, lines), -1);
  // A key made of path parts ends with the same -2 as a missing list.
  EXPECT_EQ(medium.OpenRunScanList("3::../../etc/passwd", title, lines), -2);

  // The portable checker keeps its lines when the next medium has no history file.
  QFile::remove(Drive() + "/tenkenrireki.txt");
  medium.LoadCheckHistory(true);
  // Two lines were held and this run's line is added. With false, the next load starts over at
  // number 1.
  EXPECT_EQ(medium.history.size(), 3);
  medium.LoadCheckHistory(false);
  EXPECT_EQ(medium.history, QStringList{"1::20160804-0905"});

  medium.AppendCheckLog("Start tenken//9:5\r\n");
  medium.AppendCheckLog("End tenken//9:5,0,\r\n");
  // The log name comes from the date of the snapshot, and the second line is added after the
  // first.
  EXPECT_EQ(MediumFile("tlog-20160804.txt"), "Start tenken//9:5\r\nEnd tenken//9:5,0,\r\n");
  // A text file of the medium past its bound reads as not there (a prepared stick of empty lines took
  // gigabytes as lines).
  PutText("tenkenrireki.txt", QByteArray(kMaxMediumTextLines + 1, '\n'));
  medium.LoadCheckHistory(false);
  EXPECT_EQ(medium.history.size(), 1);  // only this run's own line
  PutText("tenkenentory.txt", QByteArray(kMaxMediumTextLines + 1, '\n'));
  QList<int> blocks;
  EXPECT_EQ(ReadCheckBlockList(QLatin1Char('E'), blocks), -2);  // told apart from a missing list
  EXPECT_TRUE(blocks.isEmpty());
  // A log name that is a link on the medium is not followed: the file it points at stays as it was.
  const QString outside = roots.base() + "/keep";
  PutFile(outside, "keep");
  QFile::remove(Drive() + "/tlog-20160804.txt");
  ASSERT_TRUE(QFile::link(outside, Drive() + "/tlog-20160804.txt"));
  medium.AppendCheckLog("1234567,scanned\r\n");
  QFile kept(outside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep");
  // The test clock is set outside the fixture, so it has to be cleared for the tests that follow.
  platform::ClearTestClock();
}

TEST(ScanRulesTest, BarcodesAreParsedByTheMediumsFormat) {
  CheckBase b;
  // The format is ten digits: the school in digits 2 to 4 and the number in digits 5 to 10.
  b.barMode = 0;
  b.barDigits = 10;
  b.schoolStart = 2;
  b.schoolLength = 3;
  b.numberStart = 5;
  b.numberLength = 6;
  b.schoolNumber = 12;
  struct Case {
    QString text, want;
  } cases[] = {
      {"0012001234", "001234"}, {"1012001234", "mmf"}, {"12345", "12345"},
      {"01234567", "mmt"},      {"0099001234", "oth"}, {"", ""},
  };
  // "0012001234" has school part "012", which is 12, and leaves "001234". The second lacks the
  // leading 0, "12345" is short enough to stand as keyed in, eight digits are neither, and school
  // 99 is not 12.
  for (const Case& c : cases) EXPECT_EQ(ParseCheckBarcode(c.text, b), c.want) << c.text.toStdString();
  // Mode 4 lifts only the rule about the leading 0; length and school are still checked.
  b.barMode = 4;
  EXPECT_EQ(ParseCheckBarcode("1012001234", b), "001234");
}

TEST(ScanRulesTest, CautionsFollowTheKeyLockItems) {
  CautionFlags f;
  f.lent = true;
  f.hasCopies = true;
  f.unregistered = true;
  QString text, tags;
  // With every key lock off, set flags give no text at all.
  BuildCautionText(f, {false, false, false, false, false, false, false, false}, text, tags);
  EXPECT_TRUE(text.isEmpty());
  BuildCautionText(f, {true, false, false, false, true, false, true, false}, text, tags);
  // The order follows the table in BuildCautionText, not the item index: unregistered is item 4,
  // yet it comes before lent, item 0.
  EXPECT_EQ(text, "未登録／貸出中／複本あり／");
  EXPECT_EQ(tags, "mitou/kasi/huku/");
}

TEST(ScanRulesTest, TallyCountsHeldCheckedAndMissing) {
  CheckBlock b = BlankCheckBlock();
  b[0].placeFile = 0, b[0].placeRecord = 0, b[0].registration = 1, b[0].checkMark = 1, b[0].loanState = 1;
  // Location 3 falls into the third counter, index 2. The item is held but has no mark, so it is
  // the one that ends up in the missing list.
  b[1].placeFile = 0, b[1].placeRecord = 1, b[1].registration = 1, b[1].statusMark = 1, b[1].location = 3;
  b[2].checkMark = 1;  // an unregistered number scanned
  b[3].checkMark = 5;  // an anomaly
  TallyFigures t;
  QStringList missing;
  TallyCheckBlock(b, 2, t, &missing);
  EXPECT_EQ(t.held, 2);
  // The first record and the unregistered one count as checked; the mark of 5 does not.
  EXPECT_EQ(t.checked, 2);
  EXPECT_EQ(t.checkedLent, 1);
  EXPECT_EQ(t.checkedUnregistered, 1);
  EXPECT_EQ(t.anomalies, 1);
  EXPECT_EQ(t.withdrawn, 1);
  EXPECT_EQ(t.locationTotal[2], 1);
  // All 1000 records but the two held ones, including the two that carry marks.
  EXPECT_EQ(t.unregistered, 998);
  EXPECT_EQ(missing, QStringList{"2002,0,1"});
}

}  // namespace
}  // namespace lx::tenken

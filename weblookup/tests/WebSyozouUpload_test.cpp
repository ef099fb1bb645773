// The upload program's pending list made from the collection, its file, the write-back into the entry slots
// and the confirmation of a sent line.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "weblookup/WebSyozou.h"
#include "weblookup/WebSyozouCollection.h"
#include "weblookup/WebSyozouPending.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// Adds a small collection to the web fixture. The tests store materials through the same session
// that the code under test gets, and read slots and the pending file back to see what was changed.
class WebSyozouUploadTest : public WebFixture {
 protected:
  // Material n at place ((n - 1) / 1000, (n - 1) % 1000) with the basic and holding texts given; `web` the slot's level and mark.
  void AddItem(int n, const QString& basic, const QString& holding, quint8 level = 0, bool registered = false) {
    // Runs for each material, also when the entry file is there already, so creating must then
    // answer 0 and keep the slots written before. A failed ASSERT leaves only `AddItem`; the test
    // itself goes on.
    ASSERT_EQ(store::CreateZentoryFile(store::ZentoryPath(store::EntryFileOf(n))), 0);
    store::ZentoryWrite w;
    // Materials count from 1 and places from 0: material 7 goes to (0, 6), 1000 to (0, 999) and
    // 1001 to (1, 0).
    w.placeFile = qint16((n - 1) / 1000);
    w.placeRecord = qint16((n - 1) % 1000);
    w.webPanelShown = true;
    w.webLevel = level;
    w.webRegistered = registered;
    ASSERT_EQ(store::WriteZentorySlot(session, n, w), 0);
    // An empty text writes no record, so a test can give a material a basic record alone or a
    // holding record alone.
    if (!basic.isEmpty()) ASSERT_EQ(store::WriteBsyosiRecord(session, w.placeFile, w.placeRecord, basic), 0);
    if (!holding.isEmpty()) ASSERT_EQ(store::WriteLsyosiRecord(session, w.placeFile, w.placeRecord, holding), 0);
  }
  store::ZentorySlot Slot(int n) {
    store::ZentorySlot s;
    EXPECT_EQ(store::ReadZentorySlot(n, s), 1);
    return s;
  }
  // Raw bytes, so that the comparisons cover the line ends too.
  QByteArray PendingBytes() const {
    QByteArray b;
    platform::ReadWholeFile(roots.local() + QStringLiteral("/lx4webtmp/websyozou.txt"), b);
    return b;
  }
};

TEST_F(WebSyozouUploadTest, TitleIdsOfRecordTexts) {
  struct Case { const char16_t* text; int basic; const char16_t* id; };
  // `basic` is the expected return value: 1 when the id comes from $L, 2 when it comes from $Q,
  // negative when there is none.
  const Case cases[] = {
      {u",$v1,$L20345678,$Q000012345678,$$", 1, u"20345678"},
      {u",$v1,$Q000012345678,$$", 2, u"000012345678"},
      {u",$v1,$L203456789,$Q000012345678,$$", -1, u""},  // an L of nine characters: no Q tried
      {u",$v1,$L,$Q00001234,$$", -1, u""},
      {u",$v1,$T1本,$$", -1, u""},
      {u",$v1,$Q12/45678,$$", -1, u""},                  // no path separators in a title id
      {u",$v1,$QR100000002-I000009999999,$$", kTitleIdTooLong, u""},  // longer than a line may hold
  };
  for (const Case& c : cases) {
    QString id;
    EXPECT_EQ(ParseBsyosiIdentifier(QString::fromUtf16(c.text), id), c.basic) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(id, QString::fromUtf16(c.id));
  }
  QString id;
  // The first argument is the material number that the record's $v must carry. Material 2 does not
  // accept a record marked $v1, so another material's title is not taken for its own.
  EXPECT_EQ(ParseLsyosiIdentifier(2, QStringLiteral(",$v1,$L20345678,$$"), id), -8);
  EXPECT_EQ(ParseLsyosiIdentifier(1, QStringLiteral(",$v1,$L20345678,$$"), id), 1);
  // The first field is a zero and the last two digits of the id, here 78 giving 078; the material
  // number is padded to six digits. One million needs seven, so the next call gives no line.
  EXPECT_EQ(WebSyozouLine(QStringLiteral("000012345678"), 124, QStringLiteral("30")), u"078,000012345678,000124,30");
  EXPECT_EQ(WebSyozouLine(QStringLiteral("20345678"), 1000000, QStringLiteral("30")), QString());
}

TEST_F(WebSyozouUploadTest, RangeAddReadsBasicRecordsAndEveryLineHasFourFields) {
  AddItem(1, QStringLiteral(",$v1,$L20345678,$$"), QString());
  AddItem(2, QStringLiteral(",$v2,$Q000012345678,$$"), QString());
  AddItem(3, QStringLiteral(",$v3,$L203456789,$Q000012345678,$$"), QString());
  store::ZentoryWrite none;  // material 4: no place
  ASSERT_EQ(store::WriteZentorySlot(session, 4, none), 0);
  AddItem(5, QStringLiteral(",$v5,$T1題,$$"), QString());
  // The range may begin below 1 and end past the last material. Of 1 to 6 only 1 and 2 give lines:
  // 3 has an L of nine characters, 4 no place, 5 no id, and 6 was not stored.
  const QStringList lines = HoldingsByRange(-3, 6, WebLevelOfIndex(3));
  EXPECT_EQ(lines, (QStringList{"078,20345678,000001,30", "078,000012345678,000002,30"}));
  for (const QString& l : lines) EXPECT_EQ(l.split(QLatin1Char(',')).size(), 4);
  EXPECT_EQ(HoldingsByRange(2, 2, QStringLiteral("10")), QStringList{"078,000012345678,000002,10"});
}

TEST_F(WebSyozouUploadTest, ReExtractionFromHoldingRecordsAndSlotLevels) {
  AddItem(1, QString(), QStringLiteral(",$v1,$L20345678,$$"), 20, false);
  AddItem(2, QString(), QStringLiteral(",$v2,$Q000012345678,$$"), 0, false);
  AddItem(3, QString(), QStringLiteral(",$v3,$L20345699,$$"), 0, true);  // sent already
  AddItem(4, QString(), QStringLiteral(",$v9,$L20345600,$$"));            // another material's record
  AddItem(1001, QString(), QStringLiteral(",$v1001,$L20345611,$$"));
  // With false, materials marked as sent are listed too. A level in the slot wins, as 20 does for
  // material 1; a slot level of 0 takes the level passed in. Material 4 drops out because its
  // record says $v9.
  EXPECT_EQ(ReExtractHoldings(false, 0, 0, QStringLiteral("10")),
            (QStringList{"078,20345678,000001,20", "078,000012345678,000002,10", "099,20345699,000003,10",
                         "011,20345611,001001,10"}));
  // With true, material 3 is left out because its slot is marked as sent.
  EXPECT_EQ(ReExtractHoldings(true, 0, 0, QStringLiteral("00")),
            (QStringList{"078,20345678,000001,20", "078,000012345678,000002,00", "011,20345611,001001,00"}));
  EXPECT_EQ(ReExtractHoldings(true, 0, 500, QStringLiteral("00")).size(), 2) << "an empty start reads from 1 to the end given";
  // Both ends count: materials 2, 3 and 1001 give the three lines.
  EXPECT_EQ(ReExtractHoldings(false, 2, 1001, QStringLiteral("30")).size(), 3);
}

TEST_F(WebSyozouUploadTest, WriteBackKeepsWhatARegistrationStoredMeanwhile) {
  AddItem(7, QString(), QStringLiteral(",$v7,$L20345678,$$"), 30, false);
  AddItem(8, QString(), QStringLiteral(",$v8,$L20345678,$$"));
  // The registration moves material 7 to another place and writes material 8 after the list was made.
  store::ZentoryWrite moved;
  moved.placeFile = 3;
  moved.placeRecord = 33;
  moved.withdrawnMark = 1;
  ASSERT_EQ(store::WriteZentorySlot(session, 7, moved), 0);
  // The line carries only level and mark for the slot. Place and withdrawn state must be those
  // stored last, not those from when the list was made.
  EXPECT_EQ(MarkSlotWebRegistered(session, QStringLiteral("078,20345678,000007,00")), 0);
  const store::ZentorySlot s = Slot(7);
  EXPECT_EQ(s.placeFile, 3);
  EXPECT_EQ(s.placeRecord, 33);
  EXPECT_EQ(s.state, store::kStateWithdrawn);
  EXPECT_EQ(s.webLevel, 0);
  EXPECT_EQ(s.webRegistered, 1);
  // Material 8 shares the entry file with 7 and must keep its place (0, 7).
  EXPECT_EQ(Slot(8).placeRecord, 7);

  // Three fields instead of four: the line is refused before it can touch material 7.
  EXPECT_EQ(MarkSlotWebRegistered(session, QStringLiteral("ID00012345678,000007,30")), -1);
  EXPECT_EQ(MarkSlotWebRegistered(session, QStringLiteral("078,20345678,005001,30")), -2) << "no slot file";

  // Full locking: a lock another terminal holds refuses the write-back; the slot is untouched.
  session.lockMode = frame::kLockFull;
  // A wait of 1 keeps the refusal short.
  session.lockWait = 1;
  session.terminalNumber = 2;
  // The lock file is written by hand, so its directory has to be made first.
  const QString lock = platform::MapPath(frame::HaitaLockPath(store::ZentoryLockName(0)));
  QDir().mkpath(QFileInfo(lock).path());
  platform::SaveTextLines(lock, {QStringLiteral("5"), QStringLiteral("other"), QStringLiteral("1"),
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))});
  EXPECT_EQ(MarkSlotWebRegistered(session, QStringLiteral("078,20345678,000008,30")), -3);
  EXPECT_EQ(Slot(8).webRegistered, 0);
  QFile::remove(lock);
  // The same line succeeds once the lock file is gone.
  EXPECT_EQ(MarkSlotWebRegistered(session, QStringLiteral("078,20345678,000008,30")), 0);
  EXPECT_EQ(Slot(8).webLevel, 30);
}

TEST_F(WebSyozouUploadTest, SavingTheListKeepsLinesARegistrationAppendedMeanwhile) {
  QStringList before, lines;
  // No list has been written yet, which gives 1; a list that was read gives 0.
  EXPECT_EQ(LoadPendingWebSyozou(lines), 1);
  int level = 0;
  ASSERT_EQ(QueueWebSyozou({QStringLiteral("20345678"), QString(), QStringLiteral("000001"), QStringLiteral("30")}, level), 0);
  ASSERT_EQ(QueueWebSyozou({QStringLiteral("20345679"), QString(), QStringLiteral("000002"), QStringLiteral("30")}, level), 0);
  EXPECT_EQ(LoadPendingWebSyozou(lines), 0);
  // `before` must be the list exactly as loaded: the save tells by it which lines of the file were
  // appended since.
  before = lines;
  lines.removeFirst();  // sent
  lines[0] = QStringLiteral("079,20345679,000002,10");
  ASSERT_EQ(QueueWebSyozou({QString(), QStringLiteral("000012345678"), QStringLiteral("000003"), QStringLiteral("20")}, level), 0);
  // The file holds three lines and `before` two, so the third is new and follows the edited list.
  // Afterwards both lists equal the file, ready for the next save.
  EXPECT_EQ(SavePendingWebSyozou(before, lines), 0);
  EXPECT_EQ(PendingBytes(), "079,20345679,000002,10\r\n078,000012345678,000003,20\r\n");
  EXPECT_EQ(before, lines);
  lines.clear();
  EXPECT_EQ(SavePendingWebSyozou(before, lines), 0);
  EXPECT_EQ(PendingBytes(), "") << "an emptied list stays empty";
}

// Two processes at once: a registration queues 300 holdings while the upload rewrites the list 100 times,
// each time with a line of its own; no line of either is lost.
TEST_F(WebSyozouUploadTest, ARegistrationQueueingWhileTheListIsRewrittenLosesNothing) {
  // A separate process, so that the exclusion between programs is tested. The helper must lie in
  // the directory that LX_TEST_BIN_DIR names, or the start check fails.
  QProcess helper;
  helper.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/websyozou_helper"), {QStringLiteral("300")});
  ASSERT_TRUE(helper.waitForStarted(10000));
  QStringList before, lines;
  for (int i = 1; i <= 100; ++i) {
    // 1 is accepted as well, since the helper may not have queued anything by the first round.
    ASSERT_GE(LoadPendingWebSyozou(lines), 0);
    before = lines;
    // Numbers 900001 to 900100 cannot meet the helper's 000001 to 000300.
    lines << QStringLiteral("099,20349999,%1,10").arg(900000 + i);
    ASSERT_EQ(SavePendingWebSyozou(before, lines), 0);
  }
  ASSERT_TRUE(helper.waitForFinished(30000));
  EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().constData();
  ASSERT_EQ(LoadPendingWebSyozou(lines), 0);
  EXPECT_EQ(lines.size(), 400);
  // For n = 123 the line looked for is "023,20340023,000123,30".
  for (int n = 1; n <= 300; ++n)
    EXPECT_TRUE(lines.contains(QStringLiteral("0%1,203400%1,%2,30").arg(n % 100, 2, 10, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0'))))
        << n;
}

// Two terminals on one entry file: a registration stores 300 materials while the upload marks the same 300
// as sent; every slot ends with the registration's place and the upload's level and mark.
TEST_F(WebSyozouUploadTest, AWriteBesideARegistrationOnTheSameEntryFileKeepsBoth) {
  // The entry file and the lock directory exist before the helper starts, so neither process
  // depends on the other to make them.
  ASSERT_EQ(store::CreateZentoryFile(store::ZentoryPath(0)), 0);
  QDir().mkpath(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  session.lockMode = frame::kLockFull;
  // The two processes compete for one lock, and each mark below must succeed, so the wait is long
  // here.
  session.lockWait = 30;
  session.terminalNumber = 2;
  QProcess helper;
  helper.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/websyozou_helper"),
               {QStringLiteral("register"), QStringLiteral("300")});
  ASSERT_TRUE(helper.waitForStarted(10000));
  for (int n = 1; n <= 300; ++n)
    ASSERT_EQ(MarkSlotWebRegistered(session, QStringLiteral("078,20345678,%1,30").arg(n, 6, 10, QLatin1Char('0'))), 0);
  ASSERT_TRUE(helper.waitForFinished(30000));
  EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().constData();
  // Place file 5 and record n come from the helper, level 30 and the mark from the loop above. If
  // either side wrote back a slot it had read before the other's write, one half would be lost.
  for (int n = 1; n <= 300; ++n) {
    const store::ZentorySlot s = Slot(n);
    EXPECT_EQ(s.placeFile, 5) << n;
    EXPECT_EQ(s.placeRecord, n);
    EXPECT_EQ(s.webLevel, 30) << n;
    EXPECT_EQ(s.webRegistered, 1) << n;
  }
}

TEST_F(WebSyozouUploadTest, ConfirmationMatchesWholeFields) {
  // Near misses: "1005" ends in 005, "1000123" ends in 000123, and the last line has another
  // number and a shorter level. A search for the text inside a line would wrongly accept the
  // first.
  const QString answer = QStringLiteral("1005,ID9,000123,30\r\n005,ID9,1000123,30\r\n005,ID9,000124,3\r\n");
  EXPECT_FALSE(AnswerConfirmsLine(answer, QStringLiteral("005,ID9"), QStringLiteral("000123"), QStringLiteral("30")));
  EXPECT_TRUE(AnswerConfirmsLine(answer + QStringLiteral("005,ID9,000123,30\r\n"), QStringLiteral("005,ID9"),
                                 QStringLiteral("000123"), QStringLiteral("30")));
  // A blank in the title id is escaped as %20 in the address.
  EXPECT_EQ(WebSyozouDataAddress(QStringLiteral("http://h/"), QStringLiteral("078"), QStringLiteral("A B")),
            u"http://h/data/078/A%20B.txt");
}

}  // namespace
}  // namespace lx::weblookup::test

// The record repairs and the repair runs: backups, marks, error lists, the locked writes.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QThread>

#include "Collection.h"
#include "RecordRepair.h"
#include "RepairRuns.h"
#include "SyosiChecks.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::datamente {
namespace {

using test::Read;

QString Units(store::RecordKind kind, int f, int r) {
  QString units;
  store::ReadSyosiRecord(kind, f, r, units);
  return units;
}

// The one backup folder of the runs so far.
QStringList BackupFolders() {
  return QDir(platform::MapPath(kBackupArea)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

class RepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::HandBuiltCollection();
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    session.lockMode = 3;
    session.lockWait = 20;
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST(RecordRepairText, StampAndNumberRepairs) {
  QString out;
  // The stamp replaces any head; the number must agree. A record that already ends with its end mark keeps one
  // mark, not two, so a record repaired again does not grow by a mark at each repair.
  ASSERT_EQ(StampRepairText(",$v12,$T1本,$$\r\n", 3, 45, 12, out), 0);
  EXPECT_EQ(out, "0003/0045,$v12,$T1本,$$\r\n");
  EXPECT_EQ(StampRepairText(",$v12,$T1本,$$\r\n", 3, 45, 13, out), kRepairConflict);
  ASSERT_EQ(StampRepairText("xx,$T1本,$\r\n", 0, 7, 88, out), 0);
  EXPECT_EQ(out, "0000/0007,$v88,$T1本,$$\r\n");
  EXPECT_EQ(StampRepairText("", 0, 7, 88, out), kRepairNotInUse);
  // Ends: a bare comma, an empty last field.
  ASSERT_EQ(StampRepairText(",$v1,$T1本,", 0, 0, 1, out), 0);
  EXPECT_EQ(out, "0000/0000,$v1,$T1本,$$\r\n");
  ASSERT_EQ(StampRepairText(",$v1,$T1本,$", 0, 0, 1, out), 0);
  EXPECT_EQ(out, "0000/0000,$v1,$T1本,$$\r\n");
  // Number repairs: mode 0 adds a missing number only; mode 1 replaces the old field.
  EXPECT_EQ(NumberRepairText("0000/0001,$v0,$T1本,$$\r\n", 0, 1, 7, 0, out), kRepairConflict);
  ASSERT_EQ(NumberRepairText("0000/0001,$v12,$T1本,$$\r\n", 0, 1, 7, 1, out), 0);
  EXPECT_EQ(out, "0000/0001,$v7,$T1本,$$\r\n");
  ASSERT_EQ(NumberRepairText("0000/0001,$v1234567,$T1本,$$\r\n", 0, 1, 7, 1, out), 0);
  EXPECT_EQ(out, "0000/0001,$v7,$_1234567,$T1本,$$\r\n");
  ASSERT_EQ(NumberRepairText("0000/0006,$T1本,$$\r\n", 0, 6, 66, 0, out), 0);
  EXPECT_EQ(out, "0000/0006,$v66,$T1本,$$\r\n");
  // Without a head only the stamp is added, the number stays even in mode 1.
  ASSERT_EQ(NumberRepairText(",$v12,$T1本,$$\r\n", 0, 2, 7, 1, out), 0);
  EXPECT_EQ(out, "0000/0002,$v12,$T1本,$$\r\n");
}

TEST_F(RepairTest, RecordTooLongForItsPlaceIsRefusedAndLeftAlone) {
  const QString longTitle(2030, u'あ');
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI1", test::RecordFile(4096, {{0, "0001/0000,$T1" + longTitle + ",$$"}}));
  const QByteArray before = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI1");
  EXPECT_EQ(RepairBsyosiNumber(session, 1, 0, 123456, 0), kRepairNotWritten);
  EXPECT_EQ(Read("\\LXBASEDAT\\ZBDATA\\BSYOSI1"), before);
  EXPECT_EQ(RepairBsyosiStamp(session, 1, 5, 1), kRepairNotInUse);  // a blank record
  EXPECT_EQ(RepairLsyosiNumber(session, 1, 0, 1, 0), kRepairFileMissing - 10);
}

TEST_F(RepairTest, FdRunStampsBothRecordsAfterABackup) {
  const QByteArray basic = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  const QByteArray holding = Read("\\LXBASEDAT\\ZLDATA\\LSYOSI0");
  QStringList lines = CheckSyosiRecords(CheckKind::FD);
  const RepairOutcome out = RunRepair(session, RepairKind::FD, 0, lines);
  ASSERT_EQ(out.code, 0);
  EXPECT_EQ(out.counts.ok, 1);
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_TRUE(out.errorList.isEmpty());
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 2), "0000/0002,$v3,$T1スタンプなし,$$\r\n");
  EXPECT_EQ(Units(store::RecordKind::Holding, 0, 2), "0000/0002,$v3,$b913,$$\r\n");
  // The backup holds the files as they were, in a folder of this run.
  ASSERT_EQ(BackupFolders().size(), 1);
  EXPECT_EQ(out.backupFolder, kBackupArea + "\\" + BackupFolders()[0]);
  EXPECT_EQ(Read(out.backupFolder + "\\BSYOSI0"), basic);
  EXPECT_EQ(Read(out.backupFolder + "\\LSYOSI0"), holding);
  // Every other record is byte for byte as before.
  const QByteArray after = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  EXPECT_EQ(after.left(2 * 4096), basic.left(2 * 4096));
  EXPECT_EQ(after.mid(3 * 4096), basic.mid(3 * 4096));
  // A second run keeps the first run's copies.
  QStringList again = {"SnoZE,0,2,3"};
  RunRepair(session, RepairKind::FD, 0, again);
  EXPECT_EQ(BackupFolders().size(), 2);
  EXPECT_EQ(Read(out.backupFolder + "\\BSYOSI0"), basic);
}

TEST_F(RepairTest, ZnRunMarksItsLinesAndSavesTheErrorList) {
  QStringList lines = CheckSyosiRecords(CheckKind::ZN);
  lines.append("SnoZN,0,1");  // a line of another form stays untouched
  const RepairOutcome out = RunRepair(session, RepairKind::ZN, 0, lines);
  ASSERT_EQ(out.code, 0);
  EXPECT_EQ(out.counts.ok, 1);        // record 6 takes 66
  EXPECT_EQ(out.counts.noNumber, 1);  // record 7 (-5): no suggestion
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 6), "0000/0006,$v66,$T1番号なし,$$\r\n");
  EXPECT_EQ(Units(store::RecordKind::Holding, 0, 6), "0000/0006,$v66,$T番号なし,$b913,$$\r\n");
  // Records 1 and 8 carry ",$v0": mode 0 adds no number over it; both records fail, the lines stay bare.
  EXPECT_EQ(lines, QStringList({"SnoZN,0,1,0,7", "xSnoZN,0,7,-5,0", "SnoZN,0,8,0,123", "SnoZN,0,1"}));
  EXPECT_EQ(out.errorList, "\\LXBASEGYO\\LXLGS\\syosiZNhukugen_err.txt");
  EXPECT_EQ(Read(out.errorList), "SnoZN,0,1,0,7\r\nxSnoZN,0,7,-5,0\r\nSnoZN,0,8,0,123\r\nSnoZN,0,1\r\n");
}

TEST_F(RepairTest, SeRunInBothDirections) {
  QStringList lines = CheckSentoryAgainstBsyosi();
  RepairOutcome out = RunRepair(session, RepairKind::SE, 0, lines);
  ASSERT_EQ(out.code, 0);
  // Record 1 takes the place entry's 7 (its holding record is blank: "#" with the holding code).
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 1), "0000/0001,$v7,$T1番号ゼロ,$$\r\n");
  EXPECT_EQ(lines, QStringList({"#SneqZN,0,1,0,7//-13"}));
  EXPECT_EQ(out.counts.holdingFailed, 1);
  EXPECT_EQ(out.counts.ok, 1);
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 6), "0000/0006,$v66,$T1番号なし,$$\r\n");
  // Mode 1: the place entry takes the record's number.
  test::Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s({1, 7, 3, 4, 5, 2001, 0}));
  QStringList entries = {"SneqZN,0,0,1,9", "SneqZN,0,6,-1,0"};
  const QByteArray sentory = Read("\\LXBASEDAT\\SENTORY\\Sentory0");
  out = RunRepair(session, RepairKind::SE, 1, entries);
  EXPECT_EQ(entries, QStringList({"xSneqZN,0,6,-1,0"}));
  EXPECT_EQ(Read(out.backupFolder + "\\Sentory0"), sentory);
  QList<qint32> values;
  store::ReadSentoryFile(0, values);
  EXPECT_EQ(values.value(0), 1);
  EXPECT_EQ(out.errorList, "\\LXBASEGYO\\LXLGS\\entorySEhukugen_err.txt");
}

TEST_F(RepairTest, ZeRunTakesTheStateFromTheHoldingRecordAndKeepsTheWebBytes) {
  QStringList lines = CheckSyosiRecords(CheckKind::ZE);
  const QByteArray zentory = Read("\\LXBASEDAT\\ZENTORY\\Zentory0");
  const RepairOutcome out = RunRepair(session, RepairKind::ZE, 0, lines);
  ASSERT_EQ(out.code, 0);
  EXPECT_EQ(out.counts.ok, 2);
  EXPECT_EQ(lines, QStringList({"SerZE,0,2,3,/erS/-1--1", "HKhuiZE,0,3,4,/erZ/0-3"}));
  EXPECT_EQ(out.errorList, "\\LXBASEGYO\\LXELGS\\entoryZEhukugen_err.txt");
  EXPECT_EQ(Read(out.errorList), "SerZE,0,2,3,/erS/-1--1\r\nHKhuiZE,0,3,4,/erZ/0-3\r\n");
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(5, slot), 1);
  EXPECT_EQ(slot, test::Slot(0, 4, store::kStateWithdrawn, 20, 1));  // ",$U1" in its holding record
  ASSERT_EQ(store::ReadZentorySlot(2001, slot), 1);                  // the entry file was made
  EXPECT_EQ(slot, test::Slot(0, 5, store::kStateRegistered));        // no holding record: in collection
  EXPECT_EQ(Read(out.backupFolder + "\\Zentory0"), zentory);
  EXPECT_FALSE(QFile::exists(platform::MapPath(out.backupFolder + "\\Zentory2")));  // there was none
}

TEST_F(RepairTest, AFailedBackupStopsTheRunWithNothingChanged) {
  test::Put(kBackupArea, "a file where the backup folder should be");
  const QByteArray basic = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  QStringList lines = CheckSyosiRecords(CheckKind::FD);
  const QStringList before = lines;
  const RepairOutcome out = RunRepair(session, RepairKind::FD, 0, lines);
  EXPECT_EQ(out.code, -1);
  EXPECT_EQ(out.failedCopy, "\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  EXPECT_EQ(lines, before);
  EXPECT_EQ(Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basic);
  EXPECT_FALSE(QDir(platform::MapPath("\\LXBASEGYO\\LXLGS")).exists());
}

// The entry state is read from the holding record's text as the collection store reads it: ",$U1" withdrawn,
// ",$U2" missing, ",$U9" destroyed, anything else registered.
TEST(ZentoryState, FromTheHoldingRecord) {
  EXPECT_EQ(ZentoryStateFromRecord(",$v1,$U9,$$"), store::kStateDestroyed);
  EXPECT_EQ(ZentoryStateFromRecord(",$v1,$U2,$$"), store::kStateMissing);
  EXPECT_EQ(ZentoryStateFromRecord(",$v1,$U1,$$"), store::kStateWithdrawn);
  EXPECT_EQ(ZentoryStateFromRecord(",$v1,$U7,$$"), store::kStateRegistered);
  EXPECT_EQ(ZentoryStateFromRecord(",$v1,$$"), store::kStateRegistered);
  EXPECT_EQ(ZentoryStateFromRecord(""), store::kStateRegistered);
}

TEST_F(RepairTest, ARepairBesideARegistrationLosesNothing) {
  // Another terminal registers items 5 .. 64 at places (0, 7) .. (0, 66) of the same record files while
  // this one repairs records 2 and 6 again and again: every record of both is there at the end.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess other;
  other.start(helper, {QStringLiteral("register"), QStringLiteral("5"), QStringLiteral("60"), go});
  ASSERT_TRUE(other.waitForStarted(5000));
  QFile(go).open(QIODevice::WriteOnly);
  int runs = 0;
  while (!other.waitForFinished(0)) {
    QStringList lines = {"SnoZE,0,2,3", "SnoZN,0,6,0,66"};
    QStringList fd = lines.mid(0, 1), zn = lines.mid(1);
    RunRepair(session, RepairKind::FD, 0, fd);
    RunRepair(session, RepairKind::ZN, 0, zn);
    ++runs;
  }
  EXPECT_EQ(other.readAllStandardOutput().trimmed(), "0");
  EXPECT_GT(runs, 0);
  for (int i = 0; i < 60; ++i)
    EXPECT_TRUE(Units(store::RecordKind::Basic, 0, 7 + i).contains(",$v" + QString::number(5 + i) + ",")) << i;
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 2), "0000/0002,$v3,$T1スタンプなし,$$\r\n");
  EXPECT_EQ(Units(store::RecordKind::Basic, 0, 6), "0000/0006,$v66,$T1番号なし,$$\r\n");
}

// A registration killed once it had reserved a record place for its new number (the place's entry holds the
// number; neither record nor entry slot is written yet) leaves a place without a record. The record checks
// read records, so none of them lists that place, and the number repair leaves it reserved: it is the
// registration program's next start on the killed program's PC that gives it back (its note on that PC's
// drive).
TEST(KilledRegistration, APlaceItReservedIsNoFindingOfTheRecordChecks) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/store_registration_helper";
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  platform::TestRoots roots;
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 20;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  // One whole material, 5 at place 0/5, so that every check has records to read.
  test::Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {{5, "0000/0005,$v5,$T1本,$$"}}));
  test::Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", test::RecordFile(1024, {{5, "0000/0005,$v5,$T本,$b913,$$"}}));
  QList<qint32> entries(1000, 0);
  entries[5] = 5;
  test::Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s(entries));
  store::ZentorySlot slot;
  slot.placeFile = 0;
  slot.placeRecord = 5;
  slot.state = 1;
  test::Put("\\LXBASEDAT\\ZENTORY\\Zentory0", test::EntryFile({{4, slot}}));
  const auto findings = [] {
    return QList<QStringList>{CheckSyosiRecords(CheckKind::ZN), CheckSyosiRecords(CheckKind::FD),
                              CheckSentoryAgainstBsyosi(), CheckSyosiRecords(CheckKind::ZE)};
  };
  const QList<QStringList> before = findings();
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);

  const QString ready = roots.base() + "/ready";
  QProcess p;
  p.start(helper, {"place", "941", ready});
  ASSERT_TRUE(p.waitForStarted(10000));
  for (int i = 0; i < 3000 && !QFile::exists(ready); ++i) QThread::msleep(10);
  QFile result(ready);
  ASSERT_TRUE(result.open(QIODevice::ReadOnly));
  ASSERT_GE(result.readAll().toInt(), 0);  // the place record taken
  p.kill();
  ASSERT_TRUE(p.waitForFinished(10000));
  QList<qint32> reserved;
  ASSERT_EQ(store::ReadSentoryFile(0, reserved), 0);
  const qsizetype place = reserved.indexOf(941);
  ASSERT_GE(place, 0);
  EXPECT_EQ(places[place], 0);

  EXPECT_EQ(findings(), before);
  QStringList lines = CheckSyosiRecords(CheckKind::ZN);
  ASSERT_EQ(RunRepair(session, RepairKind::ZN, 0, lines).code, 0);
  ASSERT_EQ(store::ReadSentoryFile(0, reserved), 0);
  EXPECT_EQ(reserved[place], 941);
}

}  // namespace
}  // namespace lx::datamente

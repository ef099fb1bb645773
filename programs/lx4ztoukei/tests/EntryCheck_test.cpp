// The entry check of the control record and its repair.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QThread>

#include "EntryCheck.h"
#include "ZtoukeiFixture.h"
#include "store/collection/ControlRecord.h"

namespace lx::ztoukei {
namespace {

using namespace testing;

// An entry file of 1000 slots of 8 bytes: place file and place record as little-endian 16-bit
// values, then the state byte. Slots not given keep -1 in both place fields; given ones get place
// file 0, and a record of -1 still leaves them without a place.
QByteArray ZentoryFile(const QList<std::array<int, 3>>& given) {  // {slot, record, state}
  QByteArray b(8000, '\0');
  for (int s = 0; s < 1000; ++s) {
    qToLittleEndian<qint16>(-1, b.data() + s * 8);
    qToLittleEndian<qint16>(-1, b.data() + s * 8 + 2);
  }
  for (const auto& s : given) {
    qToLittleEndian<qint16>(0, b.data() + s[0] * 8);
    qToLittleEndian<qint16>(qint16(s[1]), b.data() + s[0] * 8 + 2);
    b[s[0] * 8 + 4] = char(s[2]);
  }
  return b;
}
// A place file of 1000 32-bit slots: a used slot j holds j + 1, slots below freeFrom hold -9 and
// the rest 0, which the scan takes as free. The used slots are written last, so one may lie beyond
// freeFrom, as 41 does with freeFrom 17.
QByteArray SentoryFile(const QList<int>& used, int freeFrom = 1000) {
  QByteArray b(4000, '\0');
  for (int j = 0; j < 1000; ++j) qToLittleEndian<qint32>(j < freeFrom ? -9 : 0, b.data() + j * 4);
  for (int j : used) qToLittleEndian<qint32>(j + 1, b.data() + j * 4);
  return b;
}
// The control record: last material number, last place file and record, collection total. The 'x'
// at byte 100 lies outside these fields, so comparing whole files shows whether a repair kept the
// other bytes.
QByteArray Ebase(int last, int f, int r, int total) {
  QByteArray b(128, '\0');
  qToLittleEndian<qint32>(last, b.data());
  qToLittleEndian<qint16>(qint16(f), b.data() + 4);
  qToLittleEndian<qint16>(qint16(r), b.data() + 6);
  qToLittleEndian<qint32>(total, b.data() + 8);
  b[100] = 'x';
  return b;
}

// GoogleTest builds a new fixture for each test, so a lockMode set in one does not carry over to
// the next. The session is destroyed before the roots, which are declared first.
class EntryCheckTest : public ::testing::Test {
 protected:
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(EntryCheckTest, ScansOfEntryAndPlaceFiles) {
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", ZentoryFile({{0, 0, 1}, {4, 3, 1}}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory1", ZentoryFile({}));              // unused
  Put("\\LXBASEDAT\\ZENTORY\\Zentory2", ZentoryFile({{9, 1, 2}}));     // withdrawn, highest: 2010
  Put("\\LXBASEDAT\\ZENTORY\\Zentory3", ZentoryFile({{1, -1, 1}}));    // no place: unused, yet 3002 is highest
  EntryCheckResult r;
  EXPECT_EQ(CheckZentoryEntries(r), 0);
  // A material number is file * 1000 + slot + 1: slot 1 of file 3 gives 3002, above the 2010 from
  // slot 9 of file 2.
  EXPECT_EQ(r.lastMaterialNumber, 3002);
  EXPECT_EQ(r.unusedEntryFiles, (QStringList{"\\LXBASEDAT\\ZENTORY\\Zentory1", "\\LXBASEDAT\\ZENTORY\\Zentory3"}));

  // Place files 0..3, file 3 without a used slot: file 3 with the last used record of file 2.
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", SentoryFile({0, 500}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory1", SentoryFile({2}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory2", SentoryFile({7, 41}, 17));
  Put("\\LXBASEDAT\\SENTORY\\Sentory3", SentoryFile({}, 0));
  EXPECT_EQ(CheckSentoryEntries(session, false, r), 0);
  EXPECT_EQ(r.placeFile, 3);
  EXPECT_EQ(r.placeRecord, 41);
  // With true the scan looks for the first free slot instead of the last used one. That is slot 17
  // of file 2, so the last place is record 16, although slot 41 is used.
  EXPECT_EQ(CheckSentoryEntries(session, true, r), 0);
  EXPECT_EQ(r.placeFile, 2);
  EXPECT_EQ(r.placeRecord, 16);

  Put("\\LXBASEDAT\\SENTORY\\Sentory2", SentoryFile({7, 41}));
  EXPECT_EQ(CheckSentoryEntries(session, true, r), 0);  // first free at (3, 0)
  EXPECT_EQ(r.placeFile, 2);
  EXPECT_EQ(r.placeRecord, 0);
  // Now none of the four files has a free slot. The call still returns 0, and only place file -2
  // tells the caller.
  Put("\\LXBASEDAT\\SENTORY\\Sentory3", SentoryFile({}));
  EXPECT_EQ(CheckSentoryEntries(session, true, r), 0);
  EXPECT_EQ(r.placeFile, -2);
  EXPECT_EQ(r.placeRecord, 0);
}

TEST_F(EntryCheckTest, RepairKeepsTheOtherBytesAndRefusesAChangedRecord) {
  Put("\\LXBASEDAT\\Ebase", Ebase(500, 3, 7, 1234));
  store::EbaseRecord current;
  // The return value is the collection total on success, so a caller tells errors by a negative
  // value.
  EXPECT_EQ(ReadEbaseForCheck(current), 1234);
  EntryCheckResult checked;
  checked.lastMaterialNumber = 480;
  checked.placeFile = 3;
  checked.placeRecord = 2;
  EXPECT_EQ(WriteCheckedEbase(session, checked, current), 0);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(480, 3, 2, 1234));
  // A successful repair also updates `current`, which the next call compares with the stored
  // record. Without that, a second repair would be refused as changed.
  EXPECT_EQ(current.lastMaterialNumber, 480);

  // A registration on another terminal meanwhile: the repair is refused and the stored values come back.
  Put("\\LXBASEDAT\\Ebase", Ebase(481, 3, 3, 1234));
  checked.lastMaterialNumber = 470;
  // The file holds 481 and record 3 while `current` still has 480 and 2, hence -4.
  EXPECT_EQ(WriteCheckedEbase(session, checked, current), -4);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(481, 3, 3, 1234));
  EXPECT_EQ(current.lastMaterialNumber, 481);
  EXPECT_EQ(current.lastPlaceRecord, 3);

  // The lock of another terminal.
  session.lockMode = 2;
  Put("\\LXBASEGYO\\HAITA\\ebase_H.txt", "7\r\n");
  // The refusal above left `current` equal to the stored record, so -3 can come only from the
  // lock, not from a changed record.
  EXPECT_EQ(WriteCheckedEbase(session, checked, current), -3);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(481, 3, 3, 1234));
}

TEST_F(EntryCheckTest, ARepairBesideARegistrationOnAnotherTerminalLosesNothing) {
  // The librarian read the record and checked (a lower last number, 400); meanwhile another terminal (a
  // second process) registers 501..600. The repair either lands before a registration (which then raises
  // the number again) or is refused: the last number ends at 600 either way.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  ASSERT_TRUE(QFile::exists(helper));
  session.lockMode = 2;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  for (int round = 0; round < 4; ++round) {
    Put("\\LXBASEDAT\\Ebase", Ebase(500, 3, 7, 1234));
    store::EbaseRecord current;
    ReadEbaseForCheck(current);
    // A new name for each round, because the file of the round before stays on disk and would
    // otherwise already exist when the helper starts.
    const QString go = roots.base() + QStringLiteral("/go") + QString::number(round);
    QProcess other;
    other.start(helper, {QStringLiteral("ebase"), QStringLiteral("501"), QStringLiteral("600"), go});
    ASSERT_TRUE(other.waitForStarted(5000));
    QFile(go).open(QIODevice::WriteOnly);
    // Waits 0, 3, 6 and 9 ms, so that the repair meets the registrations at different points.
    QThread::msleep(round * 3);
    EntryCheckResult checked;
    checked.lastMaterialNumber = 400;
    checked.placeFile = 3;
    checked.placeRecord = 1;
    const int rc = WriteCheckedEbase(session, checked, current);
    ASSERT_TRUE(other.waitForFinished(20000));
    EXPECT_EQ(other.readAllStandardOutput().trimmed(), "0");
    // Which side wins depends on timing, so both results pass; the checks below must hold for
    // either.
    EXPECT_TRUE(rc == 0 || rc == -4) << rc;
    store::EbaseRecord e;
    ASSERT_EQ(store::ReadEbase(e), 0);
    EXPECT_EQ(e.lastMaterialNumber, 600) << round;
    EXPECT_EQ(e.collectionTotal(), 1234);
  }
}

TEST_F(EntryCheckTest, UnreadableControlRecord) {
  Put("\\LXBASEDAT\\Ebase", "short");
  store::EbaseRecord current;
  // Five bytes are no whole record: the result is -2 and the record comes back zeroed.
  EXPECT_EQ(ReadEbaseForCheck(current), -2);
  EXPECT_EQ(current.lastMaterialNumber, 0);
  QDir().remove(platform::MapPath("\\LXBASEDAT\\Ebase"));
  // A missing file is no error: it is created as 128 zero bytes, and the 0 returned is its total.
  EXPECT_EQ(ReadEbaseForCheck(current), 0);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), QByteArray(128, '\0'));
}

}  // namespace
}  // namespace lx::ztoukei

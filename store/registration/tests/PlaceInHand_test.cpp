#include "platform/TestNeeds.h"
#include "store/registration/PlaceInHand.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

#include "frame/LockFolder.h"
#include "frame/ProgramStart.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "platform/TwoPcShare.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/PlaceSlots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::PlaceInHand;

class PlaceInHandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 1;
  }
  QList<qint32> Slots(int file = 0) const {
    QList<qint32> e;
    lx::store::ReadSentoryFile(file, e);
    return e;
  }
  int Reserved() const { return static_cast<int>(Slots().size() - Slots().count(0)); }
  QString Note() const { return roots.local() + QStringLiteral("/LX4LENV/ztouroku_place.txt"); }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

TEST_F(PlaceInHandTest, OnePlaceIsHandedOnFromNumberToNumberAndGivenBack) {
  PlaceInHand hand;
  for (int n = 1; n <= 20; ++n) ASSERT_EQ(lx::store::TakePlaceFor(session, hand, n, 0), 0);
  EXPECT_EQ(Reserved(), 1);
  EXPECT_EQ(Slots()[0], 20);
  EXPECT_EQ(regtest::ReadBytes(Note()), QByteArray("20,0,0\r\n"));
  EXPECT_EQ(lx::store::GiveBackPlace(session, hand), 0);
  EXPECT_EQ(Reserved(), 0);
  EXPECT_FALSE(hand.held());
  EXPECT_FALSE(QFile::exists(Note()));

  // A place another terminal wrote meanwhile is left as it is; the next number gets a place of its own.
  ASSERT_EQ(lx::store::TakePlaceFor(session, hand, 30, 0), 0);
  ASSERT_EQ(lx::store::WriteSentorySlot(session, 0, 0, 77), 0);
  EXPECT_EQ(lx::store::TakePlaceFor(session, hand, 31, 0), 1);
  EXPECT_EQ(Slots().mid(0, 2), (QList<qint32>{77, 31}));
  lx::store::KeepPlace(hand);  // registered: its own now
  EXPECT_FALSE(QFile::exists(Note()));
  EXPECT_EQ(Slots()[1], 31);
}

TEST_F(PlaceInHandTest, APlaceHeldByAKilledProgramIsGivenBackAtTheNextStart) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  const QString ready = roots.base() + QStringLiteral("/ready");
  QProcess p;
  ASSERT_TRUE(lx::platform::StartPatiently(p, helper, {QStringLiteral("place"), QStringLiteral("41"), ready}));
  for (int i = 0; i < 6000 && !QFile::exists(ready); ++i) QThread::msleep(20);
  ASSERT_EQ(regtest::ReadBytes(ready), QByteArray("0"));
  p.kill();
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(Slots()[0], 41);
  EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 1);
  EXPECT_EQ(Reserved(), 0);
  EXPECT_FALSE(QFile::exists(Note()));
  EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 0);
}

// A registration killed at each of its moments: stopped by a lock its next step waits for (another terminal
// holds it), then killed; the next start gives the place back unless the entry slot made it the material's.
TEST_F(PlaceInHandTest, ARegistrationKilledAtAnyMomentLeaksNoPlace) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  struct Moment {
    const char* lock;  // the step it is killed before
    int material;
    int givenBack;     // GiveBackUnfinishedPlace
    bool registered;   // the place stays the material's
  } moments[] = {
      {"sentory0", 41, 0, false},  // taking a place: noted, nothing reserved yet
      {"zentory0", 42, 1, false},  // records written, the entry slot not yet
      {"ztoukei0", 43, 0, true},   // entry and place slots written, the statistics record not yet
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.lock);
    const QString lock = QString::fromLatin1(m.lock);
    regtest::HoldLock(roots.data(), lock);
    const QString done = roots.base() + QStringLiteral("/done") + QString::number(m.material);
    QProcess p;
    p.start(helper, {QStringLiteral("window"), QString::number(m.material), done});
    ASSERT_TRUE(p.waitForStarted(10000));
    // It waits for the lock once its wait mark is there.
    const QString mark = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/.lxwait/") + lock + QStringLiteral("_H.txt");
    for (int i = 0; i < 3000 && !QFile::exists(mark); ++i) QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(mark));
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_FALSE(QFile::exists(done));
    QFile::remove(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/") + lock + QStringLiteral("_H.txt"));

    EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), m.givenBack);
    EXPECT_FALSE(QFile::exists(Note()));
    EXPECT_EQ(Slots().count(m.material), m.registered ? 1 : 0);
    lx::store::ZentorySlot slot;
    lx::store::ReadZentorySlot(m.material, slot);
    EXPECT_EQ(slot.state != 0, m.registered);
  }
  EXPECT_EQ(Reserved(), 1);  // 43's own
}

// Registrations killed wherever the kill happens to land, then the next start's clean-up: no lock of the
// dead writer left, no place reserved that its entry slot does not own, every index file of whole lines, no
// private file left in the index folders.
TEST_F(PlaceInHandTest, RegistrationsKilledAnywhereLeaveNothingBehindAfterTheNextStart) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  QRandomGenerator random(48);
  int given = 0, registered = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    const QString started = roots.base() + QStringLiteral("/started") + QString::number(run);
    QProcess p;
    p.start(helper, {QStringLiteral("windowloop"), QString::number(1 + run * 100), started});
    ASSERT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 3000 && !QFile::exists(started); ++i) QThread::msleep(5);
    QThread::msleep(static_cast<unsigned long>(random.bounded(5, 80)));
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));

    lx::frame::CleanDeadWritersOfSharedFolders();
    lx::frame::ClearDeadWritersLocks(session, lx::index::RepairIndexLockFolders);
    given += lx::store::GiveBackUnfinishedPlace(session);

    EXPECT_TRUE(QDir(roots.data() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(Note()));
    const QList<qint32> places = Slots();
    for (qsizetype r = 0; r < places.size(); ++r) {
      if (places[r] == 0) continue;
      lx::store::ZentorySlot slot;
      ASSERT_EQ(lx::store::ReadZentorySlot(places[r], slot), 1);
      EXPECT_TRUE(slot.state != 0 && slot.placeFile == 0 && slot.placeRecord == r) << places[r];
    }
    registered = static_cast<int>(places.size() - places.count(0));
    for (QDirIterator it(roots.data() + QStringLiteral("/LXBASEIDX"), QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString file = it.next();
      EXPECT_FALSE(it.fileName().startsWith(QLatin1Char('.'))) << file.toStdString();
      const QByteArray bytes = regtest::ReadBytes(file);
      EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << file.toStdString();
      for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty()) EXPECT_EQ(line.count(','), 2) << file.toStdString() << " " << line.toStdString();
    }
  }
  std::printf("%d registered, %d places given back after kills\n", registered, given);
}

// The place is noted before its slot is written, so a program stopped at any moment of the allocation
// leaves it named; a number noted without a place gives nothing back, since a slot that holds the number
// may be another terminal's reservation for the same number (which would be handed out twice).
TEST_F(PlaceInHandTest, APlaceIsNotedBeforeItsSlotIsWrittenAndANumberAloneGivesNothingBack) {
  int notedAtWrite = 0;
  lx::store::SentoryPlace told;
  int f = -1, r = -1;
  ASSERT_EQ(lx::store::AllocateSentorySlot(session, 2, 41, f, r, [&](const QList<lx::store::SentoryPlace>& chosen) {
              ++notedAtWrite;
              told = chosen.value(0);
              EXPECT_EQ(Slots(2).value(chosen.value(0).placeRecord), 0);  // not written yet
            }), 0);
  EXPECT_EQ(notedAtWrite, 1);
  EXPECT_EQ(told.placeFile, 2);
  EXPECT_EQ(told.placeRecord, 0);
  EXPECT_EQ(Slots(2)[0], 41);
  PlaceInHand hand;
  ASSERT_EQ(lx::store::TakePlaceFor(session, hand, 42, 2), 1);
  EXPECT_EQ(regtest::ReadBytes(Note()), "42,2,1\r\n");

  ASSERT_EQ(lx::store::WriteSentorySlot(session, 2, 5, 43), 0);  // another terminal's reservation for 43
  regtest::WriteBytes(Note(), "43,-1,-1\r\n");
  EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 0);
  EXPECT_EQ(Slots(2)[5], 43);
  EXPECT_FALSE(QFile::exists(Note()));
}

TEST_F(PlaceInHandTest, ANotedPlaceThatWasRegisteredIsKept) {
  PlaceInHand hand;
  ASSERT_EQ(lx::store::TakePlaceFor(session, hand, 5, 0), 0);
  // The registration wrote the entry slot, then the program ended before it could clear the note.
  lx::store::ZentorySlot probe;
  ASSERT_EQ(lx::store::ReadZentorySlot(5, probe), 0);
  lx::store::ZentoryWrite w;
  w.placeFile = 0;
  w.placeRecord = 0;
  ASSERT_EQ(lx::store::WriteZentorySlot(session, 5, w), 0);
  EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 0);
  EXPECT_EQ(Slots()[0], 5);
  EXPECT_FALSE(QFile::exists(Note()));
  // A damaged note names nothing and goes.
  regtest::WriteBytes(Note(), "x,,\r\n");
  EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 0);
  EXPECT_FALSE(QFile::exists(Note()));
}

}  // namespace

namespace {

// Registrations killed on one PC of a share, and the next start of the registration program on that PC: no
// place is left reserved that its entry slot does not own. Another PC's start cannot give such a place back
// (the note lies on the killed program's PC, and a place reserved by a registration going on looks the same).
TEST(PlaceInHandOnTwoPcs, RegistrationsKilledOnOnePcLeaveNoPlaceAfterThatPcsNextStart) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockMode = 3;
  session.lockWait = 20;
  QRandomGenerator random(85);
  int given = 0, unowned = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    share.BecomePc(1);
    const QString started = share.local(1) + QStringLiteral("/started") + QString::number(run);
    QProcess p;
    p.start(helper, {QStringLiteral("windowloop"), QString::number(1 + run * 100), started});
    ASSERT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 3000 && !QFile::exists(started); ++i) QThread::msleep(5);
    QThread::msleep(static_cast<unsigned long>(random.bounded(20, 200)));
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));
    // The other PC's start first, then the killed program's PC's.
    share.BecomePc(2);
    lx::frame::CleanDeadWritersOfSharedFolders();
    lx::frame::ClearDeadWritersLocks(session, lx::index::RepairIndexLockFolders);
    EXPECT_EQ(lx::store::GiveBackUnfinishedPlace(session), 0);
    share.BecomePc(1);
    lx::frame::CleanDeadWritersOfSharedFolders();
    lx::frame::ClearDeadWritersLocks(session, lx::index::RepairIndexLockFolders);
    const int back = lx::store::GiveBackUnfinishedPlace(session);
    EXPECT_GE(back, 0);
    given += back;
    QList<qint32> places;
    lx::store::ReadSentoryFile(0, places);
    for (qsizetype r = 0; r < places.size(); ++r) {
      if (places[r] == 0) continue;
      lx::store::ZentorySlot slot;
      lx::store::ReadZentorySlot(places[r], slot);
      if (!(slot.state != 0 && slot.placeFile == 0 && slot.placeRecord == r)) {
        ++unowned;
        ADD_FAILURE() << "place 0/" << r << " reserved for " << places[r];
      }
    }
  }
  std::printf("%d places given back after kills, %d left reserved\n", given, unowned);
}

}  // namespace

// The record place a desk's registration panel holds: noted on this PC's drive while the panel is open, and
// given back at the next counter start when the counter that held it was killed.
#include "platform/TestNeeds.h"
#include <QProcess>
#include <QThread>

#include "circulation/CounterSettings.h"
#include "circulation/DeskRegistration.h"
#include "circulation/tests/DeskFixture.h"
#include "platform/CommaText.h"
#include "store/registration/TextRegistration.h"

namespace lx::circulation {
namespace {

using testing::DeskTest;

class DeskPlaceNoteTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    for (const int m : {200, 201, 202}) PutZentory(m, -1, -1, 0);
  }
  qint32 SlotAt(int f, int r) const {
    const QByteArray b = Bytes(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(f));
    return b.size() >= (r + 1) * 4 ? qFromLittleEndian<qint32>(b.constData() + r * 4) : 0;
  }
  QStringList Notes() const {
    return QDir(roots.local() + QStringLiteral("/LX4LENV")).entryList({QStringLiteral("desk_place.*.txt")}, QDir::Files);
  }
  // The places named by the notes, by material number.
  QMap<int, QPair<int, int>> NotedPlaces() const {
    QMap<int, QPair<int, int>> out;
    for (const QString& n : Notes()) {
      const QStringList f = platform::SplitCommaText(
          QString::fromLatin1(ReadPath(roots.local() + QStringLiteral("/LX4LENV/") + n)).trimmed());
      if (f.size() == 3) out[f[0].toInt()] = {f[1].toInt(), f[2].toInt()};
    }
    return out;
  }
};

TEST_F(DeskPlaceNoteTest, TheOpenPanelsPlaceIsNotedUntilItIsGivenBackOrRegistered) {
  CounterState program(201);
  program.session.terminalNumber = 1;
  program.session.lockMode = 3;
  program.session.lockWait = 2;
  QStringList messages;
  program.desk.scan.currentMaterialNumber = 200;
  ASSERT_EQ(OpenDeskRegistration(program, messages), 1) << messages.join('|').toStdString();
  const int f = program.registration.placeFile, r = program.registration.placeRecord;
  EXPECT_EQ(SlotAt(f, r), 200);
  EXPECT_EQ(NotedPlaces(), (QMap<int, QPair<int, int>>{{200, {f, r}}}));
  CancelDeskRegistration(program);
  EXPECT_EQ(SlotAt(f, r), 0);
  EXPECT_TRUE(Notes().isEmpty());

  // Registered: the place is the book's own and the note is gone.
  ASSERT_EQ(OpenDeskRegistration(program, messages), 1);
  ASSERT_EQ(Notes().size(), 1);
  const DeskRegistrationResult written = RegisterEmptyBook(program);
  EXPECT_EQ(written.stored, store::kTextRegistered);
  EXPECT_EQ(SlotAt(program.desk.placeFile, program.desk.placeRecord), 200);
  EXPECT_TRUE(Notes().isEmpty());
  // The start gives back nothing of a running counter's.
  EXPECT_EQ(GiveBackDeskPlacesOfEndedCounters(session), 0);
  EXPECT_EQ(SlotAt(program.desk.placeFile, program.desk.placeRecord), 200);
}

// Counters killed with their panel open (SIGKILL): the next start gives their places back, except one whose
// entry slot shows the book registered there (killed between the registration and the note's removal), and
// leaves the place of a counter still running.
TEST_F(DeskPlaceNoteTest, APlaceHeldByAKilledCounterIsGivenBackAtTheNextStartAndALiveOnesIsLeft) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/circulation_desk_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "circulation_desk_helper not built beside the tests");
  QProcess desks[3];
  for (int i = 0; i < 3; ++i) {
    const QString ready = roots.base() + QStringLiteral("/ready") + QString::number(i);
    desks[i].start(helper, {QStringLiteral("open"), QString::number(200 + i), ready});
    ASSERT_TRUE(desks[i].waitForStarted(10000));
    for (int t = 0; t < 3000 && !QFile::exists(ready); ++t) QThread::msleep(10);
    ASSERT_EQ(ReadPath(ready), QByteArray("1"));
  }
  const QMap<int, QPair<int, int>> places = NotedPlaces();
  ASSERT_EQ(places.size(), 3);
  for (const int m : {200, 201, 202}) EXPECT_EQ(SlotAt(places[m].first, places[m].second), m);
  for (const int i : {0, 2}) {
    desks[i].kill();
    ASSERT_TRUE(desks[i].waitForFinished(10000));
  }
  PutZentory(202, places[202].first, places[202].second, 1);

  EXPECT_EQ(GiveBackDeskPlacesOfEndedCounters(session), 1);
  EXPECT_EQ(SlotAt(places[200].first, places[200].second), 0);
  EXPECT_EQ(SlotAt(places[201].first, places[201].second), 201);
  EXPECT_EQ(SlotAt(places[202].first, places[202].second), 202);
  EXPECT_EQ(NotedPlaces().keys(), QList<int>{201});

  desks[1].kill();
  ASSERT_TRUE(desks[1].waitForFinished(10000));
  EXPECT_EQ(GiveBackDeskPlacesOfEndedCounters(session), 1);
  EXPECT_EQ(SlotAt(places[201].first, places[201].second), 0);
  EXPECT_TRUE(Notes().isEmpty());
}

}  // namespace
}  // namespace lx::circulation

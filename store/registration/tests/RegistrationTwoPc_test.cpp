// A registration on one PC of two on a share, its share stalled past the locks' take-over age while the other
// PC registers.
#include "platform/TestNeeds.h"
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "platform/CallLanes.h"
#include "platform/CodePage.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationLocks.h"
#include "store/registration/RegistrationLists.h"
#include "store/registration/RegistrationTransaction.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::EntryState;

lx::frame::Session PcSession(int terminal) {
  lx::frame::Session s;
  s.terminalNumber = terminal;
  s.lockMode = 3;
  s.lockWait = 30;
  return s;
}

// Registers new material `number` titled `title` as the registration window does (a record place taken for
// it first, given back when it is not registered, `placed` called once it is taken); with `group`, it founds
// duplicate-copy group 1. Returns RegisterEntry's result and what it tells in `steps`.
int RegisterNew(lx::frame::Session& session, int number, const QString& title, bool group,
                lx::store::RegistrationSteps& steps, const std::function<void()>& placed = {}) {
  EntryState st;
  lx::store::ReadEbase(st);
  st.materialNumber = number;
  lx::store::ReadZentorySlot(st, number);
  lx::store::PlaceInHand hand;
  if (lx::store::TakePlaceFor(session, hand, number, st.lastPlaceFile) < 0) return -40;
  if (placed) placed();
  st.SetPlace(hand.placeFile, hand.placeRecord);
  lx::index::RecordIndexCutter cutter;
  lx::store::RegistrationContext context;
  context.session = &session;
  context.cutter = &cutter;
  context.sintyakuOn = true;
  lx::store::RegistrationForm form;
  lx::store::EntryValues values;
  form.Eznum = QString::number(number);
  form.EbookN = title;
  form.EwriterN = QStringLiteral("青葉太郎");
  form.Ebunrui = QStringLiteral("210");
  form.CBhimoku.text = QStringLiteral("1:図書費");
  form.Eukey = QStringLiteral("2016/09/21");
  if (group) {
    QString basePath;
    lx::store::ShowHukubaseName(&basePath);
    form.Ehukuref = QStringLiteral("1");
    form.Ehukuhon = QStringLiteral("1");
    form.LBhukubase = lx::store::NewHukubaseLines(1, QString(), QString(), title, form.Ebunrui);
    form.Lhukubasefnm = basePath;
    form.LBhukuhon = lx::store::NewHukuhonHeaderLines(1);
    form.Lhukuhonfnm = lx::store::HukuhonPath(1);
    form.Lhukuhondata = lx::store::HukuhonMemberLine(1, number, st.placeFile, st.placeRecord);
  }
  const int rc = lx::store::RegisterEntry(form, st, values, context, 0, &steps);
  if (lx::store::Registered(rc)) lx::store::KeepPlace(hand);
  else lx::store::GiveBackPlace(session, hand);
  lx::frame::WaitForLocksLetGo();
  return rc;
}

// A registration where its calls are not made side by side (a local disk, a fast share) meets the record locks
// of a PC that died in the middle of one: it waits the take-over age once for all of them, not once each.
TEST(RegistrationDeadLocks, ADeadPcsRecordLocksAreWaitedForOnce) {
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  lx::platform::SetTestClock(start);
  int dead = 0;
  for (const auto& lock : lx::store::RegistrationLockNames(401, 0, true, true, 0, {}, {}, false, false)) {
    if (lock.first == lx::store::SentoryLockName(0)) continue;  // the place is taken before, on its own
    QFile f(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/") + lock.first + QStringLiteral("_H.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\r\npc1\r\n999999\r\n2026/12/21 10:00:00\r\n");
    ++dead;
  }
  ASSERT_GE(dead, 4);
  lx::frame::Session s = PcSession(2);
  lx::store::RegistrationSteps steps;
  EXPECT_TRUE(lx::store::Registered(RegisterNew(s, 401, QStringLiteral("春風の丘"), false, steps)));
  EXPECT_LE(start.secsTo(lx::platform::Now()), 13) << dead << " dead locks";
  lx::platform::ClearTestClock();
}

// The backing folder's copy of suite path `suite` as PC 1 sees it.
QString Backing(const lx::platform::TwoPcShare& share, const QString& suite) {
  return share.back() + lx::platform::MapPath(suite).mid(lx::platform::DataRoot().size());
}

// Suite path `suite` within the share ("LXBASEGYO/...").
QString Shared(const QString& suite) { return lx::platform::MapPath(suite).mid(lx::platform::DataRoot().size() + 1); }

enum class Stop { kBeforeFirstWrite, kAfterRecords };

class RegistrationTwoPc : public ::testing::TestWithParam<Stop> {};

// PC 1 registers 401 (founding a duplicate-copy group); its share stalls past the take-over age, either once
// its record place is reserved and before the records, or between the records and the group's write, while
// PC 2 takes the locks over and registers 402. Afterwards each number has a place of its own with its
// records, its index words and its new-arrivals line; a registration PC 1 reports done has its group and its
// control record too, and PC 1's window says its locks were taken over.
TEST_P(RegistrationTwoPc, ARegistrationStalledPastTheTakeOverAgeSharesNoPlaceAndLosesNoRecord) {
  lx::platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  const QString title1 = QStringLiteral("春風の丘"), title2 = QStringLiteral("夏山の川");
  const QString messagesFile = share.local(1) + QStringLiteral("/messages.txt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (GetParam() == Stop::kAfterRecords) lx::platform::TwoPcShare::LetStop();
    lx::frame::Session s = PcSession(1);
    // Calls as slow as the share's: the lanes go side by side, the locks are taken together.
    s.lanes = std::make_shared<lx::platform::CallLanes>();
    s.lanes->Spread(4, [](qsizetype) { QThread::msleep(3); });
    lx::store::RegistrationSteps steps;
    const int rc = RegisterNew(s, 401, title1, true, steps, [&] {
      if (GetParam() == Stop::kBeforeFirstWrite) lx::platform::TwoPcShare::StandStill();
    });
    QFile out(messagesFile);
    if (out.open(QIODevice::WriteOnly))
      out.write((steps.indexWords.join(QLatin1Char('\t')) + QLatin1Char('\n') + steps.messages.join(QLatin1Char('\n'))).toUtf8());
    out.close();
    _exit(rc + 50);
  }
  if (GetParam() == Stop::kBeforeFirstWrite) {
    ASSERT_TRUE(share.StallOnceStill(child, 1)) << "PC 1 took no place";
  } else {
    QString basePath;
    lx::store::ShowHukubaseName(&basePath);
    ASSERT_TRUE(share.StallAtNewCopy(child, 1, QFileInfo(Shared(basePath)).path()))
        << "PC 1's registration ended first: " << regtest::ReadBytes(messagesFile).toStdString();
  }
  share.BecomePc(2);
  lx::frame::Session other = PcSession(2);
  other.lanes = std::make_shared<lx::platform::CallLanes>();  // the locks PC 1 holds looked at together
  other.lanes->Spread(4, [](qsizetype) { QThread::msleep(3); });
  lx::store::RegistrationSteps steps2;
  EXPECT_EQ(RegisterNew(other, 402, title2, false, steps2), lx::store::kRegistered);
  if (GetParam() == Stop::kAfterRecords) share.Go(child, 1);
  else share.Stall(1, false);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int rc1 = WEXITSTATUS(status) - 50;
  const QString told = QString::fromUtf8(regtest::ReadBytes(messagesFile));
  const QStringList words1 = told.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  const QString messages = told.section(QLatin1Char('\n'), 1);

  // Read past both PCs' caches.
  qputenv("LX_DATA_ROOT", QFile::encodeName(share.back()));
  QList<qint32> places;
  lx::store::ReadSentoryFile(0, places);
  EXPECT_EQ(places.count(402), 1);
  EXPECT_LE(places.count(401), 1);
  for (qsizetype r = 0; r < places.size(); ++r) {
    if (places[r] == 0) continue;
    lx::store::ZentorySlot slot;
    ASSERT_GE(lx::store::ReadZentorySlot(places[r], slot), 0);
    EXPECT_TRUE(slot.state != 0 && slot.placeFile == 0 && slot.placeRecord == r)
        << "place 0/" << r << " reserved for " << places[r];
    QString units;
    ASSERT_EQ(lx::store::ReadBsyosiRecord(0, static_cast<int>(r), units), 0);
    EXPECT_TRUE(lx::store::RecordBody(units).contains(places[r] == 401 ? title1 : title2)) << places[r];
  }
  const QByteArray sintyaku = regtest::ReadBytes(Backing(share, lx::store::kSintyakuListPath));
  for (const int n : {401, 402}) {
    if (n == 401 && !lx::store::Registered(rc1)) continue;
    SCOPED_TRACE(n);
    EXPECT_EQ(places.count(n), 1);
    int found = 0;
    for (qsizetype at = 0; at + 4 <= sintyaku.size(); at += 32) found += qFromLittleEndian<qint32>(sintyaku.constData() + at) == n;
    EXPECT_EQ(found, 1);
    const QStringList words = n == 401 ? words1 : steps2.indexWords;
    EXPECT_FALSE(words.isEmpty());
    for (const QString& word : words) {
      if (word.size() <= 1) continue;
      lx::index::IndexFileKey key;
      ASSERT_TRUE(lx::index::IndexFileKeyOf(word, &key));
      const QByteArray lines =
          regtest::ReadBytes(share.back() + QStringLiteral("/LXBASEIDX/%1/%2/%3").arg(key.a).arg(key.b).arg(key.c));
      EXPECT_EQ(lines.count(lx::platform::ToCp932(QString::number(n) + QLatin1Char(',') + word + QStringLiteral(",1\r\n"))), 1)
          << word.toStdString();
    }
  }
  if (GetParam() == Stop::kAfterRecords) {
    // The records stood written before the stop: the registration is finished, its group too.
    EXPECT_EQ(rc1, lx::store::kRegistered) << messages.toStdString();
    QStringList lines;
    QString path;
    lx::store::LoadHukuhonGroup(1, &lines, &path);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("1,401,"))) << lines.join(QLatin1Char('|')).toStdString();
    EntryState e;
    ASSERT_EQ(lx::store::ReadEbase(e), 0);
    EXPECT_EQ(e.ebase.lastMaterialNumber, 402);
  } else if (!lx::store::Registered(rc1)) {
    EXPECT_EQ(places.count(401), 0);  // its place given back
  }
  // A registration that met its locks taken over says so (one stalled before it took them takes them afresh).
  if (!lx::store::Registered(rc1) || GetParam() == Stop::kAfterRecords) {
    EXPECT_TRUE(messages.contains(QStringLiteral("他の端末に排他を引き継がれた"))) << messages.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, RegistrationTwoPc, ::testing::Values(Stop::kBeforeFirstWrite, Stop::kAfterRecords),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                           return stop.param == Stop::kBeforeFirstWrite ? "BeforeTheFirstWrite" : "AfterTheRecords";
                         });

}  // namespace

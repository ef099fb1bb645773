#include "store/registration/TextRegistration.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/CallLanes.h"
#include "platform/FilesAhead.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::platform::AheadFile;
using lx::store::EntryExpectation;
using lx::store::TextRegistration;
using lx::store::TextRegistrationSteps;
using regtest::PutLe;
using regtest::ReadBytes;
using regtest::WriteBytes;

QString Native(const QString& suite) { return lx::platform::MapPath(suite); }

QByteArray Slot(int pf, int pr, int state) {
  QByteArray s(8, '\0');
  PutLe(s, 0, pf, 2);
  PutLe(s, 2, pr, 2);
  s[4] = static_cast<char>(state);
  return s;
}

// A holding file of 1000 blank records (CR LF, zeros), record `at` holding `units` (UTF-16, CR LF after).
QByteArray HoldingFile(int at, const QString& units) {
  QByteArray blank(1024, '\0');
  blank[0] = '\r';
  blank[2] = '\n';
  QByteArray file = blank.repeated(1000);
  QByteArray rec = blank;
  const QString text = units + QStringLiteral("\r\n");
  for (qsizetype i = 0; i < text.size(); ++i) PutLe(rec, static_cast<int>(i * 2), text[i].unicode(), 2);
  file.replace(at * 1024, 1024, rec);
  return file;
}

// Registrations of one batch whose write to a file goes through while another registration's write held
// back with it fails at the step's end (past the process's file size limit here): neither can tell its own
// write from the other's, so each takes back what it wrote, its records and its entry slot, as a failure
// alone would leave the number: an entry slot never names a place given back, a correction's record never
// holds the text of a registration that failed.
TEST(TextRegistrationsTogether, AWriteThatWentThroughBesideAFailedOneIsTakenBack) {
  const struct {
    const char* what;
    int secondRecord;   // the place record of the second registration (of number 1000)
    bool firstPlaced;   // the first (number 1) a correction of its record at place 0/0
    rlim_t limit;       // writes past it fail
    int result;
  } cases[] = {
      {"entry slots", 1, false, 4096, lx::store::kTextEntryFailed},   // the slot of 1000 lies past it
      {"holding records", 10, true, 8192, lx::store::kTextRecordFailed},  // record 10 lies past it
  };
  for (const auto& c : cases) {
    lx::platform::TestRoots roots;
    const QString oldUnits = QStringLiteral("0000/0000,$v1,$T元の本,$$");
    WriteBytes(Native(lx::store::LsyosiPath(0)), HoldingFile(0, c.firstPlaced ? oldUnits : QString()));
    QByteArray entries = QByteArray("\xff\xff\xff\xff\0\0\0\0", 8).repeated(1000);
    if (c.firstPlaced) entries.replace(0, 8, Slot(0, 0, 1));
    WriteBytes(Native(lx::store::ZentoryPath(0)), entries);
    QByteArray places(4000, '\0');  // both places reserved for their numbers
    PutLe(places, 0, 1, 4);
    PutLe(places, c.secondRecord * 4, 1000, 4);
    WriteBytes(Native(lx::store::SentoryPath(0)), places);
    QString before;
    ASSERT_EQ(lx::store::ReadLsyosiRecord(0, 0, before), 0);

    QList<TextRegistration> ts(2);
    for (int i = 0; i < 2; ++i) {
      ts[i].materialNumber = i == 0 ? 1 : 1000;
      ts[i].placeFile = 0;
      ts[i].placeRecord = i == 0 ? 0 : c.secondRecord;
      ts[i].holdingText = QStringLiteral(",$v%1,$T新しい本,$$").arg(ts[i].materialNumber);
      ts[i].writesBasic = false;
      ts[i].expect = EntryExpectation::kNoPlace;
    }
    if (c.firstPlaced) ts[0].expect = EntryExpectation::kThisPlace;

    lx::frame::Session session;
    session.lockMode = 0;
    session.lanes = std::make_shared<lx::platform::CallLanes>();
    session.lanes->Spread(16, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    ASSERT_TRUE(session.lanes->sideBySide());
    lx::platform::OpenFilesAhead(
        *session.lanes, {AheadFile{lx::store::LsyosiPath(0), O_RDWR, {{0, 1024}, {c.secondRecord * 1024, 1024}}},
                         AheadFile{lx::store::ZentoryPath(0), O_RDWR, {{0, 8}, {999 * 8, 8}}}});
    QList<TextRegistrationSteps> steps;
    rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit small = was;
    small.rlim_cur = c.limit;
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QList<int> results = lx::store::RegisterRecordTextsTogether(session, ts, steps);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, handler);
    lx::platform::CloseFilesAhead(session.lanes.get());

    EXPECT_EQ(results, (QList<int>{c.result, c.result})) << c.what;
    EXPECT_EQ(ReadBytes(Native(lx::store::ZentoryPath(0))), entries) << c.what;
    QString after;
    ASSERT_EQ(lx::store::ReadLsyosiRecord(0, 0, after), 0);
    EXPECT_EQ(lx::store::RecordBody(after), lx::store::RecordBody(before)) << c.what;
    const QByteArray placesAfter = ReadBytes(Native(lx::store::SentoryPath(0)));
    EXPECT_EQ(placesAfter.mid(0, 4), c.firstPlaced ? places.mid(0, 4) : QByteArray(4, '\0')) << c.what;
    EXPECT_EQ(placesAfter.mid(c.secondRecord * 4, 4), QByteArray(4, '\0')) << c.what;
  }
}

}  // namespace

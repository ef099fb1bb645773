// The school-year preparation: which pupil files are marked as not updated.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <QHash>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/users/SchoolYearPreparation.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "store/users/tests/TestFiles.h"

namespace lx::store::users {
namespace {

using test::ReadRaw;
using test::WriteRaw;

void Pupil(const QString& folder, const QString& id, const QByteArray& state, const QByteArray& gradeLine) {
  QByteArray bytes = state + "\r\n1," + id.toLatin1() + "\r\n3,1\r\n";
  if (!gradeLine.isEmpty()) bytes += gradeLine + "\r\n";
  bytes += "7,\x88\xea\x98\x59\r\n";  // a CP932 name
  WriteRaw(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QLatin1Char('\\') + id, bytes);
}

QByteArray StateOf(const QString& folder, const QString& id) {
  return ReadRaw(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QLatin1Char('\\') + id).split('\r').value(0);
}

// This terminal (1) and another (9), both taking the users' locks, and the lock folder made: its path.
QString TwoTerminalsLocking(frame::Session& self, frame::Session& other, int lockWait) {
  self.lockMode = other.lockMode = frame::kLockFull;
  self.lockWait = other.lockWait = lockWait;
  self.terminalNumber = 1;
  other.terminalNumber = 9;
  const QString haita = platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA"));
  EXPECT_TRUE(QDir().mkpath(haita));
  return haita;
}

TEST(SchoolYearPreparation, MarksThePupilsOfEveryYearButTheNewestAndOldest) {
  platform::TestRoots roots;
  frame::Session s;
  Pupil("S16", "1101160001", "0,1", "4,1");        // admitted 2016, still grade 1: marked
  Pupil("S15", "1101150002", "0,1", "4,3");        // already in grade 3: skipped
  Pupil("S15", "1101152345", "0,1,x", "4,2");      // a number above 2000, a state line with more fields
  Pupil("S15", "1101150003", "0,2,未更新", "4,2");  // marked earlier: not touched
  Pupil("S15", "1101150004", "0,0", "4,2");        // deleted: not touched
  Pupil("S17", "1101170001", "0,1", "4,1");        // this year's pupils are not visited
  Pupil("S11", "1101110001", "0,1", "4,5");        // admitted six years ago: not visited
  Pupil("S16", "1202160001", "0,1", "4,1");        // another school's file in the folder
  SchoolYearCounts c;
  EXPECT_EQ(MarkUsersNotUpdated(s, 2017, 6, QStringLiteral("101"), &c), 2);
  EXPECT_EQ(c.examined, 3);
  EXPECT_EQ(c.skipped, 1);
  EXPECT_EQ(StateOf("S16", "1101160001"), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56"));
  EXPECT_EQ(StateOf("S15", "1101152345"), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56"));
  EXPECT_EQ(StateOf("S15", "1101150002"), QByteArray("0,1"));
  EXPECT_EQ(StateOf("S17", "1101170001"), QByteArray("0,1"));
  EXPECT_EQ(StateOf("S11", "1101110001"), QByteArray("0,1"));
  EXPECT_EQ(StateOf("S16", "1202160001"), QByteArray("0,1"));
  // The rest of a marked file stays as it was.
  EXPECT_TRUE(ReadRaw(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S16\\1101160001")).endsWith("4,1\r\n7,\x88\xea\x98\x59\r\n"));
  // A second run finds nothing left to mark.
  EXPECT_EQ(MarkUsersNotUpdated(s, 2017, 6, QStringLiteral("101")), 0);
}

TEST(SchoolYearPreparation, AFileWithoutAGradeLineIsReportedAndTheOthersAreMarked) {
  platform::TestRoots roots;
  frame::Session s;
  Pupil("S16", "1101160001", "0,1", "");
  Pupil("S16", "1101160002", "0,1", "4,1");
  EXPECT_EQ(MarkUsersNotUpdated(s, 2017, 3, QStringLiteral("101")), -1);
  EXPECT_EQ(StateOf("S16", "1101160001"), QByteArray("0,1"));
  EXPECT_EQ(StateOf("S16", "1101160002"), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56"));
  // No pupil files, or a school of one grade, give 0.
  EXPECT_EQ(MarkUsersNotUpdated(s, 2030, 6, QStringLiteral("101")), 0);
  EXPECT_EQ(MarkUsersNotUpdated(s, 2017, 1, QStringLiteral("101")), 0);
}

// Runs `job` in a child process that reads files as their owner does, without a superuser's leave to read
// what its rights forbid (the tests may run as root). Gives the job's value, or -100 where it could not run.
template <typename Job>
int AsAPlainReader(Job job) {
  const pid_t pid = fork();
  if (pid == 0) {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    syscall(SYS_capset, &head, caps);  // no capabilities left: file rights hold for this process
    _exit(job() + 100);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -100;
  return WEXITSTATUS(status) - 100;
}

// A pupil file that is there but cannot be read is no pupil passed over: the run says it failed, so the
// preparation is done again, and the others are marked.
TEST(SchoolYearPreparation, APupilFileThatCannotBeReadFailsTheRun) {
  platform::TestRoots roots;
  Pupil("S16", "1101160001", "0,1", "4,1");
  Pupil("S16", "1101160002", "0,1", "4,1");
  const QString locked = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S16\\1101160002"));
  ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
  const int result = AsAPlainReader([] {
    frame::Session s;
    return MarkUsersNotUpdated(s, 2017, 6, QStringLiteral("101"));
  });
  chmod(QFile::encodeName(locked).constData(), 0644);
  EXPECT_EQ(result, -2);
  EXPECT_EQ(StateOf("S16", "1101160001"), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56"));
  EXPECT_EQ(StateOf("S16", "1101160002"), QByteArray("0,1"));
}

// With the users' locks on, a pupil whose lock another terminal holds is left as it is and the run says
// so; the pupils of every year around it are marked.
TEST(SchoolYearPreparation, APupilLockedByAnotherTerminalIsLeftAndReported) {
  platform::TestRoots roots;
  frame::Session self, other;
  const QString haita = TwoTerminalsLocking(self, other, 0);
  Pupil("S16", "1101160001", "0,1", "4,1");
  Pupil("S16", "1101160002", "0,1", "4,1");
  Pupil("S15", "1101150001", "0,1", "4,2");
  Pupil("S14", "1101140001", "0,1", "4,3");
  ASSERT_EQ(frame::AcquireHaitaLock(other, QStringLiteral("1101160002"), 9, 1), 1);
  SchoolYearCounts c;
  EXPECT_EQ(MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101"), &c), -2);
  EXPECT_EQ(c.marked, 3);
  EXPECT_EQ(c.failed, 1);
  EXPECT_EQ(StateOf("S16", "1101160002"), QByteArray("0,1"));
  for (const auto& [folder, id] : {std::pair{"S16", "1101160001"}, {"S15", "1101150001"}, {"S14", "1101140001"}})
    EXPECT_EQ(StateOf(folder, id), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56")) << id;
  // Once the lock is let go, a run marks the one left, and no lock of the run stays behind.
  frame::AcquireHaitaLock(other, QStringLiteral("1101160002"), 9, 9);
  EXPECT_EQ(MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101")), 1);
  EXPECT_EQ(StateOf("S16", "1101160002"), QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56"));
  EXPECT_TRUE(QDir(haita).entryList({"*_H.txt"}, QDir::Files).isEmpty());
}

// Many pupils in one folder, marked one after another under their locks: a pupil whose lock another terminal
// holds, met between two pupils marked, is left (the other terminal's lock file as it was), the pupils on
// both sides of it are marked, and none of the run's locks stays behind.
TEST(SchoolYearPreparation, ALockHeldElsewhereAmongManyPupilsIsPassedAndTheOthersMarked) {
  platform::TestRoots roots;
  frame::Session self, other;
  const QString haita = TwoTerminalsLocking(self, other, 0);
  QStringList ids;
  for (int n = 1; n <= 40; ++n) {
    ids << QStringLiteral("1101160%1").arg(n, 3, 10, QLatin1Char('0'));
    // Every third pupil is in the new grade already: the lock of the one before is kept past it.
    Pupil("S16", ids.last(), "0,1", n % 3 == 0 ? "4,2" : "4,1");
  }
  const QStringList heldElsewhere{ids[12], ids[37]};
  QHash<QString, QByteArray> lockBytes;
  for (const QString& id : heldElsewhere) {
    ASSERT_EQ(frame::AcquireHaitaLock(other, id, 9, 1), 1);
    lockBytes[id] = ReadRaw(frame::HaitaLockPath(id));
  }
  SchoolYearCounts c;
  EXPECT_EQ(MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101"), &c), -2);
  EXPECT_EQ(c.skipped, 13);
  EXPECT_EQ(c.failed, 2);
  EXPECT_EQ(c.marked, 25);
  for (qsizetype n = 0; n < ids.size(); ++n) {
    const bool marked = (n + 1) % 3 != 0 && !heldElsewhere.contains(ids[n]);
    EXPECT_EQ(StateOf("S16", ids[n]), marked ? QByteArray("0,2,\x96\xa2\x8d\x58\x90\x56") : QByteArray("0,1")) << n;
  }
  QStringList left = QDir(haita).entryList({"*_H.txt"}, QDir::Files);
  left.sort();
  EXPECT_EQ(left, (QStringList{ids[12] + "_H.txt", ids[37] + "_H.txt"}));
  for (const QString& id : heldElsewhere) EXPECT_EQ(ReadRaw(frame::HaitaLockPath(id)), lockBytes[id]) << id.toStdString();
}

// On a share, a lane that marked a pupil and then reads on through pupils that need no mark lets the marked
// pupil's lock go once it is due for a refresh: a lock kept on unrefreshed would keep a counter lending to
// that pupil waiting, and past the take-over age another PC would take it over as a dead writer's.
TEST(SchoolYearPreparation, AMarkedPupilsLockIsNotKeptWhileItsLaneReadsOnForSeconds) {
  platform::TestRoots roots;
  frame::Session self, other;
  const QString haita = TwoTerminalsLocking(self, other, 0);
  constexpr int kPupils = 16 * 130;
  for (int n = 1; n <= kPupils; ++n)
    Pupil("S16", QStringLiteral("110116%1").arg(n, 4, 10, QLatin1Char('0')), "0,1", "4,2");
  // The first pupil of each of the sixteen lanes needs the mark, all after them are moved up already.
  const QString folder = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S16"));
  const QStringList listed = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
  for (qsizetype i = 0; i < 16; ++i) Pupil("S16", listed[i], "0,1", "4,1");
  platform::TwoPcShare share(3000, roots.data());
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  std::atomic<bool> done = false;
  qint64 longestMs = 0;
  std::thread watch([&] {
    QHash<QString, std::chrono::steady_clock::time_point> since;
    while (!done) {
      const auto now = std::chrono::steady_clock::now();
      const QStringList there = QDir(haita).entryList({"*_H.txt"}, QDir::Files);
      for (auto it = since.begin(); it != since.end();) it = there.contains(it.key()) ? std::next(it) : since.erase(it);
      for (const QString& name : there) {
        const auto at = since.constFind(name);
        if (at == since.cend()) since.insert(name, now);
        else longestMs = std::max<qint64>(longestMs, std::chrono::duration_cast<std::chrono::milliseconds>(now - *at).count());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  SchoolYearCounts c;
  const int result = MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101"), &c);
  const auto ranMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  done = true;
  watch.join();
  EXPECT_EQ(result, 16);
  EXPECT_EQ(c.skipped, kPupils - 16);
  ASSERT_GT(ranMs, 6000) << "the lanes read too fast to show it";
  EXPECT_LT(longestMs, 4000) << "a pupil's lock stood " << longestMs << " ms of a run of " << ranMs << " ms";
  EXPECT_TRUE(QDir(haita).entryList({"*_H.txt"}, QDir::Files).isEmpty());
}

// With the users' locks on, a pupil read before its lock is read again once the lock is held: another
// terminal that wrote the file while holding the lock keeps its change, and a pupil it moved up meanwhile is
// not marked.
TEST(SchoolYearPreparation, APupilWrittenBeforeItsLockIsMarkedFromTheFileAsItIsThen) {
  platform::TestRoots roots;
  frame::Session self, other;
  const QString haita = TwoTerminalsLocking(self, other, 5);
  const QString lent = QStringLiteral("1101160001"), movedUp = QStringLiteral("1101160002");
  Pupil("S16", lent, "0,1", "4,1\r\n12,0");
  Pupil("S16", movedUp, "0,1", "4,1");
  for (const QString& id : {lent, movedUp}) ASSERT_EQ(frame::AcquireHaitaLock(other, id, 9, 1), 1);
  int result = 0;
  std::thread run([&] { result = MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101")); });
  // The other terminal writes each pupil once the preparation, having read the file, waits for its lock
  // (the waiter's mark in the lock folder says so), and then lets the lock go.
  QStringList left{lent, movedUp};
  for (int tick = 0; !left.isEmpty() && tick < 1000; ++tick) {
    for (const QString& id : std::as_const(left)) {
      if (!QFileInfo::exists(haita + QStringLiteral("/.lxwait/") + id + QStringLiteral("_H.txt"))) continue;
      const QString path = QStringLiteral("\\LXBASEGYO\\KASIDASI\\S16\\") + id;
      QByteArray bytes = ReadRaw(path);
      bytes.replace(id == lent ? "\n12,0\r" : "\n4,1\r", id == lent ? "\n12,1\r" : "\n4,2\r");
      WriteRaw(path, bytes);
      frame::AcquireHaitaLock(other, id, 9, 9);
      left.removeOne(id);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.join();
  ASSERT_TRUE(left.isEmpty()) << "the preparation never waited for a pupil's lock";
  EXPECT_EQ(result, 1);
  const QByteArray lentNow = ReadRaw(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S16\\") + lent);
  EXPECT_TRUE(lentNow.startsWith("0,2,\x96\xa2\x8d\x58\x90\x56\r\n")) << lentNow.toStdString();
  EXPECT_TRUE(lentNow.contains("\r\n12,1\r\n")) << lentNow.toStdString();
  EXPECT_EQ(StateOf("S16", movedUp), QByteArray("0,1"));
}

// A counter writing pupils' files under their locks while the preparation runs: every mark and every one of
// the counter's lines is there at the end.
TEST(SchoolYearPreparation, ACounterWritingThePupilsMeanwhileLosesNothing) {
  platform::TestRoots roots;
  frame::Session self, counter;
  TwoTerminalsLocking(self, counter, 5);
  QStringList ids;
  for (int n = 1; n <= 40; ++n) {
    const QString id = QStringLiteral("1101160%1").arg(n, 3, 10, QLatin1Char('0'));
    Pupil("S16", id, "0,1", "4,1\r\n12,0");
    ids << id;
  }
  std::atomic<bool> done = false;
  QHash<QString, int> written;
  std::thread lending([&] {
    for (int round = 1; !done || round < 3; ++round)
      for (const QString& id : std::as_const(ids))
        if (UpdateUserFileLines(counter, id, {{12, QString::number(round)}}, LineUpdate::kPresentLines) == 0)
          written[id] = round;
  });
  EXPECT_EQ(MarkUsersNotUpdated(self, 2017, 6, QStringLiteral("101")), 40);
  done = true;
  lending.join();
  for (const QString& id : std::as_const(ids)) {
    QStringList lines;
    ASSERT_EQ(LoadUserFile(UserFilePathOfId(id), lines), 0);
    EXPECT_EQ(lines.value(0), QStringLiteral("0,2,未更新")) << id.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("12,") + QString::number(written.value(id)))) << id.toStdString();
  }
}

}  // namespace
}  // namespace lx::store::users

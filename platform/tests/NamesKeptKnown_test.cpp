#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/NamesKeptKnown.h"

namespace lx::platform {
namespace {

using namespace std::chrono_literals;

// The looks a table made, by name.
struct Looks {
  std::mutex mutex;
  QHash<QByteArray, int> count;
  void Add(const QByteArray& path) {
    std::lock_guard<std::mutex> hold(mutex);
    ++count[path];
  }
  int Of(const QByteArray& path) {
    std::lock_guard<std::mutex> hold(mutex);
    return count.value(path);
  }
};

// A name used again is looked at again and again, and let go a while after its last use; a name used again
// meanwhile stays. A name used once, or not an absolute path, is not looked at.
TEST(NamesKeptKnown, NamesInUseAreLookedAtAgainUntilTheyAreLeftAWhile) {
  Looks looks;
  NamesKeptKnown names([&looks](const QByteArray& p) { looks.Add(p); }, {5ms, 150ms, 1000000us, 3, 5000ms}, 2);  // no look is slow here
  for (const char* path : {"/share/LXBASEDAT/ZENTORY/Zentory0", "/share/LXBASEGYO/HAITA", "relative/name", ""}) {
    names.Used(path);
    names.Used(path);
  }
  names.Used("/share/LXBASEGYO/KASIDASI/S24/1012240005");  // one pupil's card
  EXPECT_EQ(names.size(), 2);
  for (int i = 0; i < 12; ++i) {
    std::this_thread::sleep_for(25ms);
    names.Used("/share/LXBASEGYO/HAITA");  // a lock folder every commit goes through
  }
  EXPECT_GE(looks.Of("/share/LXBASEDAT/ZENTORY/Zentory0"), 3);
  EXPECT_GE(looks.Of("/share/LXBASEGYO/HAITA"), 20);
  EXPECT_EQ(looks.Of("relative/name"), 0);
  EXPECT_EQ(looks.Of("/share/LXBASEGYO/KASIDASI/S24/1012240005"), 0);
  // The entry file was left 300 ms ago, the lock folder is still in use.
  EXPECT_EQ(names.size(), 1);
  const int before = looks.Of("/share/LXBASEDAT/ZENTORY/Zentory0");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(names.size(), 0);
  EXPECT_EQ(looks.Of("/share/LXBASEDAT/ZENTORY/Zentory0"), before);
  // A name set aside (a private lock file while it stands at the lock's name) is not looked at until its next
  // use.
  for (int i = 0; i < 2; ++i) names.Used("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock");
  names.Aside("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock");
  std::this_thread::sleep_for(15ms);  // a look begun before it was set aside ends
  const int aside = looks.Of("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock");
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(looks.Of("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock"), aside);
  names.Used("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock");
  std::this_thread::sleep_for(60ms);
  EXPECT_GE(looks.Of("/share/LXBASEGYO/HAITA/.lxlink/.counter0_H.txt.~lock"), aside + 2);
  // With no name left the threads wait; a new one wakes them.
  names.Used("/share/LXBASEGYO/KASIDASI/kasiinfo.2026");
  names.Used("/share/LXBASEGYO/KASIDASI/kasiinfo.2026");
  std::this_thread::sleep_for(60ms);
  EXPECT_GE(looks.Of("/share/LXBASEGYO/KASIDASI/kasiinfo.2026"), 2);
}

// Where the client keeps no names every look asks the share: a name asked for at three looks in a row rests,
// and is looked at again after its rest.
TEST(NamesKeptKnown, ANameTheClientDoesNotKeepRests) {
  Looks looks;
  NamesKeptKnown names(
      [&looks](const QByteArray& p) {
        looks.Add(p);
        std::this_thread::sleep_for(2ms);  // a round trip at every look
      },
      {5ms, 10000ms, 1000us, 3, 200ms}, 1);
  names.Used("/share/LXBASEGYO/HAITA");
  names.Used("/share/LXBASEGYO/HAITA");
  std::this_thread::sleep_for(120ms);
  EXPECT_EQ(looks.Of("/share/LXBASEGYO/HAITA"), 3);
  std::this_thread::sleep_for(200ms);
  EXPECT_GE(looks.Of("/share/LXBASEGYO/HAITA"), 4);
  EXPECT_LE(looks.Of("/share/LXBASEGYO/HAITA"), 6);
}

// A process forked while another of its threads uses the process's names (a test's second PC) goes on using
// names: it never waits for the table's lock held by a thread it does not have.
TEST(NamesKeptKnown, AChildForkedWhileNamesAreUsedIsNeverStuckOnThem) {
  std::atomic<bool> done = false;
  QList<QByteArray> paths;
  for (int i = 0; i < 400; ++i) paths.append("/share/LXBASEIDX/" + QByteArray::number(i));
  std::thread user([&] {
    for (int i = 0; !done; ++i) NamesKeptKnown::Process().Used(paths[i % paths.size()]);
  });
  int stuck = 0;
  for (int child = 0; child < 100; ++child) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      NamesKeptKnown::Process().Used("/share/LXBASEDAT/EBASE");
      ::_exit(0);
    }
    int status = 0;
    pid_t got = 0;
    for (int wait = 0; (got = ::waitpid(pid, &status, WNOHANG)) == 0 && wait < 1000; ++wait) std::this_thread::sleep_for(1ms);
    if (got != pid) {
      ++stuck;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  done = true;
  user.join();
  EXPECT_EQ(stuck, 0);
}

}  // namespace
}  // namespace lx::platform

#include "platform/NamesKeptKnown.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QList>

namespace lx::platform {

// A table bigger than this is not the few folders and files of a terminal's operations: it is let go whole.
constexpr qsizetype kNamesMost = 512;

struct NamesKeptKnown::State {
  std::function<void(const QByteArray&)> look;
  Timing timing;
  mutable std::mutex mutex;
  std::condition_variable wake;
  struct Use {
    std::chrono::steady_clock::time_point last{};
    int count = 0;
    bool aside = false;
    int slowInARow = 0;  // looks in a row that asked the share
    std::chrono::steady_clock::time_point restUntil{};
  };
  QHash<QByteArray, Use> uses;
  bool ending = false;
  int threadCount = 1;
  // Left as they are in a child made by fork(), which has none of its parent's threads.
  std::vector<std::thread>* threads = new std::vector<std::thread>;
  pid_t pid = ::getpid();
};

NamesKeptKnown::NamesKeptKnown(std::function<void(const QByteArray&)> look, Timing timing, int threads)
    : s_(new State) {
  s_->look = std::move(look);
  s_->timing = timing;
  s_->threadCount = std::max(1, threads);
  for (int t = 0; t < s_->threadCount; ++t) s_->threads->emplace_back([this, t] { Serve(t); });
}

NamesKeptKnown::~NamesKeptKnown() {
  if (s_->pid != ::getpid()) {
    (void)s_.release();
    return;
  }
  {
    std::lock_guard<std::mutex> hold(s_->mutex);
    s_->ending = true;
  }
  s_->wake.notify_all();
  for (std::thread& t : *s_->threads) t.join();
  delete s_->threads;
}

NamesKeptKnown& NamesKeptKnown::Process() {
  static NamesKeptKnown names(
      [](const QByteArray& path) {
        struct stat st {};
        (void)::stat(path.constData(), &st);
      },
      Timing{}, 4);
  return names;
}

void NamesKeptKnown::Used(const QByteArray& nativePath) {
  // A child made by fork() (a test's second PC) has none of the looking threads, and any of them may have held
  // the table's lock, or waited on it, as the child was made: it keeps no names.
  if (nativePath.isEmpty() || nativePath.front() != '/' || s_->pid != ::getpid()) return;
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(s_->mutex);
    if (s_->uses.size() >= kNamesMost && !s_->uses.contains(nativePath)) {
      // The names used once go first (a pupil's card, a book's index words), then all.
      for (auto it = s_->uses.begin(); it != s_->uses.end();) it = it.value().count < 2 ? s_->uses.erase(it) : ++it;
      if (s_->uses.size() >= kNamesMost) s_->uses.clear();
    }
    State::Use& use = s_->uses[nativePath];
    use.last = std::chrono::steady_clock::now();
    use.aside = false;
    wake = ++use.count == 2;
  }
  if (wake) s_->wake.notify_all();
}

void NamesKeptKnown::Aside(const QByteArray& nativePath) {
  if (s_->pid != ::getpid()) return;
  std::lock_guard<std::mutex> hold(s_->mutex);
  const auto it = s_->uses.find(nativePath);
  if (it != s_->uses.end()) it.value().aside = true;
}

qsizetype NamesKeptKnown::size() const {
  std::lock_guard<std::mutex> hold(s_->mutex);
  qsizetype kept = 0;
  for (const State::Use& use : s_->uses) kept += use.count >= 2 ? 1 : 0;
  return kept;
}

void NamesKeptKnown::Serve(int thread) {
  const size_t threads = static_cast<size_t>(s_->threadCount);
  const auto kept = [this] {
    for (const State::Use& use : s_->uses)
      if (use.count >= 2) return true;
    return false;
  };
  std::unique_lock<std::mutex> hold(s_->mutex);
  for (;;) {
    if (!kept()) s_->wake.wait(hold, [&] { return s_->ending || kept(); });
    else s_->wake.wait_for(hold, s_->timing.every, [this] { return s_->ending; });
    if (s_->ending) return;
    // Each thread looks at its share of the names, and lets go of those of its share unused for a while.
    const auto now = std::chrono::steady_clock::now();
    QList<QByteArray> mine;
    for (auto it = s_->uses.begin(); it != s_->uses.end();) {
      if (qHash(it.key()) % threads != static_cast<size_t>(thread)) {
        ++it;
        continue;
      }
      if (now - it.value().last > s_->timing.keepFor) {
        it = s_->uses.erase(it);
        continue;
      }
      if (it.value().count >= 2 && !it.value().aside && it.value().restUntil <= now) mine.append(it.key());
      ++it;
    }
    // Looked at outside the table's lock: a look at a forgotten name is a round trip.
    hold.unlock();
    QList<bool> slow;
    for (const QByteArray& path : mine) {
      const auto start = std::chrono::steady_clock::now();
      s_->look(path);
      slow.append(std::chrono::steady_clock::now() - start >= s_->timing.slowLook);
    }
    hold.lock();
    // A client that keeps names asks for one once a second; one asked for at every look is not kept by the
    // client (a share that caches nothing), and looking at it only loads the share: it rests a while.
    const auto after = std::chrono::steady_clock::now();
    for (qsizetype i = 0; i < mine.size(); ++i) {
      const auto it = s_->uses.find(mine[i]);
      if (it == s_->uses.end()) continue;
      State::Use& use = it.value();
      use.slowInARow = slow[i] ? use.slowInARow + 1 : 0;
      if (use.slowInARow < s_->timing.slowLooksInARow) continue;
      use.slowInARow = 0;
      use.restUntil = after + s_->timing.rest;
    }
  }
}

void KeepNameKnown(const QByteArray& nativePath) { NamesKeptKnown::Process().Used(nativePath); }

void SetNameAside(const QByteArray& nativePath) { NamesKeptKnown::Process().Aside(nativePath); }

void KeepNameKnown(const QString& nativePath) {
  if (nativePath.startsWith(QLatin1Char('/'))) KeepNameKnown(QFile::encodeName(nativePath));
}

}  // namespace lx::platform

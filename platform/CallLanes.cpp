#include "platform/CallLanes.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/WriteGuard.h"

namespace lx::platform {
namespace {

bool& OnLaneFlag() {
  thread_local bool onLane = false;
  return onLane;
}

}  // namespace

bool CallLanes::OnLane() { return OnLaneFlag(); }

// One lane: a thread and the calls queued for it. The thread starts with the lane's first call.
struct CallLanes::Lane {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> calls;
  bool ending = false;
  std::thread thread;

  void Post(std::function<void()> call) {
    {
      std::lock_guard<std::mutex> hold(mutex);
      calls.push_back(std::move(call));
      if (!thread.joinable()) thread = std::thread([this] { Serve(); });
    }
    wake.notify_one();
  }
  void Serve() {
    OnLaneFlag() = true;
    std::unique_lock<std::mutex> hold(mutex);
    for (;;) {
      wake.wait(hold, [this] { return ending || !calls.empty(); });
      if (calls.empty()) return;
      std::function<void()> call = std::move(calls.front());
      calls.pop_front();
      hold.unlock();
      call();
      hold.lock();
    }
  }
  void End() {
    {
      std::lock_guard<std::mutex> hold(mutex);
      ending = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
  }
};

// Calls still running: those of one RunOn, which its caller waits for, or the runs of RunOnLater, which the
// lanes' end waits for.
struct CallLanes::Running {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
  void Started() {
    std::lock_guard<std::mutex> hold(mutex);
    ++running;
  }
  void Finished() {
    std::lock_guard<std::mutex> hold(mutex);
    if (--running == 0) done.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> hold(mutex);
    done.wait(hold, [this] { return running == 0; });
  }
};

CallLanes::CallLanes() : lanes_(new Lane[kLanes]), running_(new Running), pid_(::getpid()) {}

CallLanes::~CallLanes() {
  // A child made by fork() has none of its parent's lane threads: their objects are left as they are.
  if (::getpid() != pid_) {
    (void)lanes_.release();
    (void)running_.release();
    return;
  }
  running_->Wait();
  for (int i = 0; i < kLanes; ++i) lanes_[i].End();
}


void CallLanes::RunOn(const QList<int>& lanes, const std::function<void(qsizetype)>& work) {
  if (::getpid() != pid_) {
    // A child made by fork(): its parent's lanes do not run here.
    for (qsizetype i = 0; i < lanes.size(); ++i) work(i);
    return;
  }
  Running count;
  const std::thread::id caller = WritingFor();
  QList<qsizetype> here;
  for (qsizetype i = 0; i < lanes.size(); ++i) {
    if (lanes[i] < 0) {
      here.append(i);
      continue;
    }
    count.Started();
    lanes_[lanes[i] % kLanes].Post([&work, &count, caller, i] {
      {
        const WritesFor forCaller(caller);
        work(i);
      }
      count.Finished();
    });
  }
  for (const qsizetype i : here) work(i);
  count.Wait();
}

void CallLanes::RunOnLater(const QList<int>& lanes, std::function<void(qsizetype)> work, std::function<void()> then) {
  if (lanes.isEmpty() || ::getpid() != pid_) {
    for (qsizetype i = 0; i < lanes.size(); ++i) work(i);
    then();
    return;
  }
  running_->Started();
  struct Run {
    std::function<void(qsizetype)> work;
    std::function<void()> then;
    std::atomic<qsizetype> left;
  };
  auto run = std::make_shared<Run>();
  run->work = std::move(work);
  run->then = std::move(then);
  run->left = lanes.size();
  Running* const running = running_.get();
  const std::thread::id caller = WritingFor();
  for (qsizetype i = 0; i < lanes.size(); ++i)
    lanes_[lanes[i] % kLanes].Post([run, running, caller, i] {
      {
        const WritesFor forCaller(caller);
        run->work(i);
      }
      if (run->left.fetch_sub(1) != 1) return;
      run->then();
      running->Finished();
    });
}

void CallLanes::Timed(const std::function<void(qsizetype)>& work, qsizetype i) {
  const auto start = std::chrono::steady_clock::now();
  work(i);
  const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  // An eighth of the latest call: a few calls on a share, or on local disk, turn the choice.
  const qint64 before = callNs_.load(std::memory_order_relaxed);
  callNs_.store(before + (ns - before) / 8, std::memory_order_relaxed);
}

bool CallLanes::sideBySide() const {
  return callNs_.load(std::memory_order_relaxed) >= kSideBySideFromNs && ::getpid() == pid_;
}

QList<int> CallLanes::Spread(qsizetype n, const std::function<void(qsizetype)>& work) {
  QList<int> lanes;
  if (!sideBySide()) {
    for (qsizetype i = 0; i < n; ++i) {
      Timed(work, i);
      lanes.append(-1);
    }
    return lanes;
  }
  for (qsizetype i = 0; i < n; ++i) lanes.append(static_cast<int>(i % kLanes));
  RunOn(lanes, [&](qsizetype i) { Timed(work, i); });
  return lanes;
}

void CallLanes::Run(qsizetype n, const std::function<void(qsizetype)>& work) {
  QList<int> lanes;
  for (qsizetype i = 0; i < n; ++i) lanes.append(static_cast<int>(i % kLanes));
  RunOn(lanes, work);
}

}  // namespace lx::platform

/*
 * Runs numbered items on lanes when the folder lies on a network share, else in order on the
 * calling thread; the constructor settles which.
 */
#include "platform/FileWork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>

#include "platform/Parts.h"

namespace lx::platform {

FileWork::FileWork(const QString& nativeFolder) {
  if (OnNetworkFolder(nativeFolder)) lanes_ = std::make_unique<CallLanes>();
}

void FileWork::Run(qsizetype n, const std::function<void(qsizetype)>& work) {
  if (lanes_) {
    lanes_->Run(n, work);
    return;
  }
  for (qsizetype i = 0; i < n; ++i) work(i);
}

void FileWork::RunTelling(qsizetype n, const std::function<void(qsizetype)>& work, int everyMs,
                          const std::function<void(qsizetype)>& tell) {
  if (!lanes_) {
    for (qsizetype i = 0; i < n; ++i) {
      tell(i);
      work(i);
    }
    return;
  }
  if (n <= 0) return;
  tell(0);
  std::atomic<qsizetype> next{0};
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  QList<int> lanes(std::min<qsizetype>(n, CallLanes::kLanes));
  std::iota(lanes.begin(), lanes.end(), 0);
  lanes_->RunOnLater(
      lanes, [&](qsizetype) { for (qsizetype i = next++; i < n; i = next++) work(i); },
      [&] {
        // Notifying under the mutex keeps the waiting caller from returning, and so destroying
        // `mutex` and `ended` on its stack, before notify_all is done.
        std::lock_guard<std::mutex> hold(mutex);
        finished = true;
        ended.notify_all();
      });
  std::unique_lock<std::mutex> hold(mutex);
  while (!ended.wait_for(hold, std::chrono::milliseconds(everyMs), [&] { return finished; })) {
    hold.unlock();
    // Each lane takes one number past the end as it stops: two items on two lanes leave `next` at
    // 4, and tell gets 1.
    tell(std::min(next.load(), n - 1));
    hold.lock();
  }
}

}  // namespace lx::platform

#pragma once
// Calls made side by side. On a network share every file-system call is a round trip, and the share answers
// calls in parallel: a commit that takes six lock files one after another waits six round trips, taken side
// by side it waits one. CallLanes is a small fixed set of threads, the lanes, each running one call at a time.
//
// A call given to lane k always runs on the thread of lane k, so what a thread keeps for itself (the private
// files its lock files link, the folders MapPath resolved) stays with the lane from one commit to the next,
// and a lock taken on a lane is let go on the same lane. The lanes start when first used and end with the
// object; its owner (the program's session) keeps it for the program's life.
//
// On local disk a call takes microseconds, less than handing it to another thread and waking that one: there
// Spread runs the calls one after another on the calling thread. It times the calls it runs and goes side by
// side while they take longer than kSideBySideFrom on average (a share), one after another again when they
// are quick.
#include <QList>

#include <atomic>
#include <functional>
#include <memory>

namespace lx::platform {

class CallLanes {
 public:
  static constexpr int kLanes = 48;
  CallLanes();
  ~CallLanes();
  CallLanes(const CallLanes&) = delete;
  CallLanes& operator=(const CallLanes&) = delete;

  // Below a fast school network's round trip (0.2 ms), far above a local disk's call (microseconds).
  static constexpr qint64 kSideBySideFromNs = 150 * 1000;
  // Runs work(i) for every i below n, call i on lane i % kLanes, and returns when all have run. A lane runs
  // its calls in turn, so more than kLanes calls take more than one round.
  void Run(qsizetype n, const std::function<void(qsizetype)>& work);
  // Runs work(i) for every i below n, side by side (as Run) when calls are slow, else one after another on
  // the calling thread; returns the lane each call ran on (-1: the calling thread).
  QList<int> Spread(qsizetype n, const std::function<void(qsizetype)>& work);
  // True on the thread of a lane (of any CallLanes object).
  static bool OnLane();
  // True when Spread runs calls side by side now (they are slow).
  bool sideBySide() const;
  // The mean time of the calls Spread ran lately (weighted to the latest), in nanoseconds.
  qint64 callNs() const { return callNs_.load(std::memory_order_relaxed); }
  // Runs work(i) for every i below lanes.size() on lane lanes[i]; a negative lane is the calling thread (its
  // calls run while the lanes run theirs).
  void RunOn(const QList<int>& lanes, const std::function<void(qsizetype)>& work);
  // As RunOn, but returns at once: work(i) runs on lane lanes[i] (none may be negative) and `then` on the
  // thread of the call that finished last (at once when there is none). The object ends only after every
  // such run and its `then` have finished.
  void RunOnLater(const QList<int>& lanes, std::function<void(qsizetype)> work, std::function<void()> then);

 private:
  struct Lane;
  void Timed(const std::function<void(qsizetype)>& work, qsizetype i);
  std::unique_ptr<Lane[]> lanes_;
  struct Running;
  std::unique_ptr<Running> running_;   // the runs of RunOnLater not finished yet
  std::atomic<qint64> callNs_{0};  // the calls' mean time, weighted to the latest
  int pid_;                        // the process the lanes run in (a child made by fork() runs calls itself)
};

}  // namespace lx::platform

#pragma once
// Work over many files of one folder tree, a long job's reads and writes: side by side on lanes of its own
// where the tree lies on a network share (Parts.h OnNetworkFolder), where each file's calls are round trips
// the share answers in parallel; one after another on the calling thread on local disk, where a call takes
// microseconds. The work given must be safe to run on other threads (no window, no shared writes but to its
// own item).
#include <QString>

#include <functional>
#include <memory>

#include "platform/CallLanes.h"

namespace lx::platform {

class FileWork {
 public:
  explicit FileWork(const QString& nativeFolder);
  bool sideBySide() const { return lanes_ != nullptr; }
  // Runs work(i) for every i below n and returns when all have run.
  void Run(qsizetype n, const std::function<void(qsizetype)>& work);
  // The same, telling the caller how far it has come by tell(i), i the first item not begun yet, on the
  // calling thread: one after another before every work(i); side by side at the start and then every
  // `everyMs` milliseconds while the lanes work, each lane taking the next item not taken yet (a lane whose
  // items were quick takes more of them).
  void RunTelling(qsizetype n, const std::function<void(qsizetype)>& work, int everyMs,
                  const std::function<void(qsizetype)>& tell);

 private:
  std::unique_ptr<CallLanes> lanes_;
};

}  // namespace lx::platform

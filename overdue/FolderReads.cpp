/*
 * Shares queued reads among lanes that each run Serve(), with one mutex guarding the folder list
 * and both running counts. A lane ends only when nothing waits or runs, so first reads should be
 * queued before Start().
 */
#include "overdue/FolderReads.h"

namespace lx::overdue {

void FolderReads::Add(const QString& folder, std::function<void()> read) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    qsizetype f = 0;
    while (f < folders_.size() && folders_[f].name != folder) ++f;
    if (f == folders_.size()) folders_.append(Folder{folder, {}, 0});
    folders_[f].waiting.push_back(std::move(read));
  }
  changed_.notify_one();
}

void FolderReads::Start(platform::FileWork& work) {
  runner_ = std::thread([this, &work] { work.Run(kLanes, [this](qsizetype) { Serve(); }); });
}

void FolderReads::Finish() {
  if (runner_.joinable()) runner_.join();
}

void FolderReads::Serve() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    qsizetype pick = -1;
    for (qsizetype f = 0; f < folders_.size(); ++f) {
      const Folder& folder = folders_[f];
      if (!folder.waiting.empty() && (pick < 0 || folder.running < folders_[pick].running)) pick = f;
    }
    if (pick >= 0) {
      Folder& folder = folders_[pick];
      std::function<void()> read = std::move(folder.waiting.front());
      folder.waiting.pop_front();
      ++folder.running;
      ++running_;
      // Released during the read, which may itself call Add().
      hold.unlock();
      read();
      hold.lock();
      // Indexed afresh: an Add() meanwhile may have moved the list's elements, but folders are
      // never removed, so `pick` still fits.
      --folders_[pick].running;
      --running_;
      // Wakes all lanes, so that idle ones see the last read end.
      changed_.notify_all();
      continue;
    }
    // Nothing waits and nothing runs that could queue more: every read has run.
    if (running_ == 0) return;
    changed_.wait(hold);
  }
}

}  // namespace lx::overdue

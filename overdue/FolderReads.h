#pragma once
// Reads of many small files on a share, side by side on a few lanes, where one read may give rise to more (a
// lending file names the users and copy groups of its records): those go to the lanes as soon as they are
// known, while the first reads go on.
//
// A share's client may look names that are new to it up one at a time in each folder (a Linux FUSE client
// whose server does not offer parallel directory calls does): the looks of one folder then follow one
// another, while the other calls of a read (open, read, close) and the looks in other folders go side by
// side. So a lane takes its next read from the folder that the fewest lanes are reading in just then. A file
// server answers some dozens of calls in flight: 10 lanes left the scan of 2,000 pupils waiting on its own
// lanes (2.1 s at 1 ms a call), 32 halve it, more gain little.
#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/FileWork.h"

namespace lx::overdue {

class FolderReads {
 public:
  static constexpr int kLanes = 32;
  FolderReads() = default;
  ~FolderReads() { Finish(); }
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  // Queues `read` under `folder`, a name for the folder its files lie in; also from a read while it runs.
  void Add(const QString& folder, std::function<void()> read);
  // Starts running the reads queued, and those they queue, on lanes of `work` (sideBySide(); it must outlive
  // the reads) and returns at once.
  void Start(platform::FileWork& work);
  // Returns when every read has run.
  void Finish();

 private:
  struct Folder {
    QString name;
    std::deque<std::function<void()>> waiting;
    int running = 0;
  };
  void Serve();
  std::mutex mutex_;
  std::condition_variable changed_;
  QList<Folder> folders_;  // in the order their first reads came
  int running_ = 0;
  std::thread runner_;  // waits for the lanes while the reads run
};

}  // namespace lx::overdue

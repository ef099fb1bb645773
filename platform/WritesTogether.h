#pragma once
// Writes of a commit made side by side. On a share each write is a round trip, and a commit's line writes
// some files that wait on none of one another (a loan's history lines, its statistics, the borrower's
// summary): one after another they cost a round trip each.
//
// While a WritesTogether lives on a thread where calls go side by side, a write through DataFile (WriteAt,
// AppendToDataFile, AppendToDataFiles) to a file this thread opened ahead (FilesAhead.h) under one of its
// suite paths is held back: what was read ahead of the file follows it as it follows a write made, and the
// writer goes on as if the write were made. Finish makes the writes held back side by side on the lanes,
// each file's in the order they were made, and says which files a write failed to. Whatever would meet the
// file without them makes its writes first, on the calling thread: a read not answered from what was read
// ahead, its size, another descriptor of it, and the close or take-out of the files opened ahead (which come
// before any lock is let go), so no write outlives the lock it was made under. A lock found lost drops the
// writes held under it instead (DropHeldWrites).
//
// One made on a thread that has one already holds its own files' writes (the other's go on being held by
// that one) until its Finish, which makes them alone. Where calls are quick (local disk), or on a lane, it holds
// nothing back: every write is made at once, in its order.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace lx::platform {

class CallLanes;

class WritesTogether {
 public:
  // `lanes` may be null (nothing is held back).
  WritesTogether(CallLanes* lanes, const QStringList& suitePaths);
  ~WritesTogether();
  WritesTogether(const WritesTogether&) = delete;
  WritesTogether& operator=(const WritesTogether&) = delete;

  // Makes the writes held back side by side and returns the suite paths of the files a write failed to
  // (those made earlier, before a read or a close, too, and those dropped), each once; *dropped (when given)
  // gets those of them whose writes were dropped for a lock found lost (DropHeldWrites), which the writer
  // makes anew under the lock taken again. The writes pass the write check first (WriteGuard.h), as one made
  // now would: when it refuses, none is made and they all fail. Writes after it go at once.
  QStringList Finish(QStringList* dropped = nullptr);

  struct Held;

 private:
  std::unique_ptr<Held> held_;
};

// For DataFile: holds back a write of `bytes` at `offset` (negative: an append) to the file this thread
// opened ahead as `fd`, when a WritesTogether of this thread holds that file's writes; false when it does
// not (the caller writes it).
bool HoldWrite(int fd, qint64 offset, const QByteArray& bytes);
// Makes the writes held back to the file opened ahead as `fd` (negative: to every file), on this thread.
void MakeHeldWrites(int fd);
// Drops the writes this thread holds back to files opened ahead under one of `locks`, or under a lock not
// told (FilesAhead.h, AheadFile::underLock): another terminal took the lock over, so they are never made (the
// file is the new holder's now). Each WritesTogether's Finish names their files among those not written.
// Returns their suite paths, each once.
QStringList DropHeldWrites(const QStringList& locks);

}  // namespace lx::platform

#pragma once
// Files a commit opens ahead, side by side. A commit that works a few files under its locks opened, read,
// wrote and closed each one after the other: on a share an open and a close are round trips of their own.
// With every lock held, the commit opens the files it will use at once on its lanes (CallLanes.h); the
// DataFile opens of its thread that name one of them (the same suite path and open flags) get the open
// descriptor, and their closes leave it open. CloseFilesAhead closes them all side by side; a commit calls it
// before it lets go of a lock, so no descriptor outlives the lock it was opened under (another terminal may
// replace the file after that). Writes go to the file itself, when and in the order the commit makes them
// (but for those a WritesTogether holds back to go side by side, WritesTogether.h): what a commit cut off
// leaves on disk is what it left before.
//
// Where calls go side by side (a share), each file is read with its open, on the same lane, in the ranges
// the commit will read of it (AheadFile::reads): the commit's reads through a DataFile on the descriptor
// opened ahead are then answered from those bytes when they lie inside them, with no round trip. The bytes
// are read while the commit holds its locks, so they are the file as it is under them; every write through
// that descriptor (DataFile::WriteAt) is made in them too, so a later read sees it. They go with the file:
// when it is closed ahead, taken out, forgotten (replaced) or opened for writing by another descriptor of
// this thread. A writer that writes such a file by its native path (QFile) is not seen: a commit's writers
// of the files it opens ahead write through DataFile.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace lx::platform {

class CallLanes;

// A file opened by a writer that does not open through DataFile is only looked up ahead (its path as spelt):
// the share's client then knows its name, and the writer's own open costs one round trip.
inline constexpr int kLookUpOnly = -1;

// A range of a file the commit will read.
struct AheadRange {
  qint64 offset = 0;
  qsizetype size = 0;
};

struct AheadFile {
  QString suitePath;
  int flags = 0;  // open(2) flags: O_RDONLY, O_RDWR or O_WRONLY | O_APPEND; or kLookUpOnly
  QList<AheadRange> reads{};  // read with the open where calls go side by side
  // Opened ahead only where calls go side by side: a file the commit only reads (on local disk its reader's
  // own open and close cost no more than a copy of the descriptor and its close).
  bool onlySideBySide = false;
  // The lock the commit reads and writes the file under (FilesAheadPlan), empty when not told.
  QString underLock{};
  // A file only read, and at every scan (the entry slots, a place's records, a folder's lending summaries):
  // where calls go side by side its descriptor is kept from one scan to the next (TakeOutFilesAhead), and
  // the next read through it goes beside the look at its name, which tells that the name still names that
  // file (else it is opened anew). A share's client then asks for the read alone, where a new open waited
  // for the name, the open and the read one after another. A descriptor no scan used for five seconds is
  // closed (a server may refuse another PC's replacement of a file some client holds open).
  bool keepOpen = false;
  // Above 0: a file its writer makes when it is missing, holding this many zero bytes, which say to every
  // reader what a missing file says (the number index). Found missing where a plan opens it under its lock
  // (FilesAheadPlan), it is made there (put in place whole, CreateAbsentFileExclusive, after what writers that
  // are gone left in its folder is cleaned) and opened, beside the takes of the later locks: the commit's write
  // then finds it open.
  qint64 madeWhenMissing = 0;
  // A file the commit writes and the next scans read (the lending file): where calls go side by side, each
  // write to it through the descriptor opened ahead is followed, once answered, by a look at the file
  // (fstat) on a lane, beside the commit's later calls; its close waits for that look. A share's client
  // takes the attributes of a file it wrote for stale and fetches them again before its next read of it, a
  // round trip of its own: looked at here, they are fresh for a scan that follows within the time the client
  // keeps them.
  bool lookAfterWrite = false;
};

// Opens `files` for this thread, side by side on `lanes` (CallLanes::Spread: one after another where calls
// are quick), reading their ranges with the opens where calls go side by side; a file that cannot be opened
// is left to the usual open. Files opened ahead before stay (a range asked of one of them again is not read).
// Side by side, a file to be read is looked at (stat) beside its open and read once both are answered: a
// share's client fetches the attributes of a file this terminal wrote again before it reads it, a round trip
// of its own after the open.
void OpenFilesAhead(CallLanes& lanes, const QList<AheadFile>& files);
// The files of a commit opened ahead as its locks are taken, each once the lock it is read and written under
// is held: on a share the takes of one folder's locks wait for one another, and the opens and reads of the
// first locks' files go beside the takes of the later ones. Made on the commit's thread (the files this
// thread has opened ahead already are left out); OpenUnder runs on the lane that took the lock (its further files on
// lanes of their own, SpreadOver), each lock on one lane only; Keep, on the commit's thread, puts the files opened into its table of files opened ahead.
// What is not kept is closed when the plan ends (its locks were not all taken).
class FilesAheadPlan {
 public:
  FilesAheadPlan(const QList<AheadFile>& files, bool sideBySide);
  ~FilesAheadPlan();
  FilesAheadPlan(const FilesAheadPlan&) = delete;
  FilesAheadPlan& operator=(const FilesAheadPlan&) = delete;
  // The files of one lock after its first are opened on lanes of `lanes` from `firstFreeLane` on (one lane a
  // file, while there are lanes), beside the first on the thread that took the lock: a lock with two files
  // (the counter's statistics) waited for one open and read after the other; a file to be read is looked at
  // beside its open on a lane of its own too (as OpenFilesAhead does). The lanes from `firstFreeLane` must be
  // ones that take none of the locks (they wait for no other lane). When there is a lane for every file and
  // every look, the files are opened behind the takes: each file's name is looked at on its lane at once,
  // while the locks are taken (a share's client that forgot it then asks for the file alone under the lock),
  // OpenUnder starts the opens and returns, the takes end without waiting for them, and the commit's use of a
  // file (its open through DataFile, BorrowFileAhead) waits until that file is opened and read; the close of
  // the files ahead waits for them all. So the commit's first writes go while the files of its last lock are
  // still being opened.
  void SpreadOver(CallLanes& lanes, int firstFreeLane);
  // Opens, and reads ahead, the planned files under `lock`: on the calling thread, and those given a lane of
  // their own on it, side by side (behind the takes: on their lanes, while the caller goes on).
  void OpenUnder(const QString& lock);
  void Keep();

 private:
  struct Planned;
  void OpenBehind(const QString& lock);
  std::unique_ptr<QList<Planned>> planned_;
  CallLanes* lanes_ = nullptr;
  bool behind_ = false;
};

// Runs write(i, fd) side by side on `lanes` for each file of `suitePaths` this thread opened ahead with `flags`
// (the descriptor opened ahead; what was read ahead of it is dropped after): per file 1 written, 0 failed, -1
// not opened ahead (written by the caller's own way).
QList<int> WriteFilesAhead(CallLanes& lanes, const QStringList& suitePaths, int flags,
                           const std::function<bool(qsizetype, int)>& write);
// Closes every file this thread opened ahead, side by side on `lanes` when given. False when a close
// reported an error.
bool CloseFilesAhead(CallLanes* lanes);
// Takes every file this thread opened ahead out of its table and gives their descriptors to the caller to
// close (a commit that lets go of its locks after the closes, on other threads); the next opens meet the
// files anew. A file a DataFile still has open stays with it, as with CloseFilesAhead. A file to keep open
// (AheadFile::keepOpen) is kept for the next scan instead, a dozen at most in the process (the one kept
// longest then goes with the descriptors given), each closed once no scan used it for five seconds.
QList<int> TakeOutFilesAhead();
// The descriptor of a file opened ahead by this thread under `suitePath` with `flags` (O_CREAT and O_CLOEXEC
// aside), -1 when none; *native gets its native path. The borrower gives it back with ReturnFileAhead (it
// stays open when the files ahead are closed meanwhile, until it is given back).
int BorrowFileAhead(const QString& suitePath, int flags, QString* native);
void ReturnFileAhead(int fd);
// The file this thread opened ahead as `fd` borrowed again by its descriptor: its suite path (empty, nothing
// borrowed, when `fd` is none of them); *underLock (when given) gets the lock it was opened under (empty when
// not told). Given back by ReturnFileAhead.
QString KeepFileAhead(int fd, QString* underLock = nullptr);
// A file replaced by one renamed over it (WriteFileAtomic): a descriptor opened ahead on it, or kept open, is
// closed, so the next open meets the new file.
void ForgetFileAhead(const QString& nativePath);

// A read of `size` bytes at `offset` of the file opened ahead as `fd` by this thread, answered from what was
// read of it ahead: true when the range lies inside those bytes, or they reach the end of the file (`out` is
// then shorter, as a read at the end is); false when the file itself must be read.
bool ReadFileAhead(int fd, qint64 offset, qsizetype size, QByteArray& out);
// `bytes` written at `offset` of the file opened ahead as `fd`: what was read of it ahead follows.
void WroteFileAhead(int fd, qint64 offset, const QByteArray& bytes);
// What was read ahead of the file opened ahead as `fd` is no longer the file (it was written in a way
// WroteFileAhead cannot follow, an append or another descriptor): its reads go to the file again.
void DropReadAhead(int fd);
// A file opened for writing by a descriptor of its own (`suitePath`, `nativePath`): what was read ahead of it
// is dropped.
void DropReadAheadOf(const QString& suitePath, const QString& nativePath);

}  // namespace lx::platform

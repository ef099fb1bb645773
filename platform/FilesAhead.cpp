#include "platform/FilesAhead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QHash>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/CallLanes.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/FolderPlaces.h"
#include "platform/NamesKeptKnown.h"
#include "platform/Paths.h"
#include "platform/WriteOpen.h"
#include "platform/WriterFiles.h"
#include "platform/WritesTogether.h"

namespace lx::platform {

// Bytes of a file read ahead, from `offset`.
struct AheadSpan {
  qint64 offset = 0;
  QByteArray bytes;
  bool toEnd = false;  // the file ends where the bytes end
};

struct PendingOpen;

struct AheadOpened {
  QString suitePath;
  int flags = 0;
  QString native;
  int fd = -1;
  QString underLock{};        // AheadFile::underLock
  int borrowers = 0;          // DataFile objects that have it open now
  QList<AheadRange> reads{};  // to read with the open
  QList<AheadSpan> spans{};   // read ahead
  // Still being opened and read on a lane (FilesAheadPlan): fd, native and spans are those of `pending` once
  // it is done.
  std::shared_ptr<PendingOpen> pending{};
  // Kept from one scan to the next (AheadFile::keepOpen): the file the descriptor has open, once known
  // (`identified`); `kept` is a descriptor kept from the last scan, offered to this open.
  bool keepOpen = false;
  qint64 madeWhenMissing = 0;  // AheadFile::madeWhenMissing
  bool identified = false;
  dev_t dev = 0;
  ino_t ino = 0;
  int kept = -1;
  // What the look beside the open found the name to name (a file kept open is read through its
  // descriptor only while its name names it).
  bool looked = false;
  dev_t lookedDev = 0;
  ino_t lookedIno = 0;
  // AheadFile::lookAfterWrite, with the lanes the looks go on (none: where calls are quick) and the last
  // look started, done once `lookedAfterWrite` is set.
  bool lookAfterWrite = false;
  CallLanes* lanes = nullptr;
  std::shared_ptr<std::atomic<bool>> lookedAfterWrite{};
};

// A file opened and read on a lane while the commit goes on.
struct PendingOpen {
  AheadOpened file;
  std::atomic<bool> done{false};
};

namespace {

constexpr int kFlagsCompared = O_ACCMODE | O_APPEND;

// Ranges this near each other are read as one, up to kSpanMost bytes: a read costs a round trip, a few KB
// more in it next to nothing.
constexpr qint64 kSpanGap = 16 * 1024;
constexpr qint64 kSpanMost = 128 * 1024;

QList<AheadRange> SpansOf(QList<AheadRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const AheadRange& a, const AheadRange& b) { return a.offset < b.offset; });
  QList<AheadRange> spans;
  for (const AheadRange& r : ranges) {
    if (r.offset < 0 || r.size <= 0) continue;
    if (!spans.isEmpty()) {
      AheadRange& last = spans.last();
      const qint64 end = std::max(last.offset + last.size, r.offset + r.size);
      if (r.offset <= last.offset + last.size + kSpanGap && end - last.offset <= kSpanMost) {
        last.size = static_cast<qsizetype>(end - last.offset);
        continue;
      }
    }
    spans.append(r);
  }
  return spans;
}

// Reads a span of the open file; a read of nothing is its end. False on a read error.
bool ReadSpan(int fd, const AheadRange& r, AheadSpan& out) {
  out.offset = r.offset;
  out.bytes.resize(r.size);
  qsizetype got = 0;
  while (got < r.size) {
    const ssize_t n = ::pread(fd, out.bytes.data() + got, static_cast<size_t>(r.size - got), r.offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      out.toEnd = true;
      break;
    }
    got += n;
  }
  out.bytes.truncate(got);
  return true;
}

// The spans of the ranges asked, read on the lane that opened the file; none when one cannot be read.
void ReadAhead(AheadOpened& o) {
  for (const AheadRange& r : SpansOf(o.reads)) {
    AheadSpan span;
    if (!ReadSpan(o.fd, r, span)) {
      o.spans.clear();
      return;
    }
    o.spans.append(span);
  }
}

QList<AheadOpened>& Table() {
  thread_local QList<AheadOpened> opened;
  return opened;
}

// The files the scans keep open between them (AheadFile::keepOpen), the latest last: a book scan reads the
// entry file and three files of the place, a card scan a lending summary. A share's server may refuse another
// PC's replacement or removal of a file while a client holds it open, so a descriptor is kept only while
// scans follow one another: one unused for kKeptIdle is closed by a thread of the process's own (a counter
// between two pupils keeps its descriptors; one left alone lets go of them).
constexpr qsizetype kKeptMost = 12;
constexpr auto kKeptIdle = std::chrono::seconds(5);

struct KeptFile {
  QString suitePath;
  QString native;
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  std::chrono::steady_clock::time_point until{};  // closed then, unless a scan takes it before
};

class KeptFiles {
 public:
  static KeptFiles& Process() {
    static KeptFiles kept;
    return kept;
  }
  ~KeptFiles() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    // A child made by fork() has none of its parent's threads: the closer's object is left as it is.
    if (pid_ != ::getpid()) {
      (void)closer_.release();
      return;
    }
    if (closer_) closer_->join();
    for (const KeptFile& k : files_) ::close(k.fd);
  }
  // Takes the descriptor kept for `suitePath` out of the kept ones; false when there is none.
  bool Take(const QString& suitePath, KeptFile& out) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (pid_ != ::getpid()) return false;  // a child made by fork(): its parent's
    for (qsizetype i = 0; i < files_.size(); ++i) {
      if (files_[i].suitePath != suitePath) continue;
      out = files_[i];
      files_.removeAt(i);
      return true;
    }
    return false;
  }
  // Keeps `k` for the next scan; the descriptors that go to make room are returned to be closed.
  QList<int> Keep(KeptFile k) {
    QList<int> out;
    std::lock_guard<std::mutex> hold(mutex_);
    if (pid_ != ::getpid() || ending_) return {k.fd};
    for (qsizetype i = files_.size() - 1; i >= 0; --i)
      if (files_[i].suitePath == k.suitePath) {
        out.append(files_[i].fd);
        files_.removeAt(i);
      }
    k.until = std::chrono::steady_clock::now() + kKeptIdle;
    files_.append(std::move(k));
    while (files_.size() > kKeptMost) {
      out.append(files_.front().fd);
      files_.removeFirst();
    }
    if (!closer_) closer_ = std::make_unique<std::thread>([this] { CloseIdle(); });
    wake_.notify_all();
    return out;
  }
  // The descriptors kept for `native`, taken out to be closed.
  QList<int> Forget(const QString& native) {
    QList<int> out;
    std::lock_guard<std::mutex> hold(mutex_);
    for (qsizetype i = files_.size() - 1; i >= 0; --i)
      if (files_[i].native == native) {
        out.append(files_[i].fd);
        files_.removeAt(i);
      }
    return out;
  }

 private:
  KeptFiles() = default;
  void CloseIdle() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!ending_) {
      auto next = std::chrono::steady_clock::time_point::max();
      for (const KeptFile& k : files_) next = std::min(next, k.until);
      if (next == std::chrono::steady_clock::time_point::max()) wake_.wait(hold);
      else wake_.wait_until(hold, next);
      const auto now = std::chrono::steady_clock::now();
      QList<int> idle;
      for (qsizetype i = files_.size() - 1; i >= 0; --i)
        if (files_[i].until <= now) {
          idle.append(files_[i].fd);
          files_.removeAt(i);
        }
      // Closed outside the table's lock: on a share a close is a round trip.
      hold.unlock();
      for (const int fd : idle) ::close(fd);
      hold.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  QList<KeptFile> files_;
  bool ending_ = false;
  std::unique_ptr<std::thread> closer_;
  const pid_t pid_ = ::getpid();
};

// Offers `o` the descriptor kept for its file, taken out of the kept ones.
void OfferKept(AheadOpened& o) {
  KeptFile k;
  if (!KeptFiles::Process().Take(o.suitePath, k)) return;
  o.kept = k.fd;
  o.native = k.native;
  o.dev = k.dev;
  o.ino = k.ino;
}

// Keeps the descriptor of `o` for the next scan; what goes to make room is returned to be closed.
QList<int> KeepOpen(const AheadOpened& o) {
  return KeptFiles::Process().Keep({o.suitePath, o.native, o.fd, o.dev, o.ino});
}

// Waits for a file still being opened ahead and takes what its lane found.
void Settle(AheadOpened& o) {
  if (!o.pending) return;
  o.pending->done.wait(false);
  const AheadOpened& found = o.pending->file;
  o.fd = found.fd;
  o.native = found.native;
  o.spans = found.spans;
  o.pending.reset();
}

// Every file of the table opened: those that could not be are left out.
QList<AheadOpened>& SettledTable() {
  QList<AheadOpened>& table = Table();
  for (qsizetype i = table.size() - 1; i >= 0; --i) {
    Settle(table[i]);
    if (table[i].fd < 0) table.removeAt(i);
  }
  return table;
}

// Files closed ahead while a DataFile still had them open: the last one to close it closes the descriptor.
QList<AheadOpened>& Lent() {
  thread_local QList<AheadOpened> lent;
  return lent;
}

// Takes out of the table the entries `leave` picks, keeping them for their borrowers; the rest are returned.
QList<AheadOpened> TakeOut(const std::function<bool(const AheadOpened&)>& leave) {
  QList<AheadOpened> closed;
  QList<AheadOpened>& table = SettledTable();
  for (qsizetype i = table.size() - 1; i >= 0; --i) {
    if (!leave(table[i])) continue;
    if (table[i].lookedAfterWrite) table[i].lookedAfterWrite->wait(false);  // no look outlives its descriptor
    // What was read ahead is not served once the file is out of the table (its locks may go next).
    table[i].spans.clear();
    if (table[i].borrowers > 0) Lent().append(table[i]);
    else closed.append(table[i]);
    table.removeAt(i);
  }
  return closed;
}

// Looks at the file written through `o` on the lane kept for these looks, while the commit goes on; a lane
// runs its calls in turn, so the last look started is the last to end.
void LookAfterWrite(AheadOpened& o) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  o.lookedAfterWrite = done;
  const int fd = o.fd;
  o.lanes->RunOnLater(
      {CallLanes::kLanes - 1},
      [fd](qsizetype) {
        struct stat st {};
        (void)::fstat(fd, &st);
      },
      [done] {
        done->store(true);
        done->notify_all();
      });
}

AheadOpened* TableEntry(int fd) {
  if (fd < 0) return nullptr;
  for (AheadOpened& o : Table())
    if (o.fd == fd) return &o;
  return nullptr;
}

}  // namespace

namespace {

// The files of `files` to open ahead, one entry each (the files this thread opened ahead already left out).
QList<AheadOpened> Wanted(const QList<AheadFile>& files, bool sideBySide, QStringList* locks = nullptr) {
  QList<AheadOpened> wanted;
  for (const AheadFile& f : files) {
    if ((f.flags == kLookUpOnly || f.onlySideBySide) && !sideBySide) continue;
    const int flags = f.flags == kLookUpOnly ? kLookUpOnly : f.flags & kFlagsCompared;
    bool known = false;
    for (const AheadOpened& o : Table()) known = known || (o.suitePath == f.suitePath && o.flags == flags);
    for (AheadOpened& o : wanted) {
      if (known || o.suitePath != f.suitePath || o.flags != flags) continue;
      known = true;
      if (sideBySide) o.reads << f.reads;
      o.lookAfterWrite = o.lookAfterWrite || (f.lookAfterWrite && sideBySide);
    }
    if (!known && !f.suitePath.isEmpty()) {
      AheadOpened o;
      o.suitePath = f.suitePath;
      o.flags = flags;
      o.underLock = f.underLock;
      o.keepOpen = f.keepOpen && sideBySide && flags == O_RDONLY;
      if ((flags & O_ACCMODE) == O_RDWR && !f.underLock.isEmpty()) o.madeWhenMissing = f.madeWhenMissing;
      o.lookAfterWrite = f.lookAfterWrite && sideBySide;  // only a write starts a look
      if (sideBySide && flags != kLookUpOnly) o.reads = f.reads;
      wanted.append(o);
      if (locks) locks->append(f.underLock);
    }
  }
  return wanted;
}

// Reads `o` through the descriptor kept for it, beside the look at its name (`look` waits for it): true when
// the name still names the file the descriptor has open. Otherwise the descriptor is closed and nothing of it
// is kept. The bytes the client holds of the file are let go first, so the read asks the share, as a read
// after a new open would.
bool ReadKept(AheadOpened& o, const std::function<void()>& look) {
  o.fd = o.kept;
  o.kept = -1;
  (void)::posix_fadvise(o.fd, 0, 0, POSIX_FADV_DONTNEED);
  if (!o.reads.isEmpty()) ReadAhead(o);
  look();
  if (o.looked && o.lookedDev == o.dev && o.lookedIno == o.ino) {
    o.identified = true;
    return true;
  }
  ::close(o.fd);
  o.fd = -1;
  o.spans.clear();
  return false;
}

// The file a descriptor to keep open has open, as the client knows it (no round trip).
void Identify(AheadOpened& o) {
  struct statx sx {};
  if (::statx(o.fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &sx) != 0) return;
  o.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  o.ino = static_cast<ino_t>(sx.stx_ino);
  o.identified = true;
}

// Opens one file ahead (or looks it up), and reads its ranges (after `beforeRead`, when given).
void OpenAhead(AheadOpened& o, const std::function<void()>& beforeRead = {}) {
  if (o.flags != kLookUpOnly) {
    if (o.kept >= 0 && beforeRead && ReadKept(o, beforeRead)) return;
    // A write never follows a link in the file's place (WriteOpen.h), opened ahead or not.
    const int noFollow = NoFollowForWrites(o.flags) & O_NOFOLLOW;
    o.fd = OpenDataFile(o.suitePath, o.flags | noFollow, &o.native);
    if (o.fd < 0 && errno == ENOENT && o.madeWhenMissing > 0 && !o.native.isEmpty()) {
      // What a writer killed while it made a file in the folder left there goes first, as its writer does.
      (void)CleanDeadWriterFiles(o.native.left(o.native.lastIndexOf(QLatin1Char('/'))));
      if (CreateAbsentFileExclusive(o.native, QByteArray(o.madeWhenMissing, '\0')) >= 0)
        o.fd = OpenDataFile(o.suitePath, o.flags | noFollow, &o.native);
    }
    if (beforeRead) beforeRead();
    if (o.fd >= 0 && !o.reads.isEmpty()) ReadAhead(o);
    if (o.fd >= 0 && o.keepOpen) Identify(o);
    return;
  }
  struct stat st {};
  (void)::stat(QFile::encodeName(SpeltPath(o.suitePath)).constData(), &st);
}

// On a share a file this terminal wrote has its attributes fetched again before it is read (the read waits a
// round trip for them): looked at beside its open, on a lane of its own, the read goes once both are
// answered. A look after a lock is taken sees the file as it is under the lock.
void Look(AheadOpened& o) {
  struct stat st {};
  o.looked = StatInPlace(QFile::encodeName(SpeltPath(o.suitePath)), &st) == 0;
  o.lookedDev = st.st_dev;
  o.lookedIno = st.st_ino;
}

// Files opened (and read) with a look beside each one to be read: call j below files.size() opens files[j],
// its read waiting for its look when it has one; the calls after are the looks, which wait for nothing.
class OpenLooks {
 public:
  // `looksOn`: per file, the lane of its look (negative: none); the looks' lanes are appended to `on`.
  OpenLooks(QList<AheadOpened*> files, const QList<int>& looksOn, QList<int>& on)
      : files_(std::move(files)),
        hasLook_(files_.size(), false),
        looked_(new std::atomic<bool>[static_cast<size_t>(files_.size())]()) {
    for (qsizetype k = 0; k < files_.size(); ++k)
      if (looksOn[k] >= 0) {
        hasLook_[k] = true;
        lookOf_.append(k);
        on.append(looksOn[k]);
      }
  }
  // Each call writes only its own file.
  void Run(qsizetype j) const {
    const qsizetype n = files_.size();
    if (j >= n) {
      const qsizetype k = lookOf_[j - n];
      Look(*files_[k]);
      looked_[k].store(true);
      looked_[k].notify_all();
      return;
    }
    if (!hasLook_[j]) OpenAhead(*files_[j]);
    else OpenAhead(*files_[j], [this, j] { looked_[j].wait(false); });
  }

 private:
  const QList<AheadOpened*> files_;
  QList<bool> hasLook_;
  QList<qsizetype> lookOf_;  // per look, its file
  const std::unique_ptr<std::atomic<bool>[]> looked_;
};

// True when `name` was not looked at ahead within kNamesKeptFor (noted now): a share's client may have
// forgotten it.
bool NameMayBeForgotten(const QByteArray& name) {
  static std::mutex mutex;
  static QHash<QByteArray, std::chrono::steady_clock::time_point> lookedAt;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> hold(mutex);
  if (lookedAt.size() > 4096) lookedAt.clear();
  const auto it = lookedAt.find(name);
  if (it != lookedAt.end() && now - *it < kNamesKeptFor) return false;
  lookedAt.insert(name, now);
  return true;
}

}  // namespace

struct FilesAheadPlan::Planned {
  AheadOpened file;
  QString lock;
  int lane = -1;  // a lane of its own beside the lock's first file (-1: the thread that took the lock)
  int lookLane = -1;  // the lane that looks at a file to be read as it is opened (-1: none)
  std::shared_ptr<PendingOpen> pending{};  // opened behind the takes (FilesAheadPlan::SpreadOver)
};

FilesAheadPlan::FilesAheadPlan(const QList<AheadFile>& files, bool sideBySide) : planned_(new QList<Planned>) {
  QStringList locks;
  const QList<AheadOpened> wanted = Wanted(files, sideBySide, &locks);
  for (qsizetype i = 0; i < wanted.size(); ++i)
    if (wanted[i].flags != kLookUpOnly && !locks[i].isEmpty()) planned_->append(Planned{wanted[i], locks[i]});
  if (sideBySide)
    for (const Planned& p : *planned_) KeepNameKnown(SpeltPath(p.file.suitePath));
  (void)planned_->data();  // detached here: the lanes write into their own elements
}

FilesAheadPlan::~FilesAheadPlan() {
  for (Planned& p : *planned_) {
    if (p.pending) {
      p.pending->done.wait(false);
      if (p.pending->file.fd >= 0) ::close(p.pending->file.fd);
    }
    if (p.file.fd >= 0) ::close(p.file.fd);
  }
}

void FilesAheadPlan::SpreadOver(CallLanes& lanes, int firstFreeLane) {
  lanes_ = &lanes;
  int next = firstFreeLane;
  // With a lane for every file and every look, the files are opened behind the takes.
  qsizetype wanted = planned_->size();
  for (const Planned& p : *planned_) wanted += p.file.reads.isEmpty() ? 0 : 1;
  behind_ = next >= 0 && next + wanted <= CallLanes::kLanes;
  if (behind_) {
    QList<int> on;
    auto names = std::make_shared<QList<QByteArray>>();
    for (Planned& p : *planned_) {
      p.lane = next++;
      QByteArray name = QFile::encodeName(SpeltPath(p.file.suitePath));
      if (!NameMayBeForgotten(name)) continue;
      on.append(p.lane);
      names->append(std::move(name));
    }
    for (Planned& p : *planned_)
      if (!p.file.reads.isEmpty()) p.lookLane = next++;
    // Each file's name is looked at on its lane while the locks are taken: a share's client that forgot
    // it (and its folder) learns them there, and the open under the lock, queued after the look, asks for
    // the file alone.
    if (!on.isEmpty())
      lanes.RunOnLater(on, [names](qsizetype i) { (void)LookAtNameInPlace(names->at(i)); }, [] {});
    return;
  }
  QStringList seen;
  for (Planned& p : *planned_) {
    if (!seen.contains(p.lock)) {
      seen.append(p.lock);  // a lock's first file stays with the thread that took it
      continue;
    }
    if (next >= 0 && next < CallLanes::kLanes) p.lane = next++;
  }
  for (Planned& p : *planned_)
    if (!p.file.reads.isEmpty() && next >= 0 && next < CallLanes::kLanes) p.lookLane = next++;
}

void FilesAheadPlan::OpenUnder(const QString& lock) {
  if (behind_) {
    OpenBehind(lock);
    return;
  }
  Planned* const p = planned_->data();
  QList<qsizetype> under;
  QList<int> on;
  for (qsizetype i = 0; i < planned_->size(); ++i) {
    if (p[i].lock != lock) continue;
    under.append(i);
    on.append(p[i].lane);
  }
  QList<AheadOpened*> opened;
  QList<int> looksOn;
  for (const qsizetype i : under) {
    opened.append(&p[i].file);
    looksOn.append(p[i].lookLane);
  }
  const bool onLanes = std::any_of(on.cbegin(), on.cend(), [](int lane) { return lane >= 0; }) ||
                       std::any_of(looksOn.cbegin(), looksOn.cend(), [](int lane) { return lane >= 0; });
  if (lanes_ && onLanes) {
    const OpenLooks run(opened, looksOn, on);
    lanes_->RunOn(on, [&run](qsizetype j) { run.Run(j); });
    return;
  }
  for (const qsizetype i : under) OpenAhead(p[i].file);
}

void FilesAheadPlan::OpenBehind(const QString& lock) {
  Planned* const p = planned_->data();
  QList<std::shared_ptr<PendingOpen>> opens;
  QList<AheadOpened*> files;
  QList<int> on, looksOn;
  for (qsizetype i = 0; i < planned_->size(); ++i) {
    if (p[i].lock != lock) continue;
    p[i].pending = std::make_shared<PendingOpen>();
    p[i].pending->file = p[i].file;
    opens.append(p[i].pending);
    files.append(&p[i].pending->file);
    on.append(p[i].lane);
    looksOn.append(p[i].lookLane);
  }
  if (opens.isEmpty()) return;
  const auto run = std::make_shared<const OpenLooks>(files, looksOn, on);
  // The lock's files are opened and read while the commit goes on (a borrow of one waits for it, Settle).
  lanes_->RunOnLater(
      on,
      [opens, run](qsizetype j) {
        run->Run(j);
        if (j >= opens.size()) return;
        opens[j]->done.store(true);
        opens[j]->done.notify_all();
      },
      [] {});
}

void FilesAheadPlan::Keep() {
  for (Planned& p : *planned_) {
    if (p.pending) {
      AheadOpened e;
      e.suitePath = p.file.suitePath;
      e.flags = p.file.flags;
      e.underLock = p.lock;
      e.lookAfterWrite = p.file.lookAfterWrite;
      e.lanes = lanes_;
      e.pending = std::move(p.pending);
      Table().append(e);
      continue;
    }
    if (p.file.fd < 0) continue;
    p.file.lanes = lanes_;
    Table().append(p.file);
    p.file.fd = -1;
  }
}

void OpenFilesAhead(CallLanes& lanes, const QList<AheadFile>& files) {
  // A look-up or a read ahead gains only beside other calls: where calls are quick (local disk) there is none.
  const bool sideBySide = lanes.sideBySide();
  QList<AheadOpened> wanted = Wanted(files, sideBySide);
  if (sideBySide)
    for (const AheadOpened& o : wanted) KeepNameKnown(SpeltPath(o.suitePath));
  // Each call writes only its own element.
  AheadOpened* const w = wanted.data();
  QList<AheadOpened*> opened;
  QList<int> opensOn, looksOn;
  int next = static_cast<int>(wanted.size());
  for (qsizetype i = 0; i < wanted.size(); ++i) {
    opened.append(&w[i]);
    opensOn.append(static_cast<int>(i));
    looksOn.append(w[i].reads.isEmpty() ? -1 : next++);
  }
  // Side by side, with a lane for every open and every look, each file to be read is looked at beside its open
  // (a file kept open is read beside it).
  if (sideBySide && next > wanted.size() && next <= CallLanes::kLanes) {
    for (qsizetype i = 0; i < wanted.size(); ++i)
      if (w[i].keepOpen && looksOn[i] >= 0) OfferKept(w[i]);
    const OpenLooks run(opened, looksOn, opensOn);
    lanes.RunOn(opensOn, [&run](qsizetype j) { run.Run(j); });
  } else {
    lanes.Spread(wanted.size(), [&](qsizetype i) { OpenAhead(w[i]); });
  }
  for (AheadOpened& o : wanted)
    if (o.fd >= 0) {
      o.lanes = &lanes;
      Table().append(o);
    }
}

QList<int> WriteFilesAhead(CallLanes& lanes, const QStringList& suitePaths, int flags,
                           const std::function<bool(qsizetype, int)>& write) {
  QList<int> results(suitePaths.size(), -1);
  QList<int> fds(suitePaths.size(), -1);
  QList<qsizetype> ahead;
  for (qsizetype i = 0; i < suitePaths.size(); ++i) {
    fds[i] = BorrowFileAhead(suitePaths[i], flags, nullptr);
    if (fds[i] < 0) continue;
    MakeHeldWrites(fds[i]);  // each file's writes in their order
    ahead.append(i);
  }
  // Each call writes only its own element.
  int* const r = results.data();
  lanes.Spread(ahead.size(), [&](qsizetype k) { r[ahead[k]] = write(ahead[k], fds[ahead[k]]) ? 1 : 0; });
  for (const qsizetype i : ahead) {
    DropReadAhead(fds[i]);
    ReturnFileAhead(fds[i]);
  }
  return results;
}

bool CloseFilesAhead(CallLanes* lanes) {
  const QList<int> fds = TakeOutFilesAhead();
  QList<int> results(fds.size(), 0);
  int* const r = results.data();
  const auto close = [&](qsizetype i) { r[i] = ::close(fds[i]); };
  if (lanes) lanes->Spread(fds.size(), close);
  else
    for (qsizetype i = 0; i < fds.size(); ++i) close(i);
  return !results.contains(-1);
}

QList<int> TakeOutFilesAhead() {
  MakeHeldWrites(-1);  // no write outlives the files' locks
  QList<int> fds;
  if (Table().isEmpty()) return fds;
  for (const AheadOpened& o : TakeOut([](const AheadOpened&) { return true; })) {
    if (o.keepOpen && o.identified) fds << KeepOpen(o);
    else fds.append(o.fd);
  }
  return fds;
}

int BorrowFileAhead(const QString& suitePath, int flags, QString* native) {
  QList<AheadOpened>& table = Table();
  for (qsizetype i = 0; i < table.size(); ++i) {
    AheadOpened& o = table[i];
    if (o.suitePath != suitePath || o.flags != (flags & kFlagsCompared)) continue;
    Settle(o);
    if (o.fd < 0) {
      table.removeAt(i);  // it could not be opened ahead: the caller's own open meets it
      return -1;
    }
    if (native) *native = o.native;
    ++o.borrowers;
    return o.fd;
  }
  return -1;
}

QString KeepFileAhead(int fd, QString* underLock) {
  AheadOpened* const o = TableEntry(fd);
  if (!o) return {};
  ++o->borrowers;
  if (underLock) *underLock = o->underLock;
  return o->suitePath;
}

void ReturnFileAhead(int fd) {
  for (AheadOpened& o : Table())
    if (o.fd == fd) {
      --o.borrowers;
      return;
    }
  QList<AheadOpened>& lent = Lent();
  for (qsizetype i = 0; i < lent.size(); ++i) {
    if (lent[i].fd != fd) continue;
    if (--lent[i].borrowers == 0) {
      ::close(fd);
      lent.removeAt(i);
    }
    return;
  }
}

void ForgetFileAhead(const QString& nativePath) {
  for (const int fd : KeptFiles::Process().Forget(nativePath)) ::close(fd);
  if (Table().isEmpty()) return;
  const auto replaced = [&](const AheadOpened& e) { return e.native == nativePath; };
  // Only the replaced file's writes held back go first: the others wait for their own time (a lock found
  // lost meanwhile drops those made under it, WritesTogether.h).
  QList<int> fds;
  for (const AheadOpened& o : SettledTable())
    if (replaced(o)) fds.append(o.fd);
  for (const int fd : fds) MakeHeldWrites(fd);
  for (const AheadOpened& o : TakeOut(replaced)) ::close(o.fd);
}

namespace {

// Runs `f` on every other entry of this thread's table on the file of `o` (the same file opened ahead with
// other flags): a write through one descriptor changes what all of them read.
void ForOthersOnFile(const AheadOpened& o, const std::function<void(AheadOpened&)>& f) {
  const QString suitePath = o.suitePath, native = o.native;
  const int fd = o.fd;
  for (AheadOpened& other : Table()) {
    if (&other == &o) continue;
    if (other.suitePath.compare(suitePath, Qt::CaseInsensitive) != 0 && (native.isEmpty() || other.native != native))
      continue;
    Settle(other);
    if (other.fd >= 0 && other.fd != fd) f(other);
  }
}

void FollowWrite(AheadOpened& o, qint64 offset, const QByteArray& bytes) {
  const qint64 writeEnd = offset + bytes.size();
  for (AheadSpan& s : o.spans) {
    // A file written past its end grows (what lies between the end and the write reads as zeros).
    if (s.toEnd && writeEnd > s.offset + s.bytes.size()) s.bytes.resize(static_cast<qsizetype>(writeEnd - s.offset), '\0');
    const qint64 from = std::max(offset, s.offset);
    const qint64 to = std::min(writeEnd, s.offset + s.bytes.size());
    if (from < to)
      std::memcpy(s.bytes.data() + (from - s.offset), bytes.constData() + (from - offset), static_cast<size_t>(to - from));
  }
}

}  // namespace

bool ReadFileAhead(int fd, qint64 offset, qsizetype size, QByteArray& out) {
  const AheadOpened* const o = TableEntry(fd);
  if (!o || offset < 0 || size < 0) return false;
  for (const AheadSpan& s : o->spans) {
    const qint64 end = s.offset + s.bytes.size();
    if (offset < s.offset || (offset + size > end && !s.toEnd)) continue;
    out = offset >= end ? QByteArray() : s.bytes.mid(static_cast<qsizetype>(offset - s.offset), size);
    return true;
  }
  // The file itself is read next: the writes held back on its other descriptors go first, so that it holds
  // them (its own descriptor's its reader makes).
  QList<int> others;
  ForOthersOnFile(*o, [&others](AheadOpened& other) { others.append(other.fd); });
  for (const int other : others) MakeHeldWrites(other);
  return false;
}

void WroteFileAhead(int fd, qint64 offset, const QByteArray& bytes) {
  AheadOpened* const o = TableEntry(fd);
  if (!o || bytes.isEmpty() || offset < 0) return;
  if (o->lookAfterWrite && o->lanes) LookAfterWrite(*o);
  FollowWrite(*o, offset, bytes);
  ForOthersOnFile(*o, [&](AheadOpened& other) { FollowWrite(other, offset, bytes); });
}

void DropReadAhead(int fd) {
  AheadOpened* const o = TableEntry(fd);
  if (!o) return;
  o->spans.clear();
  ForOthersOnFile(*o, [](AheadOpened& other) { other.spans.clear(); });
}

void DropReadAheadOf(const QString& suitePath, const QString& nativePath) {
  QList<int> fds;
  for (AheadOpened& o : SettledTable()) {
    if (o.native != nativePath && o.suitePath.compare(suitePath, Qt::CaseInsensitive) != 0) continue;
    o.spans.clear();
    fds.append(o.fd);
  }
  // Another descriptor writes the file after what the commit wrote of it.
  for (const int fd : fds) MakeHeldWrites(fd);
}

}  // namespace lx::platform

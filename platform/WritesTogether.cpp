#include "platform/WritesTogether.h"

#include <cerrno>

#include <unistd.h>

#include <QList>

#include "platform/CallLanes.h"
#include "platform/FilesAhead.h"
#include "platform/WriteGuard.h"

namespace lx::platform {

struct WritesTogether::Held {
  struct Write {
    int fd = -1;
    qint64 offset = -1;  // negative: an append
    QByteArray bytes;
    QString suitePath;
    QString lock;  // the lock its file was opened ahead under (empty: not told)
  };
  CallLanes* lanes = nullptr;
  QStringList paths;
  QList<Write> writes;
  QStringList failed;
  QStringList dropped;  // files whose writes were dropped for a lock found lost (among `failed`)
  Held* outer = nullptr;  // the one this thread had when this one was made (its writes held on meanwhile)
};

namespace {

WritesTogether::Held*& Current() {
  thread_local WritesTogether::Held* current = nullptr;
  return current;
}

bool WriteHeld(const WritesTogether::Held::Write& w) {
  qsizetype done = 0;
  while (done < w.bytes.size()) {
    const char* const from = w.bytes.constData() + done;
    const size_t size = static_cast<size_t>(w.bytes.size() - done);
    const ssize_t n = w.offset < 0 ? ::write(w.fd, from, size) : ::pwrite(w.fd, from, size, w.offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

void NoteFailed(WritesTogether::Held& h, const QString& suitePath) {
  if (!h.failed.contains(suitePath)) h.failed.append(suitePath);
}

}  // namespace

WritesTogether::WritesTogether(CallLanes* lanes, const QStringList& suitePaths) {
  if (!lanes || !lanes->sideBySide() || CallLanes::OnLane() || suitePaths.isEmpty()) return;
  held_ = std::make_unique<Held>();
  held_->lanes = lanes;
  held_->paths = suitePaths;
  held_->outer = Current();
  Current() = held_.get();
}

WritesTogether::~WritesTogether() { Finish(); }

QStringList WritesTogether::Finish(QStringList* dropped) {
  if (dropped) dropped->clear();
  if (!held_) return {};
  Held& h = *held_;
  const QList<Held::Write> writes = std::move(h.writes);
  h.writes.clear();
  QList<int> fds;
  for (const Held::Write& w : writes)
    if (!fds.contains(w.fd)) fds.append(w.fd);
  // One lane a file, its writes in their order; each call writes only its own elements of `ok`.
  QList<char> ok(writes.size(), 1);
  char* const done = ok.data();
  const Held::Write* const w = writes.constData();
  const int* const fd = fds.constData();
  const qsizetype n = writes.size();
  // The write check, as a write made now asks it: a writer that stood still since it confirmed its locks
  // makes none of them once one was taken over meanwhile (they fail, to be made again under it taken again).
  if (n > 0 && !MayWriteData()) ok.fill(0);
  else
    h.lanes->Spread(fds.size(), [&](qsizetype k) {
      // Writes that follow one another end to start go as one (a batch's slots and records side by side in
      // their file): one round trip where each would be one; when it fails, each of them failed.
      QList<qsizetype> run;
      Held::Write joined;
      const auto flush = [&] {
        if (run.isEmpty()) return;
        if (!WriteHeld(run.size() == 1 ? w[run.front()] : joined))
          for (const qsizetype i : std::as_const(run)) done[i] = 0;
        run.clear();
      };
      for (qsizetype i = 0; i < n; ++i) {
        if (w[i].fd != fd[k]) continue;
        const Held::Write& last = run.isEmpty() ? w[i] : w[run.back()];
        if (!run.isEmpty() && (w[i].offset < 0 || last.offset < 0 || w[i].offset != last.offset + last.bytes.size()))
          flush();
        if (run.size() == 1) joined = w[run.front()];
        if (!run.isEmpty()) joined.bytes += w[i].bytes;
        run.append(i);
      }
      flush();
    });
  for (qsizetype i = 0; i < n; ++i) {
    if (!ok[i]) NoteFailed(h, w[i].suitePath);
    ReturnFileAhead(w[i].fd);
  }
  const QStringList failed = h.failed;
  if (dropped) *dropped = h.dropped;
  if (Current() == held_.get()) Current() = h.outer;
  held_.reset();
  return failed;
}

bool HoldWrite(int fd, qint64 offset, const QByteArray& bytes) {
  if (!Current()) return false;
  QString lock;
  const QString suitePath = KeepFileAhead(fd, &lock);
  if (suitePath.isEmpty()) return false;
  // The innermost that holds the file's writes (one made while another lives holds its own files').
  WritesTogether::Held* h = Current();
  while (h && !h->paths.contains(suitePath)) h = h->outer;
  if (!h) {
    ReturnFileAhead(fd);
    return false;
  }
  h->writes.append({fd, offset, bytes, suitePath, lock});
  // What was read ahead follows the write, as it follows one made; an append it cannot follow.
  if (offset < 0) DropReadAhead(fd);
  else WroteFileAhead(fd, offset, bytes);
  return true;
}

void MakeHeldWrites(int fd) {
  for (WritesTogether::Held* h = Current(); h; h = h->outer) {
    for (qsizetype i = 0; i < h->writes.size();) {
      if (fd >= 0 && h->writes[i].fd != fd) {
        ++i;
        continue;
      }
      const WritesTogether::Held::Write w = h->writes.takeAt(i);
      if (!WriteHeld(w)) NoteFailed(*h, w.suitePath);
      ReturnFileAhead(w.fd);
    }
  }
}

QStringList DropHeldWrites(const QStringList& locks) {
  QStringList dropped;
  QList<int> fds;
  for (WritesTogether::Held* h = Current(); h; h = h->outer) {
    for (qsizetype i = 0; i < h->writes.size();) {
      const WritesTogether::Held::Write& w = h->writes[i];
      if (!w.lock.isEmpty() && !locks.contains(w.lock)) {
        ++i;
        continue;
      }
      NoteFailed(*h, w.suitePath);
      if (!h->dropped.contains(w.suitePath)) h->dropped.append(w.suitePath);
      if (!dropped.contains(w.suitePath)) dropped.append(w.suitePath);
      if (!fds.contains(w.fd)) fds.append(w.fd);
      ReturnFileAhead(w.fd);
      h->writes.removeAt(i);
    }
  }
  // What was read ahead followed the writes dropped: the file is read again.
  for (const int fd : fds) DropReadAhead(fd);
  return dropped;
}

}  // namespace lx::platform

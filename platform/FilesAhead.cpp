#include "platform/FilesAhead.h"

#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <sys/stat.h>

#include "platform/CallLanes.h"
#include "platform/DataFile.h"
#include "platform/Paths.h"

namespace lx::platform {
namespace {

struct Opened {
  QString suitePath;
  int flags = 0;
  QString native;
  int fd = -1;
  int borrowers = 0;  // DataFile objects that have it open now
};

constexpr int kFlagsCompared = O_ACCMODE | O_APPEND;

QList<Opened>& Table() {
  thread_local QList<Opened> opened;
  return opened;
}

// Files closed ahead while a DataFile still had them open: the last one to close it closes the descriptor.
QList<Opened>& Lent() {
  thread_local QList<Opened> lent;
  return lent;
}

// Takes out of the table the entries `leave` picks, keeping them for their borrowers; the rest are returned.
QList<Opened> TakeOut(const std::function<bool(const Opened&)>& leave) {
  QList<Opened> closed;
  QList<Opened>& table = Table();
  for (qsizetype i = table.size() - 1; i >= 0; --i) {
    if (!leave(table[i])) continue;
    if (table[i].borrowers > 0) Lent().append(table[i]);
    else closed.append(table[i]);
    table.removeAt(i);
  }
  return closed;
}

}  // namespace

void OpenFilesAhead(CallLanes& lanes, const QList<AheadFile>& files) {
  // A look-up ahead gains only beside other calls: where calls are quick (local disk) there is none.
  const bool lookUps = lanes.sideBySide();
  QList<Opened> wanted;
  for (const AheadFile& f : files) {
    if (f.flags == kLookUpOnly && !lookUps) continue;
    bool known = false;
    for (const Opened& o : Table()) known = known || (o.suitePath == f.suitePath && o.flags == (f.flags & kFlagsCompared));
    for (const Opened& o : wanted) known = known || (o.suitePath == f.suitePath && o.flags == (f.flags & kFlagsCompared));
    if (!known && !f.suitePath.isEmpty())
      wanted.append(Opened{f.suitePath, f.flags == kLookUpOnly ? kLookUpOnly : f.flags & kFlagsCompared});
  }
  // Each call writes only its own element.
  Opened* const w = wanted.data();
  lanes.Spread(wanted.size(), [&](qsizetype i) {
    if (w[i].flags != kLookUpOnly) {
      // An append never follows a link in the file's place (Files.h), opened ahead or not.
      const int noFollow = (w[i].flags & O_APPEND) != 0 ? O_NOFOLLOW : 0;
      w[i].fd = OpenDataFile(w[i].suitePath, w[i].flags | noFollow, &w[i].native);
      return;
    }
    struct stat st {};
    (void)::stat(QFile::encodeName(SpeltPath(w[i].suitePath)).constData(), &st);
  });
  for (const Opened& o : wanted)
    if (o.fd >= 0) Table().append(o);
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
  QList<int> fds;
  if (Table().isEmpty()) return fds;
  for (const Opened& o : TakeOut([](const Opened&) { return true; })) fds.append(o.fd);
  return fds;
}

int BorrowFileAhead(const QString& suitePath, int flags, QString* native) {
  for (Opened& o : Table()) {
    if (o.suitePath != suitePath || o.flags != (flags & kFlagsCompared)) continue;
    if (native) *native = o.native;
    ++o.borrowers;
    return o.fd;
  }
  return -1;
}

void ReturnFileAhead(int fd) {
  for (Opened& o : Table())
    if (o.fd == fd) {
      --o.borrowers;
      return;
    }
  QList<Opened>& lent = Lent();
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
  if (Table().isEmpty()) return;
  for (const Opened& o : TakeOut([&](const Opened& e) { return e.native == nativePath; })) ::close(o.fd);
}

}  // namespace lx::platform

#include "frame/HaitaLockSeen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QList>

#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::frame {
namespace {

const QString kNotePath = QStringLiteral("C:\\LX4LENV\\haitaseen.txt");
constexpr qint64 kNoteKeptMs = qint64(3600) * 1000;
constexpr qsizetype kNoteLines = 256;
constexpr qint64 kNoteBytes = qint64(1) << 20;

struct Seen {
  QByteArray digest;
  platform::FileStamp stamp;
  qint64 first = 0;  // steady ms
};

QByteArray DigestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

QHash<QString, Seen> ReadNote(const QString& note) {
  QHash<QString, Seen> seen;
  // Written at most kNoteLines lines long: anything else in its place (a pipe, a folder, a file grown past
  // any note this suite writes) is passed over, as a missing note is.
  QByteArray bytes;
  const int fd = ::open(QFile::encodeName(note).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return seen;
  struct stat st {};
  const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kNoteBytes;
  const bool read = plain && platform::ReadOpenToEnd(fd, bytes);
  ::close(fd);
  if (!read || bytes.size() > kNoteBytes) return seen;
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> f = line.split(' ');
    if (f.size() < 8) continue;
    Seen s;
    s.first = f[0].toLongLong();
    s.stamp.size = f[1].toLongLong();
    s.stamp.inode = f[2].toULongLong();
    s.stamp.device = f[3].toULongLong();
    s.stamp.modified = f[4].toLongLong();
    s.stamp.changed = f[5].toLongLong();
    s.digest = f[6];
    seen.insert(QFile::decodeName(line.mid(line.indexOf(f[6]) + f[6].size() + 1)), s);
  }
  return seen;
}

void WriteNote(const QString& note, const QHash<QString, Seen>& seen, qint64 now) {
  QByteArray out;
  qsizetype lines = 0;
  for (auto it = seen.cbegin(); it != seen.cend() && lines < kNoteLines; ++it) {
    const Seen& s = it.value();
    if (now - s.first > kNoteKeptMs || s.first > now) continue;
    out += QByteArray::number(s.first) + ' ' + QByteArray::number(s.stamp.size) + ' ' +
           QByteArray::number(s.stamp.inode) + ' ' + QByteArray::number(s.stamp.device) + ' ' +
           QByteArray::number(s.stamp.modified) + ' ' + QByteArray::number(s.stamp.changed) + ' ' + s.digest + ' ' +
           QFile::encodeName(it.key()) + '\n';
    ++lines;
  }
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  (void)platform::WriteFileAtomic(note, out);
}

// This process's copy: the note is read when a lock file is met that this process has not seen as it stands.
struct SeenHere {
  std::mutex mutex;
  QHash<QString, Seen> at;
};
SeenHere& Here() {
  static SeenHere h;
  return h;
}

// A reading of another kind of clock (a test's fixed clock, then the steady one) is no age.
constexpr qint64 kNoAgeMs = qint64(24) * 3600 * 1000;

// The same lock file as it stood: its bytes, size and modification time. Not its inode: a share's client
// that forgot the name numbers it anew at its next look.
bool Same(const Seen& s, const QByteArray& digest, const platform::FileStamp& stamp, qint64 now) {
  return s.digest == digest && s.stamp.size == stamp.size && s.stamp.modified == stamp.modified && s.first <= now &&
         now - s.first <= kNoAgeMs;
}

}  // namespace

qint64 MsSeenUnchanged(const QString& native, const QByteArray& bytes, const platform::FileStamp& stamp) {
  const qint64 now = platform::SteadyMs();
  const QByteArray digest = DigestOf(bytes);
  SeenHere& h = Here();
  std::lock_guard<std::mutex> hold(h.mutex);
  if (h.at.size() > 4096) h.at.clear();
  const auto it = h.at.constFind(native);
  if (it != h.at.cend() && Same(*it, digest, stamp, now)) return now - it->first;
  // Not seen so by this process: perhaps by another one of this PC.
  const QString note = platform::MapPath(kNotePath);
  QHash<QString, Seen> noted = ReadNote(note);
  const auto there = noted.constFind(native);
  if (there != noted.cend() && Same(*there, digest, stamp, now)) {
    h.at.insert(native, *there);
    return now - there->first;
  }
  const Seen s{digest, stamp, now};
  h.at.insert(native, s);
  noted.insert(native, s);
  WriteNote(note, noted, now);
  return 0;
}

}  // namespace lx::frame

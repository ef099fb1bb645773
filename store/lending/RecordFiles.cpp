#include "store/lending/RecordFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lx::store::lending {

bool FileExists(const QString& nativePath) { return QFileInfo(nativePath).isFile(); }

bool CreateFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  if (FileExists(nativePath)) return true;
  const QByteArray path = QFile::encodeName(nativePath);
  static unsigned serial = 0;
  const QByteArray temp = path + ".new." + QByteArray::number(static_cast<qint64>(::getpid())) + "." +
                          QByteArray::number(++serial);
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) break;
    done += n;
  }
  const bool closed = ::close(fd) == 0;
  bool ok = false;
  if (done == bytes.size() && closed) {
    if (::link(temp.constData(), path.constData()) == 0 || errno == EEXIST) {
      ok = true;
    } else {
      // A share without hard links: create the file itself exclusively.
      QFile f(nativePath);
      if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        ok = f.write(bytes) == bytes.size();
        f.close();
      }
    }
  }
  ::unlink(temp.constData());
  return ok || FileExists(nativePath);
}

RecordIo ReadRecordAt(const QString& nativePath, qint64 offset, int size, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return RecordIo::CannotOpen;
  out.clear();
  if (f.seek(offset)) out = f.read(size);
  f.close();
  return out.size() == size ? RecordIo::Done : RecordIo::Short;
}

RecordIo WriteRecordAt(const QString& nativePath, qint64 offset, const QByteArray& bytes) {
  QFile f(nativePath);
  if (!f.exists() || !f.open(QIODevice::ReadWrite)) return RecordIo::CannotOpen;
  bool ok = f.seek(offset) && f.write(bytes) == bytes.size();
  f.close();
  if (f.error() != QFileDevice::NoError) ok = false;
  return ok ? RecordIo::Done : RecordIo::Short;
}

}  // namespace lx::store::lending

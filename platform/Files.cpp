#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lx::platform {

bool ReadWholeFile(const QString& nativePath, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.readAll();
  return f.error() == QFileDevice::NoError;
}

bool WriteFileAtomic(const QString& nativePath, const QByteArray& bytes) {
  QSaveFile f(nativePath);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

namespace {
bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) return false;
    done += n;
  }
  return true;
}
}  // namespace

bool AppendToFile(const QString& nativePath, const QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(nativePath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

int CreateFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  // No probe first: the link below fails with EEXIST when the name is taken.
  const QFileInfo info(nativePath);
  const QByteArray path = QFile::encodeName(nativePath);
  // Unique among the terminals that share the folder: process id and a random part.
  const QByteArray temp = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".new." +
                          QByteArray::number(static_cast<qint64>(::getpid())) + "." +
                          QByteArray::number(QRandomGenerator::system()->generate64(), 36);
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return info.exists() ? 1 : -1;  // a folder that takes no new file may still hold the file
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  int result = -1;
  if (written && closed) {
    if (::link(temp.constData(), path.constData()) == 0) {
      result = 0;
    } else if (errno == EEXIST) {
      result = 1;
    } else {
      // A share without hard links: create the file itself exclusively.
      const int direct = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (direct >= 0) {
        const bool ok = WriteAll(direct, bytes);
        if (::close(direct) == 0 && ok) {
          result = 0;
        } else {
          ::unlink(path.constData());
        }
      } else if (errno == EEXIST) {
        result = 1;
      }
    }
  }
  ::unlink(temp.constData());
  return result;
}

bool MakeFolders(const QString& nativePath) {
  QDir d;
  return d.mkpath(nativePath) && QFileInfo(nativePath).isDir();
}

}  // namespace lx::platform

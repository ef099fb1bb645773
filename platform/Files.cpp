#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/WriterFiles.h"

namespace lx::platform {

bool ReadWholeFile(const QString& nativePath, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.readAll();
  return f.error() == QFileDevice::NoError;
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

bool WriteFileAtomic(const QString& nativePath, const QByteArray& bytes) {
  // The new copy is a private hidden file (WriterFiles.h), so no listing ever shows it, and a writer that
  // dies half-way leaves the old file whole.
  const QByteArray path = QFile::encodeName(nativePath);
  const QByteArray temp = QFile::encodeName(PrivateFilePath(nativePath, QStringLiteral("new")));
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) ::chmod(temp.constData(), st.st_mode & 07777);
    ok = ::rename(temp.constData(), path.constData()) == 0;
  }
  if (!ok) ::unlink(temp.constData());
  return ok;
}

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
  // Unique among the terminals that share the folder: host, process id and a random part.
  const QByteArray temp = QFile::encodeName(PrivateFilePath(nativePath, QStringLiteral("new")));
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

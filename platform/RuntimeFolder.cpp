/*
 * Settles which runtime folder the process uses, accepting a fallback folder only after checking
 * what really lies at its path.
 */
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lx::platform {

QString EnsureRuntimeFolder() {
  const QString set = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  if (!set.isEmpty() && QDir(set).exists()) return set;
  const QString folder =
      QDir::tempPath() + QStringLiteral("/lxbase-runtime-") + QString::number(static_cast<qulonglong>(geteuid()));
  const QByteArray path = QFile::encodeName(folder);
  if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  // EEXIST may mean a file, a link or another user's folder; lstat looks at the entry itself, so a
  // link fails S_ISDIR.
  if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
  if ((st.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0) return {};
  qputenv("XDG_RUNTIME_DIR", path);
  return folder;
}

}  // namespace lx::platform

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool AppendToFile(const QString& nativePath, const QByteArray& bytes) {
  QFile f(nativePath);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const bool ok = f.write(bytes) == bytes.size();
  f.close();
  return ok && f.error() == QFileDevice::NoError;
}

bool MakeFolders(const QString& nativePath) {
  QDir d;
  return d.mkpath(nativePath) && QFileInfo(nativePath).isDir();
}

}  // namespace lx::platform

#pragma once
// Small helpers for the user-store tests: fixtures are written as raw bytes, exactly as another terminal
// would have left them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/Paths.h"

namespace lx::store::users::test {

inline void WriteRaw(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(native).path());
  QFile f(native);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray ReadRaw(const QString& suitePath) {
  QFile f(platform::MapPath(suitePath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Exists(const QString& suitePath) { return QFile::exists(platform::MapPath(suitePath)); }

}  // namespace lx::store::users::test

#pragma once
// Small file helpers for the registration tests (fixtures are written by hand, never by the code under test).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace regtest {

inline QByteArray ReadBytes(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& native, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(native).absolutePath());
  QFile f(native);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline void PutLe(QByteArray& b, int offset, qint64 v, int width) {
  for (int i = 0; i < width; ++i) b[offset + i] = static_cast<char>((static_cast<quint64>(v) >> (8 * i)) & 0xff);
}

// A lock held by terminal 7.
inline void HoldLock(const QString& dataRoot, const QString& name) {
  WriteBytes(dataRoot + QStringLiteral("/LXBASEGYO/HAITA/") + name + QStringLiteral("_H.txt"), "7\r\n");
}

}  // namespace regtest

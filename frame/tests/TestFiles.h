#pragma once
// Small helpers of the frame tests: files written and read as raw bytes, by hand.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace lx::frame::test {

inline void WriteRaw(const QString& native, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(native).absolutePath());
  QFile f(native);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

inline QByteArray ReadRaw(const QString& native) {
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

}  // namespace lx::frame::test

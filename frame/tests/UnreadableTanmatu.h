#pragma once
// For tests: a terminal settings file that is there but that no reader can read, root included: a file past
// the reader's bound (a damaged file; tests run as root, who reads a file of any rights). Returns its bytes,
// to compare after a program started on it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/TanmatuSettings.h"
#include "platform/Paths.h"

namespace lx::frame::testing {

inline QByteArray PutUnreadableTanmatu() {
  const QString native = platform::MapPath(kTanmatuSettingsPath);
  QDir().mkpath(QFileInfo(native).path());
  const QByteArray bytes = QByteArray("0,1\r\n20,0\r\n") + QByteArray(kTanmatuMaxBytes, ',') + "\r\n";
  QFile f(native);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  return bytes;
}

inline QByteArray TanmatuBytes() {
  QFile f(platform::MapPath(kTanmatuSettingsPath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace lx::frame::testing

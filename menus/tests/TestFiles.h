#pragma once
// Small helpers of the menu tests: writing settings and program files under the test roots by hand.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::menus::test {

// Writes CP932 lines with CR LF at a suite path, creating its folders.
inline void PutLines(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  QByteArray bytes;
  for (const QString& l : lines) bytes += platform::ToCp932(l) + "\r\n";
  platform::WriteFileAtomic(native, bytes);
}

inline void PutBytes(const QString& suitePath, const QByteArray& bytes, bool executable = true) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
  if (executable) QFile::setPermissions(native, QFile::permissions(native) | QFileDevice::ExeOwner);
}

inline QStringList ReadLines(const QString& suitePath) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(suitePath), bytes)) return {QStringLiteral("<missing>")};
  QString text = platform::FromCp932(bytes);
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

inline bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

}  // namespace lx::menus::test

/*
 * Finds program files by their Windows names, with or without ".exe". ListProgramFiles reads the
 * folder once and ProgramListed answers from that set, while ProgramFilePath looks at the disk on
 * each call.
 */
#include "menus/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"

namespace lx::menus {

QString ProgramStem(const QString& fileName) {
  if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) return fileName.left(fileName.size() - 4);
  return fileName;
}

QSet<QString> ListProgramFiles() {
  QSet<QString> names;
  const QDir dir(platform::MapPath(QStringLiteral("\\LX4\\Bin")));
  const QFileInfoList infos = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : infos) {
    // The ending is accepted too, so that an ".exe" file without execute permission is still
    // listed.
    if (fi.isExecutable() || fi.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
      names.insert(fi.fileName());
  }
  return names;
}

bool ProgramListed(const QSet<QString>& listed, const QString& fileName) {
  if (fileName.isEmpty()) return false;
  return listed.contains(fileName) || listed.contains(ProgramStem(fileName));
}

QString ProgramFilePath(const QString& fileName) {
  if (!platform::IsSafeName(fileName)) return QString();
  const QString folder = QStringLiteral("\\LX4\\Bin");
  // The full name goes first, so "x.exe" wins over "x" when both exist.
  for (const QString& name : {fileName, ProgramStem(fileName)}) {
    // A name of just ".exe" has an empty stem, which would otherwise lead to the folder itself.
    if (name.isEmpty()) continue;
    const QString native = platform::MapPath(platform::JoinPath(folder, name));
    if (QFileInfo(native).isFile()) return native;
  }
  return QString();
}

}  // namespace lx::menus

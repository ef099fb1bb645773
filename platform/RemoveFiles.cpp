/*
 * Removes a folder tree or the matching files of one folder, after mapping the suite path to a
 * native one. Both functions report through the kRemove codes and check the folder before touching
 * anything.
 */
#include "platform/RemoveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Wildcard.h"

namespace lx::platform {
namespace {

QString Clean(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

// Compares cleaned absolute paths as text, so a root spelt with a trailing slash or an "x/.."
// detour is still recognised.
bool IsDriveRoot(const QString& native) {
  const QString p = Clean(native);
  if (p == QLatin1String("/")) return true;
  if (p == Clean(DataRoot()) || p == Clean(LocalRoot())) return true;
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (p == Clean(DriveRoot(QLatin1Char(c)))) return true;
  }
  return false;
}

}  // namespace

int RemoveFolderTree(const QString& folder) {
  const QString native = MapPath(folder);
  const QFileInfo fi(native);
  // exists() follows links, so a dangling link counts as absent there; isSymLink() lets it through
  // to be refused below.
  if (!fi.exists() && !fi.isSymLink()) return kRemoveNotFound;
  if (!fi.isDir() || fi.isSymLink() || IsDriveRoot(native)) return kRemoveRefused;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(native).toStdString()), ec);
  if (ec || QFileInfo::exists(native)) return kRemoveIncomplete;
  return kRemoveOk;
}

int DeleteFiles(const QString& folder, const QString& pattern) {
  const QString native = MapPath(folder);
  if (!QFileInfo(native).isDir()) return kRemoveNotFound;
  int rc = kRemoveOk;
  const QStringList names = QDir(native).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& name : names) {
    if (name.startsWith(QLatin1Char('.')) || !MatchesWildcard(name, pattern)) continue;
    // A failure is remembered and the loop goes on, so one stubborn file doesn't keep the others.
    if (!QFile::remove(native + QLatin1Char('/') + name)) rc = kRemoveIncomplete;
  }
  return rc;
}

}  // namespace lx::platform

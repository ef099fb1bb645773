/*
 * Builds the suite paths and lock names of the collection files from a file number, and turns a
 * suite path into a native one ready for creating a file. The path and lock functions only join
 * strings: they neither check the number's range nor touch the disk. MapCollectionFile is the one
 * that does, so code that may create a file goes through it first.
 */
#include "store/collection/CollectionPaths.h"

#include <QFileInfo>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::store {
namespace {

QString Sub(const char* folder) { return kCollectionRoot + QLatin1Char('\\') + QLatin1String(folder); }
QString Numbered(const QString& folder, const char* prefix, int n) {
  return folder + QLatin1Char('\\') + QLatin1String(prefix) + QString::number(n);
}
// Lock names are plain strings without a folder. Programs exclude each other only when they use
// the same spelling, so take names from these functions.
QString Lock(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

}  // namespace

QString ZentoryFolder() { return Sub("ZENTORY"); }
QString SentoryFolder() { return Sub("SENTORY"); }
QString BsyosiFolder() { return Sub("ZBDATA"); }
QString LsyosiFolder() { return Sub("ZLDATA"); }
QString ZtoukeiFolder() { return Sub("ZTOUKEI"); }
QString ZentoryPath(int k) { return Numbered(ZentoryFolder(), "Zentory", k); }
QString SentoryPath(int f) { return Numbered(SentoryFolder(), "Sentory", f); }
QString BsyosiPath(int f) { return Numbered(BsyosiFolder(), "BSYOSI", f); }
QString LsyosiPath(int f) { return Numbered(LsyosiFolder(), "LSYOSI", f); }
QString ZtoukeiPath(int f) { return Numbered(ZtoukeiFolder(), "Ztoukei", f); }
QString EbasePath() { return kCollectionRoot + QStringLiteral("\\Ebase"); }

QString ZentoryLockName(int k) { return Lock("zentory", k); }
QString SentoryLockName(int f) { return Lock("sentory", f); }
QString BsyosiLockName(int f) { return Lock("bsyosi", f); }
QString LsyosiLockName(int f) { return Lock("lsyosi", f); }
QString ZtoukeiLockName(int f) { return Lock("ztoukei", f); }

QString MapCollectionFile(const QString& suitePath) {
  // The test is on the file itself: if it exists, so does its folder, and the folder step is
  // skipped.
  const QString native = platform::MapPath(suitePath);
  const QFileInfo info(native);
  if (!info.exists()) platform::MakeFolders(info.absolutePath());
  return native;
}

}  // namespace lx::store

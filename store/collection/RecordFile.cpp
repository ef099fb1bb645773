#include "store/collection/RecordFile.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace lx::store {

int ReadRange(const QString& nativePath, qint64 offset, int size, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return f.exists() ? -3 : -1;
  if (offset < 0 || !f.seek(offset)) return -4;
  out = f.read(size);
  return out.size() == size ? 0 : -4;
}

int ReadWhole(const QString& nativePath, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return f.exists() ? -3 : -1;
  out = f.readAll();
  return f.error() == QFileDevice::NoError ? 0 : -3;
}

int WriteRange(const QString& nativePath, qint64 offset, const QByteArray& bytes) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return f.exists() ? -3 : -1;
  if (offset < 0 || offset + bytes.size() > f.size()) return -4;
  if (!f.seek(offset)) return -4;
  if (f.write(bytes) != bytes.size()) return -4;
  if (!f.flush()) return -4;
  f.close();
  return f.error() == QFileDevice::NoError ? 0 : -4;
}

bool FileExists(const QString& nativePath) { return QFileInfo::exists(nativePath); }

int CreateFileNoReplace(const QString& nativePath, const QByteArray& bytes) {
  return platform::CreateFileExclusive(nativePath, bytes);
}

QHash<int, QString> ListNumberedFiles(const QString& nativeFolder, const QString& prefix) {
  QHash<int, QString> out;
  const QStringList names = QDir(nativeFolder).entryList(QDir::Files | QDir::System | QDir::Hidden);
  for (const QString& name : names) {
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QStringView digits = QStringView(name).mid(prefix.size());
    if (digits.size() > 4 || (digits.size() > 1 && digits[0] == QLatin1Char('0'))) continue;
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n < 0 || digits[0] == QLatin1Char('+') || digits[0] == QLatin1Char('-')) continue;
    if (!out.contains(n)) out.insert(n, name);
  }
  return out;
}

}  // namespace lx::store

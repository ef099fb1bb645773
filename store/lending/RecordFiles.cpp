/*
 * Reads and writes fixed-size records in two ways: by path, opening the file for each call, or
 * through a DataFile that OpenRecordFile has opened for several calls. Reads report Short unless
 * exactly the requested size arrives, so a caller should use the bytes only on Done.
 */
#include "store/lending/RecordFiles.h"

#include "platform/Files.h"
#include "platform/WriteOpen.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lx::store::lending {

bool FileExists(const QString& nativePath) { return QFileInfo(nativePath).isFile(); }

bool CreateFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  return platform::CreateFileExclusive(nativePath, bytes) >= 0 && FileExists(nativePath);
}

RecordIo ReadRecordAt(const QString& nativePath, qint64 offset, int size, QByteArray& out) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return RecordIo::CannotOpen;
  out.clear();
  // A failed seek leaves the cleared buffer empty, which is reported as Short for any size above
  // 0.
  if (f.seek(offset)) out = f.read(size);
  f.close();
  return out.size() == size ? RecordIo::Done : RecordIo::Short;
}

RecordIo WriteRecordAt(const QString& nativePath, qint64 offset, const QByteArray& bytes) {
  QFile f(nativePath);
  // The existence test is needed because opening a QFile with ReadWrite would create a missing
  // file.
  if (!f.exists() || !platform::OpenFileForWrite(f, QIODevice::ReadWrite)) return RecordIo::CannotOpen;
  bool ok = f.seek(offset) && f.write(bytes) == bytes.size();
  f.close();
  // Buffered bytes may reach the disk only at close, so a full disk can show up here after write
  // succeeded.
  if (f.error() != QFileDevice::NoError) ok = false;
  return ok ? RecordIo::Done : RecordIo::Short;
}

int OpenRecordFile(const QString& suitePath, qint64 size, platform::DataFile& file) {
  if (file.Open(suitePath, platform::DataFile::kReadWrite)) return 0;
  // A folder in the file's place is a file that cannot be made.
  if (!file.missing()) return QFileInfo(file.native()).isDir() ? -1 : -2;
  const QString native = file.native();
  const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
  if (slash > 0 && !QFileInfo(native.left(slash)).isDir()) platform::MakeFolders(native.left(slash));
  // Also succeeds when another terminal made the file first; its records are then kept and opened
  // below.
  if (!CreateFileExclusive(native, QByteArray(static_cast<qsizetype>(size), '\0'))) return -1;
  return file.Open(suitePath, platform::DataFile::kReadWrite) ? 0 : -2;
}

RecordIo ReadRecord(const platform::DataFile& file, qint64 offset, int size, QByteArray& out) {
  if (!file.ReadAt(offset, size, out)) return RecordIo::CannotOpen;
  return out.size() == size ? RecordIo::Done : RecordIo::Short;
}

RecordIo WriteRecord(const platform::DataFile& file, qint64 offset, const QByteArray& bytes) {
  return file.WriteAt(offset, bytes) ? RecordIo::Done : RecordIo::Short;
}

}  // namespace lx::store::lending

#pragma once
// Fixed-size record I/O on native paths: one range read or written in place, a whole new file created
// without replacing one that appeared meanwhile, and one folder listing for numbered files.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace lx::store {

// Reads `size` bytes at `offset`. 0 read; -1 file missing; -3 cannot be opened; -4 fewer bytes there.
int ReadRange(const QString& nativePath, qint64 offset, int size, QByteArray& out);
// The same on an open file, which stays open (`out` then holds what was there, fewer bytes at its end).
int ReadRangeOpen(int fd, qint64 offset, int size, QByteArray& out);
// Writes all of `bytes` at `offset` of an open file. False when not all was written.
bool WriteAllAt(int fd, qint64 offset, const QByteArray& bytes);
// Reads the records `records` (distinct numbers, ascending) of an open file, each `size` bytes at number ×
// size, in as few reads as cover them: records less than a page apart in one read, as a share's client
// fetches whole pages anyway, and nothing read ahead past them (on a share each byte read crosses the link).
// record(k, bytes) for each records[k] that lies whole in the file, in their order.
void ReadRecordsAt(int fd, int size, const QList<int>& records, const std::function<void(qsizetype k, const char* bytes)>& record);
// Reads a whole file. 0 read; -1 missing; -3 cannot be opened or read.
int ReadWhole(const QString& nativePath, QByteArray& out);
// Opens a file of the data folder (a suite path) for reading: as spelt first, through MapPath's lookup of
// letter case only when nothing lies there as spelt. The descriptor, or -1 with errno set.
int OpenForReading(const QString& suitePath);
// ReadWhole of a file of the data folder, opened as OpenForReading opens it.
int ReadWholeOf(const QString& suitePath, QByteArray& out);

// Opens the numbered files of one folder of the data folder for reading, many in a row (the searches'
// entry and holding files): the folder's native path is worked out once, each file is opened as spelt, and
// through OpenForReading's lookup of letter case only when nothing lies there.
class NumberedFileOpener {
 public:
  NumberedFileOpener(const QString& suiteFolder, const char* prefix);
  // The descriptor of <folder>\<prefix><number>, or -1 with errno set.
  int Open(int number) const;

 private:
  QString suiteFolder_;
  const char* prefix_;
  QByteArray spelt_;  // the native folder as spelt, the prefix after it
};
// Reads an open file from `offset` into `out` (kept from call to call: no allocation once it is large
// enough) until `want` bytes or its end, and closes it. The bytes read, -1 when it cannot be read.
qsizetype ReadOpenFileAt(int fd, qint64 offset, qsizetype want, QByteArray& out);
// Overwrites `bytes` at `offset` of an existing file, never growing it: a range that would pass the end of
// the file is refused. 0 written; -1 file missing; -3 cannot be opened for update; -4 past the end or
// short write.
int WriteRange(const QString& nativePath, qint64 offset, const QByteArray& bytes);
// The same on a file of the data folder (a suite path, or a native one), opened as OpenForReading opens it,
// with no look at the file before the open: ReadRange's and WriteRange's results. A file this thread opened
// ahead (platform/FilesAhead.h) is read and written on that descriptor, with no open or close of its own.
int ReadRangeOf(const QString& suitePath, qint64 offset, int size, QByteArray& out);
int WriteRangeOf(const QString& suitePath, qint64 offset, const QByteArray& bytes);
// Reads `size` bytes at `offset` and writes them back as `change` leaves them, through one open of the file
// for reading and writing (the read shows the range lies inside the file, so the write never grows it).
// `change` returns false to write nothing (the result is then 1). 0 written; 1 left; -1 file missing; -3
// cannot be opened for update; -4 past the end or short write.
int UpdateRangeOf(const QString& suitePath, qint64 offset, int size, const std::function<bool(QByteArray&)>& change);
bool FileExists(const QString& nativePath);
// Creates a file with `bytes` only when no file of that name exists (platform::CreateFileExclusive), so a
// file another terminal created meanwhile is kept. 0 created; 1 it existed already; -1 cannot be created.
int CreateFileNoReplace(const QString& nativePath, const QByteArray& bytes);
// The same, building the contents only when the file is missing.
template <typename Make>
int CreateFileNoReplaceWith(const QString& nativePath, Make make) {
  return FileExists(nativePath) ? 1 : CreateFileNoReplace(nativePath, make());
}
// The files of a native folder whose names are `prefix` (any letter case) followed by a decimal number
// without leading zeros, from one listing: number -> name on disk.
QHash<int, QString> ListNumberedFiles(const QString& nativeFolder, const QString& prefix);
// The numbers of those files (0..999), ascending: the files a scan over a whole folder opens.
QList<int> PresentFileNumbers(const QString& nativeFolder, const QString& prefix);

}  // namespace lx::store
